// The order screens' searches of clients and agents list the entities with
// the trade name they show: the order detail's client and agent searches;
// its price-table and condition searches list the order's own, and its
// section search the order client's sections.

#include <gtest/gtest.h>

#include <string>

#include "../OrdersFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

class EntitySearchTest : public OrdersTest {
protected:
    EntitySearchTest() {
        Exec("UPDATE VELTA_VEN.ENTIDADE SET FANTASIA = 'Bom Preço' WHERE ID_ENTIDADE = 1");
        Exec("UPDATE VELTA_VEN.ENTIDADE SET FANTASIA = 'João' WHERE ID_ENTIDADE = 2");
        pesquisa.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = pesquisa.get();
    }
    void TearDown() override {
        F_PesquisaGlobal5 = nullptr;
        OrdersTest::TearDown();
    }
    ui::Owned<TF_PesquisaGlobal5> pesquisa;
};

TEST_F(EntitySearchTest, TheOrderDetailsClientAndAgentSearchesShowTheTradeName) {
    Pedido(1, "E", 0);
    Item(11, 1);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        struct Caso {
            void (TF_DigitacaoPedidoDetalhe::*pesquisa)(ui::Component*);
            const char* fantasia;
            int coluna = 1;
        };
        // The agent's price table and the client's condition under it too,
        // the order's keys bound as parameters.
        for (const Caso& c :
             {Caso{&TF_DigitacaoPedidoDetalhe::B_ClienteClick, "Bom Preço"},
              Caso{&TF_DigitacaoPedidoDetalhe::b_representanteClick, "João"},
              Caso{&TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick, "Tabela Geral", 0},
              Caso{&TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick, "28 dias", 0}}) {
            ui->ExpectModal("TF_PesquisaGlobal5", [this, &c](ui::Form& f) {
                ASSERT_EQ(pesquisa->Query.RecordCount(), 1) << c.fantasia;
                EXPECT_EQ(pesquisa->Query.Fields(c.coluna).AsString(), c.fantasia);
                PressKey(f, ui::VK_ESCAPE);
            });
            (d.*c.pesquisa)(&d);
            ui.Verify();
        }
        LargaCabecalho(d);
    });
}

// The commercial-section search lists the order client's sections only, the
// client bound as a parameter.
TEST_F(EntitySearchTest, TheSectionSearchListsTheOrderClientsSections) {
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (4, "
        "'Açougue')");
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO) VALUES (5, "
        "'Padaria')");
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE,"
        " SEQUENCIAL_TABELA_PRECO) VALUES (4, 10, 30)");
    Exec(
        "INSERT INTO VELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL, CODIGO_CLIENTE,"
        " SEQUENCIAL_TABELA_PRECO) VALUES (5, 99, 30)");
    Pedido(1, "A", 0);
    Item(11, 1);
    NoDetalhe([this](TF_DigitacaoPedidoDetalhe& d) {
        ui->ExpectModal("TF_PesquisaGlobal5", [this](ui::Form& f) {
            ASSERT_EQ(pesquisa->Query.RecordCount(), 1);
            EXPECT_EQ(pesquisa->Query.Fields(0).AsString(), "Açougue");
            PressKey(f, ui::VK_ESCAPE);
        });
        d.b_secaoClick(&d.b_secao);
        ui.Verify();
        LargaCabecalho(d);
    });
}

}  // namespace
