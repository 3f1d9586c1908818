/*
 * Runs the dialog that turns the selected receivable lines into one bank movement plus receipts.
 * The lines belong to the settlement screen, F_Recebimento_Titulo; this form shows them through
 * that screen's data source and passes changes and deletions to detalhe_. FormShow loads the
 * defaults and locks of the settlement type, field exits look up the account and history, and
 * B_OKClick rechecks the entries before Grava writes. VerificaConta must succeed before seq_conta
 * is used, because both the duplicate check and the movement take the account key from it.
 */
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco.h"

#include <cmath>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "receivables/liquidacao/LiquidacaoSql.h"
#include "receivables/liquidacao/U_Recebimento_Titulo.h"
#include "receivables/liquidacao/U_Recebimento_Titulo_Banco_Detalhe.h"

using namespace velta;
using namespace velta::ui;
using velta::rtl::Currency;

// Starts null and is not assigned by the constructor. The destructor clears it, so code holding
// this global must test it after the form is gone.
TF_Recebimento_Titulo_Banco* F_Recebimento_Titulo_Banco = nullptr;

namespace {

constexpr const char* kErro = ".:: Advertência ::.";

void Poe(Control& c, WinControl& pai, int x, int y, int w, int h) {
    c.SetParent(&pai);
    c.SetBounds(x, y, w, h);
}

void Rotulo(Label& l, WinControl& pai, const char* texto, int x, int y, int w) {
    Poe(l, pai, x, y, w, 13);
    l.SetCaption(texto);
}

void Erro(const std::string& texto) {
    MessageBox(texto, kErro, MB_OK | MB_ICONERROR);
}

// An edit the settlement type lets the user change, or a locked one.
void Editavel(Edit& e, bool sim) {
    e.SetReadOnly(!sim);
    e.SetColor(sim ? clWindow : clBtnFace);
}

// The settlement type is read from the settlement screen each time, not kept here. With no such
// screen, or text that is not a number, the result is 0, which then goes into the queries as the
// type code.
double TipoBaixa() {
    return F_Recebimento_Titulo != nullptr
               ? rtl::StrToFloatDef(rtl::Trim(F_Recebimento_Titulo->Edit3.Text()), 0)
               : 0;
}

double Empresa() {
    return F_Recebimento_Titulo != nullptr ? F_Recebimento_Titulo->EmpresaBaixa() : 0;
}

// Only the value 1 turns the company restriction on; a null or empty setting, or another number,
// leaves it off. The account search and VerificaConta both ask here, so the two apply the same
// rule.
bool EmpresaLocalConfigurada() {
    const rtl::Variant v = ValorConfiguracao("utiliza_empresa_local");
    return !v.IsNullOrEmpty() && v.AsFloat() == 1;
}

// Unlike TipoBaixa and Empresa, this dereferences the settlement screen without a test. Callers
// need F_Recebimento_Titulo to exist, which is why B_CancelaClick checks it first.
db::Query& Linhas() {
    return F_Recebimento_Titulo->Q_Recebimento_Titulo;
}

}  // namespace

