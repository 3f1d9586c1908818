#include "framework/reports/C_Print_Form.h"

#include "framework/search/C_Filter.h"
#include "framework/forms/C_Global_Form.h"
#include "framework/forms/C_TeclaEnter.h"
#include "framework/global/Lookups.h"
#include "platform/ui/Application.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

void InstalaGuardaClique(Form& form, Control& botao, bool& ocupado, NotifyEvent& filho) {
    filho = std::move(botao.OnClick);
    botao.OnClick = [&form, &ocupado, &filho](Component* Sender) {
        form.SetActiveControl(nullptr);
        if (ocupado)
            return;
        ocupado = true;
        try {
            if (filho)
                filho(Sender);
        } catch (...) {
            ocupado = false;
            throw;
        }
        ocupado = false;
    };
}

TF_Print_Form::TF_Print_Form(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    AjustaFormularioBase(*this);
    SetCaption("Relatorio");
    SetKeyPreview(true);
    SetBorderStyle(BorderStyle::bsSingle);
    MontaBarraFerramentas(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);
    MontaBotaoBarra(ToolBar1, B_Visualiza, "&Visualiza", "Exibe o relatório no vídeo");
    MontaBotaoBarra(ToolBar1, B_Imprime, "&Imprime", "Imprime o relatório");
    ToolButton7.SetParent(&ToolBar1);
    ToolButton7.SetStyle(ToolButtonStyle::tbsDivider);
    MontaBotaoBarra(ToolBar1, B_Sair, "&Sair", "Fecha a tela");

    Visualiza1.SetCaption("&Visualiza");
    Visualiza1.SetShortCut(ShortCut('L', ssCtrl));
    Imprime1.SetCaption("&Imprime");
    Imprime1.SetShortCut(ShortCut('P', ssCtrl));
    N1.SetCaption("-");
    Sair1.SetCaption("&Sair");
    Sair1.SetShortCut(ShortCut(VK_ESCAPE, 0));
    for (MenuItem* item : {&Visualiza1, &Imprime1, &N1, &Sair1})
        PopupMenu1.Add(item);
    SetPopupMenu(&PopupMenu1);

    B_Visualiza.OnClick = Bind(this, &TF_Print_Form::B_VisualizaClick);
    B_Imprime.OnClick = Bind(this, &TF_Print_Form::B_ImprimeClick);
    B_Sair.OnClick = Bind(this, &TF_Print_Form::B_SairClick);
    OnCreate = Bind(this, &TF_Print_Form::FormCreate);
    OnShow = Bind(this, &TF_Print_Form::FormShow);
    OnKeyPress = Bind(this, &TF_Print_Form::FormKeyPress);
}

void TF_Print_Form::FormCreate(Component* Sender) {
    (void)Sender;
    App().ProcessMessages();
    InstalaGuardaClique(*this, B_Visualiza, BotaoClicado, EventoVisualizaFilho);
    InstalaGuardaClique(*this, B_Imprime, BotaoClicado, EventoImprimeFilho);
    BotaoClicado = false;
}

void TF_Print_Form::FormShow(Component* Sender) {
    (void)Sender;
    const bool permite = PermiteAcao("print", Name());
    B_Imprime.SetEnabled(permite);
    B_Visualiza.SetEnabled(permite);
}

void TF_Print_Form::B_VisualizaClick(Component* Sender) {
    (void)Sender;
}

void TF_Print_Form::B_ImprimeClick(Component* Sender) {
    (void)Sender;
}

void TF_Print_Form::B_ConfiguraClick(Component* Sender) {
    (void)Sender;
    PrintDialog1.Execute();
}

void TF_Print_Form::B_SairClick(Component* Sender) {
    (void)Sender;
    Close();
}

void TF_Print_Form::FormKeyPress(Component* Sender, KeyChar& Key) {
    (void)Sender;
    TrataEnterBase(*this, Key, TEnterNoMemo::ProximoControle);
}

VELTA_REGISTER_FORM(TF_Print_Form)
