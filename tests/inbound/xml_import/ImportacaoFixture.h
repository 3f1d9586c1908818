#pragma once

// The import form on the real schema: a company in SP, the issuers of the
// signed samples as entities with their suppliers, entry category 43001 and
// a test opener that does what the import's openers do (members, XML text,
// ExecutaWS, then the loading the form's showing runs).

#include <memory>
#include <string>

#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class ImportacaoXmlTest : public UiTest {
protected:
    ImportacaoXmlTest();
    void TearDown() override;

    void Exec(const std::string& sql);
    rtl::Variant Scalar(const std::string& sql);
    // Creates the form (the previous-version form when `versaoAnterior`) and
    // binds the text (ExecutaWS); raises what it raises.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Prepara(const std::string& xml,
                                                      const std::string& especie,
                                                      bool versaoAnterior = false);
    // Prepara, then the loading.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& Carrega(const std::string& xml,
                                                      const std::string& especie,
                                                      bool versaoAnterior = false);
    // The entry date and the category typed, then the category field left.
    void Categoria(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, const std::string& data,
                   const std::string& categoria);

    velta::testing::TestDatabase base_;
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* form_ = nullptr;
};

}  // namespace velta::test
