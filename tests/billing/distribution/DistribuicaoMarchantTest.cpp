// The marchant distribution of a load's order among the agent's clients, by
// quantity ("A") and by weight ("M"): the remaining list with composite
// products as their components, the client and condition checks, the line
// limit, one header per client, the clean-up of headers without lines, the
// undo, the proposed weights and the species check.

#include <gtest/gtest.h>

#include "../ConsoleFixture.h"
#include "billing/distribution/U_DistribuicaoMarchant.h"
#include "billing/distribution/U_DistribuicaoMarchantDetalhe.h"
#include "billing/distribution/U_DistribuicaoMarchantDetalhePeso.h"
#include "billing/distribution/U_DistribuicaoMarchantPeso.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::test;

namespace {

// Plays the distribution of one order through the screens and checks the lists they show and the
// rows they leave. Prepara writes the data and selects the load; b_distribuirClick then opens the
// quantity or the weight screen, and the test's steps run as a handler inside that call. The steps
// type a client and a condition, add lines through a nested dialog and follow the remaining list
// as it shrinks. Focus is moved after typing because the screens check a field when it is left. A
// final test repeats the course on the demo data.
class DistribuicaoMarchantTest : public ConsoleTest {
protected:
    // modo decides the screen: with "A" the tests meet TF_DistribuicaoMarchant, with "M"
    // TF_DistribuicaoMarchantPeso. The console is opened last, after the inserts, so that its list
    // holds the load.
    void Prepara(const std::string& modo) {
        Empresa(1, "Frigorífico Marchant", "FRIG", "DISTRIBUICAO_MARCHANT = '" + modo + "'");
        Exec(
            "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE, "
            "NOME, FANTASIA) VALUES (7, 7, 'Agente Sete', 'SETE')");
        // Clients 10..14: 12 blocked on its latest date, 13 unblocked after an
        // older block, 14 of no agent of the order; 15 served by agent 8,
        // who also serves the order's client 10.
        for (int c = 10; c <= 15; ++c) {
            const std::string n = std::to_string(c);
            Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME) VALUES (" +
                 n + ", " + n + ", 'Entidade " + n + "')");
            Exec(
                "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, "
                "ID_ENTIDADE, SEQUENCIAL_SITUACAO_CLIENTE) VALUES (" +
                n + ", 'Razão " + n + "', 'Açougue " + n + "', " + n + ", 1)");
            // Agent 7 serves 10 to 13, agent 8 serves 10 and 15. By quantity the order's own agent
            // 7 counts, which leaves 10, 11 and 13 once 12 is blocked. By weight the agents of the
            // order's client 10 count, which adds 15.
            if (c <= 13)
                Exec(
                    "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, "
                    "CODIGO_REPRESENTANTE) VALUES (" +
                    n + ", 7)");
        }
        for (int c : {10, 15})
            Exec(
                "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, "
                "CODIGO_REPRESENTANTE) VALUES (" +
                std::to_string(c) + ", 8)");
        // The latest date decides. Client 12 was released in January and blocked in February, so
        // it is blocked. Client 13 has both a 'B' and an 'L' on its latest date and must count as
        // free.
        Exec(
            "INSERT INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, "
            "CODIGO_CLIENTE, DATA, TIPO) VALUES (1, 12, TO_DATE('2026-01-01', 'YYYY-MM-DD'), 'L'), "
            "(2, 12, TO_DATE('2026-02-01', 'YYYY-MM-DD'), 'B'), (3, 13, TO_DATE('2026-01-01', "
            "'YYYY-MM-DD'), 'B'), "
            "(4, 13, TO_DATE('2026-02-01', 'YYYY-MM-DD'), 'B'), (5, 13, TO_DATE('2026-02-01', "
            "'YYYY-MM-DD'), 'L')");
        // Key and code are different values: the user types code 60, the header stores key 2.
        Exec(
            "INSERT INTO VELTA_VEN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO, "
            "CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (1, '30', '30 DIAS'), "
            "(2, '60', '60 DIAS')");
        // Client situation 1 allows key 1 alone, so code 30 passes and code 60 draws the warning.
        Exec(
            "INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE, "
            "SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 1)");
        // 101 plain, 200 a composite of 2 x 301 and 1 x 302.
        for (const char* p :
             {"1, '101', 'DIANTEIRO', 'CX', 10", "2, '200', 'KIT CHURRASCO', 'KT', 0",
              "3, '301', 'PICANHA', 'PC', 1.5", "4, '302', 'FRALDINHA', 'PC', 2"})
            Exec(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA, PESO_BRUTO) VALUES (" +
                std::string(p) + ")");
        Exec(
            "INSERT INTO VELTA_VEN.COMPOSICAO (ID_COMPOSICAO, SEQUENCIAL_PRODUTO_PAI, "
            "SEQUENCIAL_PRODUTO_FILHO, QUANTIDADE) VALUES (1, 2, 3, 2), (2, 2, 4, 1)");
        Romaneio(500);
        Pedido(5001, 500, "A",
               "CODIGO_CLIENTE = 10, CODIGO_REPRESENTANTE = 7, SEQUENCIAL_CONDICAO_PAGAMENTO = 1");
        // Item 5001 already came with Pedido, so it is rewritten as 8 boxes of 101 at 10; the 3
        // kits at 20 are added as a line of their own.
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, QUANTIDADE = 8, "
            "QUANTIDADE_FATURAR = 8, VALOR_UNITARIO = 10 WHERE SEQUENCIAL_ITEM_PEDIDO = 5001");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_FATURAR, VALOR_UNITARIO) VALUES "
            "(5002, 5001, 2, 3, 3, 20)");
        TF_Faturamento& c = AbreTodos();
        ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(500)));
    }

    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }

    // The remaining list as "code:quantity@price" rows.
    static std::string Restante(db::Query& q) {
        // Each row ends in a blank, the last one included, so the expected strings do too: 8 of
        // 101 at 10 reads "101:8@10 ".
        std::string s;
        for (q.First(); !q.Eof(); q.Next())
            s += q.FieldByName("CODIGO_PRODUTO").AsString() + ":" +
                 rtl::FloatToStr(q.FieldByName("QUANTIDADE").AsFloat()) + "@" +
                 rtl::FloatToStr(q.FieldByName("VALOR_UNITARIO").AsFloat()) + " ";
        // This is the screen's own query, so the cursor goes back to the first row.
        q.First();
        return s;
    }

    // Client and condition typed on the quantity screen.
    static void Cliente(TF_DistribuicaoMarchant& t, const std::string& cliente,
                        const std::string& condicao = {}) {
        Fill(t.Edit_Cliente, cliente);
        // Leaving the client field starts its check, which fills the label or refuses the client.
        Focus(t.Edit_Condicao);
        // Without a condition the field keeps what the screen put there, such as the one of an
        // existing header.
        if (condicao.empty())
            return;
        Fill(t.Edit_Condicao, condicao);
        Focus(t.Edit_Distribuicao);
    }

    // The screens' search dialog, in its global instance while it lives.
    struct PesquisaDasTelas {
        ui::Owned<TF_PesquisaGlobal2> dialogo{ui::Create<TF_PesquisaGlobal2>(nullptr)};
        // The member is built before the constructor body and destroyed after the destructor body,
        // so the global pointer is set only while the dialog exists. The object has to outlive the
        // screens that search through it.
        PesquisaDasTelas() { F_PesquisaGlobal2 = dialogo.get(); }
        ~PesquisaDasTelas() { F_PesquisaGlobal2 = nullptr; }
    };

    // A search run by `botao`: the first column of every row it lists (after
    // a word search on "Código" for `palavra`, when given) and its SQL text;
    // the row whose first column is `escolhe` is chosen.
    struct Busca {
        std::string listados, sql;
    };
    // The handler fills b inside Click(botao), so the local it captures by reference is still
    // alive.
    Busca Pesquisa(ui::Control& botao, const std::string& escolhe,
                   const std::string& palavra = {}) {
        Busca b;
        ui->ExpectModal("TF_PesquisaGlobal2", [&](ui::Form&) {
            TF_PesquisaGlobal2& d = *F_PesquisaGlobal2;
            // The word search comes before the text and the rows are read, so sql shows whether
            // the parameters outlived it.
            if (!palavra.empty()) {
                d.ComboBox1.Select("Código");
                Fill(d.Word_Search, palavra);
                Click(d.B_Pesquisa);
            }
            b.sql = d.Query.SQL().Text();
            for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                b.listados += d.Query.Fields(0).AsString() + " ";
            // The loop has left the cursor at the end and OK takes the current row, so the wanted
            // row is located again. If it is missing, ASSERT leaves the handler before OK.
            ASSERT_TRUE(d.Query.Locate(d.Query.Fields(0).FieldName(), rtl::Variant(escolhe)));
            Click(d.B_OK);
        });
        Click(botao);
        return b;
    }

    // A line added through the line dialog.
    void Linha(TF_DistribuicaoMarchant& t, const std::string& produto,
               const std::string& quantidade) {
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhe", [&](ui::Form&) {
            TF_DistribuicaoMarchantDetalhe& d = *F_DistribuicaoMarchantDetalhe;
            Fill(d.DBEdit1, produto);
            // Leaving the product field lets the dialog find the product before the quantity is
            // typed.
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, quantidade);
            Click(d.B_Grava);
        });
        Click(t.b_adiciona);
    }
};

