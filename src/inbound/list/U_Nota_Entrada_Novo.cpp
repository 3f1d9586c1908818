// The inbound-invoice list: the screen, the opening of the header and the
// invoice record's defaults and refusals.

#include "inbound/list/U_Nota_Entrada_Novo.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

TF_Nota_Entrada_Novo* F_Nota_Entrada_Novo = nullptr;
bool importacaoXMLEmAndamento = false;
bool importacaoMultiCTeEmAndamento = false;

namespace {

const char* const kAtencao = ".:: Atenção ::.";

bool Vazio(const db::Field& f) {
    return f.IsNull() || f.AsString().empty();
}

}  // namespace

TF_Nota_Entrada_Novo::TF_Nota_Entrada_Novo(Component* AOwner)
    : TF_EntryGrid2(AOwner, "F_Nota_Entrada_Novo") {
    if (F_Nota_Entrada_Novo == nullptr)
        F_Nota_Entrada_Novo = this;
    SetCaption("Notas de Entrada");
    SetBounds(0, 0, 960, 560);
    ConfiguraConsultas();
    MainTable = &Q_Nota_Entrada;
    Q_Nota_Entrada.AfterInsert = [this](db::Dataset& d) { Q_Nota_EntradaAfterInsert(d); };
    Q_Nota_Entrada.BeforePost = [this](db::Dataset& d) { Q_Nota_EntradaBeforePost(d); };

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_Nota_Entrada);
    DBGrid1.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"SEQUENCIAL_NOTA_ENTRADA", "Sequencial", 80}, Coluna{"NOTA_ENTRADA", "Número", 80},
          Coluna{"SERIE", "Série", 40}, Coluna{"ESPECIE", "Espécie", 50},
          Coluna{"DATA_ENTRADA", "Entrada", 80},
          Coluna{"RAZAO_SOCIAL_FORNECEDOR", "Fornecedor / Cliente", 240},
          Coluna{"NOME_CATEGORIA", "Categoria", 180}, Coluna{"VALOR_TOTAL", "Valor Total", 100},
          Coluna{"DESCRICAO_SITUACAO", "Situação", 100}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    DBGrid1.OnTitleClick = [this](DBGridColumn& coluna) { OnCliqueTitulo(coluna); };
    DBGrid1.OnDblClick = [this](Component* Sender) {
        if (B_Altera.Enabled())
            B_AlteraClick(Sender);
    };
    Grid = &DBGrid1;
    B_Novo.OnClick = Bind(this, &TF_Nota_Entrada_Novo::B_NovoClick);
}

TF_Nota_Entrada_Novo::~TF_Nota_Entrada_Novo() {
    if (F_Nota_Entrada_Detalhe_Novo != nullptr && F_Nota_Entrada_Detalhe_Novo->Owner() == this)
        F_Nota_Entrada_Detalhe_Novo = nullptr;
    if (F_Nota_Entrada_Novo == this)
        F_Nota_Entrada_Novo = nullptr;
}

