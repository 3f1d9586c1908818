// The header fields of the order detail, typed and left as a person does:
// a new order's client fills category, price table, payment condition and
// species and a complete header opens the item entry; the exits of the
// commercial fields refuse what does not belong to the client or agent.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "../OrdersFixture.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Drives the header fields by typing a text and moving the focus, so that each field's exit runs,
// then reads the record, the controls and the messages. Novo and Edita both hand their action to
// EsperaDetalhe, which registers it for the modal detail before they open it and then puts the
// order away unsaved. Two tests follow a new order to its item entry, and two parameterised suites
// take one row per typed value: SQL to prepare, the message, what the record holds. The agent is
// typed before the client wherever the defaults are wanted, because the client's exit brings them
// only when an agent is there.
class HeaderFieldsTest : public OrdersTest {
protected:
    // "Novo" on the list; `acao` runs in the new order's detail, which is
    // then left without saving.
    void Novo(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        Abre();
        PesquisaTudo();
        // Registered before the click, since the click is what shows the detail and the action has
        // to be waiting by then.
        EsperaDetalhe(acao);
        Click(lista->B_Novo);
    }
    // Opens order `pedido` in edit as the billing console does.
    void Edita(int pedido, const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        EsperaDetalhe(acao);
        // The call is expected to give true although EsperaDetalhe cancels the detail. A failing
        // ASSERT leaves only Edita; the test that called it goes on.
        ASSERT_TRUE(EditaPedidoDoRomaneio(nullptr, pedido));
    }
    // The detail runs `acao` and is then left without saving.
    void EsperaDetalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao) {
        // `acao` is copied into the handler because the handler runs after EsperaDetalhe has
        // returned. What the tests capture by reference stays valid, as their locals outlive the
        // click or call that opens the detail.
        ui->ExpectModal("TF_DigitacaoPedidoDetalhe", [acao](ui::Form& f) {
            auto& d = static_cast<TF_DigitacaoPedidoDetalhe&>(f);
            acao(d);
            // An action may have closed the detail or set its result itself; only a detail still
            // waiting is put away here. The record is cancelled before the modal result is set, so
            // the typed values are dropped before the form ends.
            if (f.Visible() && f.ModalResult() == ui::mrNone) {
                LargaCabecalho(d);
                d.MainTable->Cancel();
                d.SetModalResult(ui::mrCancel);
            }
        });
    }
    // Types `texto` into `campo` and leaves it for `proximo`.
    static void Digita(ui::WinControl& campo, const std::string& texto, ui::WinControl& proximo) {
        Fill(campo, texto);
        if (texto.empty())  // the selected text goes
            PressKey(*campo.ParentForm(), ui::VK_BACK);
        // Moving the focus is what sets off the exit being tested; without it the text would stay
        // in the field and no rule would run. `proximo` must therefore be another field than
        // `campo`.
        Focus(proximo);
    }
    // Leaves the item entry without an item.
    static void SaiDoItem(ui::Form& item) {
        auto& dialogo = static_cast<TF_DetailGrid5&>(item);
        // The entry may have no dataset, or one with nothing pending, so Cancel is called only for
        // a record in insert or edit. The cast relies on the caller having registered this handler
        // for the item form.
        if (dialogo.MainTable != nullptr && dialogo.MainTable->State() != db::DatasetState::Browse)
            dialogo.MainTable->Cancel();
        item.SetModalResult(ui::mrCancel);
    }
    static std::string Texto(TF_DigitacaoPedidoDetalhe& d, const char* coluna) {
        // Codes are compared as the field's text, so agent 20 reads "20". Where null itself is the
        // point, the tests ask IsNull on the field instead.
        return d.MainTable->FieldByName(coluna).AsString();
    }
};

