#pragma once

// TF_DetailGrid2: the older record-edit base. Messages in Portuguese only;
// Novo and Grava are virtual so that a descendant can override them (the
// base's own callers call them virtually).

#include <string>

#include "framework/forms/C_DetailGridComum.h"
#include "platform/i18n/Translation.h"

class TF_DetailGrid2 : public TDetailGridComum {
    VELTA_UI_CLASS("TF_DetailGrid2")
public:
    explicit TF_DetailGrid2(velta::ui::Component* AOwner, std::string name = "F_DetailGrid2");

    velta::i18n::Translation siLang_F_DetailGrid2{this, "siLang_F_DetailGrid2"};

    // Asks "Deseja excluir registro?" (Yes/No) and on Yes deletes the
    // current row of MTable in one transaction; on error the transaction is
    // rolled back, the cached deletion dropped and the error raised again.
    void ExcluiRegistro(velta::db::Query& MTable);
    // ExecutaOnExit, then the save.
    void Grava() override;
    // The value typed in a focused data-aware edit reaches its field, with
    // the edit's exit handler run exactly once.
    void ExecutaOnExit();

    // Grava, Novo, then the OnShow handler again (the next record).
    void B_NovoClick(velta::ui::Component* Sender) override;
    // Grava, then closes.
    void B_GravaClick(velta::ui::Component* Sender) override;
    // With unsaved changes (updates allowed, cached updates): "Dados
    // alterados. Deseja gravar o registro?" Yes saves (an error keeps the
    // form open), No drops them, Cancel keeps the form open.
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    // The do-nothing OnCommit; FirstTabField stays for the descendant.
    void FormCreate(velta::ui::Component* Sender) override;

protected:
    std::string TextoExcluir() const override;
    std::string TextoGravar() const override;

private:
    // The focused data-aware edit holds text typed and not yet written.
    bool DigitacaoPendente();
};

extern TF_DetailGrid2* F_DetailGrid2;
