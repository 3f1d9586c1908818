#pragma once

// TF_DistribuicaoMarchantDetalhe ("Detalhes Distribuição"): one line of a
// client's marchant distribution: a product of the order (or a component of
// a composite one), its quantity up to what remains, and the order's
// highest unit price for it.

#include "billing/distribution/U_DistribuicaoMarchantLinha.h"

class TF_DistribuicaoMarchantDetalhe : public TDistribuicaoMarchantLinha {
    VELTA_UI_CLASS("TF_DistribuicaoMarchantDetalhe")
public:
    explicit TF_DistribuicaoMarchantDetalhe(velta::ui::Component* AOwner);

    void b_produtoClick(velta::ui::Component* Sender);
    void DBEdit1Exit(velta::ui::Component* Sender);
    void DBEdit2Exit(velta::ui::Component* Sender);
    void DBEdit3KeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                        velta::ui::ShiftState Shift);

private:
    TDistribuicaoMarchantComum* Tela() const override;
    void Aviso(const std::string& texto) override;
};

extern TF_DistribuicaoMarchantDetalhe* F_DistribuicaoMarchantDetalhe;
