#pragma once

// TF_DigitacaoPedidoDetalheProdutoExportacao, "Detalhe Itens Exportação":
// one inbound invoice referenced by an export item (the item dialog's
// Q_ItemPedidoExportacao): its export registration number (R.E.), the
// invoice, found among those with goods received for export (CFOP 1501 or
// 2501) and a balance left, and the quantity taken from it.

#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DigitacaoPedidoDetalheProdutoExportacao : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalheProdutoExportacao")
public:
    explicit TF_DigitacaoPedidoDetalheProdutoExportacao(
        velta::ui::Component* AOwner,
        std::string name = "F_DigitacaoPedidoDetalheProdutoExportacao");
    ~TF_DigitacaoPedidoDetalheProdutoExportacao() override;

    velta::ui::DBEdit DBEditRE{this, "DBEditRE"};
    velta::ui::DBEdit DBEditnota{this, "DBEditnota"};
    velta::ui::SpeedButton btnNE{this, "btnNE"};
    velta::ui::DBText dbtNota{this, "dbtNota"};
    velta::ui::DBText dbtSerie{this, "dbtSerie"};
    velta::ui::DBText dbtDataEntrada{this, "dbtDataEntrada"};
    velta::ui::DBText dbtFornecedor{this, "dbtFornecedor"};
    velta::ui::DBEdit DBEditqtd{this, "DBEditqtd"};

    // Looks the typed invoice up (a qualifying item of the product is
    // required) and copies its number, date, series and supplier.
    void DBEditnotaExit(velta::ui::Component* Sender);
    void btnNEClick(velta::ui::Component* Sender);
};

extern TF_DigitacaoPedidoDetalheProdutoExportacao* F_DigitacaoPedidoDetalheProdutoExportacao;

namespace velta::orders::exportacao {
// The qualifying inbound invoice items of the product whose code is under
// key 41 of the key list with a balance above 0, not yet referenced by the
// item under key 42 (columns of the invoice search; the balance in "Saldo").
extern const char* const kNotasComSaldo;
}  // namespace velta::orders::exportacao
