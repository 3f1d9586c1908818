// The inbound-invoice list's notes tab and what goes with it: the grid in
// the legend's colours with its manifest-history button and spreadsheet
// export, the emitter look-up of the criteria, the boxes and periods a key
// search does without, the pop-up menu, the change of tab, the legend read
// from the database and the connection's mark of the unified screen.

#include <initializer_list>
#include <memory>

#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The colour a legend procedure names (clBlack for a name it does not know).
ui::Color CorPorNome(const std::string& nome) {
    static const std::pair<const char*, ui::Color> cores[] = {
        {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen},
        {"clOlive", clOlive}, {"clNavy", clNavy},     {"clPurple", clPurple},
        {"clGray", clGray},   {"clRed", clRed},       {"clBlue", clBlue}};
    // The comparison ignores letter case, so "CLRED" also finds clRed. A colour outside these nine
    // names, such as "clTeal", gives black to the situation's box and, through the box's font, to
    // its rows in the grid.
    for (const auto& [n, cor] : cores)
        if (rtl::SameText(nome, n))
            return cor;
    return clBlack;
}

}  // namespace

// Builds the notes tab in code and wires the handlers of the view, the criteria, the pop-up menu,
// the page control and the list query. The later methods rely on the columns and field names set
// here.
void TF_Nota_Entrada_Novo::ConfiguraAbaNotas() {
    qryFluxoEntrada.SQL().SetText(
        "SELECT /*PRG#1753*/ fluxo_entrada FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = "
        ":p_codigo_empresa");

    // The footer keeps 33 pixels at the bottom and the grid, aligned to the client area, takes
    // what is left of the tab.
    pnlRodapeNotasEntrada.SetParent(&tsNotasEntrada);
    pnlRodapeNotasEntrada.SetAlign(Align::alBottom);
    pnlRodapeNotasEntrada.SetHeight(33);
    btn_ExportaExcelNotaEntrada.SetParent(&pnlRodapeNotasEntrada);
    btn_ExportaExcelNotaEntrada.SetBounds(8, 4, 150, 25);
    btn_ExportaExcelNotaEntrada.SetCaption("Exportar para Excel");
    btn_ExportaExcelNotaEntrada.SetHint("Exportar para Excel");
    btn_ExportaExcelNotaEntrada.OnClick =
        Bind(this, &TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick);

    grd_NotasEntrada.SetParent(&tsNotasEntrada);
    grd_NotasEntrada.SetAlign(Align::alClient);
    grd_NotasEntrada.CreateLevel(&view_NotasEntrada, "grd_NotasEntradaLevel1");
    GridTableView& v = view_NotasEntrada;
    v.SetDataSource(&DS_Nota_Entrada);
    v.SetEditing(false);
    // A banded view shows its columns inside bands, so this single untitled band must exist before
    // the loop gives each column band index 0.
    v.Bands().push_back(GridBand{""});
    struct Coluna {
        const char* titulo;
        const char* campo;
        int largura;
    };
    // A width of 0 marks a column that is created but not shown. SITUACAO is one of these: nobody
    // sees it, yet the cell drawing reads each row's situation from it, so it cannot be dropped
    // from the table.
    for (const Coluna& c : {Coluna{"Emp.", "CODIGO_EMPRESA", 40},
                            Coluna{"Mod.", "CODIGO_MODELO_DOCUMENTO", 40},
                            Coluna{"Esp.", "ESPECIE", 40},
                            Coluna{"Série", "SERIE", 45},
                            Coluna{"Documento", "NOTA_ENTRADA", 80},
                            Coluna{"Situação", "DESC_SITUACAO", 110},
                            Coluna{"Modo", "DESC_FORMA_EMISSAO", 80},
                            Coluna{"Categoria", "SEQUENCIAL_CATEGORIA_ENTRADA", 75},
                            Coluna{"Remetente", "CODIGO_CLIENTE_FORNECEDOR", 80},
                            Coluna{"Razão Social", "NOME_CLIENTE_FORNECEDOR", 220},
                            Coluna{"Emissão", "DATA_EMISSAO", 80},
                            Coluna{"Entrada", "DATA_ENTRADA", 80},
                            Coluna{"Valor Total", "VALOR_TOTAL", 100},
                            Coluna{"Chave de Acesso", "CHAVE_ACESSO_NFE", 280},
                            Coluna{"Criação", "CRIACAO", 140},
                            Coluna{"Importada", "IMPORTADA_D", 80},
                            Coluna{"MDe", "ULTIMO_EVENTO", 150},
                            Coluna{"Multi Cte", "MULTICTE", 75},
                            Coluna{"SITUACAO", "SITUACAO", 0},
                            Coluna{"SEQUENCIAL_NOTA_ENTRADA", "SEQUENCIAL_NOTA_ENTRADA", 0},
                            Coluna{"MDE", "MDE", 0}}) {
        GridColumn& col = v.CreateColumn(std::string("colNotas_") + c.campo);
        col.SetCaption(c.titulo);
        col.SetFieldName(c.campo);
        col.SetBandIndex(0);
        col.SetEditing(false);
        col.SetVisible(c.largura > 0);
        if (c.largura > 0)
            col.SetWidth(c.largura);
    }
    // ColunaNotas can only find a column that already exists, so this has to follow the loop.
    GridColumn& mde = *ColunaNotas("ULTIMO_EVENTO");
    mde.SetEditor(ColumnEditor::ButtonEdit);
    mde.SetButtonCount(1);
    mde.OnGetCellHint = [](GridColumn&, int, std::string& dica) {
        dica = "Histórico de Manifesto";
    };
    // The row number passed by the grid is ignored, because the handler reads the current record
    // of Q_Nota_Entrada.
    mde.OnButtonClick = [this](GridColumn&, int) { view_NotasEntradaMDePropertiesButtonClick(); };
    v.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*, CellStyle& estilo) {
        view_NotasEntradaCustomDrawCell(registro, estilo);
    };
    // The double click follows the state of B_Altera, so whatever disables the button also closes
    // this way into the invoice.
    v.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        if (B_Altera.Enabled())
            B_AlteraClick(&grd_NotasEntrada);
    };
    cxGridBandTV = &view_NotasEntrada;

    // The emitter's code: its search and the supplier's name.
    btnPesquisaEmitente.SetParent(&pnlCriterios);
    btnPesquisaEmitente.SetBounds(592, 8, 22, 21);
    btnPesquisaEmitente.SetCaption("...");
    btnPesquisaEmitente.SetHint("Pesquisar Emitente");
    // The button and the name label start hidden. They serve the criterion "Código Emitente", the
    // one choice for which Word_SearchExit looks up a name.
    btnPesquisaEmitente.SetVisible(false);
    btnPesquisaEmitente.OnClick = Bind(this, &TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick);
    lbEmitente.SetParent(&pnlCriterios);
    lbEmitente.SetBounds(618, 11, 200, 16);
    lbEmitente.SetVisible(false);
    Word_Search.OnChange = Bind(this, &TF_Nota_Entrada_Novo::Word_SearchChange);
    Word_Search.OnExit = Bind(this, &TF_Nota_Entrada_Novo::Word_SearchExit);
    ComboOperador.OnChange = [this](Component*) {
        if (Word_Search.CanFocus())
            Word_Search.SetFocus();
    };

    // The pop-up menu: the base's print and permission entries hidden.
    B_Print.SetVisible(false);
    Imprime1.SetVisible(false);
    Permisses1.SetVisible(false);
    ExecutaConsulta1.SetCaption("Executa Consulta");
    ExecutaConsulta1.SetShortCut(ShortCut(VK_F9, 0));
    eDoc1.SetCaption("eDoc");
    eDoc1.OnClick = [this](Component* s) { BtneDocClick(s); };
    ImportaXML1.SetCaption("Importa XML");
    ImportaXML1.OnClick = [this](Component* s) { btnLocalizaClick(s); };
    for (MenuItem* item : {&ExecutaConsulta1, &eDoc1, &ImportaXML1})
        PopupMenu1.Add(item);

    pgPrincipal.OnChange = Bind(this, &TF_Nota_Entrada_Novo::pgPrincipalChange);
    // AfterOpen fires only when the query opens, so these handlers must be in place before the
    // first search, or that list appears without its number formats.
    Q_Nota_Entrada.AfterOpen = [this](db::Dataset& d) { Q_Nota_EntradaAfterOpen(d); };
    Q_Nota_Entrada.AfterScroll = [this](db::Dataset& d) { Q_Nota_EntradaAfterScroll(d); };
    OnClose = [this](Component* s, CloseAction& a) { FormClose(s, a); };
}

