#pragma once

// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one line of a
// client's marchant distribution: a product of the order (or a component of
// a composite one), its quantity up to what remains, and the order's
// highest unit price for it.

#include <string>

#include "framework/C_DetailGrid2.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DistribuicaoMarchantDetalhe : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_DistribuicaoMarchantDetalhe")
public:
    explicit TF_DistribuicaoMarchantDetalhe(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_produto{this, "b_produto"};
    velta::ui::Label Label_Descricao{this, "Label_Descricao"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};

    // What remains of one product code of the order.
    velta::db::Query Q_Produto{"Q_Produto"};

    void FormShow(velta::ui::Component* Sender) override;
    void b_produtoClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);
    void DBEdit3KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

private:
    bool AbreProduto(const std::string& codigo);
    // The product code the edited line had when the dialog was shown.
    std::string codigoProduto_;
};

extern TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe;
