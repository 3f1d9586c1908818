// The order generated for a re-invoicing return, on the demo's data: the
// wizard's new order from the company's order sequence, the header checks
// that leave the record in edit, the copy of the returned items, the price
// floor, the load of "&Grava" and the closing of an order without items.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DemoReturns.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "logistics/returns/U_DevolucaoMercadoria.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"

namespace velta::test {
namespace {

using Tela = TF_DevolucaoDigitacaoPedido;

// Generates a re-invoicing order from demo invoice 7502 and follows it through entry, saving,
// closing and the transfer of boxes. The constructor loads the return screen and fills its context
// by hand, and the wizard points at that same context, so no wizard page has to be walked.
// GeraPedido opens the order entry modally and runs a test's steps inside it; Cabecalho fills a
// header that the checks accept. A test calls Cabecalho first, then clicks b_adiciona, which posts
// the header and copies the returned items. Results are read back from the tables with SQL.
class ReturnOrderEntryTest : public DemoReturnsTest {
protected:
    // The order of the steps counts: the parameters and the sequence exist before an order is
    // generated, and the invoice is loaded before the context is completed.
    ReturnOrderEntryTest() {
        // The new order is Churrascaria Pantanal's (1004) only order today.
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET DATA_EMISSAO = TRUNC(SYSDATE) - 1"
            " WHERE CODIGO_CLIENTE = 1004 AND TRUNC(DATA_EMISSAO) = TRUNC(SYSDATE)");
        // The entity code is looked up through the client's ID_ENTIDADE, so the header's client
        // and entity agree whatever the demo data assigned.
        entidade =
            Num("SELECT E.CODIGO_ENTIDADE FROM VELTA_FIN.CLIENTE C JOIN VELTA_VEN.ENTIDADE E"
                " ON E.ID_ENTIDADE = C.ID_ENTIDADE WHERE C.CODIGO_CLIENTE = 1004");
        // Category filter 0 is the starting point; the header cases that need another filter set
        // it themselves.
        Exec(
            "UPDATE VELTA_VEN.PARAMETROS SET SQ_PEDIDO = 'VELTA_VEN.SQ_PEDIDO_DEVOLUCAO',"
            " FILTRO_CATEGORIA_PEDIDO = 0 WHERE CODIGO_EMPRESA = 1");
        // The first value drawn is 880001, which is why the tests can name the new order's key
        // outright.
        Exec("CREATE SEQUENCE VELTA_VEN.SQ_PEDIDO_DEVOLUCAO START WITH 880001");
        devolucao = ui::App().CreateForm<TF_DevolucaoMercadoria>();
        // Index 1 is the re-invoicing operation, selected before the invoice is loaded.
        devolucao->rgOperacao.SetItemIndex(1);
        devolucao->Show();
        EXPECT_TRUE(devolucao->CarregaNota(7502));
        // These stand in for what the wizard's earlier steps would leave. The 77 comes back in the
        // order's link row, and the carrier, plate and seal come back in the load.
        devolucao->contexto.idDevolucaoPedido = 77;
        devolucao->contexto.transportadora = 7;
        devolucao->contexto.placaVeiculo = "ABC1D23";
        devolucao->contexto.numeroLacre = "L-0042";
        assistente = ui::App().CreateForm<TF_DevolucaoMercadoriaAssistente>();
        // The global is set along with the member, and the destructor clears it again, so no later
        // test finds a pointer to a freed form.
        F_DevolucaoMercadoriaAssistente = assistente;
        // A pointer, not a copy: what a test changes in devolucao->contexto afterwards, the wizard
        // sees.
        assistente->contexto = &devolucao->contexto;
    }
    // The wizard goes before the return screen because it points into that screen's context.
    ~ReturnOrderEntryTest() override {
        F_DevolucaoMercadoriaAssistente = nullptr;
        ui::Free(assistente);
        ui::Free(devolucao);
    }

