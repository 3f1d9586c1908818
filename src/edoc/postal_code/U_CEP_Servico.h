#pragma once

// The calls of the postal-code service. Failures raise (ENetError,
// ESoapFault, rtl::Exception when no address is configured).

#include <string>

#include "edoc/postal_code/U_CEP.h"

// A deployment setting: the environment's VELTA_<name>, else the "<name>="
// line of the settings file; empty when neither has it.
std::string ConfiguracaoVelta(const std::string& nome);

// "SR:<server> CL:<client> DB:<database> U:<os user> UC:<session user>".
std::string InformacaoConexaoCep();

CepStructArray ConsultaCep(const std::string& cep, const std::string& pInfo);
CepStructArray ConsultaEndereco(const std::string& endereco, const std::string& bairro,
                                const std::string& nome_munic, const std::string& uf, int limit,
                                const std::string& pInfo);
