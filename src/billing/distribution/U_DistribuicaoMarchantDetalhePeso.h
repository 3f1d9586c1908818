#pragma once

// TF_DistribuicaoMarchantDetalhePeso ("Detalhes Distribuição"): one line of
// a client's distribution by weight: product, quantity up to what remains,
// unit price and the weight given, proposed once the product was already
// given to another client.

#include "billing/distribution/U_DistribuicaoMarchantLinha.h"

class TF_DistribuicaoMarchantDetalhePeso : public TDistribuicaoMarchantLinha {
    VELTA_UI_CLASS("TF_DistribuicaoMarchantDetalhePeso")
public:
    explicit TF_DistribuicaoMarchantDetalhePeso(velta::ui::Component* AOwner);

    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit4{this, "DBEdit4"};

    // The lines of one product code in the order's headers and their weight.
    velta::db::Query Q_valida_distribuicao{"Q_valida_distribuicao"};
    velta::db::Query Q_PrecoPedido{"Q_PrecoPedido"};

    void b_produtoClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);

private:
    TDistribuicaoMarchantComum* Tela() const override;
    std::vector<velta::ui::DBEdit*> Campos() override;
    void Aviso(const std::string& texto) override;
    // The weight proposed for the line by the rule chosen on the form.
    void PropoePeso();
};

extern TF_DistribuicaoMarchantDetalhePeso* F_DistribuicaoMarchantDetalhePeso;