TF_Recebimento_Titulo_Banco::TF_Recebimento_Titulo_Banco(Component* AOwner, std::string name)
    : TFilter(AOwner, std::move(name)) {
    SetCaption("Recebimento Título");
    SetBounds(0, 0, 640, 500);
    SetBorderIcons(0);
    Rotulo(Label1, *this, "Conta Corrente", 8, 48, 100);
    Poe(Edit3, *this, 8, 64, 100, 21);
    Edit3.OnExit = Bind(this, &TF_Recebimento_Titulo_Banco::Edit3Exit);
    Poe(b_conta, *this, 112, 64, 21, 21);
    b_conta.SetHint("Pesquisa conta corrente");
    Poe(Label_Conta, *this, 140, 68, 300, 13);
    Rotulo(Label2, *this, "Banco", 8, 92, 60);
    Poe(Label_Banco, *this, 70, 92, 50, 13);
    Poe(Label_NomeBanco, *this, 124, 92, 200, 13);
    Rotulo(Label3, *this, "Agência", 330, 92, 60);
    Poe(Label_Agencia, *this, 392, 92, 50, 13);
    Poe(Label_NomeAgencia, *this, 446, 92, 180, 13);
    Rotulo(Label4, *this, "Histórico", 8, 112, 100);
    Poe(Edit5, *this, 8, 128, 60, 21);
    Edit5.OnExit = Bind(this, &TF_Recebimento_Titulo_Banco::Edit5Exit);
    Poe(b_historico, *this, 72, 128, 21, 21);
    b_historico.SetHint("Pesquisa histórico");
    Poe(Label_Historico, *this, 100, 132, 300, 13);
    Rotulo(Label5, *this, "Espécie", 8, 156, 60);
    Poe(Edit6, *this, 8, 172, 60, 21);
    Poe(b_especie, *this, 72, 172, 21, 21);
    b_especie.SetHint("Pesquisa espécie");
    Rotulo(Label6, *this, "Documento", 120, 156, 100);
    Poe(Edit7, *this, 120, 172, 150, 21);
    Edit7.SetText("-");
    Edit7.OnExit = Bind(this, &TF_Recebimento_Titulo_Banco::Edit7Exit);
    Rotulo(Label7, *this, "Data", 280, 156, 60);
    Poe(DateEdit1, *this, 280, 172, 100, 21);
    Rotulo(Label8, *this, "Total", 400, 156, 60);
    Poe(Label9, *this, 400, 176, 120, 13);
    Poe(Label14, *this, 530, 176, 100, 13);
    Poe(GroupBox1, *this, 8, 200, 620, 260);
    GroupBox1.SetCaption("Títulos Selecionados");
    Poe(DBGrid1, GroupBox1, 8, 18, 510, 232);
    DBGrid1.SetReadOnly(true);
    // The grid is bound to the settlement screen's own dataset, so an edit or deletion made here
    // acts on the same rows that screen holds. Without that screen the form can still be built,
    // with an unbound grid.
    if (F_Recebimento_Titulo != nullptr)
        DBGrid1.SetDataSource(&F_Recebimento_Titulo->DS_Recebimento_Titulo);
    DBGrid1.AddColumn("CODIGO_ESPECIE", "Espécie", 50);
    DBGrid1.AddColumn("NUMERO_TITULO", "Título", 80);
    DBGrid1.AddColumn("VALOR_BRUTO", "Bruto", 80);
    DBGrid1.AddColumn("ACRESCIMOS", "Acréscimos", 80);
    DBGrid1.AddColumn("DESCONTOS", "Descontos", 80);
    DBGrid1.AddColumn("VALOR_LIQUIDO", "Líquido", 80);
    DBGrid1.OnDblClick = Bind(this, &TF_Recebimento_Titulo_Banco::B_ModificaClick);
    Poe(B_Modifica, GroupBox1, 526, 18, 86, 25);
    B_Modifica.SetCaption("Modifica");
    B_Modifica.OnClick = Bind(this, &TF_Recebimento_Titulo_Banco::B_ModificaClick);
    Poe(B_Exclui, GroupBox1, 526, 48, 86, 25);
    B_Exclui.SetCaption("Exclui");
    B_Exclui.OnClick = Bind(this, &TF_Recebimento_Titulo_Banco::B_ExcluiClick);
    Modifica1.SetCaption("&Modifica");
    Modifica1.SetShortCut(VK_RETURN);
    Modifica1.OnClick = Bind(this, &TF_Recebimento_Titulo_Banco::B_ModificaClick);
    Exclui1.SetCaption("&Exclui");
    Exclui1.SetShortCut(ShortCut(VK_DELETE, ssCtrl));
    // The shortcut and the menu item do not pass through the button, so the button's state is
    // tested here. Without the test, Ctrl+Del would still delete a line while B_Exclui is
    // disabled.
    Exclui1.OnClick = [this](Component* s) {
        if (B_Exclui.Enabled())
            B_ExcluiClick(s);
    };
    PopupMenu2.Items().Add(&Modifica1);
    PopupMenu2.Items().Add(&Exclui1);
    DBGrid1.SetPopupMenu(&PopupMenu2);

    b_conta.OnClick = [this](Component*) {
        Edit3.SetFocus();
        Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
        std::string sql =
            "SELECT /*PRG#4327*/ C.NUMERO_CONTA \"Conta\", C.NOME \"Nome\", A.NOME \"Agência\""
            "  FROM VELTA_FIN.CONTA_CORRENTE C"
            "  JOIN VELTA_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA"
            " WHERE C.ATIVA = 'S' AND C.NOME LIKE :WordSearch"
            "   AND VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:tipo_baixa,"
            "       C.SEQUENCIAL_CONTA_CORRENTE) = 1";
        // Read once, so that the filter text and its codigo_empresa parameter are added together
        // or not at all. Reading the setting twice could leave the statement and its parameters
        // out of step.
        const bool local = EmpresaLocalConfigurada();
        if (local)
            sql += velta::liquidacao::kFiltroEmpresaConta;
        p->Query.SQL().SetText(sql + " ORDER BY 2");
        p->Query.ParamByName("tipo_baixa").SetAsFloat(TipoBaixa());
        if (local)
            p->Query.ParamByName("codigo_empresa").SetAsFloat(Empresa());
        p->ResultField = 1;
        p->WordSearch = true;
        const rtl::Variant v = p->Open();
        if (v.IsNullOrEmpty())
            return;
        // Setting the text does not look the account up, so VerificaConta is called at once to
        // fill the labels and seq_conta. A cancelled search returns earlier and leaves the current
        // account alone.
        Edit3.SetText(v.AsString());
        VerificaConta();
    };
    b_historico.OnClick = [this](Component*) {
        Edit5.SetFocus();
        Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
        p->Query.SQL().SetText(
            "SELECT /*PRG#4327*/ DESCRICAO \"Descrição\", CODIGO_HISTORICO_BANCARIO \"Código\""
            "  FROM VELTA_FIN.HISTORICO_BANCARIO WHERE DESCRICAO LIKE :wordsearch ORDER BY 1");
        // The result column is counted from 1: the description is first for display and searching,
        // and the code in column 2 is what goes into Edit5.
        p->ResultField = 2;
        p->WordSearch = true;
        const rtl::Variant v = p->Open();
        if (v.IsNullOrEmpty())
            return;
        Edit5.SetText(rtl::FloatToStr(v.AsFloat()));
        Historico(true);
    };
    // Only species of type 'C' are offered. The choice goes straight into Edit6 with no lookup
    // afterwards, as no other field on the form depends on it.
    b_especie.OnClick = [this](Component*) {
        Edit6.SetFocus();
        Owned<TF_PesquisaGlobal> p(Create<TF_PesquisaGlobal>(this));
        p->Query.SQL().SetText(
            "SELECT /*PRG#4327*/ CODIGO_ESPECIE_MOVIMENTO \"Espécie\", TIPO \"Tipo\""
            "  FROM VELTA_FIN.ESPECIE_MOVIMENTO WHERE TIPO = 'C' ORDER BY 1");
        p->ResultField = 1;
        const rtl::Variant v = p->Open();
        if (!v.IsNullOrEmpty())
            Edit6.SetText(v.AsString());
    };
    for (Edit* e : {&Edit3, &Edit5, &Edit6}) {
        SpeedButton* b = e == &Edit3 ? &b_conta : e == &Edit5 ? &b_historico : &b_especie;
        // The button pointer is captured by value because the loop variables end with each pass,
        // while the buttons live as long as the form. Testing Enabled keeps F3 from changing a
        // field whose search the settlement type or the history has locked.
        e->OnKeyDown = [b](Component*, Word& k, ShiftState) {
            if (k == VK_F3 && b->Enabled())
                b->Click();
        };
    }
    OnShow = Bind(this, &TF_Recebimento_Titulo_Banco::FormShow);
    // The receipt line form is created with this form as its owner, and the raw pointer is kept
    // for the modify and delete handlers. The global is pointed at the same instance.
    detalhe_ = Create<TF_Recebimento_Titulo_Banco_Detalhe>(this);
    F_Recebimento_Titulo_Banco_Detalhe = detalhe_;
}

