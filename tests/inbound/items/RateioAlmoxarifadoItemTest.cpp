// The header's checks of an item that the item form runs too: the cost
// distribution against the item's value (a different total warns and goes
// on, a service-order quantity other than the item's refuses), the item
// form's close that drops a change only when that check passes, and the
// warehouse: the company's active stock row of the material, its name on
// the item, and the warehouse the invoice's product reception used.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class RateioAlmoxarifadoItemTest : public InboundTest {
protected:
    RateioAlmoxarifadoItemTest() {
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1"
            " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
        Exec(
            "INSERT INTO VELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)"
            " VALUES (57500, 'DESPESAS', 'D')");
        Exec(
            "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO,"
            " ATIVO, TIPO_EMPENHO_FINANCEIRO) VALUES (57500, 'MANUTENCAO', 57500, 1, 1)");
        // Item 57500 of invoice 12001: 10 units of salt worth 100,00.
        Exec(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, QUANTIDADE_CONVERSAO, VALOR_MERCADORIA,"
            " VALOR_TOTAL) VALUES (57500, 12001, 11001, 11001, 10, 100, 100)");
        // Warehouses: 57500 of another company, 57501 where the salt is
        // switched off, 57502 of the company.
        Exec(
            "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, CODIGO_EMPRESA)"
            " VALUES (57500, 'FILIAL NORTE', 2), (57501, 'SALGA', 1), (57502, 'RECEPCAO', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO) VALUES"
            " (11001, 57500, '1'), (11001, 57501, '0'), (11001, 57502, '1')");
    }
    // The line of `valor` with `quantidadeOs` executed for a service order.
    void Linha(double id, double valor, double quantidadeOs) {
        Exec(
            "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
            " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, CODIGO_EMPENHO, VALOR,"
            " QUANTIDADE_OS_MANUTENCAO) VALUES (" +
            std::to_string(id) + ", 12001, 11001, 11001, 57500, " + std::to_string(valor) + ", " +
            std::to_string(quantidadeOs) + ")");
    }
    // The header on invoice 12001 with its item 57500 current.
    void NoItem(const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao) {
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", rtl::Variant(57500.0)));
            acao(d);
        });
    }
};

TEST_F(RateioAlmoxarifadoItemTest, TheDistributionWarnsOnItsTotalAndRefusesOnTheOrderQuantity) {
    struct Caso {
        double valor, quantidadeOs;
        int exigeOs;
        const char* situacao;
        std::string mensagem;
        bool segue;
    };
    const Caso casos[] = {
        {60, 10, 1, "A",
         "O total do rateio custo ( 60,00 ) não confere com o \rvalor da nota ( 100,00 ) !", true},
        {100, 10, 1, "A", "", true},
        {100, 3, 0, "A", "", true},
        {100, 3, 1, "A",
         "A quantidade ( 3 ) da ordem de serviço na distribuição não confere com a \rquantidade "
         "do item ( 10 ) ! Por Favor verifique!",
         false},
        {100, 3, 1, "F", "", true},
    };
    double id = 57500;
    for (const Caso& c : casos) {
        Exec(
            "DELETE FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
            "12001");
        Linha(++id, c.valor, c.quantidadeOs);
        Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = " +
             std::to_string(c.exigeOs) + " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
        Exec(std::string("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = '") + c.situacao +
             "' WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
        NoItem([&](TF_Nota_Entrada_Detalhe_Novo& d) {
            if (!c.mensagem.empty())
                ui->ExpectMessage(c.mensagem);
            EXPECT_EQ(d.Verifica_RateioItem(), c.segue) << c.valor << " " << c.quantidadeOs;
        });
    }
}

TEST_F(RateioAlmoxarifadoItemTest, ClosingWithoutSavingKeepsAChangeWhoseDistributionIsRefused) {
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001");
    Linha(57501, 100, 3);
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            item.MainTable->FieldByName("DETALHES").SetAsString("PORTA DA CAMARA");
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            ui->ExpectMessage(
                "A quantidade ( 3 ) da ordem de serviço na distribuição não confere com a "
                "\rquantidade do item ( 10 ) ! Por Favor verifique!");
            EXPECT_FALSE(item.TryCloseModal()) << "the close is refused";
            EXPECT_EQ(item.MainTable->FieldByName("DETALHES").AsString(), "PORTA DA CAMARA");
            Exec("UPDATE VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET QUANTIDADE_OS_MANUTENCAO = 10");
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            EXPECT_TRUE(item.TryCloseModal());
        });
        d.F_Item->AlteraRegistro(d.Q_Item_Entrada);
        d.Cancela();
    });
    EXPECT_TRUE(Scalar("SELECT DETALHES FROM VELTA_MAT.ITEM_ENTRADA WHERE"
                       " SEQUENCIAL_ITEM_ENTRADA = 57500")
                    .IsNullOrEmpty())
        << "the change was dropped";
}

