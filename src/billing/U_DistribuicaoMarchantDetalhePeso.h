#pragma once

// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): one line of
// a client's distribution by weight: product, quantity up to what remains,
// unit price and the weight given, proposed once the product was already
// given to another client.

#include <string>

#include "framework/C_DetailGrid2.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_DistribuicaoMarchantDetalhePeso : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_DistribuicaoMarchantDetalhePeso")
public:
    explicit TF_DistribuicaoMarchantDetalhePeso(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit1{this, "DBEdit1"};
    velta::ui::SpeedButton b_produto{this, "b_produto"};
    velta::ui::Label Label_Descricao{this, "Label_Descricao"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit2{this, "DBEdit2"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit3{this, "DBEdit3"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};

    velta::db::Query Q_Produto{"Q_Produto"};
    // The lines of one product code in the order's headers and their weight.
    velta::db::Query Q_valida_distribuicao{"Q_valida_distribuicao"};
    velta::db::Query Q_PrecoPedido{"Q_PrecoPedido"};

    void FormShow(velta::ui::Component* Sender) override;
    void b_produtoClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit1KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

private:
    bool AbreProduto(const std::string& codigo);
    // The weight proposed for the line by the rule chosen on the form.
    void PropoePeso();
    std::string codigoProduto_;
};

extern TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso;
