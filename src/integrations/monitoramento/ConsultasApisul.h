#pragma once

// The SQL texts of the ApisulLog SMP registration (named parameters only).

#include <string>

namespace velta::integrations::monitoramento {

// :CODIGO_EMPRESA, :SEQUENCIAL_ROMANEIO
std::string SqlRomaneioApisul();
std::string SqlVeiculoApisul();
std::string SqlMotoristaApisul();
// The client stops: one row per delivery place (or client) and loading order.
std::string SqlLocalEntregaApisul();
// :ID_TIPO_OPERACAO_TRANSP
std::string SqlTipoOperacaoApisul();

}  // namespace velta::integrations::monitoramento