TF_Recebimento_Titulo_Banco::~TF_Recebimento_Titulo_Banco() {
    // Each global is cleared only if it still refers to this form's instance. If another instance
    // has since been published, its pointer must survive this destructor.
    if (F_Recebimento_Titulo_Banco_Detalhe == detalhe_)
        F_Recebimento_Titulo_Banco_Detalhe = nullptr;
    if (F_Recebimento_Titulo_Banco == this)
        F_Recebimento_Titulo_Banco = nullptr;
}

void TF_Recebimento_Titulo_Banco::FormShow(Component*) {
    const rtl::Variant numeracao = ValorConfiguracao("gera_doc_sequencial_bancario");
    numeracao_ = !numeracao.IsNullOrEmpty() && numeracao.AsFloat() == 1;
    if (numeracao_) {
        // With automatic numbering, the movement key is drawn when the form opens, so it can be
        // offered as the document number. Grava uses this same value as the key: if 1500 is drawn
        // and the user types another document, the key stays 1500. Each showing of the form draws
        // a new number.
        seq_movimento_bancario = ProximoValorSequencia("velta_fin.sq_movimento_bancario");
        Edit7.SetText(rtl::FormatFloat("0", seq_movimento_bancario));
    }
    // These controls are enabled before the type's rules are applied, since the code below narrows
    // them again. b_especie, for example, is set once more by Historico when there is a history
    // code; with an empty code it stays enabled.
    for (Control* c : {static_cast<Control*>(&Edit3), static_cast<Control*>(&Edit6),
                       static_cast<Control*>(&DateEdit1), static_cast<Control*>(&b_especie),
                       static_cast<Control*>(&B_Exclui)})
        c->SetEnabled(true);
    db::Params p;
    p.CreateParam("tipo").SetAsFloat(TipoBaixa());
    // The outer join keeps the type's row even when it has no default account, so its history and
    // permissions still arrive and only the account number is blank. An inner join would lose them
    // all.
    const auto tipo = framework::FirstRow(
        "SELECT /*PRG#4327*/ C.NUMERO_CONTA, NVL(T.PERMITE_ALTERAR_CONTA, 0) PERMITE_ALTERAR_CONTA,"
        "       T.CODIGO_HISTORICO_BANCARIO,"
        "       NVL(T.PERMITE_ALTERAR_HISTORICO, 0) PERMITE_ALTERAR_HISTORICO"
        "  FROM VELTA_FIN.TIPO_BAIXA T"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE C"
        "    ON C.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
        " WHERE T.CODIGO_TIPO_BAIXA = :tipo",
        p);
    // Without a row for the type, both permissions are false: the account and history fields
    // become read-only and their search buttons are disabled. A null permission counts as 0, with
    // the same effect.
    const bool alteraConta = tipo && tipo->Field("PERMITE_ALTERAR_CONTA").AsFloat() != 0;
    const bool alteraHistorico = tipo && tipo->Field("PERMITE_ALTERAR_HISTORICO").AsFloat() != 0;
    Edit3.SetText(tipo ? tipo->Field("NUMERO_CONTA").AsString() : "");
    Editavel(Edit3, alteraConta);
    b_conta.SetEnabled(alteraConta);
    const rtl::Variant historico =
        tipo ? tipo->Field("CODIGO_HISTORICO_BANCARIO") : rtl::Variant::Null();
    if (!historico.IsNullOrEmpty())
        Edit5.SetText(rtl::FloatToStr(historico.AsFloat()));
    // Called without messages, because an empty default history is no user error while the form is
    // opening. It must follow the assignment of Edit5, whose text it looks up.
    Historico(false);
    Editavel(Edit5, alteraHistorico);
    b_historico.SetEnabled(alteraHistorico);
}

