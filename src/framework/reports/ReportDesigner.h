#pragma once

// TppDesigner: the report designer window (in place of the report engine's
// designer). It shows one report for editing: the person replaces its layout
// from a template file or keeps a copy of it in a file, and the owner of the
// designer decides on closing what becomes of the changes (OnCloseQuery).
// Edits made through the report's own interface count when they set
// Modified.

#include <string>

#include "platform/ui/Dialogs.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"

namespace velta::report {
class Report;
}

class TppDesigner : public velta::ui::Form {
    VELTA_UI_CLASS("TppDesigner")
public:
    explicit TppDesigner(velta::ui::Component* AOwner, std::string name = "ppDesigner1");

    velta::ui::MainMenu MainMenu1{this, "MainMenu1"};
    velta::ui::MenuItem Arquivo1{this, "Arquivo1"};
    velta::ui::MenuItem AbrirArquivo1{this, "AbrirArquivo1"};
    velta::ui::MenuItem SalvarArquivo1{this, "SalvarArquivo1"};
    velta::ui::MenuItem Fechar1{this, "Fechar1"};
    velta::ui::OpenDialog OpenDialog1{this, "OpenDialog1"};
    velta::ui::SaveDialog SaveDialog1{this, "SaveDialog1"};

    velta::report::Report* Report = nullptr;
    // The layout changed since it was loaded or saved.
    bool Modified = false;
    // The person may keep the layout in a file.
    bool AllowSaveToFile = false;

    // Replaces the layout by a template file chosen by the person.
    void AbrirArquivo1Click(velta::ui::Component* Sender);
    // Writes the layout to a file chosen by the person.
    void SalvarArquivo1Click(velta::ui::Component* Sender);
    void Fechar1Click(velta::ui::Component* Sender);
};