TEST_F(DistribuicaoMarchantTest, RemainingListShowsComponentsAndOnlyTheAgentsFreeClients) {
    Prepara("A");
    ui->ExpectModal("TF_DistribuicaoMarchant", [this](ui::Form&) {
        TF_DistribuicaoMarchant& t = *F_DistribuicaoMarchant;
        EXPECT_EQ(t.Label_Pedido.Caption(), "5001");
        EXPECT_EQ(t.Label_Agente.Caption(), "7 - SETE");
        EXPECT_EQ(t.Label_CondicaoPedido.Caption(), "30 - 30 DIAS");
        // The composite kit is listed as 2 x 3 picanhas and 1 x 3 fraldinhas at its price.
        EXPECT_EQ(Restante(t.Q_Produto), "101:8@10 301:6@20 302:3@20 ");
        // A line may be added at once, but with no distribution chosen there is nothing to undo.
        EXPECT_TRUE(t.b_adiciona.Enabled());
        EXPECT_FALSE(t.b_desfaz.Enabled());

        struct Caso {
            const char* cliente;
            const char* rotulo;  // empty: refused
        };
        // The refused clients come first, while the label is still empty. 12 is refused for its
        // block and 14 because agent 7 does not serve it, both with the same message.
        for (const Caso& c :
             {Caso{"12", ""}, Caso{"14", ""}, Caso{"13", "Açougue 13"}, Caso{"10", "Açougue 10"}}) {
            SCOPED_TRACE(c.cliente);
            if (!*c.rotulo)
                ui->ExpectMessage("Cliente bloqueado ou não pertence a este Agente!");
            Cliente(t, c.cliente);
            EXPECT_EQ(t.Label_Cliente.Caption(), c.rotulo);
        }
        // Leaving with items still to distribute asks first, and Yes closes the screen.
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
}

TEST_F(DistribuicaoMarchantTest, LineLimitOneHeaderPerClientAndTheBillingRunSeesIt) {
    Prepara("A");
    ui->ExpectModal("TF_DistribuicaoMarchant", [this](ui::Form&) {
        TF_DistribuicaoMarchant& t = *F_DistribuicaoMarchant;
        Cliente(t, "10", "30");
        EXPECT_EQ(t.Label_Condicao.Caption(), "30 DIAS");
        // 5 of the 8 boxes leave 3 in the remaining list. Saving this first line also needs a
        // header, stored with key 1 for the condition typed as 30.
        Linha(t, "101", "5");
        EXPECT_EQ(Restante(t.Q_Produto), "101:3@10 301:6@20 302:3@20 ");
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT WHERE "
                      "CODIGO_CLIENTE = 10 AND SEQUENCIAL_CONDICAO_PAGAMENTO = 1"),
                  1);
        // The price is not typed: it is taken over from the order's line.
        EXPECT_EQ(Num("SELECT VALOR_UNITARIO FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 10);

        // The line of 5 with 3 remaining allows 8; 10 is cut to 8.
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhe", [this](ui::Form&) {
            TF_DistribuicaoMarchantDetalhe& d = *F_DistribuicaoMarchantDetalhe;
            Fill(d.DBEdit2, "10");
            ui->ExpectMessage("Quantidade Informada maior que disponível ! Qtde a ser inserida: 8")
                .WithType(ui::MsgDlgType::mtWarning);
            // One click both warns and saves the corrected 8, as the query after the dialog shows.
            Click(d.B_Grava);
        });
        Click(t.b_modifica);
        EXPECT_EQ(Num("SELECT QUANTIDADE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 8);
        // A product whose remainder reaches 0 drops out of the list.
        EXPECT_EQ(Restante(t.Q_Produto), "301:6@20 302:3@20 ");

        // A component of the kit, priced at the kit's price, for a second client.
        Cliente(t, "13", "30");
        // 301 is no line of the order itself, so its price has to come from the kit that contains
        // it.
        Linha(t, "301", "2");
        EXPECT_EQ(Num("SELECT VALOR_UNITARIO FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I JOIN "
                      "VELTA_VEN.DISTRIBUICAO_MARCHANT D ON D.ID_DISTRIBUICAO_MARCHANT = "
                      "I.ID_DISTRIBUICAO_MARCHANT WHERE D.CODIGO_CLIENTE = 13"),
                  20);
        // Client 10 again: its header comes back, no second one is made.
        Cliente(t, "10");
        // No condition was typed this time: the 30 comes from the client's header.
        EXPECT_EQ(t.Edit_Condicao.Text(), "30");
        EXPECT_EQ(t.Q_ItemDistribuicao.RecordCount(), 1);
        EXPECT_TRUE(t.b_desfaz.Enabled());
        Linha(t, "302", "1");
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT WHERE "
                      "CODIGO_CLIENTE = 10"),
                  1);
        EXPECT_EQ(t.Q_ItemDistribuicao.RecordCount(), 2);

        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 2);
    // 8 of 101 and 1 of 302 for client 10, and 2 of 301 for client 13, make 11.
    EXPECT_EQ(Num("SELECT SUM(QUANTIDADE) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 11);
}

TEST_F(DistribuicaoMarchantTest, RefusalsEmptyHeadersAndUndo) {
    Prepara("A");
    ui->ExpectModal("TF_DistribuicaoMarchant", [this](ui::Form&) {
        TF_DistribuicaoMarchant& t = *F_DistribuicaoMarchant;
        // No client: nothing is written.
        ui->ExpectMessage("Por favor Informe um cliente!");
        Click(t.b_adiciona);
        // A condition the client's situation does not allow is warned about
        // and kept.
        Fill(t.Edit_Cliente, "10");
        Focus(t.Edit_Condicao);
        Fill(t.Edit_Condicao, "60");
        ui->ExpectMessage(
            "Condição de Pagamento inexistente ou não permitida para este cliente ! ");
        Focus(t.Edit_Distribuicao);
        // Warned about, but code 60 exists, so its key 2 is kept and the condition stays usable.
        EXPECT_EQ(t.sequencial_condicao, 2);
        // A condition code of no condition cannot be saved.
        Fill(t.Edit_Condicao, "99");
        ui->ExpectMessage(
            "Condição de Pagamento inexistente ou não permitida para este cliente ! ");
        Focus(t.Edit_Distribuicao);
        // An unknown code draws the same warning, but 99 has no key to store, so the add fails
        // before a header is made.
        ui->ExpectMessageContaining("Condição de Pagamento \"99\" não cadastrada");
        Click(t.b_adiciona);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 0);

        // A line of 0 is refused; the header left without lines is reported.
        Fill(t.Edit_Condicao, "60");
        ui->ExpectMessage(
            "Condição de Pagamento inexistente ou não permitida para este cliente ! ");
        Focus(t.Edit_Distribuicao);
        // The header is stored even though no line is: after the refused 0 and the unsaved exit it
        // stays behind empty, and the screen reports it.
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhe", [this](ui::Form&) {
            TF_DistribuicaoMarchantDetalhe& d = *F_DistribuicaoMarchantDetalhe;
            Fill(d.DBEdit1, "101");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "0");
            ui->ExpectMessage("Quantidade Informada deve ser maior que zero!");
            Click(d.B_Grava);
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
            Click(d.B_Sair);
            // Registered inside this handler so that it follows the two messages above. The key is
            // not known yet, hence the partial text; the full one is compared below once the key
            // has been read.
            ui->ExpectMessageContaining(" não possue itens. Verifique.");
        });
        Click(t.b_adiciona);
        const double chave =
            Num("SELECT MAX(ID_DISTRIBUICAO_MARCHANT) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT");
        EXPECT_EQ(ui->Messages().back().text, "A distribuição de código " + rtl::FloatToStr(chave) +
                                                  " não possue itens. Verifique.");
        EXPECT_EQ(Num("SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM "
                      "VELTA_VEN.DISTRIBUICAO_MARCHANT"),
                  2);

        // A line, then its undo: lines and header go.
        Linha(t, "101", "8");
        EXPECT_TRUE(t.b_desfaz.Enabled());
        // The question names the key read before, so the new line went into the empty header and
        // not into a second one.
        ui->ExpectMessage("Deseja desfazer a Distribuição " + rtl::FloatToStr(chave) + " ?")
            .Answer(ui::mrYes);
        Click(t.b_desfaz);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 0);
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 0);
        EXPECT_EQ(t.Edit_Distribuicao.Text(), "0");

        // A header whose last line is deleted is removed on leaving.
        Cliente(t, "13", "30");
        // These three lines hand out the whole order: 8 of 101, 6 of 301 and 3 of 302. Deleting
        // them returns it all to the remaining list, which is why the exit question comes below.
        Linha(t, "101", "8");
        Linha(t, "301", "6");
        Linha(t, "302", "3");
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(t.b_exclui);
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        Click(t.b_exclui);
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::mrYes);
        // The third deletion leaves the header without lines, so its question is followed by the
        // report.
        ui->ExpectMessageContaining("não possue itens. Verifique.");
        Click(t.b_exclui);
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        // After the Yes the screen announces the clean-up and removes the header; the count taken
        // once it has closed confirms this.
        ui->ExpectMessage(
            "Não é permitido distribuição sem itens. As distribuições sem itens serão "
            "excluídas.");
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
    EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 0);
}

