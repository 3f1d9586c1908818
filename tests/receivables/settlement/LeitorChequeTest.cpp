// The cheque's magnetic line cut into its fields, and the serial cheque
// reader fed through a pseudo-terminal with the workstation's settings.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "Cmc7Fixture.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "receivables/settlement/LeitorCheque.h"
#include "receivables/settlement/LeituraCheque.h"
#include "support/db/TestDatabase.h"
#include "support/serial/PseudoTerminal.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::settlement;
namespace rtl = velta::rtl;

namespace {

// Bank 237, agency 1234, clearing 018, cheque 004567, type 5, account
// 0000987654.
const std::string kLinhaCheque =
    velta::test::LinhaCmc7("237", "1234", "018", "004567", "5", "0000987654");

TEST(LeituraChequeTest, MagneticLineCutsIntoItsFields) {
    const LeituraCheque l = LeLinhaCheque(kLinhaCheque);
    EXPECT_EQ(l.codigoBarra.size(), 30u);
    EXPECT_EQ(l.codigoBarra.find_first_not_of("0123456789"), std::string::npos);
    EXPECT_EQ(l.banco, "237");
    EXPECT_EQ(l.agencia, "1234");
    EXPECT_EQ(l.cheque, "004567");
    EXPECT_EQ(l.conta, "987654");
    EXPECT_FALSE(CodigoBarraChequeInvalido(l.codigoBarra));
}

TEST(LeituraChequeTest, OnlyALineWithItsThreeCheckDigitsIsCut) {
    const std::string limpo = LeLinhaCheque(kLinhaCheque).codigoBarra;
    EXPECT_TRUE(LinhaCmc7Valida(limpo));
    // Each digit changed, in turn: one of the three check digits fails.
    for (std::size_t i = 0; i < limpo.size(); ++i) {
        std::string trocada = limpo;
        trocada[i] = trocada[i] == '9' ? '0' : static_cast<char>(trocada[i] + 1);
        EXPECT_FALSE(LinhaCmc7Valida(trocada)) << i;
        EXPECT_THROW(LeLinhaCheque(trocada), rtl::Exception) << i;
    }
    for (const std::string& ruim :
         {std::string("<23712"), std::string(29, '1'), limpo + "1",
          std::string("A") + limpo.substr(1), limpo.substr(0, 29) + "X"}) {
        SCOPED_TRACE(ruim);
        EXPECT_FALSE(LinhaCmc7Valida(ruim));
        try {
            (void)LeLinhaCheque(ruim);
            ADD_FAILURE();
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), kMensagemErroLeitura);
        }
    }
    EXPECT_EQ(LeLinhaCheque("").banco, "");
    EXPECT_FALSE(CodigoBarraChequeInvalido(""));
    EXPECT_TRUE(CodigoBarraChequeInvalido(std::string(29, '1')));
    EXPECT_TRUE(CodigoBarraChequeInvalido(std::string(31, '1')));
}

class LeitorChequeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("VELTA_SERIAL_COM4", pty_.DevicePath().c_str(), 1);
        unsetenv("VELTA_SERIAL_COM8");
    }
    void TearDown() override { unsetenv("VELTA_SERIAL_COM4"); }

    void Grava(const std::string& estacao, const std::string& tipo, const std::string& porta) {
        velta::db::Params p;
        p.CreateParam("estacao").SetAsString(estacao);
        p.CreateParam("tipo").SetAsString(tipo);
        p.CreateParam("porta").SetAsString(porta);
        velta::framework::Execute(
            "INSERT INTO VELTA_PCP.PARAMETRO_BALANCA (CODIGO_EMPRESA, ESTACAO, TIPO_LEITOR,"
            " PORTA_LEITOR, BITS_SEGUNDOS_LEITOR, BITS_DADOS_LEITOR, BITS_PARADA_LEITOR,"
            " PARIDADE_LEITOR, CONTROLE_FLUXO_LEITOR)"
            " VALUES (1, :estacao, :tipo, :porta, 9600, 8, 1, 'Nenhum', 'Nenhum')",
            p);
    }

    std::vector<std::string> Espera(LeitorCheque& leitor) {
        for (int i = 0; i < 200; ++i) {
            auto linhas = leitor.Le();
            if (!linhas.empty())
                return linhas;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return {};
    }

    velta::testing::TestDatabase db_;
    velta::test::PseudoTerminal pty_;
};

TEST_F(LeitorChequeTest, SerialReaderDeliversTheFramedLine) {
    Grava("CAIXA01", "S", "COM4");
    const auto parametro = LeParametroPeriferico(1, "caixa01");
    ASSERT_TRUE(parametro);
    EXPECT_EQ(parametro->tipoLeitor, "S");
    EXPECT_EQ(parametro->porta.baud, 9600);

    LeitorCheque leitor;
    leitor.Configura(parametro);
    ASSERT_TRUE(leitor.Ativo());
    EXPECT_EQ(leitor.Settings().baud, 9600);
    EXPECT_EQ(leitor.Settings().dataBits, 8);

    pty_.Send("\x02" + kLinhaCheque + "\x03");
    const auto linhas = Espera(leitor);
    ASSERT_EQ(linhas.size(), 1u);
    const LeituraCheque l = LeLinhaCheque(linhas[0]);
    EXPECT_EQ(l.codigoBarra, LeLinhaCheque(kLinhaCheque).codigoBarra);
    EXPECT_EQ(l.banco, "237");
    EXPECT_EQ(l.conta, "987654");
}

TEST_F(LeitorChequeTest, TheUserInterfaceTimerHandsOverEachLine) {
    velta::test::ScriptedUi ui;
    Grava("CAIXA05", "S", "COM4");
    LeitorCheque leitor;
    leitor.Configura(LeParametroPeriferico(1, "CAIXA05"));
    std::vector<std::string> recebidas;
    leitor.Escuta([&](const std::string& l) { recebidas.push_back(l); });
    pty_.Send("\x02" + kLinhaCheque + "\x03\x02<1:\x03");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_TRUE(recebidas.empty());  // nothing is read between ticks
    velta::test::AdvanceClock(ui.Backend(), 60);
    ASSERT_EQ(recebidas.size(), 2u);
    EXPECT_EQ(LeLinhaCheque(recebidas[0]).banco, "237");
    EXPECT_EQ(recebidas[1], "1");
    ui.Verify();
}

TEST_F(LeitorChequeTest, OnlyASerialRowOpensThePort) {
    Grava("CAIXA02", "L", "COM4");
    EXPECT_FALSE(LeParametroPeriferico(1, "CAIXA03"));
    EXPECT_FALSE(LeParametroPeriferico(2, "CAIXA02"));

    LeitorCheque leitor;
    leitor.Configura(LeParametroPeriferico(1, "CAIXA02"));
    EXPECT_FALSE(leitor.Ativo());
    leitor.Configura(std::nullopt);
    EXPECT_FALSE(leitor.Ativo());
    EXPECT_TRUE(leitor.Le().empty());
}

TEST_F(LeitorChequeTest, AnUnopenablePortGivesTheSettingsMessage) {
    Grava("CAIXA04", "S", "COM8");  // COM8 maps to a device nobody may open here
    setenv("VELTA_SERIAL_COM8", "/nonexistent/ttyCheque", 1);
    LeitorCheque leitor;
    try {
        leitor.Configura(LeParametroPeriferico(1, "CAIXA04"));
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), kMensagemConexaoLeitor);
    }
    EXPECT_FALSE(leitor.Ativo());
    EXPECT_TRUE(leitor.Le().empty());
}

}  // namespace
