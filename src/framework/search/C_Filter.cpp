/*
 * Prepares the frame shared by the parameter dialogs: base form settings, tool bar, two buttons
 * and Enter handling. Buttons line up from left to right in the order they are added.
 */
#include "framework/search/C_Filter.h"

#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_TeclaEnter.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

void MontaBotaoBarra(ToolBar& barra, SpeedButton& botao, const std::string& legenda,
                     const std::string& dica) {
    int esquerda = 0;
    // Finds the right edge of the furthest control, giving 0 for an empty bar; after one 60-wide
    // button the next starts at 60. This runs before SetParent so that the new button does not
    // count itself.
    for (Control* c : barra.ControlList())
        esquerda = std::max(esquerda, c->Left() + c->Width());
    botao.SetParent(&barra);
    botao.SetBounds(esquerda, 0, barra.ButtonWidth(), barra.ButtonHeight());
    botao.SetCaption(legenda);
    botao.SetFlat(true);
    if (!dica.empty()) {
        botao.SetHint(dica);
        botao.SetShowHint(true);
    }
}

TFilter::TFilter(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetCaption("Filter");
    SetKeyPreview(true);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaBotaoBarra(ToolBar1, B_OK, "&OK");
    MontaBotaoBarra(ToolBar1, B_Cancela, "&Cancela");
    // The handlers are virtual, so a call through these member pointers reaches a descendant's
    // override.
    B_OK.OnClick = Bind(this, &TFilter::B_OKClick);
    B_Cancela.OnClick = Bind(this, &TFilter::B_CancelaClick);
    OnKeyPress = Bind(this, &TFilter::FormKeyPress);
}

void TFilter::B_OKClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TFilter::B_CancelaClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TFilter::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterBase(*this, Key, TEnterNoMemo::FicaNoMemo);
}

VELTA_REGISTER_FORM(TFilter)
