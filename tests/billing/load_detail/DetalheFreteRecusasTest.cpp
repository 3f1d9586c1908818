// The freight page refuses to calculate a "Faixa Kg" table or a load
// without its freight value, and to close the freight of a load without
// carrier or vehicle; each refusal writes nothing.

#include <gtest/gtest.h>

#include <string>

#include "DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the freight page through its refusals, against a load that SetUp makes complete enough
// for both freight buttons to be enabled. Each test then breaks one condition in the database,
// opens the page, clicks, expects the message and reads the load back after the page has closed.
class DetalheFreteRecusasTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, "
            "FECHAMENTO_FRETE_FATURAMENTO = 1");
        // The row is tied to the connected database account through USER, so the page finds the
        // permission that enables its freight buttons for whoever runs the tests.
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "PERMITE_FECHAMENTO_FRETE_VENDA) SELECT 21, 'Faturista', USER, 1 FROM DUAL");
        Exec(
            "INSERT INTO VELTA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, "
            "DESCRICAO, DISTANCIA_KM) VALUES (5, 'S5', 'Norte', 420)");
        // The price line below is registered for sector 5, so the load must point at that sector
        // for the table to apply to it.
        Exec("UPDATE VELTA_VEN.ROMANEIO SET ID_SETOR_ENTREGA = 5");
        Exec(
            "INSERT INTO VELTA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO) VALUES (1, "
            "'Venda')");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, "
            "CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, ID_CALCULO_FRETE) VALUES (1, 1, 1, 1)");
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, ID_CALCULO_FRETE, "
            "DESCRICAO, TIPO_CALCULO) VALUES (7, 1, 'Interior', 0)");
        // A fixed value with no price for the vehicle's fleet: the table value
        // proposed is 0.
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, "
            "ID_PRECO_FRETE_DESTINO, ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (70, 7, 5, 'F')");
    }
    // Reading the column as text keeps an unset value distinct from a stored 0, which matters here
    // because 0 is also the table value proposed. The argument is pasted into the SQL, so it must
    // be a column name.
    std::string Romaneio300(const char* coluna) {
        return rtl::VarToStr(Scalar(std::string("SELECT ") + coluna +
                                    " FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 300"));
    }
};

TEST_F(DetalheFreteRecusasTest, CalculatingNeedsATableByValueAndItsFreightValue) {
    struct Caso {
        const char* tipo;
        const char* mensagem;
    };
    // Case K is refused for the type of table alone. Case F has an accepted type but a table value
    // of 0, so the missing freight value is what stops it.
    for (const Caso& c : {
             Caso{"K",
                  "ATENÇÃO: Tabela Preço Frete configurada como \"Faixa Kg\". O Frete poderá ser "
                  "calculado somente no programa de Fechamento Frete Venda."},
             Caso{"F",
                  "ATENÇÃO: Para calcular o frete é necessário informar o Valor Frete, existente "
                  "no quadro \"Fretes\" !"},
         }) {
        Exec(std::string("UPDATE VELTA_VEN.PRECO_FRETE_DESTINO_ITEM SET TIPO_VALOR = '") + c.tipo +
             "'");
        Detalhe(
            [&](TF_Faturamento_Detalhe_Romaneio& d) {
                ASSERT_TRUE(d.b_CalcularFrete.Enabled()) << c.tipo;
                // The confirmation comes first and is answered yes, so the refusal is raised by
                // the calculation itself and not by a declined question.
                ui->ExpectMessage("Deseja calcular o frete ?").Answer(ui::mrYes);
                ui->ExpectMessage(c.mensagem);
                Click(d.b_CalcularFrete);
                ui.Verify();
                // The page fills in proposed values on opening. Dropping the current edit and then
                // the cached changes lets the page close without the question about saving, and
                // keeps those proposals out of the database.
                Linha().Cancel();
                Linha().CancelUpdates();
                Click(d.B_Sair);
            },
            true);
        EXPECT_EQ(Romaneio300("VALOR_FRETE"), "") << c.tipo;
        EXPECT_EQ(Romaneio300("DATA_FECHAMENTO_FRETE"), "") << c.tipo;
    }
}

TEST_F(DetalheFreteRecusasTest, ClosingNeedsTheCarrierAndTheVehicle) {
    struct Caso {
        const char* romaneio;
        const char* mensagem;
    };
    // The changes carry over from one case to the next, so the second case puts carrier 1 back
    // before clearing the vehicle. Otherwise the carrier message would appear again.
    for (const Caso& c :
         {Caso{"SEQUENCIAL_TRANSPORTADORA = NULL",
               "Atenção! É necessário informar a Transportadora. Por favor verifique."},
          Caso{"SEQUENCIAL_TRANSPORTADORA = 1, CODIGO_VEICULO = NULL",
               "Atenção! É necessário informar o Veículo. Por favor verifique."}}) {
        Exec(std::string("UPDATE VELTA_VEN.ROMANEIO SET ") + c.romaneio);
        Detalhe(
            [&](TF_Faturamento_Detalhe_Romaneio& d) {
                ASSERT_TRUE(d.b_FecharFrete.Enabled()) << c.romaneio;
                // Only the refusal is expected: the check runs before the page asks whether to
                // close the freight.
                ui->ExpectMessage(c.mensagem);
                Click(d.b_FecharFrete);
                ui.Verify();
                Linha().Cancel();
                Linha().CancelUpdates();
                Click(d.B_Sair);
            },
            true);
        EXPECT_EQ(Romaneio300("DATA_FECHAMENTO_FRETE"), "") << c.romaneio;
    }
}

}  // namespace