void TF_Nota_Entrada_Novo::FormCreate(Component* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    F_Nota_Entrada_Detalhe_Novo = Create<TF_Nota_Entrada_Detalhe_Novo>(this, &DS_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::FormDestroy(Component* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
}

void TF_Nota_Entrada_Novo::FormShow(Component* Sender) {
    if (codigo_empresa == 0) {
        const rtl::Variant e = EmpresaAtual();
        codigo_empresa = e.IsNull() ? 0 : e.AsFloat();
    }
    Q_Nota_Entrada.ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    for (db::Query* q : {&Q_NotaEntradaParametro, &Q_Empresa}) {
        q->Close();
        q->ParamByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
        q->Open();
    }
    Q_ConfigVelta.Close();
    Q_ConfigVelta.Open();
    const rtl::Variant nfe = RetornaValorCampo("VELTA_VEN.PARAMETROS", "UTILIZA_NFE",
                                               "CODIGO_EMPRESA", "", rtl::Variant(codigo_empresa));
    utiliza_nfe = nfe.IsNull() ? 0 : static_cast<int>(nfe.AsFloat());
    TF_EntryGrid2::FormShow(Sender);
}

void TF_Nota_Entrada_Novo::AbreLista() {
    const rtl::Variant atual = Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty()
                                   ? Q_Nota_Entrada.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value()
                                   : rtl::Variant::Null();
    Q_Nota_Entrada.Close();
    Q_Nota_Entrada.Open();
    if (!atual.IsNull())
        Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", atual);
}

bool TF_Nota_Entrada_Novo::PosicionaNota(double sequencial) {
    return Q_Nota_Entrada.Locate("SEQUENCIAL_NOTA_ENTRADA", rtl::Variant(sequencial));
}

void TF_Nota_Entrada_Novo::B_NovoClick(Component*) {
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    for (Control* c :
         std::initializer_list<Control*>{&d.DBEdit31, &d.DBDateEdit1, &d.dbDataEmissao})
        c->SetEnabled(true);
    d.NovoRegistro(Q_Nota_Entrada);
    AbreLista();
}

void TF_Nota_Entrada_Novo::B_AlteraClick(Component* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    TF_Nota_Entrada_Detalhe_Novo& d = *F_Nota_Entrada_Detalhe_Novo;
    d.DBDateEdit1.SetEnabled(false);
    d.PageControl1.SetActivePage(&d.TabSheetItens);
    const db::Field& devolucao = Q_Nota_Entrada.FieldByName("DEVOLUCAO");
    d.HabilitaFornecedorOuCliente(devolucao.IsNull() ? 0 : devolucao.AsFloat());
    d.AlteraRegistro(Q_Nota_Entrada);
    AbreLista();
}

void TF_Nota_Entrada_Novo::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
        F_Nota_Entrada_Detalhe_Novo->ExcluiRegistro(Q_Nota_Entrada);
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterInsert(db::Dataset& d) {
    d.FieldByName("SEQUENCIAL_NOTA_ENTRADA")
        .SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_NOTA_ENTRADA"));
    d.FieldByName("CODIGO_EMPRESA").SetAsFloat(codigo_empresa);
    d.FieldByName("SITUACAO").SetAsString("A");
    d.FieldByName("SITUACAO_NOTA").SetAsString("A");
    d.FieldByName("DESCRICAO_SITUACAO").SetAsString("ABERTA");
    d.FieldByName("ORIGEM").SetAsString("M");
    d.FieldByName("DEVOLUCAO").SetAsFloat(0);
    d.FieldByName("IMPORTADA").SetAsFloat(0);
    d.FieldByName("TIPO_DOCUMENTOS_RELACIONADOS").SetAsString("NE");
    d.FieldByName("RATEIO_MANUAL").SetAsFloat(0);
    d.FieldByName("DATA_ENTRADA")
        .SetAsFloat(static_cast<double>(static_cast<long long>(DataHoraServidor())));
    if (F_Nota_Entrada_Detalhe_Novo != nullptr)
        F_Nota_Entrada_Detalhe_Novo->HabilitaFornecedorOuCliente(0);
}

void TF_Nota_Entrada_Novo::Recusa(const std::string& mensagem) {
    MessageBox(mensagem, kAtencao, MB_OK | MB_ICONWARNING);
    rtl::Abort();
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaBeforePost(db::Dataset& d) {
    // A key SEFAZ lists as cancelled, or that the last check did not find.
    if (F_Nota_Entrada_Detalhe_Novo != nullptr) {
        const std::string chave = rtl::Trim(d.FieldByName("CHAVE_ACESSO_NFE").AsString());
        const std::string situacao = rtl::Trim(F_Nota_Entrada_Detalhe_Novo->ErroChaveAcessoSefaz);
        if (!chave.empty() && (situacao == "CANCELADA" || situacao == "NÃO LOCALIZADA")) {
            MessageBox("Não é permitido gravar essa Nota com a Chave de acesso " + chave +
                           " pois ela se encontra com a situação " + situacao +
                           ", na SEFAZ! Por favor,verifique! ",
                       kAtencao, MB_OK | MB_ICONERROR);
            rtl::Abort();
        }
    }
    const bool devolucao =
        !d.FieldByName("DEVOLUCAO").IsNull() && d.FieldByName("DEVOLUCAO").AsFloat() == 1;
    // An inactive partner, supplier or client.
    struct Parceiro {
        const char* coluna;
        const char* tabela;
        const char* mensagem;
    };
    for (const Parceiro& p :
         {Parceiro{"CODIGO_FORNECEDOR", "VELTA_MAT.FORNECEDOR",
                   "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! "},
          Parceiro{"CODIGO_CLIENTE", "VELTA_FIN.CLIENTE",
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                   "de Entidades! "}}) {
        if (Vazio(d.FieldByName(p.coluna))) {
            if (!devolucao && std::string(p.coluna) == "CODIGO_FORNECEDOR" &&
                d.FieldByName("SITUACAO").AsString() == "A")
                Recusa("Fornecedor inexistente ou inativo!");
            continue;
        }
        db::Params params;
        params.CreateParam("CODIGO").SetValue(d.FieldByName(p.coluna).Value());
        const auto linha = framework::FirstRow(
            std::string("SELECT /*PRG #1754*/ NVL(E.ATIVA, 1) ATIVA FROM ") + p.tabela +
                " P LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE WHERE P." +
                p.coluna + " = :CODIGO",
            params);
        if (linha && linha->Field("ATIVA").AsFloat() == 0)
            Recusa(p.mensagem);
        if (!linha && !devolucao && std::string(p.coluna) == "CODIGO_FORNECEDOR" &&
            d.FieldByName("SITUACAO").AsString() == "A")
            Recusa("Fornecedor inexistente ou inativo!");
    }
    if (Vazio(d.FieldByName("CODIGO_MODELO_DOCUMENTO")))
        Recusa("É necessário informar o Modelo do Documento na Aba Dados! ");
    if (d.State() == db::DatasetState::Insert &&
        !Vazio(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA"))) {
        db::Params params;
        params.CreateParam("CATEGORIA")
            .SetValue(d.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").Value());
        params.CreateParam("USUARIO").SetAsString(UsuarioBanco());
        const auto linha = framework::FirstRow(
            SqlLines({
                "SELECT /*PRG #1754*/ NVL(C.ATIVA, 0) ATIVA,",
                "       NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) RESTRITA,",
                "       (SELECT COUNT(1) FROM VELTA_MAT.CATEGORIA_ENTRADA_USUARIO U",
                "         WHERE U.SEQUENCIAL_CATEGORIA_ENTRADA = C.SEQUENCIAL_CATEGORIA_ENTRADA",
                "           AND UPPER(U.USUARIO) = UPPER(:USUARIO)) PERMITIDA",
                "  FROM VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
                " WHERE C.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA",
            }),
            params);
        // A category the user may not enter counts as an inactive one.
        if (!linha || linha->Field("ATIVA").AsFloat() != 1 ||
            (linha->Field("RESTRITA").AsFloat() == 1 && linha->Field("PERMITIDA").AsFloat() == 0))
            Recusa("Categoria informada não está ativa!");
    }
    if (d.State() == db::DatasetState::Insert)
        NumeraDocumentoProprio(d);
    if (d.State() != db::DatasetState::Insert && F_Nota_Entrada_Detalhe_Novo != nullptr &&
        F_Nota_Entrada_Detalhe_Novo->retornaSituacaoNfe(
            d.FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat()) == "C")
        d.FieldByName("SITUACAO").SetAsString("C");
}

// Inside the save's transaction, under the table lock held until the commit:
// an own NF-e takes the company's next NF-e number; an own return under the
// company's numbering takes 1 + the highest number of its species and
// series, unless the person typed another.
void TF_Nota_Entrada_Novo::NumeraDocumentoProprio(db::Dataset& d) {
    const auto flag = [&](const char* coluna) {
        const db::Field& f = d.FieldByName(coluna);
        return !f.IsNull() && f.AsFloat() == 1;
    };
    if (!flag("IMPRIME_NOTA"))
        return;
    TF_Nota_Entrada_Detalhe_Novo* cabecalho = F_Nota_Entrada_Detalhe_Novo;
    const bool devolucao = flag("DEVOLUCAO");
    if (utiliza_nfe == 1) {
        framework::DataBase().ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
        db::Params p;
        p.CreateParam("CODIGO_EMPRESA").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
        p.CreateParam("TIPO_NOTA")
            .SetAsString(cabecalho != nullptr && cabecalho->vNFE_Produtor_Rural == 1 ? "NEP"
                         : devolucao                                                 ? "DS"
                                                                                     : "NE");
        const auto linha = framework::FirstRow(
            "SELECT /*PRG #1753*/ VELTA_MAT.GERAR_NUMERO_NFE(:CODIGO_EMPRESA,:TIPO_NOTA) "
            "NUMERO_NOTA FROM DUAL",
            p);
        if (linha)
            d.FieldByName("NOTA_ENTRADA").SetValue(linha->Field("NUMERO_NOTA"));
        d.FieldByName("ORIGEM").SetAsString("D");
        return;
    }
    if (!devolucao || cabecalho == nullptr || cabecalho->Q_Parametros.IsEmpty() ||
        cabecalho->Q_Parametros.FieldByName("CONTROLA_NUMERACAO_NOTA").AsString() != "1")
        return;
    const db::Field& numero = d.FieldByName("NOTA_ENTRADA");
    if (!numero.IsNull() && numero.AsFloat() != cabecalho->numero_proposto)
        return;
    framework::DataBase().ExecSQL("LOCK TABLE VELTA_MAT.NOTA_ENTRADA IN EXCLUSIVE MODE");
    d.FieldByName("NOTA_ENTRADA")
        .SetAsFloat(cabecalho->ProximoNumeroDevolucao(d.FieldByName("CODIGO_EMPRESA").Value(),
                                                      d.FieldByName("ESPECIE").AsString(),
                                                      d.FieldByName("SERIE").AsString()));
    d.FieldByName("ORIGEM").SetAsString("D");
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Novo)
