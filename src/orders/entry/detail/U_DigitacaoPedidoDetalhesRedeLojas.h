#pragma once

// TF_DigitacaoPedidoDetalhesRedeLojas ("Redes Lojas"): the stores of the
// order client's chain, ticked to take part in the order's distribution.
// "&Confirmar" writes the selection (each added store on the lowest free
// column of the order, a removed store's quantities cleared); "&Sair" writes
// nothing. It reads the order from F_DigitacaoPedidoDetalhe.

#include <string>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/KitGrid.h"

class TF_DigitacaoPedidoDetalhesRedeLojas : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoDetalhesRedeLojas")
public:
    explicit TF_DigitacaoPedidoDetalhesRedeLojas(
        velta::ui::Component* AOwner, std::string name = "F_DigitacaoPedidoDetalhesRedeLojas");
    ~TF_DigitacaoPedidoDetalhesRedeLojas() override;

    // The most stores one order may be distributed over.
    static constexpr int kMaximoLojas = 50;

    velta::ui::SpeedButton B_Adicionar{this, "B_Adicionar"};
    velta::ui::KitGrid cxGridRedesLojas{this, "cxGridRedesLojas"};
    velta::ui::GridDBTableView cxGridRedesLojasDBTV{this, "cxGridRedesLojasDBTV"};
    velta::db::Query Q_RedesLojas{"Q_RedesLojas"};
    velta::db::UpdateSQL UPD_RedesLojas{"UPD_RedesLojas"};
    velta::db::DataSource DS_RedesLojas{&Q_RedesLojas, "DS_RedesLojas"};

    // The number of stores ticked.
    int qtdeAdicionada = 0;

    void FormShow(velta::ui::Component* Sender) override;
    // The tick of the current store changed.
    void cxGridRedesLojasDBTVSELECIONADOPropertiesChange();
    void B_AdicionarClick(velta::ui::Component* Sender);
    void cxGridRedesLojasDBTVCustomDrawCell(int RecordIndex, velta::ui::CellStyle& Style);
    void gravaLojasSelecionadas();

private:
    bool desmarcando_ = false;
};

extern TF_DigitacaoPedidoDetalhesRedeLojas* F_DigitacaoPedidoDetalhesRedeLojas;
