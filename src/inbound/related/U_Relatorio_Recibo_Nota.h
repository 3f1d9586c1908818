#pragma once

// TF_Relatorio_Recibo_Nota ("Recibo Materiais"): the receipt of the
// materials of one inbound invoice, landscape A4: the invoice, its supplier,
// the purchase orders delivered with it, who approved and who bought them,
// who received the goods, and one line per item with the quantity of the
// invoice and the quantity checked.

#include "framework/reports/U_Relatorio_Default.h"
#include "platform/db/dataset/Query.h"

class TF_Relatorio_Recibo_Nota : public TF_Relatorio_Default {
    VELTA_UI_CLASS("TF_Relatorio_Recibo_Nota")
public:
    explicit TF_Relatorio_Recibo_Nota(velta::ui::Component* AOwner);
    ~TF_Relatorio_Recibo_Nota() override;

    // Parameter :sequencial_nota in each.
    velta::db::Query Q_Recibo{"Q_Recibo"};
    velta::db::Query Q_Ordem_Compra{"Q_Ordem_Compra"};
    velta::db::Query Q_Autorizante{"Q_Autorizante"};
    velta::db::Query Q_Executor{"Q_Executor"};
    // The column header with the invoice's data, and the item lines.
    velta::report::Band* QRBand1 = nullptr;
    velta::report::Band* QRBand3 = nullptr;
    // The four value labels the caller empties and the receiver fills.
    velta::report::Label* QRLabelOC = nullptr;
    velta::report::Label* QRLabelAutorizante = nullptr;
    velta::report::Label* QRLabelExecutor = nullptr;
    velta::report::Label* QRLabelReceptor = nullptr;

    // The order, approver and buyer texts, made again for each header.
    void QRBand1BeforePrint(velta::report::Band& Sender);
};

extern TF_Relatorio_Recibo_Nota* F_Relatorio_Recibo_Nota;
