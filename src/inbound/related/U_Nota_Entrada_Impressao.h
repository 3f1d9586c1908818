#pragma once

// TF_Nota_Entrada_Impressao ("Impressão"): before the list prints an inbound
// invoice the company prints itself, its client, rural property and carrier
// are confirmed on the list's current record; OK saves them, Cancel drops
// what was typed. The configuration's "calculo_faturamento" decides which
// property (or no client) the dialog asks for.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Novo;

class TF_Nota_Entrada_Impressao : public TFilter {
    VELTA_UI_CLASS("TF_Nota_Entrada_Impressao")
public:
    // The owner is the list whose current invoice it completes.
    explicit TF_Nota_Entrada_Impressao(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Impressao() override;

    velta::ui::Label lblCliente{this, "lblCliente"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};  // CODIGO_CLIENTE
    velta::ui::SpeedButton b_Cliente{this, "b_Cliente"};
    velta::ui::DBText DBText1{this, "DBText1"};  // RAZAO_SOCIAL_CLIENTE
    velta::ui::Label lblPropriedade{this, "lblPropriedade"};
    velta::ui::Edit Edit_Propriedade{this, "Edit_Propriedade"};
    velta::ui::SpeedButton b_propriedade{this, "b_propriedade"};
    velta::ui::Label Lb_Propriedade{this, "Lb_Propriedade"};
    velta::ui::Label lblTransportadora{this, "lblTransportadora"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};  // SEQUENCIAL_TRANSPORTADORA
    velta::ui::SpeedButton b_transportadora{this, "b_transportadora"};
    velta::ui::Label Lb_Transportadora{this, "Lb_Transportadora"};

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    void b_ClienteClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void b_propriedadeClick(velta::ui::Component* Sender);
    void Edit_PropriedadeExit(velta::ui::Component* Sender);
    void b_transportadoraClick(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);

private:
    TF_Nota_Entrada_Novo* lista_;
    std::string metodo_;
};

extern TF_Nota_Entrada_Impressao* F_Nota_Entrada_Impressao;