    // "&Gerar Pedido"; `acao` runs on the order entry, which is closed after.
    void GeraPedido(const std::function<void(Tela&)>& acao) {
        ui->ExpectModal("TF_DevolucaoDigitacaoPedido", [&](ui::Form& f) {
            auto& t = static_cast<Tela&>(f);
            acao(t);
            // The steps may already have closed the form, for instance through B_Sair; it is
            // closed here only if it is still showing.
            if (t.Visible())
                t.Close();
        });
        // The handler is called directly with its button as sender, since the wizard itself is
        // never shown.
        assistente->B_GerarPedidoClick(&assistente->B_GerarPedido);
    }
    // A header that passes every check.
    void Cabecalho(Tela& t) {
        // Works on the record the order entry has already opened and does not post it, so a caller
        // can still spoil a field before b_adiciona.
        db::Query& p = *t.MainTable;
        for (const auto& [campo, valor] : {std::pair{"SEQUENCIAL_REGIAO_VENDA", 2001.0},
                                           {"CODIGO_ENTIDADE_REPRESENTANTE", 6001.0},
                                           {"CODIGO_REPRESENTANTE", 6001.0},
                                           {"CODIGO_ENTIDADE_CLIENTE", entidade},
                                           {"CODIGO_CLIENTE", 1004.0},
                                           {"SEQUENCIAL_CATEGORIA_PEDIDO", 1.0},
                                           {"NUMERO_TABELA", 1.0},
                                           {"CODIGO_CONDICAO_PAGAMENTO", 28.0},
                                           {"ID_ESPECIE_COBRANCA", 2001.0}})
            p.FieldByName(campo).SetAsFloat(valor);
    }
    // Gives product:quantity:price:table price for each item, separated by spaces, with "-" for a
    // null table price. Sorting by product keeps the text the same whatever the order of
    // insertion.
    std::string Itens(double pedido) {
        return Lista(
            "SELECT SEQUENCIAL_PRODUTO || ':' || QUANTIDADE || ':' || VALOR_UNITARIO || ':' ||"
            " NVL(TO_CHAR(VALOR_UNITARIO_TABELA), '-') FROM VELTA_VEN.ITEM_PEDIDO"
            " WHERE SEQUENCIAL_PEDIDO = " +
            std::to_string(static_cast<long long>(pedido)) + " ORDER BY SEQUENCIAL_PRODUTO");
    }

    // Read from the database in the constructor and used by Cabecalho.
    double entidade = 0;
    TF_DevolucaoMercadoria* devolucao = nullptr;
    TF_DevolucaoMercadoriaAssistente* assistente = nullptr;
};

// Each case starts from a header that would pass and breaks what one check looks at, so the
// message shows which check refused.
TEST_F(ReturnOrderEntryTest, EachHeaderCheckRefusesThePostAndLeavesTheRecordInEdit) {
    struct Caso {
        const char* nome;
        // Runs after Cabecalho, so its changes are not overwritten. It gets the fixture for
        // changes to tables and the form for changes to the open record.
        std::function<void(ReturnOrderEntryTest&, Tela&)> prepara;
        const char* mensagem;
    };
    const Caso casos[] = {
        {"cliente bloqueado",
         [](ReturnOrderEntryTest& f, Tela&) {
             f.Exec(
                 "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO,"
                 " CODIGO_CLIENTE, TIPO, DATA) VALUES (88001, 1004, 'B', SYSDATE)");
         },
         "Não é possível realizar esta operação com um Cliente Bloqueado!"},
        {"cliente de outro agente",
         [](ReturnOrderEntryTest& f, Tela&) {
             f.Exec("DELETE FROM VELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = 1004");
         },
         "Esse Cliente não é desse Representante!"},
        {"sem região",
         [](ReturnOrderEntryTest& f, Tela& t) {
             // The region is taken away in both places the message mentions, the client's register
             // and the order itself.
             f.Exec(
                 "UPDATE VELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL"
                 " WHERE CODIGO_CLIENTE = 1004");
             t.MainTable->FieldByName("SEQUENCIAL_REGIAO_VENDA").SetAsFloat(0);
         },
         " Este cliente não tem uma região de venda cadastrada.\r Cadastre uma região para o "
         "cliente ou informe uma região \r na tela de seleção de pedidos."},
        {"categoria filtro 0",
         [](ReturnOrderEntryTest&, Tela& t) {
             // The constructor's filter 0 is still in force, so only the category changes.
             t.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(999);
         },
         "Esta não é uma Categoria válida para o Agente, ou não permitida para a Empresa do "
         "Pedido!"},
        {"categoria filtro 1",
         [](ReturnOrderEntryTest& f, Tela&) {
             // The header's own category 1 stays; under filter 1 it is refused without further
             // change.
             f.Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 1");
         },
         "Esta não é uma Categoria válida para o Cliente, ou não permitida para a Empresa do "
         "Pedido!!"},
        {"categoria filtro 2",
         [](ReturnOrderEntryTest& f, Tela& t) {
             f.Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 2");
             t.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(999);
         },
         "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a "
         "Empresa do Pedido!!"},
        {"categoria filtro 3",
         [](ReturnOrderEntryTest& f, Tela& t) {
             // Filter 3 is expected to refuse category 999 with the same text as filter 2.
             f.Exec("UPDATE VELTA_VEN.PARAMETROS SET FILTRO_CATEGORIA_PEDIDO = 3");
             t.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").SetAsFloat(999);
         },
         "Esta não é uma Categoria válida para o Agente/Cliente, ou não permitida para a "
         "Empresa do Pedido!!"},
        {"tabela de outro agente",
         [](ReturnOrderEntryTest& f, Tela&) {
             f.Exec("DELETE FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE");
         },
         "Essa Tabela de Preço não pertence a este Representante!"},
        {"seção de outro cliente",
         [](ReturnOrderEntryTest& f, Tela& t) {
             // The client first gets a section of its own, 88001, so that the 88002 put into the
             // order is one that does not belong to it.
             f.Exec(
                 "INSERT INTO VELTA_VEN.SECAO_COMERCIAL (ID_SECAO_COMERCIAL, DESCRICAO)"
                 " VALUES (88001, 'Açougue')");
             f.Exec(
                 "INSERT INTO VELTA_VEN.SECAO_COMERCIAL_CLIENTE (ID_SECAO_COMERCIAL,"
                 " CODIGO_CLIENTE) VALUES (88001, 1004)");
             t.MainTable->FieldByName("ID_SECAO_COMERCIAL").SetAsFloat(88002);
         },
         "Seção inválida para o cliente informado !"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case deletes or updates shared rows; the transaction lets the rollback below
        // restore them for the next case.
        Db().StartTransaction();
        GeraPedido([&](Tela& t) {
            Cabecalho(t);
            c.prepara(*this, t);
            // Announced before the click, because the message comes up while the click is still
            // being handled.
            ui->ExpectMessage(c.mensagem);
            Click(t.b_adiciona);
            // The refused record is still being inserted, with what was typed, and no row has
            // reached PEDIDO.
            EXPECT_EQ(t.MainTable->State(), db::DatasetState::Insert);
            EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = " +
                          std::to_string(static_cast<long long>(assistente->pedido))),
                      0);
            // Drops the refused record so that GeraPedido closes the form with nothing pending.
            t.MainTable->Cancel();
        });
        // After GeraPedido has returned, so the form is closed before its data is undone.
        Db().Rollback();
    }
}

