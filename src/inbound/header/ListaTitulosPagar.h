#pragma once

// The payables list screen as the inbound-invoice header uses it: created
// without being shown, opened on one title key (1 for a new title), freed
// on every path; and the payables detail opened from the header, without
// "Novo" and with the origin locked.

#include "platform/rtl/Variant.h"

class TF_Titulo_Pagar;
class TF_Titulo_Pagar_Detalhe;

namespace velta::inbound {

class ListaTitulosPagar {
public:
    // `novo`: opened to add a title of the invoice (the list's `titulo`).
    ListaTitulosPagar(const rtl::Variant& titulo, bool novo);
    ~ListaTitulosPagar();
    ListaTitulosPagar(const ListaTitulosPagar&) = delete;
    ListaTitulosPagar& operator=(const ListaTitulosPagar&) = delete;

    TF_Titulo_Pagar& Lista() { return *lista_; }
    // False when the list does not find the title (the user may not see it).
    bool Achou() const;

private:
    TF_Titulo_Pagar* lista_;
};

void TravaNovoEOrigem(TF_Titulo_Pagar_Detalhe& detalhe);

}  // namespace velta::inbound
