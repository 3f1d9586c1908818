// The inbound-invoice header's "Detalhes da Recepção Física": per material,
// what the invoice says against what was physically received, re-invoiced,
// adjusted, returned and complemented, with the difference and the
// material's tolerance (the database's figures), and under each material the
// products and documents behind them. The page change, the divergence check
// and the close reload it.

#include <string>

#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/RecepcaoFisicaSql.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::ui;
using framework::Coloca;

namespace {

// One grid column as data, used for the master and the detail view alike. banda is a position in
// kBandas, so moving or removing a band there shifts the columns of both tables.
struct ColunaRecepcao {
    const char* nome;
    const char* campo;
    const char* legenda;
    int banda;
};

// Bands of the master view, in order.
const char* const kBandas[] = {"Produto",         "Nota Fiscal",   "Recepção", "Refaturamento",
                               "Ajus.Entrada(-)", "Ajus.Saída(+)", "NF Saída", "NF Compl.",
                               "NF Dev.",         "Diferença"};

// campo must be a column of the master query, and ConfiguraRecepcaoFisica later looks ten of these
// columns up by it. Removing DESCRICAO_MATERIAL, for instance, would leave RecepcaoFisicaDBProduto
// null, and it is used without a test.
const ColunaRecepcao kColunas[] = {
    {"RecepcaoFisicaDBCodigo", "CODIGO_MATERIAL", "Código", 0},
    {"RecepcaoFisicaDBProduto", "DESCRICAO_MATERIAL", "Produto", 0},
    {"RecepcaoFisicaDBTolerancia", "TOLERANCIA_DESC", "Tolerância", 0},
    {"RecepcaoFisicaDBUnidade", "UNIDADE_ENTRADA", "Und", 0},
    {"RecepcaoFisicaDBQtdeNota", "QTDE_NOTA", "Pç", 1},
    {"RecepcaoFisicaDBPesoNota", "PESO_NOTA", "Kg", 1},
    {"RecepcaoFisicaDBQtdeRecepcao", "QTDE_RECEPCAO", "Pç", 2},
    {"RecepcaoFisicaDBPesoRecepcao", "PESO_RECEPCAO", "Kg", 2},
    {"RecepcaoFisicaDBQtdeRefaturamento", "QTDE_REFATURAMENTO", "Pç", 3},
    {"RecepcaoFisicaDBPesoRefaturamento", "PESO_REFATURAMENTO", "Kg", 3},
    {"RecepcaoFisicaDBQtdeAjusteEntrada", "AJUSTE_ENTRADA_PC", "Pç", 4},
    {"RecepcaoFisicaDBPesoAjusteEntrada", "AJUSTE_ENTRADA", "Kg", 4},
    {"RecepcaoFisicaDBQtdeAjusteSaida", "AJUSTE_SAIDA_PC", "Pç", 5},
    {"RecepcaoFisicaDBPesoAjusteSaida", "AJUSTE_SAIDA", "Kg", 5},
    {"RecepcaoFisicaDBQtdeSaida", "QUANTIDADE_SAIDA", "Pç", 6},
    {"RecepcaoFisicaDBPesoSaida", "PESO_SAIDA", "Kg", 6},
    {"RecepcaoFisicaDBQtdeCompl", "QTDE_NF_COMPLEMENTO", "Pç", 7},
    {"RecepcaoFisicaDBPesoCompl", "PESO_NF_COMPLEMENTO", "Kg", 7},
    {"RecepcaoFisicaDBQtdeDev", "QTDE_NF_DEVOLUCAO", "Pç", 8},
    {"RecepcaoFisicaDBPesoDev", "PESO_NF_DEVOLUCAO", "Kg", 8},
    {"RecepcaoFisicaDBDifQtde", "DIFERENCA_QTDE", "Pç", 9},
    {"RecepcaoFisicaDBDifPeso", "DIFERENCA_PESO", "Kg", 9},
};

// The detail rows line up under the master's bands; they have no headers.
const ColunaRecepcao kColunasDetalhe[] = {
    {"RecepcaoFisicaDetProduto", "PRODUTO", "", 0},
    {"RecepcaoFisicaDetUnidade", "UNIDADE", "", 0},
    {"RecepcaoFisicaDetQtdeNota", "QTDE_NOTA", "", 1},
    {"RecepcaoFisicaDetPesoNota", "PESO_NOTA", "", 1},
    {"RecepcaoFisicaDetQtdeRecepcao", "QTDE_RECEPCAO", "", 2},
    {"RecepcaoFisicaDetPesoRecepcao", "PESO_RECEPCAO", "", 2},
    {"RecepcaoFisicaDetQtdeRefaturamento", "QTDE_REFATURAMENTO", "", 3},
    {"RecepcaoFisicaDetPesoRefaturamento", "PESO_REFATURAMENTO", "", 3},
    {"RecepcaoFisicaDetAjusteEntrada", "QTDE_AJUSTE_ENTRADA", "", 4},
    {"RecepcaoFisicaDetAjusteSaida", "QTDE_AJUSTE_SAIDA", "", 5},
    {"RecepcaoFisicaDetQtdeCompl", "QTDE_COMPLEMENTO", "", 7},
    {"RecepcaoFisicaDetPesoCompl", "PESO_COMPLEMENTO", "", 7},
    {"RecepcaoFisicaDetQtdeDev", "QTDE_DEVOLUCAO", "", 8},
    {"RecepcaoFisicaDetPesoDev", "PESO_DEVOLUCAO", "", 8},
};

// Fields the query does not bring are passed over, so one list can serve even if a column is
// dropped from the SQL. Only the display changes, not the value.
void Formata(db::Dataset& d, const char* formato, std::initializer_list<const char*> campos) {
    for (const char* c : campos)
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(formato);
}

}  // namespace

