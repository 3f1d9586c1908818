#pragma once

// The purchase-order search of the import forms: the company's sent,
// approved, open orders of the issuer's supplier family with items still to
// receive, their values at the order index's value on the entry date.

#include <string>

namespace velta::rtl {
class Variant;
}

namespace velta::inbound {

// The chosen order's document number (NUMERO_ORDEM), "" when cancelled.
std::string EscolheOrdemCompra(const rtl::Variant& dataEntrada, double empresa,
                               const std::string& cnpjEmitente);

}  // namespace velta::inbound
