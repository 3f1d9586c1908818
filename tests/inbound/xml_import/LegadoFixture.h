#pragma once

// The legacy import form (NF-e 2.00, CT-e 1.04) on the real schema: the
// documents of the golden folder signed at test time, a source of the
// company 1 in SP, the NF-e's products linked to the company's materials and
// every DE-PARA pair of category 43001 the documents need.

#include <string>

#include "VinculosFixture.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"

namespace velta::test {

// The text of a golden document ("nfe_v2.00.xml"), with `troca` applied
// (each pair: a text and what replaces it, every occurrence), signed.
std::string DocumentoLegado(const std::string& nome,
                            std::initializer_list<std::pair<std::string, std::string>> troca = {},
                            bool assina = true);

class LegadoTest : public VinculosTest {
protected:
    LegadoTest();
    void TearDown() override;

    // Creates the form, binds the text as the source dialog does and shows
    // it (FormShow); raises what ExecutaWS raises.
    TF_Nota_Entrada_DE_PARA_Produtos& Abre(const std::string& xml, bool cte = false);
    // Dates (issue date kept when the document has one) and the category.
    void Categoria(TF_Nota_Entrada_DE_PARA_Produtos& f, const std::string& data,
                   const std::string& categoria);
    // The NF-e 2.00 loaded and mapped in category 43001 on 20/03/2012.
    TF_Nota_Entrada_DE_PARA_Produtos& NfeLegadaMapeada();
    // The save; the text of what it raises ("Abort" for a silent end), ""
    // when it went through.
    std::string Grava(TF_Nota_Entrada_DE_PARA_Produtos& f);
    int Conta(const std::string& sql);
    // The line of the grid whose supplier description is `descricao`.
    db::MemTable& LinhaLegada(TF_Nota_Entrada_DE_PARA_Produtos& f, const std::string& campo,
                              const std::string& valor);

    TOrigemImportacaoXml origem_;
    TF_Nota_Entrada_DE_PARA_Produtos* legado_ = nullptr;
};

}  // namespace velta::test
