/*
 * Lets the user build a selection criterion and a sort order over a query's fields, and returns
 * the SQL that applies them. Filtro loads the field lists and the parameters, the buttons append
 * pieces of SQL text to MemoWhere, and B_OKClick wraps SQL_MAINTABLE in an outer select with the
 * result. Before the dialog is accepted, TestaComando runs the condition through Query1 in a form
 * that returns no rows. SQL_MAINTABLE must therefore hold the base select by the time OK runs.
 */
#include "framework/search/C_FiltroGlobal.h"

#include "framework/search/C_PesquisaGlobalCondicao.h"
#include "framework/search/C_TextoCriterio.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;
using velta::db::FieldType;

namespace {

constexpr const char* kSelecioneCampo = "Selecione um campo disponível!";

void Erro(const std::string& texto) {
    MessageBox(texto, "Erro", MB_OK | MB_ICONERROR);
}

// Text made only of blanks counts as empty, which keeps B_OKClick from producing a condition such
// as "( )".
bool Vazio(const std::string& texto) {
    return velta::rtl::Trim(texto).empty();
}

}  // namespace

TF_FiltroGlobal::TF_FiltroGlobal(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Filtro");
    PageControl1.SetParent(this);
    PageControl1.SetAlign(Align::alClient);
    TabSheet1.SetPageControl(&PageControl1);
    TabSheet1.SetCaption("Critério de Seleção");
    TabSheet2.SetPageControl(&PageControl1);
    TabSheet2.SetCaption("Classificação");
    PageControl1.SetActivePage(&TabSheet1);

    Label1.SetParent(&TabSheet1);
    Label1.SetCaption("Campos disponíveis");
    ListFieldWhere.SetParent(&TabSheet1);
    ListFieldWhere.SetSorted(true);
    ListFieldWhere.SetTabStop(true);
    Label2.SetParent(&TabSheet1);
    Label2.SetCaption("Critério");
    MemoWhere.SetParent(&TabSheet1);
    MemoWhere.SetTabStop(true);
    SpeedButton1.SetParent(&TabSheet1);
    SpeedButton1.SetCaption("&Limpar");
    SpeedButton2.SetParent(&TabSheet1);
    SpeedButton2.SetCaption("&Restaurar");
    GroupBox1.SetParent(&TabSheet1);
    GroupBox1.SetCaption("Operadores");

    struct TBotaoComparacao {
        SpeedButton* botao;
        const char* legenda;
        const char* operador;
    };
    for (const TBotaoComparacao& b : {TBotaoComparacao{&SpeedButton3, "Valor igual a", "="},
                                      {&SpeedButton6, "Diferente de", "<>"},
                                      {&SpeedButton14, "Menor que", "<"},
                                      {&SpeedButton16, "Maior que", ">"},
                                      {&SpeedButton13, "Menor ou igual a", "<="},
                                      {&SpeedButton15, "Maior ou igual a", ">="}}) {
        b.botao->SetParent(&GroupBox1);
        b.botao->SetCaption(b.operador);
        b.botao->SetHint(b.legenda);
        b.botao->SetShowHint(true);
        // The lambda outlives the loop and its temporary list, so it captures its own string
        // copies instead of a reference to `b`.
        const std::string legenda = b.legenda, operador = b.operador;
        b.botao->OnClick = [this, legenda, operador](Component*) { Expressao(legenda, operador); };
    }
    struct TBotaoTexto {
        SpeedButton* botao;
        const char* legenda;
    };
    for (const TBotaoTexto& b : {TBotaoTexto{&SpeedButton7, "Iniciado por"},
                                 {&SpeedButton11, "Contendo"},
                                 {&SpeedButton10, "Finalizado por"},
                                 {&SpeedButton12, "Período"},
                                 {&SpeedButton9, "E"},
                                 {&SpeedButton8, "OU"},
                                 {&SpeedButton4, "("},
                                 {&SpeedButton5, ")"}}) {
        b.botao->SetParent(&GroupBox1);
        b.botao->SetCaption(b.legenda);
    }
    // The number selects where the wildcard goes: 1 for the start of the text, 2 for anywhere, 3
    // for the end.
    SpeedButton7.OnClick = [this](Component*) { ExpressaoLike(1); };
    SpeedButton11.OnClick = [this](Component*) { ExpressaoLike(2); };
    SpeedButton10.OnClick = [this](Component*) { ExpressaoLike(3); };
    SpeedButton12.OnClick = Bind(this, &TF_FiltroGlobal::SpeedButton12Click);
    // Connectors and parentheses carry their own blanks, so consecutive pieces never run together
    // in the memo.
    SpeedButton9.OnClick = [this](Component*) { Acrescenta(" AND "); };
    SpeedButton8.OnClick = [this](Component*) { Acrescenta(" OR "); };
    SpeedButton4.OnClick = [this](Component*) { Acrescenta(" ( "); };
    SpeedButton5.OnClick = [this](Component*) { Acrescenta(" ) "); };
    SpeedButton1.OnClick = Bind(this, &TF_FiltroGlobal::SpeedButton1Click);
    SpeedButton2.OnClick = Bind(this, &TF_FiltroGlobal::SpeedButton2Click);

    Label3.SetParent(&TabSheet2);
    Label3.SetCaption("Campos disponíveis");
    ListFieldOrder.SetParent(&TabSheet2);
    ListFieldOrder.SetSorted(true);
    ListFieldOrder.SetTabStop(true);
    Label4.SetParent(&TabSheet2);
    Label4.SetCaption("Classificar por");
    ListFieldOrderSelect.SetParent(&TabSheet2);
    ListFieldOrderSelect.SetTabStop(true);
    B_adiciona.SetParent(&TabSheet2);
    B_adiciona.SetCaption("&Adiciona >>");
    B_Remove.SetParent(&TabSheet2);
    B_Remove.SetCaption("<< &Remove");
    ckDesc.SetParent(&TabSheet2);
    ckDesc.SetCaption("Decrescente");
    B_adiciona.OnClick = Bind(this, &TF_FiltroGlobal::B_adicionaClick);
    ListFieldOrder.OnDblClick = Bind(this, &TF_FiltroGlobal::B_adicionaClick);
    B_Remove.OnClick = Bind(this, &TF_FiltroGlobal::B_RemoveClick);
    ListFieldOrderSelect.OnDblClick = Bind(this, &TF_FiltroGlobal::B_RemoveClick);
}

