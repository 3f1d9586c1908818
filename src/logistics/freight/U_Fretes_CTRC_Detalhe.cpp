// The freight-bill detail dialog: opening, freight composition, parties,
// vehicle and the cargo nature's CFOP.

#include "logistics/freight/U_Fretes_CTRC_Detalhe.h"

#include <functional>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "logistics/freight/U_Frete_CTRC_Nota.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;
using rtl::Currency;

TF_Fretes_CTRC_Detalhe* F_Fretes_CTRC_Detalhe = nullptr;

double TF_Fretes_CTRC_Detalhe::NumeroCampo(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty() ? 0 : f.AsFloat();
}

namespace {

const char* const kInformacao = ".:: Informação ::.";

Currency Moeda(const db::Field& f) {
    return Currency::FromDouble(TF_Fretes_CTRC_Detalhe::NumeroCampo(f));
}

}  // namespace

TF_Fretes_CTRC_Detalhe::TF_Fretes_CTRC_Detalhe(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Fretes_CTRC_Detalhe") {
    SetCaption("Detalhes Fretes");
    SetBounds(0, 0, 800, 640);
    MontaTela();

    Q_FreteCTRCNota.SQL().SetText(SqlLines({
        "SELECT /*PRG# 5129*/ N.*, DECODE(N.NOTA_FISCAL_PROPRIA, 1, 'PRÓPRIA', 'TERCEIROS')",
        "       NF_PROPRIA_DESCRICAO,",
        "       DECODE(N.MODELO_NF, '55', 'NFe', 'NF Modelo 1A') MODELO_DESCRICAO,",
        "       NF.CHAVE_ACESSO",
        "  FROM VELTA_PEC.FRETE_CTRC_NOTA N",
        "  LEFT JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
        "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.SEQUENCIAL_NOTA = N.SEQUENCIAL_NOTA_SAIDA",
        " WHERE N.ID_FRETE_CTRC = :ID_FRETE_CTRC",
        " ORDER BY N.ID_FRETE_CTRC_NOTA",
    }));
    const std::string colunas =
        "ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC, MODELO_NF, NOTA_FISCAL_PROPRIA, "
        "SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO, SERIE, DATA_EMISSAO, CHAVE_ACESSO_NFE, "
        "CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS, VALOR_ICMS, BASE_CALCULO_ICMS_ST, "
        "VALOR_ICMS_ST, VALOR_PRODUTOS, VALOR_TOTAL_NF";
    UP_FreteCTRCNota.InsertSQL().SetText(
        "INSERT /*PRG# 5129*/ INTO VELTA_PEC.FRETE_CTRC_NOTA (" + colunas +
        ") VALUES (:ID_FRETE_CTRC_NOTA, :ID_FRETE_CTRC, :MODELO_NF, :NOTA_FISCAL_PROPRIA, "
        ":SEQUENCIAL_NOTA_SAIDA, :NUMERO_DOCUMENTO, :SERIE, :DATA_EMISSAO, :CHAVE_ACESSO_NFE, "
        ":CODIGO_NATUREZA_OPERACAO, :BASE_CALCULO_ICMS, :VALOR_ICMS, :BASE_CALCULO_ICMS_ST, "
        ":VALOR_ICMS_ST, :VALOR_PRODUTOS, :VALOR_TOTAL_NF)");
    UP_FreteCTRCNota.ModifySQL().SetText(
        "UPDATE /*PRG# 5129*/ VELTA_PEC.FRETE_CTRC_NOTA SET ID_FRETE_CTRC_NOTA = "
        ":ID_FRETE_CTRC_NOTA, ID_FRETE_CTRC = :ID_FRETE_CTRC, MODELO_NF = :MODELO_NF, "
        "NOTA_FISCAL_PROPRIA = :NOTA_FISCAL_PROPRIA, SEQUENCIAL_NOTA_SAIDA = "
        ":SEQUENCIAL_NOTA_SAIDA, NUMERO_DOCUMENTO = :NUMERO_DOCUMENTO, SERIE = :SERIE, "
        "DATA_EMISSAO = :DATA_EMISSAO, CHAVE_ACESSO_NFE = :CHAVE_ACESSO_NFE, "
        "CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO, BASE_CALCULO_ICMS = "
        ":BASE_CALCULO_ICMS, VALOR_ICMS = :VALOR_ICMS, BASE_CALCULO_ICMS_ST = "
        ":BASE_CALCULO_ICMS_ST, VALOR_ICMS_ST = :VALOR_ICMS_ST, VALOR_PRODUTOS = "
        ":VALOR_PRODUTOS, VALOR_TOTAL_NF = :VALOR_TOTAL_NF WHERE ID_FRETE_CTRC_NOTA = "
        ":OLD_ID_FRETE_CTRC_NOTA");
    UP_FreteCTRCNota.DeleteSQL().SetText(
        "DELETE /*PRG# 5129*/ FROM VELTA_PEC.FRETE_CTRC_NOTA WHERE ID_FRETE_CTRC_NOTA = "
        ":OLD_ID_FRETE_CTRC_NOTA");
    Q_FreteCTRCNota.SetUpdateObject(&UP_FreteCTRCNota);
    Q_FreteCTRCNota.SetCachedUpdates(true);
    DS_FreteCTRCNota.SetDataSet(&Q_FreteCTRCNota);
    DBGrid_Notas.SetParent(&gb_Notas);
    DBGrid_Notas.SetBounds(8, 18, 684, 300);
    DBGrid_Notas.SetDataSource(&DS_FreteCTRCNota);
    DBGrid_Notas.SetReadOnly(true);
    struct Coluna {
        const char* campo;
        const char* titulo;
    };
    for (const Coluna& c :
         {Coluna{"NF_PROPRIA_DESCRICAO", "Tipo Nota"},
          Coluna{"CHAVE_ACESSO_NFE", "Chave de Acesso"}, Coluna{"SERIE", "Série"},
          Coluna{"MODELO_DESCRICAO", "Espécie"}, Coluna{"NUMERO_DOCUMENTO", "Documento"},
          Coluna{"DATA_EMISSAO", "Data Emissão"}, Coluna{"VALOR_TOTAL_NF", "Total Produtos"},
          Coluna{"BASE_CALCULO_ICMS", "Total Nota"}, Coluna{"CODIGO_NATUREZA_OPERACAO", "CFOP"}})
        DBGrid_Notas.AddColumn(c.campo, c.titulo, 80);
    struct Botao {
        Button* botao;
        const char* dica;
        int topo;
    };
    for (const Botao& b : {Botao{&b_InsereNota, "Inclui Itens Pedido", 18},
                           Botao{&b_AlteraNota, "Altera Itens Pedido", 48},
                           Botao{&b_ExcluiNota, "Exclui Itens Pedido", 78}}) {
        b.botao->SetParent(&gb_Notas);
        b.botao->SetBounds(700, b.topo, 50, 25);
        b.botao->SetHint(b.dica);
    }
    b_InsereNota.SetCaption("+");
    b_AlteraNota.SetCaption("...");
    b_ExcluiNota.SetCaption("-");
    b_InsereNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_InsereNotaClick);
    b_AlteraNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_AlteraNotaClick);
    b_ExcluiNota.OnClick = Bind(this, &TF_Fretes_CTRC_Detalhe::b_ExcluiNotaClick);

    LigaEventos();
    notas = Create<TF_Frete_CTRC_Nota>(this);
    notas->detalhe = this;
    Q_FreteCTRCNota.BeforePost = [this](db::Dataset& n) { notas->AntesDeGravar(n); };
    OnShow = Bind(this, &TF_Fretes_CTRC_Detalhe::FormShow);
}