TEST_F(RateioAlmoxarifadoItemTest, TheWarehouseServesTheCompanyAndHoldsTheMaterial) {
    struct Caso {
        double almoxarifado;
        std::string nome, mensagem;
    };
    const Caso casos[] = {
        {11001, "ALMOXARIFADO CENTRAL", ""},
        {57502, "RECEPCAO", ""},
        {57500, "",
         "ATENÇÃO: O almoxarifado 57500 não pertence a empresa 1, ou não pertence ao material "
         "11001! Por favor, verifique! "},
        {57503, "",
         "ATENÇÃO: O almoxarifado 57503 não pertence a empresa 1, ou não pertence ao material "
         "11001! Por favor, verifique! "},
        {57501, "",
         "Operação não permitida! Almoxarifado 57501 desativado para o Material 11001! Verifique "
         "o cadastro de Materiais!"},
    };
    NoItem([&](TF_Nota_Entrada_Detalhe_Novo& d) {
        for (const Caso& c : casos) {
            if (!c.mensagem.empty())
                ui->ExpectMessage(c.mensagem);
            EXPECT_EQ(d.ValidaAlmoxarifado(c.almoxarifado, 1, 11001), c.nome) << c.almoxarifado;
        }
    });
}

TEST_F(RateioAlmoxarifadoItemTest, TheItemTakesTheWarehouseNameAndTheReceptionsWarehouse) {
    // The invoice's salt was received into warehouse 57502.
    Exec(
        "INSERT INTO VELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, SERIE,"
        " ID_ENTIDADE) VALUES (57500, 5201, '1', 11002)");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_RECEPCAO_PRODUTO (ID_ITEM_RECEPCAO_PRODUTO,"
        " ID_RECEPCAO_PRODUTO, SEQUENCIAL_PRODUTO, CODIGO_ALMOXARIFADO) SELECT 57500, 57500,"
        " MIN(SEQUENCIAL_PRODUTO), 57502 FROM VELTA_VEN.PRODUTO WHERE CODIGO_MATERIAL = 11001");
    ASSERT_FALSE(Scalar("SELECT SEQUENCIAL_PRODUTO FROM VELTA_VEN.ITEM_RECEPCAO_PRODUTO"
                        " WHERE ID_ITEM_RECEPCAO_PRODUTO = 57500")
                     .IsNullOrEmpty())
        << "the demo has a product of the salt";
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Novo", [&](ui::Form& f) {
            auto& item = dynamic_cast<TF_Nota_Entrada_Detalhe_Item_Novo&>(f);
            Fill(item.DBEdit1, "11001");
            Focus(item.DBEdit13);
            Fill(item.DBEdit13, "10");
            Fill(item.DBEdit3, "10");
            Focus(item.DBEdit11);
            ui->ExpectMessage(
                "ATENÇÃO: O almoxarifado 57500 não pertence a empresa 1, ou não pertence ao "
                "material 11001! Por favor, verifique! ");
            Fill(item.DBEdit11, "57500");
            Focus(item.DBEdit14);
            Fill(item.DBEdit11, "11001");
            Focus(item.DBEdit14);
            EXPECT_EQ(item.DBText3.Caption(), "ALMOXARIFADO CENTRAL");
            ui->ExpectMessage(
                "O Almoxarifado: 11001 - ALMOXARIFADO CENTRAL está Divergente do Almoxarifado "
                "57502 - RECEPCAO Informado nos Itens da Nota: 5201 Série: 1 Emitida Dia: " +
                Scalar("SELECT TO_CHAR(DATA_EMISSAO, 'DD/MM/YYYY') FROM VELTA_MAT.NOTA_ENTRADA"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001")
                    .AsString() +
                " Por Favor, Verifique o Almoxarifado!");
            Click(item.b_add_obj_custo_empenho);
            EXPECT_EQ(item.Q_Objeto_Custo_Empenho.RecordCount(), 0);
            Fill(item.DBEdit11, "57502");
            Focus(item.DBEdit14);
            EXPECT_EQ(item.DBText3.Caption(), "RECEPCAO");
            ui->ExpectModal("TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo",
                            [](ui::Form& dialogo) { dialogo.Close(); });
            Click(item.b_add_obj_custo_empenho);
            item.Cancela();
            item.Close();
        });
        Click(d.b_add_item);
        d.Cancela();
    });
}

}  // namespace
