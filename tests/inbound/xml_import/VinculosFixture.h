#pragma once

// The import form with the signed NF-e sample loaded and its category left,
// on a company with materials in use (conversion units, warehouses of two
// companies), entry natures and situation codes, purchase orders of the
// supplier's family, and the search dialogs owned by the test.

#include <functional>
#include <string>

#include "ImportacaoFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"

namespace velta::test {

class VinculosTest : public ImportacaoXmlTest {
protected:
    VinculosTest();
    void TearDown() override;

    // The NF-e sample, re-signed, loaded; entry on 10/08/2018 in category 43001.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& NfePronta();
    // The grid line of the item made current.
    db::MemTable& Linha(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, int item);
    // The next TF_PesquisaGlobal5: `confere` sees its query, then the row whose
    // first column is `escolha` is chosen ("" cancels).
    void Escolhe5(
        const std::string& escolha, std::function<void(db::Query&)> confere = [](db::Query&) {});

    ui::Owned<TF_PesquisaGlobal5> pesquisa5_;
    ui::Owned<TF_PesquisaGlobal> pesquisa_;
};

}  // namespace velta::test
