#pragma once

// The signed NF-e sample loaded and fully mapped for the save: its six
// products linked to the company's materials, its CFOP and situation codes
// mapped in category 43001, the materials stocked in warehouse 44001.

#include <string>

#include "VinculosFixture.h"

namespace velta::test {

class GravacaoTest : public VinculosTest {
protected:
    GravacaoTest();

    // Loaded, dated 10/08/2018, category 43001 left: every line mapped.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& NfeMapeada();
    // The save as "&Importar" runs it; the error it raises, "" when none.
    std::string Importa(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f);
    int Conta(const std::string& sql);
    // The key of the sample without its prefix.
    static const char* const kChave;
};

}  // namespace velta::test
