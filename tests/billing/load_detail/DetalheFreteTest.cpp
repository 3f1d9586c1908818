// The load detail's freight: the carrier's rules and freight table on the
// "Frete" page with the worked numbers, calculating, closing and reopening
// the freight, the supervised change of its value, and the freight per
// order with the ICMS withheld on it.

#include <gtest/gtest.h>

#include "DetalheFixture.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio_Frete.h"
#include "database/Accounts.h"
#include "framework/U_Login_Confirmacao.h"

using namespace velta;
using namespace velta::test;

namespace {

// Builds one load whose freight can be worked out by hand: two orders, a vehicle of 10 000 kg, a
// sector 420 km away and a price table with bonuses. The tests change the second order's weight,
// the parameters or the permissions in the database, then open the page, because its figures are
// computed from what is stored at that moment.
class DetalheFreteTest : public DetalheTest {
protected:
    // Several SQL texts below spell this number out as 3002, so a change here must be made there
    // too.
    static constexpr int kPedido2 = 3002;

    DetalheFreteTest() : DetalheTest(true) {}

    void SetUp() override {
        DetalheTest::SetUp();
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, "
            "FECHAMENTO_FRETE_FATURAMENTO = 1");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
            "PERMITE_FECHAMENTO_FRETE_VENDA) SELECT 21, 'Faturista', USER, 1 FROM DUAL");
        Exec(
            "INSERT INTO VELTA_FRO.TIPO_FROTA (CODIGO_TIPO_FROTA, DESCRICAO, CAPACIDADE_KG) "
            "VALUES (1, 'Truck', 14000)");
        // The vehicle's own 10 000 kg, not the 14 000 kg of its fleet type, is the capacity behind
        // the expected figures: 10 t at 20.00 gives the 200.00 of unloading.
        Exec("UPDATE VELTA_FRO.EQUIPAMENTO SET CAPACIDADE_CARGA = 10000, CODIGO_TIPO_FROTA = 1");
        Exec(
            "INSERT INTO VELTA_VEN.SETOR_ENTREGA (ID_SETOR_ENTREGA, CODIGO_SETOR_ENTREGA, "
            "DESCRICAO, DISTANCIA_KM) VALUES (5, 'S5', 'Norte', 420)");
        Exec("UPDATE VELTA_VEN.ROMANEIO SET ID_SETOR_ENTREGA = 5");
        // The carrier's rules: unloading at 20.00 per tonne, a fixed table
        // value of 1 000.00 with bonuses from 300 km.
        Exec(
            "INSERT INTO VELTA_VEN.CALCULO_FRETE (ID_CALCULO_FRETE, DESCRICAO, "
            "UTILIZA_DESPESAS_DESCARGA, PERMITE_ALTERAR_DESCARGA, VALOR_DESCARGA_TONELADA, "
            "UTILIZA_DESPESAS_PEDAGIO, PERMITE_ALTERAR_PEDAGIO, VALOR_PEDAGIO) "
            "VALUES (1, 'Venda', 1, 1, 20, 1, 0, 35)");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA_FRETE_VENDA (ID_TRANSPORTADORA_FRETE_VENDA, "
            "CODIGO_EMPRESA, SEQUENCIAL_TRANSPORTADORA, ID_CALCULO_FRETE) VALUES (1, 1, 1, 1)");
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_DESTINO (ID_PRECO_FRETE_DESTINO, ID_CALCULO_FRETE, "
            "DESCRICAO, TIPO_CALCULO) VALUES (7, 1, 'Interior', 0)");
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_DESTINO_ITEM (ID_PRECO_FRETE_DESTINO_ITEM, "
            "ID_PRECO_FRETE_DESTINO, ID_SETOR_ENTREGA, TIPO_VALOR) VALUES (70, 7, 5, 'FB')");
        // The price is found through the vehicle's fleet type 1. The 9 000 kg is the agreed
        // weight, above which the weight bonus starts.
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_DESTINO_FROTA (ID_PRECO_FRETE_DESTINO_FROTA, "
            "ID_PRECO_FRETE_DESTINO_ITEM, CODIGO_TIPO_FROTA, VALOR, PESO_MAXIMO) "
            "VALUES (700, 70, 1, 1000, 9000)");
        // The bonuses count the kilometres past 300. With the sector at 420 km that is 120 km: 120
        // x 1.5 = 180.00 for distance and, for a load above the agreed weight, 120 x 0.5 = 60.00
        // more.
        Exec(
            "INSERT INTO VELTA_VEN.PRECO_FRETE_FAIXA_KM (ID_PRECO_FRETE_FAIXA_KM, "
            "ID_PRECO_FRETE_DESTINO_FROTA, FAIXA_KM_INICIAL, VALOR_BONUS_KM, VALOR_BONUS_KM_PESO) "
            "VALUES (7000, 700, 300, 1.5, 0.5)");
        // Order 3001 weighs 3 000 kg with 50.00 of expenses at 0.20 per kg;
        // a second order carries the rest of the load.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 3000, QUANTIDADE_PESO = 3000 "
            "WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(kItemOsso));
        // Gross weight 0 leaves the other item as the sole source of order 3001's 3 000 kg.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0, QUANTIDADE_PESO = 200, "
            "QUANTIDADE_EXPEDIDO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = " +
            std::to_string(kItemCaixa));
        // This has no WHERE and runs before the second order is created, so that order does not
        // get the 50.00 of expenses or the rate from here.
        Exec("UPDATE VELTA_VEN.PEDIDO SET DESPESA_ADICIONAL = 50, VALOR_FRETE = 0.20");
        Pedido(kPedido2, kRomaneio, "A",
               "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 1, EXPEDIDO = 1");
        // Clears the order's items first, so that the one added next is its only item and its
        // weight is exactly known.
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3002");
        Item(30021, kPedido2, 200,
             "QUANTIDADE = 1, QUANTIDADE_ORIGINAL = 1, QUANTIDADE_EXPEDIDO = 1, "
             "QUANTIDADE_FATURAR = 1, QUANTIDADE_PESO = 9000, QUANTIDADE_PESO_BRUTO = 9000, "
             "EXPEDIDO = 1, TIPO_UNIDADE_MEDIDA = 'U', VALOR_UNITARIO = 1, MODO_EMBARQUE = 'B'");
    }
    // The second order's gross weight (the load weighs 3 000 kg more).
    void PesoOutroPedido(double peso) {
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = " + std::to_string(peso) +
             " WHERE SEQUENCIAL_PEDIDO = 3002");
    }
    double Romaneio300(const std::string& coluna) {
        return Scalar("SELECT " + coluna +
                      " FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = 300")
            .AsFloat();
    }
};