std::string TF_FiltroGlobal::Filtro(velta::db::Query& MainTable, bool Oculto) {
    // ValorFormatado looks up field types through this pointer, so the caller's query must stay
    // alive while the dialog is in use.
    MTable = &MainTable;
    // Value, name and type are noted for each parameter so that TestaComando can bind them to its
    // own query by name.
    ParametersValues.clear();
    for (const velta::db::Param& p : MainTable.Params())
        ParametersValues.push_back({p.value, p.name, p.dataType});
    ParametersCount = static_cast<int>(ParametersValues.size());

    ListFieldWhere.Items().Clear();
    ListFieldOrder.Items().Clear();
    for (const velta::db::Field* f : MainTable.FieldList()) {
        const std::string& nome = f->FieldName();
        ListFieldWhere.Items().Add(nome);
        // The chosen sort list is not cleared here, so it carries over from one call to the next.
        // A field already in it, plain or with " desc", stays out of the available list and cannot
        // be chosen twice.
        if (ListFieldOrderSelect.Items().IndexOf(nome) < 0 &&
            ListFieldOrderSelect.Items().IndexOf(nome + " desc") < 0)
            ListFieldOrder.Items().Add(nome);
    }
    // This is the text SpeedButton2Click restores, so restoring goes back to the criterion as it
    // stood when Filtro was called.
    StrWhere = MemoWhere.Text();

    // The hidden mode applies the criterion already in the memo without showing the form.
    // B_OKClick aborts when the test fails, so the return below is reached only with a tested
    // condition.
    if (Oculto) {
        B_OKClick(this);
        return ResultCommand;
    }
    if (ShowModal() == mrOk)
        return ResultCommand;
    // Any result other than OK hands back the query's present SQL, so the caller can assign the
    // return value either way.
    return MainTable.SQL().Text();
}

std::string TF_FiltroGlobal::CampoSelecionado() const {
    const int i = ListFieldWhere.ItemIndex();
    return i < 0 ? std::string() : ListFieldWhere.Items()[i];
}

void TF_FiltroGlobal::Acrescenta(const std::string& texto) {
    MemoWhere.SetText(MemoWhere.Text() + texto);
}

// Turns typed text into a SQL literal suited to the field's type; a field that is not found is
// treated as text. An empty result means the user has already been told why, so callers just
// return.
std::optional<std::string> TF_FiltroGlobal::ValorFormatado(const std::string& campo,
                                                           const std::string& valor) {
    const velta::db::Field* f = MTable != nullptr ? MTable->FindField(campo) : nullptr;
    const FieldType tipo = f != nullptr ? f->DataType() : FieldType::String;
    if (tipo == FieldType::DateTime) {
        velta::rtl::TDateTime data = 0;
        if (!velta::rtl::TryStrToDate(velta::rtl::Trim(valor), data)) {
            Erro("Data Inválida!\n\rEstilo válido : DD/MM/AAAA");
            return std::nullopt;
        }
        // The date is written from the parsed value, not from the typed text, so only input that
        // passed as a date gets into the SQL.
        return "TO_DATE('" + velta::rtl::FormatDateTime("dd/mm/yyyy", data) + "', 'DD-MM-YYYY')";
    }
    if (tipo == FieldType::Integer || tipo == FieldType::Float) {
        // A number field takes only a number: its text goes into the SQL.
        std::optional<std::string> numero = LiteralNumero(valor);
        if (!numero)
            Erro("Valor numérico inválido!");
        return numero;
    }
    return LiteralTexto(valor);
}