// Follows one order from the key it draws to the load it gets, with a deletion and a second copy
// in between.
TEST_F(ReturnOrderEntryTest, TheReturnedItemsGoIntoTheNewOrderAndGravaMakesItsLoad) {
    GeraPedido([&](Tela& t) {
        EXPECT_EQ(t.Caption(), "Digitação Pedido");
        EXPECT_EQ(assistente->pedido, 880001);
        // The order's number is the same sequence value as its key.
        EXPECT_EQ(t.MainTable->FieldByName("NUMERO_PEDIDO").AsString(), "880001");
        Cabecalho(t);
        Click(t.b_adiciona);
        // Re-invoicing: the table price as copied; a copy again adds nothing.
        EXPECT_EQ(Itens(880001), "5011:120:58,9:- 5021:75:42,5:-");
        // The link row ties the order to return 77, the id set in the context.
        EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"
                      " WHERE ID_DEVOLUCAO_PEDIDO = 77 AND SEQUENCIAL_PEDIDO = 880001"),
                  1);
        // With the items copied, adding is switched off and the composition becomes available.
        EXPECT_FALSE(t.b_adiciona.Enabled());
        EXPECT_TRUE(t.b_Composicao.Enabled());
        // 120 x 58.90 is 7068.00 and 75 x 42.50 is 3187.50, together 10255.50.
        EXPECT_EQ(t.TotalPedido(), velta::rtl::Currency::FromCents(1025550));
        EXPECT_DOUBLE_EQ(t.Q_Item_Pedido.FieldByName("VALOR_TOTAL_GERAL").AsFloat(), 10255.5);
        // After a delete the copy again brings only the product now missing.
        ASSERT_TRUE(t.Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", rtl::Variant(5021.0)));
        // Deletes the current row, so the Locate above has to succeed first; hence the ASSERT.
        Click(t.b_ExcluiItem);
        EXPECT_EQ(Itens(880001), "5011:120:58,9:-");
        Click(t.b_adiciona);
        EXPECT_EQ(Itens(880001), "5011:120:58,9:- 5021:75:42,5:-");
        Click(t.B_Grava);
    });
    // NVL turns a missing load into 0, which the ASSERT below catches before the load itself is
    // looked up.
    const double romaneio =
        Num("SELECT NVL(SEQUENCIAL_ROMANEIO, 0) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO ="
            " 880001");
    ASSERT_GT(romaneio, 0);
    // The load is released, and its carrier, plate and seal are the ones the constructor put into
    // the context.
    EXPECT_EQ(
        Scalar("SELECT LIBERADO || '/' || SEQUENCIAL_TRANSPORTADORA || '/' || PLACA_VEICULO"
               " || '/' || NUMERO_LACRE FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = " +
               std::to_string(static_cast<long long>(romaneio)))
            .AsString(),
        "1/7/ABC1D23/L-0042");
}

