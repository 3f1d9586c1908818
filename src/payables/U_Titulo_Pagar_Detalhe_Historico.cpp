// "Histórico Pagamento": the payments, invoice payments, payments waiting
// for approval and reversals of a title, the settled totals per currency,
// and the printed history.

#include <cmath>
#include <memory>
#include <tuple>

#include "framework/global/LogoRelatorio.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "framework/reports/U_Relatorio_Default.h"
#include "payables/ConsultaPagar.h"
#include "payables/TituloPagarDetalheSql.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/dataset/Field.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Placement.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

namespace {

// One row of the national currency panel: caption and value share the same top.
struct LinhaResumo {
    Label* rotulo;
    const char* legenda;
    DBText* valor;
    int topo;
};

}  // namespace

// Builds the history tab with its grid, legend and three currency panels. This is only the
// starting layout: PreparaHistorico later decides which foreign rows and panels show, and
// Q_BaixaAfterOpen where "Em Aberto" takes its value from.
void TF_Titulo_Pagar_Detalhe::ConfiguraHistorico() {
    db::DataSource* fonte = Lista() != nullptr ? &Lista()->DS_TituloPagar : nullptr;
    Panel_Historico.SetParent(&TabSheet3);
    Panel_Historico.SetAlign(Align::alTop);
    Panel_Historico.SetHeight(30);
    b_imprimir.SetParent(&Panel_Historico);
    b_imprimir.SetBounds(4, 3, 90, 24);
    b_imprimir.SetCaption("Im&prime");
    b_imprimir.SetHint("Imprime Histórico Pagamento");
    Panel3.SetParent(&TabSheet3);
    Panel3.SetAlign(Align::alBottom);
    Panel3.SetHeight(112);
    DBGrid1.SetParent(&TabSheet3);
    // The panels above and below have fixed heights and the grid takes what is left, so it grows
    // or shrinks when Panel3 changes its height.
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DSQ_Baixa);
    DBGrid1.SetReadOnly(true);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CONCILIADO", "Conc."},
             {"DATA", "Data"},
             {"CODIGO_TIPO_BAIXA", "Tipo"},
             {"CIFRA", "Moeda"},
             {"VALOR_BRUTO", "Bruto"},
             {"ACRESCIMOS", "Acréscimos"},
             {"DESCONTOS", "Descontos"},
             {"VALOR_LIQUIDO", "Líquido"},
             {"VALOR_COTACAO", "Cotação"},
             {"CODIGO_BANCO", "Banco"},
             {"CODIGO_AGENCIA", "Agência"},
             {"NUMERO_CONTA", "Conta"},
             {"SITUACAO", "Situação"},
             {"DOCUMENTO", "Documento"},
             {"OBSERVACAO", "Observações"},
             {"USUARIO", "Usuário"},
             {"DATA_CRIACAO", "Data Criação"},
             {"DESCRICAO_ORIGEM_LANCAMENTO", "Origem"}})
        DBGrid1.AddColumn(campo, titulo, 80);
    // Reversals in red; a selected cell of the focused grid in white.
    DBGrid1.OnDrawColumnCell = [this](Component*, DBGridColumn&, CellStyle& estilo) {
        // Tested first, so that a selected reversal is also drawn in white and stays readable on
        // the highlight.
        if (DBGrid1.CurrentRowSelected() && DBGrid1.Focused()) {
            estilo.TextColor = clWhite;
            return;
        }
        // The grid can be painted while the query is closed, and its fields may only be read when
        // it is open.
        estilo.TextColor = Q_Baixa.Active() && NumeroDe(Q_Baixa.FieldByName("ESTORNO").Value()) == 1
                               ? clRed
                               : clBlack;
    };

    pLegenda.SetParent(&Panel3);
    pLegenda.SetBounds(0, 0, 180, 110);
    Label_Legenda.SetParent(&pLegenda);
    Label_Legenda.SetBounds(8, 8, 120, 13);
    Label_Legenda.SetCaption("Legenda");
    Label_Legenda.Font().FontColor = clNavy;
    Label_Liquidacao.SetParent(&pLegenda);
    Label_Liquidacao.SetBounds(8, 28, 120, 13);
    Label_Liquidacao.SetCaption("Liquidação");
    Label_Estorno.SetParent(&pLegenda);
    Label_Estorno.SetBounds(8, 46, 120, 13);
    Label_Estorno.SetCaption("Estorno");
    Label_Estorno.Font().FontColor = clRed;

    pMoedaNacional.SetParent(&Panel3);
    pMoedaNacional.SetBounds(185, 0, 608, 110);
    lbMoedaNacional.SetParent(&pMoedaNacional);
    lbMoedaNacional.SetBounds(8, 4, 300, 13);
    lbMoedaNacional.SetCaption("Moeda Nacional");
    // The tops are shared with the two panels further down, so that one row reads across all
    // three: 23 for the original value, 38 for the updated one, 68 and 81 for the foreign settled
    // lines, 94 for the open amount. A row moved here has to move there too.
    for (const LinhaResumo& l :
         {LinhaResumo{&Label_Original, "Original", &DBText_Original, 23},
          LinhaResumo{&Label_Atualizado, "Atualizado", &DBText_AtualizadoHist, 38},
          LinhaResumo{&LbNacional, "Liquidado", &DBText_Nacional, 53},
          LinhaResumo{&LbEstrangeira1, "Liquidado", &DBText27, 68},
          LinhaResumo{&LbEstrangeira2, "Liquidado", &DBText15, 81},
          LinhaResumo{&Label42, "Em Aberto", &DBText11, 94}}) {
        l.rotulo->SetParent(&pMoedaNacional);
        l.rotulo->SetBounds(8, l.topo, 150, 13);
        l.rotulo->SetCaption(l.legenda);
        l.valor->SetParent(&pMoedaNacional);
        l.valor->SetBounds(170, l.topo, 120, 13);
    }
    // The first two rows come from the title, the three settled ones from the summary query.
    DBText_Original.SetDataSource(fonte);
    DBText_Original.SetDataField("VALOR_TITULO");
    DBText_AtualizadoHist.SetDataSource(fonte);
    DBText_AtualizadoHist.SetDataField("VALOR_ATUALIZADO");
    DBText_Nacional.SetDataSource(&DS_Resumo);
    DBText_Nacional.SetDataField("VALOR_LIQUIDADO_N");
    DBText27.SetDataSource(&DS_Resumo);
    DBText27.SetDataField("VALOR_LIQUIDADO1_E");
    DBText15.SetDataSource(&DS_Resumo);
    DBText15.SetDataField("VALOR_LIQUIDADO2_E");
    DBText11.SetDataSource(&DSQ_Baixa);
    DBText11.SetDataField("VALOR_ABERTO");

    pCotacao.SetParent(&Panel3);
    pCotacao.SetBounds(602, 0, 76, 110);
    pCotacao.SetCaption("Cotação");
    // Today's rate is shown twice, beside the updated value and beside the open amount. The second
    // one, DBText35, moves with the "Em Aberto" row.
    for (auto [texto, campo, topo] : {std::tuple{&DBText_Cambio, "VALOR_CAMBIO", 23},
                                      std::tuple{&DBText_CotacaoHoje, "COTACAO_HOJE", 38},
                                      std::tuple{&DBText35, "COTACAO_HOJE", 94}}) {
        texto->SetParent(&pCotacao);
        texto->SetBounds(4, topo, 68, 13);
        texto->SetDataSource(fonte);
        texto->SetDataField(campo);
    }
    pMoedaEstrangeira.SetParent(&Panel3);
    pMoedaEstrangeira.SetBounds(680, 0, 200, 110);
    lbMoedaEstrangeira.SetParent(&pMoedaEstrangeira);
    lbMoedaEstrangeira.SetBounds(8, 4, 180, 13);
    lbMoedaEstrangeira.SetCaption("U$");
    for (auto [texto, campo, topo, origem] :
         {std::tuple{&DBText_Total, "VALOR_TOTAL", 23, fonte},
          std::tuple{&DBText_AtualizadoDolar, "VALOR_ATUALIZADO_DOLAR", 38, fonte},
          std::tuple{&DBText41, "VALOR_LIQUIDADO1_E", 68, &DS_Resumo},
          std::tuple{&DBText43, "VALOR_LIQUIDADO2_E", 81, &DS_Resumo},
          std::tuple{&DBText42, "VALOR_LIQUIDO_DOLAR", 94, fonte}}) {
        texto->SetParent(&pMoedaEstrangeira);
        texto->SetBounds(8, topo, 180, 13);
        texto->SetDataSource(origem);
        texto->SetDataField(campo);
    }
    // Both stay hidden until AjustaPaineisMoeda finds a title in a foreign currency.
    pCotacao.SetVisible(false);
    pMoedaEstrangeira.SetVisible(false);
}

