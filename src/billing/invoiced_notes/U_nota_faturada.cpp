#include "billing/invoiced_notes/U_nota_faturada.h"

#include "billing/console/U_Faturamento.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Nota_Faturada* F_Nota_Faturada = nullptr;

// The print members' design (U_nota_faturada_Sql.cpp).
void TF_Nota_Faturada_DesenhoImpressao(TF_Nota_Faturada& f);
void TF_Nota_Faturada_DesenhoDuplicatas(TF_Nota_Faturada& f);
void TF_Nota_Faturada_EscolheDuplicatas(TF_Nota_Faturada& f, const std::string& ramo,
                                        bool cargaMarchant);

namespace {

void Sql(db::Query& q, std::initializer_list<std::string_view> linhas) {
    q.SQL().SetText(framework::SqlLines(linhas));
}

}  // namespace

TF_Nota_Faturada::TF_Nota_Faturada(Component* AOwner) : TF_EntryGrid2(AOwner, "F_Nota_Faturada") {
    SetCaption("Notas Faturadas");
    SetBounds(0, 0, 1000, 560);
    for (SpeedButton* b : {&B_Novo, &B_Altera, &B_Exclui, &B_Filtro, &B_Print})
        b->SetVisible(false);
    for (ToolButton* b : {&ToolButton5, &ToolButton6})
        b->SetVisible(false);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(40);
    b_imprime_nota.SetParent(&Panel1);
    b_imprime_nota.SetCaption("&Nota Fiscal");
    b_imprime_nota.SetBounds(8, 8, 100, 25);
    b_imprime_nota.OnClick = Bind(this, &TF_Nota_Faturada::b_imprime_notaClick);
    b_imprime_duplicata.SetParent(&Panel1);
    b_imprime_duplicata.SetCaption("&Duplicata");
    b_imprime_duplicata.SetBounds(116, 8, 100, 25);
    b_imprime_duplicata.OnClick = Bind(this, &TF_Nota_Faturada::b_imprime_duplicataClick);
    b_imprime_boleto.SetParent(&Panel1);
    b_imprime_boleto.SetCaption("&Boleto");
    b_imprime_boleto.SetBounds(224, 8, 100, 25);
    b_imprime_boleto.OnClick = Bind(this, &TF_Nota_Faturada::b_imprime_boletoClick);
    NotaFiscal1.SetCaption("&Nota Fiscal");
    NotaFiscal1.OnClick = [this](Component*) {
        if (b_imprime_nota.Enabled())
            b_imprime_nota.Click();
    };
    Duplicata1.SetCaption("&Duplicata");
    Duplicata1.OnClick = [this](Component*) { b_imprime_duplicata.Click(); };
    Boleto1.SetCaption("&Boleto");
    Boleto1.OnClick = [this](Component*) { b_imprime_boleto.Click(); };
    PopupMenu1.Add(&NotaFiscal1);
    PopupMenu1.Add(&Duplicata1);
    PopupMenu1.Add(&Boleto1);

    Panel2.SetParent(this);
    Panel2.SetAlign(Align::alBottom);
    Panel2.SetHeight(48);
    struct Rotulo {
        Label* label;
        const char* texto;
        int left, top, width;
    };
    for (const Rotulo& r :
         {Rotulo{&Label1, "Quantidade:", 8, 6, 70}, Rotulo{&Label3, "", 80, 6, 60},
          Rotulo{&Label2, "Valor Total:", 150, 6, 70}, Rotulo{&Label4, "", 222, 6, 110},
          Rotulo{&Label5, "Peso Total:", 340, 6, 70}, Rotulo{&DBText1, "", 412, 6, 110},
          Rotulo{&lblGerada, "Gerada", 8, 26, 70}, Rotulo{&lblImpressa, "Impressa", 86, 26, 70},
          Rotulo{&lblCancelada, "Cancelada", 164, 26, 70},
          Rotulo{&lblDenegada, "Denegada", 242, 26, 70}}) {
        r.label->SetParent(&Panel2);
        r.label->SetCaption(r.texto);
        r.label->SetBounds(r.left, r.top, r.width, 16);
    }

    Q_Nota_Fiscal.SQL().SetText(nota_faturada_sql::NotaFiscal);
    Sql(Q_Total,
        {"SELECT /*PRG#4492*/ NVL(SUM(N.VALOR_TOTAL), 0) VALOR_TOTAL",
         "  FROM VELTA_MAT.NOTA_SAIDA N", " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio",
         "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')", "   AND N.SEQUENCIAL_NOTA_SAIDA > 0"});
    Sql(Q_Peso_Romaneio, {"SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO",
                          "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I", "  JOIN VELTA_MAT.NOTA_SAIDA N",
                          "    ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA",
                          " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio",
                          "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"});
    Sql(Q_ItemPedidoLote,
        {"SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE", "  FROM VELTA_VEN.ITEM_PEDIDO_LOTE L",
         "  JOIN VELTA_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO",
         " WHERE P.SEQUENCIAL_ROMANEIO = :romaneio"});
    Sql(Q_ConferePedido,
        {"SELECT /*PRG#4492*/ ROUND(NVL(SUM(N.VALOR_TOTAL), 0), 2) VALOR_1",
         "  FROM VELTA_MAT.NOTA_SAIDA N", " WHERE N.SEQUENCIAL_PEDIDO = :sequencial_pedido",
         "   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')"});
    Sql(Q_ConfereTitulo,
        {"SELECT /*PRG#4492*/ ROUND(NVL(SUM(T.VALOR), 0), 2) VALOR_1",
         "  FROM VELTA_FIN.TITULO_RECEBER T", "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "    ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
         " WHERE RT.SEQUENCIAL_PEDIDO = :sequencial_pedido",
         "   AND (T.TITULO_ADIANTAMENTO IS NULL OR T.TITULO_ADIANTAMENTO = 0)"});
    TF_Nota_Faturada_DesenhoImpressao(*this);
    sql_impressao = Q_Imprime_Nota.SQL().Text();
    TF_Nota_Faturada_DesenhoDuplicatas(*this);
    sql_impressao_duplicata = Q_Impressao_Duplicata.SQL().Text();

    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_Nota_Fiscal);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        bool editavel;
    };
    for (const Coluna& c :
         {Coluna{"NUMERO_PEDIDO", "Pedido", 60, false},
          Coluna{"DESCRICAO_CATEGORIA", "Categoria", 110, true},
          Coluna{"NOTA_SAIDA", "Nota Fiscal", 70, false},
          Coluna{"CODIGO_CLIENTE", "Cliente", 50, false},
          Coluna{"RAZAO_SOCIAL", "Razão Social", 0, false},
          Coluna{"NOME_FANTAZIA", "Fantasia", 225, false},
          Coluna{"VALOR_TOTAL", "Valor", 80, false},
          Coluna{"DESCRICAO_SITUACAO", "Situação", 70, false},
          Coluna{"BOLETO", "Boleto", 45, false}, Coluna{"DUPLICATA", "Duplicata", 60, false},
          Coluna{"SELO_FISCAL_NUMERO", "Selo Fiscal", 0, true},
          Coluna{"SELO_FISCAL_DIGITO", "Díg.", 30, true},
          Coluna{"SELO_FISCAL_SERIE", "Serie", 40, true},
          Coluna{"DATA_EMISSAO", "Emissão", 70, true}, Coluna{"DATA_SAIDA", "Saída", 70, true}}) {
        DBGridColumn& col = DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
        col.ReadOnly = !c.editavel;
        if (std::string_view(c.campo) == "VALOR_TOTAL")
            col.DisplayFormat = "###,###,##0.00";
    }
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { DBGrid1TitleClick(c); };
    Grid = &DBGrid1;
    MainTable = &Q_Nota_Fiscal;

    ConfiguraManutencao();

    auto fechar = OnClose;
    OnClose = [this, fechar](Component* s, CloseAction& a) {
        if (fechar)
            fechar(s, a);
        FormClose(s, a);
    };
}