void TF_FiltroGlobal::Expressao(const std::string& legenda, const std::string& operador) {
    const std::string valor = InputBox(legenda, legenda, "");
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        Erro(kSelecioneCampo);
        return;
    }
    if (valor.empty())
        return;
    // The leading blank lets the piece follow whatever the memo already holds. When the value was
    // rejected nothing is appended.
    if (std::optional<std::string> v = ValorFormatado(campo, valor))
        Acrescenta(" " + ColunaEntreAspas(campo) + " " + operador + " " + *v);
}

void TF_FiltroGlobal::ExpressaoLike(int tipo) {
    const std::string campo = CampoSelecionado();
    // Raises an exception here, whereas Expressao and SpeedButton12Click show a message and
    // return.
    if (campo.empty())
        throw velta::rtl::Exception("Nenhum campo foi selecionado !");
    static const char* const legendas[] = {"Iniciado por", "Contendo", "Finalizado por"};
    // A value outside 1 to 3 falls back to the first legend, which keeps the index inside the
    // array.
    const std::string legenda = legendas[(tipo >= 1 && tipo <= 3 ? tipo : 1) - 1];
    const std::string valor = velta::rtl::Trim(InputBox(legenda, legenda, ""));
    if (valor.empty())
        return;
    // For the value "ana", type 1 gives "ana%", type 2 "%ana%" and type 3 "%ana". The wildcards
    // are joined before LiteralTexto, so the whole pattern becomes one literal.
    const std::string antes = tipo == 1 ? "" : "%";
    const std::string depois = tipo == 3 ? "" : "%";
    Acrescenta(" " + ColunaEntreAspas(campo) + " like " + LiteralTexto(antes + valor + depois));
}

void TF_FiltroGlobal::SpeedButton12Click(Component* Sender) {
    (void)Sender;
    const std::string campo = CampoSelecionado();
    if (campo.empty()) {
        Erro(kSelecioneCampo);
        return;
    }
    const std::string inicial = InputBox("Valor Inicial", "Valor Inicial", "");
    if (inicial.empty())
        return;
    const std::string final = InputBox("Valor Final", "Valor Final", "");
    if (final.empty())
        return;
    // Both limits are converted before anything is appended, so a bad one leaves the memo
    // unchanged. Returning after the first failure also avoids a second error message.
    const std::optional<std::string> de = ValorFormatado(campo, inicial);
    if (!de)
        return;
    const std::optional<std::string> ate = ValorFormatado(campo, final);
    if (!ate)
        return;
    // BETWEEN includes both limits.
    Acrescenta(" " + ColunaEntreAspas(campo) + " BETWEEN " + *de + " AND " + *ate);
}

void TF_FiltroGlobal::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    MemoWhere.Clear();
}

void TF_FiltroGlobal::SpeedButton2Click(Component* Sender) {
    (void)Sender;
    MemoWhere.SetText(StrWhere);
}

void TF_FiltroGlobal::B_adicionaClick(Component* Sender) {
    (void)Sender;
    const int i = ListFieldOrder.ItemIndex();
    if (i < 0)
        return;
    // The name is copied before the entry is deleted, because index `i` no longer refers to it
    // afterwards.
    const std::string campo = ListFieldOrder.Items()[i];
    ListFieldOrder.Items().Delete(i);
    // The " desc" suffix is the only record of the direction. Filtro, B_RemoveClick and Ordem all
    // look for exactly this text, so the four places must change together.
    ListFieldOrderSelect.Items().Add(ckDesc.Checked() ? campo + " desc" : campo);
}

void TF_FiltroGlobal::B_RemoveClick(Component* Sender) {
    (void)Sender;
    const int i = ListFieldOrderSelect.ItemIndex();
    if (i < 0)
        return;
    std::string campo = ListFieldOrderSelect.Items()[i];
    constexpr std::string_view desc = " desc";
    // Removes the direction so that the bare field name returns to the available list: "DATA desc"
    // has 9 characters, and dropping 5 leaves "DATA". The size test comes first because the
    // subtraction is unsigned and would wrap on a shorter name.
    if (campo.size() > desc.size() &&
        campo.compare(campo.size() - desc.size(), desc.size(), desc) == 0)
        campo.resize(campo.size() - desc.size());
    ListFieldOrderSelect.Items().Delete(i);
    ListFieldOrder.Items().Add(campo);
}

