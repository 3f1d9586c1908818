// The cost-line dialog: showing a line with its commitment, cost object and
// history, their searches and exit checks, saving and closing.

#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"

#include "framework/global/Controls.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "payables/ConsultaPagar.h"
#include "payables/RegrasCustoPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::payables;

// Edits one cost line: the current row of the owning detail's Q_Custo_Titulo_Pagar, to which the
// controls are bound. The free helpers reach that query through this global pointer and the
// dialog's Owner, so they work on the same row the controls display. A search button writes the
// chosen code into the line and then calls the matching exit handler, which looks the code up and
// fills in its description. plano_contas_unificado selects which SQL and which cost-object rules
// apply. Saving and closing follow the base grid, except in direct mode, where the dialog posts
// and applies the query itself; closing then refreshes the detail's totals.
TF_Titulo_Pagar_Detalhe_Custo* F_Titulo_Pagar_Detalhe_Custo = nullptr;

namespace {

constexpr const char* kAvisoCusto = ".:: Advertência ::.";

// The cost objects granted to the database user.
constexpr const char* kObjetosDoUsuario =
    "(SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF"
    " JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
    " WHERE F.USERNAME = USER)";

// Both variants end inside an open WHERE clause, without ORDER BY, because DBEdit3Exit appends a
// further AND condition to the text. Anything added at the end here must keep that possible.
std::string SqlEmpenhos(bool unificado) {
    // With the unified chart the commitment code is itself the account number (C.CONTA =
    // E.CODIGO_EMPENHO). Accounts of the title's company qualify, as do those of a company that
    // FILIAL links to it, and only when POSSUI_FILHOS returns 0. The user's cost-object grants
    // play no part in this variant.
    if (unificado)
        return "SELECT DISTINCT /*PRG #4046*/ E.DESCRICAO \"Descrição\", E.CODIGO_EMPENHO"
               " \"Conta Contábil\" FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.GRUPO_EMPENHO G ON"
               " G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO JOIN VELTA_FIS.CONTA_CONTABIL C"
               " ON C.CONTA = E.CODIGO_EMPENHO WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO ="
               " 1 AND G.TIPO IN ('D', 'I') AND (C.CODIGO_EMPRESA = :codigo_empresa OR"
               " C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE"
               " F.CODIGO_EMPRESA_FILIAL = :codigo_empresa)) AND"
               " VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0";
    // Here a commitment qualifies through an EMPENHO_CONTA row for the company whose cost object
    // is granted to the user. The join gives one row per such object, so DISTINCT is needed: a
    // commitment with three granted objects would otherwise be listed three times.
    return std::string(
               "SELECT DISTINCT /*PRG #4046*/ E.DESCRICAO \"Descrição\","
               " E.CODIGO_EMPENHO \"Código Empenho\" FROM VELTA_GER.EMPENHO E JOIN"
               " VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO ="
               " E.CODIGO_GRUPO_EMPENHO JOIN VELTA_GER.EMPENHO_CONTA EC ON"
               " EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO WHERE EC.CODIGO_EMPRESA ="
               " :codigo_empresa AND EC.CODIGO_OBJETO_CUSTO IN ") +
           kObjetosDoUsuario +
           " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I')";
}

// The detail that owns the dialog.
TF_Titulo_Pagar_Detalhe* Detalhe() {
    // The cast gives null when the owner is some other component, and callers treat that the same
    // as having no dialog at all.
    return F_Titulo_Pagar_Detalhe_Custo != nullptr
               ? dynamic_cast<TF_Titulo_Pagar_Detalhe*>(F_Titulo_Pagar_Detalhe_Custo->Owner())
               : nullptr;
}

// The query is a member of the detail, so the pointer is only borrowed and must not be deleted or
// kept beyond the detail's life.
db::Query* Linhas() {
    return Detalhe() != nullptr ? &Detalhe()->Q_Custo_Titulo_Pagar : nullptr;
}

db::Field* CampoLinha(const char* nome) {
    db::Query* q = Linhas();
    // A closed query and an absent column both end as null. ValorLinha turns that into a Null
    // variant and EscreveLinha into a silent no-op, so callers need no checks of their own.
    return q != nullptr && q->Active() ? q->FindField(nome) : nullptr;
}

rtl::Variant ValorLinha(const char* nome) {
    const db::Field* f = CampoLinha(nome);
    return f == nullptr ? rtl::Variant::Null() : f->Value();
}

void EscreveLinha(const char* nome, const rtl::Variant& valor) {
    db::Query* q = Linhas();
    db::Field* f = CampoLinha(nome);
    if (q == nullptr || f == nullptr)
        return;
    // A field can be assigned only while its row is being edited or inserted, so a browsing row is
    // switched to Edit first. The row stays in that state afterwards, and FormClose in direct mode
    // counts it as a pending change even if the value written was the same.
    if (q->State() != db::DatasetState::Edit && q->State() != db::DatasetState::Insert)
        q->Edit();
    f->SetValue(valor);
}

// Yields Null while the title's table is missing or closed. Bound as a company parameter, Null
// equals nothing in SQL, so the commitment searches then find no rows.
rtl::Variant EmpresaTitulo() {
    TF_Titulo_Pagar_Detalhe* d = Detalhe();
    if (d == nullptr || d->MainTable == nullptr || !d->MainTable->Active())
        return rtl::Variant::Null();
    return d->MainTable->FieldByName("CODIGO_EMPRESA").Value();
}

void Coloca(Control& c, WinControl& pai, int esquerda, int topo, int largura, int altura = 21) {
    // Positions are relative to the parent, which is why controls inside GroupBox1 and
    // Panelhistorico start again from small offsets.
    c.SetParent(&pai);
    c.SetBounds(esquerda, topo, largura, altura);
}

void Rotulo(Label& l, WinControl& pai, const char* texto, int esquerda, int topo,
            int largura = 90) {
    Coloca(l, pai, esquerda, topo, largura, 13);
    l.SetCaption(texto);
}

template <typename T>
void Liga(T& c, db::DataSource* fonte, const char* campo) {
    c.SetDataSource(fonte);
    c.SetDataField(campo);
}

// F3 presses the button (`sempre`: also while it is disabled).
void F3(WinControl& edit, SpeedButton& botao, bool sempre) {
    // The button is captured by reference and must live as long as the handler; here both controls
    // are members of the same dialog.
    edit.OnKeyDown = [&botao, sempre](Component*, Word& Key, ShiftState) {
        if (Key == 114 && (sempre || botao.Enabled()))
            botao.Click();
    };
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(Component* AOwner)
    : TF_DetailGrid2(AOwner, "F_Titulo_Pagar_Detalhe_Custo") {
    // The helpers serve whichever dialog was constructed last, because they find their detail
    // through this pointer.
    F_Titulo_Pagar_Detalhe_Custo = this;
    SetCaption("Distribuição Financeira");
    SetBounds(0, 0, 560, 400);
    auto* detalhe = dynamic_cast<TF_Titulo_Pagar_Detalhe*>(AOwner);
    // With any other owner the sources stay null and the controls are laid out without data behind
    // them.
    db::DataSource* linha = detalhe != nullptr ? &detalhe->DS_Custo_Titulo_Pagar : nullptr;
    db::DataSource* total = detalhe != nullptr ? &detalhe->DS_Total_Custo : nullptr;

    Rotulo(Label1, *this, "Valor", 12, 44);
    Coloca(DBEdit1, *this, 12, 60, 120);
    Liga(DBEdit1, linha, "VALOR");
    Rotulo(Label2, *this, "Distribuído", 150, 44);
    Coloca(DBText_Distribuido, *this, 150, 64, 120, 13);
    Liga(DBText_Distribuido, total, "VALOR_DISTRIBUIDO");
    Rotulo(Label3, *this, "A Distribuir", 290, 44);
    Coloca(DBText_ADistribuir, *this, 290, 64, 120, 13);
    Liga(DBText_ADistribuir, total, "A_DISTRIBUIR");

    Coloca(GroupBox1, *this, 8, 90, 536, 130);
    GroupBox1.SetCaption("Destino");
    Rotulo(Label_Empenho, GroupBox1, "Empenho", 8, 20);
    Coloca(DBEdit3, GroupBox1, 8, 36, 90);
    Liga(DBEdit3, linha, "CODIGO_EMPENHO");
    Coloca(b_empenho, GroupBox1, 100, 36, 22);
    b_empenho.SetCaption("...");
    Coloca(DBText_Empenho, GroupBox1, 128, 40, 400, 13);
    Liga(DBText_Empenho, linha, "DESCRICAO_EMPENHO");
    Rotulo(Label_Objeto, GroupBox1, "Objeto Custo", 8, 64);
    Coloca(DBEdit2, GroupBox1, 8, 80, 90);
    Liga(DBEdit2, linha, "CODIGO_OBJETO_CUSTO");
    Coloca(b_objeto, GroupBox1, 100, 80, 22);
    b_objeto.SetCaption("...");
    Coloca(DBText_Objeto, GroupBox1, 128, 84, 400, 13);
    Liga(DBText_Objeto, linha, "DESCRICAO_OBJETO_CUSTO");
    Coloca(L_Conta_Contabil, GroupBox1, 8, 108, 520, 13);
    L_Conta_Contabil.SetCaption("");

    Rotulo(Label_Observacao, *this, "Observaçâo", 12, 226);
    Coloca(DBMemo1, *this, 12, 242, 532, 60);
    Liga(DBMemo1, linha, "OBSERVACAO");
    DBMemo1.SetMaxLength(500);

    Coloca(Panelhistorico, *this, 8, 308, 536, 50);
    Rotulo(Label_Historico, Panelhistorico, "Histórico Contábil", 4, 4, 120);
    Coloca(DBEdit4, Panelhistorico, 4, 20, 90);
    Liga(DBEdit4, linha, "CODIGO_HISTORICO");
    Coloca(btn_historico, Panelhistorico, 96, 20, 22);
    btn_historico.SetCaption("...");
    Coloca(DBText_Historico, Panelhistorico, 124, 24, 400, 13);
    Liga(DBText_Historico, linha, "DESCRICAO_HISTORICO");

    b_empenho.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick);
    b_objeto.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick);
    btn_historico.OnClick = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick);
    DBEdit3.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit);
    DBEdit2.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit);
    DBEdit4.OnExit = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit);
    // F3 on the cost object and the history obeys the button's enabled state. This matters for
    // DBEdit2, which verifica_conta_contabil makes read-only but leaves focusable: the disabled
    // b_objeto then blocks the search from the keyboard too.
    F3(DBEdit3, b_empenho, true);
    F3(DBEdit2, b_objeto, false);
    F3(DBEdit4, btn_historico, false);
    OnShow = Bind(this, &TF_Titulo_Pagar_Detalhe_Custo::FormShow);
}

