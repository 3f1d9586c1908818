// The inbound-invoice header: the divergences the database finds for the
// invoice (mandatory "O" block the close with "D", warnings "A" leave "V",
// none closes it "F"), their write-off with a justification, and their
// reopening.

#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/header/U_Consulta_Divergencia_Baixar.h"
#include "inbound/header/U_Consulta_Divergencia_Detalhe_Novo.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The tests run from the outside in: the list form must exist, its parameter query must be open,
// and it must hold a row before the field is read. If one of them fails the answer is false, and
// Verifica_Divergencia then opens its own detail dialog.
bool UsaConsole() {
    if (F_Nota_Entrada_Novo == nullptr || !F_Nota_Entrada_Novo->Q_NotaEntradaParametro.Active() ||
        F_Nota_Entrada_Novo->Q_NotaEntradaParametro.IsEmpty())
        return false;
    return F_Nota_Entrada_Novo->Q_NotaEntradaParametro.FieldByName("UTILIZA_CONSOLE_DIVERGENCIA")
               .AsString() == "1";
}

// The invoice's divergences of the kind not yet resolved.
double Pendentes(const rtl::Variant& nota, const char* tipo) {
    // A divergence with a null SITUACAO counts as pending, since NVL reads it as 'P'; only 'R' is
    // left out. Three rows of the kind with 'P', null and 'R' give 2.
    db::Params p;
    p.CreateParam("NOTA").SetValue(nota);
    p.CreateParam("TIPO").SetAsString(tipo);
    const auto linha = framework::FirstRow(
        "SELECT /*PRG #1754*/ COUNT(1) QUANTIDADE FROM VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
        " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA AND D.TIPO = :TIPO"
        " AND NVL(D.SITUACAO, 'P') <> 'R'",
        p);
    return linha ? linha->Field("QUANTIDADE").AsFloat() : 0;
}

// The checking itself happens in the database package and nothing comes back here. Callers
// therefore run this first and only then count or reload the divergences.
void ValidaNota(const rtl::Variant& nota) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_NOTA").SetValue(nota);
    framework::DataBase().ExecSQL(
        "BEGIN VELTA_MAT.PKG_NOTA_ENTRADA.VALIDAR_NOTA(:SEQUENCIAL_NOTA); END;", p);
}

}  // namespace

// Sets the outcome on the dataset only. FechaNota saves it afterwards through GravaComRetorno, so
// SITUACAO is not final when this method returns.
void TF_Nota_Entrada_Detalhe_Novo::Verifica_Divergencia() {
    // The procedures below read the invoice from the database, so edits still on the screen are
    // saved before they run.
    GravaEEdita();
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    ValidaNota(chave);
    {
        db::Params p;
        p.CreateParam("SEQUENCIAL_NOTA").SetValue(chave);
        framework::DataBase().ExecSQL(
            "BEGIN VELTA.PKG_RPL.ENABLE_REPLICATION_MODE; "
            "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_ITENS_OBS_TITULO(:SEQUENCIAL_NOTA); "
            "VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;",
            p);
    }
    // Both counts must follow ValidaNota, otherwise they would describe the invoice as it stood
    // before this validation.
    const double obrigatorias = Pendentes(chave, "O");
    bool advertencias = Pendentes(chave, "A") > 0;
    // An imported invoice's average costs follow its taxes; a failure there
    // leaves the invoice with a warning.
    if (nota.FieldByName("IMPORTADA").AsString() == "1") {
        try {
            atualizaDadosCustoMedioUnitario();
        } catch (const std::exception&) {
            // Raising advertencias by hand keeps the invoice from closing even without a row in
            // the table: with 0 mandatory and 0 warnings counted, a failed cost update still ends
            // in "V" and not in "F".
            encontrouDivergencia = true;
            advertencias = true;
        }
    }
    // The calls above may have left the dataset out of edit mode, and the fields below can only be
    // set inside it.
    if (!Editando())
        nota.Edit();
    if (obrigatorias > 0 || advertencias) {
        // Mandatory divergences outrank warnings: 1 "O" and 3 "A" give "D", while 0 "O" and 3 "A"
        // give "V".
        const bool bloqueia = obrigatorias > 0;
        nota.FieldByName("SITUACAO").SetAsString(bloqueia ? "D" : "V");
        nota.FieldByName("DESCRICAO_SITUACAO")
            .SetAsString(bloqueia ? "DIVERGÊNCIAS" : "ADVERTÊNCIAS");
        // An import must not stop at a modal window, so it only gets the flag. When the console is
        // in use the dialog stays closed as well.
        if (importacaoXMLEmAndamento) {
            encontrouDivergencia = true;
        } else if (!UsaConsole()) {
            Owned<TF_Consulta_Divergencia_Detalhe_Novo> detalhe(
                Create<TF_Consulta_Divergencia_Detalhe_Novo>(this));
            if (detalhe->Abre(chave.AsFloat()))
                detalhe->ShowModal();
        }
    } else {
        nota.FieldByName("SITUACAO").SetAsString("F");
        nota.FieldByName("DESCRICAO_SITUACAO").SetAsString("FECHADA");
        // Arms the webhook for the save that follows. b_conferir_notaClick set "N" beforehand, so
        // an invoice ending in "D" or "V" stays unarmed.
        EnviaWebHooks = "S";
    }
    if (V_Ressarcimento_Automatico != "N")
        atualizaRessarcimento();
    ReabreComNota(Q_Compra, "SEQUENCIAL_NOTA_ENTRADA");
    // Read again from the invoice after the refund update and the reload. In FechaNota these
    // button states are provisional, as AtualizaTelaAposGravar sets b_baixar once more after the
    // save.
    const bool advertencia = Situacao() == "V";
    b_baixar.SetEnabled(advertencia);
    b_reabrir.SetEnabled(false);
    BaixarDivergncias1.SetEnabled(advertencia);
    ReabrirDivergncias1.SetEnabled(false);
}

