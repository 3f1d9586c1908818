// The actions of the invoiced-notes screen that change billed notes:
// undoing the billing of an order, cancelling a printed note, releasing
// printed notes for a new print, the body observations of the selected
// notes, the volumes of the load's notes and the load's delivery order.

#include "billing/console/RP_Ordem_Carregamento.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_Nota_Faturada_Volumes.h"
#include "billing/invoiced_notes/U_Nota_Fiscal_Cancela.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/reports/U_Preview.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

const char* const kInformacao = ".:: Informação ::.";

// Requires marked rows and the grid's current row among them: with rows 1 and 3 marked and the
// cursor on row 2 the selection is refused. The message and the return of focus to the grid happen
// here, so a caller has nothing to do but leave.
bool SelecaoValida(TF_Nota_Faturada& f) {
    if (f.DBGrid1.SelectedRows().empty() || !f.DBGrid1.CurrentRowSelected()) {
        MessageBox("ATENÇÃO: É necessário selecionar a(s) nota(s) !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        if (f.DBGrid1.CanFocus())
            f.DBGrid1.SetFocus();
        return false;
    }
    return true;
}

}  // namespace

void TF_Nota_Faturada::B_DesfazerClick(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    if (MessageBox("Deseja desfazer faturamento?", ".:: Confirmação ::.",
                   MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The console's connection is used while the console exists; otherwise the one of the notes
    // query.
    db::Database& banco = F_Faturamento != nullptr ? F_Faturamento->Q_Romaneio.GetDatabase()
                                                   : Q_Nota_Fiscal.GetDatabase();
    // A transaction is started just when none is running. The commit and rollback below test
    // InTransaction and not this flag, so a transaction that was already open also ends here.
    const bool propria = !banco.InTransaction();
    if (propria)
        banco.StartTransaction();
    try {
        db::Params p;
        p.CreateParam("seq_romaneio").SetAsFloat(RomaneioAtual());
        p.CreateParam("sequencial_pedido")
            .SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_PEDIDO").Value());
        framework::Execute(
            SqlLines({"BEGIN ",
                      " VELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO(:seq_romaneio, "
                      ":sequencial_pedido); ",
                      "END;"}),
            p);
        if (banco.InTransaction())
            banco.Commit();
    } catch (...) {
        if (banco.InTransaction())
            banco.Rollback();
        // Passing the exception on skips the completion message and the refresh below.
        throw;
    }
    MessageBox("Processamento Concluído!", kInformacao, MB_OK | MB_ICONINFORMATION);
    Ativa_Query(RomaneioAtual());
    // Label3 takes LINHA from the last row, so the cursor has to be moved there first; an empty
    // list shows "0".
    Q_Nota_Fiscal.Last();
    Label3.SetCaption(Q_Nota_Fiscal.IsEmpty() ? "0"
                                              : Q_Nota_Fiscal.FieldByName("LINHA").AsString());
    Label4.SetCaption(
        rtl::FormatFloat("###,###,##0.00", Q_Total.FieldByName("VALOR_TOTAL").AsFloat()));
}

void TF_Nota_Faturada::b_CancelarClick(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    // All three settings must be 1 for the refusal; with any other combination the cancellation
    // goes on in this screen.
    if (utiliza_nfe == 1 && tipo_ambiente == 1 && tipo_emissor == 1) {
        MessageBox("Para cancelar a(s) nota(s) selecionada(s) utilize o Emissor Velta.",
                   kInformacao, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Written before the dialog opens, so the entry is made even if the user then closes the
    // dialog without cancelling the note.
    Auditoria("(Cancelamento) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString(),
              "update");
    {
        Owned<TF_Nota_Fiscal_Cancela> dialogo(App().CreateForm<TF_Nota_Fiscal_Cancela>());
        F_Nota_Fiscal_Cancela = dialogo.get();
        // Its destructor runs however the block is left, exceptions included. Being declared after
        // dialogo, it is destroyed first, so the global pointer is cleared before the form it
        // points to goes away. The notes are closed and reopened to show what the dialog changed.
        struct Reabre {
            TF_Nota_Faturada& f;
            ~Reabre() {
                F_Nota_Fiscal_Cancela = nullptr;
                f.Q_Nota_Fiscal.Close();
                f.Q_Nota_Fiscal.Open();
            }
        } reabre{*this};
        dialogo->ShowModal();
    }
    Ativa_Query(RomaneioAtual());
    CalculaPeso();
}

void TF_Nota_Faturada::SpeedButton1Click(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    Auditoria("(Liberação) - Nota Saída: " + Q_Nota_Fiscal.FieldByName("NOTA_SAIDA").AsString(),
              "update");
    if (!SelecaoValida(*this))
        return;
    std::vector<rtl::Variant> notas;
    // Reading the marked rows moves the dataset's cursor; the bookmark brings it back to the
    // user's row afterwards.
    const db::Bookmark atual = Q_Nota_Fiscal.GetBookmark();
    for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
        Q_Nota_Fiscal.GotoBookmark(b);
        notas.push_back(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA").Value());
    }
    Q_Nota_Fiscal.GotoBookmark(atual);
    // The keys are stored under chave 0, where the update below looks them up, so this must come
    // before it. Answering No leaves the notes themselves unchanged.
    GravaClausulaIn(0, notas);
    if (MessageBox("Deseja liberar as Notas Selecionadas para uma nova impressão? ",
                   ".:: Confirmação ::.", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    db::Params nenhum;
    // Each listed note gets its number raised by 1000 and situation 'G': note 250 becomes 1250,
    // and a second release would make it 2250.
    framework::Execute(
        SqlLines({" update /*PRG#4492*/ velta_mat.nota_saida ",
                  "    set nota_saida = nota_saida + 1000, ", "        situacao = 'G'             ",
                  "  where sequencial_nota_saida in (select numero from "
                  "velta.clausula_in where chave = 0) "}),
        nenhum);
    MessageBox("Processo concluído com sucesso!", kInformacao, MB_OK | MB_ICONINFORMATION);
    Ativa_Query(RomaneioAtual());
}

void TF_Nota_Faturada::SpeedButton2Click(Component*) {
    Owned<TF_AtualizaObservacaoNota> editor(App().CreateForm<TF_AtualizaObservacaoNota>());
    F_AtualizaObservacaoNota = editor.get();
    // Clears the global pointer before editor destroys the form, also when ShowModal throws.
    struct Limpa {
        ~Limpa() { F_AtualizaObservacaoNota = nullptr; }
    } limpa;
    editor->ShowModal();
}

void TF_Nota_Faturada::b_volumesClick(Component*) {
    // The form is created at the first click with this screen as owner and is reused while the
    // pointer stays set, unlike the dialogs above, which live for one click.
    if (F_Nota_Faturada_Volumes == nullptr)
        F_Nota_Faturada_Volumes = Create<TF_Nota_Faturada_Volumes>(this);
    F_Nota_Faturada_Volumes->AlteraRegistro(Q_Nota_Fiscal);
}

void TF_Nota_Faturada::b_ordem_entregaClick(Component*) {
    if (Q_Nota_Fiscal.IsEmpty())
        return;
    // Works on the load of the current row, not on the marked rows: its notes in situation 'G' or
    // 'I' are all taken.
    db::Query notas("Q_NotasOrdemEntrega");
    notas.SQL().SetText(SqlLines(
        {"SELECT /*PRG#4492*/ DISTINCT N.sequencial_nota_saida sequencial_nota_saida, "
         "n.sequencial_romaneio ",
         "  FROM VELTA_MAT.Nota_Saida N, VELTA_VEN.Romaneio R",
         " WHERE n.sequencial_romaneio = r.sequencial_romaneio",
         "   AND r.sequencial_romaneio = :sequencial_romaneio", "   AND n.situacao IN ('G','I')",
         " ORDER BY n.sequencial_romaneio, n.sequencial_nota_saida"}));
    notas.ParamByName("sequencial_romaneio")
        .SetValue(Q_Nota_Fiscal.FieldByName("SEQUENCIAL_ROMANEIO").Value());
    notas.Open();
    std::vector<rtl::Variant> chaves;
    for (notas.First(); !notas.Eof(); notas.Next())
        chaves.push_back(notas.FieldByName("sequencial_nota_saida").Value());
    GravaClausulaIn(0, chaves);
    if (chaves.empty()) {
        MessageBox("Não há ordens de entrega a serem impressas !", kInformacao,
                   MB_OK | MB_ICONINFORMATION);
        return;
    }
    db::Query dados("Q_Ordem_Carregamento");
    dados.SQL().SetText(SqlOrdemCarregamento());
    std::shared_ptr<report::Report> relatorio = CriaOrdemCarregamento(dados);
    relatorio->DeviceType = "Screen";
    // Declared before preview and therefore destroyed after it: the report's dataset stays open
    // until the preview form is gone, and is then closed even if Execute throws.
    struct Fecha {
        db::Query& q;
        ~Fecha() {
            q.Close();
            F_Preview = nullptr;
        }
    } fecha{dados};
    Owned<TF_Preview> preview(Create<TF_Preview>(this));
    F_Preview = preview.get();
    preview->Execute(*relatorio);
}
