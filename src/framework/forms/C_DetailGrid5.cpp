/*
 * Edits one record in a form, adding translated questions and explicit control over when typed
 * text is written to its field. The New, Save and close paths first run ExecutaOnExit and then
 * save through Grava, which does not flush the focused control itself. The shared base supplies
 * the save, delete and question steps.
 */
#include "framework/forms/C_DetailGrid5.h"

#include "framework/search/C_OrdenaTitulo.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_DetailGrid5* F_DetailGrid5 = nullptr;

TF_DetailGrid5::TF_DetailGrid5(Component* AOwner, std::string name)
    : TDetailGridComum(AOwner, std::move(name),
                       {"Gravar e inserir um registro", "Gravar e fechar a tela", "Fechar a janela",
                        ShortCut(VK_RETURN, 0), true}) {
    for (ToolButton* separador : {&Template_Separator1, &Template_Separator2}) {
        separador->SetParent(&ToolBar1);
        separador->SetStyle(ToolButtonStyle::tbsSeparator);
    }
    siLang_F_DetailGrid5.AddMessage(
        "IDS_0",
        {"Deseja excluir registro?", "Desea borrar el registro?", "Do you delete record?"});
    siLang_F_DetailGrid5.AddMessage("IDS_1", {"Dados alterados. Deseja gravar o registro?",
                                              "Desea gravar el registro?", "Do you save record?"});
}

std::string TF_DetailGrid5::TextoExcluir() const {
    return siLang_F_DetailGrid5.GetText("IDS_0");
}

std::string TF_DetailGrid5::TextoGravar() const {
    return siLang_F_DetailGrid5.GetText("IDS_1");
}

void TF_DetailGrid5::ExcluiRegistro(velta::db::Query& MTable, bool Pergunta, int Retorno) {
    // Without the question no dialog appears and the caller's answer decides: 6 deletes, 7 leaves
    // the row.
    ExcluiRegistroCorrente(MTable, Pergunta ? PerguntaExcluir() : Retorno);
}

void TF_DetailGrid5::Grava() {
    GravaRegistro();
}

void TF_DetailGrid5::ExecutaOnExit() {
    ExecutaOnExitBase(true);
}

void TF_DetailGrid5::CliqueTitulo(DBGridColumn& Column) {
    OrdenaColunaClicada(Column, TMarcadorWhere::SemMarcadorOrdem);
}

void TF_DetailGrid5::B_NovoClick(Component* Sender) {
    (void)Sender;
    // Must come before Grava, otherwise text still in the focused control would miss the save.
    ExecutaOnExit();
    Grava();
    Novo();
    ExecutaOnShow();
}

void TF_DetailGrid5::B_GravaClick(Component* Sender) {
    (void)Sender;
    ExecutaOnExit();
    Grava();
    Close();
}

void TF_DetailGrid5::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    if (MainTable == nullptr || NO_Update)
        return;
    // Runs before the question so that a value just typed counts as a change.
    if (Editando())
        ExecutaOnExit();
    if (!MainTable->CachedUpdates())
        return;
    // Grava is called virtually, so a descendant's own save also serves the Yes answer.
    PerguntaSeAlterado(Action, [this] { Grava(); });
}

void TF_DetailGrid5::FormCreate(Component* Sender) {
    TDetailGridComum::FormCreate(Sender);
    // Taken when the form is created, before the user can move the focus.
    FirstTabField = ActiveControl();
}

VELTA_REGISTER_FORM(TF_DetailGrid5)