// The setting lives in the list form's parameter query. Without that form, or with the query
// closed or empty, the answer is no; the tests stand in this order because each one needs the
// previous to hold.
bool TF_Nota_Entrada_Detalhe_Novo::UsaConsoleDivergencia() {
    if (F_Nota_Entrada_Novo == nullptr || !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
        return false;
    return F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")
               .AsString() == "1";
}

// Builds the panel, both grid views and the link between them. It has to run once, before
// aplicaLayoutRecepcaoFisica, which uses the column pointers and the detail level set here; a
// second run would append the bands and columns again.
void TF_Nota_Entrada_Detalhe_Novo::ConfiguraRecepcaoFisica() {
    // The texts come first because AbreRecepcaoFisica sets their parameters by name, and the name
    // of the invoice key differs between the two.
    Q_DivergenciaRecepcaoFisica.SQL().SetText(inbound::RecepcaoFisicaSql());
    Q_DivergenciaRecepcaoFisicaDet.SQL().SetText(inbound::RecepcaoFisicaDetalheSql());
    Q_DivergenciaRecepcaoFisica.AfterOpen = [this](db::Dataset& d) {
        Q_DivergenciaRecepcaoFisicaAfterOpen(d);
    };
    Q_DivergenciaRecepcaoFisicaDet.AfterOpen = [this](db::Dataset& d) {
        Q_DivergenciaRecepcaoFisicaDetAfterOpen(d);
    };

    // The divergence page is only the starting place: aplicaLayoutRecepcaoFisica moves the group
    // and its splitter together to the page in use.
    grpRecepcaoFisica.SetParent(&tbsDivergenciaNota);
    grpRecepcaoFisica.SetAlign(Align::alBottom);
    grpRecepcaoFisica.SetHeight(260);
    grpRecepcaoFisica.SetCaption("Detalhes da Recepção Física");
    Splitter3.SetParent(&tbsDivergenciaNota);
    Splitter3.SetAlign(Align::alBottom);
    Splitter3.SetHeight(4);
    pnlComoResolver.SetParent(&grpRecepcaoFisica);
    pnlComoResolver.SetAlign(Align::alBottom);
    pnlComoResolver.SetHeight(64);
    pnlComoResolver.SetBevelOuter(BevelCut::bvNone);
    Coloca(lblComoResolver, pnlComoResolver, 4, 2, 200, 13);
    lblComoResolver.SetCaption("Resolução da Divergência");
    // The memo starts at 17 and is 44 high, so it ends at 61 and fits the panel's 64; a taller
    // memo needs a taller panel.
    Coloca(memoComoResolver, pnlComoResolver, 4, 17, 900, 44);
    memoComoResolver.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    memoComoResolver.SetDataField("COMO_RESOLVER");
    memoComoResolver.SetReadOnly(true);
    grdRecepcaoFisica.SetParent(&grpRecepcaoFisica);
    // The grid takes what the resolution panel at the bottom leaves of the group.
    grdRecepcaoFisica.SetAlign(Align::alClient);

    GridTableView& v = view_RecepcaoFisica;
    v.SetDataSource(&DS_DivergenciaRecepcaoFisica);
    v.SetKeyFieldNames("CODIGO_MATERIAL");
    v.SetEditing(false);
    v.SetGroupByBox(false);
    // Bands are appended in the order of kBandas, which makes the position in that list the index
    // given to each column below and used again when bands are hidden.
    for (const char* banda : kBandas)
        v.Bands().push_back({banda, 0});
    for (const ColunaRecepcao& c : kColunas) {
        GridColumn& coluna = v.CreateColumn(c.nome);
        coluna.SetFieldName(c.campo);
        coluna.SetCaption(c.legenda);
        coluna.SetBandIndex(c.banda);
        coluna.SetEditing(false);
    }
    // The row's mark of a disregarded material is read, never shown.
    GridColumn& desconsiderar = v.CreateColumn("RecepcaoFisicaDBDesconsiderar");
    desconsiderar.SetFieldName("DESCONSIDERAR");
    desconsiderar.SetVisible(false);
    // Looks columns up by field and not by column name, so it can only run after the loop above
    // has created them.
    const auto coluna = [&v](const char* campo) { return v.ColumnByFieldName(campo); };
    RecepcaoFisicaDBProduto = coluna("DESCRICAO_MATERIAL");
    RecepcaoFisicaDBTolerancia = coluna("TOLERANCIA_DESC");
    RecepcaoFisicaDBQtdeSaida = coluna("QUANTIDADE_SAIDA");
    RecepcaoFisicaDBPesoSaida = coluna("PESO_SAIDA");
    RecepcaoFisicaDBQtdeCompl = coluna("QTDE_NF_COMPLEMENTO");
    RecepcaoFisicaDBPesoCompl = coluna("PESO_NF_COMPLEMENTO");
    RecepcaoFisicaDBQtdeDev = coluna("QTDE_NF_DEVOLUCAO");
    RecepcaoFisicaDBPesoDev = coluna("PESO_NF_DEVOLUCAO");
    RecepcaoFisicaDBDifQtde = coluna("DIFERENCA_QTDE");
    RecepcaoFisicaDBDifPeso = coluna("DIFERENCA_PESO");
    RecepcaoFisicaDBProduto->SetWidth(v_larguracoluna);
    // The style is asked for cell by cell while the grid paints, so the handler only reads the row
    // and changes nothing in it.
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn* c, CellStyle& estilo) {
        view_RecepcaoFisicaCustomDrawCell(registro, c, estilo);
    };
    GridLevel& nivel = grdRecepcaoFisica.CreateLevel(&v, "lvl_RecepcaoFisica1");

    // The detail query loads the rows of the whole invoice at once. The grid hands them out by
    // matching CODIGO_MATERIAL_PAI with the master's CODIGO_MATERIAL, with no query per material.
    GridTableView& det = view_RecepcaoFisicaDet;
    det.SetDataSource(&DS_DivergenciaRecepcaoFisicaDet);
    det.SetMasterKeyFieldNames("CODIGO_MATERIAL");
    det.SetDetailKeyFieldNames("CODIGO_MATERIAL_PAI");
    det.SetEditing(false);
    det.SetGroupByBox(false);
    det.SetHeader(false);
    // All ten bands are repeated although the detail has no column in band 6; without the empty
    // one, bands 7 and 8 would no longer stand under the master's.
    for (const char* banda : kBandas)
        det.Bands().push_back({banda, 0});
    for (const ColunaRecepcao& c : kColunasDetalhe) {
        GridColumn& d = det.CreateColumn(c.nome);
        d.SetFieldName(c.campo);
        d.SetBandIndex(c.banda);
        d.SetEditing(false);
    }
    // Kept in a member because aplicaLayoutRecepcaoFisica shows or hides this level for each
    // invoice.
    lvl_RecepcaoFisica2 = Create<GridLevel>(this, "lvl_RecepcaoFisica2");
    lvl_RecepcaoFisica2->SetGridView(&det);
    nivel.Add(lvl_RecepcaoFisica2);
}