// Fits the tab to the title's currencies: captions with symbols, the foreign panels, the foreign
// settled rows and the panel's height. The cases are tried from the simplest on, each one
// returning once its layout is set.
void TF_Titulo_Pagar_Detalhe::PreparaHistorico() {
    const auto linha = LinhaPagar(SqlCifrasHistorico(), {{"sequencial_titulo_pagar", Chave()}});
    // The row of "Em Aberto" and the panel's height by the number of foreign
    // lines.
    const auto layout = [this](int n) {
        const int topo = n == 1 ? 68 : 94;
        for (Control* c : {static_cast<Control*>(&Label42), static_cast<Control*>(&DBText11),
                           static_cast<Control*>(&DBText35), static_cast<Control*>(&DBText42)})
            c->SetTop(topo);
        Panel3.SetHeight(n == 1 ? 83 : n == 2 ? 110 : 93);
    };
    // Without currency data the first foreign row is hidden and the open amount moves up.
    if (!linha) {
        for (Control* c : {static_cast<Control*>(&LbEstrangeira1), static_cast<Control*>(&DBText27),
                           static_cast<Control*>(&DBText41)})
            c->SetVisible(false);
        layout(1);
        return;
    }
    const auto texto = [&](const char* coluna) { return rtl::VarToStr(linha->Field(coluna)); };
    // The symbol is added to the caption the label already has: with R$ it reads "Moeda Nacional
    // (R$) ". A second call on the same labels would add it once more, so this belongs to the
    // dialog's preparation and not to a refresh.
    lbMoedaNacional.SetCaption(lbMoedaNacional.Caption() + " (" + texto("cifra_nacional") + ") ");
    const double nacional = NumeroDe(ValorConfiguracao("MOEDA_NACIONAL"), -1);
    lbMoedaEstrangeira.SetCaption(Texto("CIFRA"));
    // A title in another currency than the configured national one gets the rate and foreign
    // panels, headed by the symbol of its own currency.
    if (Numero("CODIGO_INDICE") != nacional) {
        AjustaPaineisMoeda(true);
        lbMoedaEstrangeira.SetCaption(CifraMoeda(Numero("CODIGO_INDICE")));
    } else {
        AjustaPaineisMoeda(false);
    }
    const int conta = static_cast<int>(NumeroDe(linha->Field("conta_moeda_internacional")));
    const std::string i1 = texto("cifra_internacional1");
    const std::string i2 = texto("cifra_internacional2");
    // No foreign symbol of any kind and no international count: both foreign rows go, in the
    // national and in the foreign panel.
    if (texto("cifra_estrangeira1").empty() && conta == 0 && i1.empty() && i2.empty()) {
        for (Control* c :
             {static_cast<Control*>(&LbEstrangeira1), static_cast<Control*>(&LbEstrangeira2),
              static_cast<Control*>(&DBText27), static_cast<Control*>(&DBText41)})
            c->SetVisible(false);
        DBText15.SetVisible(false);
        DBText43.SetVisible(false);
        layout(1);
        return;
    }
    // No international currency is configured, but the title has a foreign one: it takes the first
    // row under its own symbol and the second row stays hidden.
    if (conta != 1 && i1.empty() && i2.empty()) {
        LbEstrangeira1.SetCaption(LbEstrangeira1.Caption() + " (" + texto("cifra_estrangeira1") +
                                  ") ");
        for (Control* c : {static_cast<Control*>(&LbEstrangeira1), static_cast<Control*>(&DBText27),
                           static_cast<Control*>(&DBText41)})
            c->SetVisible(true);
        for (Control* c : {static_cast<Control*>(&LbEstrangeira2), static_cast<Control*>(&DBText15),
                           static_cast<Control*>(&DBText43)})
            c->SetVisible(false);
        layout(2);
        return;
    }
    lbMoedaEstrangeira.SetCaption(lbMoedaEstrangeira.Caption() + " (" + i1 + ") ");
    // Handles one foreign row in both panels. An empty symbol hides the row and leaves its caption
    // alone; the result tells whether the row shows.
    const auto linhaEstrangeira = [](Label& rotulo, DBText& a, DBText& b,
                                     const std::string& cifra) {
        const bool visivel = !cifra.empty();
        if (visivel)
            rotulo.SetCaption(rotulo.Caption() + " (" + cifra + ") ");
        rotulo.SetVisible(visivel);
        a.SetVisible(visivel);
        b.SetVisible(visivel);
        return visivel;
    };
    // Both calls are made before the test, because each one also sets its row; joined by || in one
    // expression, the second would be skipped when the first shows. With "US$" and an empty second
    // symbol, the first row reads "Liquidado (US$) ", the second is hidden and layout 3 applies.
    const bool uma = linhaEstrangeira(LbEstrangeira1, DBText27, DBText41, i1);
    const bool outra = linhaEstrangeira(LbEstrangeira2, DBText15, DBText43, i2);
    layout(uma || outra ? 3 : 1);
}

