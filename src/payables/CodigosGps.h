#pragma once

// The INSS's GPS payment codes with their published names and the kind of
// identifier each asks for, offered on the Unibanco tax page.

#include <string>
#include <vector>

namespace velta::payables {

struct CodigoGps {
    int codigo;
    const char* descricao;
    const char* tipo;  // "1" DEBCAD, "2" Referência, "3" CNPJ, "6" CEI, "7" NIT/PIS/PASEP,
                       // "8" NB, "9" Número do Título de Cobrança
};
const std::vector<CodigoGps>& CodigosGps();
// The search text of the codes: one constant row per code over DUAL, with
// the columns "Código", "Descrição" and "Tipo documento", ordered by type.
std::string SqlCodigosGps();

}  // namespace velta::payables