TEST_F(HeaderFieldsTest, TheClientOfANewOrderFillsTheHeaderAndOpensTheItemEntry) {
    // The checks on the header sit inside the item entry's handler. This flag is set there and
    // tested at the end, so the test cannot pass without the entry having opened.
    bool itens = false;
    Novo([&](TF_DigitacaoPedidoDetalhe& d) {
        // The agent goes in first: the client's exit needs it to find category, table, condition
        // and species.
        Digita(d.DBEdit1, "200", d.DBEdit4);
        EXPECT_TRUE(d.Agente_OK);
        EXPECT_EQ(Texto(d, "CODIGO_REPRESENTANTE"), "20");
        // Registered before the client is typed, because the client's exit itself opens the entry
        // once the header is complete. The handler thus runs in the middle of the Digita call
        // below.
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", [&](ui::Form& item) {
            itens = true;
            // Everything the client brings is in the header when the entry opens.
            EXPECT_EQ(Texto(d, "CODIGO_CLIENTE"), "10");
            EXPECT_EQ(Texto(d, "NOME_CLIENTE"), "Bom Preço");
            EXPECT_EQ(Texto(d, "REGIAO_VENDA"), "Capital");
            EXPECT_EQ(Texto(d, "SEQUENCIAL_CATEGORIA_PEDIDO"), "1");
            EXPECT_EQ(Texto(d, "DESCRICAO_CATEGORIA"), "Venda");
            EXPECT_EQ(Texto(d, "NUMERO_TABELA"), "3");
            EXPECT_EQ(Texto(d, "DESCRICAO_TABELA_PRECO"), "Tabela Geral");
            EXPECT_EQ(Texto(d, "CODIGO_CONDICAO_PAGAMENTO"), "4");
            EXPECT_EQ(Texto(d, "DESCRICAO_CONDICAO_PAGAMENTO"), "28 dias");
            EXPECT_EQ(Texto(d, "ID_ESPECIE_COBRANCA"), "50");
            EXPECT_EQ(Texto(d, "DESCRICAO_ESPECIE_COBRANCA"), "Boleto");
            // The text for species 50. Species 51 in FieldExitCase, which validates a minimum of
            // 50, shows "50,00" in the same column.
            EXPECT_EQ(Texto(d, "DESCR_VALOR_MIN_PARCELA"), "Não há");
            // The only table and the only condition are locked.
            EXPECT_FALSE(d.DBEdit5.Enabled());
            EXPECT_FALSE(d.DBEdit6.Enabled());
            SaiDoItem(item);
        });
        Digita(d.DBEdit4, "100", d.DBEdit3);
        // With Agente_OK these flags stand for a header accepted in each part. In the next test
        // CondicaoPagamento_OK is still false after the client's exit, and the item entry waits.
        EXPECT_TRUE(d.Cliente_OK && d.Categoria_OK && d.TabelaPreco_OK && d.CondicaoPagamento_OK &&
                    d.EspeciePagamento_OK);
    });
    EXPECT_TRUE(itens);
}

