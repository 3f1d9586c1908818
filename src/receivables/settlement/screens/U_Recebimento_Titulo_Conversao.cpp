#include "receivables/settlement/screens/U_Recebimento_Titulo_Conversao.h"

#include <cmath>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/settlement/U_RRelatorioNotaPromissoria.h"
#include "receivables/settlement/screens/ConversaoTitulos.h"
#include "receivables/settlement/screens/TrabalhoDialogo.h"
#include "receivables/settlement/screens/U_Recebimento_Titulo_Conversao_Detalhe.h"

using namespace velta;
using namespace velta::ui;
using velta::rtl::Currency;

TF_Recebimento_Titulo_Conversao* F_Recebimento_Titulo_Conversao = nullptr;

struct TF_Recebimento_Titulo_Conversao::Trabalho {
    explicit Trabalho(db::Database& banco) : ponto(banco) {}
    db::Database::Savepoint ponto;
};

namespace {

constexpr const char* kAdvertenciaConversao = ".:: Advertência ::.";

void PoeDestino(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

db::Query* Origens() {
    return F_Recebimento_Titulo != nullptr ? &F_Recebimento_Titulo->Q_Recebimento_Titulo : nullptr;
}

const char* const kColunasDestino[] = {"SEQUENCIAL_TITULO_RECEBER",
                                       "CODIGO_EMPENHO",
                                       "CODIGO_CLIENTE",
                                       "DATA_EMISSAO",
                                       "DATA_VENCIMENTO_ORIGINAL",
                                       "DATA_VENCIMENTO",
                                       "VALOR",
                                       "NUMERO_TITULO",
                                       "MULTA",
                                       "MORA_DIARIA",
                                       "DESCONTO",
                                       "DATA_DESCONTO",
                                       "SEQUENCIAL_ESPECIE_TITULO",
                                       "ORIGEM",
                                       "CODIGO_REPRESENTANTE",
                                       "CODIGO_EMPRESA",
                                       "NUMERO_TITULO_BANCO",
                                       "ABATIMENTO",
                                       "DESPESAS",
                                       "CODIGO_INDICE",
                                       "CODIGO_BANCO",
                                       "OBSERVACAO",
                                       "SITUACAO",
                                       "CODIGO_EMPRESA_LOCAL",
                                       "ID_ESPECIE_COBRANCA"};

std::string InsereDestino() {
    std::string colunas, valores;
    for (const char* c : kColunasDestino) {
        colunas += std::string(colunas.empty() ? "" : ", ") + c;
        valores += std::string(valores.empty() ? ":" : ", :") + c;
    }
    return "INSERT /*PRG# 8003*/ INTO VELTA_FIN.TITULO_RECEBER (" + colunas + ") VALUES (" +
           valores + ")";
}

std::string AlteraDestino() {
    std::string sets;
    for (const char* c : kColunasDestino)
        if (std::string(c) != "SEQUENCIAL_TITULO_RECEBER")
            sets += std::string(sets.empty() ? "" : ", ") + c + " = :" + c;
    return "UPDATE /*PRG# 8003*/ VELTA_FIN.TITULO_RECEBER SET " + sets +
           " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER";
}

}  // namespace

TF_Recebimento_Titulo_Conversao::TF_Recebimento_Titulo_Conversao(Component* AOwner,
                                                                 std::string name)
    : TFilter(AOwner, std::move(name)) {
    F_Recebimento_Titulo_Conversao = this;
    SetCaption("Detalhes Recebimento");
    SetBounds(0, 0, 660, 540);
    PoeDestino(lbCliente, *this, 12, 46, 620, 13);

    PoeDestino(GroupBox1, *this, 8, 64, 636, 210);
    GroupBox1.SetCaption("Origem");
    PoeDestino(DBGrid1, GroupBox1, 8, 18, 520, 160);
    DBGrid1.SetReadOnly(true);
    if (Origens() != nullptr)
        DBGrid1.SetDataSource(&F_Recebimento_Titulo->DS_Recebimento_Titulo);
    DBGrid1.AddColumn("CODIGO_EMPRESA", "Empresa", 62);
    DBGrid1.AddColumn("SEQUENCIAL_TITULO_RECEBER", "Chave", 60);
    DBGrid1.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid1.AddColumn("NUMERO_TITULO", "Número Titulo", 90);
    DBGrid1.AddColumn("DATA_VENCIMENTO", "Vencimento", 75);
    DBGrid1.AddColumn("VALOR_BRUTO", "Valor", 80);
    PoeDestino(B_ExcluiOrigem, GroupBox1, 540, 18, 86, 25);
    B_ExcluiOrigem.SetCaption("E&xclui");
    B_ExcluiOrigem.OnClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_ExcluiOrigemClick);
    PoeDestino(Label1, GroupBox1, 360, 186, 40, 13);
    Label1.SetCaption("Total");
    PoeDestino(lbTotal, GroupBox1, 404, 186, 120, 13);
    ExcluiOrigem1.SetCaption("E&xclui");
    ExcluiOrigem1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    ExcluiOrigem1.OnClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_ExcluiOrigemClick);
    PopupOrigem.Items().Add(&ExcluiOrigem1);
    DBGrid1.SetPopupMenu(&PopupOrigem);

    PoeDestino(GroupBox2, *this, 8, 280, 636, 220);
    GroupBox2.SetCaption("Destino");
    PoeDestino(DBGrid2, GroupBox2, 8, 18, 520, 170);
    DBGrid2.SetReadOnly(true);
    DBGrid2.SetDataSource(&DS_Titulo_Destino);
    DBGrid2.AddColumn("CODIGO_EMPRESA", "Empresa", 62);
    DBGrid2.AddColumn("SEQUENCIAL_TITULO_RECEBER", "Chave", 60);
    DBGrid2.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid2.AddColumn("NUMERO_TITULO", "Número Título", 90);
    DBGrid2.AddColumn("DATA_VENCIMENTO", "Vencimento", 75);
    DBGrid2.AddColumn("VALOR", "Valor", 80);
    DBGrid2.OnDblClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_ModificaClick);
    struct Botao {
        Button& b;
        const char* legenda;
        void (TF_Recebimento_Titulo_Conversao::*acao)(Component*);
    };
    int y = 18;
    for (const Botao& b :
         {Botao{B_Adiciona, "&Adiciona", &TF_Recebimento_Titulo_Conversao::B_AdicionaClick},
          Botao{B_Modifica, "&Modifica", &TF_Recebimento_Titulo_Conversao::B_ModificaClick},
          Botao{B_Exclui, "&Exclui", &TF_Recebimento_Titulo_Conversao::B_ExcluiClick},
          Botao{B_Imprime, "Im&prime", &TF_Recebimento_Titulo_Conversao::B_ImprimeClick}}) {
        PoeDestino(b.b, GroupBox2, 540, y, 86, 25);
        b.b.SetCaption(b.legenda);
        b.b.OnClick = [this, a = b.acao](Component* s) { (this->*a)(s); };
        y += 30;
    }
    PoeDestino(Label2, GroupBox2, 360, 196, 40, 13);
    Label2.SetCaption("Total");
    PoeDestino(lbTotalTitulo, GroupBox2, 404, 196, 120, 13);
    Adiciona1.SetCaption("&Adiciona");
    Adiciona1.SetShortCut(VK_INSERT);
    Adiciona1.OnClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_AdicionaClick);
    Modifica1.SetCaption("&Modifica");
    Modifica1.SetShortCut(VK_RETURN);
    Modifica1.OnClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_ModificaClick);
    Exclui1.SetCaption("&Exclui");
    Exclui1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    Exclui1.OnClick = Bind(this, &TF_Recebimento_Titulo_Conversao::B_ExcluiClick);
    for (MenuItem* m : {&Adiciona1, &Modifica1, &Exclui1})
        PopupDestino.Items().Add(m);
    DBGrid2.SetPopupMenu(&PopupDestino);

    Q_Total.SetDatabaseName("Data_Base");
    Q_Total.SQL().SetText(
        "SELECT /*PRG# 8003*/ SUM(VALOR_BRUTO) VALOR FROM WORK_RECEBIMENTO"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND SEQUENCIAL_CHEQUE_PRE > 0");
    Q_Titulo_Destino.SetDatabaseName("Data_Base");
    Q_Titulo_Destino.SQL().SetText(
        "SELECT /*PRG# 8003*/ T.*, E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
        "       NVL(SUBSTR(R.NOME, 1, 40), '0') RAZAO_SOCIAL_REPRESENTANTE,"
        "       G.DESCRICAO DESCRICAO_EMPENHO, EM.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,"
        "       I.DESCRICAO DESCRICAO_INDICE, C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,"
        "       EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA"
        "  FROM VELTA_FIN.TITULO_RECEBER T"
        "  LEFT JOIN VELTA_FIN.ESPECIE_TITULO E"
        "    ON E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
        "  LEFT JOIN VELTA_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
        "  LEFT JOIN VELTA_GER.EMPENHO G ON G.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
        "  LEFT JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
        "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
        "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC"
        "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
        " WHERE T.SEQUENCIAL_TITULO_RECEBER = -1");
    Q_Titulo_Destino.SetCachedUpdates(true);
    Upd_Titulo_Destino.InsertSQL().SetText(InsereDestino());
    Upd_Titulo_Destino.ModifySQL().SetText(AlteraDestino());
    Upd_Titulo_Destino.DeleteSQL().SetText(
        "DELETE /*PRG# 8003*/ FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :OLD_SEQUENCIAL_TITULO_RECEBER");
    Q_Titulo_Destino.SetUpdateObject(&Upd_Titulo_Destino);
    Q_Titulo_Destino.BeforeInsert = [this](db::Dataset& d) {
        valor_novo_titulo = {};
        Q_Total.Close();
        Q_Total.Open();
        const db::Field& total = Q_Total.FieldByName("VALOR");
        const Currency falta =
            (total.IsNull() ? Currency() : Currency::FromDouble(total.AsFloat())) -
            velta::settlement::SomaCampo(d, "VALOR");
        valor_novo_titulo = falta;
    };
    Q_Titulo_Destino.AfterInsert = [this](db::Dataset& d) { Q_Titulo_DestinoAfterInsert(d); };
    Q_Titulo_Destino.BeforePost = [this](db::Dataset& d) { Q_Titulo_DestinoBeforePost(d); };
    Q_Titulo_Destino.AfterOpen = [](db::Dataset& d) {
        for (const char* c : {"VALOR", "DESPESAS", "ABATIMENTO", "DESCONTO", "MULTA"})
            d.FieldByName(c).SetDisplayFormat(",0.00");
        d.FieldByName("MORA_DIARIA").SetDisplayFormat(",0.0000");
    };
    Q_Titulo_Destino.Open();

    OnShow = Bind(this, &TF_Recebimento_Titulo_Conversao::FormShow);
    detalhe_ = Create<TF_Recebimento_Titulo_Conversao_Detalhe>(this);
    F_Recebimento_Titulo_Conversao_Detalhe = detalhe_;
    detalhe_->Liga(&DS_Titulo_Destino);
}

