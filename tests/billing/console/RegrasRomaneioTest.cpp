// The console's save rules of its load row, met through the load detail's
// save and the grid's tick.

#include <gtest/gtest.h>

#include "../load_detail/DetalheFixture.h"

using namespace velta;
using namespace velta::test;

namespace {

// Types fields into a load's detail form, presses save and reads the ROMANEIO row back to see what
// was kept. Grava carries most of the tests: given a message it expects the refusal and backs out,
// without one the save must go through. Within a test the saves build on one another, since an
// accepted one changes the row that the next starts from. The last test posts the console's own
// row instead, to show that a tick meets fewer rules.
class RegrasRomaneioTest : public DetalheTest {
protected:
    // Saves the detail with `campos` typed; `mensagem` (if any) refuses it.
    void Grava(const std::vector<std::pair<std::string, rtl::Variant>>& campos,
               const std::string& mensagem = {}, const std::string& legenda = {}) {
        Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
            for (const auto& [campo, valor] : campos)
                Campo(campo, valor);
            // Registered before the save click, because the message is raised inside it.
            if (!mensagem.empty()) {
                auto& passo = ui->ExpectMessage(mensagem);
                if (!legenda.empty())
                    passo.WithCaption(legenda);
            }
            Click(d.B_Grava);
            if (!mensagem.empty()) {
                // Refused: the form stays, the row in edit with the typed values.
                EXPECT_TRUE(d.Visible());
                EXPECT_EQ(Linha().State(), db::DatasetState::Edit);
                for (const auto& [campo, valor] : campos)
                    EXPECT_EQ(Linha().FieldByName(campo).AsString(), rtl::VarToStr(valor));
                // Drops the edit before leaving, so the refused values do not stay in the row.
                d.Cancela();
                Click(d.B_Sair);
            }
        });
    }
    // Reads one column of the fixture's load from the table, past the form and its dataset. The
    // name is pasted into the SQL, so it must be a column name written in the test.
    rtl::Variant NoBanco(const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
                      std::to_string(kRomaneio));
    }
};

TEST_F(RegrasRomaneioTest, HooksNeverExceedTheBoneInPiecesWhateverTheirSign) {
    Grava({{"QUANTIDADE_GANCHO", 20}},
          "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ "
          "osso (12)!");
    EXPECT_TRUE(NoBanco("QUANTIDADE_GANCHO").IsNull());
    // A negative count is stored with its sign; its size, 5, lies within the 12 pieces.
    Grava({{"QUANTIDADE_GANCHO", -5}});
    EXPECT_EQ(NoBanco("QUANTIDADE_GANCHO").AsInteger(), -5);
    // Reclassifies the products, so the load has no bone-in meat left and even one hook is
    // refused, with a different message.
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_PRODUTO = 2");
    Grava({{"QUANTIDADE_GANCHO", 1}},
          "Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não "
          "possui carregamento de carne com osso!");
}

TEST_F(RegrasRomaneioTest, AFirstSealNeedsEveryOrderExpedited) {
    // While the orders are not expedited the seal is refused and the column stays null; the same
    // value passes once they are.
    Exec("UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 0");
    Grava({{"NUMERO_LACRE", "L-9"}},
          "Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não "
          "foram encerrados na Expedição. Por favor, verifique!",
          ".:: Advertência ::.");
    EXPECT_TRUE(NoBanco("NUMERO_LACRE").IsNull());
    Exec("UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 1");
    Grava({{"NUMERO_LACRE", "L-9"}});
    EXPECT_EQ(NoBanco("NUMERO_LACRE").AsString(), "L-9");
}

TEST_F(RegrasRomaneioTest, ACteOrderMustBeTheCarriersOpenOneWithBalance) {
    // Each of these rows breaks one rule for the load's present carrier, so each refusal has one
    // cause: 77 has another issuer, 78 is closed and 79 has no balance. Number 76 is not inserted
    // at all.
    Exec(
        "INSERT INTO VELTA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_EMITENTE, "
        "SITUACAO, QUANTIDADE) VALUES (77, 1, 902, 'A', 5)");
    Exec(
        "INSERT INTO VELTA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_EMITENTE, "
        "SITUACAO, QUANTIDADE) VALUES (78, 1, 900, 'F', 5)");
    Exec(
        "INSERT INTO VELTA_FIS.CTE_PEDIDO (ID_CTE_PEDIDO, CODIGO_EMPRESA, ID_EMITENTE, "
        "SITUACAO, QUANTIDADE) VALUES (79, 1, 900, 'A', 0)");
    Grava({{"ID_CTE_PEDIDO", 77}},
          "Atenção! O emitente do Pedido CT-e é diferente da transportadora informada.");
    Grava({{"ID_CTE_PEDIDO", 76}}, "Atenção! Pedido CT-e não cadastrado.");
    Grava({{"ID_CTE_PEDIDO", 78}}, "Atenção! O Pedido CT-e informado já está Fechado.");
    Grava({{"ID_CTE_PEDIDO", 79}}, "Atenção! O Saldo do Pedido CT-e deve ser maior que zero.");
    EXPECT_TRUE(NoBanco("ID_CTE_PEDIDO").IsNull());
    // A carrier that issues CT-e needs its order.
    Grava({{"SEQUENCIAL_TRANSPORTADORA", 3}},
          "Atenção! A Transportadora informada está parametrizada para gerar Conhecimento de "
          "Transporte.\nÉ necessário informar o Pedido CT-e. ");
    // Order 77 was refused above for its issuer; with carrier 3 the issuer matches and the same
    // order is accepted.
    Grava({{"SEQUENCIAL_TRANSPORTADORA", 3}, {"ID_CTE_PEDIDO", 77}});
    EXPECT_EQ(NoBanco("ID_CTE_PEDIDO").AsInteger(), 77);
}