void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaAfterOpen(db::Dataset& d) {
    Formata(d, "#,###,###,##0.0000",
            {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_DEVOLUCAO",
             "PESO_NF_COMPLEMENTO", "AJUSTE_ENTRADA", "AJUSTE_SAIDA", "DIFERENCA_PESO"});
    Formata(d, "#,###,###,##0.000", {"PESO_SAIDA"});
    Formata(d, "#,###,###,##0.00",
            {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_REFATURAMENTO", "QTDE_NF_DEVOLUCAO",
             "QTDE_NF_COMPLEMENTO", "DIFERENCA_QTDE", "QUANTIDADE_SAIDA", "AJUSTE_SAIDA_PC",
             "AJUSTE_ENTRADA_PC"});
    // The columns fit their contents: only the product column keeps its
    // width.
    view_RecepcaoFisica.Invalidate();
}

// Formats the detail fields and then opens every master row. As it needs the master's records, it
// does its second half only when that query is already open and the detail has rows.
void TF_Nota_Entrada_Detalhe_Novo::Q_DivergenciaRecepcaoFisicaDetAfterOpen(db::Dataset& d) {
    Formata(d, "#,###,###,##0.000",
            {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_DEVOLUCAO",
             "PESO_COMPLEMENTO", "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"});
    Formata(d, "#,###,###,##0.00",
            {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_DEVOLUCAO", "QTDE_COMPLEMENTO"});
    Formata(d, "#,###,###,##0", {"QTDE_REFATURAMENTO"});
    // Every material shows its detail rows; one that cannot is left closed.
    if (!Q_DivergenciaRecepcaoFisica.Active() || d.IsEmpty())
        return;
    GridTableView& v = view_RecepcaoFisica;
    // Each row has its own try, so one that cannot be expanded does not keep the following ones
    // closed.
    for (int i = 0; i < v.RecordCount(); ++i) {
        try {
            v.SetMasterRecordExpanded(i, true);
        } catch (const std::exception&) {
        }
    }
    // Brings the focus back to the first material once all rows have been expanded.
    if (v.RecordCount() > 0)
        v.SetFocusedRecordIndex(0);
}

// Applies two rules in turn: the strike-out of a disregarded material holds for every cell of its
// row, while the colours after it concern only the weight difference. That column may overwrite
// the black text set first, but its branches touch only the bold bit, so the strike-out remains.
void TF_Nota_Entrada_Detalhe_Novo::view_RecepcaoFisicaCustomDrawCell(int registro,
                                                                     GridColumn* coluna,
                                                                     CellStyle& estilo) {
    GridTableView& v = view_RecepcaoFisica;
    GridColumn* desconsiderar = v.ColumnByFieldName("DESCONSIDERAR");
    if (desconsiderar != nullptr && rtl::VarToStr(v.Value(registro, *desconsiderar)) == "1") {
        estilo.TextColor = clBlack;
        estilo.Style |= fsStrikeOut;
    }
    if (coluna != RecepcaoFisicaDBDifPeso)
        return;
    // The weight difference: short weight in red and bold.
    const rtl::Variant diferenca = v.Value(registro, *coluna);
    // A null or empty difference is not short, and neither is zero: -0.5 turns red, 0 stays black.
    const bool negativa = !diferenca.IsNullOrEmpty() && diferenca.AsFloat() < 0;
    // The focused row is tested before the sign, so a short weight there appears white on the dark
    // background and not in red. Bold is removed explicitly, as the style passed in may already
    // carry it.
    if (v.FocusedRecordIndex() == registro) {
        estilo.TextColor = clWhite;
        estilo.Background = RGB(10, 36, 106);
        estilo.Style &= ~static_cast<FontStyles>(fsBold);
    } else if (negativa) {
        estilo.TextColor = clRed;
        estilo.Style |= fsBold;
    } else {
        estilo.TextColor = clBlack;
        estilo.Style &= ~static_cast<FontStyles>(fsBold);
    }
}

// Reloads both queries for the current invoice. The master is opened before the detail because the
// detail's AfterOpen expands the master's rows and gives up if that query is closed. The two
// parameters have different names but receive the same key.
void TF_Nota_Entrada_Detalhe_Novo::AbreRecepcaoFisica() {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    Q_DivergenciaRecepcaoFisicaDet.Close();
    Q_DivergenciaRecepcaoFisica.Close();
    Q_DivergenciaRecepcaoFisica.ParamByName("P_SEQUENCIAL_NOTA_ENTRADA").SetValue(chave);
    Q_DivergenciaRecepcaoFisica.Open();
    Q_DivergenciaRecepcaoFisicaDet.ParamByName("P_SEQUENCIAL_NOTA").SetValue(chave);
    Q_DivergenciaRecepcaoFisicaDet.Open();
}

// Sets widths, bands and columns on each call, whatever page is active, and loads the data only on
// the conference page. Everything it changes for a customer return it also sets back, so it can be
// called again after each page or invoice change.
void TF_Nota_Entrada_Detalhe_Novo::aplicaLayoutRecepcaoFisica() {
    // The width is reset first, so the enlargement further down starts from v_larguracoluna and
    // does not grow with each call.
    RecepcaoFisicaDBProduto->SetWidth(v_larguracoluna);
    const bool conferencia = PageControl1.ActivePage() == &TabSheetConferencia;
    // A customer return shows what went out, and neither complements nor
    // return notes; the tolerance leaves the bands.
    const bool boletim = solicita_boletim_ocorrencia == 1 && conferencia;
    auto& bandas = view_RecepcaoFisica.Bands();
    // 6, 7 and 8 are the positions of NF Saída, NF Compl. and NF Dev. in kBandas; a change of
    // order there must be repeated here.
    bandas[6].Visible = boletim;
    bandas[7].Visible = !boletim;
    bandas[8].Visible = !boletim;
    // The product column takes over the room of the hidden tolerance: with 200 for the product and
    // 60 for the tolerance it becomes 260 wide.
    if (boletim)
        RecepcaoFisicaDBProduto->SetWidth(RecepcaoFisicaDBTolerancia->Width() + v_larguracoluna);
    RecepcaoFisicaDBQtdeSaida->SetVisible(boletim);
    RecepcaoFisicaDBPesoSaida->SetVisible(boletim);
    RecepcaoFisicaDBTolerancia->SetVisible(!boletim);
    // Index -1 takes the tolerance out of the bands; 0 returns it to the Produto band, where
    // kColunas first placed it.
    RecepcaoFisicaDBTolerancia->SetBandIndex(boletim ? -1 : 0);
    // These four follow their bands, so columns and band headings disappear and return together.
    for (GridColumn* c : {RecepcaoFisicaDBQtdeCompl, RecepcaoFisicaDBPesoCompl,
                          RecepcaoFisicaDBQtdeDev, RecepcaoFisicaDBPesoDev})
        c->SetVisible(!boletim);
    view_RecepcaoFisica.Invalidate();
    if (!conferencia)
        return;
    AbreRecepcaoFisica();
    // Only the display of the detail level depends on this; its query has been opened either way.
    lvl_RecepcaoFisica2->SetVisible(existemItensCompostos());
    TabSheet& pagina = UsaConsoleDivergencia() ? tbsDivergenciaCompra : tbsDivergenciaNota;
    // The panel exists once and is shared by two pages. It changes parent only when the wanted
    // page differs, and the splitter goes along so that the group can still be resized there.
    if (grpRecepcaoFisica.Parent() != &pagina) {
        Splitter3.SetParent(&pagina);
        grpRecepcaoFisica.SetParent(&pagina);
    }
}