TF_Recebimento_Titulo_Conversao::~TF_Recebimento_Titulo_Conversao() {
    trabalho_.reset();
    if (F_Recebimento_Titulo_Conversao_Detalhe == detalhe_)
        F_Recebimento_Titulo_Conversao_Detalhe = nullptr;
    if (F_Recebimento_Titulo_Conversao == this)
        F_Recebimento_Titulo_Conversao = nullptr;
}

void TF_Recebimento_Titulo_Conversao::Comeca() {
    if (!trabalho_)
        trabalho_ = std::make_unique<Trabalho>(Q_Titulo_Destino.GetDatabase());
}

void TF_Recebimento_Titulo_Conversao::FormShow(Component*) {
    const rtl::Variant plano = ValorConfiguracao("plano_contas_unificado");
    plano_contas_unificado =
        plano.IsNullOrEmpty() ? 0 : static_cast<int>(rtl::StrToIntDef(plano.AsString(), 0));
    db::Query* origens = Origens();
    if (origens == nullptr)
        return;
    Comeca();
    if (origens->Active() && !origens->IsEmpty()) {
        const rtl::Variant cliente = origens->FieldByName("CODIGO_CLIENTE").Value();
        const rtl::Variant nome =
            RetornaValorCampo("VELTA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "", cliente);
        lbCliente.SetCaption(rtl::FloatToStr(cliente.AsFloat()) + " - " +
                             (nome.IsNullOrEmpty() ? std::string() : nome.AsString()));
    }
    AtualizaTotais();
}

void TF_Recebimento_Titulo_Conversao::AtualizaTotais() {
    Q_Total.Close();
    Q_Total.Open();
    const db::Field& total = Q_Total.FieldByName("VALOR");
    lbTotal.SetCaption(rtl::FormatFloat(",0.00", total.IsNull() ? 0 : total.AsFloat()));
    lbTotalTitulo.SetCaption(rtl::FormatFloat(
        ",0.00", velta::settlement::SomaCampo(Q_Titulo_Destino, "VALOR").ToDouble()));
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoAfterInsert(db::Dataset& d) {
    db::Query* origens = Origens();
    const double chave = ProximoValorSequencia("velta_fin.sq_titulo_receber");
    d.FieldByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(chave);
    d.FieldByName("NUMERO_TITULO").SetAsString(rtl::FloatToStr(chave));
    if (origens != nullptr && origens->Active() && !origens->IsEmpty()) {
        const rtl::Variant empresa = origens->FieldByName("CODIGO_EMPRESA").Value();
        for (const char* c : {"CODIGO_EMPRESA", "CODIGO_EMPRESA_LOCAL"})
            d.FieldByName(c).SetValue(empresa);
        for (const char* c : {"CODIGO_INDICE", "CODIGO_CLIENTE", "CODIGO_EMPENHO",
                              "CODIGO_REPRESENTANTE", "ID_ESPECIE_COBRANCA"})
            d.FieldByName(c).SetValue(origens->FieldByName(c).Value());
        d.FieldByName("DATA_EMISSAO").SetValue(origens->FieldByName("DATA").Value());
    }
    d.FieldByName("ORIGEM").SetAsString("D");
    for (const char* c : {"MULTA", "MORA_DIARIA", "DESCONTO", "ABATIMENTO", "DESPESAS"})
        d.FieldByName(c).SetAsFloat(0);
    d.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
    const rtl::Variant npr = RetornaValorCampo("VELTA_FIN.ESPECIE_TITULO", "DESCRICAO",
                                               "CODIGO_ESPECIE", "", rtl::Variant("NPR"));
    if (!npr.IsNull()) {
        d.FieldByName("CODIGO_ESPECIE").SetAsString("NPR");
        d.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(npr);
    }
    d.FieldByName("VALOR").SetAsFloat(
        valor_novo_titulo > rtl::Currency() ? valor_novo_titulo.ToDouble() : 0);
}

void TF_Recebimento_Titulo_Conversao::Q_Titulo_DestinoBeforePost(db::Dataset& d) {
    const db::Field& especie = d.FieldByName("CODIGO_ESPECIE");
    d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(especie.IsNull()
                      ? rtl::Variant::Null()
                      : RetornaValorCampo("VELTA_FIN.ESPECIE_TITULO", "SEQUENCIAL_ESPECIE_TITULO",
                                          "CODIGO_ESPECIE", "", especie.Value()));
    const db::Field& empresa = d.FieldByName("CODIGO_EMPRESA");
    const std::string erro = velta::settlement::VerificaEmpenhoConversao(
        d.FieldByName("CODIGO_EMPENHO").Value(), empresa.IsNull() ? 0 : empresa.AsFloat(),
        plano_contas_unificado == 1);
    if (!erro.empty()) {
        MessageBox(erro, kAdvertenciaConversao, MB_OK | MB_ICONERROR);
        rtl::Abort();
    }
}

void TF_Recebimento_Titulo_Conversao::B_ExcluiOrigemClick(Component*) {
    db::Query* origens = Origens();
    if (origens == nullptr || !origens->Active() || origens->IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    Comeca();
    velta::settlement::ExcluiNoTrabalho(*origens);
    AtualizaTotais();
}

void TF_Recebimento_Titulo_Conversao::B_AdicionaClick(Component*) {
    if (Origens() == nullptr)
        return;
    Comeca();
    detalhe_->NovoRegistro(Q_Titulo_Destino);
    AtualizaTotais();
}

void TF_Recebimento_Titulo_Conversao::B_ModificaClick(Component*) {
    if (Q_Titulo_Destino.IsEmpty())
        return;
    Comeca();
    detalhe_->AlteraRegistro(Q_Titulo_Destino);
    AtualizaTotais();
}

void TF_Recebimento_Titulo_Conversao::B_ExcluiClick(Component*) {
    if (Q_Titulo_Destino.IsEmpty())
        return;
    if (MessageBox("Deseja excluir registro?", ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    Comeca();
    velta::settlement::ExcluiNoTrabalho(Q_Titulo_Destino);
    AtualizaTotais();
}

void TF_Recebimento_Titulo_Conversao::B_ImprimeClick(Component*) {
    if (Q_Titulo_Destino.IsEmpty())
        return;
    LimpaClausulaIn(0);
    InsereClausulaIn(0, Q_Titulo_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER").Value());
    Owned<TF_RRelatorioNotaPromissoria> relatorio(Create<TF_RRelatorioNotaPromissoria>(this));
    F_RRelatorioNotaPromissoria = relatorio.get();
    relatorio->Visualiza();
}

void TF_Recebimento_Titulo_Conversao::B_OKClick(Component* Sender) {
    db::Query* origens = Origens();
    const bool semOrigem = origens == nullptr || !origens->Active() || origens->IsEmpty();
    if (Q_Titulo_Destino.IsEmpty() && semOrigem) {
        MessageBox("Dados inválidos ! Processo Cancelado.", kAdvertenciaConversao,
                   MB_OK | MB_ICONERROR);
        return;
    }
    Q_Total.Close();
    Q_Total.Open();
    const db::Field& total = Q_Total.FieldByName("VALOR");
    const Currency origem = total.IsNull() ? Currency() : Currency::FromDouble(total.AsFloat());
    const Currency destino = velta::settlement::SomaCampo(Q_Titulo_Destino, "VALOR");
    if (semOrigem || rtl::FormatFloat(",##0.00", origem.ToDouble()) !=
                         rtl::FormatFloat(",##0.00", destino.ToDouble())) {
        MessageBox(
            "Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes "
            "!\rProcessamento Cancelado.",
            kAdvertenciaConversao, MB_OK | MB_ICONWARNING);
        return;
    }
    Comeca();
    std::vector<double> chavesOrigem, chavesDestino;
    for (origens->First(); !origens->Eof(); origens->Next())
        chavesOrigem.push_back(origens->FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    origens->First();
    for (Q_Titulo_Destino.First(); !Q_Titulo_Destino.Eof(); Q_Titulo_Destino.Next())
        chavesDestino.push_back(
            Q_Titulo_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat());
    Q_Titulo_Destino.First();
    try {
        db::Database::Savepoint ponto(Q_Titulo_Destino.GetDatabase());
        F_Recebimento_Titulo->ConfereMostrados(chavesOrigem);
        velta::settlement::GravaConversao(std::floor(origens->FieldByName("DATA").AsDateTime()),
                                          origens->FieldByName("CODIGO_CLIENTE").AsFloat(),
                                          chavesOrigem, chavesDestino,
                                          origens->FieldByName("CODIGO_TIPO_BAIXA").AsFloat());
        ponto.Keep();
    } catch (const velta::settlement::ETituloAlterado& e) {
        // Nothing of the conversion is kept; the list shows what the other
        // workstation did.
        MessageBox(e.Message(), kAdvertenciaConversao, MB_OK | MB_ICONWARNING);
        B_CancelaClick(Sender);
        F_Recebimento_Titulo->Reativa_Sql();
        return;
    }
    trabalho_->ponto.Keep();
    trabalho_.reset();
    origens->CancelUpdates();
    F_Recebimento_Titulo->Reativa_Sql();
    TFilter::B_OKClick(Sender);
}

void TF_Recebimento_Titulo_Conversao::B_CancelaClick(Component* Sender) {
    TFilter::B_CancelaClick(Sender);
    // Everything since showing is undone: the saved notes go, dropped
    // origins come back until the next run empties the work table.
    trabalho_.reset();
    Q_Titulo_Destino.CancelUpdates();
    Q_Titulo_Destino.Close();
    Q_Titulo_Destino.Open();
    if (db::Query* origens = Origens()) {
        origens->CancelUpdates();
        if (origens->Active())
            origens->Close();
    }
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Conversao)