TEST_F(RegrasRomaneioTest, ModalityNineSkipsTheCarrierRulesAndClearsTheSector) {
    Exec(
        "INSERT INTO VELTA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, DESCRICAO) "
        "VALUES (5, 'S5', 'Centro')");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE) "
        "VALUES (21, 'Motorista Inativo', 901)");
    // Written straight to the table, so the form opens on a load that already has the sector and
    // the driver tied to entity 901.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET ID_SETOR_ENTREGA = 5, CODIGO_MOTORISTA = 21");
    // An inactive driver is refused with a carrier modality...
    Grava({{"NUMERO_CERTIFICADO", "C1"}},
          "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de "
          "Entidades! ");
    // ...and passes with modality 9 (no carrier needed), the sector cleared.
    Grava({{"CODIGO_MODALIDADE_FRETE", 9},
           {"NUMERO_CERTIFICADO", "C1"},
           {"SEQUENCIAL_TRANSPORTADORA", rtl::Variant::Null()}});
    EXPECT_EQ(NoBanco("NUMERO_CERTIFICADO").AsString(), "C1");
    // The sector was not among the typed fields: the save itself cleared it.
    EXPECT_TRUE(NoBanco("ID_SETOR_ENTREGA").IsNull());
    // An inactive vehicle is refused whatever the modality.
    Exec("UPDATE VELTA_FRO.EQUIPAMENTO SET ATIVO_INATIVO = 'I'");
    // The load kept modality 9 from the save before, so this refusal shows that the vehicle check
    // is not among the skipped rules.
    Grava({{"NUMERO_CERTIFICADO", "C2"}},
          "Atenção! Veículo encontra-se Inativo no sistema. Verifique!");
}

TEST_F(RegrasRomaneioTest, FreightByTheIssuerNeedsDriverVehicleAndCarrier) {
    Exec("UPDATE VELTA_VEN.PARAMETROS SET VALIDAR_TIPO_FRETE_ROMANEIO = 1");
    // One missing value of the three is enough for the refusal.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MOTORISTA = NULL");
    Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        ui->ExpectMessage(
              "Atenção!\nO Frete deste Romaneio está configurado como \"Emitente \"\nNeste caso, "
              "os campos, Motorista, Veículo e Transportadora são Obrigatórios. Verifique!")
            .WithCaption("Atenção");
        Click(d.B_Grava);
        EXPECT_TRUE(d.Visible());
        Click(d.B_Sair);
    });
}

TEST_F(RegrasRomaneioTest, AnAcceptedSaveWritesTheUpdateColumnsOnly) {
    // RAZAO_SOCIAL belongs to the carrier's table and is merely shown in the load's row. Typing it
    // does not fail the save, but carrier 1 keeps its name.
    Grava({{"NUMERO_CERTIFICADO", "CERT-1"},
           {"RAZAO_SOCIAL", "Outro Nome"},
           {"PLACA_CARRETA", "XYZ9A99"}});
    EXPECT_EQ(NoBanco("NUMERO_CERTIFICADO").AsString(), "CERT-1");
    EXPECT_EQ(NoBanco("PLACA_CARRETA").AsString(), "XYZ9A99");
    EXPECT_EQ(Scalar("SELECT RAZAO_SOCIAL FROM VELTA_VEN.TRANSPORTADORA WHERE "
                     "SEQUENCIAL_TRANSPORTADORA = 1")
                  .AsString(),
              "Transportes Um");
    EXPECT_TRUE(console->grava_romaneio);
}

TEST_F(RegrasRomaneioTest, AGridTickPassesOnceTheFirstTwoRulesDo) {
    Abre();
    for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar})
        c->SetChecked(true);
    console->B_Localiza.Click();
    // Edit() and Post() below act on the current row, so the load has to be found first.
    ASSERT_TRUE(Linha().Locate("SEQUENCIAL_ROMANEIO", kRomaneio));
    // Hooks that the detail's save refuses do not stop a tick.
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_CLASSIFICACAO_PRODUTO = 2");
    console->frete = true;
    Linha().Edit();
    Linha().FieldByName("SELECAO_EDOC").SetAsInteger(1);
    Linha().Post();
    // Browse means that the post was accepted; a refused one leaves the row in Edit.
    EXPECT_EQ(Linha().State(), db::DatasetState::Browse);
    console->frete = false;
}

}  // namespace
