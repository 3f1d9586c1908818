// The receivable-title list: its screen, search and ordering, the export,
// and the dataset steps that fill, check and complete a title around its
// save.

#include "receivables/U_Titulo_Receber_Novo.h"

#include <cmath>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "framework/search/C_Filter.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/AbasConsultaTitulo.h"
#include "receivables/AdiantamentoFornecedor.h"
#include "receivables/ExportaTitulosCsv.h"
#include "receivables/TituloReceberCriterios.h"
#include "receivables/TituloReceberSql.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::receivables;
using framework::FirstRow;

// The list that other units reach. The constructor sets it only while it is null, so the first
// list keeps it when a second one opens over it.
TF_Titulo_Receber_Novo* F_Titulo_Receber_Novo = nullptr;

// The invoice editor and the invoiced-notes screen, when open.
class TF_Faturamento_Nota_Saida;
// The class is only declared here, which is enough because the pointer is merely compared with
// null, to tell whether that screen is open.
extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;

namespace {

const char* const kInformacao = ".:: Informação ::.";

// Shows the refusal and then aborts by exception, so nothing after a call to it runs. Called from
// the before-post step, it keeps the row from being posted.
[[noreturn]] void Recusa(const std::string& texto, int icone = MB_ICONERROR,
                         const char* legenda = ".:: Advertência ::.") {
    MessageBox(texto, legenda, MB_OK | icone);
    rtl::Abort();
}

// Runs a one-value lookup: the first column of the first row, with the pairs bound by parameter
// name. No row and a null column both come back as Null, so a caller can't tell them apart.
rtl::Variant Valor(const char* sql, std::initializer_list<std::pair<const char*, rtl::Variant>> v) {
    db::Params p;
    for (const auto& [nome, valor] : v)
        p.CreateParam(nome).SetValue(valor);
    const auto linha = FirstRow(sql, p);
    return linha ? linha->values.at(0) : rtl::Variant::Null();
}

// Null, an empty text and a text of blanks alone all count as empty.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// Dates are numbers of days with the time as the fraction, so 45010.75 becomes 45010. The day
// comes from the local clock, whereas the search criteria take theirs from DataHoraServidor.
double Hoje() {
    return std::floor(rtl::Now());
}

}  // namespace

// A missing or empty parameter gives 0, which habilitarDataEmissao reads as the issue-date rule
// being off.
int DiasEmissaoTituloAvulso() {
    const rtl::Variant v = Valor(
        "SELECT VALOR_N FROM VELTA_FIS.PARAMETRO_CONTABIL"
        " WHERE NOME = 'p$dias_emissao_titulo_avulso'",
        {});
    return v.IsNullOrEmpty() ? 0 : static_cast<std::int16_t>(v.AsInteger());
}