// Looks the typed number up among the accounts allowed for the settlement type, also limited to
// the company when that setting is on. seq_conta and the labels change only on success; on failure
// they keep their earlier values, so a caller about to use seq_conta must test the result.
bool TF_Recebimento_Titulo_Banco::VerificaConta() {
    const bool local = EmpresaLocalConfigurada();
    db::Params p;
    p.CreateParam("conta").SetAsString(rtl::Trim(Edit3.Text()));
    p.CreateParam("tipo_baixa").SetAsFloat(TipoBaixa());
    if (local)
        p.CreateParam("codigo_empresa").SetAsFloat(Empresa());
    const auto conta = framework::FirstRow(velta::liquidacao::SqlContaBaixa(local), p);
    if (!conta) {
        Erro("Número de Conta Corrente Inválido !");
        Edit3.SetFocus();
        return false;
    }
    seq_conta = conta->Field("SEQUENCIAL_CONTA_CORRENTE").AsFloat();
    Label_Conta.SetCaption(conta->Field("NOME_CONTA").AsString());
    Label_Banco.SetCaption(conta->Field("CODIGO_BANCO").AsString());
    Label_Agencia.SetCaption(conta->Field("CODIGO_AGENCIA").AsString());
    Label_NomeBanco.SetCaption(conta->Field("NOME_BANCO").AsString());
    Label_NomeAgencia.SetCaption(conta->Field("NOME_AGENCIA").AsString());
    return true;
}