TF_Fretes_CTRC_Detalhe::~TF_Fretes_CTRC_Detalhe() {
    if (F_Fretes_CTRC_Detalhe == this)
        F_Fretes_CTRC_Detalhe = nullptr;
}

db::Dataset& TF_Fretes_CTRC_Detalhe::Frete() {
    return *MainTable;
}

logistics::TParametrosFrete TF_Fretes_CTRC_Detalhe::Parametros() const {
    return F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Parametros() : logistics::TParametrosFrete{};
}

void TF_Fretes_CTRC_Detalhe::MostraCampo(logistics::TPaginaFrete pagina, const std::string& campo) {
    PageControl1.SetActivePageIndex(static_cast<int>(pagina));
    for (int i = 0; i < ComponentCount(); ++i) {
        auto* edit = dynamic_cast<DBEdit*>(Components(i));
        if (edit != nullptr && edit->DataField() == campo && edit->CanFocus()) {
            edit->SetFocus();
            return;
        }
    }
}

void TF_Fretes_CTRC_Detalhe::FormShow(Component* Sender) {
    DS_Fretes.SetDataSet(MainTable);
    FirstTabField = &DBEdit_Numero;
    TF_DetailGrid2::FormShow(Sender);
    if (MainTable == nullptr || !MainTable->Active())
        return;
    AbreNotas();
    InicForm = true;
    db::Dataset& f = Frete();
    v_old_natureza_carga = NumeroCampo(f.FieldByName("ID_NATUREZA_CARGA"));
    PageControl1.SetActivePageIndex(0);
    const double empresa = F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0;
    if (f.State() == db::DatasetState::Insert) {
        const logistics::TParametrosFrete p = Parametros();
        f.FieldByName("ID_FRETE_CTRC").SetAsFloat(ProximoValorSequencia("VELTA_PEC.SQ_FRETE_CTRC"));
        numero_proposto = logistics::ProximoNumeroCtrc(p, empresa);
        f.FieldByName("NUMERO_CTRC").SetAsFloat(numero_proposto);
        f.FieldByName("SERIE").SetAsString(logistics::SerieNovoCtrc(p, empresa));
        f.FieldByName("DATA_EMISSAO").SetAsDateTime(rtl::Date());
        f.FieldByName("QUEMPAGA").SetAsFloat(0);
        f.FieldByName("TIPO_PRECO").SetAsFloat(3);
    } else {
        struct Saida {
            const char* campo;
            std::function<void()> exit;
        };
        for (const Saida& s : {
                 Saida{"ID_ENTIDADE_REMETENTE", [this] { RemetenteExit(); }},
                 Saida{"ID_ENTIDADE_DESTINATARIO", [this] { DestinatarioExit(); }},
                 Saida{"ID_NATUREZA_CARGA", [this] { NaturezaCargaExit(); }},
                 Saida{
                     "ID_CIDADE_PLACA",
                     [this] { CidadeExit(DBEdit_CidadePlaca, lb_CidadePlaca, lb_UFCidadePlaca); }},
                 Saida{"ID_PRECO_FRETE", [this] { PrecoExit(); }},
                 Saida{"ID_CIDADE_COLETA",
                       [this] { CidadeExit(DBEdit_Coleta, lb_CidadeColeta, lb_UFColeta); }},
                 Saida{"ID_CIDADE_ENTREGA",
                       [this] { CidadeExit(DBEdit_Entrega, lb_CidadeEntrega, lb_UFEntrega); }},
             })
            if (NumeroCampo(f.FieldByName(s.campo)) != 0)
                s.exit();
        if (NumeroCampo(f.FieldByName("PROPRIEDADE_RURAL_REMETENTE")) == 1 &&
            NumeroCampo(f.FieldByName("ID_PROPRIEDADE_REMETENTE")) != 0)
            PropriedadeRemetenteExit();
        if (NumeroCampo(f.FieldByName("PROPRIEDADE_RURAL_DESTINATARIO")) == 1 &&
            NumeroCampo(f.FieldByName("ID_PROPRIEDADE_DESTINATARIO")) != 0)
            PropriedadeDestinatarioExit();
    }
    RuralClick(true);
    RuralClick(false);
    HabilitaBotoesVeiculo(rtl::Trim(f.FieldByName("CODIGO_VEICULO").AsString()).empty());
    const bool liberado = NumeroCampo(f.FieldByName("LIBERADO")) == 1;
    TabSheet1.SetEnabled(!liberado);
    TabSheet2.SetEnabled(!liberado);
    gb_Mercadoria.SetEnabled(!liberado);
    for (Button* b : {&b_InsereNota, &b_AlteraNota, &b_ExcluiNota})
        b->SetEnabled(!liberado);
}

