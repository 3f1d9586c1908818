#pragma once

// TF_Erro: the application-wide error window. Installed as the exception
// handler of the library's application object, it shows the database's
// wording of an error instead of its raw text and keeps the raw text for
// copying. An error of the online accounting ("CTB_ONLINE") shows the list
// of accounting inconsistencies instead.

#include <exception>
#include <string>

#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"

class TF_Erro : public velta::ui::Form {
    VELTA_UI_CLASS("TF_Erro")
public:
    explicit TF_Erro(velta::ui::Component* AOwner);

    velta::ui::Image Image1{this, "Image1"};
    velta::ui::Image Image2{this, "Image2"};
    velta::ui::Memo Memo1{this, "Memo1"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::PopupMenu PopupMenu1{this, "PopupMenu1"};
    velta::ui::MenuItem Copiarinformaestcnicas1{this, "Copiarinformaestcnicas1"};
    velta::ui::MenuItem Fechar1{this, "Fechar1"};

    // The raw text of the last exception shown.
    std::string sMensagemTecnica;

    // The application's exception handler.
    void Translate(velta::ui::Component* Sender, const std::exception& E);
    // Closes the window with the result OK.
    void SpeedButton1Click(velta::ui::Component* Sender);
    // Copies the shown and the raw text to the clipboard.
    void Copiarinformaestcnicas1Click(velta::ui::Component* Sender);
};

extern TF_Erro* F_Erro;

// The text of an exception as the person would see it.
std::string MensagemDaExcecao(const std::exception& E);