double TF_Nota_Faturada::RomaneioAtual() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Romaneio.Active() ||
        F_Faturamento->Q_Romaneio.IsEmpty())
        return 0;
    return F_Faturamento->Q_Romaneio.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat();
}

double TF_Nota_Faturada::EmpresaConsole() const {
    if (F_Faturamento == nullptr || !F_Faturamento->Q_Empresa.Active() ||
        F_Faturamento->Q_Empresa.IsEmpty())
        return 0;
    return F_Faturamento->Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat();
}

void TF_Nota_Faturada::FormShow(Component* Sender) {
    Q_Nota_Fiscal.ParamByName("romaneio").SetAsFloat(RomaneioAtual());
    TF_EntryGrid2::FormShow(Sender);
    exibindo_ = true;
    const double romaneio = RomaneioAtual();

    db::Params empresa;
    empresa.CreateParam("empresa").SetValue(EmpresaAtual());
    const auto parametros = framework::FirstRow(
        framework::SqlLines(
            {"SELECT /*PRG#4492*/ NVL(UTILIZA_NFE, 0) UTILIZA_NFE,",
             "       NVL(IDENTIFICACAO_AMBIENTE_NFE, 0) IDENTIFICACAO_AMBIENTE_NFE,",
             "       NVL(TIPO_EMISSOR, 0) TIPO_EMISSOR",
             "  FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa"}),
        empresa);
    utiliza_nfe = parametros ? static_cast<int>(parametros->values[0].AsFloat()) : 0;
    tipo_ambiente = parametros ? static_cast<int>(parametros->values[1].AsFloat()) : 0;
    tipo_emissor = parametros ? static_cast<int>(parametros->values[2].AsFloat()) : 0;

    novo_registro = 0;
    controla_formulario =
        rtl::StrToFloatDef(rtl::VarToStr(ValorConfiguracao("controla_formulario")), 0);
    forma_faturamento = rtl::VarToStr(ValorConfiguracao("forma_faturamento"));
    SetCaption("Notas Faturadas  -  Romaneio: " + rtl::FloatToStr(romaneio));

    Q_Parametros.Close();
    Q_Parametros.ParamByName("codigo_empresa").SetAsFloat(EmpresaConsole());
    Q_Parametros.Open();
    DBGridColumn& selo = DBGrid1.Columns(10);
    if (Q_Parametros.IsEmpty() || Q_Parametros.FieldByName("UTILIZA_SELO_FISCAL").AsFloat() != 1) {
        selo.Width = 0;
    } else {
        selo.Width = 70;
    }

    Label3.SetCaption("");
    Label4.SetCaption("");
    Ativa_Query(romaneio);
    Q_ItemPedidoLote.Close();
    Q_ItemPedidoLote.ParamByName("romaneio").SetAsFloat(romaneio);
    Q_ItemPedidoLote.Open();
    if (!Q_Nota_Fiscal.IsEmpty())
        Label3.SetCaption(Q_Nota_Fiscal.FieldByName("LINHA").AsString());
    Label4.SetCaption(
        rtl::FormatFloat("###,###,##0.00", Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));

    for (db::Query* q : {&Q_VerificaMarchant, &Q_VerificaDistribuicao}) {
        q->Close();
        q->ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(romaneio);
        q->Open();
    }

    const std::string ramo =
        Q_Nota_Fiscal.IsEmpty()
            ? std::string()
            : RamoAtividadeEmpresa(Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA").AsFloat());
    if (ramo != "FRIG" && ramo != "SOAP") {
        DBGrid1.Columns(4).Width = 225;
        DBGrid1.Columns(5).Width = 0;
    } else {
        DBGrid1.Columns(4).Width = 0;
        DBGrid1.Columns(5).Width = selo.Width == 0 ? 225 : 192;
        if (!Q_Nota_Fiscal.IsEmpty()) {
            Q_VerificaMarchant.Close();
            Q_VerificaMarchant.ParamByName("SEQUENCIAL_ROMANEIO")
                .SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").Value());
            Q_VerificaMarchant.Open();
        }
    }
    TF_Nota_Faturada_EscolheDuplicatas(*this, ramo, CargaMarchant());
    CalculaPeso();
    Permite_Cancelar =
        rtl::VarToStr(RetornaValorCampo("VELTA_RH.FUNCIONARIO", "CANCELAR_PEDIDO", "USERNAME", "",
                                        rtl::Trim(UsuarioBanco()))) == "1";
    MostraManutencao();
}

void TF_Nota_Faturada::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    (void)Action;
    exibindo_ = false;
}

