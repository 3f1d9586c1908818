#pragma once

// The SQL texts of Ravex's billed trip (named parameters only; a company of
// 0 means any company).

#include <string>

namespace velta::integrations::monitoramento {

// :CODIGO_EMPRESA, :SEQUENCIAL_ROMANEIO
std::string SqlViagemFaturada();
std::string SqlEntregas();
std::string SqlNotasFiscais();
// :ID_NOTA_FISCAL
std::string SqlItensNotasFiscais();
// :CODIGO_EQUIPAMENTO: the vehicle with its type and owner.
std::string SqlTipoVeiculo();
std::string SqlVeiculo();

}  // namespace velta::integrations::monitoramento