// Opens the payments of the current title. A statement kept in sql_baixa takes the place of the
// standard one, and must have the same two parameters and the columns that the grid and
// Q_BaixaAfterOpen use.
void TF_Titulo_Pagar_Detalhe::AbreHistorico() {
    Q_Baixa.Close();
    Q_Baixa.SQL().SetText(sql_baixa.empty() ? SqlBaixa() : sql_baixa);
    Q_Baixa.ParamByName("sequencial").SetValue(Chave());
    // The whole part of a date value is the day and the fraction the time, so floor turns 45000.75
    // into 45000, midnight of the server's current day.
    Q_Baixa.ParamByName("HOJE").SetAsDateTime(std::floor(DataHoraServidor()));
    Q_Baixa.Open();
    // Printing needs at least one row; b_imprimirClick checks this again for itself.
    b_imprimir.SetEnabled(!Q_Baixa.IsEmpty());
}

// Opens the settled totals in two steps. Q_ConfigVelta must come first, because its row supplies
// the two international currencies that the summary takes as parameters.
void TF_Titulo_Pagar_Detalhe::AbreResumo() {
    ReabreComChave(Q_ConfigVelta, "sequencial_titulo_pagar");
    Q_Resumo.Close();
    Q_Resumo.ParamByName("sequencial").SetValue(Chave());
    // Without a configuration row both currencies are passed as null, so that no value of an
    // earlier opening remains in the parameters.
    Q_Resumo.ParamByName("moeda_internacional1")
        .SetValue(Q_ConfigVelta.IsEmpty()
                      ? rtl::Variant::Null()
                      : Q_ConfigVelta.FieldByName("MOEDA_INTERNACIONAL1").Value());
    Q_Resumo.ParamByName("moeda_internacional2")
        .SetValue(Q_ConfigVelta.IsEmpty()
                      ? rtl::Variant::Null()
                      : Q_ConfigVelta.FieldByName("MOEDA_INTERNACIONAL2").Value());
    Q_Resumo.Open();
}

