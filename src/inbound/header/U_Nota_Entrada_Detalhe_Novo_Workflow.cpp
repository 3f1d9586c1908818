// The inbound-invoice header: writing divergences off through the approval
// workflow. A company that writes them off by request (FORMA_BAIXAR_
// DIVERGENCIA not 0) sees the request's panel; while a request is pending
// or endorsed the header is locked, a rejected one opens it again, an
// approved one leaves it as it is. A company may also ask a confirmed login
// of a user listed for write-offs.

#include <functional>
#include <string>
#include <vector>

#include "framework/U_Login_Confirmacao.h"
#include "framework/global/Controls.h"
#include "framework/global/TelaEmCodigo.h"
#include "inbound/header/ConsultaNota.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::inbound;

namespace {

// Captions and values share the top of 6 and height of 13, which puts them on one line in the
// 26-pixel strips; only the left edge and width vary.
void Legenda(Label& l, WinControl& pai, const char* texto, int esquerda, int largura) {
    framework::Coloca(l, pai, esquerda, 6, largura, 13);
    l.SetCaption(texto);
}

void Valor(DBText& t, WinControl& pai, db::DataSource* fonte, const char* campo, int esquerda,
           int largura) {
    framework::Coloca(t, pai, esquerda, 6, largura, 13);
    t.SetDataSource(fonte);
    t.SetDataField(campo);
}

// An input of that kind disabled in the menu colour; how it was is kept in
// `volta`, which puts it back.
template <class T>
bool Trava(Component* c, std::vector<std::function<void()>>& volta) {
    // False means the component is of another kind, so the caller can try the next. An input that
    // was already disabled still gives true, which ends the caller's search.
    auto* w = dynamic_cast<T*>(c);
    if (w == nullptr)
        return false;
    // Only an input that is enabled now gets an undo step. Locking twice in a row therefore adds
    // nothing, and an input disabled beforehand is not enabled by the unlock. The colour is
    // captured before it is changed below.
    if (w->Enabled())
        volta.push_back([w, cor = w->Color()] {
            w->SetEnabled(true);
            w->SetColor(cor);
        });
    w->SetEnabled(false);
    w->SetColor(clMenu);
    return true;
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraWorkflow() {
    // Newest request first, because verificaWorkflow reads the first row alone. It also compares
    // the texts produced by this DECODE, so a changed word here must be changed there. Any other
    // code, null included, reads as Pendente.
    qryWorkflow.SQL().SetText(
        "SELECT /*PRG #1754*/ W.DATA, W.USUARIO, DECODE(W.SITUACAO, 'R', 'Reprovado', 'A',"
        " 'Aprovado', 'V', 'Vistado', 'Pendente') SITUACAO, W.JUSTIFICATIVA"
        " FROM VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW W"
        " WHERE W.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA"
        " ORDER BY W.ID_APROVACAO_DIVERG_WORKFLOW DESC");
    // The typed name is trimmed and put in upper case before comparing, so " user1 " finds USER1;
    // the stored name is compared as it is.
    Q_PermissaoBaixarDivergencias.SQL().SetText(
        "SELECT /*PRG #1754*/ U.* FROM VELTA_MAT.PARAMETRO_MATERIAIS_USUARIO_CP U"
        " WHERE U.CODIGO_EMPRESA = :CODIGO_EMPRESA AND U.USUARIO = TRIM(UPPER(:USUARIO))");
    // The write-off's stamp, and the request's.
    for (Panel* p : {&Panel36, &pnlWorkflow}) {
        // Both strips dock in the same place and start hidden; verificaWorkflow then shows one and
        // hides the other.
        p->SetParent(&tbsDivergenciaNota);
        p->SetAlign(Align::alBottom);
        p->SetHeight(26);
        p->SetBevelOuter(BevelCut::bvNone);
        p->SetVisible(false);
    }
    Legenda(lblDataBaixa, Panel36, "Data:", 8, 30);
    Valor(txtDataBaixa, Panel36, fonte_, "DATA_BAIXA_DIVERGENCIA", 42, 120);
    Legenda(lblUsuarioBaixa, Panel36, "Usuário:", 170, 44);
    Valor(txtUsuarioBaixa, Panel36, fonte_, "USUARIO_BAIXA_DIVERGENCIA", 218, 120);
    Legenda(lblJustificativaBaixa, Panel36, "Justificativa:", 346, 70);
    Valor(txtJustificativaBaixa, Panel36, fonte_, "JUSTIFICATIVA_BAIXA_DIVERGEN", 420, 500);
    // These values come from the request query, while those of the strip above are fields of the
    // note itself.
    Legenda(lblDataWorkflow, pnlWorkflow, "Data:", 8, 30);
    Valor(txtDataWorkflow, pnlWorkflow, &DS_Workflow, "DATA", 42, 120);
    Legenda(lblUsuarioWorkflow, pnlWorkflow, "Usuário:", 170, 44);
    Valor(txtUsuarioWorkflow, pnlWorkflow, &DS_Workflow, "USUARIO", 218, 100);
    Legenda(lblSituacaoWorkflow, pnlWorkflow, "Situação:", 326, 50);
    Valor(txtSituacaoWorkflow, pnlWorkflow, &DS_Workflow, "SITUACAO", 380, 80);
    Legenda(lblJustificativaWorkflow, pnlWorkflow, "Justificativa:", 468, 70);
    Valor(txtJustificativaWorkflow, pnlWorkflow, &DS_Workflow, "JUSTIFICATIVA", 542, 400);
}

// Queried on each call for the note's company, so a change of company or of the parameter is seen
// the next time verificaWorkflow runs.
double TF_Nota_Entrada_Detalhe_Novo::FormaBaixarDivergencia() {
    return NumeroNota(
        "SELECT /*PRG #1754*/ NVL(P.FORMA_BAIXAR_DIVERGENCIA, 0) FROM"
        " VELTA_MAT.NOTA_ENTRADA_PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
        {{"EMPRESA", Nota().FieldByName("CODIGO_EMPRESA").Value()}});
}

void TF_Nota_Entrada_Detalhe_Novo::verificaWorkflow() {
    if (FormaBaixarDivergencia() == 0) {
        b_reabrir.SetEnabled(false);
        b_reabrir.SetVisible(false);
        // The protocol takes the place of the hidden reopen button.
        btnProtocolo.SetLeft(b_reabrir.Left());
        ReabrirDivergncias1.SetEnabled(false);
        Panel36.SetVisible(true);
        pnlWorkflow.SetVisible(false);
        return;
    }
    // Puts the protocol button 8 pixels to the right of the reopen button: with a left of 300 and
    // a width of 90 it goes to 398.
    btnProtocolo.SetLeft(b_reabrir.Left() + b_reabrir.Width() + 8);
    b_reabrir.SetVisible(true);
    Panel36.SetVisible(false);
    pnlWorkflow.SetVisible(true);
    ReabreComNota(qryWorkflow, "SEQUENCIAL_NOTA_ENTRADA");
    // The button's caption serves as the state here. Under any other caption the request is not
    // looked at and the lock is neither set nor lifted, so a change to that text has to be made
    // here too.
    if (b_conferir_nota.Caption() != "&Fechar Nota") {
        b_reabrir.SetEnabled(false);
        return;
    }
    const std::string situacao = qryWorkflow.IsEmpty()
                                     ? std::string()
                                     : rtl::Trim(qryWorkflow.FieldByName("SITUACAO").AsString());
    // Returns before the unlock below, so a lock set while the request was pending stays in place
    // after approval.
    if (situacao == "Aprovado")
        return;
    if (situacao == "Pendente" || situacao == "Vistado") {
        BloqueiaPorWorkflow();
        return;
    }
    // No request, or a rejected one: the header is open again.
    if (bloqueadoWorkflow_) {
        bloqueadoWorkflow_ = false;
        // Undone from last to first, so the oldest state wins. If a white input was locked,
        // enabled elsewhere while still in the menu colour and locked again, the steps hold white
        // and then menu; run backwards, they end on white.
        for (auto it = destravaWorkflow_.rbegin(); it != destravaWorkflow_.rend(); ++it)
            (*it)();
        destravaWorkflow_.clear();
    }
    FecharNota1.SetEnabled(true);
    BaixarDivergncias1.SetEnabled(true);
    ReabrirDivergncias1.SetEnabled(false);
    b_reabrir.SetEnabled(false);
    const std::string s = Situacao();
    // Set after the undo steps so that it overrides what they restored. The letter is the note's
    // own situation, not the request's: "D" enables the button, and "V" does so unless the note is
    // still being inserted.
    b_baixar.SetEnabled(s == "D" || (s == "V" && Nota().State() != db::DatasetState::Insert));
    ExibeChaveAcesso();
}

// Applied again after anything re-enabled the surface; what it changes is
// added to what the unlock puts back.
void TF_Nota_Entrada_Detalhe_Novo::BloqueiaPorWorkflow() {
    bloqueadoWorkflow_ = true;
    // These entries have no undo step; verificaWorkflow sets them itself when it lifts the lock.
    FecharNota1.SetEnabled(false);
    BaixarDivergncias1.SetEnabled(false);
    ReabrirDivergncias1.SetEnabled(true);
    for (int i = 0; i < ComponentCount(); ++i) {
        Component* c = Components(i);
        std::vector<std::function<void()>>& v = destravaWorkflow_;
        if (Trava<DBEdit>(c, v) || Trava<DBLookupComboBox>(c, v) || Trava<DBMemo>(c, v) ||
            Trava<DBComboBox>(c, v) || Trava<ComboBox>(c, v) || Trava<Edit>(c, v) ||
            Trava<DBDateEdit>(c, v))
            continue;
        // Besides the inputs, only radio groups and buttons are touched. Grids, tabs and labels
        // keep their state, so a locked note can still be looked through.
        auto* controle = dynamic_cast<Control*>(c);
        if (controle == nullptr ||
            (dynamic_cast<DBRadioGroup*>(c) == nullptr &&
             dynamic_cast<SpeedButton*>(c) == nullptr && dynamic_cast<Button*>(c) == nullptr))
            continue;
        // These four buttons are enabled even if they were off before, so the user can still
        // leave, start another note or reopen this one.
        const bool ativo = c == &B_Novo || c == &B_Grava || c == &B_Sair || c == &b_reabrir;
        // A step is recorded only where the state really changes, so a repeated pass over a locked
        // form adds none.
        if (controle->Enabled() != ativo)
            v.push_back([controle, antes = controle->Enabled()] { controle->SetEnabled(antes); });
        controle->SetEnabled(ativo);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::verificaAdvertenciaObrigatoria(bool workflow) {
    const rtl::Variant chave = Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    // The validation runs before the count, so the count sees the divergences as they stand after
    // it.
    ExecutaNota("BEGIN VELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;",
                {{"SEQUENCIAL_NOTA", chave}});
    if (NumeroNota("SELECT /*PRG #1754*/ COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
                   " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.TIPO = 'O'",
                   {{"NOTA", chave}}) == 0)
        return;
    MessageBox(std::string(workflow ? "Para baixar divergências pelo workflow é necessário "
                                      "resolver todas as divergências do tipo "
                                    : "É necessário resolver todas as divergências do tipo ") +
                   "\"Obrigatório!\"",
               ".:: Informação ::.", MB_OK | MB_ICONINFORMATION);
    // Ends the caller's action as well as this method, so whatever follows the call runs only when
    // no divergence of type 'O' is left. The argument changes the wording and not the test.
    rtl::Abort();
}

bool TF_Nota_Entrada_Detalhe_Novo::PermiteBaixarDivergencia() {
    const rtl::Variant empresa = Nota().FieldByName("CODIGO_EMPRESA").Value();
    // Only a parameter of 1 asks for the login; for any other value the write-off is allowed
    // without one.
    if (NumeroNota("SELECT /*PRG #1754*/ NVL(P.PERMITE_BAIXAR_DIVERGENCIA_NE, 0) FROM"
                   " VELTA_MAT.PARAMETRO_MATERIAIS P WHERE P.CODIGO_EMPRESA = :EMPRESA",
                   {{"EMPRESA", empresa}}) != 1)
        return true;
    Owned<TF_Login_Confirmacao> login(Create<TF_Login_Confirmacao>(this));
    F_Login_Confirmacao = login.get();
    // Clears the global pointer on every way out, exceptions included. Being declared after the
    // owner of the form it is destroyed first, so the pointer is gone before the form is.
    struct Solta {
        ~Solta() { F_Login_Confirmacao = nullptr; }
    } solta;
    try {
        login->ShowModal();
        if (!login->conectou)
            return false;
        Q_PermissaoBaixarDivergencias.Close();
        Q_PermissaoBaixarDivergencias.ParamByName("CODIGO_EMPRESA").SetValue(empresa);
        // The permission is looked up for the user who confirmed in the dialog, who may be someone
        // other than the one working on the note.
        Q_PermissaoBaixarDivergencias.ParamByName("USUARIO").SetAsString(login->Usuario.Text());
        Q_PermissaoBaixarDivergencias.Open();
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
        // An error in the login or the query counts as a refusal and shows no message here, while
        // an abort is passed on to end the caller's action.
        return false;
    }
    if (!Q_PermissaoBaixarDivergencias.IsEmpty())
        return true;
    MessageBox(
        "ATENÇÃO! Usuário sem permissão para Baixar Divergência!\rVerifique em Parâmetros de "
        "Materiais, aba Compras, sub-aba Usuários!",
        ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
    return false;
}
