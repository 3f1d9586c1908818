// The settlement history of a title shown in the detail: the five kinds of
// settlement, cheques listed once per linked cheque, pending invoice
// settlements, the title's own settlement only when nothing else settled it,
// and blank liquidated totals for a title never settled.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/HistoricoRecebimento.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks which settlements a title's history lists and what its summary adds up. The constructor
// seeds settlements of several kinds for title 1 and then three titles in different states of
// payment. A test fills the list through MostraTodos and opens a title with NoHistorico, which
// passes the detail's history object to a callback while the modal is open. The detail works on
// the list's own query, so the list has to be searched and placed on the title before the detail
// opens.
class HistoricoRecebimentoTest : public UiTest {
protected:
    HistoricoRecebimentoTest() {
        // The settlement rows name title 1, which TituloHistorico adds only after this loop. Their
        // dates run from five days ago (bank) through four (cheques) and three (invoice) to two
        // (awaiting approval), the order in which the first test expects them. Cheque settlement 1
        // is linked to two cheques and settlement 2 to none.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (2, 'Dolar', 'US$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1, CONTA_MOEDA_INTERNACIONAL = 0",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (100, 'C')",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Teste', 'TESTE', 1)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO, TIPO)"
                 " VALUES (5, 'Liquidação', 'LIQ')",
                 "INSERT INTO VELTA_FIN.TRANSACAO_TIPO_BAIXA VALUES (1, 'LIQ', 77)",
                 // Title 1: settled by bank, cheques, an invoice, and one
                 // invoice settlement waiting for approval.
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_RECEBIMENTO_TITULO,"
                 " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, MOEDA_RECEBIMENTO,"
                 " VALOR_BRUTO, ACRESCIMO1, VALOR_LIQUIDO) VALUES"
                 " (1, 1, TRUNC(SYSDATE) - 5, 5, 1, 100, 2.5, 102.5)",
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,"
                 " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, MOEDA_RECEBIMENTO,"
                 " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (1, 1, TRUNC(SYSDATE) - 4, 5, 1, 200, 200)",
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE,"
                 " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, MOEDA_RECEBIMENTO,"
                 " VALOR_BRUTO, VALOR_LIQUIDO) VALUES (2, 1, TRUNC(SYSDATE) - 4, 5, 1, 999, 999)",
                 "INSERT INTO VELTA_FIN.CHEQUE_PRE (ID_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO)"
                 " VALUES (10, 501, 341)",
                 "INSERT INTO VELTA_FIN.CHEQUE_PRE (ID_CHEQUE_PRE, NUMERO_CHEQUE, CODIGO_BANCO)"
                 " VALUES (11, 502, 341)",
                 "INSERT INTO VELTA_FIN.LINK_RECEBIMENTO_CHEQUE VALUES (1, 1, 10)",
                 "INSERT INTO VELTA_FIN.LINK_RECEBIMENTO_CHEQUE VALUES (2, 1, 11)",
                 "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
                 " SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO,"
                 " ORIGEM_LANCAMENTO) VALUES (1, 1, TRUNC(SYSDATE) - 3, 5, 50, 50, 'LTP')",
                 "INSERT INTO VELTA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF,"
                 " SEQUENCIAL_TITULO_RECEBER, SITUACAO, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                 " VALOR_LIQUIDO) VALUES (1, 1, 'P', TRUNC(SYSDATE) - 2, 5, 30, 30)",
                 "INSERT INTO VELTA_GER.RECEBIMENTO_FATURA_WF (ID_RECEBIMENTO_FATURA_WF,"
                 " SEQUENCIAL_TITULO_RECEBER, SITUACAO, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                 " VALOR_LIQUIDO) VALUES (2, 1, 'A', TRUNC(SYSDATE) - 2, 5, 40, 40)",
             })
            base_.Db().ExecSQL(sql);
        // 1 settled elsewhere (its own settlement is not listed), 2 never
        // settled, 3 settled only on its own row.
        TituloHistorico(1, "TRUNC(SYSDATE) - 1", 400);
        TituloHistorico(2, "NULL", 0);
        TituloHistorico(3, "TRUNC(SYSDATE) - 1", 60);
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    // The form goes first, while the database member it was opened on still exists; base_ is
    // destroyed only with the fixture.
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    // `baixa` is pasted in as an SQL expression, not as a quoted value, so it takes "NULL" as well
    // as "TRUNC(SYSDATE) - 1". The title's value is fixed at 400: 400 received leaves nothing
    // open, 0 leaves all of it. The number is "H" plus the key, "H3" for title 3.
    void TituloHistorico(int chave, const std::string& baixa, int recebido) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
            " SEQUENCIAL_ESPECIE_TITULO,"
            " CODIGO_INDICE, VALOR, VALOR_RECEBIDO, DATA_EMISSAO, DATA_VENCIMENTO, DATA_BAIXA,"
            " CODIGO_TIPO_BAIXA, USUARIO_CRIACAO, ORIGEM) VALUES (" +
            std::to_string(chave) + ", 1, 1, 'H" + std::to_string(chave) +
            "', 100, 10, 1, 1, 400, " + std::to_string(recebido) +
            ", TRUNC(SYSDATE) - 9, TRUNC(SYSDATE), " + baixa + ", 5, 'TESTE', 'D')");
    }
    // The list with every title, whatever its state.
    void MostraTodos() {
        lista->Show();
        for (auto* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            caixa->SetChecked(true);
        Click(lista->B_Pesquisa);
    }
    // Shows the detail on title `chave` and hands its history over.
    void NoHistorico(int chave, const std::function<void(THistoricoRecebimento&)>& confere) {
        // A failed ASSERT leaves only this helper, before the modal is expected or opened; the
        // calling test goes on.
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(double(chave))));
        // The handler is registered before the click because the click does not return until the
        // modal closes. That also keeps the captured reference to `confere` valid while the
        // handler runs.
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            confere(*d.Historico);
            d.Close();
        });
        Click(lista->B_Altera);
    }
    static std::string Linhas(db::Query& q) {
        // A row becomes "species:document:situation:origin" plus a space, so one string comparison
        // covers content, order and number of rows. The query is put back on its first row for the
        // field checks that follow.
        std::string texto;
        for (q.First(); !q.Eof(); q.Next())
            texto += q.FieldByName("ESPECIE").AsString() + ":" +
                     q.FieldByName("DOCUMENTO").AsString() + ":" +
                     q.FieldByName("SITUACAO").AsString() + ":" +
                     q.FieldByName("DESCRICAO_ORIGEM_LANCAMENTO").AsString() + " ";
        q.First();
        return texto;
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

TEST_F(HistoricoRecebimentoTest, EverySettlementIsListedOnceForEachLinkedCheque) {
    MostraTodos();
    NoHistorico(1, [](THistoricoRecebimento& h) {
        // The bank row has no species and document 0, hence ":0:". Cheque settlement 1 appears
        // twice, as cheques 501 and 502, and settlement 2 not at all for lack of a link. Of the
        // two workflow rows, "P" is listed as awaiting approval and "A" is left out.
        EXPECT_EQ(Linhas(h.Q_Baixa),
                  ":0:Aprovação:Receber PRE:501:Aprovação:Receber PRE:502:Aprovação:Receber "
                  "FAT:H1:Aprovação:Pagar FAT:H1:Aguardando Aprovação:Receber ");
        // Locate stops on a "FAT" row; its 77 comes from the transaction seeded for "LIQ", the
        // type of settlement code 5.
        ASSERT_TRUE(h.Q_Baixa.Locate("ESPECIE", rtl::Variant(std::string("FAT"))));
        EXPECT_EQ(h.Q_Baixa.FieldByName("ID_TRANSACAO_LIQUIDACAO").AsInteger(), 77);
        EXPECT_EQ(h.Q_Baixa.FieldByName("CIFRA").AsString(), "R$");
        h.Q_Baixa.First();
        EXPECT_DOUBLE_EQ(h.Q_Baixa.FieldByName("ACRESCIMOS").AsFloat(), 2.5);
        EXPECT_EQ(h.Q_Resumo.RecordCount(), 1);
        // Bank 102.50, each cheque settlement once (200 listed twice, 999
        // not listed), the approved invoice settlement 50; the pending one
        // is not liquidated.
        EXPECT_DOUBLE_EQ(h.Q_Resumo.FieldByName("VALOR_LIQUIDO_N").AsFloat(), 1351.5);
        EXPECT_FALSE(h.DBText_Liquidado_N.Caption().empty());
    });
}

TEST_F(HistoricoRecebimentoTest, OwnSettlementAloneAndNoSettlementAtAll) {
    lista->CheckBox1.SetChecked(true);
    MostraTodos();
    NoHistorico(3, [](THistoricoRecebimento& h) {
        // Title 3 has no settlement rows, so the 60 and the date on the title itself supply the
        // single "BAI" line. Title 1 also has a date and an amount, but its other settlements
        // suppress that line.
        EXPECT_EQ(Linhas(h.Q_Baixa), "BAI:H3:Aprovação:Receber ");
        EXPECT_DOUBLE_EQ(h.Q_Baixa.FieldByName("VALOR_LIQUIDO").AsFloat(), 60);
    });
    NoHistorico(2, [](THistoricoRecebimento& h) {
        EXPECT_TRUE(h.Q_Baixa.IsEmpty());
        EXPECT_TRUE(h.Q_Resumo.IsEmpty());
        for (auto* texto : {&h.DBText_Liquidado_N, &h.DBText_Liquidado_E1, &h.DBText_Liquidado_E2,
                            &h.DBText_Liquidado_Dolar})
            EXPECT_EQ(texto->Caption(), "");
    });
}

TEST_F(HistoricoRecebimentoTest, APaidOffTitleShowsNoQuoteOfTodayAfterATabChange) {
    MostraTodos();
    struct Caso {
        double chave;
        double cotacao;  // after the tab change, from 5
    };
    // Title 1 has 400 of 400 received, so the tab change must reset its quote to 0. Title 2 still
    // has 400 open and keeps the 5.
    for (const Caso& c : {Caso{1, 0}, Caso{2, 5}}) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(c.chave)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            db::Query& q = lista->Q_Titulo_Receber;
            EXPECT_EQ(q.FieldByName("VALOR_ABERTO").AsFloat() == 0, c.chave == 1);
            // Writing 5 by hand gives both titles the same starting quote, so a 0 afterwards can
            // only come from the tab change.
            q.FieldByName("COTACAO_HOJE").SetAsFloat(5);
            d.PageControl1.ClickTab(&d.Historico->TabSheet2);
            EXPECT_EQ(q.FieldByName("COTACAO_HOJE").AsFloat(), c.cotacao) << c.chave;
            // The quote was written into the list's own row, so Cancela comes before Close.
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }
}

}  // namespace