// The order, the agent and the client reach the searches as parameters: their
// numbers are not in the texts, and a word search keeps them bound.
TEST_F(DistribuicaoMarchantTest, TheSearchesTakeTheOrderAgentAndClientAsParameters) {
    // Declared before the screen opens and kept to the end of the test, so the global search
    // dialog exists for each search.
    const PesquisaDasTelas pesquisa;
    Prepara("A");
    ui->ExpectModal("TF_DistribuicaoMarchant", [this](ui::Form&) {
        TF_DistribuicaoMarchant& t = *F_DistribuicaoMarchant;
        // Agent 7's clients less the blocked 12; "1" matches every code.
        Busca b = Pesquisa(t.b_cliente, "13", "1");
        // 12 is left out as blocked, 14 and 15 because agent 7 does not serve them.
        EXPECT_EQ(b.listados, "10 11 13 ");
        EXPECT_NE(b.sql.find(":REPRESENTANTE"), std::string::npos) << b.sql;
        EXPECT_EQ(b.sql.find("= 7"), std::string::npos) << b.sql;
        EXPECT_EQ(t.Label_Cliente.Caption(), "Açougue 13");
        Focus(t.Edit_Condicao);
        b = Pesquisa(t.b_Condicao, "30");
        // The client's situation allows 30 alone, so 60 is not offered.
        EXPECT_EQ(b.listados, "30 ");
        // Client 13 was picked just before, so a "13" here would be its code pasted into the text.
        EXPECT_EQ(b.sql.find("13"), std::string::npos) << b.sql;
        EXPECT_EQ(t.Label_Condicao.Caption(), "30 DIAS");
        Focus(t.Edit_Distribuicao);
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhe", [this](ui::Form&) {
            TF_DistribuicaoMarchantDetalhe& d = *F_DistribuicaoMarchantDetalhe;
            const Busca p = Pesquisa(d.b_produto, "301");
            // The search offers the remaining products, with the kit as 301 and 302 and not as
            // 200.
            EXPECT_EQ(p.listados, "101 301 302 ");
            EXPECT_EQ(p.sql.find("5001"), std::string::npos) << p.sql;
            EXPECT_EQ(d.Label_Descricao.Caption(), "PICANHA");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "2");
            Click(d.B_Grava);
        });
        Click(t.b_adiciona);
        const double chave =
            Num("SELECT ID_DISTRIBUICAO_MARCHANT FROM VELTA_VEN.DISTRIBUICAO_MARCHANT");
        // Set back to 0, so that the key found in the field afterwards comes from the search.
        Fill(t.Edit_Distribuicao, "0");
        b = Pesquisa(t.b_distribuicao, rtl::FloatToStr(chave));
        EXPECT_EQ(b.listados, rtl::FloatToStr(chave) + " ");
        EXPECT_EQ(b.sql.find("5001"), std::string::npos) << b.sql;
        EXPECT_EQ(t.Edit_Distribuicao.Text(), rtl::FloatToStr(chave));
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
}