// Queries are set up before the screen because the grid and the company box are attached to their
// data sources. Nothing is opened here; that waits for the create and show events.
TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(Component* AOwner)
    : TF_EntryGrid2(AOwner, "F_Titulo_Receber_Novo") {
    if (F_Titulo_Receber_Novo == nullptr)
        F_Titulo_Receber_Novo = this;
    SetCaption("Títulos a Receber");
    SetBounds(0, 0, 1000, 600);
    ConfiguraConsultas();
    ConfiguraTela();
    MainTable = &Q_Titulo_Receber;
    Grid = &view_TituloReceber;
    OnCreate = Bind(this, &TF_Titulo_Receber_Novo::FormCreate);
    OnShow = Bind(this, &TF_Titulo_Receber_Novo::FormShow);
    OnDestroy = Bind(this, &TF_Titulo_Receber_Novo::FormDestroy);
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo() {
    if (F_Titulo_Receber_Novo == this)
        F_Titulo_Receber_Novo = nullptr;
}

// Keeps the untouched list text in sql_anterior, from which each search starts again, and hooks
// the dataset events that build the criteria and guard a save.
void TF_Titulo_Receber_Novo::ConfiguraConsultas() {
    sql_anterior = SqlListaTitulos();
    Q_Titulo_Receber.SQL().SetText(sql_anterior);
    ConfiguraGravacaoTitulos(Upd_Titulo_Receber);
    Q_Titulo_Receber.SetUpdateObject(&Upd_Titulo_Receber);
    // Posted rows wait in memory until the updates are applied. The "Gerar" mark relies on this:
    // it can be posted to a row and then dropped without touching the database.
    Q_Titulo_Receber.SetCachedUpdates(true);
    DS_Titulo_Receber.SetDataSet(&Q_Titulo_Receber);
    // Starting values that restrict nothing: company 0 and key 0 switch no section on, and all
    // three states are accepted. A search or AbreTitulo replaces them.
    Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(0);
    Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(0);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q_Titulo_Receber.ParamByName(p).SetAsString("S");
    // Tying the criteria to the opening means that each route that opens the list, be it a search,
    // a new order, another company or a single title, only has to set its parameters and call
    // Open.
    Q_Titulo_Receber.BeforeOpen = [this](db::Dataset&) { MontaCriterios(); };
    // The owner test matters when two lists are open: the global detail belongs to one of them,
    // and the other must not make it reload its followers.
    Q_Titulo_Receber.AfterOpen = [this](db::Dataset& d) {
        // The detail's commission and cancelled settlements follow the list.
        if (F_Titulo_Receber_Novo_Detalhe != nullptr &&
            F_Titulo_Receber_Novo_Detalhe->Owner() == this)
            F_Titulo_Receber_Novo_Detalhe->Consultas->AbreSeguidores();
        // The formats are set again after each opening. FindField gives null for a column the
        // query does not carry, so such a name is passed over, and 1234.5 shows with grouped
        // thousands and two decimals.
        for (const char* c :
             {"VALOR", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA", "ABATIMENTO",
              "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO", "VALOR_RECEBIDO_GRID"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat(",0.00");
        for (const char* c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO"})
            if (db::Field* f = d.FindField(c))
                f->SetDisplayFormat(",0.0000");
    };
    Q_Titulo_Receber.AfterInsert = [this](db::Dataset& d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber.BeforePost = [this](db::Dataset& d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber.AfterPost = [this](db::Dataset& d) { Q_Titulo_ReceberAfterPost(d); };

    // Code 0 stands for every company and is forced to the top by the CASE; MontaCriterios leaves
    // the company section off for it. The other rows are the companies the user is permitted to
    // see.
    Q_Empresa.SQL().SetText(
        "SELECT * FROM (SELECT /*PRG #4049*/ 0 CODIGO_EMPRESA, '<Todas>' RAZAO_SOCIAL FROM DUAL"
        " UNION ALL SELECT E.CODIGO_EMPRESA,"
        " '(' || TO_CHAR(E.CODIGO_EMPRESA, '09') || ') ' || E.RAZAO_SOCIAL"
        " FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1) X"
        " ORDER BY CASE WHEN CODIGO_EMPRESA = 0 THEN 0 ELSE 1 END, RAZAO_SOCIAL");
    DS_Empresa.SetDataSet(&Q_Empresa);
}

// Places the controls and ties them to their handlers. Several lists filled here are later read by
// position, so their order is part of the logic.
void TF_Titulo_Receber_Novo::ConfiguraTela() {
    MontaBotaoBarra(ToolBar1, B_Exportar, "E&xportar", "Exporta os títulos para CSV");
    B_Exportar.OnClick = Bind(this, &TF_Titulo_Receber_Novo::B_ExportarClick);
    B_Novo.OnClick = Bind(this, &TF_Titulo_Receber_Novo::B_NovoClick);
    // The listing of the titles shown.
    B_Print.SetEnabled(true);
    // Entries with a button are paired with it; the separators and the return details have none,
    // which is why the latter gets its click handler separately just below.
    MontaMenuLista(*this, PopupMenu1,
                   {{&Novo1, "&Novo", 0, &B_Novo},
                    {&Altera1, "&Altera", 0, &B_Altera},
                    {&Exclui1, "&Exclui", 0, &B_Exclui},
                    {&N1, "-", 0, nullptr},
                    {&Imprime1, "&Imprime", 0, &B_Print},
                    {&Sair1, "&Sair", 0, &B_Sair},
                    {&N2, "-", 0, nullptr},
                    {&Exportar1, "Exportar", 0, &B_Exportar},
                    {&N_Devolucao, "-", 0, nullptr},
                    {&DetalhesDevolucao1, "Detalhes da &Devolução", 0, nullptr}});
    DetalhesDevolucao1.OnClick = Bind(this, &TF_Titulo_Receber_Novo::DetalhesDevolucao1Click);

    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(70);
    Label1.SetParent(&Panel1);
    Label1.SetCaption("Empresa");
    Label1.SetBounds(8, 4, 60, 13);
    DBLookupComboBox1.SetParent(&Panel1);
    DBLookupComboBox1.SetBounds(8, 20, 260, 21);
    DBLookupComboBox1.SetListSource(&DS_Empresa);
    DBLookupComboBox1.SetKeyField("CODIGO_EMPRESA");
    DBLookupComboBox1.SetListField("RAZAO_SOCIAL");
    // Reopens with the new company while the states and the operator stay those of the last
    // search. The search text and field are read afresh from the screen by MontaCriterios.
    DBLookupComboBox1.OnCloseUp = [this](Component*) {
        Q_Titulo_Receber.Close();
        Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(EmpresaLookup());
        Q_Titulo_Receber.Open();
    };
    Label2.SetParent(&Panel1);
    Label2.SetCaption("Pesquisar por");
    Label2.SetBounds(276, 4, 90, 13);
    ComboBox1.SetParent(&Panel1);
    ComboBox1.SetStyle(ComboBoxStyle::csDropDownList);
    ComboBox1.SetBounds(276, 20, 170, 21);
    // The item index is later used to index CamposPesquisa and is compared with the kCampo
    // constants, so the items must stay in the table's order, unsorted.
    for (const TCampoPesquisa& c : CamposPesquisa())
        ComboBox1.Items().Add(c.item);
    ComboBox1.SetItemIndex(0);
    ComboBox1.OnChange = Bind(this, &TF_Titulo_Receber_Novo::ComboBox1Change);
    ComboBox2.SetParent(&Panel1);
    ComboBox2.SetStyle(ComboBoxStyle::csDropDownList);
    ComboBox2.SetBounds(452, 20, 90, 21);
    for (const std::string& o : OperadoresIniciais())
        ComboBox2.Items().Add(o);
    ComboBox2.SetItemIndex(0);
    Edit1.SetParent(&Panel1);
    Edit1.SetBounds(548, 20, 180, 21);
    // Brings a generated-slip text into its normal form on leaving the edit. B_PesquisaClick does
    // the same, which covers a search started while the edit still has the focus.
    const auto normaliza = [this](Component*) {
        if (ComboBox1.ItemIndex() == kCampoBoletoGerado)
            Edit1.SetText(NormalizaBoletoGerado(Edit1.Text()));
    };
    Edit1.OnExit = normaliza;
    // Shares the place of Edit1, at left 548; ComboBox1Change shows one and hides the other.
    PanelPeriodo.SetParent(&Panel1);
    PanelPeriodo.SetBounds(548, 16, 184, 28);
    PanelPeriodo.SetVisible(false);
    DataInicial.SetParent(&PanelPeriodo);
    DataInicial.SetBounds(2, 4, 88, 21);
    DataFinal.SetParent(&PanelPeriodo);
    DataFinal.SetBounds(94, 4, 88, 21);
    RadioGroup1.SetParent(&Panel1);
    RadioGroup1.SetBounds(8, 44, 300, 24);
    RadioGroup1.SetColumns(3);
    // The chosen index is cast straight to TCaixaTexto when a text is searched, so these entries
    // must follow that enumeration's order.
    for (const char* c : {"&Maiúsculas", "Minúsc&ulas", "I&dêntico"})
        RadioGroup1.Items().Add(c);
    RadioGroup1.SetItemIndex(0);
    struct Caixa {
        CheckBox* caixa;
        const char* texto;
        int esquerda;
    };
    for (const Caixa& c : {Caixa{&CheckBox1, "Abertos", 740}, Caixa{&CheckBox2, "Liquidados", 820},
                           Caixa{&CheckBox3, "Vencidos", 910}}) {
        c.caixa->SetParent(&Panel1);
        c.caixa->SetCaption(c.texto);
        c.caixa->SetBounds(c.esquerda, 22, 80, 17);
        // The handler keeps a copy of the pointer because the loop's own c is gone by the time of
        // a click; the check box it points to is a member of the form.
        CheckBox* caixa = c.caixa;
        caixa->OnClick = [this, caixa](Component*) { CliqueCheck(*caixa); };
    }
    // The first search, made when the form is shown, reads these boxes, so the list starts with
    // the open titles.
    CheckBox1.SetChecked(true);
    B_Pesquisa.SetParent(&Panel1);
    B_Pesquisa.SetCaption("&Pesquisar");
    B_Pesquisa.SetBounds(740, 42, 90, 24);
    B_Pesquisa.OnClick = Bind(this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
    cbFiltragem.SetParent(&Panel1);
    cbFiltragem.SetCaption("Opções de filtragem");
    cbFiltragem.SetBounds(840, 46, 140, 17);
    // The grid loads every row of the search; the switch turns its column
    // filters on over them, and off with every choice cleared.
    cbFiltragem.OnClick = [this](Component*) {
        view_TituloReceber.SetColumnFilters(cbFiltragem.Checked());
    };

    view_TituloReceber.SetParent(this);
    view_TituloReceber.SetAlign(Align::alClient);
    view_TituloReceber.SetDataSource(&DS_Titulo_Receber);
    // Only the "Gerar" mark is typed in the grid.
    view_TituloReceber.SetOptions(view_TituloReceber.Options() | dgEditing);
    view_TituloReceber.SetOptions(view_TituloReceber.Options() | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"CODIGO_EMPRESA", "Empresa", 60},
          Coluna{"CHAVE", "Chave", 60},
          Coluna{"CODIGO_ESPECIE", "Esp.", 40},
          Coluna{"NUMERO_TITULO", "Número", 80},
          Coluna{"CODIGO_CLIENTE", "Cliente", 60},
          Coluna{"DESCRICAO_TITULO", "Favorecido", 200},
          Coluna{"CIDADE_CLIENTE", "Cidade", 100},
          Coluna{"DATA_VENCIMENTO", "Vencimento", 80},
          Coluna{"CIFRA", "Moeda", 50},
          Coluna{"VALOR", "Valor", 90},
          Coluna{"check", "Gerar", 44},
          Coluna{"GERADO", "Gerado", 50},
          Coluna{"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança", 124},
          Coluna{"VALOR_CANCELADO", "Valor Cancelado", 104},
          Coluna{"VALOR_RECEBIDO_GRID", "Valor Recebido", 100},
          Coluna{"VALOR_ATUALIZADO", "Valor Atualizado", 104},
          Coluna{"DATA_EMISSAO", "Emissão", 80},
          Coluna{"CODIGO_TIPO_BAIXA", "Tipo Baixa", 72},
          Coluna{"CODIGO_EMPENHO", "Empenho", 60},
          Coluna{"DATA_BAIXA", "Liquidacao", 80},
          Coluna{"SEQUENCIAL_BORDERO", "Borderô", 60},
          Coluna{"NUMERO_ORDEM_VENDA", "No. Ordem Venda", 112},
          Coluna{"NUMERO_REFERENCIA_FRIGORIFICO", "No. Referência Frigorífico", 154},
          Coluna{"NUMERO_REFERENCIA_CLIENTE", "No. Referência Cliente", 138}})
        view_TituloReceber.AddColumn(c.campo, c.titulo, c.largura).ReadOnly =
            std::string(c.campo) != "check";
    ConfiguraSelecao();
    ConfiguraGerado();
    ConfiguraBoleto();
    // Only the ascending text is compared, so clicks on one title alternate: VALOR ascending, then
    // descending, then ascending again. A click on another title starts ascending.
    view_TituloReceber.OnTitleClick = [this](DBGridColumn& coluna) {
        // A second click on the same title sorts it the other way.
        const bool descendente = OrdenacaoCxGrid == TextoOrdenacao({{coluna.FieldName, false}});
        OrdenaPor(TextoOrdenacao({{coluna.FieldName, descendente}}));
    };
    view_TituloReceber.OnDblClick = [this](Component* Sender) { B_AlteraClick(Sender); };
    // The selected row returns early, so its white on navy wins over the state colours. Otherwise
    // a settled title is black, an unsettled one due before today red and the rest blue. A title
    // due today is still blue, as is one without a due date.
    view_TituloReceber.OnDrawColumnCell = [this](Component*, DBGridColumn&, CellStyle& estilo) {
        if (view_TituloReceber.CurrentRowSelected()) {
            estilo.TextColor = clWhite;
            estilo.Background = clNavy;
            return;
        }
        const db::Field& baixa = Q_Titulo_Receber.FieldByName("DATA_BAIXA");
        const db::Field& vencimento = Q_Titulo_Receber.FieldByName("DATA_VENCIMENTO");
        if (!baixa.IsNull())
            estilo.TextColor = clBlack;
        else if (!vencimento.IsNull() && vencimento.AsDateTime() < Hoje())
            estilo.TextColor = clRed;
        else
            estilo.TextColor = clBlue;
    };
}

// Creates this list's own detail form and makes it the global one. The button handlers and the
// calls from other screens use that pointer without a null test, so this must have run before
// them.
void TF_Titulo_Receber_Novo::FormCreate(Component* Sender) {
    TF_EntryGrid2::FormCreate(Sender);
    // A list opened over another (a return's title shown from the list)
    // gives the other its detail back when it goes.
    detalheAnterior_ = F_Titulo_Receber_Novo_Detalhe;
    F_Titulo_Receber_Novo_Detalhe = Create<TF_Titulo_Receber_Novo_Detalhe>(this);
    id_adiantamento_fornecedor = 0;
    Q_Empresa.Open();
    // Selects the "<Todas>" row, whose code is 0.
    DBLookupComboBox1.SetKeyValue(rtl::Variant(0));
    LimpaClausulaIn(33);
}

// Showing the form resets the order, the field and the period and runs a full search. That search
// sets the key back to 0, so a single title opened through AbreTitulo beforehand does not stay on
// screen.
void TF_Titulo_Receber_Novo::FormShow(Component* Sender) {
    vSelecao = false;
    OrdenacaoCxGrid.clear();
    ComboBox1.SetItemIndex(0);
    DataInicial.SetDate(std::floor(DataHoraServidor()));
    DataFinal.SetDate(std::floor(DataHoraServidor()));
    B_PesquisaClick(Sender);
    TF_EntryGrid2::FormShow(Sender);
    ComboBox2.SetItemIndex(0);
    consulta = false;
    CALCULO_FATURAMENTO = rtl::VarToStr(ValorConfiguracao("CALCULO_FATURAMENTO"));
    SetWindowState(WindowState::wsMaximized);
}

// The detail is freed only when this list owns it, and the pointer then goes back to the one saved
// in FormCreate. With lists opened one over the other this unwinds them in reverse order.
void TF_Titulo_Receber_Novo::FormDestroy(Component* Sender) {
    TF_EntryGrid2::FormDestroy(Sender);
    if (F_Titulo_Receber_Novo_Detalhe != nullptr &&
        F_Titulo_Receber_Novo_Detalhe->Owner() == this) {
        Free(F_Titulo_Receber_Novo_Detalhe);
        F_Titulo_Receber_Novo_Detalhe = detalheAnterior_;
    }
}

// The company chosen in the box, with 0 both for "<Todas>" and for no choice at all.
double TF_Titulo_Receber_Novo::EmpresaLookup() const {
    const rtl::Variant& v = DBLookupComboBox1.KeyValue();
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Starts a search from the design text: closes the list, restores the SQL, takes the parameters
// from the screen and opens. Opening calls MontaCriterios, which does the rest, so everything has
// to be set before that last call.
void TF_Titulo_Receber_Novo::B_PesquisaClick(Component*) {
    if (!rtl::Trim(Edit1.Text()).empty() && ComboBox1.ItemIndex() == kCampoBoletoGerado)
        Edit1.SetText(NormalizaBoletoGerado(Edit1.Text()));
    vSelecao = false;
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.SQL().SetText(sql_anterior);
    // The operator is kept as it was when searching. A later reopening, for instance by a title
    // click, uses it even if the box has been changed since.
    operadorAplicado_ = ComboBox2.Text();
    Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(EmpresaLookup());
    // Clears a key left by AbreTitulo; any other value would make MontaCriterios pass over the
    // state and field criteria.
    Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(0);
    Q_Titulo_Receber.ParamByName("ABERTO").SetAsString(CheckBox1.Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("LIQUIDADO").SetAsString(CheckBox2.Checked() ? "S" : "N");
    Q_Titulo_Receber.ParamByName("VENCIDO").SetAsString(CheckBox3.Checked() ? "S" : "N");
    Q_Titulo_Receber.Open();
}

// Builds the final query just before each opening. It reads the parameter values, switches the
// needed sections on, puts in operator and order, sets the text and then binds the values again.
// Reading comes before setting the text, which is when the old parameter values would be lost.
void TF_Titulo_Receber_Novo::MontaCriterios() {
    db::Query& q = Q_Titulo_Receber;
    std::string sql = q.SQL().Text();
    // All sections go off first, because on a reopening the text can still carry those of the
    // previous one.
    AtivaTrechosSQL(sql, TodasSecoes(), false);
    std::vector<std::string> ligadas;
    // The CRITERIO-U section is left out only for a user whose employee row has
    // VISUALIZAR_TITULO_RECEBER filled and other than 0. A user without such a row gets the
    // section, as does one with a null there.
    if (!FirstRow("SELECT 1 FROM VELTA_RH.FUNCIONARIO WHERE USERNAME = TRIM(USER)"
                  " AND NVL(VISUALIZAR_TITULO_RECEBER, 0) <> 0"))
        ligadas.emplace_back("CRITERIO-U");
    const double empresa =
        q.ParamByName("EMPRESA").IsNull() ? 0 : q.ParamByName("EMPRESA").AsFloat();
    if (empresa != 0)
        ligadas.emplace_back("CRITERIO-E");
    const double chave = q.ParamByName("CHAVE").IsNull() ? 0 : q.ParamByName("CHAVE").AsFloat();
    const std::string estados[] = {q.ParamByName("ABERTO").AsString(),
                                   q.ParamByName("LIQUIDADO").AsString(),
                                   q.ParamByName("VENCIDO").AsString()};
    const int campo = ComboBox1.ItemIndex();
    const std::string texto = rtl::Trim(Edit1.Text());
    // A key picks out one title and sets aside the states and the chosen field. The company and
    // CRITERIO-U sections still apply, so a key alone does not get past them.
    if (chave != 0) {
        ligadas.push_back(SecaoCampo(1));
    } else {
        for (const std::string& s :
             SecoesEstado(estados[0] == "S", estados[1] == "S", estados[2] == "S"))
            ligadas.push_back(s);
        // The period needs no typed text, since its two dates always have values. Any other field
        // counts only when the edit holds more than blanks.
        if (campo == kCampoPeriodo)
            ligadas.push_back(SecaoCampo(kCampoPeriodo));
        else if (!texto.empty() && campo >= 0)
            ligadas.push_back(SecaoCampo(campo));
    }
    AtivaTrechosSQL(sql, ligadas, true);
    if (chave != 0) {
        // A key is matched by equality, whatever operator the last search used.
        AplicaOperadorCriterio(sql, SecaoCampo(1), "=");
    } else if (!texto.empty() && campo >= 0 && campo != kCampoPeriodo) {
        AplicaOperadorCriterio(sql, SecaoCampo(campo), operadorAplicado_);
    }
    sql = AplicaOrdenacao(sql, OrdenacaoCxGrid);
    q.SQL().SetText(sql);

    // The values read before the text changed.
    q.ParamByName("EMPRESA").SetAsFloat(empresa);
    q.ParamByName("CHAVE").SetAsFloat(chave);
    q.ParamByName("ABERTO").SetAsString(estados[0]);
    q.ParamByName("LIQUIDADO").SetAsString(estados[1]);
    q.ParamByName("VENCIDO").SetAsString(estados[2]);
    // The server's day without its time, so overdue titles do not depend on the workstation's
    // clock.
    q.ParamByName("HOJE").SetAsDateTime(std::floor(DataHoraServidor()));
    q.ParamByName("USUARIO").SetAsString(rtl::Trim(UsuarioBanco()));
    if (chave != 0)
        return;
    if (campo == kCampoPeriodo) {
        q.ParamByName("DATA_INICIAL").SetAsDateTime(std::floor(DataInicial.Date()));
        q.ParamByName("DATA_FINAL").SetAsDateTime(std::floor(DataFinal.Date()));
        return;
    }
    // No field section was switched on in this case, so there is no field parameter to fill.
    if (texto.empty() || campo < 0)
        return;
    // The table entry supplies both the parameter's name and the type that decides how the text is
    // converted.
    const TCampoPesquisa& c = CamposPesquisa()[static_cast<std::size_t>(campo)];
    db::Param& p = q.ParamByName(c.parametro);
    switch (c.tipo) {
        case TTipoCampo::Texto:
            p.SetAsString(ValorTexto(texto, operadorAplicado_,
                                     static_cast<TCaixaTexto>(RadioGroup1.ItemIndex()),
                                     campo == kCampoBoletoGerado));
            break;
        // StrToDate raises on a text that is no date. As this runs before the opening, the list
        // then stays closed.
        case TTipoCampo::Data:
            p.SetAsDateTime(std::floor(rtl::StrToDate(texto)));
            break;
        case TTipoCampo::Numero:
            // With zeroSeInvalido set, a text such as "abc" searches for 0; the other numeric
            // fields raise an error on it.
            if (c.zeroSeInvalido) {
                double numero = 0;
                p.SetAsFloat(rtl::TryStrToFloat(texto, numero) ? numero : 0);
            } else {
                p.SetAsFloat(rtl::StrToFloat(texto));
            }
            break;
        // Already handled above with its two dates, so nothing is left to bind.
        case TTipoCampo::Periodo:
            break;
    }
}

// Fits the inputs to the new field. The old text is cleared because it may not convert to the new
// field's type, and the operators are refilled since each field has its own set.
void TF_Titulo_Receber_Novo::ComboBox1Change(Component*) {
    campoEscolhido_ = true;
    const int campo = ComboBox1.ItemIndex();
    Edit1.SetText("");
    Edit1.SetVisible(campo != kCampoPeriodo);
    PanelPeriodo.SetVisible(campo == kCampoPeriodo);
    if (campo == kCampoPeriodo) {
        // Both ends start at the server's current day, so an unchanged period covers that single
        // day.
        DataInicial.SetDate(std::floor(DataHoraServidor()));
        DataFinal.SetDate(std::floor(DataHoraServidor()));
    }
    ComboBox2.Items().Clear();
    for (const std::string& o : OperadoresCampo(campo))
        ComboBox2.Items().Add(o);
    ComboBox2.SetItemIndex(0);
}

// Finds out which box was clicked by its address and lets CaixaRemarcada decide whether one has to
// be marked again. An answer of Liquidados marks that box; any other answer marks Abertos.
void TF_Titulo_Receber_Novo::CliqueCheck(CheckBox& limpa) {
    const TCaixa caixa = &limpa == &CheckBox1   ? TCaixa::Abertos
                         : &limpa == &CheckBox2 ? TCaixa::Liquidados
                                                : TCaixa::Vencidos;
    const auto remarcar =
        CaixaRemarcada(caixa, CheckBox1.Checked(), CheckBox2.Checked(), CheckBox3.Checked());
    if (remarcar)
        (*remarcar == TCaixa::Liquidados ? CheckBox2 : CheckBox1).SetChecked(true);
}

// Takes effect through the reopening, where MontaCriterios puts the order into the text. The rows
// are read again from the database.
void TF_Titulo_Receber_Novo::OrdenaPor(const std::string& ordenacao) {
    OrdenacaoCxGrid = ordenacao;
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.Open();
}

void TF_Titulo_Receber_Novo::B_NovoClick(Component*) {
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

// The detail opens only on an existing row; an empty or closed list has none to change.
// B_ExcluiClick keeps the same guard.
void TF_Titulo_Receber_Novo::B_AlteraClick(Component* Sender) {
    TF_EntryGrid2::B_AlteraClick(Sender);
    if (Q_Titulo_Receber.Active() && !Q_Titulo_Receber.IsEmpty())
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(Component* Sender) {
    TF_EntryGrid2::B_ExcluiClick(Sender);
    if (Q_Titulo_Receber.Active() && !Q_Titulo_Receber.IsEmpty())
        F_Titulo_Receber_Novo_Detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

// Exports the list as it is open now, under its current search and order. Cancelling the dialog
// ends quietly, a blank name raises an error, and an empty list gives a message without writing a
// file.
void TF_Titulo_Receber_Novo::B_ExportarClick(Component*) {
    if (!OpenDialog1.Execute())
        return;
    if (rtl::Trim(OpenDialog1.FileName).empty())
        throw rtl::Exception("ATENÇÃO: Escolha um arquivo de saída válido !");
    if (!Q_Titulo_Receber.Active() || Q_Titulo_Receber.IsEmpty()) {
        MessageBox("Não há dados para serem gerados !", kInformacao, MB_OK | MB_ICONINFORMATION);
        return;
    }
    GravaCsvTitulos(Q_Titulo_Receber, OpenDialog1.FileName);
    MessageBox("Arquivo gerado !", kInformacao, MB_OK | MB_ICONINFORMATION);
}

// The issue date may be typed only on a new title whose ORIGEM starts with "D" and while the
// parameter is above 0. The parameter is tested last, so its query runs only when the first two
// conditions hold.
bool TF_Titulo_Receber_Novo::habilitarDataEmissao(db::Dataset& dataSet) {
    return dataSet.State() == db::DatasetState::Insert &&
           rtl::Copy(dataSet.FieldByName("ORIGEM").AsString(), 1, 1) == "D" &&
           DiasEmissaoTituloAvulso() > 0;
}

// Records one message for a title. The key comes from a sequence, and the inconsistency form sorts
// by that key to show the messages in the order they were recorded.
void TF_Titulo_Receber_Novo::InsereInconsistencia(const std::string& msg,
                                                  double sequencial_titulo_receber) {
    db::Params p;
    p.CreateParam("TITULO").SetAsFloat(sequencial_titulo_receber);
    p.CreateParam("MENSAGEM").SetAsString(msg);
    framework::Execute(
        "INSERT INTO VELTA_FIN.TITULO_RECEB_INCONSISTENCIA (SEQUENCIAL_INCONSISTENCIA,"
        " SEQUENCIAL_TITULO_RECEBER, MENSAGEM, DATA_CRIACAO)"
        " VALUES (VELTA_FIN.SQ_TITULO_RECEB_INCONSISTENCIA.NEXTVAL, :TITULO, :MENSAGEM, SYSDATE)",
        p);
}

// Fills the defaults of a new title. The key is drawn from the sequence at once, so a cancelled
// insert leaves a gap in the numbering.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(db::Dataset& d) {
    d.FieldByName("CHAVE").SetAsFloat(
        Valor("SELECT /*PRG #4049*/ VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL SEQUENCIAL FROM DUAL", {})
            .AsFloat());
    // A title needs a real company, so when the box shows "<Todas>", code 0, the current company
    // is used instead.
    const double empresa = EmpresaLookup();
    d.FieldByName("CODIGO_EMPRESA").SetAsFloat(empresa != 0 ? empresa : EmpresaAtual().AsFloat());
    d.FieldByName("CODIGO_EMPRESA_LOCAL").SetValue(d.FieldByName("CODIGO_EMPRESA").Value());
    d.FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")
        .SetValue(Valor("SELECT RAZAO_SOCIAL FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                        {{"E", d.FieldByName("CODIGO_EMPRESA").Value()}}));
    d.FieldByName("ORIGEM").SetAsString("D");
    // Provisional, in step with the origin "D" set above. The before-post step works it out again
    // from the origin the title has by then.
    d.FieldByName("MANUAL").SetAsInteger(1);
    d.FieldByName("SITUACAO_APROVACAO").SetAsString("P");
    d.FieldByName("DESCRICAO_SITUACAO_APROVACAO").SetAsString("Pendente");
    d.FieldByName("CODIGO_INDICE")
        .SetValue(Valor("SELECT CODIGO_INDICE FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :E",
                        {{"E", d.FieldByName("CODIGO_EMPRESA").Value()}}));
    // The same local day the issue-date check uses, so the default always falls inside its
    // permitted range.
    d.FieldByName("DATA_EMISSAO").SetAsDateTime(Hoje());
    // Proposes the title kind with the highest code. With no kinds on file the query gives no row
    // and both fields are left alone.
    if (const auto especie =
            FirstRow("SELECT E.CODIGO_ESPECIE, E.DESCRICAO FROM VELTA_FIN.ESPECIE_TITULO E"
                     " WHERE E.CODIGO_ESPECIE = (SELECT MAX(X.CODIGO_ESPECIE) FROM "
                     "VELTA_FIN.ESPECIE_TITULO X)")) {
        d.FieldByName("CODIGO_ESPECIE").SetValue(especie->values.at(0));
        d.FieldByName("DESCRICAO_ESPECIE_TITULO").SetValue(especie->values.at(1));
    }
    d.FieldByName("VALOR_FECHAMENTO_CAMBIO").SetAsFloat(0);
    const rtl::Variant cifra = Valor(
        "SELECT I.CIFRA FROM VELTA_FIN.INDICE I, VELTA.CONFIG_VELTA C"
        " WHERE I.CODIGO_INDICE = C.MOEDA_NACIONAL",
        {});
    if (!cifra.IsNullOrEmpty())
        d.FieldByName("CIFRA_MOEDA_NACIONAL").SetValue(cifra);
    d.FieldByName("NUMERO_TITULO_BANCO").SetAsString(".");
    // Runs last so that the caller's values win over the defaults, for example the origin "F" over
    // "D".
    if (preenchimento_)
        preenchimento_(d);
}

// Opens the list on one title, without going through the search box. A key of 0 means no key
// criterion, not an empty list; a caller that wants no rows passes -1.
void TF_Titulo_Receber_Novo::AbreTitulo(double empresa, double chave) {
    Q_Titulo_Receber.Close();
    Q_Titulo_Receber.ParamByName("EMPRESA").SetAsFloat(empresa);
    Q_Titulo_Receber.ParamByName("CHAVE").SetAsFloat(chave);
    for (const char* p : {"ABERTO", "LIQUIDADO", "VENCIDO"})
        Q_Titulo_Receber.ParamByName(p).SetAsString("S");
    Q_Titulo_Receber.Open();
}

// Opens the detail on a new title prefilled from an outgoing note. The filler is set after the
// list has been opened and before NovoRegistro, because the insert step is what calls it.
void TF_Titulo_Receber_Novo::AdicionaTituloNotaSaida(const TTituloNotaSaida& t) {
    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    // Only the new title: no other row is read.
    AbreTitulo(t.empresa, -1);
    // The note's data is captured by value, so the filler does not depend on the caller's object.
    preenchimento_ = [t](db::Dataset& d) {
        d.FieldByName("CODIGO_CLIENTE").SetAsFloat(t.cliente);
        d.FieldByName("ORIGEM").SetAsString("F");
        const rtl::Variant especie =
            RetornaValorCampo("velta_fin.especie_cobranca", "sequencial_especie_titulo",
                              "id_especie_cobranca", "", rtl::Variant(t.especieCobranca));
        // The title kind follows from the collection kind, and its code from that in turn. The
        // code matters most: the before-post step looks SEQUENCIAL_ESPECIE_TITULO up again from
        // it.
        d.FieldByName("SEQUENCIAL_ESPECIE_TITULO").SetValue(especie);
        d.FieldByName("CODIGO_ESPECIE")
            .SetValue(RetornaValorCampo("velta_fin.especie_titulo", "codigo_especie",
                                        "sequencial_especie_titulo", "", especie));
        d.FieldByName("CODIGO_EMPRESA").SetAsFloat(t.empresa);
        d.FieldByName("CODIGO_EMPRESA_LOCAL").SetAsFloat(t.empresa);
        d.FieldByName("CODIGO_REPRESENTANTE").SetAsFloat(t.representante);
        d.FieldByName("CODIGO_EMPENHO")
            .SetValue(RetornaValorCampo("velta_fin.especie_cobranca", "codigo_empenho",
                                        "id_especie_cobranca", "",
                                        rtl::Variant(t.especieCobranca)));
        d.FieldByName("ID_ESPECIE_COBRANCA").SetAsFloat(t.especieCobranca);
        d.FieldByName("DATA_EMISSAO").SetAsDateTime(t.emissao);
        // An amount or number the note did not supply is left unset, not written as zero or blank.
        if (t.valor)
            d.FieldByName("VALOR").SetAsFloat(t.valor->ToDouble());
        if (!t.numero.empty())
            d.FieldByName("NUMERO_TITULO").SetAsString(t.numero);
    };
    // Removes the filler when the method ends, also on an exception. Left in place, it would put
    // this note's customer and values into the next title inserted by hand.
    struct Limpa {
        std::function<void(db::Dataset&)>& f;
        ~Limpa() { f = nullptr; }
    } limpa{preenchimento_};
    F_Titulo_Receber_Novo_Detalhe->ModoNotaSaida(true);
    F_Titulo_Receber_Novo_Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::NovoTituloDevolucao() {
    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    // The first row is "<Todas>" with code 0, so the list is opened without a company criterion.
    // The new title then takes its company from the box or, failing that, the current one.
    Q_Empresa.First();
    AbreTitulo(Q_Empresa.IsEmpty() ? 0 : Q_Empresa.FieldByName("CODIGO_EMPRESA").AsFloat(), 0);
    B_Novo.Click();
}

void TF_Titulo_Receber_Novo::ModificaTituloNotaSaida(double empresa, double chave) {
    if (!Q_Empresa.Active())
        Q_Empresa.Open();
    // A key of 0 would drop the key criterion and list titles at large, so it is turned into -1,
    // which leaves the list empty and leads to the consultation branch below.
    AbreTitulo(empresa, chave == 0 ? -1 : chave);
    F_Titulo_Receber_Novo_Detalhe->ModoNotaSaida(false);
    if (Q_Titulo_Receber.IsEmpty())
        F_Titulo_Receber_Novo_Detalhe->ConsultaRegistro(Q_Titulo_Receber);
    else
        F_Titulo_Receber_Novo_Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

// Checks and completes a title before it is posted. A refusal leaves by exception, so the steps
// after it do not run and the row stays unposted. The order matters, since later steps read fields
// that earlier ones fill.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(db::Dataset& d) {
    const db::Field& marca = d.FieldByName("check");
    // A post counts as one of the mark alone when vSelecao is set or the mark's text differs from
    // its old value. It then skips every check below, and the after-post step reads the flag to
    // drop the pending change.
    marcaPostada_ =
        vSelecao || (!marca.IsNull() && marca.AsString() != rtl::VarToStr(marca.OldValue()));
    if (marcaPostada_)
        return;
    // Read once for the steps that concern new titles only. On insert, MANUAL follows the origin:
    // "D" gives 1, anything else 0. An existing title keeps the value it has.
    const bool inserindo = d.State() == db::DatasetState::Insert;
    // 1.
    if (inserindo)
        d.FieldByName("MANUAL").SetAsInteger(d.FieldByName("ORIGEM").AsString() == "D" ? 1 : 0);
    // 2.
    d.FieldByName("SEQUENCIAL_ESPECIE_TITULO")
        .SetValue(Valor("SELECT SEQUENCIAL_ESPECIE_TITULO FROM VELTA_FIN.ESPECIE_TITULO"
                        " WHERE CODIGO_ESPECIE = :C",
                        {{"C", d.FieldByName("CODIGO_ESPECIE").Value()}}));
    // 4.
    if (inserindo && F_Faturamento_Nota_Saida == nullptr &&
        d.FieldByName("ORIGEM").AsString() == "F")
        Recusa("Não é possível incluir títulos com a Origem Faturamento!", MB_ICONINFORMATION,
               kInformacao);
    // 5.
    const rtl::Variant descricao =
        !d.FieldByName("CODIGO_CLIENTE").IsNull()
            ? Valor("SELECT RAZAO_SOCIAL FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                    {{"C", d.FieldByName("CODIGO_CLIENTE").Value()}})
            : Valor("SELECT DESCRICAO FROM VELTA_GER.EMPENHO WHERE CODIGO_EMPENHO = :C",
                    {{"C", d.FieldByName("CODIGO_EMPENHO").Value()}});
    // The customer's company name when the title has a customer, otherwise the description of its
    // empenho. A code that is not found gives Null and so empties the description.
    d.FieldByName("DESCRICAO_TITULO").SetValue(descricao);
    // 6.
    if (!FirstRow("SELECT 1 FROM VELTA_GER.EMPENHO E, VELTA_GER.GRUPO_EMPENHO G"
                  " WHERE E.CODIGO_EMPENHO = :C AND G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
                  "   AND G.TIPO IN ('R', 'I')",
                  [&] {
                      // The parameters are built inside the call. A null code matches no row, so a
                      // title without an empenho is refused here just like one whose group has
                      // another type.
                      db::Params p;
                      p.CreateParam("C").SetValue(d.FieldByName("CODIGO_EMPENHO").Value());
                      return p;
                  }()))
        Recusa(rtl::VarToStr(ValorConfiguracao("PLANO_CONTAS_UNIFICADO")) == "1"
                   ? "A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não "
                     "Operacionais' !"
                   : "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não "
                     "Operacionais' !");
    // 7. The ledger account and its cost object.
    if (F_Titulo_Receber_Novo_Detalhe != nullptr)
        F_Titulo_Receber_Novo_Detalhe->VerificaContaNoSalvamento(
            inserindo, F_Titulo_Receber_Novo_Detalhe->ParametroEmpresa("OBRIGATORIO_OBJETO_CUSTO"));
    // 8.
    d.FieldByName("TIPO_COBRANCA")
        .SetValue(
            Valor("SELECT TIPO FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :C",
                  {{"C", d.FieldByName("ID_ESPECIE_COBRANCA").Value()}}));
    // 9.
    if (F_Titulo_Receber_Novo_Detalhe != nullptr)
        F_Titulo_Receber_Novo_Detalhe->ValidaContaCorrente();
    // 10. and 11. A title that refunds a supplier advance stays within it.
    const double chave = d.FieldByName("CHAVE").IsNull() ? 0 : d.FieldByName("CHAVE").AsFloat();
    // Kept in the member after the check as well; a save that goes through sets it back to 0 in
    // the after-post step.
    id_adiantamento_fornecedor = AdiantamentoDoTitulo(chave);
    const db::Field& valor = d.FieldByName("VALOR");
    // An empty amount is checked as zero. The function gives back the refusal text itself, and no
    // text means the amount is accepted.
    if (const auto recusa = RecusaAdiantamento(
            id_adiantamento_fornecedor, chave,
            valor.IsNull() ? rtl::Currency() : rtl::Currency::FromDouble(valor.AsFloat())))
        Recusa(*recusa);
    // 12. Active entities; an unknown code counts as inactive.
    struct Entidade {
        // One check described as data: the field with the code, the field with the name shown for
        // it, the query that finds the entity and the message of refusal. A further party needs
        // just one more entry.
        const char* codigo;
        const char* nome;
        const char* sql;
        const char* mensagem;
    };
    for (const Entidade& e :
         {Entidade{"CODIGO_CLIENTE", "RAZAO_SOCIAL_CLIENTE",
                   "SELECT ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                   "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro "
                   "de Entidades! "},
          Entidade{"CODIGO_CLIENTE_EMITENTE", "EMITENTE",
                   "SELECT ID_ENTIDADE FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                   "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o "
                   "Cadastro de Entidades! "},
          Entidade{
              "CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE",
              "SELECT ID_ENTIDADE FROM VELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :C",
              "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
              "Entidades! "}}) {
        const db::Field& codigo = d.FieldByName(e.codigo);
        // A party counts as filled only with a code other than 0 and a name beside it; anything
        // less is passed over, not refused.
        if (codigo.IsNull() || codigo.AsFloat() == 0 || Vazio(d.FieldByName(e.nome)))
            continue;
        const rtl::Variant entidade = Valor(e.sql, {{"C", codigo.Value()}});
        if (entidade.IsNullOrEmpty() || EntidadeAtiva(entidade.AsFloat()) != 1)
            Recusa(e.mensagem);
    }
    // 13.
    if (habilitarDataEmissao(d)) {
        const int dias = DiasEmissaoTituloAvulso();
        const double hoje = Hoje();
        // Both ends are allowed. With 5 days and today at 45010 the range runs from 45005 to
        // 45010, six dates in all; a future date or an empty one is refused.
        const double primeiro = hoje - dias;
        const db::Field& emissao = d.FieldByName("DATA_EMISSAO");
        const double dia = emissao.IsNull() ? 0 : std::floor(emissao.AsDateTime());
        if (emissao.IsNull() || dia < primeiro || dia > hoje)
            Recusa("Data de Emissão não permitida!\r Informe uma data entre " +
                       rtl::DateToStr(primeiro) + " e " + rtl::DateToStr(hoje),
                   MB_ICONWARNING, "Atenção");
        // Reached only once the date has been accepted, so a refused date can still be corrected.
        if (F_Titulo_Receber_Novo_Detalhe != nullptr)
            F_Titulo_Receber_Novo_Detalhe->BloqueiaDataEmissao();
    }
    // 14.
    if (d.FieldByName("ORIGEM").AsString() != "F") {
        // The creator and the creation date stand in for a missing approval on titles whose origin
        // is not "F". Values already present are kept.
        if (Vazio(d.FieldByName("USUARIO_APROVA")))
            d.FieldByName("USUARIO_APROVA").SetValue(d.FieldByName("USUARIO_CRIACAO").Value());
        if (d.FieldByName("DATA_APROVA").IsNull())
            d.FieldByName("DATA_APROVA").SetValue(d.FieldByName("DATA_CRIACAO").Value());
    }
    // The extended due date is written with the row itself.
    if (!d.FieldByName("DATA_VENCIMENTO").IsNull()) {
        // The database function works out the extended date from the title's local company and due
        // date.
        const rtl::Variant prorrogado = Valor(
            "SELECT VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO(:EMPRESA, :DATA) FROM DUAL",
            {{"EMPRESA", d.FieldByName("CODIGO_EMPRESA_LOCAL").Value()},
             {"DATA",
              rtl::Variant(rtl::DateToStr(d.FieldByName("DATA_VENCIMENTO").AsDateTime()))}});
        // Null leaves the due date alone. Days are compared without their time, so a result on the
        // same day does not write to the field.
        if (!prorrogado.IsNullOrEmpty() &&
            std::floor(prorrogado.AsDateTime()) !=
                std::floor(d.FieldByName("DATA_VENCIMENTO").AsDateTime()))
            d.FieldByName("DATA_VENCIMENTO").SetAsDateTime(std::floor(prorrogado.AsDateTime()));
    }
}

// Closes what the before-post step began. After a real save it forgets the advance and has the
// detail keep the validated account; after a post of the mark it only discards the pending change.
void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(db::Dataset&) {
    if (!vSelecao && !marcaPostada_) {
        id_adiantamento_fornecedor = 0;
        if (F_Titulo_Receber_Novo_Detalhe != nullptr)
            F_Titulo_Receber_Novo_Detalhe->GuardaContaValidada();
    }
    // A row changed only by its mark is never written.
    if (marcaPostada_)
        Q_Titulo_Receber.CommitUpdates();
    // Both flags are cleared for the next post. If vSelecao stayed set, a real save would be taken
    // for a mark and pass without checks.
    marcaPostada_ = false;
    vSelecao = false;
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo)