TEST_F(DetalheFreteTest, TheWorkedNumbersOfTheFreightPage) {
    struct Caso {
        double outroPedido;  // the load weighs 3 000 kg more
        int desconsiderar;
        double descarga, fretePedido, bonusKm, bonusPeso;
    };
    // In the first case the load is 8 000 kg, under the capacity, so unloading is charged on 10 t:
    // 200.00. The order's share is 10 000 x 0.20 x 3 000 / 8 000 + 50 = 800.00. Disregarding the
    // capacity lowers unloading to 8 t, 160.00, but leaves the share as it was. In the third case
    // the load is 12 000 kg, so unloading is 240.00 and the share is 3 000 x 0.20 + 50 = 650.00.
    for (const Caso& c :
         {Caso{5000, 0, 200.00, 800.00, 180.00, 0.00}, Caso{5000, 1, 160.00, 800.00, 180.00, 0.00},
          Caso{9000, 0, 240.00, 650.00, 180.00, 60.00}}) {
        PesoOutroPedido(c.outroPedido);
        Exec("UPDATE VELTA_VEN.CALCULO_FRETE SET DESCONSIDERAR_CAPACIDADE = " +
             std::to_string(c.desconsiderar));
        Detalhe(
            [&](TF_Faturamento_Detalhe_Romaneio& d) {
                const std::string caso =
                    std::to_string(c.outroPedido) + "/" + std::to_string(c.desconsiderar);
                // With automatic calculation on, the automatic tab replaces the manual one. The
                // manual test below checks the reverse.
                EXPECT_TRUE(d.TBS_frete.TabVisible()) << caso;
                EXPECT_TRUE(d.TabFreteAutomatico.TabVisible()) << caso;
                EXPECT_FALSE(d.TabSheet2.TabVisible()) << caso;
                EXPECT_DOUBLE_EQ(Linha().FieldByName("VALOR_DESCARGA").AsFloat(), c.descarga)
                    << caso;
                EXPECT_DOUBLE_EQ(Linha().FieldByName("VALOR_FRETE_TABELA").AsFloat(), 1000) << caso;
                EXPECT_DOUBLE_EQ(Linha().FieldByName("VALOR_PEDAGIO").AsFloat(), 35) << caso;
                EXPECT_EQ(d.lblValorFrete.Caption(), "Valor Frete (Kg)") << caso;
                // Unloading may be changed, the toll may not.
                EXPECT_TRUE(d.vPermiteAlterarDescarga) << caso;
                EXPECT_FALSE(d.vPermiteAlterarPedagio) << caso;
                ASSERT_FALSE(d.Q_TabelaPreco.IsEmpty()) << caso;
                EXPECT_EQ(d.Q_TabelaPreco.FieldByName("TIPO_VALOR").AsString(), "FB");
                EXPECT_DOUBLE_EQ(d.Q_TabelaPreco.FieldByName("BONUS_KM").AsFloat(), c.bonusKm)
                    << caso;
                // The weight bonus looks at the real load, not at the capacity charged: at 8 000
                // kg it is 0 although unloading is charged on 10 000 kg.
                EXPECT_DOUBLE_EQ(d.Q_TabelaPreco.FieldByName("BONUS_PESO").AsFloat(), c.bonusPeso)
                    << caso;
                EXPECT_DOUBLE_EQ(d.Q_TabelaPreco.FieldByName("VALOR_TOTAL_FRETE").AsFloat(),
                                 1000 + c.bonusKm + c.bonusPeso)
                    << caso;
                EXPECT_EQ(d.Q_TabelaPreco.FieldByName("LABEL_PESO_ACIMA").AsString(),
                          "(Acima Peso Combinado 9.000,000 Kg)");
                EXPECT_TRUE(d.pnBonusKm.Visible()) << caso;
                EXPECT_EQ(d.pnlTopoFrete.Height(), 177);
                // The share belongs to one order, so the cursor must stand on it. Without the
                // ASSERT a failed search would compare another order's figure.
                ASSERT_TRUE(d.Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", kPedido)) << caso;
                EXPECT_DOUBLE_EQ(d.Q_PedidoFrete.FieldByName("FRETE_PEDIDO").AsFloat(),
                                 c.fretePedido)
                    << caso;
                // Nothing was typed, yet the page asks, because opening it put the proposed
                // unloading, table value and toll into the record. Answering no leaves the load as
                // stored for the next case.
                ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
                Click(d.B_Sair);
            },
            true);
    }
    // An order without weight has no freight.
    Exec(
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_PESO_BRUTO = 0 WHERE SEQUENCIAL_PEDIDO = "
        "3001");
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            ASSERT_TRUE(d.Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", kPedido));
            // The result is 0 and not 50.00: without weight, the order's additional expenses are
            // left out as well.
            EXPECT_DOUBLE_EQ(d.Q_PedidoFrete.FieldByName("FRETE_PEDIDO").AsFloat(), 0);
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
        },
        true);
}

