#pragma once

// What the two record-edit bases TF_DetailGrid2 and TF_DetailGrid5 share:
// the tool bar with "&Novo", "&Grava" and "&Sair", the form's menu and the
// child grid's menu, the owner's query being edited (MainTable), the user's
// restrictions, the OnCommit hook, the read-only lock of a user who may not
// update, and the save and delete of the current row in one transaction.
//
// The owner screen creates a dialog, may set its public fields, and calls
// NovoRegistro, AlteraRegistro, ConsultaRegistro or ExcluiRegistro with its
// own query (in cached-update mode, with an update object); the operations
// show the dialog modally themselves and return when it closes.

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace velta::db {
class Query;
}

class TDetailGridComum : public velta::ui::Form {
    VELTA_UI_CLASS("TDetailGridComum")
public:
    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton B_Novo{this, "B_Novo"};
    velta::ui::SpeedButton B_Grava{this, "B_Grava"};
    velta::ui::SpeedButton B_Sair{this, "B_Sair"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Novo1{this, "Novo1"};
    velta::ui::MenuItem Grava1{this, "Grava1"};
    velta::ui::MenuItem N1{this, "N1"};
    velta::ui::MenuItem Sair1{this, "Sair1"};
    // The menu of a child grid; descendants bind its items.
    velta::ui::PopupMenu PopupMenu2{this, "PopupMenu2"};
    velta::ui::MenuItem Adiciona1{this, "Adiciona1"};
    velta::ui::MenuItem Modifica1{this, "Modifica1"};
    velta::ui::MenuItem Exclui1{this, "Exclui1"};

    // The owner's query being edited, set by the operations.
    velta::db::Query* MainTable = nullptr;
    // The control that takes the focus when the dialog is shown.
    velta::ui::WinControl* FirstTabField = nullptr;
    // The user's restrictions, read when an operation starts.
    bool NO_Insert = false;
    bool NO_Update = false;
    bool NO_Delete = false;
    // Called inside the saving transaction, after the cached updates were
    // written and before the commit: false for a saved record, true for a
    // deleted one. Descendants replace it to write dependent rows.
    std::function<void(bool)> OnCommit;
    // Arms the read-only lock for the next activation.
    bool SaveObjectsNow = false;

    // Insert mode: the restrictions are read, an earlier read-only lock is
    // undone, a row is inserted and the dialog shown; a row still being
    // edited or inserted afterwards is cancelled.
    void NovoRegistro(velta::db::Query& MTable);
    // Edit mode; read-only (every button but B_Sair and every menu item but
    // Sair1 disabled, every data grid read-only) when the user may not update.
    void AlteraRegistro(velta::db::Query& MTable);
    // View mode: no restriction query; "&Novo" and "&Grava" (and their menu
    // items) disabled while the dialog is shown.
    void ConsultaRegistro(velta::db::Query& MTable);

    // Inserts a row into MainTable.
    virtual void Novo();
    // Saves the current row (see GravaRegistro).
    virtual void Grava() = 0;
    // Puts MainTable into edit state.
    void Altera();
    // Drops every cached change of MainTable (an edit in course included).
    void Cancela();

    virtual void B_NovoClick(velta::ui::Component* Sender) = 0;
    virtual void B_GravaClick(velta::ui::Component* Sender) = 0;
    // Closes the form (FormClose asks about unsaved changes).
    virtual void B_SairClick(velta::ui::Component* Sender);
    virtual void Novo1Click(velta::ui::Component* Sender);
    virtual void Grava1Click(velta::ui::Component* Sender);
    virtual void Sair1Click(velta::ui::Component* Sender);
    virtual void FormShow(velta::ui::Component* Sender);
    virtual void FormCreate(velta::ui::Component* Sender);
    // Applies the read-only lock once when it is armed.
    virtual void FormActivate(velta::ui::Component* Sender);
    virtual void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) = 0;
    // Enter: the next control, except in a data grid (next column) and in a
    // memo (the memo takes it).
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);

protected:
    // The texts of one generation.
    struct TTextos {
        std::string dicaNovo, dicaGrava, dicaSair;
        velta::ui::ShortCutValue atalhoModifica;
        // After a record was only shown, the insert and save controls get
        // back the states they had (else they are all enabled).
        bool consultaRestauraEstados;
    };
    TDetailGridComum(velta::ui::Component* AOwner, std::string name, TTextos textos);

    // The save of the current row: post, apply the cached updates, OnCommit
    // and commit, all in the connection's transaction (started when none is
    // open). On error: rollback, the row back in edit state, re-raise.
    void GravaRegistro();
    // The delete of the current row of MTable after the question (`resposta`
    // is the answer: only Yes deletes), in one transaction.
    void ExcluiRegistroCorrente(velta::db::Query& MTable, int resposta);
    // The delete question and the unsaved-changes question.
    virtual std::string TextoExcluir() const = 0;
    virtual std::string TextoGravar() const = 0;
    // Asks the delete question; answers the button's id (IDYES, IDNO).
    int PerguntaExcluir();
    // Asks about unsaved changes when MainTable has any; Yes runs `grava`
    // (an error keeps the form open), No cancels, Cancel keeps it open.
    void PerguntaSeAlterado(velta::ui::CloseAction& Action, const std::function<void()>& grava);
    // MainTable is in edit or insert state.
    bool Editando() const;
    // The row of MainTable still edited or inserted is cancelled.
    void CancelaSeEditando();
    // The focused data-aware edit writes its text into its field, with its
    // exit handler run exactly once; `qualquerControle`: any other focused
    // control leaves and takes the focus back too.
    void ExecutaOnExitBase(bool qualquerControle);
    // Reads the user's restrictions.
    void LeRestricoes();
    // Undoes an earlier read-only lock.
    void DesfazBloqueio();
    // The suspended OnShow handler goes back onto the form.
    void RestauraOnShow();
    // Runs the OnShow handler that is bound now, if any.
    void ExecutaOnShow();

    const TTextos textos_;

private:
    // One control disabled (or grid made read-only) by the lock.
    struct TControleSalvo {
        velta::ui::Component* controle;
        std::string classe;
        bool estado;  // Enabled, or ReadOnly for a data grid
    };
    void AplicaBloqueio();

    std::vector<TControleSalvo> salvos_;
    velta::ui::NotifyEvent onShowSuspenso_;
};
