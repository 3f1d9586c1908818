#pragma once

// TF_ConfiguraLeitorCheque, "Configurar Leitor": the cheque reader's port
// set-up for this session (port, speed, data bits, stop bits, parity and
// flow control); what is chosen is not stored.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/os/SerialPort.h"
#include "platform/ui/StdCtrls.h"

class TF_ConfiguraLeitorCheque : public TFilter {
    VELTA_UI_CLASS("TF_ConfiguraLeitorCheque")
public:
    explicit TF_ConfiguraLeitorCheque(velta::ui::Component* AOwner,
                                      std::string name = "F_ConfiguraLeitorCheque");

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit EdtPorta{this, "EdtPorta"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::ComboBox CbVelocidade{this, "CbVelocidade"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::ComboBox CbDados{this, "CbDados"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::ComboBox CbParada{this, "CbParada"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::ComboBox CbParidade{this, "CbParidade"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::ComboBox CbFluxo{this, "CbFluxo"};

    // The controls from the port's settings.
    void Mostra(const velta::os::SerialSettings& settings);
    // The settings the controls show.
    velta::os::SerialSettings Configuracao() const;

private:
    velta::os::SerialSettings base_;
};
