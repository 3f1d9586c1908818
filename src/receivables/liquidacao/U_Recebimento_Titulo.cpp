/*
 * Runs the screen where open receivable titles are listed for settlement and, on a second tab,
 * settled ones are looked up. The constructor sets up the queries and controls, FormCreate keeps
 * the base SQL texts and empties the work table, and FormShow fills the filters, so they depend on
 * that order. The search criteria lead to AbreTitulos, which rebuilds the query of open titles
 * from the kept base text plus the lines of the criterion. ValidaTipoBaixa then decides from the
 * settlement type whether settling is enabled. In a goods return the list comes from the SQL of
 * the return's context instead.
 */
#include "receivables/liquidacao/U_Recebimento_Titulo.h"

#include <cmath>

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/Controls.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_Filter.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "receivables/liquidacao/LiquidacaoSql.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::liquidacao;

// The one open instance, set by the constructor and cleared by the destructor; null while the
// screen is closed.
TF_Recebimento_Titulo* F_Recebimento_Titulo = nullptr;

namespace {

constexpr const char* kErro = ".:: Advertência ::.";
constexpr const char* kInformacao = ".:: Informação ::.";
constexpr const char* kFormatoValor = "##,###,##0.00";

void Coloca(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void Legenda(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    Coloca(l, pai, x, y, w, 13);
    l.SetCaption(texto);
}

void Erro(const std::string& texto) {
    MessageBox(texto, kErro, MB_OK | MB_ICONERROR);
}

// The amount columns of a list shown with the screen's format.
void FormataValores(db::Dataset& d, std::initializer_list<const char*> campos,
                    const char* formato) {
    // FindField gives null for a column the open query doesn't have, and such a column is skipped,
    // so the same list of names works when the SQL text is replaced.
    for (const char* c : campos)
        if (db::Field* f = d.FindField(c))
            f->SetDisplayFormat(formato);
}

}  // namespace

TF_Recebimento_Titulo::TF_Recebimento_Titulo(Component* AOwner, std::string name)
    : TF_Single_Form(AOwner, std::move(name)) {
    // The check comes before the global is set. A constructor that throws doesn't run its own
    // class's destructor, so the screen already open keeps its pointer.
    if (F_Recebimento_Titulo != nullptr)
        throw rtl::Exception("A tela de Liquidação de Títulos já está aberta!");
    F_Recebimento_Titulo = this;
    SetCaption("Liquidação de Títulos");
    SetBounds(0, 0, 800, 560);
    MontaBotaoBarra(ToolBar1, B_Detalhes, "&Detalhes", "Detalhes do título");
    B_Detalhes.OnClick = Bind(this, &TF_Recebimento_Titulo::B_DetalhesClick);
    Coloca(PageControl1, *this, 0, 40, 792, 488);
    TabSheet1.SetPageControl(&PageControl1);
    TabSheet1.SetCaption("Títulos em Aberto");
    TabSheet2.SetPageControl(&PageControl1);
    TabSheet2.SetCaption("Títulos Liquidados");
    PageControl1.OnChange = Bind(this, &TF_Recebimento_Titulo::PageControl1Change);
    ConfiguraConsultas();
    ConfiguraTela();
    ConfiguraLiquidados();
    OnCreate = Bind(this, &TF_Recebimento_Titulo::FormCreate);
    OnShow = Bind(this, &TF_Recebimento_Titulo::FormShow);
    OnClose = [this](Component* s, CloseAction& a) { FormClose(s, a); };
}

// Clears the global only when it points at this instance, so that another screen's pointer is
// never lost.
TF_Recebimento_Titulo::~TF_Recebimento_Titulo() {
    if (F_Recebimento_Titulo == this)
        F_Recebimento_Titulo = nullptr;
}

// Gives the queries their database and SQL. It has to run before FormCreate, which copies three of
// these texts as the starting point for later changes.
void TF_Recebimento_Titulo::ConfiguraConsultas() {
    for (db::Query* q :
         {&Q_Local, &Q_Empresa, &Q_Titulo_Aberto, &Q_Recebimento_Titulo, &Q_Movimento,
          &Q_Tipo_Baixa, &Q_Baixa, &Q_Recebimento_Fatura, &Q_Recebimento,
          &Q_Recebimento_Titulo_Cheque, &Q_Recebimento_Conversao, &Q_Soma_Liquido})
        q->SetDatabaseName("Data_Base");
    // The local list has no "all" row, since a settlement needs one local company; the company
    // filter has the row 0, which stands for every company.
    Q_Local.SQL().SetText(SqlEmpresas(false));
    Q_Empresa.SQL().SetText(SqlEmpresas(true));
    Q_Titulo_Aberto.SQL().SetText(SqlTitulosAbertos());
    // The format is set after each opening, because AbreTitulos closes the query and changes its
    // text again and again.
    Q_Titulo_Aberto.AfterOpen = [](db::Dataset& d) {
        FormataValores(d, {"VALOR", "VALOR_RECEBIDO", "VALOR_ABERTO", "VALOR_ATUALIZADO"},
                       kFormatoValor);
    };

    Q_Recebimento_Titulo.SQL().SetText(SqlLinhasTrabalho());
    // With cached updates, posted lines stay in memory until they are applied; the insert, update
    // and delete texts below then write them to the work table.
    Q_Recebimento_Titulo.SetCachedUpdates(true);
    Upd_Recebimento_Titulo.InsertSQL().SetText(SqlInsereTrabalho());
    Upd_Recebimento_Titulo.ModifySQL().SetText(SqlAlteraTrabalho());
    Upd_Recebimento_Titulo.DeleteSQL().SetText(SqlExcluiTrabalho());
    Q_Recebimento_Titulo.SetUpdateObject(&Upd_Recebimento_Titulo);
    Q_Recebimento_Titulo.BeforePost = [this](db::Dataset& d) { Q_Recebimento_TituloBeforePost(d); };
    Q_Recebimento_Titulo.AfterOpen = [](db::Dataset& d) {
        FormataValores(d,
                       {"VALOR_BRUTO", "VALOR_LIQUIDO", "ACRESCIMO1", "ACRESCIMO2", "DESCONTO1",
                        "DESCONTO2", "VALOR", "VALOR_ABERTO", "ACRESCIMOS", "DESCONTOS"},
                       kFormatoValor);
    };

    Q_Movimento.SQL().SetText(SqlMovimento());
    // The bank movement is cached in the same way, so posting a row doesn't yet write it to the
    // database.
    Q_Movimento.SetCachedUpdates(true);
    Upd_Movimento.InsertSQL().SetText(SqlInsereMovimento());
    Upd_Movimento.ModifySQL().SetText(SqlAlteraMovimento());
    Upd_Movimento.DeleteSQL().SetText(SqlExcluiMovimento());
    Q_Movimento.SetUpdateObject(&Upd_Movimento);
    Q_Movimento.AfterInsert = [this](db::Dataset& d) { Q_MovimentoAfterInsert(d); };

    ConfiguraCheques();

    // Without lines for the movement, CONTADOR is 0 but VALOR is null, because SUM over no rows
    // gives null. A reader has to allow for that.
    Q_Soma_Liquido.SQL().SetText(
        "SELECT /*PRG#4327*/ COUNT(*) CONTADOR, SUM(VALOR_LIQUIDO) VALOR"
        "  FROM VELTA_FIN.RECEBIMENTO_TITULO"
        " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento_bancario");
}

// Lays out the tab of open titles. Edit1, Edit2, Edit4 and DateEdit1 share the same position on
// purpose: ComboBox1Change shows just those that belong to the chosen criterion.
void TF_Recebimento_Titulo::ConfiguraTela() {
    WinControl& p = TabSheet1;
    Legenda(Label1, p, "Local", 8, 8, 100);
    Coloca(DBLookupComboBox1, p, 8, 24, 220, 21);
    DBLookupComboBox1.SetListSource(&DS_Local);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("RAZAO_SOCIAL");
    DBLookupComboBox1.OnExit = Bind(this, &TF_Recebimento_Titulo::DBLookupComboBox1Exit);
    // The same handler runs when the list closes, so the company filter follows the chosen local
    // at once and not only when the field is left.
    DBLookupComboBox1.OnCloseUp = Bind(this, &TF_Recebimento_Titulo::DBLookupComboBox1Exit);
    Legenda(Label3, p, "Empresa", 236, 8, 100);
    Coloca(DBLookupComboBox3, p, 236, 24, 220, 21);
    DBLookupComboBox3.SetListSource(&DS_Empresa);
    DBLookupComboBox3.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox3.SetListField("RAZAO_SOCIAL");
    Legenda(Label5, p, "Data Base", 464, 8, 90);
    Coloca(DataBase, p, 464, 24, 90, 21);
    DataBase.OnEnter = Bind(this, &TF_Recebimento_Titulo::DataBaseEnter);
    DataBase.OnExit = Bind(this, &TF_Recebimento_Titulo::DataBaseExit);

    Legenda(Label7, p, "Critério", 8, 56, 100);
    Coloca(ComboBox1, p, 8, 73, 150, 21);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    // The handlers test these items by position: 0 key, 1 title number, 2 client, 3 period, 4 bar
    // code, 5 representative. A new item can only go at the end unless the tests on ItemIndex are
    // changed too.
    for (const char* c :
         {"Chave", "Número Título", "Cliente", "Período", "Código Barras", "Representante"})
        ComboBox1.Items().Add(c);
    ComboBox1.OnChange = Bind(this, &TF_Recebimento_Titulo::ComboBox1Change);
    Coloca(Edit1, p, 166, 73, 120, 21);
    Edit1.OnExit = Bind(this, &TF_Recebimento_Titulo::Edit1Exit);
    Coloca(Edit4, p, 166, 73, 220, 21);
    Edit4.OnExit = Bind(this, &TF_Recebimento_Titulo::Edit4Exit);
    Coloca(Edit2, p, 166, 73, 70, 21);
    Edit2.OnExit = Bind(this, &TF_Recebimento_Titulo::Edit2Exit);
    Edit2.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3)
            b_clienteClick(s);
    };
    Coloca(b_cliente, p, 240, 73, 21, 21);
    b_cliente.SetHint("Pesquisa");
    b_cliente.OnClick = Bind(this, &TF_Recebimento_Titulo::b_clienteClick);
    Coloca(Label2, p, 266, 76, 300, 13);
    Legenda(Label6, p, "Mês", 166, 100, 24);
    Coloca(Edit_Mes, p, 196, 97, 30, 21);
    Edit_Mes.OnExit = Bind(this, &TF_Recebimento_Titulo::Edit_MesExit);
    Coloca(DateEdit1, p, 166, 73, 90, 21);
    Coloca(DateEdit2, p, 262, 73, 90, 21);
    Coloca(b_executa, p, 461, 73, 75, 23);
    b_executa.SetCaption("&Executa");
    b_executa.OnClick = Bind(this, &TF_Recebimento_Titulo::b_executaClick);

    Coloca(DBGrid3, p, 8, 128, 770, 270);
    DBGrid3.SetDataSource(&DS_Titulo_Aberto);
    DBGrid3.SetReadOnly(true);
    DBGrid3.AddColumn("CODIGO_EMPRESA", "Empresa", 50);
    DBGrid3.AddColumn("SEQUENCIAL_TITULO_RECEBER", "Chave", 60);
    DBGrid3.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid3.AddColumn("NUMERO_TITULO", "Título", 80);
    DBGrid3.AddColumn("DESCRICAO", "Favorecido", 200);
    DBGrid3.AddColumn("DATA_VENCIMENTO", "Vencimento", 75);
    DBGrid3.AddColumn("VALOR", "Valor", 80);
    DBGrid3.AddColumn("VALOR_ABERTO", "Valor Aberto", 80);
    DBGrid3.AddColumn("VALOR_ATUALIZADO", "Valor Atualizado", 90);
    // A double click obeys the button's state, so it does nothing while the details are disabled.
    DBGrid3.OnDblClick = [this](Component* s) {
        if (B_Detalhes.Enabled())
            B_DetalhesClick(s);
    };
    DBGrid3.OnTitleClick = [this](DBGridColumn& c) { OrdenaGridPorColuna(DBGrid3, c); };

    Legenda(Label8, p, "Tipo Baixa", 8, 412, 70);
    Coloca(Edit3, p, 80, 408, 50, 21);
    Edit3.OnExit = Bind(this, &TF_Recebimento_Titulo::Edit3Exit);
    Edit3.OnKeyDown = [this](Component* s, Word& k, ShiftState) {
        if (k == VK_F3)
            b_tipobaixaClick(s);
    };
    Coloca(b_tipobaixa, p, 134, 408, 21, 21);
    b_tipobaixa.SetHint("Pesquisa");
    b_tipobaixa.OnClick = Bind(this, &TF_Recebimento_Titulo::b_tipobaixaClick);
    Coloca(Label4, p, 160, 412, 300, 13);
    Coloca(B_Baixar, p, 680, 406, 90, 25);
    B_Baixar.SetCaption("&Baixar");
    B_Baixar.OnClick = Bind(this, &TF_Recebimento_Titulo::B_BaixarClick);

    InsereTitulos1.SetCaption("Insere Títulos");
    InsereTitulos1.SetShortCut(VK_INSERT);
    // The Insert key adds the typed title without leaving the field: it calls the exit handler
    // itself and puts the focus back, ready for the next title. From Edit2 or Edit3 it calls
    // Edit1Exit, which does nothing when Edit1 is blank.
    InsereTitulos1.OnClick = [this](Component*) {
        if (Edit4.Focused()) {
            Edit4Exit(&Edit4);
            Edit4.SetFocus();
        } else if (Edit1.Focused() || Edit2.Focused() || Edit3.Focused()) {
            Edit1Exit(&Edit1);
            if (Edit1.Visible())
                Edit1.SetFocus();
        }
    };
    ExecutaConsulta1.SetCaption("Executa Consulta");
    ExecutaConsulta1.SetShortCut(VK_F9);
    // F9 follows the active tab: the settled search on the second one, and on the first the title
    // query, but only for a criterion that shows the execute button.
    ExecutaConsulta1.OnClick = [this](Component* s) {
        if (PageControl1.ActivePageIndex() == 1)
            SpeedButton1Click(s);
        else if (b_executa.Visible())
            b_executaClick(s);
    };
    PopupMenu3.Items().Add(&InsereTitulos1);
    PopupMenu3.Items().Add(&ExecutaConsulta1);
}

