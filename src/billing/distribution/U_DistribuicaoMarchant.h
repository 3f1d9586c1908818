#pragma once

// TF_DistribuicaoMarchant ("Distribuição"): the products of a marchant
// load's order split by quantity among the clients that the order's agent
// serves, one header per client with its payment condition. Composite
// products are distributed as their components. The line dialog is
// TF_DistribuicaoMarchantDetalhe.

#include "billing/distribution/U_DistribuicaoMarchantComum.h"

class TF_DistribuicaoMarchantDetalhe;

class TF_DistribuicaoMarchant : public TDistribuicaoMarchantComum {
    VELTA_UI_CLASS("TF_DistribuicaoMarchant")
public:
    explicit TF_DistribuicaoMarchant(velta::ui::Component* AOwner);
    ~TF_DistribuicaoMarchant() override;

    // Creates the line dialog (owned by the form) into its global instance.
    void FormCreate(velta::ui::Component* Sender) override;
    void FormDestroy(velta::ui::Component* Sender) override;
    void Edit_ClienteExit(velta::ui::Component* Sender) override;
    void b_CondicaoClick(velta::ui::Component* Sender);
    void Edit_CondicaoExit(velta::ui::Component* Sender);
    void b_distribuicaoClick(velta::ui::Component* Sender);
    void Edit_DistribuicaoExit(velta::ui::Component* Sender);
    void Edit_DistribuicaoKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                                  velta::ui::ShiftState Shift);

    void Grava() override;

private:
    // Writes client and condition into the header being edited; its key.
    // The client's header in the order, shown when found; refuses client 0.
    bool LocalizaDistribuicaoCliente(double cliente, double pedido);
    TF_DetailGrid2& Dialogo() override;
    std::string ClientesPermitidos(velta::db::Params& parametros) const override;
    std::string Marca() const override;
    std::string TextoSemCliente() const override;

    TF_DistribuicaoMarchantDetalhe* dialogo_ = nullptr;
};

extern TF_DistribuicaoMarchant* F_DistribuicaoMarchant;