// Arranges the lower panels for a national or a foreign title. In the foreign case the national
// panel shrinks to make room: 185 plus 409 ends at 594, before the rate panel at 602, which ends
// at 678, before the foreign one at 680. In the national case it gets back its full 608.
void TF_Titulo_Pagar_Detalhe::AjustaPaineisMoeda(bool estrangeira) {
    pLegenda.SetVisible(true);
    pMoedaNacional.SetVisible(true);
    pCotacao.SetVisible(estrangeira);
    pMoedaEstrangeira.SetVisible(estrangeira);
    if (estrangeira) {
        pCotacao.SetLeft(602);
        pMoedaEstrangeira.SetLeft(680);
        pMoedaNacional.SetLeft(185);
        pLegenda.SetLeft(0);
        pMoedaNacional.SetWidth(409);
    } else {
        pMoedaNacional.SetWidth(608);
    }
}

void TF_Titulo_Pagar_Detalhe::Q_BaixaAfterOpen(db::Dataset& d) {
    // Formats belong to the fields of the open query and are set at each opening. FieldByName
    // raises an exception for a column that is missing, so the history's statement has to return
    // all of these.
    for (const char* c : {"ACRESCIMOS", "DESCONTOS", "VALOR_LIQUIDO", "VALOR_BRUTO",
                          "DESCONTO_DIARIO", "VALOR_ABERTO", "VALOR_COTACAO", "VALOR_LIQUIDADO"})
        d.FieldByName(c).SetDisplayFormat("##,###,##0.00");
    // "Em Aberto": the history's open amount, or the title's updated value
    // when nothing was paid.
    if (!d.IsEmpty()) {
        // Set again in both branches, because the same dialog may open a history with payments
        // after one without.
        DBText11.SetDataSource(&DSQ_Baixa);
        DBText11.SetDataField("VALOR_ABERTO");
    } else {
        DBText11.SetDataSource(Lista() != nullptr ? &Lista()->DS_TituloPagar : nullptr);
        DBText11.SetDataField("VALOR_ATUALIZADO");
    }
}

