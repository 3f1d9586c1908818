#pragma once

// A receivable title that refunds a supplier advance: the advance it
// belongs to, and the refusal of a value that would make the refunds and
// the paid instalments exceed the advance, in exact decimal.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::receivables {

// Rounds to cents: the value times 100 to the nearest integer, ties to
// even, divided by 100.
rtl::Currency ArredondaValor(rtl::Currency valor);

// The advance of VELTA_FIN.ADIANTAMENTO_RESARCIMENTO that lists the title,
// 0 when none does.
double AdiantamentoDoTitulo(double chave);

// The refusal text when the title's `valor`, with the advance's other
// refunds and its paid instalments, exceeds the advance after rounding;
// nothing when it does not (or there is no such advance).
std::optional<std::string> RecusaAdiantamento(double idAdiantamento, double chave,
                                              rtl::Currency valor);

}  // namespace velta::receivables
