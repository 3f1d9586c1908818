#include "framework/forms/C_DetailGrid2.h"

#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TF_DetailGrid2* F_DetailGrid2 = nullptr;

TF_DetailGrid2::TF_DetailGrid2(Component* AOwner, std::string name)
    : TDetailGridComum(AOwner, std::move(name),
                       {"Grava e insere um novo registro", "Grava e fecha a tela", "Fechar a tela",
                        ShortCut(VK_RETURN, ssAlt), false}) {}

std::string TF_DetailGrid2::TextoExcluir() const {
    return "Deseja excluir registro?";
}

std::string TF_DetailGrid2::TextoGravar() const {
    return "Dados alterados. Deseja gravar o registro?";
}

void TF_DetailGrid2::ExcluiRegistro(velta::db::Query& MTable) {
    ExcluiRegistroCorrente(MTable, PerguntaExcluir());
}

void TF_DetailGrid2::Grava() {
    ExecutaOnExit();
    GravaRegistro();
}

void TF_DetailGrid2::ExecutaOnExit() {
    ExecutaOnExitBase(false);
}

void TF_DetailGrid2::B_NovoClick(Component* Sender) {
    (void)Sender;
    Grava();
    Novo();
    ExecutaOnShow();
}

void TF_DetailGrid2::B_GravaClick(Component* Sender) {
    (void)Sender;
    Grava();
    Close();
}

void TF_DetailGrid2::FormClose(Component* Sender, CloseAction& Action) {
    (void)Sender;
    if (MainTable == nullptr || NO_Update)
        return;
    // The focused edit writes a change typed in it first, so a change typed
    // and then Esc is asked about instead of being dropped; an edit that only
    // holds the focus runs no exit handler (its look-ups would rewrite an
    // unchanged record).
    if (Editando() && DigitacaoPendente())
        ExecutaOnExit();
    if (!MainTable->CachedUpdates())
        return;
    PerguntaSeAlterado(Action, [this] { Grava(); });
}

bool TF_DetailGrid2::DigitacaoPendente() {
    auto* edit = dynamic_cast<DBEdit*>(ActiveControl());
    return edit != nullptr && edit->DataLink().Modified();
}

void TF_DetailGrid2::FormCreate(Component* Sender) {
    TDetailGridComum::FormCreate(Sender);
}

VELTA_REGISTER_FORM(TF_DetailGrid2)
