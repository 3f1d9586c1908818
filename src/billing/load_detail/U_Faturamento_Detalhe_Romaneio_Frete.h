#pragma once

// TF_Faturamento_Detalhe_Romaneio_Frete ("Valor Frete"): the freight value
// of the load being completed (the console's load row): table value,
// unloading, toll, insurance, additional expense and the justification of
// the change. Each expense is editable only when the carrier's freight rules
// let it be changed (the load detail's permissions); the console's save
// rules require the justification while this dialog saves.

#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Faturamento_Detalhe_Romaneio_Frete : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Faturamento_Detalhe_Romaneio_Frete")
public:
    explicit TF_Faturamento_Detalhe_Romaneio_Frete(
        velta::ui::Component* AOwner, std::string name = "F_Faturamento_Detalhe_Romaneio_Frete");
    ~TF_Faturamento_Detalhe_Romaneio_Frete() override;

    velta::db::DataSource DS_Romaneio{nullptr, "DS_Romaneio"};
    velta::ui::Label LbValorFrete{this, "LbValorFrete"};
    velta::ui::DBEdit edtValorFrete{this, "edtValorFrete"};
    velta::ui::Label lblValorDescarga{this, "lblValorDescarga"};
    velta::ui::DBEdit edtValorDescarga{this, "edtValorDescarga"};
    velta::ui::Label lblValorPedagio{this, "lblValorPedagio"};
    velta::ui::DBEdit edtValorPedagio{this, "edtValorPedagio"};
    velta::ui::Label lblValorSeguro{this, "lblValorSeguro"};
    velta::ui::DBEdit edtValorSeguro{this, "edtValorSeguro"};
    velta::ui::Label lblDespesaAdicional{this, "lblDespesaAdicional"};
    velta::ui::DBEdit edtDespesaAdicional{this, "edtDespesaAdicional"};
    velta::ui::Label lblJustificativa{this, "lblJustificativa"};
    velta::ui::DBMemo memJustificativa{this, "memJustificativa"};

    void FormShow(velta::ui::Component* Sender) override;
    void edtValorFreteExit(velta::ui::Component* Sender);
};

extern TF_Faturamento_Detalhe_Romaneio_Frete* F_Faturamento_Detalhe_Romaneio_Frete;
