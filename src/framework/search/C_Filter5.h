#pragma once

// TFilter5: generation 5's OK/Cancel dialog base: "&OK" and "&Cancela" post
// a pending edit and set the modal result; Enter moves to the next control
// (a data grid walks its columns).

#include <string>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"

class TFilter5 : public velta::ui::Form {
    VELTA_UI_CLASS("TFilter5")
public:
    explicit TFilter5(velta::ui::Component* AOwner, std::string name = "Filter5");

    velta::ui::Panel Panel_ToolBar{this, "Panel_ToolBar"};
    velta::ui::Panel Panel_TopToolBar{this, "Panel_TopToolBar"};
    velta::ui::ToolBar ToolBar1{this, "ToolBar1"};
    velta::ui::Bevel Bevel_Panel{this, "Bevel_Panel"};
    velta::ui::SpeedButton SpeedButton2{this, "SpeedButton2"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};

    // "&OK": the active control is cleared (a pending edit reaches its
    // field), then the modal result OK.
    virtual void SpeedButton2Click(velta::ui::Component* Sender);
    // "&Cancela": the same with Cancel.
    virtual void SpeedButton1Click(velta::ui::Component* Sender);
    // Enter: the next control, unless a data grid has the focus (next
    // column) or no control has it; an error while moving is ignored.
    virtual void FormKeyPress(velta::ui::Component* Sender, velta::ui::KeyChar& Key);
};
