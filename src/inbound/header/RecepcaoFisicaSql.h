#pragma once

// The SQL of the header's physical-reception group: per material, what the
// invoice says against what was received (the database's table function),
// and under each material the products and documents behind the figures.

#include <string>

namespace velta::inbound {

// Q_DivergenciaRecepcaoFisica: every column of the table function for
// :P_SEQUENCIAL_NOTA_ENTRADA, with PRODUTO (code and description, at most
// 255 characters) and TOLERANCIA_DESC (the tolerance as "  5,00%", nine
// characters), by material.
std::string RecepcaoFisicaSql();

// Q_DivergenciaRecepcaoFisicaDet: for :P_SEQUENCIAL_NOTA, one row per
// product, description, unit, parent material (CODIGO_MATERIAL_PAI) and
// material with the sums of each source's figures; weights count only for
// the unit "KG". Rows without a parent material are dropped, except the
// quantities conferred for the invoice's purchase orders without a material
// (companies of the divergence console). By parent material and description.
std::string RecepcaoFisicaDetalheSql();

}  // namespace velta::inbound