TEST_F(DetalheFreteTest, CalculatedClosedAndReopenedByAPermittedUser) {
    // At 12 000 kg the load passes both the vehicle's capacity and the agreed weight, so the total
    // includes the weight bonus.
    PesoOutroPedido(9000);
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_TRUE(d.b_CalcularFrete.Enabled());
            EXPECT_TRUE(d.b_FecharFrete.Enabled());
            EXPECT_EQ(d.b_FecharFrete.Caption(), "Fechar Frete");
            EXPECT_TRUE(d.b_AlterarFrete.Enabled());
            // The messages are queued in the order the page shows them and must be in place before
            // the click that raises them.
            ui->ExpectMessage("Deseja calcular o frete ?").Answer(ui::mrYes);
            ui->ExpectMessage("Frete Calculado !");
            Click(d.b_CalcularFrete);
            ui.Verify();
            // 1 000.00 + 180.00 + 60.00 of bonuses, 240.00 unloading, 35.00 toll,
            // spread by weight: 3 000 kg and 9 000 kg.
            EXPECT_DOUBLE_EQ(Romaneio300("VALOR_FRETE"), 1515.00);
            // Order 3001 carries 3 000 of 12 000 kg, a quarter of 1 515.00. The other order takes
            // the remaining 1 136.25, so the two shares add up to the total with no cent lost.
            EXPECT_DOUBLE_EQ(
                Scalar("SELECT VALOR_FRETE_PAGAR FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                       "3001")
                    .AsFloat(),
                378.75);
            EXPECT_DOUBLE_EQ(
                Scalar("SELECT VALOR_FRETE_PAGAR FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = "
                       "3002")
                    .AsFloat(),
                1136.25);
            // The page's own query must show the new total without being reopened.
            EXPECT_DOUBLE_EQ(d.Q_ValorFrete.FieldByName("VALOR_FRETE").AsFloat(), 1515.00);

            ui->ExpectMessage("Deseja fechar o cálculo do frete ?").Answer(ui::mrYes);
            Click(d.b_FecharFrete);
            // Closing is recorded as a date and a user on the load. The date is what the tests
            // read to tell a closed freight from an open one.
            EXPECT_FALSE(Scalar("SELECT DATA_FECHAMENTO_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                                "SEQUENCIAL_ROMANEIO = 300")
                             .IsNull());
            EXPECT_FALSE(Scalar("SELECT USUARIO_FECHAMENTO_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                                "SEQUENCIAL_ROMANEIO = 300")
                             .IsNull());
            // The same button closes and reopens, so its caption follows the state, while
            // calculating and the panel stay blocked until the freight is reopened.
            EXPECT_EQ(d.b_FecharFrete.Caption(), "Reabrir Frete");
            EXPECT_FALSE(d.b_CalcularFrete.Enabled());
            EXPECT_FALSE(d.Panel1.Enabled());
            // A closed freight is not calculated again.
            d.b_CalcularFrete.SetEnabled(true);
            // The button was enabled by hand just above to reach the check inside its handler.
            // That check comes after the confirmation, so both messages are expected.
            ui->ExpectMessage("Deseja calcular o frete ?").Answer(ui::mrYes);
            ui->ExpectMessage(
                "ATENÇÃO: Este romaneio já foi fechado e não poderá ser recalculado. Para "
                "realizar esta operação deverá ser desfeito o fechamento do mesmo !");
            Click(d.b_CalcularFrete);

            ui->ExpectMessage("Deseja desfazer o fechamento do cálculo do frete ?")
                .Answer(ui::mrYes);
            Click(d.b_FecharFrete);
            // Reopening empties the closing date, which returns the button to its first caption.
            EXPECT_TRUE(Scalar("SELECT DATA_FECHAMENTO_FRETE FROM VELTA_VEN.ROMANEIO WHERE "
                               "SEQUENCIAL_ROMANEIO = 300")
                            .IsNull());
            EXPECT_EQ(d.b_FecharFrete.Caption(), "Fechar Frete");
            // No question about saving is expected here, unlike when the page is left without
            // calculating.
            Click(d.B_Sair);
        },
        true);
}

TEST_F(DetalheFreteTest, OtherModalitiesAndUsersWithoutPermissionGetNoButtons) {
    // The modality is registered before the load refers to it.
    Exec(
        "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
        "VALUES (1, 'Destinatário')");
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 1");
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_FALSE(d.b_CalcularFrete.Enabled());
            EXPECT_FALSE(d.b_FecharFrete.Enabled());
            EXPECT_FALSE(d.b_AlterarFrete.Enabled());
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
        },
        true);
    // Back to the modality that allows the buttons, so in the second half the missing permission
    // is the only reason for them to be disabled.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET CODIGO_MODALIDADE_FRETE = 0");
    Exec("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_FECHAMENTO_FRETE_VENDA = 0");
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_FALSE(d.b_CalcularFrete.Enabled());
            EXPECT_FALSE(d.b_FecharFrete.Enabled());
            EXPECT_FALSE(d.Panel1.Enabled());
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
        },
        true);
}

