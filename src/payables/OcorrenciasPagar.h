#pragma once

// The occurrence types of payable titles as the occurrence screens read
// them, with the current user's permission on each.

#include <string>

#include "platform/rtl/Variant.h"

namespace velta::payables {

struct TipoOcorrenciaPagar {
    bool existe = false;
    std::string tipoComplemento;  // "D" date, "C" text, "V" none
    std::string descricao;
    std::string campoModificacao;  // "U" title number, "R" bank's number, "G" none
    int temComplemento = 0;
    int permissao = 0;  // PKG_OCORRENCIA_PAGAR.PERMISSAO_USUARIO
};

TipoOcorrenciaPagar LeTipoOcorrenciaPagar(const rtl::Variant& id);

// The refusal of a type the user may not use.
std::string MensagemPermissaoTipoOcorrencia(const std::string& descricao);

}  // namespace velta::payables