void TF_Recebimento_Titulo_Banco::Edit3Exit(Component*) {
    VerificaConta();
}

void TF_Recebimento_Titulo_Banco::Historico(bool mensagem) {
    const std::string codigo = rtl::Trim(Edit5.Text());
    // An empty code returns before the query, so the species and its lock stay as they were. Focus
    // is moved back only when a message was shown, and only if the field can take it.
    if (codigo.empty()) {
        if (mensagem)
            Erro("Histórico Inexistente !");
        Label_Historico.SetCaption("-");
        if (mensagem && Edit5.CanFocus())
            Edit5.SetFocus();
        return;
    }
    db::Params p;
    // Text that is not a number is looked up as code -1, so it follows the same path as any other
    // code instead of raising a conversion error.
    p.CreateParam("codigo").SetAsFloat(rtl::StrToFloatDef(codigo, -1));
    const auto h = framework::FirstRow(
        "SELECT /*PRG#4327*/ DESCRICAO, CODIGO_ESPECIE_MOVIMENTO,"
        "       NVL(PERMITE_ALTERAR_ESPECIE, 0) PERMITE_ALTERAR_ESPECIE"
        "  FROM VELTA_FIN.HISTORICO_BANCARIO WHERE CODIGO_HISTORICO_BANCARIO = :codigo",
        p);
    // A code with no row gives no message even when `mensagem` is true: description and species
    // are blanked and the species is locked. B_OKClick then stops on the empty species.
    Label_Historico.SetCaption(h ? h->Field("DESCRICAO").AsString() : "");
    // Each lookup replaces the species, so one typed by hand is overwritten when the user leaves
    // the history field again.
    Edit6.SetText(h ? h->Field("CODIGO_ESPECIE_MOVIMENTO").AsString() : "");
    const bool altera = h && h->Field("PERMITE_ALTERAR_ESPECIE").AsFloat() != 0;
    Editavel(Edit6, altera);
    b_especie.SetEnabled(altera);
}

void TF_Recebimento_Titulo_Banco::Edit5Exit(Component*) {
    Historico(true);
}

// The check applies only under automatic numbering; otherwise it returns true without a query. A
// document counts as used only when account, number and species all match, so document 1500 may
// exist once for each species of an account and again in another account.
bool TF_Recebimento_Titulo_Banco::VerificaDocumento() {
    if (!numeracao_)
        return true;
    db::Params p;
    p.CreateParam("conta").SetAsFloat(seq_conta);
    p.CreateParam("documento").SetAsString(rtl::Trim(Edit7.Text()));
    p.CreateParam("especie").SetAsString(rtl::Trim(Edit6.Text()));
    const auto usado = framework::FirstRow(
        "SELECT /*PRG#4327*/ 1 FROM VELTA_FIN.MOVIMENTO_BANCARIO"
        " WHERE SEQUENCIAL_CONTA_CORRENTE = :conta AND DOCUMENTO = :documento"
        "   AND CODIGO_ESPECIE_MOVIMENTO = :especie",
        p);
    if (!usado)
        return true;
    Erro("ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !");
    Edit7.SetFocus();
    return false;
}

void TF_Recebimento_Titulo_Banco::Edit7Exit(Component*) {
    // seq_conta is 0 until an account has been verified, and before that there is no account to
    // search for duplicates in.
    if (seq_conta != 0)
        VerificaDocumento();
}

