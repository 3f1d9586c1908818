#pragma once

// TF_DigitacaoPedidoCorteProduto, "Cortar Produto do Pedido": cuts a
// quantity off the order detail's current item with a justification. The
// texts show the detail's item row; the cut itself is written by
// velta::orders::cortes::CortaItem in one transaction.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoCorteProduto : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoCorteProduto")
public:
    explicit TF_DigitacaoPedidoCorteProduto(velta::ui::Component* AOwner,
                                            std::string name = "F_DigitacaoPedidoCorteProduto");
    ~TF_DigitacaoPedidoCorteProduto() override;

    velta::ui::DBText dbtCodigo{this, "dbtCodigo"};
    velta::ui::DBText dbtNome{this, "dbtNome"};
    velta::ui::DBText dbtQuantidade{this, "dbtQuantidade"};
    velta::ui::DBText dbtValorUnitario{this, "dbtValorUnitario"};
    velta::ui::DBText dbtQuantidadeOriginal{this, "dbtQuantidadeOriginal"};
    velta::ui::DBText dbtQuantidadeCortada{this, "dbtQuantidadeCortada"};
    velta::ui::CurrencyEdit nedtQtdeCortar{this, "nedtQtdeCortar"};
    velta::ui::Memo mmJustificativa{this, "mmJustificativa"};
    velta::ui::SpeedButton btnCortarProduto{this, "btnCortarProduto"};
    velta::ui::MenuItem CortarProduto1{this, "CortarProduto1"};

    // The cut was written.
    bool cortou = false;

    void FormShow(velta::ui::Component* Sender) override;
    void btnCortarProdutoClick(velta::ui::Component* Sender);
    void FormKeyUp(velta::ui::Component* Sender, velta::ui::Word& Key, velta::ui::ShiftState Shift);
};

extern TF_DigitacaoPedidoCorteProduto* F_DigitacaoPedidoCorteProduto;
