#pragma once

// What both electronic-document consoles ask of a manifest selection before
// a send or a resolve.

#include <optional>
#include <string>

// The number of the manifest when its load (`sequencial_romaneio`) has an
// invoice that is not authorised, cancelled or typed in contingency.
std::optional<std::string> MDFeComNotasPendentes(double id_mdfe, double sequencial_romaneio);

// A manifest under key 1 is in another situation than `situacao`.
bool MDFeSelecionadoForaDaSituacao(const std::string& situacao);