// Walks the shared dataset, so the cursor is saved first and put back afterwards; otherwise the
// grid would lose the user's selected line. Null amounts are skipped, and adding in Currency
// avoids binary rounding drift: 0.10 added to 0.20 gives exactly 0.30. This figure is for display,
// while Grava takes its own sum from the work table.
std::string TF_Recebimento_Titulo_Banco::Total() const {
    Currency total;
    db::Query& q = Linhas();
    const db::Bookmark marca = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next())
        if (!q.FieldByName("VALOR_LIQUIDO").IsNull())
            total += Currency::FromDouble(q.FieldByName("VALOR_LIQUIDO").AsFloat());
    // With no rows there is no position to return to, and the total stays zero.
    if (!q.IsEmpty())
        q.GotoBookmark(marca);
    return rtl::FormatFloat("#,###,###,##0.00", total.ToDouble());
}

void TF_Recebimento_Titulo_Banco::AtualizaTotal() {
    Label9.SetCaption(Total());
}

// The button, the grid's double click and the menu item all arrive here. The total is recomputed
// after the line form returns, whether or not the user changed anything.
void TF_Recebimento_Titulo_Banco::B_ModificaClick(Component*) {
    if (Linhas().IsEmpty())
        return;
    detalhe_->AlteraRegistro(Linhas());
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::B_ExcluiClick(Component*) {
    if (Linhas().IsEmpty())
        return;
    detalhe_->ExcluiLinha(Linhas());
    AtualizaTotal();
}

void TF_Recebimento_Titulo_Banco::B_OKClick(Component*) {
    // The account comes first because it refreshes seq_conta, which the document check uses in its
    // query. Each check shows its own message, so this only has to return and leave the form open.
    if (!VerificaConta() || !VerificaDocumento())
        return;
    if (rtl::Trim(Edit3.Text()).empty() || rtl::Trim(Edit6.Text()).empty() ||
        DateEdit1.Date() == 0 || rtl::Trim(Edit5.Text()).empty()) {
        Erro("Falta Dados !");
        return;
    }
    try {
        Grava();
    } catch (const velta::settlement::ETituloAlterado& e) {
        // Nothing was kept; the list shows what the other workstation did.
        Erro(e.Message());
        // Pending line edits are dropped before the list is read again, since they were made
        // against titles that have changed meanwhile.
        Linhas().CancelUpdates();
        F_Recebimento_Titulo->Reativa_Sql();
        Close();
        return;
    }
    F_Recebimento_Titulo->Reativa_Sql();
    Close();
}

// The movement and its receipts, and the titles in step with them: all of
// it or nothing.
void TF_Recebimento_Titulo_Banco::Grava() {
    db::Query& linhas = Linhas();
    // The lines are the work rows of the run (a line dropped is deleted
    // there): their sum in whole cents, each amount having two decimals.
    const auto soma = framework::FirstRow(
        "SELECT /*PRG#4327*/ NVL(SUM(ROUND(VALOR_LIQUIDO * 100)), 0) CENTAVOS"
        "  FROM WORK_RECEBIMENTO");
    // Lines of 10.10 and 20.25 arrive as 1010 and 2025, sum to 3035 and become 30.35. The outer
    // NVL turns the null sum of an empty table into 0.
    const Currency total = Currency::FromCents(
        soma ? static_cast<std::int64_t>(soma->Field("CENTAVOS").AsFloat()) : 0);
    db::Database& banco = framework::DataBase();
    db::Query& movimento = F_Recebimento_Titulo->Q_Movimento;
    db::Database::Savepoint unidade(banco);
    try {
        // Runs inside the savepoint and before the insert, so if it throws, no movement has been
        // posted yet.
        F_Recebimento_Titulo->ConfereLinhasTrabalho();
        movimento.Insert();
        // Under automatic numbering the key is the one drawn in FormShow; otherwise it is drawn
        // only now, so a cancelled dialog uses up no number in that mode.
        const double chave = numeracao_ ? seq_movimento_bancario
                                        : ProximoValorSequencia("velta_fin.sq_movimento_bancario");
        movimento.FieldByName("SEQUENCIAL_MOVIMENTO_BANCARIO").SetAsFloat(chave);
        movimento.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(seq_conta);
        // Dates are day counts with the time as the fraction, so floor keeps the day alone:
        // 45000.75 becomes 45000. The work rows receive the same value below, so movement and
        // receipts carry one date.
        movimento.FieldByName("DATA").SetAsDateTime(std::floor(DateEdit1.Date()));
        movimento.FieldByName("CODIGO_HISTORICO")
            .SetAsFloat(rtl::StrToIntDef(rtl::Trim(Edit5.Text()), 0));
        movimento.FieldByName("CODIGO_ESPECIE_MOVIMENTO").SetAsString(rtl::Trim(Edit6.Text()));
        movimento.FieldByName("DOCUMENTO").SetAsString(Edit7.Text());
        movimento.FieldByName("ORIGEM").SetAsString("R");
        movimento.FieldByName("VALOR").SetAsFloat(total.ToDouble());
        movimento.Post();
        // Post only stores the record in the dataset; ApplyUpdates sends it to the database. This
        // has to come before the receipts, which refer to the movement's key.
        movimento.ApplyUpdates();
        db::Params p;
        p.CreateParam("movimento").SetAsFloat(chave);
        p.CreateParam("data").SetAsDateTime(std::floor(DateEdit1.Date()));
        // There is no condition, so all work rows are tied to the movement. The insert below reads
        // key and date from these rows and would copy old or null values if it ran first.
        banco.ExecSQL(
            "UPDATE WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :movimento,"
            " DATA = :data",
            p);
        // Makes one receipt for each work row that finds its title; the join also supplies the
        // title's index as the receipt's currency. Null amounts and ledger accounts are stored as
        // 0.
        banco.ExecSQL(
            "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
            " SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1,"
            " CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1,"
            " DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2,"
            " MOEDA_RECEBIMENTO, USUARIO, DATA_CRIACAO)"
            " SELECT /*PRG#4327*/ VELTA_FIN.SQ_RECEBIMENTO_TITULO.NEXTVAL,"
            "        W.SEQUENCIAL_MOVIMENTO_BANCARIO, W.SEQUENCIAL_TITULO_RECEBER,"
            "        NVL(W.CONTA_ACRESCIMO1, 0), NVL(W.CODIGO_TIPO_BAIXA, 0),"
            "        NVL(W.VALOR_BRUTO, 0), NVL(W.VALOR_LIQUIDO, 0), NVL(W.ACRESCIMO1, 0),"
            "        NVL(W.ACRESCIMO2, 0), NVL(W.DESCONTO1, 0), NVL(W.DESCONTO2, 0), W.DATA,"
            "        NVL(W.CONTA_ACRESCIMO2, 0), NVL(W.CONTA_DESCONTO1, 0),"
            "        NVL(W.CONTA_DESCONTO2, 0), T.CODIGO_INDICE, USER, SYSDATE"
            "   FROM WORK_RECEBIMENTO W JOIN VELTA_FIN.TITULO_RECEBER T"
            "     ON T.SEQUENCIAL_TITULO_RECEBER = W.SEQUENCIAL_TITULO_RECEBER"
            "  ORDER BY W.SEQUENCIAL_TITULO_RECEBER");
        db::Params m;
        m.CreateParam("movimento").SetAsFloat(chave);
        banco.ExecSQL(
            "BEGIN VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA_MOVIMENTO(:movimento); END;", m);
        // Must stay the last statement of the block, so that the unit is kept only after the
        // package procedure has returned without an error.
        unidade.Keep();
    } catch (...) {
        // Removes the unsent or rejected movement from the settlement screen's dataset, so a later
        // attempt does not send it again. The bare throw keeps the exception's type, which
        // B_OKClick relies on to recognise a changed title.
        movimento.CancelUpdates();
        throw;
    }
    // Marks the movement as no longer pending, and only after the unit is kept. The line edits are
    // then cancelled rather than applied, because the receipts were already built from the work
    // table.
    movimento.CommitUpdates();
    linhas.CancelUpdates();
}

void TF_Recebimento_Titulo_Banco::B_CancelaClick(Component* Sender) {
    // The inherited cancel runs first, then the pending line changes are dropped, so edits made in
    // this dialog do not stay behind in the settlement screen's list.
    TFilter::B_CancelaClick(Sender);
    if (F_Recebimento_Titulo != nullptr)
        Linhas().CancelUpdates();
}

VELTA_REGISTER_FORM(TF_Recebimento_Titulo_Banco)