// The change is authorised by whoever logs in on the confirmation form, not by the connected user,
// who already has the permission in this setup.
TEST_F(DetalheFreteTest, ChangingTheFreightNeedsAPermittedSupervisorAndAJustification) {
    // An account alone is not enough. The permission is read from the employee row with the same
    // USERNAME, and the two rows below differ in that flag.
    database::CreateAccount(Db(), "SUPERVISOR", "segredo");
    database::CreateAccount(Db(), "AUXILIAR", "outra");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "PERMITE_FECHAMENTO_FRETE_VENDA) VALUES (22, 'Supervisor', 'SUPERVISOR', 1)");
    Exec(
        "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME, "
        "PERMITE_FECHAMENTO_FRETE_VENDA) VALUES (23, 'Auxiliar', 'AUXILIAR', 0)");
    // Only queues the answer to the next confirmation form, so it must be called before the click
    // that opens it. The inner lambda copies the user and password, since it runs after this call
    // has returned and its arguments are gone.
    auto login = [&](const std::string& usuario, const std::string& senha) {
        ui->ExpectModal("TF_Login_Confirmacao", [=](ui::Form& f) {
            auto& l = dynamic_cast<TF_Login_Confirmacao&>(f);
            Fill(l.Usuario, usuario);
            Fill(l.Senha, senha);
            Click(l.B_OK);
        });
    };
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            d.pgc_dados_gerais.ClickTab(&d.TBS_frete);
            // The password is right but the employee lacks the permission, so the refusal message
            // comes up and the form for changing the freight does not open.
            login("AUXILIAR", "outra");
            ui->ExpectMessage("Usuário sem permissão para alterar o frete !");
            Click(d.b_AlterarFrete);
            ui.Verify();

            login("SUPERVISOR", "segredo");
            // This runs while the click on b_AlterarFrete is still in progress, so capturing the
            // local variables by reference is sound.
            ui->ExpectModal("TF_Faturamento_Detalhe_Romaneio_Frete", [&](ui::Form& f) {
                auto& v = dynamic_cast<TF_Faturamento_Detalhe_Romaneio_Frete&>(f);
                // The flag is up while the form is open and must be down again once it closes, as
                // checked after the click.
                EXPECT_TRUE(console->GravandoFreteRomaneio);
                // The toll may not be changed, the unloading may.
                EXPECT_TRUE(v.edtValorPedagio.ReadOnly());
                EXPECT_FALSE(v.edtValorDescarga.ReadOnly());
                Campo("VALOR_FRETE_TABELA", 1200);
                // The limit is tested from both sides. With 14 characters the message appears and
                // the form stays open for a correction; the added full stop makes 15, and the same
                // button saves.
                Campo("JUSTIFICATIVA_ALTERACAO_FRETE", "Tabela vencida");  // 14
                ui->ExpectMessage(
                    "É Necessário informar uma Justificativa maior que 15 caracteres");
                Click(v.B_Grava);
                ui.Verify();
                Campo("JUSTIFICATIVA_ALTERACAO_FRETE", "Tabela vencida.");  // 15
                Click(v.B_Grava);
            });
            Click(d.b_AlterarFrete);
            ui.Verify();
            EXPECT_FALSE(console->GravandoFreteRomaneio);
            // Read from the database after the form has closed, to show that the new value and its
            // justification were stored and not just displayed.
            EXPECT_DOUBLE_EQ(Romaneio300("VALOR_FRETE_TABELA"), 1200);
            EXPECT_EQ(
                Scalar("SELECT JUSTIFICATIVA_ALTERACAO_FRETE FROM VELTA_VEN.ROMANEIO").AsString(),
                "Tabela vencida.");
            Click(d.B_Sair);
        },
        true);
}

