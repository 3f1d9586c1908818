#pragma once

// What the refresh of every item line reads, once for the whole grid: the
// materials in use with their stock units, their conversion units with the
// factors, whether the listed purchase orders are direct orders and each
// material's first warehouse row. The line handlers look them up instead of
// querying line by line; a code the reads do not cover is queried as usual.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "platform/rtl/Variant.h"

namespace velta::inbound {

// A material in use: its name, stock unit and the unit a line takes (the
// line's unit when it is a conversion unit of the material, else the stock
// unit).
struct MaterialLido {
    std::string nome;
    std::string unidadeEstoque;
    std::string unidade;
};

// The first warehouse row of a material.
struct AlmoxarifadoLido {
    rtl::Variant almoxarifado;
    rtl::Variant direta;
    rtl::Variant empresa;
};

class LeiturasGrade {
public:
    // The material number of a code the reads cover (written as a plain
    // number, without spaces); none otherwise.
    std::optional<double> Cobre(const std::string& codigo) const;

    std::set<double> codigos;
    // Materials in use (and among the occurrence report's, when it limits
    // them): name and stock unit.
    std::map<double, MaterialLido> materiais;
    // Conversion units (material, unit as stored) with their factor.
    std::map<std::pair<double, std::string>, rtl::Variant> fatores;
    std::optional<int> ordemDireta;
    std::map<double, AlmoxarifadoLido> almoxarifados;
};

}  // namespace velta::inbound