void TF_Fretes_CTRC_Detalhe::FormClose(Component* Sender, CloseAction& Action) {
    TF_DetailGrid2::FormClose(Sender, Action);
}

void TF_Fretes_CTRC_Detalhe::PrecoEnter() {
    v_old_id_preco_frete = NumeroCampo(Frete().FieldByName("ID_PRECO_FRETE"));
}

void TF_Fretes_CTRC_Detalhe::PrecoExit() {
    db::Dataset& f = Frete();
    const double idPreco = NumeroCampo(f.FieldByName("ID_PRECO_FRETE"));
    if (idPreco == 0) {
        Valor_Frete = {};
        InicForm = false;
        return;
    }
    db::Params p;
    p.CreateParam("ID_PRECO_FRETE").SetAsFloat(idPreco);
    p.CreateParam("CODIGO_EMPRESA")
        .SetAsFloat(F_Fretes_CTRC != nullptr ? F_Fretes_CTRC->Empresa() : 0);
    const auto row = FirstRow(
        SqlLines({"SELECT /*PRG# 5128*/ NVL(VALOR_FRETE, 0) VALOR_FRETE,",
                  "       NVL(VALOR_PEDAGIO, 0) VALOR_PEDAGIO, COMPLEMENTO_CIDADE, TIPO_FRETE",
                  "  FROM VELTA_PEC.PRECO_FRETE",
                  " WHERE ID_PRECO_FRETE = :ID_PRECO_FRETE AND CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
        p);
    if (!row) {
        MessageBox("Código preço frete inválido", kInformacao, MB_OK | MB_ICONINFORMATION);
        f.FieldByName("ID_PRECO_FRETE").Clear();
        DBEdit_Preco.SetText("");
        if (DBEdit_Preco.CanFocus())
            DBEdit_Preco.SetFocus();
        InicForm = false;
        rtl::Abort();
    }
    Valor_Frete = rtl::CurrencyOf(row->Field("VALOR_FRETE"));
    lb_Preco.SetCaption(rtl::VarToStr(row->Field("COMPLEMENTO_CIDADE")));
    if (!row->Field("TIPO_FRETE").IsNull())
        f.FieldByName("TIPO_PRECO").SetValue(row->Field("TIPO_FRETE"));
    if (!InicForm && idPreco != v_old_id_preco_frete)
        f.FieldByName("VALOR_PEDAGIO").SetValue(row->Field("VALOR_PEDAGIO"));
    lb_ValorTonelada.SetCaption(rtl::FormatFloat("###,##0.00", Valor_Frete.ToDouble()));
    ValorFreteEnter();
    CalculaTotais();
    InicForm = false;
}

void TF_Fretes_CTRC_Detalhe::ValorFreteEnter() {
    db::Dataset& f = Frete();
    const double peso = NumeroCampo(f.FieldByName("PESO_FRETE"));
    if (Valor_Frete > rtl::Currency() && peso > 0)
        f.FieldByName("VALOR_SUBTOTAL")
            .SetAsFloat(logistics::ValorFretePeso(peso, Valor_Frete).ToDouble());
}

void TF_Fretes_CTRC_Detalhe::CalculaTotais() {
    db::Dataset& f = Frete();
    const Currency base = logistics::BaseCalculo(
        Moeda(f.FieldByName("VALOR_SUBTOTAL")), Moeda(f.FieldByName("VALOR_SEC_CAT")),
        Moeda(f.FieldByName("VALOR_DESPESAS")), Moeda(f.FieldByName("VALOR_PEDAGIO")),
        Moeda(f.FieldByName("VALOR_OUTROS")));
    f.FieldByName("BASE_CALCULO").SetAsFloat(base.ToDouble());
    f.FieldByName("VALOR_TOTAL")
        .SetAsFloat(logistics::TotalPrestacao(base, Moeda(f.FieldByName("VALOR_ICMS")),
                                              Parametros().icmsPagoTomador)
                        .ToDouble());
}

void TF_Fretes_CTRC_Detalhe::AliquotaExit() {
    db::Dataset& f = Frete();
    const std::string base = f.FieldByName("BASE_CALCULO").AsString();
    const std::string aliquota = f.FieldByName("ALIQUOTA").AsString();
    if (base.empty() || aliquota.empty() || base == "0,00" || aliquota == "0,00" || base == "0" ||
        aliquota == "0")
        return;
    f.FieldByName("VALOR_ICMS")
        .SetAsFloat(logistics::ValorIcms(Moeda(f.FieldByName("BASE_CALCULO")),
                                         NumeroCampo(f.FieldByName("ALIQUOTA")))
                        .ToDouble());
}

void TF_Fretes_CTRC_Detalhe::NaturezaCargaExit() {
    db::Dataset& f = Frete();
    v_new_natureza_carga = NumeroCampo(f.FieldByName("ID_NATUREZA_CARGA"));
    if (f.FieldByName("ID_NATUREZA_CARGA").IsNull()) {
        MessageBox("A Natureza da Carga é de preenchimento Obrigatório!", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        if (DBEdit_NaturezaCarga.CanFocus())
            DBEdit_NaturezaCarga.SetFocus();
        rtl::Abort();
    }
    lb_NaturezaCarga.SetCaption(rtl::VarToStr(
        RetornaValorCampo("VELTA_PEC.NATUREZA_CARGA", "DESCRICAO", "ID_NATUREZA_CARGA", "",
                          f.FieldByName("ID_NATUREZA_CARGA").Value())));
    if (v_old_natureza_carga != v_new_natureza_carga) {
        const db::Field& quem = f.FieldByName("QUEMPAGA");
        Frete_Natureza_Operacao(quem.IsNull() ? -1 : quem.AsFloat(), lb_UFRemetente.Caption(),
                                f.FieldByName("UF_DESTINATARIO").AsString());
    }
}

void TF_Fretes_CTRC_Detalhe::Frete_Natureza_Operacao(double quemPaga,
                                                     const std::string& ufRemetente,
                                                     const std::string& ufDestinatario) {
    if (rtl::Trim(ufRemetente).empty() || rtl::Trim(ufRemetente) == "-") {
        ShowMessage("U.F. do Remetente inexistente ou não Informado!");
        return;
    }
    if (rtl::Trim(ufDestinatario).empty() || rtl::Trim(ufDestinatario) == "-") {
        ShowMessage("U.F. do Destinatário inexistente ou não Informado!");
        return;
    }
    if (quemPaga < 0 || quemPaga > 3) {
        ShowMessage("Tipo de Frete(Pago/A Pagar) não Informado!");
        return;
    }
    db::Params p;
    p.CreateParam("UF_REMETENTE").SetAsString(rtl::Trim(ufRemetente));
    p.CreateParam("UF_DESTINATARIO").SetAsString(rtl::Trim(ufDestinatario));
    if (const auto row =
            FirstRow(SqlLines({"SELECT /*PRG# 5128*/ N.CODIGO_NATUREZA_OPERACAO",
                               "  FROM VELTA_VEN.NATUREZA_OPERACAO_FRETE N",
                               "  JOIN VELTA_MAT.ESTADO R ON R.UF = N.UF_REMETENTE",
                               "  JOIN VELTA_MAT.ESTADO D ON D.UF = N.UF_DESTINATARIO",
                               " WHERE N.UF_REMETENTE = :UF_REMETENTE AND N.UF_DESTINATARIO = "
                               ":UF_DESTINATARIO",
                               " ORDER BY N.ID_NATUREZA_OPERACAO_FRETE"}),
                     p))
        Frete().FieldByName("CODIGO_NATUREZA_OPERACAO").SetValue(row->values[0]);
}

VELTA_REGISTER_FORM(TF_Fretes_CTRC_Detalhe)