// Builds the sort list by passing each entry through a one-item string list, whose CommaText puts
// quotes around text containing blanks. A descending entry is then rearranged so that its
// direction stands outside the quotes. An empty selection gives an empty string, and B_OKClick
// then leaves out the order by.
std::string TF_FiltroGlobal::Ordem() const {
    std::string ordem;
    for (const std::string& entrada : ListFieldOrderSelect.Items().Strings()) {
        velta::rtl::TStringList uma;
        uma.Add(entrada);
        std::string texto = velta::rtl::Trim(uma.CommaText());
        // "NOME desc" came out as "\"NOME desc\"": the name quoted, desc after it.
        constexpr std::string_view desc = " desc\"";
        // The quoted form of "TOTAL desc" loses its last six characters and gets a closing quote
        // and desc, ending as "TOTAL" in quotes followed by desc. The size test requires at least
        // one character of name between the quotes.
        if (texto.size() > desc.size() + 1 && texto.front() == '"' &&
            texto.compare(texto.size() - desc.size(), desc.size(), desc) == 0)
            texto = texto.substr(0, texto.size() - desc.size()) + "\" desc";
        ordem += (ordem.empty() ? "" : ",") + texto;
    }
    return velta::rtl::Trim(ordem);
}

bool TF_FiltroGlobal::TestaComando(const std::string& condicao) {
    // The base select becomes a derived table, so the criterion is applied to its output columns,
    // whatever conditions it has inside.
    std::string teste = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    // The false term makes the database check the condition without returning rows. It relies on
    // the parentheses added by B_OKClick: in "A = 1 OR B = 2 and 1 = 0" the and would bind only to
    // the second half, and rows matching A = 1 would come back.
    teste += condicao.empty() ? " where 1 = 0" : " where " + condicao + " and 1 = 0";
    try {
        // The memo's text is checked before Query1 is touched. Throwing here sends this problem
        // through the same catch, message and false result as a database error.
        if (std::optional<std::string> problema = ProblemaCriterio(MemoWhere.Text()))
            throw velta::rtl::EDatabaseError("Critério inválido: " + *problema);
        Query1.Close();
        Query1.SQL().SetText(teste);
        for (const TParametroFiltro& p : ParametersValues) {
            // The lookup comes after the SQL text is set, since it needs the parameters of the new
            // statement. Names that the statement does not contain are skipped.
            if (velta::db::Param* destino = Query1.Params().FindParam(p.nome)) {
                destino->dataType = p.tipo;
                destino->SetValue(p.valor);
                destino->bound = true;
            }
        }
        Query1.Open();
        Query1.Close();
    } catch (const std::exception& erro) {
        Query1.Close();
        Erro("Erro no filtro!\rVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\r" +
             std::string(erro.what()));
        return false;
    }
    return true;
}

void TF_FiltroGlobal::B_OKClick(Component* Sender) {
    (void)Sender;
    const std::string criterio = MemoWhere.Text();
    std::string condicao;
    // Each part gets its own parentheses, so an OR typed by the user cannot weaken CONDICAO_EXTRA.
    // For example, "A = 1 OR B = 2" with the extra "C = 3" becomes "(A = 1 OR B = 2) AND (C = 3)".
    if (!Vazio(criterio) && !Vazio(CONDICAO_EXTRA))
        condicao = "(" + criterio + ") AND (" + CONDICAO_EXTRA + ")";
    else if (!Vazio(criterio))
        condicao = "(" + criterio + ")";
    else if (!Vazio(CONDICAO_EXTRA))
        condicao = "(" + CONDICAO_EXTRA + ")";
    condicao = velta::rtl::Trim(condicao);
    const std::string ordem = Ordem();

    // ResultCommand is filled before the test, so it may hold a rejected command. Filtro returns
    // it only after an OK or a hidden run that got past the test.
    ResultCommand = "SELECT * FROM ( " + SQL_MAINTABLE + ") X";
    if (!condicao.empty())
        ResultCommand += " where " + condicao;
    if (!ordem.empty())
        ResultCommand += std::string(MarcadorOrderBy) + " order by " + ordem;

    // Abort raises a silent exception, since TestaComando has already shown the error. The modal
    // result is then not set, so the dialog stays open for the criterion to be corrected.
    if (!TestaComando(condicao))
        velta::rtl::Abort();
    SetModalResult(mrOk);
}

VELTA_REGISTER_FORM(TF_FiltroGlobal)
