/*
 * Runs a search dialog over the select in parametrosPesquisa, with an optional active/inactive
 * filter and an optional tick column for choosing several rows. Open lays the grid out from the
 * fields of the unfiltered query and shows the form, and FormShow starts the first search. Each
 * search rebuilds the SQL from the base lines, so conditions do not pile up. Ticks are kept in the
 * SEL field, and Resultado reads them back in grid order. The parameters are reset when Open ends,
 * so a caller must fill them before each call.
 */
#include "framework/search/C_PesquisaGlobal5Report.h"

#include "framework/forms/C_Global_Form.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::rtl::TStringList;
using velta::rtl::Variant;

TF_PesquisaGlobal5Report* F_PesquisaGlobal5Report = nullptr;

namespace {

// MarcaTodos takes these values as an int, because this enum is local to the file and its
// declaration in the class cannot name it.
enum ModoMarca { Desmarca = 0, Marca = 1, Inverte = 2 };

// The records of the grid in the order it shows them.
std::vector<int> RegistrosDaGrade(const GridTableView& vista) {
    std::vector<int> registros;
    for (const GridRow& linha : vista.AllRowsExpanded()) {
        // Only data rows stand for a record. The indexes count from 0, so callers add 1 before
        // SetRecNo.
        if (linha.kind == GridRow::Kind::Data)
            registros.push_back(linha.recordIndex);
    }
    return registros;
}

// Removes every entry with this name in any letter case, going backwards so that deletions do not
// shift the entries still to be visited.
void RemoveDaLista(ComboBox& lista, const std::string& nome) {
    for (int i = lista.Items().Count() - 1; i >= 0; --i) {
        if (velta::rtl::SameText(lista.Items()[i], nome))
            lista.Items().Delete(i);
    }
}

}  // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(Component* AOwner)
    : Form(AOwner, "F_PesquisaGlobal5Report") {
    MontaDialogoPesquisa(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar2, Bevel_Panel, B_OK,
                         B_Cancela, B_Tabela, Panel1, Word_Search, PopupMenu2);
    SetBounds(0, 0, 720, 460);
    BotaoDaBarra(ToolBar2, B_Localiza, "&Localizar", mrNone);
    B_Localiza.SetHint("Localiza um registro");
    B_Localiza.SetShowHint(true);
    B_Localiza.SetEnabled(false);
    B_Localiza.OnClick = Bind(this, &TF_PesquisaGlobal5Report::B_LocalizaClick);
    Word_Search.OnChange = Bind(this, &TF_PesquisaGlobal5Report::Word_SearchChange);
    MontaPainelColunas(Panel1, ComboBox1, ComboBox2,
                       {"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"},
                       RadioMaiuscula, RadioMinuscula, RadioIdentico);
    pnlAtivo.SetParent(&Panel1);
    pnlAtivo.SetBounds(520, 4, 160, 48);
    pnlAtivo.SetBevelOuter(BevelCut::bvNone);
    chkAtivos.SetParent(&pnlAtivo);
    chkAtivos.SetBounds(8, 4, 70, 17);
    chkAtivos.SetCaption("Ativos");
    // Set before OnClick is bound below, so ticking the box here cannot start a search.
    chkAtivos.SetChecked(true);
    chkInativos.SetParent(&pnlAtivo);
    chkInativos.SetBounds(8, 24, 70, 17);
    chkInativos.SetCaption("Inativos");
    chkAtivos.OnClick = Bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);
    chkInativos.OnClick = Bind(this, &TF_PesquisaGlobal5Report::chkAtivosClick);

    pnlMultiplasSelecao.SetParent(this);
    pnlMultiplasSelecao.SetAlign(Align::alBottom);
    pnlMultiplasSelecao.SetHeight(30);
    pnlMultiplasSelecao.SetBevelOuter(BevelCut::bvNone);
    int esquerda = 4;
    for (auto [botao, dica] : {std::pair{&b_SelecionarTodos, "Selecionar Todos"},
                               std::pair{&b_DesmarcarTodos, "Desmarcar Todos"},
                               std::pair{&b_InverterSelecao, "Inverter Seleção"}}) {
        botao->SetParent(&pnlMultiplasSelecao);
        botao->SetBounds(esquerda, 3, 24, 24);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        esquerda += 28;
    }
    b_SelecionarTodos.OnClick = Bind(this, &TF_PesquisaGlobal5Report::b_SelecionarTodosClick);
    b_DesmarcarTodos.OnClick = Bind(this, &TF_PesquisaGlobal5Report::b_DesmarcarTodosClick);
    b_InverterSelecao.OnClick = Bind(this, &TF_PesquisaGlobal5Report::b_InverterSelecaoClick);

    Query.SetDatabaseName("Data_Base");
    // With cached updates, the Post of a tick goes to the query's cache and is not written to the
    // database at that moment.
    Query.SetCachedUpdates(true);
    Query.SetUpdateObject(&UPD_Query);

    cxGrid1.SetParent(this);
    cxGrid1.SetAlign(Align::alClient);
    cxGrid1.SetPopupMenu(&PopupMenu1);
    cxGrid1DBTableView1.SetDataSource(&DataSource1);
    cxGrid1.CreateLevel(&cxGrid1DBTableView1, "cxGrid1Level1");
    grdColunSelecionado = &cxGrid1DBTableView1.CreateColumn("grdColunSelecionado");
    // Resultado and MarcaTodos compare SEL with the same "1" that stands for a ticked box here.
    grdColunSelecionado->SetCheckBox(Variant("1"), Variant("0"));
    // The columns are created once without fields; each Open binds them to the fields of its
    // select. Editing is off, which leaves the tick column as the one a person can change.
    for (std::size_t i = 0; i < grdColunas.size(); ++i) {
        grdColunas[i] =
            &cxGrid1DBTableView1.CreateColumn("cxGrid1DBTableView1Column" + std::to_string(i + 1));
        grdColunas[i]->SetEditing(false);
    }
    // Never shown: it only carries the status value that EstiloDaLinha reads to colour the row.
    grdAtivo = &cxGrid1DBTableView1.CreateColumn("grdAtivo");
    grdAtivo->SetVisible(false);
    grdAtivo->SetEditing(false);
    cxGrid1DBTableView1.OnCellDblClick = [this](GridTableView&, GridColumn&) {
        // In multi-select mode the row is ticked first, because Resultado goes by the ticks and
        // not by the current row.
        if (parametrosPesquisa.utilizaMultiplasSelecao)
            MarcaLinhaAtual(true);
        B_OK.Click();
    };
    cxGrid1DBTableView1.OnGetContentStyle = [this](GridTableView&, int registro, GridColumn*,
                                                   CellStyle& estilo) {
        estilo = EstiloDaLinha(registro);
    };

    Pesquisar1.SetCaption("&Localizar");
    MontaMenuGrade(PopupMenu1, Pesquisar1, N1, OK1, Cancela1, B_OK, B_Cancela,
                   [this] { B_LocalizaClick(&B_Localiza); });
    Localizar1.SetCaption("Localizar");
    Localizar1.SetShortCut(ShortCut(VK_RETURN, 0));
    Localizar1.OnClick = [this](Component*) {
        B_LocalizaClick(&B_Localiza);
        // The search may already have clicked OK, so the form and the grid are checked before the
        // focus moves.
        if (Visible() && cxGrid1.Site().CanFocus())
            SetActiveControl(&cxGrid1.Site());
    };
    PopupMenu2.Add(&Localizar1);
    OnShow = Bind(this, &TF_PesquisaGlobal5Report::FormShow);
}