// One detail goes through three states: a client without an agent, the client emptied, then agent
// and client together. The added condition gives the client a choice, so the condition is no
// longer settled by itself.
TEST_F(HeaderFieldsTest, ANewOrderWithTwoConditionsWaitsForTheConditionField) {
    // Condition 5 needs three rows to be usable: the condition (41), its tie to client situation
    // 1, and an instalment, here at 0 days. With the tie but no instalment its exit refuses it, as
    // a row of FieldExitCase shows.
    Exec(
        "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO,"
        " CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (41, 5, 'À vista')");
    Exec(
        "INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, PRINCIPAL) VALUES (1, 41, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO,"
        " SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (2, 41, 0)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d) {
        // Without an agent the client brings its data and region only;
        // emptying it clears it without a word.
        Digita(d.DBEdit4, "100", d.DBEdit3);
        EXPECT_EQ(Texto(d, "CODIGO_CLIENTE"), "10");
        EXPECT_EQ(Texto(d, "REGIAO_VENDA"), "Capital");
        // A category here would mean that the defaults were looked up without the agent they
        // depend on.
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").IsNull());
        Digita(d.DBEdit4, "", d.DBEdit3);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE").IsNull());
        EXPECT_TRUE(d.MainTable->FieldByName("NOME_CLIENTE").IsNull());
        // Unlike the code and the name, the entity is set to 0 and not to null, so this one is
        // compared as text.
        EXPECT_EQ(Texto(d, "ID_ENTIDADE_CLIENTE"), "0");

        // The client is typed again after the agent, since its exit fetches the defaults and ran
        // without an agent the first time.
        Digita(d.DBEdit1, "200", d.DBEdit4);
        Digita(d.DBEdit4, "100", d.DBEdit3);
        // The situation's principal condition is proposed, the field stays open.
        EXPECT_EQ(Texto(d, "CODIGO_CONDICAO_PAGAMENTO"), "5");
        EXPECT_TRUE(d.DBEdit6.Enabled());
        EXPECT_FALSE(d.CondicaoPagamento_OK);
        // Digita sent the focus to DBEdit3, but it ends on the condition, the part of the header
        // still to be confirmed.
        EXPECT_EQ(d.ActiveControl(), &d.DBEdit6);
        // Confirming a condition completes the header.
        ui->ExpectModal("TF_DigitacaoPedidoDetalheProduto", SaiDoItem);
        // Code 4 replaces the proposed 5, so the description below shows that the typed condition
        // was looked up and the proposal not just kept.
        Digita(d.DBEdit6, "4", d.DBEdit11);
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        EXPECT_EQ(Texto(d, "DESCRICAO_CONDICAO_PAGAMENTO"), "28 dias");
    });
}

// One refusal of the client's exit, for agent 200 and client 100 typed in a new order.
struct CasoCliente {
    // Also the source of the test's name, so two rows may not differ in punctuation alone.
    const char* nome;
    // One or more statements parted by semicolons, without a final one: the test puts them in a
    // PL/SQL block and adds it.
    std::string preparo;
    const char* mensagem;
    bool clienteFica;  // the client's code reached the record before the refusal
};

class ClientExitCase : public HeaderFieldsTest,
                       public ::testing::WithParamInterface<CasoCliente> {};

// Each refusal of the client exit shows its message and stops the exit.
TEST_P(ClientExitCase, RefusesWithItsMessage) {
    const CasoCliente& c = GetParam();
    SCOPED_TRACE(c.nome);
    // The block lets a single Exec run several statements. An empty setup is left out, because a
    // block without any statement does not compile.
    if (!c.preparo.empty())
        Exec("BEGIN " + c.preparo + "; END;");
    Novo([&](TF_DigitacaoPedidoDetalhe& d) {
        Digita(d.DBEdit1, "200", d.DBEdit4);
        // Registered only after the agent's exit has run, so it stands for a message of the
        // client's exit alone.
        ui->ExpectMessage(c.mensagem);
        Digita(d.DBEdit4, "100", d.DBEdit3);
        // Shows how far the exit got. A client that fails the tie or region check is turned down
        // before its code is stored; one with no region, a CEP without a city or an inactive
        // entity is refused with the code already in the record.
        EXPECT_EQ(d.MainTable->FieldByName("CODIGO_CLIENTE").IsNull(), !c.clienteFica);
    });
}

