/*
 * Prepares the generation 5 dialog frame and ends the dialog through modal results, which the code
 * that showed it can test. Enter is handled at form level, ahead of the focused control.
 */
#include "framework/search/C_Filter5.h"

#include "framework/search/C_Filter.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_TeclaEnter.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TFilter5::TFilter5(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetCaption("Filter5");
    SetKeyPreview(true);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    // The call order sets the position, so SpeedButton2 stands to the left of SpeedButton1.
    MontaBotaoBarra(ToolBar1, SpeedButton2, "&OK");
    MontaBotaoBarra(ToolBar1, SpeedButton1, "&Cancela");
    SpeedButton2.OnClick = Bind(this, &TFilter5::SpeedButton2Click);
    SpeedButton1.OnClick = Bind(this, &TFilter5::SpeedButton1Click);
    OnKeyPress = Bind(this, &TFilter5::FormKeyPress);
}

void TFilter5::SpeedButton2Click(Component* Sender) {
    (void)Sender;
    SetActiveControl(nullptr);
    SetModalResult(mrOk);
}

void TFilter5::SpeedButton1Click(Component* Sender) {
    (void)Sender;
    SetActiveControl(nullptr);
    SetModalResult(mrCancel);
}

void TFilter5::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    // The tests run in this order on purpose: the grid helper is called only for Enter and only
    // with a focused control. When it returns true, the key is left as it is.
    if (Key != 13 || ActiveControl() == nullptr || AvancaColunaGrade(ActiveControl()))
        return;
    // Zeroing the key consumes it, so the focused control does not act on Enter as well.
    Key = 0;
    try {
        // With both arguments zero, this message moves the focus to the next control in tab order.
        Perform(WM_NEXTDLGCTL, 0, 0);
    } catch (const std::exception&) {
        // the focus stays where it was
    }
}

VELTA_REGISTER_FORM(TFilter5)
