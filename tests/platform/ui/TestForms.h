#pragma once

#include <string>
#include <vector>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

namespace velta::ui::testing {

// A base dialog the way the library's single-form bases are built: a tool
// bar with a flat "&Sair" button, a pop-up menu whose Esc item clicks it,
// KeyPreview, and Enter moving to the next control except in a memo.
class BaseDialog : public Form {
    VELTA_UI_CLASS("TBaseDialog")
public:
    explicit BaseDialog(Component* owner) : Form(owner, "BaseDialog") {
        SetKeyPreview(true);
        Panel_ToolBar.SetParent(this);
        Panel_ToolBar.SetAlign(Align::alTop);
        Panel_ToolBar.SetHeight(37);
        B_Sair.SetParent(&Panel_ToolBar);
        B_Sair.SetCaption("&Sair");
        B_Sair.SetFlat(true);
        B_Sair.OnClick = Bind(this, &BaseDialog::B_SairClick);
        PopupMenu3.Add(&Sair1);
        Sair1.OnClick = Bind(this, &BaseDialog::Sair1Click);
        SetPopupMenu(&PopupMenu3);
        OnKeyPress = Bind(this, &BaseDialog::FormKeyPress);
    }

    virtual void B_SairClick(Component*) {
        log.push_back("base B_SairClick");
        Close();
    }
    void Sair1Click(Component*) { B_Sair.Click(); }
    virtual void FormKeyPress(Component*, KeyChar& key) {
        log.push_back("form key " + std::to_string(static_cast<int>(key)));
        if (key == 13 && dynamic_cast<CustomMemo*>(ActiveControl()) == nullptr) {
            key = 0;
            Perform(WM_NEXTDLGCTL, 0, 0);
        }
    }

    Panel Panel_ToolBar{this, "Panel_ToolBar"};
    SpeedButton B_Sair{this, "B_Sair"};
    PopupMenu PopupMenu3{this, "PopupMenu3"};
    MenuItem Sair1{this, "Sair1", "&Sair", ShortCut(VK_ESCAPE, 0)};
    std::vector<std::string> log;
};

// A screen on the base: two edits on a panel, an edit and a memo in a group
// box, and an OK button; its own B_SairClick runs after the base's.
class EntryScreen : public BaseDialog {
    VELTA_UI_CLASS("TEntryScreen")
public:
    explicit EntryScreen(Component* owner) : BaseDialog(owner) {
        SetName("EntryScreen");
        Panel1.SetParent(this);
        Edit1.SetParent(&Panel1);
        Edit2.SetParent(&Panel1);
        GroupBox1.SetParent(this);
        Edit3.SetParent(&GroupBox1);
        Memo1.SetParent(&GroupBox1);
        B_OK.SetParent(this);
        B_OK.SetCaption("&OK");
        B_OK.SetModalResult(mrOk);
        Edit1.OnKeyDown = [this](Component*, Word& key, ShiftState) {
            log.push_back("Edit1 keydown " + std::to_string(key));
        };
        Edit2.OnEnter = [this](Component*) { log.push_back("enter Edit2"); };
        Edit1.OnExit = [this](Component*) { log.push_back("exit Edit1"); };
    }

    void B_SairClick(Component* sender) override {
        BaseDialog::B_SairClick(sender);
        log.push_back("screen B_SairClick");
    }

    Panel Panel1{this, "Panel1"};
    Edit Edit1{this, "Edit1"};
    Edit Edit2{this, "Edit2"};
    GroupBox GroupBox1{this, "GroupBox1"};
    Edit Edit3{this, "Edit3"};
    Memo Memo1{this, "Memo1"};
    Button B_OK{this, "B_OK"};
};

}  // namespace velta::ui::testing
