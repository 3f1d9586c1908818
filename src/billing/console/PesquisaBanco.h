#pragma once

// The bank edit of the slip-printing screens: a code, 0 for every bank
// ("<Todos>"), with the bank's name beside it and a search by name.

#include <optional>
#include <string>

namespace billing {

// "<Todos>" for 0, else the bank's name (empty when there is none).
std::string LegendaBanco(double codigo);
// The search dialog over the banks by name; nothing when cancelled.
std::optional<double> PesquisaBanco();

}  // namespace billing
