#pragma once

// TF_eDocCancelamento ("Cancelamento") of the web-API console: the same
// justification and reason dialog as the kit's cancellation dialog, working
// on the console's selection and handing its answers back through the
// console's dadosCancelamento. The console is anything that offers the four
// members below; the dialog keeps no other tie to it.

#include <string>

#include "edoc/utilities/U_eDocNFeCancelamento.h"

namespace velta::ui {
class TabSheet;
}

// What the web-API console offers the dialog.
class ConsoleCancelamentoWeb {
public:
    virtual ~ConsoleCancelamentoWeb() = default;
    // The selected invoices (the grid's data set), with the work columns
    // id_recepcao_produto, sequencial_pedido_destino,
    // finalizada_tranferencia_pedido and botao_tranferencia_pedido at 0.
    virtual velta::db::Query& Q_NFeSelecionada() = 0;
    // The load page: its tab is visible when the console bills loads.
    virtual velta::ui::TabSheet& TabSheetRomaneio() = 0;
    virtual velta::db::Query& Q_ParametrosVendas() = 0;
    virtual void dadosCancelamento(const std::string& justificativa, const std::string& motivo,
                                   int reimprime, int id_recepcao_produto,
                                   int sequencial_pedido_destino, bool cancelamento_nota) = 0;
};

class TF_eDocCancelamento : public TF_eDocNFeCancelamento {
    VELTA_UI_CLASS("TF_eDocCancelamento")
public:
    TF_eDocCancelamento(velta::ui::Component* AOwner, ConsoleCancelamentoWeb& console);
    ~TF_eDocCancelamento() override;
};

extern TF_eDocCancelamento* F_eDocCancelamento;

// The console's opening of the dialog once the user confirmed the
// cancellation: created into F_eDocCancelamento, the justification cleared,
// shown modally, released. The answers reach the console's
// dadosCancelamento before this returns.
// `tipoNota` goes to the dialog's reprint hook; `imprime` is its reprint
// mode (1: the printed form is reprinted after its cancellation).
void abrirCancelamentoWeb(velta::ui::Component* owner, ConsoleCancelamentoWeb& console,
                          const std::string& tipoNota = "", int imprime = 0);
