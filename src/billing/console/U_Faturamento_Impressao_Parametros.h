#pragma once

// TF_Faturamento_Impressao_Parametros ("Impressão"): the parameters of a
// batch print over a range of loads: the first and last load and, for bank
// slips, the bank, the first slip number typed twice, the printer kind and
// the base date of indexed prices.

#include <string>

#include "framework/search/C_Filter.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Impressao_Parametros : public TFilter {
    VELTA_UI_CLASS("TF_Faturamento_Impressao_Parametros")
public:
    explicit TF_Faturamento_Impressao_Parametros(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::CurrencyEdit Romaneio_Inicial{this, "Romaneio_Inicial"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::CurrencyEdit Romaneio_Final{this, "Romaneio_Final"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::CurrencyEdit boleto_1{this, "boleto_1"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::CurrencyEdit boleto_2{this, "boleto_2"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::CurrencyEdit CurrencyEdit1{this, "CurrencyEdit1"};
    velta::ui::Label lblNomeBanco{this, "lblNomeBanco"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::RadioGroup rgTipoImpressao{this, "rgTipoImpressao"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DateEdit AdrockDateTimeEdit1{this, "AdrockDateTimeEdit1"};

    // "M" dot-matrix, "L" laser.
    std::string Metodo_Impressao = "M";
    // The bank confirmed by OK (0: every bank).
    double Banco = 0;
    // What the opener proposes for the next showing (0: nothing): the first
    // and last of the loads ticked on the console. The first slip number is
    // proposed by the dialog itself: the next number of the pre-printed
    // slips' pad.
    double RomaneioInicialProposto = 0;
    double RomaneioFinalProposto = 0;

    void FormShow(velta::ui::Component* Sender);
    void rgTipoImpressaoClick(velta::ui::Component* Sender);
    void Romaneio_FinalExit(velta::ui::Component* Sender);
    void CurrencyEdit1Exit(velta::ui::Component* Sender);
    void SpeedButton1Click(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
};

extern TF_Faturamento_Impressao_Parametros* F_Faturamento_Impressao_Parametros;