void TF_Titulo_Pagar_Detalhe::Q_ResumoAfterOpen(db::Dataset& d) {
    for (const char* c : {"VALOR_LIQUIDADO_N", "VALOR_LIQUIDADO1_E", "VALOR_LIQUIDADO2_E"})
        d.FieldByName(c).SetDisplayFormat(",0.00");
}

// Prints what the tab currently holds: the report works on the open queries and does not run its
// own.
void TF_Titulo_Pagar_Detalhe::b_imprimirClick(Component*) {
    if (!Q_Baixa.Active() || Q_Baixa.IsEmpty()) {
        MessageBox("Não há Dados para Imprimir! ", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        rtl::Abort();
    }
    // Without a foreign settled line the second one is left out and "Em
    // Aberto" moves up (kept for later prints from this dialog).
    if (!LbEstrangeira1.Visible() && !DBText27.Visible())
        impressaoAjustada_ = true;
    // The report is destroyed when this handler ends, so the preview must be done with it by the
    // time VisualizaRelatorio returns.
    auto relatorio = RB_Relatorio();
    VisualizaRelatorio(*relatorio);
}

// Builds the printed history in code and hands it to the caller, who owns it. Its pipelines refer
// to the dialog's datasets, so the report must not outlive the dialog.
std::unique_ptr<report::Report> TF_Titulo_Pagar_Detalhe::RB_Relatorio() {
    using report::Alignment;
    using report::Band;
    using report::BandKind;
    using report::DBPipeline;
    using report::DBText;
    using report::Image;
    using report::Label;
    using report::Line;
    using report::Report;
    using report::SystemVariable;
    constexpr const char* kFormato = "#,0.00;-#,0.00";
    // The printable width in millimetres: an A4 page of 210 less two margins of 6.35 gives 197.3.
    // The columns and both rules are laid out against it, so a new margin means new positions.
    constexpr double kLargura = 197.3;
    auto rp = std::make_unique<Report>("RB_Relatorio");
    rp->PrinterSetup.SetPaper("A4");
    rp->PrinterSetup.MarginTop = rp->PrinterSetup.MarginLeft = rp->PrinterSetup.MarginRight =
        rp->PrinterSetup.MarginBottom = 6.35;
    // The names given here are those by which the fields further down find their data; a renamed
    // pipeline has to be changed there too.
    rp->AddPipeline(std::make_unique<DBPipeline>("BDE_Q_Baixa", Q_Baixa));
    if (MainTable != nullptr)
        rp->AddPipeline(std::make_unique<DBPipeline>("BDE_Q_Titulo_Pagar", *MainTable));
    rp->AddPipeline(std::make_unique<DBPipeline>("BDE_Q_Resumo", Q_Resumo));
    // Makes the payments drive the report, with one detail line per row. The detail fields name no
    // pipeline and rely on this one.
    rp->DataPipeline = "BDE_Q_Baixa";

    // One printed column. The header and the detail loop both read this table, so a heading stays
    // above its values; valor marks amounts, which are aligned right and get the money format.
    struct Coluna {
        const char* campo;
        const char* titulo;
        double left, width;
        bool valor;
    };
    // Each column starts 1 mm after the end of the one before: 0 plus 8 plus 1 gives 9, then 9
    // plus 16 plus 1 gives 26. The last one ends at 182 plus 15.3, exactly the printable width, so
    // widening a column means narrowing another.
    static constexpr Coluna kColunas[] = {
        {"CONCILIADO", "Conc.", 0, 8, false},         {"DATA", "Data", 9, 16, false},
        {"CODIGO_TIPO_BAIXA", "Tipo", 26, 10, false}, {"CIFRA", "Moeda", 37, 10, false},
        {"VALOR_BRUTO", "Bruto", 48, 17, true},       {"ACRESCIMOS", "Acréscimos", 66, 17, true},
        {"DESCONTOS", "Descontos", 84, 16, true},     {"VALOR_LIQUIDO", "Líquido", 101, 17, true},
        {"CODIGO_BANCO", "Banco", 119, 9, false},     {"CODIGO_AGENCIA", "Agência", 129, 11, false},
        {"NUMERO_CONTA", "Conta", 141, 13, false},    {"DOCUMENTO", "Documento", 155, 26, false},
        {"USUARIO", "Usuário", 182, 15.3, false},
    };
    Band& cab = rp->AddBand(BandKind::PageHeader, "ppHeaderBand1", 40);
    Image& logo = AdicionarLogoRelatorio(cab, "ppImage1", 0, 35, 18);
    PlaceLabel(cab, "ppTitulo", "Histórico Pagamento", 45, 3, 120, 9, 16, true);
    // A caption with a title field in the page header. The value starts 19 mm to the right of its
    // caption, and an empty formato prints the field without a special format.
    struct Cabecalho {
        const char* rotulo;
        const char* campo;
        double left, top;
        const char* formato;
    };
    for (const Cabecalho& c : {Cabecalho{"Empresa:", "RAZAO_SOCIAL_EMPRESA", 45, 14, ""},
                               Cabecalho{"N° Título:", "NUMERO_TITULO", 45, 19, ""},
                               Cabecalho{"Fornecedor:", "RAZAO_SOCIAL_FORNECEDOR", 45, 24, ""},
                               Cabecalho{"Vencimento:", "DATA_VENCIMENTO", 130, 19, "dd/mm/yyyy"},
                               Cabecalho{"Valor:", "VALOR", 130, 24, kFormato}}) {
        // Control names are made from the field name, so a field can be listed only once in this
        // header.
        RotuloMm(cab, std::string("lbl_") + c.campo, c.rotulo, c.left, c.top, 18, true);
        PlaceField(cab, std::string("ppCab_") + c.campo, "BDE_Q_Titulo_Pagar", c.campo, c.left + 19,
                   c.top, 60, 4.5, 8, c.formato);
    }
    for (const Coluna& c : kColunas) {
        Label& l =
            RotuloMm(cab, std::string("col_") + c.campo, c.titulo, c.left, 33, c.width, true);
        if (c.valor)
            l.Alignment = Alignment::Right;
    }
    Line& traco = cab.Add<Line>("linhaColunas");
    traco.Left = 0;
    traco.Top = 38.5;
    traco.Width = kLargura;
    traco.Height = 1;

    Band& det = rp->AddBand(BandKind::Detail, "ppDetailBand1", 4.5);
    for (const Coluna& c : kColunas) {
        // Three cases for the format: amounts get the money format, DATA is printed as a day
        // without its time, and the rest goes out as it is.
        DBText& t =
            PlaceField(det, std::string("DB_") + c.campo, "", c.campo, c.left, 0, c.width, 4.5, 7,
                       c.valor                          ? kFormato
                       : std::string(c.campo) == "DATA" ? "dd/mm/yyyy"
                                                        : "");
        if (c.valor)
            t.Alignment = Alignment::Right;
    }

    Band& soma = rp->AddBand(BandKind::Summary, "ppSummaryBand1", 32);
    // One line of the closing totals. The pipeline differs from line to line, because the values
    // come from the title, the summary and the payments.
    struct Resumo {
        const char* nome;
        const char* rotulo;
        const char* pipeline;
        const char* campo;
        double top;
    };
    // The lines are about 4.23 mm apart. A vector is used because the adjusted print removes one
    // of them, and the positions below depend on this order.
    std::vector<Resumo> linhas = {
        {"ppLabel11", "Original", "BDE_Q_Titulo_Pagar", "VALOR", 9.26},
        {"ppLabel12", "Atualizado", "BDE_Q_Titulo_Pagar", "VALOR_LIQUIDO", 13.49},
        {"ppLabel13", "Liquidado", "BDE_Q_Resumo", "VALOR_LIQUIDADO_N", 17.73},
        {"ppLabel14", "Liquidado", "BDE_Q_Resumo", "VALOR_LIQUIDADO1_E", 21.96},
        {"ppLabel19", "Em Aberto", "BDE_Q_Baixa", "VALOR_ABERTO", 26.19}};
    if (impressaoAjustada_) {
        // Index 3 is the foreign settled line. Once it is out, the last entry is "Em Aberto",
        // which moves from 26.19 up to the freed 21.96, and index 2 is still the national settled
        // line.
        linhas.erase(linhas.begin() + 3);
        linhas.back().top = 21.96;
        linhas[2].rotulo = nullptr;  // the caption of LbNacional
    }
    // Kept in a variable of its own, because the loop passes its c_str(), which is valid only as
    // long as the string lives.
    const std::string nacional = LbNacional.Caption();
    for (const Resumo& r : linhas) {
        RotuloMm(soma, r.nome, r.rotulo != nullptr ? r.rotulo : nacional.c_str(), 120, r.top, 30,
                 true);
        DBText& v = PlaceField(soma, std::string("ppDB_") + r.campo, r.pipeline, r.campo, 152,
                               r.top, 40, 4.5, 8, kFormato);
        v.Alignment = Alignment::Right;
    }

    Band& rodape = rp->AddBand(BandKind::PageFooter, "ppFooterBand1", 8);
    Line& topo = rodape.Add<Line>("linhaRodape");
    topo.Left = 0;
    topo.Top = 0;
    topo.Width = kLargura;
    topo.Height = 1;
    RotuloMm(rodape, "lblSistema", "VELTA - Sistemas Corporativos (RB)", 0, 2, 60);
    RotuloMm(rodape, "lblEmissao", "Emissão :", 62, 2, 14);
    for (auto [nome, padrao, left, width] :
         {std::tuple{"sysEmissao", "{date} {time}", 76.0, 34.0},
          std::tuple{"sysPagina", "Página {page} de {pages}", 167.0, 30.0}}) {
        SystemVariable& v = rodape.Add<SystemVariable>(nome);
        v.Pattern = padrao;
        v.Left = left;
        v.Top = 2;
        v.Width = width;
        v.Height = 4.5;
        v.Font.size = 8;
    }
    // Runs when printing starts, not while the report is built. The captured logo belongs to the
    // header band inside the report; returning the unique_ptr moves only the ownership, so the
    // reference stays valid as long as the report exists.
    rp->BeforePrint = [&logo](Report&) {
        // A logo that cannot be loaded must not stop the print, so the runtime's exceptions end
        // here.
        try {
            CarregarLogoRelatorio(logo);
        } catch (const rtl::Exception&) {
            // The logo stays as designed.
        }
    };
    return rp;
}