// The field name is the key: captions, widths and order may change freely, but renaming SITUACAO
// or ULTIMO_EVENTO in the column table also means changing the calls that ask for them.
GridColumn* TF_Nota_Entrada_Novo::ColunaNotas(const std::string& campo) const {
    return view_NotasEntrada.ColumnByFieldName(campo);
}

// Asks the database once per box for its caption and colour. The colour is kept nowhere but in the
// box's font, where view_NotasEntradaCustomDrawCell reads it. If "clBlue" comes back for "F",
// CkbFechadas turns blue and so do the rows whose SITUACAO is "F".
void TF_Nota_Entrada_Novo::LeLegenda() {
    struct Legenda {
        CheckBox* caixa;
        const char* codigo;
    };
    for (const Legenda& l :
         {Legenda{&CkbAbertas, "D"}, Legenda{&CkbAdvertencia, "V"}, Legenda{&CkbDivergentes, "I"},
          Legenda{&CkbCanceladas, "C"}, Legenda{&CkbDenegadas, "R"}, Legenda{&CkbFechadas, "F"},
          Legenda{&ChkAgAnalise, "O"}, Legenda{&ChkAnalisado, "L"}}) {
        db::Params p;
        p.CreateParam("SITUACAO").SetAsString(l.codigo);
        // One parameter carries the code in and the description out, so it must be bound both
        // ways; the caption below is read from it after the call.
        p.ParamByName("SITUACAO").direction = db::ParamDirection::InputOutput;
        p.CreateParam("COR_LABEL").direction = db::ParamDirection::Output;
        framework::Execute("BEGIN VELTA_NFE.DESCRICAO_SITUACAO_TELAS(:SITUACAO, :COR_LABEL); END;",
                           p);
        l.caixa->SetCaption(p.ParamByName("SITUACAO").AsString());
        // The font is copied, recoloured and set back, which keeps the box's typeface, size and
        // style.
        ui::Font f = l.caixa->Font();
        f.FontColor = CorPorNome(p.ParamByName("COR_LABEL").AsString());
        l.caixa->SetFont(f);
    }
}

