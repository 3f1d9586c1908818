// F3 in the legacy import's grids: the own-code columns and the titles'
// supplier open their search on either document; for an NF-e the unit and
// the warehouse too, which on a CT-e, like a column without a button, open
// nothing.

#include <gtest/gtest.h>

#include <string>

#include "LegadoFixture.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

namespace {

using PesquisaF3LegadoTest = LegadoTest;

TEST_F(PesquisaF3LegadoTest, F3InACellOpensTheSearchOfItsColumnWhereTheDocumentKindHasOne) {
    struct Caso {
        bool cte;
        bool titulos;
        const char* campo;
        // What the search lists (its SQL names it); "" when nothing opens.
        const char* tabela;
    };
    const Caso casos[] = {
        {false, false, "ProdutoPara", "VELTA_MAT.V_MATERIAL"},
        {false, false, "CfopPara", "VELTA_MAT.NATUREZA_OPERACAO"},
        {false, false, "IcmsPara", "VELTA_FIS.SITUACAO_TRIBUTARIA ORDER"},
        {false, false, "IpiPara", "VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"},
        {false, false, "UnidadeMaterial", "VELTA_MAT.CONVERSAO_UNIDADE"},
        {false, false, "CodigoAlmoxarifado", "VELTA_MAT.V_ALMOXARIFADO"},
        {false, false, "ProdutoDescricao", ""},
        {false, true, "Fornecedor", "VELTA_MAT.FORNECEDOR"},
        {true, false, "CofinsPara", "VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"},
        {true, false, "UnidadeMaterial", ""},
        {true, false, "CodigoAlmoxarifado", ""},
        {true, false, "ProdutoDescricao", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.cte ? "CT-e " : "NF-e ") + c.campo);
        auto& f = c.cte ? Abre(DocumentoLegado("cte_v1.04.xml"), true)
                        : Abre(DocumentoLegado("nfe_v2.00.xml"));
        Categoria(f, c.cte ? "25/01/2012" : "20/03/2012", "43001");
        ui::GridTableView& vista =
            c.titulos ? static_cast<ui::GridTableView&>(f.cxGrid2DBTableView1)
                      : static_cast<ui::GridTableView&>(f.cxGrid1DBBandedTableView1);
        ASSERT_GT(vista.RecordCount(), 0);
        vista.SetFocusedRecordIndex(0);
        vista.SetFocusedColumn(vista.ColumnByFieldName(c.campo));
        const std::string tabela = c.tabela;
        bool abriu = false;
        if (!tabela.empty())
            Escolhe5("", [&](db::Query& q) {
                abriu = true;
                EXPECT_NE(q.SQL().Text().find(tabela), std::string::npos) << q.SQL().Text();
            });
        ui::Word tecla = ui::VK_F3;
        vista.KeyDown(tecla, 0);
        EXPECT_EQ(abriu, !tabela.empty());
    }
}

}  // namespace