// The first two rows share a text naming both tie and region. With FILTRO_DIGITACAO_PEDIDO at 'X'
// a deleted tie gets the shorter text instead. A tie counts as deleted by its DATA_EXCLUSAO or by
// its USUARIO_EXCLUSAO: rows one and three set one each.
INSTANTIATE_TEST_SUITE_P(
    Recusas, ClientExitCase,
    ::testing::Values(
        CasoCliente{"deleted tie",
                    "UPDATE VELTA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE",
                    "Este Cliente não é deste Representante ou o Cliente não pertence a Região "
                    "de Venda informada!",
                    false},
        CasoCliente{
            "client outside the agent's regions",
            "INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME) VALUES (2, 'Interior');"
            " UPDATE VELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = 2",
            "Este Cliente não é deste Representante ou o Cliente não pertence a Região "
            "de Venda informada!",
            false},
        CasoCliente{"team entry, deleted tie",
                    "UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X';"
                    " UPDATE VELTA_FIN.CLIENTE_REPRESENTANTE SET USUARIO_EXCLUSAO = 'OUTRO'",
                    "Este Cliente não é deste Representante!", false},
        CasoCliente{"client without region",
                    "UPDATE VELTA_VEN.PARAMETROS SET FILTRO_DIGITACAO_PEDIDO = 'X';"
                    " UPDATE VELTA_FIN.CLIENTE SET SEQUENCIAL_REGIAO_VENDA = NULL",
                    " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região "
                    "para o cliente ou informe uma região \n na tela de seleção de pedidos.",
                    true},
        CasoCliente{"entity CEP without city",
                    "INSERT INTO VELTA_FIN.CEP (CEP) VALUES ('09999-000');"
                    " UPDATE VELTA_VEN.ENTIDADE SET CEP = '09999-000' WHERE ID_ENTIDADE = 1",
                    "Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade "
                    "do cliente!\nCEP: 09999-000",
                    true},
        CasoCliente{"inactive client",
                    "UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 1",
                    "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o "
                    "Cadastro de Entidades! ",
                    true}),
    [](const ::testing::TestParamInfo<CasoCliente>& i) {
        // GoogleTest accepts only letters, digits and underscores here and wants unique names:
        // "team entry, deleted tie" becomes "team_entry__deleted_tie". The cast to unsigned char
        // is needed because isalnum is undefined for negative values.
        std::string n;
        for (char ch : std::string(i.param.nome))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// One value typed in one of four fields of an existing order. An empty `coluna` skips the look at
// the record, while an empty `valor` with a column named demands an empty text there.
struct CasoCampo {
    const char* nome;
    std::string preparo;
    const char* campo;  // DBEdit3, DBEdit5, DBEdit6 or DBEdit11
    const char* texto;
    const char* mensagem;  // "" when the value is taken
    const char* coluna;    // a column to look at afterwards
    const char* valor;     // its expected text
};

class FieldExitCase : public HeaderFieldsTest, public ::testing::WithParamInterface<CasoCampo> {};

// Turns the row's field name into the control itself. The first three names must match exactly,
// since anything else gives DBEdit11. The reference lives no longer than the detail.
ui::DBEdit& CampoDe(TF_DigitacaoPedidoDetalhe& d, const std::string& nome) {
    if (nome == "DBEdit3")
        return d.DBEdit3;
    if (nome == "DBEdit5")
        return d.DBEdit5;
    if (nome == "DBEdit6")
        return d.DBEdit6;
    return d.DBEdit11;
}

// The exits of category, price table, payment condition and species on an
// order being altered: the message (or none) and what the record then holds.
TEST_P(FieldExitCase, ChecksTheValueAgainstClientAndAgent) {
    const CasoCampo& c = GetParam();
    SCOPED_TRACE(c.nome);
    // These inserts add a second category (2), table (code 7), condition (code 5) and species
    // (51), none yet tied to client or agent. They come before the row's own SQL, which ties or
    // blocks them by these ids.
    Exec(
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, ATIVA,"
        " FATURAMENTO_PRODUTO_FALTA) VALUES (2, 'Troca', 1, 1)");
    Exec(
        "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA, "
        "CODIGO_EMPRESA,"
        " DESCRICAO, TIPO_PRECO) VALUES (31, 7, 1, 'Tabela Sete', 'UN')");
    Exec(
        "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO,"
        " CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (41, 5, 'À vista')");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO,"
        " VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA) VALUES (51, 'Cartão', 'CT', 1, 50)");
    if (!c.preparo.empty())
        Exec("BEGIN " + c.preparo + "; END;");
    Pedido(1, "A", 0);
    Edita(1, [&](TF_DigitacaoPedidoDetalhe& d) {
        ui::DBEdit& campo = CampoDe(d, c.campo);
        // The exit needs a different field to go to: DBEdit6 leaves for DBEdit11, the other three
        // for DBEdit6. The addresses are compared because both names refer to members of the same
        // form.
        ui::DBEdit& proximo = &campo == &d.DBEdit6 ? d.DBEdit11 : d.DBEdit6;
        if (*c.mensagem)
            ui->ExpectMessage(c.mensagem);
        Digita(campo, c.texto, proximo);
        // Read after a refusal too, because a refusal does not always empty the field's
        // description: category 2 is refused and "Troca" stays, while condition 9 leaves an empty
        // text.
        if (*c.coluna) {
            EXPECT_EQ(d.MainTable->FieldByName(c.coluna).AsString(), c.valor) << c.coluna;
        }
    });
}

// Neighbouring rows often differ by a single tie. Table 7 is refused with no tie, taken once agent
// 20 has it, and refused again when client 10 has a table of its own (30). Condition 5 is refused
// without instalments, and with them when the table's TIPO_PRECO is 'CA' and does not list it.
INSTANTIATE_TEST_SUITE_P(
    Saidas, FieldExitCase,
    ::testing::Values(
        CasoCampo{"category of nobody", "", "DBEdit3", "2",
                  "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                  "Representante, ou se está ativa!",
                  "DESCRICAO_CATEGORIA", "Troca"},
        CasoCampo{"category asking a return note",
                  "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE"
                  " (SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_REPRESENTANTE) VALUES (2, 20)",
                  "DBEdit3", "2", "", "DESCRICAO_CATEGORIA", "Troca"},
        CasoCampo{"blocked table",
                  "INSERT INTO VELTA_VEN.OCORRENCIA_TABELA_PRECO (ID_OCORRENCIA_TABELA_PRECO,"
                  " SEQUENCIAL_TABELA_PRECO, DATA, SITUACAO) VALUES (1, 31, SYSDATE, 'B')",
                  "DBEdit5", "7", "Não é possível realizar esta operação com uma Tabela Bloqueada!",
                  "", ""},
        CasoCampo{"table of nobody", "", "DBEdit5", "7",
                  "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", "", ""},
        CasoCampo{"agent's table of a client with its own",
                  "INSERT INTO VELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO,"
                  " CODIGO_REPRESENTANTE) VALUES (31, 20);"
                  " INSERT INTO VELTA_FIN.CLIENTE_TABELA_PRECO (CODIGO_CLIENTE,"
                  " SEQUENCIAL_TABELA_PRECO) VALUES (10, 30)",
                  "DBEdit5", "7",
                  "Essa Tabela de Preço não pertence ao Cliente ou ao Representante!", "", ""},
        CasoCampo{"agent's table",
                  "INSERT INTO VELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO,"
                  " CODIGO_REPRESENTANTE) VALUES (31, 20)",
                  "DBEdit5", "7", "", "DESCRICAO_TABELA_PRECO", "Tabela Sete"},
        CasoCampo{"condition 0 that does not exist", "", "DBEdit6", "0", "", "", ""},
        CasoCampo{"condition that does not exist", "", "DBEdit6", "9",
                  "Esta Condição de Pagamento não é autorizada para este Cliente!",
                  "DESCRICAO_CONDICAO_PAGAMENTO", ""},
        CasoCampo{"condition without instalments",
                  "INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE,"
                  " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 41)",
                  "DBEdit6", "5", "Esta Condição de Pagamento não é autorizada para este Cliente!",
                  "DESCRICAO_CONDICAO_PAGAMENTO", "À vista"},
        CasoCampo{"condition not on a table by condition",
                  "UPDATE VELTA_VEN.TABELA_PRECO SET TIPO_PRECO = 'CA' WHERE NUMERO_TABELA = 3;"
                  " INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE,"
                  " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 41);"
                  " INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO,"
                  " SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (2, 41, 0)",
                  "DBEdit6", "5",
                  "Esta Condição de Pagamento não está cadastrada para a tabela de preço "
                  "informada !",
                  "DESCRICAO_CONDICAO_PAGAMENTO", "À vista"},
        CasoCampo{"species the condition does not permit",
                  "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO_ESPECIE (SEQUENCIAL_CONDICAO_PAGAMENTO,"
                  " ID_ESPECIE_COBRANCA) VALUES (40, 50)",
                  "DBEdit11", "51",
                  "Essa Espécie Cobrança não localizada ou não permitida para a Condição de "
                  "Pagamento!",
                  "DESCRICAO_ESPECIE_COBRANCA", ""},
        CasoCampo{"species of another agent", "", "DBEdit11", "51",
                  "Essa Espécie Cobrança não é deste Representante!", "DESCR_VALOR_MIN_PARCELA",
                  "50,00"},
        CasoCampo{"card species of the agent",
                  "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA,"
                  " CODIGO_REPRESENTANTE) VALUES (51, 20)",
                  "DBEdit11", "51", "", "DESCRICAO_CARTAO_SITUACAO",
                  "Aguardando geração do link."}),
    [](const ::testing::TestParamInfo<CasoCampo>& i) {
        // Same rule as for the client cases: "agent's table" becomes "agent_s_table". The 0 in
        // "condition 0 that does not exist" keeps that row's name apart from the one for condition
        // 9.
        std::string n;
        for (char ch : std::string(i.param.nome))
            n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// The client of the shipment note must be one the order's agent serves.
TEST_F(HeaderFieldsTest, TheShipmentNoteClientMustBeTheAgents) {
    // Set before the order is opened, as the shipment tab is expected to show from the start for a
    // category with this flag.
    Exec("UPDATE VELTA_VEN.CATEGORIA_PEDIDO SET GERAR_NOTA_REMESSA = 1");
    Pedido(1, "A", 0);
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        // A failure returns from this action only; EsperaDetalhe still puts the detail away.
        ASSERT_TRUE(d.tabRemessaContaOrdem.TabVisible());
        d.PageControl1.SetActivePage(&d.tabRemessaContaOrdem);
        Digita(d.DBEdit15, "10", d.DBEdit6);
        EXPECT_EQ(Texto(d, "CODIGO_CLIENTE_REMESSA"), "10");
        // The tie is deleted while the detail is open and the same code typed again, so the exit
        // has to ask the database anew. The refused code is replaced by null; the 10 accepted
        // before does not stay.
        Exec("UPDATE VELTA_FIN.CLIENTE_REPRESENTANTE SET DATA_EXCLUSAO = SYSDATE");
        ui->ExpectMessage("Cliente não Encontrado");
        Digita(d.DBEdit15, "10", d.DBEdit6);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_CLIENTE_REMESSA").IsNull());
    });
}

TEST_F(HeaderFieldsTest, TheConditionFieldIsOpenOnlyWhileTheOrderHasNoItems) {
    Pedido(1, "A", 0);
    Item(11, 1);
    Edita(1, [this](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_EQ(d.QuantidadeItensPedido(), 1);
        d.HabilitaCondicaoPagamento();
        EXPECT_FALSE(d.DBEdit6.Enabled());
        // The item is deleted by SQL, which the open detail does not notice.
        // HabilitaCondicaoPagamento is therefore called again, and must count the items afresh to
        // open the field.
        Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO");
        d.HabilitaCondicaoPagamento();
        EXPECT_TRUE(d.DBEdit6.Enabled());
    });
}

}  // namespace