// The block ends with its own commit, which also commits any work still pending in the session
// that runs it. Do not call it in the middle of a transaction that may have to be rolled back.
void TF_Nota_Entrada_Novo::MarcaNotaSuprimento(int valor) {
    // A connection already gone carries no mark.
    db::Database* base = db::Database::FindDatabase("Data_Base");
    if (base == nullptr || !base->Connected())
        return;
    db::Params p;
    p.CreateParam("VALOR").SetAsInteger(valor);
    framework::Execute(
        SqlLines({"Begin ", "  Velta_mat.pkg_nota_entrada.set_nota_suprimento(:VALOR);", "commit;",
                  "End;"}),
        p);
}

// Runs while the grid paints, so it only reads values and sets the style. It starts from plain
// black, which is what a row with an unlisted situation keeps.
void TF_Nota_Entrada_Novo::view_NotasEntradaCustomDrawCell(int registro, CellStyle& estilo) {
    GridTableView& v = view_NotasEntrada;
    estilo.TextColor = clBlack;
    estilo.Style = 0;
    struct Cor {
        const char* situacao;
        const CheckBox* caixa;
    };
    // The situation comes from the view by record index, not from the dataset, whose cursor stays
    // on one invoice while many rows are painted.
    const std::string situacao = rtl::VarToStr(v.Value(registro, *ColunaNotas("SITUACAO")));
    for (const Cor& c : {Cor{"D", &CkbDivergentes}, Cor{"A", &CkbAbertas}, Cor{"F", &CkbFechadas},
                         Cor{"V", &CkbAdvertencia}, Cor{"C", &CkbCanceladas},
                         Cor{"R", &CkbDenegadas}, Cor{"O", &ChkAgAnalise}, Cor{"L", &ChkAnalisado}})
        if (situacao == c.situacao)
            estilo.TextColor = c.caixa->Font().FontColor;
    // This test comes last so that white on navy replaces the legend colour on the focused row;
    // before it, dark legend text would end up on the navy background.
    if (v.FocusedRecordIndex() == registro) {
        estilo.TextColor = clWhite;
        estilo.Background = clNavy;
    }
}

