// The demo database: trip 34001's subcontracted CT-e prints its freight
// letter and the trip's fuelling order from the trip's console; the printed
// letter gets its print row and, once asked, its inbound note.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../../ImpressoraGravada.h"
#include "../../KitConsoleDemo.h"
#include "framework/global/KeyLists.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

TEST_F(KitConsoleDemo, TheTripsFreightLetterAndFuellingOrderPrintFromItsConsole) {
    ImpressoraGravada impressora;
    LimpaClausulaIn(14);
    InsereClausulaIn(14, 34001);
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        ASSERT_TRUE(f.TabSheetViagem.TabVisible());
        ASSERT_EQ(f.Q_Viagem.RecordCount(), 1);
        EXPECT_EQ(f.Q_Viagem.FieldByName("ID_CTE").AsInteger(), 34001);
        f.cxGridDBTViagem.ClickCell(0, *f.cxGridDBTViagem.ColumnByFieldName("SEL"));
        f.imprimeCartaFrete(true);
        f.previewAbastecimentoViagem(true);
        f.geraNotaEntradaCartaFrete();
    });
    dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1))->gerenciarViagem();

    ASSERT_EQ(impressora.documentos.size(), 2u);
    const auto carta = impressora.documentos[0].Texts(0);
    auto tem = [](const std::vector<std::string>& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    EXPECT_TRUE(tem(carta, "Transportes Serra Azul Ltda"));
    EXPECT_TRUE(tem(carta, "CARTA FRETE"));
    EXPECT_TRUE(tem(carta, "0000000134001"));
    EXPECT_TRUE(tem(carta, "504,20")) << "1100 - 105,60 - 19,80 - 400 - 62,40 - 8";
    const auto ordem = impressora.documentos[1].Texts(0);
    EXPECT_TRUE(tem(ordem, "COMPLETAR O TANQUE"));
    EXPECT_TRUE(tem(ordem, "Motorista: ANTONIO CARLOS SOUZA"));
    EXPECT_EQ(
        Coluna("VELTA_FIS.CTE_CARTA_FRETE_EMISSAO", "SEQUENCIAL_CARTA_FRETE", 34001, "COUNT(*)"),
        "1");
    EXPECT_EQ(
        Coluna("VELTA_MAT.NOTA_ENTRADA", "SEQUENCIAL_CARTA_FRETE", 34001, "CODIGO_FORNECEDOR"),
        "34001");
}
