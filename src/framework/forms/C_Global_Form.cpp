#include "framework/forms/C_Global_Form.h"

#include "framework/forms/C_TeclaEnter.h"

#include "platform/ui/FormRegistry.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

using namespace velta::ui;

namespace {

bool EGradeDoKit(WinControl* focado) {
    return dynamic_cast<GridSite*>(focado) != nullptr;
}

}  // namespace

void MontaBarraFerramentas(Form& form, Panel& Panel_ToolBar, Panel& Panel_TopToolBar,
                           ToolBar& ToolBar1, Bevel& Bevel_Panel) {
    Panel_ToolBar.SetParent(&form);
    Panel_ToolBar.SetAlign(Align::alTop);
    Panel_ToolBar.SetHeight(37);
    Panel_ToolBar.SetColor(clWhite);
    Panel_ToolBar.SetBevelOuter(BevelCut::bvNone);

    Panel_TopToolBar.SetParent(&Panel_ToolBar);
    Panel_TopToolBar.SetAlign(Align::alTop);
    Panel_TopToolBar.SetHeight(5);
    Panel_TopToolBar.SetColor(clWhite);
    Panel_TopToolBar.SetBevelOuter(BevelCut::bvNone);

    Bevel_Panel.SetParent(&Panel_ToolBar);
    Bevel_Panel.SetAlign(Align::alBottom);
    Bevel_Panel.SetHeight(3);
    Bevel_Panel.SetShape(BevelShape::bsBottomLine);

    ToolBar1.SetParent(&Panel_ToolBar);
    ToolBar1.SetAlign(Align::alClient);
    ToolBar1.SetButtonWidth(70);
    ToolBar1.SetButtonHeight(26);
    ToolBar1.SetColor(clWhite);
    ToolBar1.SetShowCaptions(true);
}

void MontaBotaoSair(Form& form, ToolBar& ToolBar1, SpeedButton& B_Sair, PopupMenu& PopupMenu3,
                    MenuItem& Sair1, const std::string& dica, const std::string& legendaMenu) {
    B_Sair.SetParent(&ToolBar1);
    B_Sair.SetBounds(0, 0, ToolBar1.ButtonWidth(), ToolBar1.ButtonHeight());
    B_Sair.SetCaption("&Sair");
    B_Sair.SetFlat(true);
    Font font = B_Sair.Font();
    font.Style = fsBold;
    font.FontColor = clNavy;
    B_Sair.SetFont(font);
    B_Sair.SetHint(dica);
    B_Sair.SetShowHint(true);

    Sair1.SetCaption(legendaMenu);
    Sair1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    PopupMenu3.Add(&Sair1);
    form.SetPopupMenu(&PopupMenu3);
}

void AjustaFormularioBase(Form& form) {
    form.SetCaption("<Inserir um Título>");
    form.SetPosition(Position::poScreenCenter);
    Font font = form.Font();
    font.Name = "MS Sans Serif";
    font.Size = 8;
    form.SetFont(font);
}

void TrataEnterFormulario(Form& form, KeyChar& Key, bool isentaMemo) {
    if (Key != 13)
        return;
    WinControl* focado = form.ActiveControl();
    if (AvancaColunaGrade(focado))
        return;
    if (isentaMemo && (dynamic_cast<CustomMemo*>(focado) != nullptr || EGradeDoKit(focado)))
        return;
    Key = 0;
    form.Perform(WM_NEXTDLGCTL, 0, 0);
}

TF_Global_Form::TF_Global_Form(Component* AOwner, std::string name)
    : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetBorderStyle(BorderStyle::bsSingle);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
}

void TF_Global_Form::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

VELTA_REGISTER_FORM(TF_Global_Form)
