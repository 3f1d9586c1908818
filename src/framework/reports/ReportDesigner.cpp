/*
 * Builds the designer window's menu and wires its items to handlers that act on the one report the
 * owner assigned. Opening replaces that report's layout in place and raises Modified; saving
 * writes a copy and leaves Modified as it is; closing only asks the form to close. The owner sets
 * Report and AllowSaveToFile before showing the window.
 */
#include "framework/reports/ReportDesigner.h"

#include "platform/report/Report.h"
#include "platform/ui/FormRegistry.h"

using namespace velta::ui;

TppDesigner::TppDesigner(Component* AOwner, std::string name) : Form(AOwner, std::move(name)) {
    SetCaption("Gerador de Relatórios");
    SetPosition(Position::poScreenCenter);
    SetWindowState(WindowState::wsMaximized);
    SetMenu(&MainMenu1);
    Arquivo1.SetCaption("&Arquivo");
    AbrirArquivo1.SetCaption("&Abrir...");
    SalvarArquivo1.SetCaption("&Salvar como...");
    Fechar1.SetCaption("&Fechar");
    MainMenu1.Add(&Arquivo1);
    Arquivo1.Add(&AbrirArquivo1);
    Arquivo1.Add(&SalvarArquivo1);
    Arquivo1.Add(&Fechar1);
    OpenDialog1.Filter = "Layouts (*.json)|*.json|Todos os arquivos (*.*)|*.*";
    SaveDialog1.Filter = OpenDialog1.Filter;
    SaveDialog1.DefaultExt = "json";
    AbrirArquivo1.OnClick = Bind(this, &TppDesigner::AbrirArquivo1Click);
    SalvarArquivo1.OnClick = Bind(this, &TppDesigner::SalvarArquivo1Click);
    Fechar1.OnClick = Bind(this, &TppDesigner::Fechar1Click);
    // Read on showing, because the owner can set AllowSaveToFile only once the constructor has
    // finished.
    OnShow = [this](Component*) { SalvarArquivo1.SetEnabled(AllowSaveToFile); };
}

void TppDesigner::AbrirArquivo1Click(Component* Sender) {
    (void)Sender;
    if (!Report || !OpenDialog1.Execute())
        return;
    // The name is put back so that a template changes the layout, not which report this is. If the
    // load throws, Modified stays as it was.
    const std::string nome = Report->Name;
    Report->LoadFromFile(OpenDialog1.FileName);  // all or nothing
    Report->Name = nome;
    Modified = true;
}

void TppDesigner::SalvarArquivo1Click(Component* Sender) {
    (void)Sender;
    if (!Report || !AllowSaveToFile || !SaveDialog1.Execute())
        return;
    Report->SaveToFile(SaveDialog1.FileName);
}

void TppDesigner::Fechar1Click(Component* Sender) {
    (void)Sender;
    Close();
}

VELTA_REGISTER_FORM(TppDesigner)
