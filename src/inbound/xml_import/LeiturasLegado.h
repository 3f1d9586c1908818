#pragma once

// What the legacy import's one fill of the grid looks up, read once for the
// whole document: the category's DE-PARA pairs, the supplier's item links,
// the entry code tables the PARA checks compare with, and the linked
// materials with their conversions and warehouses. The fill's handlers look
// values up here while it runs and query the database otherwise.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace velta::inbound {

struct MaterialLegado {
    std::string nome, unidade;
    double aplicacaoDireta = 0, almoxarifado = 0;
    // The lowest warehouse of the company (or of none) holding its stock.
    std::optional<double> almoxarifadoEstoque;
};

struct LeiturasLegado {
    // Each DE-PARA store: DE code → the first PARA found.
    std::map<std::string, std::string> cfop, icms, ipi, pisCofins;
    // The supplier's code → the first linked material.
    std::map<std::string, std::string> vinculos;
    std::string tipoNatureza;
    // The natures of the entry kind with their default IPI situation ("" none).
    std::map<std::string, std::string> naturezas;
    std::set<std::string> situacoesIcms, situacoesIpi, situacoesPisCofins;
    // Active materials among the linked ones (code as stored).
    std::map<std::string, MaterialLegado> materiais;
    // (material, unit) → factor.
    std::map<std::pair<std::string, std::string>, double> fatores;
    std::set<double> almoxarifadosEmpresa;
};

}  // namespace velta::inbound
