#pragma once

// The vehicle and crew of a load as the load screens look them up (the load
// detail and the console's load being assembled): the vehicle's row, an
// employee's name and entity, and the usual crew a vehicle proposes. Each
// screen shows its own texts around them.

#include <functional>
#include <string>

#include "platform/rtl/Variant.h"

namespace velta::db {
class Dataset;
}

namespace equipe_romaneio {

struct Veiculo {
    bool encontrado = false;
    velta::rtl::Variant descricao;  // the equipment's description, 30 characters
    velta::rtl::Variant capacidade;
    std::string ativoInativo;
};
Veiculo LeVeiculo(double codigo);
// Why a vehicle looked up cannot carry the load ("" when it can).
std::string RecusaVeiculo(const Veiculo& v);

struct Funcionario {
    velta::rtl::Variant nome;  // Null when there is no such employee
    bool ativo = true;         // its entity is active
};
Funcionario LeFuncionario(const velta::rtl::Variant& codigo);

// The employees' search (drivers and deliverers) of the global search
// dialog: the chosen code, Null when cancelled or without the dialog.
velta::rtl::Variant PesquisaFuncionario();

// Proposes the vehicle's usual crew into the load row `r` (CODIGO_MOTORISTA,
// CODIGO_ENTREGADOR, their names, PLACA_VEICULO and UF_PLACA), only when the
// row has neither driver nor first deliverer: a usual driver without
// deliverer gives the driver and clears the deliverer; a usual pair gives
// both; no usual crew clears both. The plate (trailer, else vehicle) and its
// state are taken only when the row has no plate. The exits run after each
// code is set.
void PropoeEquipe(velta::db::Dataset& r, double veiculo,
                  const std::function<void()>& saidaMotorista,
                  const std::function<void()>& saidaEntregador);

}  // namespace equipe_romaneio
