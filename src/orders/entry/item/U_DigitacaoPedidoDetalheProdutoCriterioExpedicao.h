#pragma once

// TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao, "Detalhes Critério
// Expedição": one expedition criterion of the item dialog's
// Q_CriterioExpedicao: a production or validity date range, or a lot
// number, with its quantity. The item dialog's before-post rule checks the
// quantity against the item's units.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao")
public:
    explicit TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao(
        velta::ui::Component* AOwner,
        std::string name = "F_DigitacaoPedidoDetalheProdutoCriterioExpedicao");
    ~TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao() override;

    velta::ui::Panel pnlData{this, "pnlData"};
    velta::ui::Label lblDataInicial{this, "lblDataInicial"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit1{this, "AdrockDBDateTimeEdit1"};
    velta::ui::DBDateEdit AdrockDBDateTimeEdit2{this, "AdrockDBDateTimeEdit2"};
    velta::ui::Panel pnlNumeroLote{this, "pnlNumeroLote"};
    velta::ui::Label lblNumeroLote{this, "lblNumeroLote"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::Label lblQuantidade{this, "lblQuantidade"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};

    void FormShow(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
};

extern TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao*
    F_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