void TF_Recebimento_Titulo::FormCreate(Component* Sender) {
    TF_Single_Form::FormCreate(Sender);
    // The texts are kept before any criterion is added. AbreTitulos always starts from this copy,
    // so conditions of earlier searches don't pile up.
    sql_anterior_titulo = Q_Titulo_Aberto.SQL().Text();
    sql_anterior = Q_Recebimento_Titulo.SQL().Text();
    sql_anterior_cheque = Q_Cheque_Pre.SQL().Text();
    // The work table is the connection's own: it starts empty, and nothing
    // is dropped or created (which would commit the caller's work).
    framework::DataBase().ExecSQL("DELETE FROM WORK_RECEBIMENTO");
}

// Prepares the screen each time it is shown. In a goods return the list is opened straight away
// and the filters aren't filled; otherwise they get their starting values, with the key as
// criterion and the settle and details buttons off.
void TF_Recebimento_Titulo::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    PageControl1.SetActivePageIndex(0);
    Q_Empresa.Close();
    Q_Empresa.Open();
    if (devolucao) {
        b_executaClick(&b_executa);
    } else {
        Q_Local.Close();
        Q_Local.Open();
        DBLookupComboBox1.SetKeyValue(EmpresaAtual());
        DBLookupComboBox3.SetKeyValue(rtl::Variant(0));
        // The base date is the database server's, not the workstation's; floor drops the time of
        // day.
        DataBase.SetDate(std::floor(DataHoraServidor()));
        ComboBox1.SetItemIndex(0);
        // Leaves visible what belongs to criterion 0, the key field Edit1, matching the item index
        // set just above.
        for (Control* c : {static_cast<Control*>(&DateEdit1), static_cast<Control*>(&DateEdit2),
                           static_cast<Control*>(&b_executa), static_cast<Control*>(&Label2),
                           static_cast<Control*>(&Edit2), static_cast<Control*>(&Edit_Mes),
                           static_cast<Control*>(&Label6), static_cast<Control*>(&Edit4),
                           static_cast<Control*>(&b_cliente)})
            c->SetVisible(false);
        Edit1.SetVisible(true);
        B_Detalhes.SetEnabled(false);
        B_Baixar.SetEnabled(false);
    }
    db::Params p;
    const auto funcionario = framework::FirstRow(
        "SELECT /*PRG#4327*/ NVL(CANCELAR_LIQUIDACAO, 0) CANCELAR_LIQUIDACAO"
        "  FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = USER",
        p);
    // The right to cancel settlements belongs to the employee whose USERNAME is the connected
    // database user. No such row, or a null value, gives 0.
    permite_cancelar =
        funcionario ? static_cast<int>(funcionario->Field("CANCELAR_LIQUIDACAO").AsFloat()) : 0;
    if (!devolucao && DataBase.Visible() && DataBase.Enabled())
        DataBase.SetFocus();
    B_Imprime.SetVisible(false);
}