// The button acts on the rows that were imported or whose manifest was
// confirmed.
void TF_Nota_Entrada_Novo::view_NotasEntradaMDePropertiesButtonClick() {
    if (!Q_Nota_Entrada.Active() || Q_Nota_Entrada.IsEmpty())
        return;
    // Either condition is enough: a row with IMPORTADA_D other than "Sim" still goes on when MDE
    // is "Sim/Confirmado". Both are compared as exact display texts, so new wording in the list's
    // query must be matched here.
    if (Q_Nota_Entrada.FieldByName("IMPORTADA_D").AsString() != "Sim" &&
        Q_Nota_Entrada.FieldByName("MDE").AsString() != "Sim/Confirmado")
        return;
    cxEditRepository1ButtonItem1PropertiesButtonClick(&grd_NotasEntrada);
}

void TF_Nota_Entrada_Novo::btn_ExportaExcelNotaEntradaClick(Component*) {
    // With the list closed or empty, the click does nothing and shows no message.
    if (Q_Nota_Entrada.Active() && !Q_Nota_Entrada.IsEmpty())
        ExportaGridExcel(grd_NotasEntrada);
}

// A key finds its invoice in any period and most situations: the boxes and
// the periods are out of use while a key is typed.
void TF_Nota_Entrada_Novo::Word_SearchChange(Component*) {
    // The text is trimmed, so a box holding only spaces counts as empty. With "Chave de Acesso"
    // chosen, typing "35" disables the controls below and erasing it enables them again. The
    // comparison depends on the exact item text of ComboCampo.
    const bool livre =
        rtl::Trim(Word_Search.Text()).empty() || ComboCampo.Text() != "Chave de Acesso";
    // The period fields of all three tabs are switched together, because they share the one search
    // box.
    for (Control* c : std::initializer_list<Control*>{
             &CkbAbertas, &CkbDivergentes, &CkbFechadas, &CkbAdvertencia, &CkbCanceladas,
             &CkbDenegadas, &DataInicialEd, &DataFinalEd, &lbPeriodo, &cxDataInicial, &cxDataFinal,
             &lbPeriodoEmissao, &cxDataInicialMultiCTE, &cxDataFinalMultiCTE,
             &lbPeriodoEmissaoMultiCte})
        c->SetEnabled(livre);
}

void TF_Nota_Entrada_Novo::Word_SearchExit(Component*) {
    if (ComboCampo.Text() != "Código Emitente")
        return;
    // A code that is not a number names no supplier (the search refuses it).
    double codigo = 0;
    // The condition fills codigo before the look-up uses it. "150" shows the RAZAO_SOCIAL of
    // supplier 150, while "15a" or an empty box clears the name left by an earlier code.
    lbEmitente.SetCaption(
        rtl::TryStrToFloat(rtl::Trim(Word_Search.Text()), codigo)
            ? rtl::VarToStr(RetornaValorCampo("VELTA_MAT.FORNECEDOR", "RAZAO_SOCIAL",
                                              "CODIGO_FORNECEDOR", "", rtl::Variant(codigo)))
            : std::string());
}

void TF_Nota_Entrada_Novo::btnPesquisaEmitenteClick(Component*) {
    if (Word_Search.CanFocus())
        Word_Search.SetFocus();
    // Declared outside the if so that a search form created here lives until the method returns;
    // an already existing global form is borrowed and not destroyed.
    Owned<TF_PesquisaGlobal5Report> proprio;
    TF_PesquisaGlobal5Report* pesquisa = F_PesquisaGlobal5Report;
    if (pesquisa == nullptr) {
        proprio = Make<TF_PesquisaGlobal5Report>();
        pesquisa = proprio.get();
    }
    pesquisa->parametrosPesquisa.Sql =
        " SELECT CODIGO_FORNECEDOR \"Código\", RAZAO_SOCIAL \"Razão Social\", CGC \"CNPJ\" FROM "
        "VELTA_MAT.FORNECEDOR ";
    // No list or an empty one means nothing was chosen, and the typed code stays as it was.
    const std::unique_ptr<rtl::TStringList> escolha = pesquisa->Open();
    if (escolha == nullptr || escolha->Count() == 0)
        return;
    // Item 0 is taken as the emitter's code, so CODIGO_FORNECEDOR must stay the first column of
    // the SELECT.
    Word_Search.SetText((*escolha)[0]);
    // OnExit waits until the focus leaves the box, so the handler is called directly to show the
    // name at once.
    Word_SearchExit(&Word_Search);
}