TEST_F(ReturnOrderEntryTest, APriceUnderTheFloorIsRefusedWithTheFloor) {
    // An item limit the order has reached still lets its items change.
    Exec("UPDATE VELTA.CONFIG_VELTA SET UTILIZA_TABELA_PRECO = 1, LIMITE_ITENS_PEDIDO = 2");
    // The limit of 2 equals the number of items copied, so the edit below happens with the order
    // full.
    GeraPedido([&](Tela& t) {
        Cabecalho(t);
        Click(t.b_adiciona);
        ASSERT_TRUE(t.Q_Item_Pedido.Locate("SEQUENCIAL_PRODUTO", rtl::Variant(5011.0)));
        t.Q_Item_Pedido.Edit();
        // One cent under the floor of 37,50.
        t.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").SetAsFloat(37.49);
        ui->ExpectMessage("Valor unitário não pode ser menor que 37,50 !");
        // The post fails by exception and leaves the row in edit, so the price can be corrected
        // and posted again without another Edit.
        EXPECT_THROW(t.Q_Item_Pedido.Post(), std::exception);
        EXPECT_EQ(t.Q_Item_Pedido.State(), db::DatasetState::Edit);
        // The floor itself is accepted: only a lower price is refused.
        t.Q_Item_Pedido.FieldByName("VALOR_UNITARIO").SetAsFloat(37.50);
        t.Q_Item_Pedido.Post();
        EXPECT_EQ(Itens(880001), "5011:120:37,5:- 5021:75:42,5:-");
        Click(t.B_Grava);
    });
}

TEST_F(ReturnOrderEntryTest, ClosingAnOrderWithoutItemsDeletesItAndItsLink) {
    GeraPedido([&](Tela& t) {
        Cabecalho(t);
        Click(t.b_adiciona);
        // Each click removes the current item, so the loop ends when the order is empty.
        while (!t.Q_Item_Pedido.IsEmpty())
            Click(t.b_ExcluiItem);
        // An order without items can receive the copy again.
        EXPECT_TRUE(t.b_adiciona.Enabled());
        Click(t.B_Sair);
    });
    // The order had been posted along with its link, so leaving must remove both rows.
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 880001"), 0);
    EXPECT_EQ(Num("SELECT COUNT(*) FROM VELTA_VEN.DEVOLUCAO_PEDIDO_REFATURADO"), 0);
}

}  // namespace
}  // namespace velta::test

namespace velta::test {
namespace {

// The boxes start on the returned order and must end on the new one, so the new order is generated
// and saved before the transfer.
TEST_F(ReturnOrderEntryTest, AnIntegralReinvoicingMovesEveryBoxToTheNewOrder) {
    // Gives item 75020 the boxes 88001 and 88002, numbered CX88001 and CX88002.
    for (int caixa : {1, 2})
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO,"
            " SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, NUMERO_CAIXA) VALUES (" +
            std::to_string(88000 + caixa) + ", 75020, 5011, 20, 0.5, 'CX8800" +
            std::to_string(caixa) + "')");
    GeraPedido([&](Tela& t) {
        Cabecalho(t);
        Click(t.b_adiciona);
        Click(t.B_Grava);
    });
    // Set to integral only after the order exists; the wizard reads it through the shared context.
    devolucao->contexto.abrangencia = 1;
    // Two questions come one after the other, and both are answered yes: first the transfer from
    // 7502 to 880001, then the update of the quantities.
    ui->ExpectMessage(
          "Deseja exportar todas as caixas do pedido origem (7502) para o pedido destino "
          "(880001) gerado?")
        .Answer(ui::mrYes);
    ui->ExpectMessage(
          "Deseja transferir todas caixas e atualizar as quantidades dos itens de pedido "
          "origem/destino ?")
        .Answer(ui::mrYes);
    assistente->B_ExportacaoProdutosClick(&assistente->B_ExportacaoProdutos);
    // Boxes are found through the item that owns them, so both appear here only if they now hang
    // on items of order 880001.
    EXPECT_EQ(Lista("SELECT L.NUMERO_CAIXA FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
                    "  JOIN VELTA_VEN.ITEM_PEDIDO I"
                    "    ON I.SEQUENCIAL_ITEM_PEDIDO = L.SEQUENCIAL_ITEM_PEDIDO"
                    " WHERE I.SEQUENCIAL_PEDIDO = 880001 ORDER BY L.NUMERO_CAIXA"),
              "CX88001 CX88002");
}

}  // namespace
}  // namespace velta::test
