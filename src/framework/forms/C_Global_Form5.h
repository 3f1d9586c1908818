#pragma once

// TF_Global_Form5: generation 5's plain frame (form only): the white tool bar
// with its 1-pixel spacer, on a dialog with a fixed single border.

#include <string>

#include "framework/forms/C_Global_Form.h"

class TF_Global_Form5 : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Global_Form5")
public:
    explicit TF_Global_Form5(velta::ui::Component* AOwner, std::string name = "F_Global_Form5");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::Panel Panel_Separator_1{this, "Panel_Separator_1"};
};

// The 1-pixel spacer at the start of a tool bar.
void MontaSeparadorBarra(velta::ui::ToolBar& ToolBar1, velta::ui::Panel& Panel_Separator_1);
