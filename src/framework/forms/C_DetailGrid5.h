#pragma once

// TF_DetailGrid5: generation 5's record-edit base: the same operations as
// TF_DetailGrid2, its two questions translated through the form's language
// component, and the title-click ordering of a data grid's query.

#include <string>

#include "framework/forms/C_DetailGridComum.h"
#include "platform/i18n/Translation.h"

namespace velta::ui {
class DBGridColumn;
}

class TF_DetailGrid5 : public TDetailGridComum {
    VELTA_UI_CLASS("TF_DetailGrid5")
public:
    explicit TF_DetailGrid5(velta::ui::Component* AOwner, std::string name = "F_DetailGrid5");

    velta::ui::ToolButton Template_Separator1{this, "Template_Separator1"};
    velta::ui::ToolButton Template_Separator2{this, "Template_Separator2"};
    // IDS_0: the delete question; IDS_1: the unsaved-changes question.
    velta::i18n::Translation siLang_F_DetailGrid5{this, "siLang_F_DetailGrid5"};

    // With `Pergunta` asks IDS_0 (Yes/No); without it takes `Retorno` as the
    // answer (6 Yes, 7 No). Only Yes deletes the current row of MTable, in
    // one transaction (see TF_DetailGrid2::ExcluiRegistro).
    void ExcluiRegistro(velta::db::Query& MTable, bool Pergunta, int Retorno);
    void Grava() override;
    // The value typed in the focused control reaches its field: a data-aware
    // edit with its exit handler run exactly once, any other control through
    // its own exit handling; the focus returns to it.
    void ExecutaOnExit();
    // Orders the grid's query by the clicked column (always ascending).
    void CliqueTitulo(velta::ui::DBGridColumn& Column);

    // ExecutaOnExit, Grava, Novo, then the OnShow handler again.
    void B_NovoClick(velta::ui::Component* Sender) override;
    // ExecutaOnExit, Grava, then closes.
    void B_GravaClick(velta::ui::Component* Sender) override;
    // With updates allowed: ExecutaOnExit while editing, then IDS_1 about
    // unsaved changes (Yes saves, No drops them, Cancel keeps the form open).
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    // The do-nothing OnCommit; FirstTabField becomes the active control
    // the form was built with.
    void FormCreate(velta::ui::Component* Sender) override;

protected:
    std::string TextoExcluir() const override;
    std::string TextoGravar() const override;
};

extern TF_DetailGrid5* F_DetailGrid5;