TEST_F(DistribuicaoMarchantTest, ByWeightTheSearchesTakeTheOrderAndClientsAsParameters) {
    const PesquisaDasTelas pesquisa;
    Prepara("M");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(2, 'CARTEIRA', 'CA')");
    ui->ExpectModal("TF_DistribuicaoMarchantPeso", [this](ui::Form&) {
        TF_DistribuicaoMarchantPeso& t = *F_DistribuicaoMarchantPeso;
        // The clients of agents 7 and 8, who serve the order's client 10.
        Busca b = Pesquisa(t.b_cliente, "15");
        // Client 12 belongs to agent 7 but stays out here too because of its block.
        EXPECT_EQ(b.listados, "10 11 13 15 ");
        EXPECT_NE(b.sql.find(":CLIENTE_PEDIDO"), std::string::npos) << b.sql;
        EXPECT_EQ(b.sql.find("= 10"), std::string::npos) << b.sql;
        Focus(t.Edit_Condicao);
        Fill(t.Edit_Condicao, "30");
        Focus(t.Edit_Especie);
        b = Pesquisa(t.B_especie, "2");
        EXPECT_EQ(t.Label_especie.Caption(), "CARTEIRA");
        Focus(t.Edit_Cliente);
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhePeso", [this](ui::Form&) {
            TF_DistribuicaoMarchantDetalhePeso& d = *F_DistribuicaoMarchantDetalhePeso;
            const Busca p = Pesquisa(d.b_produto, "101");
            // By weight the kit is listed under its own code 200, not as its components.
            EXPECT_EQ(p.listados, "101 200 ");
            EXPECT_EQ(p.sql.find("5001"), std::string::npos) << p.sql;
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "3");
            Focus(d.DBEdit4);
            Fill(d.DBEdit4, "33");
            Click(d.B_Grava);
        });
        Click(t.b_adiciona);
        const std::string chave = rtl::FloatToStr(
            Num("SELECT ID_DISTRIBUICAO_MARCHANT FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"));
        // The distribution field is shown once the client has a header, and the next search fills
        // it.
        ASSERT_TRUE(t.Edit_Distribuicao.Visible());
        b = Pesquisa(t.b_distribuicao, chave);
        EXPECT_EQ(b.listados, chave + " ");
        EXPECT_EQ(b.sql.find("= 15"), std::string::npos) << b.sql;
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
    // The header belongs to the client picked in the search, not to the order's client 10.
    EXPECT_EQ(Num("SELECT CODIGO_CLIENTE FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 15);
}

TEST_F(DistribuicaoMarchantTest, ByWeightTheSecondClientGetsTheProposedWeight) {
    Prepara("M");
    // 8 boxes of 101 shipped in lots of 80 kg in all; the kit loaded as its
    // components weighs what its components' lots weigh.
    Exec("UPDATE VELTA_VEN.PRODUTO SET ROMANEIO_COMPOSICAO = 1 WHERE SEQUENCIAL_PRODUTO = 2");
    // The lots give 101 a weight of 50 + 30 = 80 kg. For the kit the component lots count, 9 + 6 =
    // 15 kg; the 100 kg lot booked on the kit product itself must stay out.
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
        "SEQUENCIAL_PRODUTO, PESO) VALUES (1, 5001, 1, 50), (2, 5001, 1, 30), (3, 5002, 3, 9), "
        "(4, 5002, 4, 6), (5, 5002, 2, 100)");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO) VALUES "
        "(1, 'BOLETO', 'CO'), (2, 'CARTEIRA', 'CA')");
    ui->ExpectModal("TF_DistribuicaoMarchantPeso", [this](ui::Form&) {
        TF_DistribuicaoMarchantPeso& t = *F_DistribuicaoMarchantPeso;
        EXPECT_FALSE(t.Edit_Distribuicao.Visible());
        db::Query& r = t.Q_Produto;
        ASSERT_TRUE(r.Locate("CODIGO_PRODUTO", rtl::Variant("200")));
        EXPECT_EQ(r.FieldByName("PESO_DISTRIBUICAO").AsFloat(), 15);
        ASSERT_TRUE(r.Locate("CODIGO_PRODUTO", rtl::Variant("101")));
        // 80 kg shipped over 8 boxes make 10 kg a box.
        EXPECT_EQ(r.FieldByName("PESO_MEDIO_EMBARCADO").AsFloat(), 10);

        // Client 15 is served by agent 8, who also serves the order's client;
        // client 14 by none of them.
        ui->ExpectMessage("Cliente bloqueado!");
        Fill(t.Edit_Cliente, "14");
        Focus(t.Edit_Condicao);
        // The refusal gave the focus back to the client; leaving the empty
        // condition on the way back asks for one.
        ui->ExpectMessage("Informe uma Condição de Pagamento! ");
        Fill(t.Edit_Cliente, "15");
        Focus(t.Edit_Condicao);
        // This screen labels the client by RAZAO_SOCIAL, where the quantity screen uses
        // NOME_FANTAZIA.
        EXPECT_EQ(t.Label_Cliente.Caption(), "Razão 15");
        Fill(t.Edit_Condicao, "30");
        Focus(t.Edit_Especie);
        // A collection species of kind CO without a current account is refused.
        Fill(t.Edit_Especie, "1");
        Focus(t.Edit_Cliente);
        EXPECT_EQ(t.Label_especie.Caption(), "BOLETO");
        ui->ExpectMessage(
            "Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de "
            "Cobrança! Verifique! ");
        Click(t.b_adiciona);
        // The species is checked before the header is written, so the refusal leaves nothing
        // behind.
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 0);
        Fill(t.Edit_Especie, "2");
        Focus(t.Edit_Cliente);

        // The first client of 101 gets no proposal: the typed weight stays.
        auto linha = [this](const std::string& quantidade, const std::string& peso) {
            ui->ExpectModal("TF_DistribuicaoMarchantDetalhePeso", [=](ui::Form&) {
                TF_DistribuicaoMarchantDetalhePeso& d = *F_DistribuicaoMarchantDetalhePeso;
                Fill(d.DBEdit1, "101");
                Focus(d.DBEdit2);
                Fill(d.DBEdit2, quantidade);
                // Leaving the quantity lets the dialog propose a weight. A given peso is typed
                // over it, an empty one keeps the proposal.
                Focus(d.DBEdit4);
                if (!peso.empty())
                    Fill(d.DBEdit4, peso);
                Click(d.B_Grava);
            });
            Click(F_DistribuicaoMarchantPeso->b_adiciona);
        };
        linha("3", "33");
        EXPECT_TRUE(t.Edit_Distribuicao.Visible());
        EXPECT_EQ(Num("SELECT PESO_MARCHANT FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM"), 33);
        EXPECT_EQ(Num("SELECT ID_ESPECIE_COBRANCA FROM VELTA_VEN.DISTRIBUICAO_MARCHANT"), 2);
        // Still 5 boxes and 47 kg to distribute.
        ASSERT_TRUE(r.Locate("CODIGO_PRODUTO", rtl::Variant("101")));
        // 8 - 3 = 5 boxes and 80 - 33 = 47 kg remain, so 9.4 kg a box against the 10 shipped.
        EXPECT_EQ(r.FieldByName("PESO_MEDIO_DISTRIBUIR").AsFloat(), 47.0 / 5);

        // The second client's line: 2 boxes by the distributed average.
        Fill(t.Edit_Cliente, "11");
        Focus(t.Edit_Condicao);
        // Client 11 has no header yet, so the field is hidden again.
        EXPECT_FALSE(t.Edit_Distribuicao.Visible());
        Focus(t.Edit_Especie);
        // The radio group picks the average behind the proposal. Index 2 takes what is still to
        // distribute: 2 x 9.4 = 18.8 kg, where the shipped average would give 20.
        t.cxRadioGroup1.SetItemIndex(2);
        linha("2", "");
        // The comparison allows for rounding, as 47 / 5 has no exact binary form.
        EXPECT_DOUBLE_EQ(Num("SELECT I.PESO_MARCHANT FROM VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I "
                             "JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT D ON "
                             "D.ID_DISTRIBUICAO_MARCHANT = I.ID_DISTRIBUICAO_MARCHANT WHERE "
                             "D.CODIGO_CLIENTE = 11"),
                         2 * 47.0 / 5);
        // A second line of client 11 updates its header.
        linha("1", "");
        EXPECT_EQ(Num("SELECT COUNT(1) FROM VELTA_VEN.DISTRIBUICAO_MARCHANT WHERE "
                      "CODIGO_CLIENTE = 11"),
                  1);
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    console->b_distribuirClick(nullptr);
}

}  // namespace

