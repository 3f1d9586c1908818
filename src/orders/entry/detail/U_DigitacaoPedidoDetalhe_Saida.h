#pragma once

// The guard of the order detail's field exits and the steps they share.

#include <initializer_list>
#include <set>
#include <string>

#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"

// Focuses a control when it can take the focus.
void FocaSePuder(velta::ui::WinControl& controle);

// The warning of a refused field: the message, the focus back on the field
// and the exit aborted.
[[noreturn]] void RecusaCampo(const std::string& aviso, velta::ui::WinControl& campo);

// Marks a field exit as running for its lifetime; Repetida() is true when
// the same exit is already running further up the stack.
class SaidaDeCampo {
public:
    SaidaDeCampo(TF_DigitacaoPedidoDetalhe& d, const velta::ui::Component& campo)
        : d_(d), em_(d.saidasEmCurso_), campo_(&campo), repetida_(!em_.insert(campo_).second) {}
    ~SaidaDeCampo() {
        if (!repetida_)
            em_.erase(campo_);
    }
    SaidaDeCampo(const SaidaDeCampo&) = delete;
    SaidaDeCampo& operator=(const SaidaDeCampo&) = delete;
    bool Repetida() const { return repetida_; }
    // True when `edit` holds no text; the columns `limpar` of an order being
    // edited are then cleared (those the record lacks are skipped).
    bool Vazia(const velta::ui::DBEdit& edit, std::initializer_list<const char*> limpar);

private:
    TF_DigitacaoPedidoDetalhe& d_;
    std::set<const velta::ui::Component*>& em_;
    const velta::ui::Component* campo_;
    bool repetida_;
};