// Empties the key list of the titles added one by one, so they don't remain in it after the screen
// is closed.
void TF_Recebimento_Titulo::FormClose(Component*, CloseAction&) {
    LimpaClausulaIn(kChaveTitulosAdicionados);
}

// 0 stands for every company, both for the "all" row and for an empty choice; the queries test for
// it with ":EMPRESA = 0".
double TF_Recebimento_Titulo::EmpresaFiltro() const {
    const rtl::Variant& v = DBLookupComboBox3.KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// In a goods return the local combo isn't filled by FormShow, so the local company is taken from
// the current title. While the list is closed or empty it falls back to the combo.
double TF_Recebimento_Titulo::EmpresaLocal() const {
    if (devolucao && Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty())
        return Q_Titulo_Aberto.FieldByName("CODIGO_EMPRESA_LOCAL").AsFloat();
    const rtl::Variant& v = DBLookupComboBox1.KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

double TF_Recebimento_Titulo::EmpresaBaixa() const {
    return EmpresaLocal();
}

// Copies the chosen local into the company filter, unless the focus went on to one of the date
// fields; then the company already chosen is kept.
void TF_Recebimento_Titulo::DBLookupComboBox1Exit(Component*) {
    for (Control* c :
         {static_cast<Control*>(&DataBase), static_cast<Control*>(&DateEdit1),
          static_cast<Control*>(&DateEdit2), static_cast<Control*>(&AdrockDateTimeEdit1),
          static_cast<Control*>(&AdrockDateTimeEdit2)})
        if (static_cast<WinControl*>(c)->Focused())
            return;
    DBLookupComboBox3.SetKeyValue(DBLookupComboBox1.KeyValue());
}

// Another criterion starts a new list: the added titles are dropped from both the vector and the
// key list, which have to stay alike, and the open list is closed. All criterion fields are hidden
// first and then only the matching ones are shown.
void TF_Recebimento_Titulo::ComboBox1Change(Component*) {
    clausula_in_titulo.clear();
    LimpaClausulaIn(kChaveTitulosAdicionados);
    Q_Titulo_Aberto.Close();
    B_Detalhes.SetEnabled(false);
    const int i = ComboBox1.ItemIndex();
    auto mostra = [](std::initializer_list<Control*> cs, bool v) {
        for (Control* c : cs)
            c->SetVisible(v);
    };
    mostra({&DateEdit1, &DateEdit2, &b_executa, &Label2, &Edit2, &b_cliente, &Edit4, &Edit1,
            &Label6, &Edit_Mes},
           false);
    if (i == 0) {
        Edit1.SetText("");
        mostra({&Edit1}, true);
    } else if (i == 1 || i == 4) {
        Edit4.SetText("");
        mostra({&Edit4}, true);
    } else if (i == 3) {
        // A date of 0 is an empty date field.
        DateEdit1.SetDate(0);
        DateEdit2.SetDate(0);
        b_executa.SetBounds(461, 73, b_executa.Width(), b_executa.Height());
        mostra({&DateEdit1, &DateEdit2, &b_executa}, true);
    } else if (i == 2 || i == 5) {
        Label2.SetCaption("");
        Label2.SetTop(76);
        Edit2.SetText("");
        Edit2.SetTop(73);
        b_cliente.SetTop(73);
        // The button shares its two places between criteria: beside the dates for a period, and
        // here on the second row next to the month.
        b_executa.SetBounds(238, 97, b_executa.Width(), b_executa.Height());
        // Month 0 means all months, so the month needs no answer from the user.
        Edit_Mes.SetText("0");
        mostra({&Label2, &Edit2, &b_cliente, &b_executa, &Label6, &Edit_Mes}, true);
    }
}

// Finds one title of the filtered company and local by `coluna` and adds it to the list already
// shown. `coluna` becomes part of the SQL text and must be a column name fixed in the code; the
// typed value is bound as a parameter. If several titles match, the one with the lowest key is
// taken. When none does, the message is shown, the focus returns to `campo` and the result is
// false.
bool TF_Recebimento_Titulo::AdicionaTitulo(const std::string& coluna, const rtl::Variant& valor,
                                           bool emAberto, const char* mensagem, WinControl& campo) {
    db::Params p;
    p.CreateParam("VALOR").SetValue(valor);
    p.CreateParam("EMPRESA").SetAsFloat(EmpresaFiltro());
    p.CreateParam("LOCAL").SetAsFloat(EmpresaLocal());
    const auto linha = framework::FirstRow(
        "SELECT /*PRG#4327*/ SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.TITULO_RECEBER"
        " WHERE " +
            coluna +
            " = :VALOR"
            "   AND (CODIGO_EMPRESA = :EMPRESA OR :EMPRESA = 0)"
            "   AND CODIGO_EMPRESA_LOCAL = :LOCAL" +
            std::string(emAberto ? " AND DATA_BAIXA IS NULL" : "") +
            " ORDER BY SEQUENCIAL_TITULO_RECEBER",
        p);
    if (!linha) {
        Erro(mensagem);
        campo.SetFocus();
        return false;
    }
    const double chave = linha->Field("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    clausula_in_titulo.push_back(chave);
    // The key has to be in the list before AbreTitulos runs, because the lines appended there
    // select the titles through it.
    InsereClausulaIn(kChaveTitulosAdicionados, rtl::Variant(chave));
    AbreTitulos(SqlFiltroTitulosAdicionados(), false);
    return true;
}

void TF_Recebimento_Titulo::Edit1Exit(Component*) {
    // Blank or unreadable text gives 0 and ends in silence, so the user can pass through the empty
    // field without a message.
    const double chave = rtl::StrToFloatDef(rtl::Trim(Edit1.Text()), 0);
    if (chave == 0)
        return;
    if (AdicionaTitulo("SEQUENCIAL_TITULO_RECEBER", rtl::Variant(chave), true,
                       "Título receber inexistente nesta empresa ou já liquidado !", Edit1)) {
        Edit1.SetText("");
        if (Edit1.Visible())
            Edit1.SetFocus();
    }
}

void TF_Recebimento_Titulo::Edit4Exit(Component*) {
    const std::string texto = rtl::Trim(Edit4.Text());
    if (texto.empty())
        return;
    // A bar code is looked up in NUMERO_TITULO_BANCO without testing DATA_BAIXA, while a title
    // number must belong to a title not yet settled. That is why the two messages differ.
    const bool barras = ComboBox1.ItemIndex() == 4;
    const bool ok =
        barras ? AdicionaTitulo("NUMERO_TITULO_BANCO", rtl::Variant(texto), false,
                                "Título receber inexistente nesta empresa!", Edit4)
               : AdicionaTitulo("NUMERO_TITULO", rtl::Variant(texto), true,
                                "Título receber inexistente nesta empresa ou já liquidado!", Edit4);
    // The field is cleared and focused again only on success, ready for the next title; after a
    // failure the text stays for correction.
    if (ok) {
        Edit4.SetText("");
        if (Edit4.Visible())
            Edit4.SetFocus();
    }
}

// Shows the name for the typed code, of a client for criterion 2 and of a representative
// otherwise. An unknown code only blanks the name; this handler doesn't run the query.
void TF_Recebimento_Titulo::Edit2Exit(Component*) {
    const double codigo = rtl::StrToFloatDef(rtl::Trim(Edit2.Text()), 0);
    const rtl::Variant nome =
        ComboBox1.ItemIndex() == 2
            ? RetornaValorCampo("VELTA_FIN.CLIENTE", "RAZAO_SOCIAL", "CODIGO_CLIENTE", "",
                                rtl::Variant(codigo))
            : RetornaValorCampo("VELTA_FIN.REPRESENTANTE", "NOME", "CODIGO_REPRESENTANTE", "",
                                rtl::Variant(codigo));
    Label2.SetCaption(nome.IsNullOrEmpty() ? "" : nome.AsString());
}

void TF_Recebimento_Titulo::b_clienteClick(Component*) {
    Owned<TF_PesquisaGlobal> pesquisa(Create<TF_PesquisaGlobal>(this));
    if (ComboBox1.ItemIndex() == 2)
        pesquisa->Query.SQL().SetText(
            "SELECT /*PRG#4327*/ RAZAO_SOCIAL \"Razão Social\", CODIGO_CLIENTE \"Código\","
            "       NOME_FANTAZIA \"Fantasia\""
            "  FROM VELTA_FIN.CLIENTE WHERE RAZAO_SOCIAL LIKE :WordSearch ORDER BY 1");
    else
        pesquisa->Query.SQL().SetText(
            "SELECT /*PRG#4327*/ NOME \"Razão Social\", CODIGO_REPRESENTANTE \"Código\","
            "       FANTASIA \"Fantasia\""
            "  FROM VELTA_FIN.REPRESENTANTE WHERE NOME LIKE :WordSearch ORDER BY 1");
    // Both searches keep the code as their second column, so one result position serves clients
    // and representatives alike.
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const rtl::Variant codigo = pesquisa->Open();
    if (codigo.IsNullOrEmpty())
        return;
    Edit2.SetText(rtl::FloatToStr(codigo.AsFloat()));
    Edit2Exit(&Edit2);
}

// Leaving the month runs the query at once, as the execute button would.
void TF_Recebimento_Titulo::Edit_MesExit(Component* Sender) {
    b_executaClick(Sender);
}

// Reopens the list of open titles with `linhas` added to the base text. `periodo` must be true
// exactly when the lines name :INICIAL and :FINAL, and `valores` has to fill any other parameter
// they bring in.
void TF_Recebimento_Titulo::AbreTitulos(const std::string& linhas, bool periodo,
                                        const std::function<void(db::Query&)>& valores) {
    Q_Titulo_Aberto.Close();
    Q_Titulo_Aberto.SQL().SetText(
        (devolucao && contexto != nullptr ? contexto->sqlTitulosCliente : sql_anterior_titulo) +
        linhas);
    if (periodo) {
        Q_Titulo_Aberto.ParamByName("INICIAL").SetAsDateTime(DateEdit1.Date());
        Q_Titulo_Aberto.ParamByName("FINAL").SetAsDateTime(DateEdit2.Date());
    }
    Q_Titulo_Aberto.ParamByName("EMPRESA").SetAsFloat(EmpresaFiltro());
    const rtl::Variant& local = DBLookupComboBox1.KeyValue();
    Q_Titulo_Aberto.ParamByName("LOCAL").SetAsFloat(local.IsNullOrEmpty() ? 0 : local.AsFloat());
    // The base date goes in without its time; the query works out fine, interest and days late
    // from it.
    Q_Titulo_Aberto.ParamByName("DATA_BASE").SetAsDateTime(std::floor(DataBase.Date()));
    // The caller's values are set after the new text is in place and before opening: the
    // parameters belong to that text.
    if (valores)
        valores(Q_Titulo_Aberto);
    Q_Titulo_Aberto.Open();
    B_Detalhes.SetEnabled(PageControl1.ActivePageIndex() == 0 && !Q_Titulo_Aberto.IsEmpty());
}

// Runs the criterion. Client and representative use code and month; the other criteria use the due
// dates, where equal dates are accepted as a single day. A reversed period gives an error, and a
// code of 0 leaves the list closed.
void TF_Recebimento_Titulo::b_executaClick(Component*) {
    Q_Titulo_Aberto.Close();
    const int i = ComboBox1.ItemIndex();
    if (i != 2 && i != 5) {
        if (DateEdit2.Date() >= DateEdit1.Date()) {
            AbreTitulos(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ", true);
        } else {
            Erro("Data Inicial não pode ser maior que Data Final !");
            DateEdit1.SetDate(0);
            DateEdit1.SetFocus();
        }
    } else {
        const double codigo = rtl::StrToFloatDef(rtl::Trim(Edit2.Text()), 0);
        if (codigo != 0) {
            const int mes = rtl::StrToIntDef(rtl::Trim(Edit_Mes.Text()), 0);
            AbreTitulos(
                std::string(i == 2 ? "AND CODIGO_CLIENTE = :codigo "
                                   : "AND CODIGO_REPRESENTANTE = :codigo ") +
                    "AND TO_CHAR(Data_Vencimento, 'MM') = DECODE( :MES, 0,"
                    " TO_CHAR(Data_Vencimento, 'MM'), :MES ) ",
                false, [&](db::Query& q) {
                    q.ParamByName("codigo").SetAsFloat(codigo);
                    // The month goes in as two digits to match TO_CHAR: 3 becomes "03" and finds
                    // March. 0 becomes "00" and 13 becomes "0"; DECODE compares both as the number
                    // 0 and then lets every month through.
                    q.ParamByName("MES").SetAsString((mes < 10 ? "0" : "") +
                                                     std::to_string(mes < 0 || mes > 12 ? 0 : mes));
                });
        }
    }
    PageControl1.SetActivePageIndex(0);
    B_Detalhes.SetEnabled(Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
}

// Refreshes the list for a new base date. A period is built again from the date fields; for the
// other criteria the text and the remaining parameters stay, so the same titles come back with
// amounts worked out for the new date.
void TF_Recebimento_Titulo::Reativa_Sql() {
    if (ComboBox1.ItemIndex() == 3) {
        AbreTitulos(" AND (DATA_VENCIMENTO BETWEEN :INICIAL AND :FINAL) ", true);
    } else if (!Q_Titulo_Aberto.SQL().Text().empty() && Q_Titulo_Aberto.Active()) {
        Q_Titulo_Aberto.Close();
        Q_Titulo_Aberto.ParamByName("DATA_BASE").SetAsDateTime(std::floor(DataBase.Date()));
        Q_Titulo_Aberto.Open();
    }
    B_Detalhes.SetEnabled(PageControl1.ActivePageIndex() == 0 && Q_Titulo_Aberto.Active() &&
                          !Q_Titulo_Aberto.IsEmpty());
}

void TF_Recebimento_Titulo::DataBaseEnter(Component*) {
    v_data_base = DataBase.Date();
}

void TF_Recebimento_Titulo::DataBaseExit(Component*) {
    // Merely passing through the field doesn't repeat the query; only a date other than the one
    // noted on entry does.
    if (DataBase.Date() == v_data_base)
        return;
    v_data_base = DataBase.Date();
    if (Q_Titulo_Aberto.Active())
        Reativa_Sql();
}

// Checks the typed settlement type and enables settling only for one the screen can handle. On
// success v_tipo_baixa holds the kind and Label4 the description.
bool TF_Recebimento_Titulo::ValidaTipoBaixa() {
    const double codigo = rtl::StrToFloatDef(rtl::Trim(Edit3.Text()), 0);
    // Cleared before the tests, so a blank code or one that isn't found doesn't leave the previous
    // type's kind behind.
    v_tipo_baixa.clear();
    if (codigo == 0) {
        B_Baixar.SetEnabled(false);
        return false;
    }
    // This extra condition goes into both lookups: the type must be for receipts and be granted to
    // the connected user. A type that fails it looks like one that doesn't exist.
    const char* permitido =
        "RECEBER = 1 AND velta_fin.pkg_tipo_baixa.permissao_usuario(codigo_tipo_baixa) = 1";
    const rtl::Variant descricao = RetornaValorCampo(
        "VELTA_FIN.TIPO_BAIXA", "DESCRICAO", "CODIGO_TIPO_BAIXA", permitido, rtl::Variant(codigo));
    Label4.SetCaption(descricao.IsNullOrEmpty() ? "" : descricao.AsString());
    const rtl::Variant tipo = RetornaValorCampo("VELTA_FIN.TIPO_BAIXA", "TIPO", "CODIGO_TIPO_BAIXA",
                                                permitido, rtl::Variant(codigo));
    v_tipo_baixa = tipo.IsNullOrEmpty() ? "" : rtl::Trim(tipo.AsString());
    if (v_tipo_baixa.empty()) {
        B_Baixar.SetEnabled(false);
        // The lookup can't tell why nothing came back, so a second query finds the reason for the
        // message.
        RecusaTipoBaixa(codigo);
        return false;
    }
    // The first letter decides: B bank, C post-dated cheque, D cash, F payroll deduction, N
    // cancellation, V conversion.
    const char letra = v_tipo_baixa[0];
    if (std::string("BCDFNV").find(letra) == std::string::npos) {
        MessageBox(
            "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque "
            "Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', 'Conversão' e 'A Vista'.",
            kInformacao, MB_OK | MB_ICONINFORMATION);
        B_Baixar.SetEnabled(false);
        Edit3.SetFocus();
        return false;
    }
    DBGridOptions o = DBGrid3.Options();
    // For cancellation, cash and payroll deduction the grid allows one selected title; for the
    // other kinds several can be marked. Only this bit changes, and the other grid options stay as
    // they were.
    if (letra == 'N' || letra == 'D' || letra == 'F')
        o &= ~static_cast<DBGridOptions>(dgMultiSelect);
    else
        o |= dgMultiSelect;
    DBGrid3.SetOptions(o);
    B_Baixar.SetEnabled(true);
    return true;
}

// A type the screen cannot settle with says which it is and what it lacks:
// that it does not exist, is not a receipt type, has no kind, or is not
// granted to the connected user.
void TF_Recebimento_Titulo::RecusaTipoBaixa(double codigo) {
    // Reads the type without the conditions of ValidaTipoBaixa, bringing them back as columns
    // instead, so the row itself shows which one failed.
    db::Params p;
    p.CreateParam("CODIGO").SetAsFloat(codigo);
    const auto tipo = framework::FirstRow(
        "SELECT /*PRG#4327*/ TB.DESCRICAO, NVL(TB.RECEBER, 0) RECEBER, TB.TIPO,"
        "       VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) PERMITIDO, USER"
        " USUARIO FROM VELTA_FIN.TIPO_BAIXA TB WHERE TB.CODIGO_TIPO_BAIXA = :CODIGO",
        p);
    const std::string numero = rtl::FloatToStr(codigo);
    std::string texto;
    if (!tipo) {
        texto = "Tipo de baixa " + numero + " inexistente !";
    } else {
        const std::string nome = numero + " - " + rtl::VarToStr(tipo->Field("DESCRICAO"));
        Label4.SetCaption(rtl::VarToStr(tipo->Field("DESCRICAO")));
        // The first failed condition is the one reported. A type that is neither for receipts nor
        // granted is named as not being a receipt type; a missing kind is what remains when both
        // conditions hold.
        if (tipo->Field("RECEBER").AsFloat() != 1)
            texto = "O tipo de baixa " + nome + " não é um tipo de baixa de recebimento !";
        else if (tipo->Field("PERMITIDO").AsFloat() != 1)
            texto = "O tipo de baixa " + nome + " não está liberado para o usuário " +
                    rtl::VarToStr(tipo->Field("USUARIO")) +
                    " !\nPermissão necessária: tipos de baixa do usuário.";
        else
            texto = "O tipo de baixa " + nome +
                    " não possui o tipo (Banco, Cheque, A Vista...)"
                    " informado !";
    }
    MessageBox(texto, kInformacao, MB_OK | MB_ICONINFORMATION);
}

void TF_Recebimento_Titulo::Edit3Exit(Component*) {
    ValidaTipoBaixa();
}

// Offers only types that ValidaTipoBaixa accepts: receipt types granted to the user, of the six
// known kinds. The picked code still goes through Edit3Exit, which sets the kind, the grid and the
// button.
void TF_Recebimento_Titulo::b_tipobaixaClick(Component*) {
    Owned<TF_PesquisaGlobal> pesquisa(Create<TF_PesquisaGlobal>(this));
    pesquisa->Query.SQL().SetText(
        "SELECT /*PRG#4327*/ TB.DESCRICAO \"Descrição\", TB.CODIGO_TIPO_BAIXA \"Código\","
        "       DECODE(TB.TIPO, 'C', 'Cheque Pré-Datado', 'B', 'Banco', 'N', 'Cancelamento',"
        "              'F', 'Desconto Folha', 'D', 'A Vista', 'V', 'Conversão') \"Tipo\""
        "  FROM VELTA_FIN.TIPO_BAIXA TB"
        " WHERE TB.DESCRICAO LIKE :WordSearch AND TB.RECEBER = 1"
        "   AND TB.TIPO IN ('C', 'B', 'N', 'D', 'F', 'V')"
        "   AND VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(TB.CODIGO_TIPO_BAIXA) = 1"
        " ORDER BY 1");
    pesquisa->ResultField = 2;
    pesquisa->WordSearch = true;
    const rtl::Variant codigo = pesquisa->Open();
    if (codigo.IsNullOrEmpty())
        return;
    Edit3.SetText(rtl::FloatToStr(codigo.AsFloat()));
    Edit3Exit(&Edit3);
}

// Shows the current title in the title screen's detail form, for reading only. The list form is
// created just to load that one title.
void TF_Recebimento_Titulo::B_DetalhesClick(Component*) {
    if (!Q_Titulo_Aberto.Active() || Q_Titulo_Aberto.IsEmpty())
        return;
    const double empresa = Q_Titulo_Aberto.FieldByName("CODIGO_EMPRESA").AsFloat();
    const double chave = Q_Titulo_Aberto.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsFloat();
    Owned<TF_Titulo_Receber_Novo> lista(Create<TF_Titulo_Receber_Novo>(this));
    F_Titulo_Receber_Novo = lista.get();
    // Clears the global on every way out, including the early return and an exception. Declared
    // after `lista`, it is destroyed first, so the pointer is already null when the form goes.
    struct Limpa {
        ~Limpa() { F_Titulo_Receber_Novo = nullptr; }
    } limpa;
    lista->Q_Empresa.Close();
    lista->Q_Empresa.Open();
    lista->AbreTitulo(empresa, chave);
    TF_Titulo_Receber_Novo_Detalhe* detalhe = F_Titulo_Receber_Novo_Detalhe;
    if (detalhe == nullptr || lista->Q_Titulo_Receber.IsEmpty())
        return;
    // Everything is disabled first and the exit button enabled again afterwards; in the opposite
    // order the user would be left without it.
    HabilitaControles(*detalhe, false);
    detalhe->B_Sair.SetEnabled(true);
    detalhe->ConsultaRegistro(lista->Q_Titulo_Receber);
}

void TF_Recebimento_Titulo::PageControl1Change(Component*) {
    if (PageControl1.ActivePageIndex() == 0) {
        B_Detalhes.SetEnabled(Q_Titulo_Aberto.Active() && !Q_Titulo_Aberto.IsEmpty());
        return;
    }
    B_Detalhes.SetEnabled(false);
    // Coming from a period search, its dates are carried over to the settled tab, but only when
    // both dates there are empty, so dates typed there are kept.
    if (ComboBox1.ItemIndex() == 3 && AdrockDateTimeEdit1.Date() == 0 &&
        AdrockDateTimeEdit2.Date() == 0) {
        AdrockDateTimeEdit1.SetDate(DateEdit1.Date());
        AdrockDateTimeEdit2.SetDate(DateEdit2.Date());
    }
    // The settlement types are loaded on the first visit to the tab, starting at the key 0; later
    // visits keep the user's choice.
    if (!Q_Tipo_Baixa.Active()) {
        Q_Tipo_Baixa.Open();
        DBLookupComboBox2.SetKeyValue(rtl::Variant(0));
    }
    // The settled list runs by itself only while it is closed and both dates are filled. Once
    // open, it isn't queried again on a mere change of tab.
    if (!Q_Baixa.Active() && AdrockDateTimeEdit1.Date() != 0 && AdrockDateTimeEdit2.Date() != 0)
        SpeedButton1Click(&SpeedButton1);
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo)
