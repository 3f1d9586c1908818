#pragma once

// TF_Copia_Config_Boleto, "Copiar Configuração do Boleto de um Banco para
// Outro": copies a barcode type with its field layout to another bank.

#include "framework/search/C_Filter.h"
#include "platform/ui/StdCtrls.h"

class TF_Copia_Config_Boleto : public TFilter {
    VELTA_UI_CLASS("TF_Copia_Config_Boleto")
public:
    explicit TF_Copia_Config_Boleto(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};  // "Banco Origem"
    velta::ui::Label L_BancoOrigem{this, "L_BancoOrigem"};
    velta::ui::Label Label2{this, "Label2"};  // "Tipo CodBar"
    velta::ui::Label L_TipoCodBarOrigem{this, "L_TipoCodBarOrigem"};
    velta::ui::Label Label3{this, "Label3"};  // "Banco Destino"
    velta::ui::Edit edtBanco{this, "edtBanco"};
    velta::ui::SpeedButton b_banco{this, "b_banco"};
    velta::ui::Label L_BancoDestino{this, "L_BancoDestino"};

    double codigoBancoOrigem = 0;
    double idTipoCodBarOrigem = 0;

    void B_OKClick(velta::ui::Component* Sender) override;
    void edtBancoExit(velta::ui::Component* Sender);
    void b_bancoClick(velta::ui::Component* Sender);
};
