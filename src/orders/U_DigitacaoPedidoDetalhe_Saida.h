#pragma once

// The guard of the order detail's field exits.

#include <set>

#include "orders/U_DigitacaoPedidoDetalhe.h"

// Marks a field exit as running for its lifetime; Repetida() is true when
// the same exit is already running further up the stack.
class SaidaDeCampo {
public:
    SaidaDeCampo(TF_DigitacaoPedidoDetalhe& d, const velta::ui::Component& campo)
        : em_(d.saidasEmCurso_), campo_(&campo), repetida_(!em_.insert(campo_).second) {}
    ~SaidaDeCampo() {
        if (!repetida_)
            em_.erase(campo_);
    }
    SaidaDeCampo(const SaidaDeCampo&) = delete;
    SaidaDeCampo& operator=(const SaidaDeCampo&) = delete;
    bool Repetida() const { return repetida_; }

private:
    std::set<const velta::ui::Component*>& em_;
    const velta::ui::Component* campo_;
    bool repetida_;
};