void TF_Nota_Entrada_Novo::pgPrincipalChange(Component* Sender) {
    const bool notas = pgPrincipal.ActivePage() == &tsNotasEntrada;
    for (Control* c :
         std::initializer_list<Control*>{&B_Novo, &B_Altera, &B_Exclui, &B_Filtro, &BtneDoc})
        c->SetEnabled(notas);
    // Coming back to the notes tab always searches again. On leaving it, a register that already
    // has rows is kept, since its ticks live only in the query's cache and reopening would lose
    // them.
    if (notas || !Q_ImportaXML.Active() || Q_ImportaXML.IsEmpty())
        btnLocalizaClick(Sender);
}

// Action is left untouched, so the form closes in its default way. Q_ConfigVelta may be closed
// here because Q_Nota_EntradaAfterOpen opens it again when needed.
void TF_Nota_Entrada_Novo::FormClose(Component*, CloseAction&) {
    for (db::Query* q : {&Q_BuscaNFOrigem, &Q_ConfigVelta, &Q_Empresa, &qryFluxoEntrada,
                         &Q_ImportaXML, &Q_MultiCTE, &Q_Nota_Entrada, &Q_NotaEntradaParametro})
        q->Close();
}

void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterOpen(db::Dataset& d) {
    if (!Q_ConfigVelta.Active())
        Q_ConfigVelta.Open();
    const double empresa = EmpresaSelecionada();
    // The parameters depend on the company, so this query is closed and reopened at each opening
    // of the list, while Q_ConfigVelta stays open. A selection of 0, "<Todas>", falls back to
    // EmpresaAtual().
    Q_NotaEntradaParametro.Close();
    if (empresa > 0) {
        Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    } else {
        const rtl::Variant atual = EmpresaAtual();
        Q_NotaEntradaParametro.ParamByName("CODIGO_EMPRESA").SetValue(atual);
    }
    Q_NotaEntradaParametro.Open();
    // FindField gives null for a field the query does not return, and that field is skipped. The
    // format groups thousands and fixes two decimals: 1234.5 shows as 1,234.50 with the separators
    // of the locale, and zero as 0.00.
    for (const char* campo : {"TOTAL_PRODUTOS", "DESCONTOS", "FRETE", "DESPESAS_ACESSORIAS",
                              "VALOR_TOTAL", "VALOR_IPI", "VALOR_SERVICO", "VALOR_TITULO"})
        if (db::Field* f = d.FindField(campo))
            f->SetDisplayFormat("###,###,##0.00");
    for (const char* campo :
         {"SUBSTITUICAO_ICMS", "PESO_BRUTO", "PESO_LIQUIDO", "QUANTIDADE_VOLUMES"})
        if (db::Field* f = d.FindField(campo))
            f->SetDisplayFormat(",0.00");
    // The emptiness tests guard the reads of both queries, and the mask needs
    // Q_NotaEntradaParametro already reopened above for the right company.
    if (!Q_ConfigVelta.IsEmpty() &&
        Q_ConfigVelta.FieldByName("CODIGO_PAIS_EMPRESA").AsString() == "5860" &&
        !Q_NotaEntradaParametro.IsEmpty())
        d.FieldByName("NOTA_ENTRADA")
            .SetDisplayFormat(
                Q_NotaEntradaParametro.FieldByName("MASCARA_NUMERO_DOCUMENTO").AsString());
}

// Moves with the list's cursor and updates the header form's image, so there is nothing to do
// until that form exists.
void TF_Nota_Entrada_Novo::Q_Nota_EntradaAfterScroll(db::Dataset& d) {
    if (F_Nota_Entrada_Detalhe_Novo == nullptr)
        return;
    // The image shows only when IMPORTADA is 1. An empty list, a query without the field, a null
    // or a 0 hides it, so nothing stays visible from the previous row.
    const db::Field* importada = d.FindField("IMPORTADA");
    F_Nota_Entrada_Detalhe_Novo->imgChaveValidaSefaz.SetVisible(
        !d.IsEmpty() && importada != nullptr && !importada->IsNull() && importada->AsFloat() == 1);
}