TEST_F(DetalheFreteTest, ManualFreightIsSpreadOverTheOrdersAndWithholdsICMS) {
    // Turning automatic calculation off brings up the manual tab. The 12 % rate and the code 5353
    // set here are what each order's withholding starts from.
    Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 0, RETENCAO_ICMS_FRETE = 1, "
        "RETENCAO_ICMS_FRETE_ALIQUOTA = 12, RETENCAO_ICMS_FRETE_CFOP = 5353");
    // Company and customers in different states make the orders interstate, the condition for
    // withholding.
    Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'SP'");
    Exec("UPDATE VELTA_FIN.CLIENTE SET UF = 'MG'");
    // In manual mode the table value is a rate per kilogram, not the fixed amount of the automatic
    // tests.
    Exec("UPDATE VELTA_VEN.ROMANEIO SET FRETE = 'E', VALOR_FRETE_TABELA = 0.20");
    PesoOutroPedido(9000);
    Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            EXPECT_TRUE(d.TabSheet2.TabVisible());
            EXPECT_FALSE(d.TabFreteAutomatico.TabVisible());
            EXPECT_TRUE(d.vReterICMSFrete);
            EXPECT_TRUE(
                d.cxGrid1DBTableView1.ColumnByFieldName("FRETE_VALOR_ICMS_RETENCAO")->Visible());
            // The rate spread: 0.20 per kg over a load heavier than the vehicle.
            ASSERT_TRUE(d.Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", kPedido));
            // 3 000 kg x 0.20 + 50.00 of expenses = 650.00. At 12 000 kg the load is above the
            // capacity, so the share is not raised to make up for unused capacity.
            EXPECT_DOUBLE_EQ(d.Q_PedidoFrete.FieldByName("VALOR_FRETE_PAGAR").AsFloat(), 650.00);
            // Leaving the rate withholds 12 % on each interstate order's freight.
            d.DBEditValorFreteExit(&d.DBEditValorFrete);
            // 12 % of the 650.00 spread to this order.
            EXPECT_DOUBLE_EQ(Scalar("SELECT FRETE_VALOR_ICMS_RETENCAO FROM VELTA_VEN.PEDIDO WHERE "
                                    "SEQUENCIAL_PEDIDO = 3001")
                                 .AsFloat(),
                             78.00);
            EXPECT_DOUBLE_EQ(Scalar("SELECT FRETE_CFOP_RETENCAO FROM VELTA_VEN.PEDIDO WHERE "
                                    "SEQUENCIAL_PEDIDO = 3001")
                                 .AsFloat(),
                             5353);
            // Typing a base and a rate in the grid computes the value.
            ASSERT_TRUE(d.Q_PedidoFrete.Locate("SEQUENCIAL_PEDIDO", kPedido));
            // The value is recomputed as each field is assigned, before Post. The 12 % still in
            // the row gives 1 000 x 0.12 = 120.00.
            d.Q_PedidoFrete.Edit();
            d.Q_PedidoFrete.FieldByName("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(1000);
            EXPECT_DOUBLE_EQ(d.Q_PedidoFrete.FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(),
                             120.00);
            d.Q_PedidoFrete.FieldByName("FRETE_BASE_ICMS_RETENCAO").SetAsFloat(333.33);
            d.Q_PedidoFrete.FieldByName("FRETE_ALIQUOTA_ICMS_RETENCAO").SetAsFloat(7);
            // 333.33 x 0.07 = 23.3331, rounded to cents. The base was changed first, so this
            // figure also shows that a change of rate alone recomputes the value.
            EXPECT_DOUBLE_EQ(d.Q_PedidoFrete.FieldByName("FRETE_VALOR_ICMS_RETENCAO").AsFloat(),
                             23.33);
            // An unknown operation code is cleared.
            ui->ExpectMessage("O cfop informado não foi encontrado, por favor verifique!");
            // The check runs during the assignment itself, so the message has to be expected
            // before this line.
            d.Q_PedidoFrete.FieldByName("FRETE_CFOP_RETENCAO").SetAsFloat(9999);
            EXPECT_TRUE(d.Q_PedidoFrete.FieldByName("FRETE_CFOP_RETENCAO").IsNull());
            d.Q_PedidoFrete.Post();
            // Clearing the code does not disturb the computed value, and Post takes it to the
            // order's row.
            EXPECT_DOUBLE_EQ(Scalar("SELECT FRETE_VALOR_ICMS_RETENCAO FROM VELTA_VEN.PEDIDO WHERE "
                                    "SEQUENCIAL_PEDIDO = 3001")
                                 .AsFloat(),
                             23.33);
            Click(d.B_Sair);
        },
        true);
}

}  // namespace
