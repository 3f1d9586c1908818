#pragma once

// TF_HistoricoTransacaoPagamento ("Histórico Transação Pagamento"): the
// card-payment events of one order, read-only, with their operation, status
// and reason in words. The order detail sets the order and shows it modally.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBGrid.h"

class TF_HistoricoTransacaoPagamento : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_HistoricoTransacaoPagamento")
public:
    explicit TF_HistoricoTransacaoPagamento(velta::ui::Component* AOwner,
                                            std::string name = "F_HistoricoTransacaoPagamento");
    ~TF_HistoricoTransacaoPagamento() override;

    velta::db::Query Q_HistoricoTransacaoPagamento{"Q_HistoricoTransacaoPagamento"};
    velta::db::DataSource DS_HistoricoTransacaoPagamento{&Q_HistoricoTransacaoPagamento,
                                                         "DS_HistoricoTransacaoPagamento"};
    velta::ui::DBGrid cxGridTransacao{this, "cxGridTransacao"};

    // The order whose history is shown; set before showing.
    void SetSequencialPedido(double ASequencialPedido) { VSequencialPedido = ASequencialPedido; }
    void FormShow(velta::ui::Component* Sender) override;

private:
    double VSequencialPedido = 0;
};

extern TF_HistoricoTransacaoPagamento* F_HistoricoTransacaoPagamento;