TF_Titulo_Pagar_Detalhe_Custo::~TF_Titulo_Pagar_Detalhe_Custo() {
    // Cleared only if it still points here, so destroying an older dialog does not cut the helpers
    // off from a newer one.
    if (F_Titulo_Pagar_Detalhe_Custo == this)
        F_Titulo_Pagar_Detalhe_Custo = nullptr;
}

// True when the list behind the detail has a nonzero utiliza_devolucao; without a detail or a list
// the dialog works in the normal way. Direct mode disables B_Novo and makes B_GravaClick and
// FormClose bypass the base class.
bool TF_Titulo_Pagar_Detalhe_Custo::ModoDireto() const {
    const TF_Titulo_Pagar* lista = Detalhe() != nullptr ? Detalhe()->Lista() : nullptr;
    return lista != nullptr && lista->utiliza_devolucao != 0;
}

bool TF_Titulo_Pagar_Detalhe_Custo::OrigemFixa() const {
    // An unreadable ORIGEM comes back as Null, which is not "A", so such a line counts as
    // editable.
    return rtl::VarToStr(ValorLinha("ORIGEM")) == "A";
}

// The order matters: the chart setting is read and the controls are enabled or disabled before
// DBEdit2Exit runs, since that handler branches on both.
void TF_Titulo_Pagar_Detalhe_Custo::FormShow(Component* Sender) {
    FirstTabField = &DBEdit1;
    TF_DetailGrid2::FormShow(Sender);
    // Set after the base FormShow so that these states replace the ones it left.
    B_Grava.SetEnabled(true);
    Grava1.SetEnabled(true);
    B_Novo.SetEnabled(!ModoDireto());
    plano_contas_unificado =
        static_cast<int>(NumeroDe(ValorConfiguracao("plano_contas_unificado")));
    const bool livre = !OrigemFixa();
    for (Control* c : std::initializer_list<Control*>{&DBEdit3, &DBEdit2, &b_empenho, &b_objeto})
        c->SetEnabled(livre);
    db::Query* q = Linhas();
    const bool inserindo = q != nullptr && q->State() == db::DatasetState::Insert;
    // A new line has no earlier account to display, so the label is blanked. For an existing line
    // the exit handler is called directly to bring the description and the account label up to
    // date.
    if (inserindo)
        L_Conta_Contabil.SetCaption("");
    else
        DBEdit2Exit(&DBEdit2);
    if (plano_contas_unificado == 1) {
        // Limited to a row already in Edit, because verifica_conta_contabil would put a browsing
        // row into Edit merely by being called.
        if (q != nullptr && q->State() == db::DatasetState::Edit)
            verifica_conta_contabil(NumeroDe(ValorLinha("CODIGO_EMPENHO")));
        Label_Empenho.SetCaption("Conta Contábil");
        L_Conta_Contabil.SetVisible(false);
    } else {
        Label_Empenho.SetCaption("Empenho");
        L_Conta_Contabil.SetVisible(true);
    }
    Panelhistorico.SetVisible(
        NumeroDe(ValorPagar("SELECT /*PRG #6101*/ VALOR_N FROM VELTA_FIS.PARAMETRO_CONTABIL"
                            " WHERE NOME = 'p$_visualiza_historico_titulo_pagar'")) == 1);
    // This lock comes last because it has to override the enabling done above for the fields,
    // B_Novo and B_Grava.
    if (Detalhe() != nullptr && Detalhe()->v_nota_entrada_fechado) {
        HabilitaControles(GroupBox1, false);
        for (Control* c : std::initializer_list<Control*>{&DBEdit1, &B_Novo, &B_Grava})
            c->SetEnabled(false);
    }
}