namespace {

// Uses none of Prepara's rows: the numbers below are those that DadosDemo() loads.
class DemoDistribuicaoMarchantTest : public ConsoleTest {};

TEST_F(DemoDistribuicaoMarchantTest, TheDemoMarchantLoadIsDistributedAmongTheAgentsClients) {
    DadosDemo();
    // The session's company is set before the console opens, so that the console starts under
    // company 28.
    Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(28); END;");
    TF_Faturamento& c = AbreTodos();
    ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(2820)));
    ui->ExpectModal("TF_DistribuicaoMarchant", [this](ui::Form&) {
        TF_DistribuicaoMarchant& t = *F_DistribuicaoMarchant;
        // The label shows the order's number, 28020, while the queries after the screen use its
        // key, 2820.
        EXPECT_EQ(t.Label_Pedido.Caption(), "28020");
        EXPECT_EQ(t.Label_Agente.Caption(), "6001 - Roberto");
        db::Query& r = t.Q_Produto;
        ASSERT_EQ(r.RecordCount(), 2);
        EXPECT_EQ(r.FieldByName("CODIGO_PRODUTO").AsString(), "2821");
        EXPECT_EQ(r.FieldByName("QUANTIDADE").AsFloat(), 60);
        Fill(t.Edit_Cliente, "1002");
        Focus(t.Edit_Condicao);
        // The expected name is read from the table, so the test does not depend on what the demo
        // client is called.
        EXPECT_EQ(t.Label_Cliente.Caption(),
                  rtl::VarToStr(Scalar("SELECT NOME_FANTAZIA FROM VELTA_FIN.CLIENTE "
                                       "WHERE CODIGO_CLIENTE = 1002")));
        Fill(t.Edit_Condicao, "28");
        Focus(t.Edit_Distribuicao);
        EXPECT_EQ(t.Label_Condicao.Caption(), "28 dias");
        ui->ExpectModal("TF_DistribuicaoMarchantDetalhe", [](ui::Form&) {
            TF_DistribuicaoMarchantDetalhe& d = *F_DistribuicaoMarchantDetalhe;
            Fill(d.DBEdit1, "2822");
            Focus(d.DBEdit2);
            Fill(d.DBEdit2, "10");
            Click(d.B_Grava);
        });
        Click(t.b_adiciona);
        // The 10 typed were all that remained of 2822, so its row goes and one product is left.
        ASSERT_EQ(r.RecordCount(), 1);
        ui->ExpectMessage("Não foram distribuídos todos os itens deste Pedido. Deseja sair? ")
            .Answer(ui::mrYes);
        Click(t.B_Sair);
    });
    c.b_distribuirClick(nullptr);
    // Shared tail of the three queries below. The order has a single distributed line by now, so
    // each Scalar reads that one.
    const std::string linha =
        " FROM VELTA_VEN.DISTRIBUICAO_MARCHANT D JOIN VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM I ON "
        "I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT WHERE D.SEQUENCIAL_PEDIDO = 2820";
    EXPECT_EQ(Scalar("SELECT D.CODIGO_CLIENTE" + linha).AsFloat(), 1002);
    EXPECT_EQ(Scalar("SELECT I.QUANTIDADE" + linha).AsFloat(), 10);
    // The flank steak comes with the kit: the kit's price.
    EXPECT_EQ(Scalar("SELECT I.VALOR_UNITARIO" + linha).AsFloat(), 99.9);
}

}  // namespace