void TF_Nota_Faturada::DBGrid1TitleClick(DBGridColumn& Column) {
    OnCliqueTitulo(Column);
}

void TF_Nota_Faturada::Ativa_Query(double Sequencial_Romaneio) {
    rtl::Variant nota;
    if (Q_Nota_Fiscal.Active() && !Q_Nota_Fiscal.IsEmpty())
        nota = Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value();
    Q_Nota_Fiscal.Close();
    Q_Nota_Fiscal.ParamByName("romaneio").SetAsFloat(Sequencial_Romaneio);
    Q_Nota_Fiscal.Open();
    if (!nota.IsNullOrEmpty())
        Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", nota);
    Q_Total.Close();
    Q_Total.ParamByName("romaneio").SetAsFloat(Sequencial_Romaneio);
    Q_Total.Open();
}

void TF_Nota_Faturada::CalculaPeso() {
    Q_Peso_Romaneio.Close();
    Q_Peso_Romaneio.ParamByName("romaneio").SetAsFloat(RomaneioAtual());
    Q_Peso_Romaneio.Open();
    DBText1.SetCaption(rtl::FormatFloat(",0.00", Q_Peso_Romaneio.FieldByName("PESO").AsFloat()));
}

std::string TF_Nota_Faturada::RetZero(const std::string& ZEROS, int QUANT) const {
    const int n = rtl::Length(ZEROS);
    return n >= QUANT ? ZEROS : std::string(QUANT - n, '0') + ZEROS;
}

std::string TF_Nota_Faturada::RetRec(const std::string& Rec, int QUANT) const {
    const int n = rtl::Length(Rec);
    return n >= QUANT ? Rec : std::string(QUANT - n, ' ') + Rec;
}

std::string TF_Nota_Faturada::RetSpace(const std::string& Space, int QUANT) const {
    const int n = rtl::Length(Space);
    const std::string cheio = n >= QUANT ? Space : Space + std::string(QUANT - n, ' ');
    return rtl::Copy(cheio, 1, QUANT);
}

VELTA_REGISTER_FORM(TF_Nota_Faturada)
