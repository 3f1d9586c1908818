#pragma once

// The SQL texts of the trip-monitoring console (named parameters only).

#include <string>

namespace velta::integrations::monitoramento {

// :CODIGO_EMPRESA
std::string SqlParametros();
// :id_integracao_api, :nome_recurso
std::string SqlRecurso();
std::string SqlToken();
// :CODIGO_EMPRESA, :SEQUENCIAL_ROMANEIO
std::string SqlRomaneio();
std::string SqlStatusRomaneio();
std::string SqlPedidosSemRota();
std::string SqlPontosDeInteresse();
std::string SqlAjudantes();
std::string SqlViagemTrafegus();

}  // namespace velta::integrations::monitoramento