// The caller's select becomes the derived table T, so conditions and order added later apply to
// its result columns. The list is built anew on each call, which lets a search add lines without
// touching the base text.
TStringList TF_PesquisaGlobal5Report::LinhasBase() const {
    TStringList linhas;
    MontaSqlPesquisa(linhas, "SELECT T.*  FROM (", parametrosPesquisa.Sql, ") T ");
    return linhas;
}

void TF_PesquisaGlobal5Report::AbreConsultaBase() {
    Query.Close();
    Query.SQL().Assign(LinhasBase());
    Query.Open();
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Open() {
    TParametrosPesquisa& p = parametrosPesquisa;
    // Runs on every way out, after Resultado has built its list. It also resets the parameters
    // that p refers to, so their values do not outlive the call.
    struct Encerra {
        TF_PesquisaGlobal5Report& dialogo;
        ~Encerra() {
            dialogo.Query.Close();
            dialogo.parametrosPesquisa = TParametrosPesquisa{};
        }
    } encerra{*this};

    const bool multipla = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao.SetVisible(multipla);
    grdColunSelecionado->SetVisible(multipla);
    // A caller whose status column has another name must set nomeCampoAtivo itself. This default
    // looks for the word in the whole text of the select, in any letter case.
    if (p.nomeCampoAtivo.empty() && velta::rtl::UpperCase(p.Sql).find("ATIVO") != std::string::npos)
        p.nomeCampoAtivo = "ATIVO";
    pnlAtivo.SetVisible(FiltraAtivos());
    grdAtivo->SetFieldName(FiltraAtivos() ? p.nomeCampoAtivo : std::string());

    // This unfiltered opening supplies the fields for the column list and the grid layout below;
    // the search started by FormShow then replaces its rows.
    AbreConsultaBase();
    Panel1.SetVisible(true);
    B_Localiza.SetVisible(true);
    Pesquisar1.SetEnabled(true);
    ListaCampos(Query, ComboBox1);

    // Field i goes to column i in multi-select mode (SEL on the tick
    // column), to column i + 1 otherwise.
    for (int i = 0; i < Query.FieldCount(); ++i) {
        // In multi-select mode field 0 gives 0, the tick column, and field 1 gives 1, which is
        // grdColunas[0]. Otherwise field 0 already gives 1. Fields beyond the size of grdColunas
        // get no grid column.
        const std::size_t coluna = static_cast<std::size_t>(multipla ? i : i + 1);
        const velta::db::Field& campo = Query.Fields(i);
        if (coluna == 0) {
            grdColunSelecionado->SetFieldName(campo.FieldName());
        } else if (coluna <= grdColunas.size()) {
            grdColunas[coluna - 1]->SetFieldName(campo.FieldName());
            grdColunas[coluna - 1]->SetCaption(campo.DisplayLabel());
        }
    }
    if (FiltraAtivos())
        RemoveDaLista(ComboBox1, p.nomeCampoAtivo);
    // Counts with the status field gone from the list but SEL still in it, so SEL may be removed
    // only afterwards. For SEL, CODIGO, NOME, ATIVO in multi-select mode the list holds 3 entries,
    // and positions 1 and 2 stay visible. Without SEL it is 2 + 1 = 3, with the same result. The
    // status column is hidden this way when it is the last field.
    const std::size_t primeiraOculta =
        static_cast<std::size_t>(ComboBox1.Items().Count() + (multipla ? 0 : 1));
    for (std::size_t posicao = 1; posicao <= grdColunas.size(); ++posicao)
        grdColunas[posicao - 1]->SetVisible(posicao < primeiraOculta);
    if (multipla) {
        grdColunSelecionado->SetCaption({});
        RemoveDaLista(ComboBox1, "SEL");
    }
    // DefaultField counts from 1 in the list as it is now, without SEL and the status field: for
    // SEL, CODIGO, NOME a value of 1 means CODIGO.
    SelecionaEntrada(ComboBox1, static_cast<int>(p.DefaultField.AsInteger()) - 1);
    SelecionaEntrada(ComboBox2, static_cast<int>(p.DefaultOperator.AsInteger()) - 1);

    // Null means cancel; OK on an empty query gives an empty list instead.
    if (ShowModal() != mrOk)
        return nullptr;
    return Resultado();
}

std::unique_ptr<TStringList> TF_PesquisaGlobal5Report::Resultado() {
    auto lista = std::make_unique<TStringList>();
    const TParametrosPesquisa& p = parametrosPesquisa;
    // The list has two shapes. Here it holds one string for each field of the current row. That
    // also applies in multi-select mode when the query has exactly one record: the whole row is
    // returned, SEL included, ticked or not.
    if (!p.utilizaMultiplasSelecao || Query.RecordCount() == 1) {
        if (!Query.IsEmpty()) {
            for (const velta::db::Field* campo : Query.FieldList())
                lista->Add(campo->AsString());
        }
        return lista;
    }
    // Used as an index from 0 in Query.Fields, so with SEL as the first field a ResultField of 1
    // is the field right after it.
    const int resultado = static_cast<int>(p.ResultField.AsInteger());
    for (int registro : RegistrosDaGrade(cxGrid1DBTableView1)) {
        Query.SetRecNo(registro + 1);
        if (velta::rtl::VarToStr(Query.FieldByName("SEL").Value()) == "1")
            lista->Add(Query.Fields(resultado).AsString());
    }
    return lista;
}

TPredicado TF_PesquisaGlobal5Report::Predicado(const std::string& operador,
                                               const std::string& palavra) const {
    return PredicadoDaConsulta(Query, ComboBox1.Text(), operador, palavra,
                               CaixaEscolhida(RadioMaiuscula, RadioMinuscula));
}

void TF_PesquisaGlobal5Report::FormShow(Component* Sender) {
    (void)Sender;
    if (Word_Search.CanFocus()) {
        SetActiveControl(&Word_Search);
        Word_Search.SelectAll();
    }
    // The status boxes change without searching; the one search follows.
    mostrando_ = true;
    chkInativos.SetChecked(false);
    chkAtivos.SetChecked(true);
    mostrando_ = false;
    // The word already in the field is used, so the dialog opens with a filtered grid. When this
    // first search finds a single row, it clicks OK at once.
    B_LocalizaClick(&B_Localiza);
}

void TF_PesquisaGlobal5Report::B_LocalizaClick(Component* Sender) {
    (void)Sender;
    const bool status = pnlAtivo.Visible();
    // With both boxes clear the search stops before touching the query, and the grid keeps the
    // rows it had.
    if (status && !chkAtivos.Checked() && !chkInativos.Checked()) {
        MessageBox("Informe uma das situações, \"Ativo\" ou \"Inativo\" !", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    ScopedCursor ampulheta;
    TStringList linhas = LinhasBase();
    // The call adds the search condition to linhas and returns the comparison; its value is handed
    // to AbreComPalavra below instead of being written into the text.
    const TPredicado predicado =
        CondicaoDaPesquisa(linhas, Query, ComboBox1.Text(), ComboBox2.Text(), Word_Search.Text(),
                           CaixaEscolhida(RadioMaiuscula, RadioMinuscula));
    if (status) {
        // Stays empty when both boxes are ticked, which adds a blank line and no filter. With only
        // "Ativos" ticked and the column ATIVO, it becomes " AND ATIVO = 1 ".
        std::string situacao;
        if (chkAtivos.Checked() && !chkInativos.Checked())
            situacao = " AND " + parametrosPesquisa.nomeCampoAtivo + " = 1 ";
        else if (chkInativos.Checked() && !chkAtivos.Checked())
            situacao = " AND " + parametrosPesquisa.nomeCampoAtivo + " = 0 ";
        // The text starts with AND, so it relies on a condition standing before it and has to go
        // in ahead of the order. IndexOf looks for a whole line equal to the marker.
        linhas.Insert(linhas.IndexOf(std::string(MarcadorOrderBy)), situacao);
    }
    AbreComPalavra(Query, linhas, predicado.valor);
    if (Query.RecordCount() == 1)
        B_OK.Click();
    else if (Query.RecordCount() > 1)
        Query.First();
}

void TF_PesquisaGlobal5Report::Word_SearchChange(Component* Sender) {
    (void)Sender;
    B_Localiza.SetEnabled(!Word_Search.Text().empty());
}

void TF_PesquisaGlobal5Report::chkAtivosClick(Component* Sender) {
    // FormShow sets both boxes while mostrando_ is true, so showing the form costs one search and
    // not one for each box that changes.
    if (!mostrando_ && Query.Active())
        B_LocalizaClick(Sender);
}

void TF_PesquisaGlobal5Report::MarcaLinhaAtual(bool marcada) {
    // Works on the record the query stands on, so callers move there first.
    Query.Edit();
    Query.FieldByName("SEL").SetValue(Variant(marcada ? 1.0 : 0.0));
    Query.Post();
}

void TF_PesquisaGlobal5Report::MarcaTodos(int modo) {
    if (!Query.Active() || Query.IsEmpty())
        return;
    // SetRecNo below moves the query from row to row; the bookmark brings the person back to the
    // row they were on.
    const velta::db::Bookmark atual = Query.GetBookmark();
    // The record list is built once, before the first tick is posted, so the posts do not change
    // which rows are visited.
    for (int registro : RegistrosDaGrade(cxGrid1DBTableView1)) {
        Query.SetRecNo(registro + 1);
        const bool marcada = velta::rtl::VarToStr(Query.FieldByName("SEL").Value()) == "1";
        // Inverte flips the tick just read; for the other two modes the comparison with Marca
        // gives true or false for every row.
        MarcaLinhaAtual(modo == Inverte ? !marcada : modo == Marca);
    }
    Query.GotoBookmark(atual);
}

void TF_PesquisaGlobal5Report::b_SelecionarTodosClick(Component* Sender) {
    (void)Sender;
    MarcaTodos(Marca);
}

void TF_PesquisaGlobal5Report::b_DesmarcarTodosClick(Component* Sender) {
    (void)Sender;
    MarcaTodos(Desmarca);
}

void TF_PesquisaGlobal5Report::b_InverterSelecaoClick(Component* Sender) {
    (void)Sender;
    MarcaTodos(Inverte);
}

CellStyle TF_PesquisaGlobal5Report::EstiloDaLinha(int registro) const {
    CellStyle estilo;
    const GridTableView& vista = cxGrid1DBTableView1;
    // Selection and focus win over the status, so an inactive row turns red only once it is
    // neither selected nor focused.
    if (vista.RecordSelected(registro) || vista.FocusedRecordIndex() == registro) {
        estilo.TextColor = clWhite;
        // Any status other than "1" counts as inactive in the branch below, an empty value
        // included.
        estilo.Background = RGB(10, 36, 106);
    } else if (pnlAtivo.Visible() && FiltraAtivos() &&
               velta::rtl::VarToStr(vista.Value(registro, *grdAtivo)) != "1") {
        estilo.TextColor = clRed;
    } else {
        estilo.TextColor = clBlack;
    }
    return estilo;
}

VELTA_REGISTER_FORM(TF_PesquisaGlobal5Report)
