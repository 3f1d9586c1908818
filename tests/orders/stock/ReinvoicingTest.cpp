// Re-invoicing of a return report's goods: the load the order is put into,
// the link rows and the undo of a failed re-invoicing order.
#include <gtest/gtest.h>

#include "ColdStoreFixture.h"
#include "orders/U_DigitacaoPedidoRefaturamento.h"
#include "platform/rtl/Exceptions.h"

namespace velta::test {
namespace {

class Reinvoicing : public ColdStoreTest {
protected:
    Reinvoicing() {
        Exec(
            "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
            "CODIGO_EMPRESA, REFATURAMENTO, PENDENTE_REFATURAMENTO) VALUES (90, 1, 1, 1)");
        boletim.id_boletim_ocorrencia_dev = 90;
        boletim.uf_placa = "SC";
        boletim.placa_veiculo = "ABC1D23";
        boletim.placa_carreta = "ABC 1234";
        boletim.codigo_veiculo = rtl::Variant("");
        boletim.sequencial_transportadora = rtl::Variant(7.0);
    }
    double Romaneio(int pedido) {
        return Num(
            "SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM VELTA_VEN.PEDIDO WHERE "
            "SEQUENCIAL_PEDIDO = " +
            std::to_string(pedido));
    }
    TBoletimRefaturamento boletim;
};

TEST(Plate, SevenCharactersGetTheBlankAfterTheLetters) {
    struct Caso {
        const char* digitada;
        const char* gravada;
    };
    for (const Caso& c : {Caso{"ABC1D23", "ABC 1D23"}, Caso{" ABC1234 ", "ABC 1234"},
                          Caso{"ABC 1234", "ABC 1234"}, Caso{"AB123", "AB123"}, Caso{"", ""}})
        EXPECT_EQ(FormataPlaca(c.digitada), c.gravada) << c.digitada;
}

TEST_F(Reinvoicing, TheFirstOrderMakesTheLoadTheNextOneJoinsIt) {
    Pedido(6002, "A", 0);
    GerarRomaneioRefaturamento(Db(), boletim, 6001);
    const double romaneio = Romaneio(6001);
    ASSERT_GT(romaneio, 0);
    EXPECT_EQ(Scalar("SELECT PLACA_VEICULO || '/' || PLACA_CARRETA || '/' || "
                     "NVL(TO_CHAR(CODIGO_VEICULO), '-') || '/' || SEQUENCIAL_TRANSPORTADORA || "
                     "'/' || LIBERADO || EXPEDIDO FROM VELTA_VEN.ROMANEIO WHERE "
                     "SEQUENCIAL_ROMANEIO = " +
                     std::to_string(romaneio))
                  .AsString(),
              "ABC 1D23/ABC 1234/-/7/11");
    EXPECT_EQ(Num("SELECT FECHADO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 1);

    GerarRomaneioRefaturamento(Db(), boletim, 6002);
    EXPECT_EQ(Romaneio(6002), romaneio);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO"), 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO WHERE "
                  "ID_BOLETIM_OCORRENCIA_DEV = 90 AND SEQUENCIAL_ROMANEIO = " +
                  std::to_string(romaneio)),
              2);

    // Once the load's order is invoiced, a new order gets a load of its own.
    Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'F'");
    Pedido(6003, "A", 0);
    GerarRomaneioRefaturamento(Db(), boletim, 6003);
    EXPECT_NE(Romaneio(6003), romaneio);
    EXPECT_GT(Romaneio(6003), 0);
}

TEST_F(Reinvoicing, AFailedLoadLeavesNothingAndTheUndoRemovesTheOrder) {
    Item(7001, 6001);
    // The load's next key is taken already: the load cannot be written.
    const double proximo = Num("SELECT VELTA_VEN.SQ_ROMANEIO.NEXTVAL FROM DUAL") + 1;
    Exec("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO) VALUES (" +
         std::to_string(static_cast<int>(proximo)) + ")");
    try {
        GerarRomaneioRefaturamento(Db(), boletim, 6001);
        ADD_FAILURE() << "the load was written";
    } catch (const std::exception& e) {
        EXPECT_EQ(std::string(e.what()).rfind("Problemas ao Gerar o Romaneio! \r", 0), 0u)
            << e.what();
    }
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ROMANEIO"), 1);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
    EXPECT_EQ(Romaneio(6001), 0);

    for (bool mantem : {true, false}) {
        if (!mantem) {
            Pedido(6001, "A", 0);
            Item(7001, 6001);
        }
        Exec("UPDATE VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 1");
        RelacionaPedidoBoletim(Db(), 0, 6001, 90);
        boletim.mantemPendente = mantem;
        DesfazerRefaturamento(Db(), boletim, 6001);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"), 0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6001"),
                  0);
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"), 0);
        EXPECT_EQ(boletim.pendente_refaturamento, mantem ? 1 : 0);
        EXPECT_EQ(boletim.desc_rafaturamento, mantem ? "NÃO" : "SIM");
    }
}

}  // namespace
}  // namespace velta::test