// Decides from the account's counts whether the cost object is dictated, chosen by the user or not
// applicable. With cost centre 1 and one object, that object is written and locked; with cost
// centre 1 and three objects, the user picks; with cost centre 0, or no account found, the object
// is cleared and locked.
void TF_Titulo_Pagar_Detalhe_Custo::verifica_conta_contabil(double codigo_empenho) {
    const auto conta = LeContaEmpenho(rtl::Variant(codigo_empenho), EmpresaTitulo());
    db::Query* q = Linhas();
    // Done ahead of the branches, so the row enters Edit even in the middle case, which writes
    // nothing.
    if (q != nullptr && q->State() != db::DatasetState::Edit &&
        q->State() != db::DatasetState::Insert)
        q->Edit();
    // Must be tested before the next branch, whose condition also holds for this narrower case.
    if (conta && conta->possuiCentroCusto == 1 && conta->possuiObjetoCusto == 1) {
        EscreveLinha("CODIGO_OBJETO_CUSTO", conta->objetoUnico);
        EscreveLinha("DESCRICAO_OBJETO_CUSTO", rtl::Variant(conta->descricaoObjeto));
        b_objeto.SetEnabled(false);
        // Read-only instead of disabled: DBEdit2Exit treats a disabled field as a fixed line and
        // would skip the lookup.
        DBEdit2.SetReadOnly(true);
    } else if (conta && conta->possuiCentroCusto != 0) {
        // A line of fixed origin keeps the button disabled, as FormShow set it.
        if (!OrigemFixa()) {
            b_objeto.SetEnabled(true);
            DBEdit2.SetReadOnly(false);
        }
    } else {
        // Code and description are cleared together, so an object left from the previous account
        // does not stay on the line.
        EscreveLinha("CODIGO_OBJETO_CUSTO", rtl::Variant::Null());
        EscreveLinha("DESCRICAO_OBJETO_CUSTO", rtl::Variant::Null());
        b_objeto.SetEnabled(false);
        DBEdit2.SetReadOnly(true);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::b_empenhoClick(Component*) {
    DBEdit3.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    db::Params p;
    p.CreateParam("codigo_empresa").SetValue(EmpresaTitulo());
    const rtl::Variant v = F_PesquisaGlobal2->Open(SqlEmpenhos(plano_contas_unificado == 1), 2, 1,
                                                   1, pgStyle::pgWordSearch, p);
    // An empty result leaves the line untouched.
    if (v.IsNullOrEmpty())
        return;
    // DBEdit3Exit reads the text of DBEdit3, not the line, so it depends on the bound control
    // already showing the value written here.
    EscreveLinha("CODIGO_EMPENHO", v);
    DBEdit3Exit(&DBEdit3);
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit3Exit(Component*) {
    const std::string codigo = rtl::Trim(DBEdit3.Text());
    // An empty code is let through so the user can leave the field; B_GravaClick is where it is
    // refused.
    if (!DBEdit3.Enabled() || codigo.empty())
        return;
    const bool unificado = plano_contas_unificado == 1;
    if (unificado)
        verifica_conta_contabil(rtl::StrToFloat(codigo));
    // Wraps the same SELECT the search uses, narrowed to the typed code, so a code is accepted by
    // hand only if the search would also offer it.
    if (!LinhaPagar("SELECT * FROM (" + SqlEmpenhos(unificado) +
                        " AND E.CODIGO_EMPENHO = :codigo_empenho" + ") X",
                    {{"codigo_empresa", EmpresaTitulo()},
                     {"codigo_empenho", rtl::Variant(rtl::StrToFloat(codigo))}})) {
        MessageBox(unificado
                       ? "Esta conta contábil pode não estar cadastrada, pode não estar ativa ou "
                         "não estar marcada como visível para o módulo financeiro! Verifique o "
                         "cadastro de Conta Contábil!"
                       : "Este empenho pode não estar cadastrado ou então não permitido para o "
                         "usuário, pode não estar ativo ou não ser um empenho financeiro! "
                         "Verifique no cadastro de empenho!",
                   kAvisoCusto, MB_OK | MB_ICONWARNING);
        DBEdit3.SetFocus();
        // Abort leaves by exception, so the description below is not written for a refused code
        // and the caller does not carry on.
        rtl::Abort();
    }
    // Builds the text as code plus name: commitment 1234 described as "Energia" becomes "(1234)
    // Energia".
    EscreveLinha(
        "DESCRICAO_EMPENHO",
        RetornaValorCampo("VELTA_GER.EMPENHO",
                          "'(' || TRIM(TO_CHAR(CODIGO_EMPENHO)) || ') ' || TRIM(DESCRICAO)",
                          "CODIGO_EMPENHO", "", rtl::Variant(codigo)));
}

// Returns a SELECT that ends in an open WHERE clause, to which DBEdit2Exit adds its own condition.
// Both callers bind :codigo_empenho and :codigo_empresa every time, although the unified variants
// use only the first or neither.
std::string TF_Titulo_Pagar_Detalhe_Custo::CondicaoObjeto() const {
    std::string sql = std::string(
                          "SELECT /*PRG #4046*/ O.DESCRICAO \"Descrição\","
                          " O.CODIGO_OBJETO_CUSTO \"Código\" FROM VELTA_GER.OBJETO_CUSTO O"
                          " WHERE O.ATIVO = 1 AND O.CODIGO_OBJETO_CUSTO IN ") +
                      kObjetosDoUsuario;
    if (plano_contas_unificado != 1)
        return sql +
               " AND O.CODIGO_OBJETO_CUSTO IN (SELECT EC.CODIGO_OBJETO_CUSTO FROM"
               " VELTA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO = :codigo_empenho AND"
               " EC.CODIGO_EMPRESA = :codigo_empresa)";
    const auto conta = LeContaEmpenho(ValorLinha("CODIGO_EMPENHO"), EmpresaTitulo());
    // Only an account with several objects narrows the list: with four linked objects the user
    // sees those of the four that are active and granted. With none or one, the list stays at all
    // active granted objects, and the single-object case is handled by verifica_conta_contabil.
    // The account's key is put into the text as a number, so callers need no extra parameter for
    // it.
    if (conta && conta->possuiObjetoCusto > 1)
        return sql +
               " AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO FROM"
               " VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X JOIN VELTA_FIS.CONTA_CONTABIL C"
               " ON C.CODIGO_CONTA_CONTABIL = X.CODIGO_CONTA_CONTABIL WHERE"
               " X.CODIGO_CONTA_CONTABIL = " +
               rtl::FloatToStr(conta->codigoConta) + " AND C.CONTA = :codigo_empenho)";
    return sql;
}

void TF_Titulo_Pagar_Detalhe_Custo::b_objetoClick(Component*) {
    DBEdit2.SetFocus();
    // Applies the account's rule again before searching, so the line and the field's lock match
    // the commitment it holds now.
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(NumeroDe(ValorLinha("CODIGO_EMPENHO")));
    if (F_PesquisaGlobal2 == nullptr)
        return;
    db::Params p;
    p.CreateParam("codigo_empenho").SetValue(ValorLinha("CODIGO_EMPENHO"));
    p.CreateParam("codigo_empresa").SetValue(EmpresaTitulo());
    const rtl::Variant v =
        F_PesquisaGlobal2->Open(CondicaoObjeto(), 2, 1, 1, pgStyle::pgWordSearch, p);
    if (v.IsNullOrEmpty())
        return;
    EscreveLinha("CODIGO_OBJETO_CUSTO", v);
    DBEdit2Exit(&DBEdit2);
}

// The database function picks the account from commitment, company and cost object together, so
// this has to run after the line holds its final values. If no account is found the label is
// emptied, which removes the text of an earlier combination.
void TF_Titulo_Pagar_Detalhe_Custo::MostraContaContabil() {
    const auto conta = LinhaPagar(
        "SELECT /*PRG #4046*/ C.CONTA || ' - ' || C.DESCRICAO FROM VELTA_FIS.CONTA_CONTABIL C"
        " WHERE C.CONTA = VELTA_FIN.PROCURA_CONTA_EMPENHO(:empenho, :empresa, :objeto)",
        {{"empenho", ValorLinha("CODIGO_EMPENHO")},
         {"empresa", EmpresaTitulo()},
         {"objeto", ValorLinha("CODIGO_OBJETO_CUSTO")}});
    L_Conta_Contabil.SetCaption(conta ? rtl::VarToStr(conta->values.at(0)) : std::string());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit2Exit(Component*) {
    // A disabled field means the object cannot be changed here, so it is not validated. The
    // account is shown only if the combination exists in EMPENHO_CONTA, and nothing is written, so
    // this branch does not push the row into Edit.
    if (!DBEdit2.Enabled()) {
        if (NumeroDe(ValorPagar("SELECT /*PRG #4046*/ COUNT(1) FROM VELTA_GER.EMPENHO_CONTA EC"
                                " WHERE EC.CODIGO_EMPENHO = :empenho AND EC.CODIGO_EMPRESA ="
                                " :empresa AND EC.CODIGO_OBJETO_CUSTO = :objeto",
                                {{"empenho", ValorLinha("CODIGO_EMPENHO")},
                                 {"empresa", EmpresaTitulo()},
                                 {"objeto", ValorLinha("CODIGO_OBJETO_CUSTO")}})) > 0)
            MostraContaContabil();
        return;
    }
    const std::string codigo = rtl::Trim(DBEdit2.Text());
    if (codigo.empty())
        return;
    if (plano_contas_unificado == 1)
        verifica_conta_contabil(NumeroDe(ValorLinha("CODIGO_EMPENHO")));
    // As with the commitment, the typed object is checked against the very list the search would
    // offer, including the user's grants.
    const auto objeto =
        LinhaPagar("SELECT * FROM (" + CondicaoObjeto() + " AND O.CODIGO_OBJETO_CUSTO = :objeto) X",
                   {{"codigo_empenho", ValorLinha("CODIGO_EMPENHO")},
                    {"codigo_empresa", EmpresaTitulo()},
                    {"objeto", rtl::Variant(rtl::StrToFloat(codigo))}});
    if (!objeto) {
        MessageBox(plano_contas_unificado == 1
                       ? "Este objeto de custo pode não estar cadastrado ou então não permitido "
                         "para o usuário, pode não estar ativo ou não pertencer a esta conta "
                         "contábil! Verifique no cadastro de Conta Contábil!"
                       : "Este objeto de custo pode não estar cadastrado ou então não permitido "
                         "para o usuário, pode não estar ativo ou não pertencer a este empenho! "
                         "Verifique no cadastro de empenho!",
                   kAvisoCusto, MB_OK | MB_ICONWARNING);
        DBEdit2.SetFocus();
        rtl::Abort();
    }
    // Index 0 is the description because CondicaoObjeto selects it first; reordering its columns
    // would put the code here.
    EscreveLinha("DESCRICAO_OBJETO_CUSTO", objeto->values.at(0));
    MostraContaContabil();
}

void TF_Titulo_Pagar_Detalhe_Custo::btn_historicoClick(Component*) {
    DBEdit4.SetFocus();
    if (F_PesquisaGlobal2 == nullptr)
        return;
    // Offers the whole HISTORICO table, with no filter by company or user.
    const rtl::Variant v = F_PesquisaGlobal2->Open(
        "SELECT /*PRG #6101*/ CODIGO_HISTORICO \"Código\", DESCRICAO \"Descrição\" FROM"
        " VELTA_FIS.HISTORICO ORDER BY DESCRICAO",
        1, 2, 3, pgStyle::pgWordSearch);
    if (v.IsNullOrEmpty())
        return;
    EscreveLinha("CODIGO_HISTORICO", v);
    EscreveLinha("ID_HISTORICO", IdHistorico(v));
    DBEdit4Exit(&DBEdit4);
}

// Unlike the other two exit handlers, this one never shows a message or aborts; it only keeps the
// description in step with the code, and an empty code clears it.
void TF_Titulo_Pagar_Detalhe_Custo::DBEdit4Exit(Component*) {
    const rtl::Variant codigo = ValorLinha("CODIGO_HISTORICO");
    if (CampoLinha("DESCRICAO_HISTORICO") == nullptr)
        return;
    const rtl::Variant descricao =
        codigo.IsNullOrEmpty() ? rtl::Variant::Null()
                               : ValorPagar(
                                     "SELECT /*PRG #6101*/ DESCRICAO FROM VELTA_FIS.HISTORICO WHERE"
                                     " CODIGO_HISTORICO = :codigo",
                                     {{"codigo", codigo}});
    // Written only when the text differs, because EscreveLinha would otherwise put a browsing row
    // into Edit, and in direct mode closing would then ask about changes the user never made.
    if (rtl::VarToStr(descricao) != rtl::VarToStr(ValorLinha("DESCRICAO_HISTORICO")))
        EscreveLinha("DESCRICAO_HISTORICO", descricao);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_GravaClick(Component* Sender) {
    ExecutaOnExit();
    // This is the only place that refuses a blank commitment, as DBEdit3Exit returns early on one.
    if (rtl::Trim(DBEdit3.Text()).empty()) {
        MessageBox("Cadastre um empenho válido!", ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
        DBEdit3.SetFocus();
        rtl::Abort();
    }
    db::Query* q = Linhas();
    // The base class also takes over when there is no query to post to.
    if (!ModoDireto() || q == nullptr) {
        TF_DetailGrid2::B_GravaClick(Sender);
        return;
    }
    try {
        // Post moves the edited row into the query's cached updates, ApplyUpdates sends them to
        // the database and CommitUpdates then clears the cache, so the three calls must keep this
        // order.
        if (q->State() == db::DatasetState::Edit || q->State() == db::DatasetState::Insert)
            q->Post();
        q->ApplyUpdates();
        q->CommitUpdates();
    } catch (...) {
        // If the failure came after Post, the row is already back in browse. Returning it to Edit
        // lets the user correct it and save again, and the rethrow keeps Close from being reached.
        if (q->State() != db::DatasetState::Edit && q->State() != db::DatasetState::Insert)
            q->Edit();
        throw;
    }
    // Close leads to FormClose; with the row posted and the cache committed, nothing is pending
    // and the save question is not asked.
    Close();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormClose(Component* Sender, CloseAction& Action) {
    db::Query* q = Linhas();
    if (!ModoDireto() || q == nullptr) {
        TF_DetailGrid2::FormClose(Sender, Action);
    } else {
        // Two kinds of change count: rows posted to the cache but not yet applied, and a row still
        // being edited, which UpdatesPending alone might not report.
        const bool pendente = q->UpdatesPending() || q->State() == db::DatasetState::Edit ||
                              q->State() == db::DatasetState::Insert;
        if (pendente && MessageBox("Dados alterados. Deseja gravar o registro?",
                                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) == IDYES) {
            // The row may already be posted with only the cache pending, in which case there is
            // nothing to Post.
            if (q->State() == db::DatasetState::Edit || q->State() == db::DatasetState::Insert)
                q->Post();
            q->ApplyUpdates();
            q->CommitUpdates();
        }
    }
    // Runs in both modes and whatever the user answered, because the distributed and remaining
    // amounts come from the detail's separate totals source, not from the line.
    if (Detalhe() != nullptr)
        Detalhe()->AbreTotalCusto();
}

VELTA_REGISTER_FORM(TF_Titulo_Pagar_Detalhe_Custo)
