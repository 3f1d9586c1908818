#pragma once

// TCF_Global_Form7: generation 7's frame, parent of the detail base: the
// white tool bar with its spacer and separator, a fixed single border, and
// Enter that moves to the next control (in a data grid, to the next column).

#include <string>

#include "framework/forms/C_Global_Form5.h"

class TCF_Global_Form7 : public velta::ui::Form {
    VELTA_UI_CLASS("TCF_Global_Form7")
public:
    explicit TCF_Global_Form7(velta::ui::Component* AOwner, std::string name = "CF_Global_Form7");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::Panel Panel_Separator_1{this, "Panel_Separator_1"};
    velta::ui::ToolButton Template_Separator1{this, "Template_Separator1"};

    // Enter: the next control (a memo too); in a data grid the next column.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};