// Warnings are written off with a justification: directly, the invoice
// closes with the user and moment of the write-off; through the workflow, a
// request waits for its approvers. Mandatory divergences are resolved first.
void TF_Nota_Entrada_Detalhe_Novo::b_baixarClick(Component*) {
    // Disarmed at the start, so a request for approval or a cancelled dialog leads to no post.
    // Only the direct write-off below arms it again.
    EnviaWebHooks = "N";
    db::Dataset& nota = Nota();
    const rtl::Variant chave = nota.FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value();
    {
        db::Params p;
        p.CreateParam("NOTA").SetValue(chave);
        // An empty setting is sorted out before it is read as a number. With version 2, one 'RF'
        // row is enough to refuse, whatever its SITUACAO, because the query does not look at that
        // column.
        const rtl::Variant versao = ValorConfiguracao("VERSAO_CONTROLE_ESTOQUE");
        if (!versao.IsNullOrEmpty() && versao.AsFloat() == 2 &&
            framework::FirstRow("SELECT /*PRG #1754*/ D.SEQUENCIAL_NOTA_ENTRADA FROM"
                                " VELTA_MAT.NOTA_ENTRADA_DIVERGENCIA D"
                                " WHERE D.SEQUENCIAL_NOTA_ENTRADA = :NOTA"
                                " AND D.TIPO_DIVERGENCIA = 'RF'",
                                p)) {
            MessageBox("Não é possível baixar divergências do tipo Recepção Física.",
                       ".:: Atenção ::.", MB_OK | MB_ICONWARNING);
            rtl::Abort();
        }
    }
    if (!PermiteBaixarDivergencia())
        rtl::Abort();
    // Zero means the direct write-off; any other value takes the approval path, which leaves
    // through the return below and never sets "F" here.
    if (FormaBaixarDivergencia() != 0) {
        verificaAdvertenciaObrigatoria(true);
        // An approval request; the approvers decide outside the header.
        if (Pendentes(chave, "A") > 0) {
            std::string justificativa;
            if (TF_Consulta_Divergencia_Baixar::Justificativa(this, justificativa)) {
                if (!Editando())
                    nota.Edit();
                nota.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetAsString(justificativa);
                db::Params w;
                // The request gets its number from the sequence, while its date and user come from
                // the database session, not from the workstation.
                w.CreateParam("ID").SetAsFloat(
                    ProximoValorSequencia("VELTA_MAT.SQ_APROVACAO_DIVERG_WORKFLOW"));
                w.CreateParam("NOTA").SetValue(chave);
                framework::DataBase().ExecSQL(
                    "INSERT INTO VELTA_MAT.APROVACAO_DIVERGENCIA_WORKFLOW"
                    " (ID_APROVACAO_DIVERG_WORKFLOW, SEQUENCIAL_NOTA_ENTRADA, DATA, USUARIO,"
                    " SITUACAO) VALUES (:ID, :NOTA, SYSDATE, USER, 'P')",
                    w);
                // This save stores the justification; SITUACAO has not been touched.
                GravaEEdita();
            }
        }
        // Runs even when no warning was pending or the dialog was cancelled, so the screen follows
        // the workflow's present state.
        verificaWorkflow();
        return;
    }
    verificaAdvertenciaObrigatoria(false);
    std::string justificativa;
    if (TF_Consulta_Divergencia_Baixar::Justificativa(this, justificativa)) {
        if (!Editando())
            nota.Edit();
        nota.FieldByName("JUSTIFICATIVA_BAIXA_DIVERGEN").SetAsString(justificativa);
        // User and moment come from the database in one row, so they belong together. DUAL yields
        // exactly one row, which is why the result is used without a test.
        const auto agora =
            framework::FirstRow("SELECT /*PRG #1754*/ USER USUARIO, SYSDATE DATA FROM DUAL");
        nota.FieldByName("USUARIO_BAIXA_DIVERGENCIA").SetValue(agora->Field("USUARIO"));
        nota.FieldByName("DATA_BAIXA_DIVERGENCIA").SetValue(agora->Field("DATA"));
        nota.FieldByName("DESCRICAO_SITUACAO").SetAsString("FECHADA");
        nota.FieldByName("SITUACAO").SetAsString("F");
        EnviaWebHooks = "S";
        // Both "S" and "I" must be in place before GravaEEdita, because the webhook is posted
        // during the save and checks the two of them.
        Tipo_Operacao = "I";
        if (V_Ressarcimento_Automatico != "N")
            atualizaRessarcimento();
        GravaEEdita();
    }
    const std::string situacao = Situacao();
    // Reached after a cancelled dialog too: a write-off leaves "F" and locks the screen, a
    // cancelled one leaves for instance "V" and keeps it editable.
    ativaDesativaTela(situacao != "F" && situacao != "C" && situacao != "R");
}

// Does not set SITUACAO itself: the invoice is validated anew, the grid reloaded, and the rest
// left to verificaWorkflow.
void TF_Nota_Entrada_Detalhe_Novo::b_reabrirClick(Component*) {
    ValidaNota(Nota().FieldByName("SEQUENCIAL_NOTA_ENTRADA").Value());
    ReabreComNota(Q_Compra, "SEQUENCIAL_NOTA_ENTRADA");
    verificaWorkflow();
}
