// The read-only tabs of a title: its bordero with the current wallet (the
// tab hidden without one), the conversions it took part in through key list
// 50, the titles its commission went to, its commission entries and its
// cancelled settlements.

#include <gtest/gtest.h>

#include <string>

#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/AbasConsultaTitulo.h"
#include "receivables/PaineisMoeda.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// The fixture seeds one company, its lookup rows and five titles, then opens the title list on
// them. The tests move the list to a title, queue what must happen in the detail form, and click
// "Altera" to open it. The checks therefore run inside the click, while the detail is open.
class AbasConsultaTest : public UiTest {
protected:
    // base_ is a member with its own initialisation, so it is ready before this body runs and can
    // take the inserts.
    AbasConsultaTest() {
        // What title 1 has and title 2 lacks matters most: a wallet row, a commission entry (base
        // 100, commission 3), a cancelled settlement of 12.5 and a place in two conversions.
        // Adding any of these to title 2 would break the first test's second pass.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Teste', 'TESTE', 1)",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'Banco Um')",
                 "INSERT INTO VELTA_FIN.BORDERO (SEQUENCIAL_BORDERO, CODIGO_BANCO, VALOR_BRUTO,"
                 " TAXA) VALUES (3, 1, 1000, 2.5)",
                 "INSERT INTO VELTA_FIN.CARTEIRA (CODIGO_CARTEIRA, CODIGO_BANCO, DESCRICAO)"
                 " VALUES ('17', 1, 'Simples')",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER_CARTEIRA VALUES (1, 1, '17', SYSDATE)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO,"
                 " GERAR_ESTORNO_COMISSAO) VALUES (8, 'Conversão', 2)",
                 "INSERT INTO VELTA_FIN.TIPO_BAIXA (CODIGO_TIPO_BAIXA, DESCRICAO) VALUES (9, "
                 "'Outra')",
                 // Title 1 converted into 5 and 6, and made from 7.
                 "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER (ID_ITEM_CONVERSAO_RECEBER,"
                 " SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO)"
                 " VALUES (1, 10, 1, 5)",
                 "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER (ID_ITEM_CONVERSAO_RECEBER,"
                 " SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO)"
                 " VALUES (2, 10, 1, 6)",
                 "INSERT INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER (ID_ITEM_CONVERSAO_RECEBER,"
                 " SEQUENCIAL_CONVERSAO, SEQUENCIAL_TITULO_ORIGEM, SEQUENCIAL_TITULO_DESTINO)"
                 " VALUES (3, 11, 7, 1)",
                 "INSERT INTO VELTA_FIN.CANCELAMENTO_BAIXA_RECEBER VALUES (1, 1, SYSDATE,"
                 " 'TESTE', SYSDATE - 3, 12.5)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE_AGENTE (ID_CONTA_CORRENTE_AGENTE,"
                 " SEQUENCIAL_TITULO_RECEBER, VALOR_BASE, VALOR_COMISSAO) VALUES (40, 1, 100, 3)",
             })
            base_.Db().ExecSQL(sql);
        // VALOR is the key times ten, so title 1 is worth 10 and title 2 is worth 20, figures the
        // tests rely on. All five share bordero 3. Only title 1 is settled with type 8, the one
        // seeded with GERAR_ESTORNO_COMISSAO 2; the others keep a null type.
        for (int chave : {1, 2, 5, 6, 7})
            base_.Db().ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_EMPENHO, SEQUENCIAL_ESPECIE_TITULO,"
                " VALOR, DATA_EMISSAO, DATA_VENCIMENTO, USUARIO_CRIACAO, ORIGEM,"
                " SEQUENCIAL_BORDERO, CODIGO_TIPO_BAIXA) VALUES (" +
                std::to_string(chave) + ", 1, 1, 'T" + std::to_string(chave) + "', 10, 1, " +
                std::to_string(chave * 10) +
                ", TRUNC(SYSDATE), TRUNC(SYSDATE) + 5, 'TESTE', 'D', 3, " +
                (chave == 1 ? "8" : "NULL") + ")");
        // The list is created after the inserts, so that it finds the titles when it opens. Rows
        // changed later need a new search.
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
        lista->Show();
    }
    // googletest runs TearDown before it destroys the fixture, so the list is freed while base_
    // still exists, and before UiTest does its own teardown.
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }

    // Keep this ahead of lista: members are initialised in order and destroyed in reverse, and the
    // form works on this database.
    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

// The two passes use the same form class on opposite data: title 1 fills each tab that is checked,
// title 2 leaves them empty.
TEST_F(AbasConsultaTest, TheTitlesBorderoConversionsCommissionAndCancelledSettlements) {
    for (double chave : {1.0, 2.0}) {
        // "Altera" works on the list's current row, so a failed Locate must end the test here;
        // otherwise the checks would run against another title.
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave)));
        // The expectation is queued before the click further down, because the callback runs
        // during that click. Capturing by reference is fine for the same reason: chave is still
        // alive then.
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            // Title 2 has no current wallet: no bordero row.
            EXPECT_EQ(d.Negociacao->TabSheet4.TabVisible(), chave == 1);
            TAbasConsultaTitulo& c = *d.Consultas;
            if (chave == 1) {
                db::Query& b = d.Negociacao->Q_Bordero;
                // The wallet's code and description are joined with a space: '17' and 'Simples'.
                EXPECT_EQ(b.FieldByName("CARTEIRA").AsString(), "17 Simples");
                // The count covers the whole bordero, all five seeded titles, and not just the one
                // open.
                EXPECT_EQ(b.FieldByName("QTD_TITULOS").AsInteger(), 5);
                EXPECT_EQ(b.FieldByName("VALOR_TAXA_BANCO").DisplayText(), "0,00");
                EXPECT_TRUE(d.Negociacao->RadioButton_Banco.Checked());
                d.PageControl1.ClickTab(&c.TabConversao);
                // Both conversions' origins; the last conversion's destination.
                EXPECT_EQ(c.Q_Origem.RecordCount(), 3);
                // Conversion 11 is the later one and has a single item, from 7 to 1, so the
                // destination is title 1 itself. The three origin rows are the items 1 to 5, 1 to
                // 6 and 7 to 1.
                EXPECT_EQ(c.Q_Destino.RecordCount(), 1);
                EXPECT_EQ(c.Q_Destino.FieldByName("SEQUENCIAL_TITULO_RECEBER").AsInteger(), 1);
                // The total is title 1's own value, 1 * 10, shown with a decimal comma.
                EXPECT_EQ(c.Label_TotalDestino.Caption(), "10,00");
                d.PageControl1.ClickTab(&c.TabSheet8);
                EXPECT_TRUE(c.Panel_ComissaoTransferida.Visible());
                // One line for each title that conversion 10 made from title 1, as number and key.
                // Title 7 must not appear, since it is an origin and not a destination.
                EXPECT_EQ(c.Memo_ComissaoTransferida.Lines(),
                          (std::vector<std::string>{"T5, chave 5", "T6, chave 6"}));
                EXPECT_EQ(c.Q_Comissao.RecordCount(), 1);
                EXPECT_EQ(c.Q_Comissao.FieldByName("Valor Base").DisplayText(), "100,00");
                EXPECT_EQ(c.Q_HistCancelamentoBaixa.FieldByName("Valor").DisplayText(), "12,50");
                // The panel belongs to the commission tab's state: leaving for another tab has to
                // hide it again.
                d.PageControl1.ClickTab(&c.TabSheet9);
                EXPECT_FALSE(c.Panel_ComissaoTransferida.Visible());
            } else {
                // A query still holding title 1's key would return rows here.
                EXPECT_TRUE(c.Q_Comissao.IsEmpty());
                EXPECT_TRUE(c.Q_HistCancelamentoBaixa.IsEmpty());
            }
            // The callback has to close the form itself, so that the click that opened it can
            // finish and the loop can go on.
            d.Close();
        });
        Click(lista->B_Altera);
    }
}

}  // namespace

namespace {

// Title 2 becomes a dollar title and the rest stay in reais. The same panels are then expected to
// be shown for one and hidden for the other.
TEST_F(AbasConsultaTest, AForeignCurrencyTitleShowsItsQuoteAndOwnCurrencyPanels) {
    // DECODE gives currency 2 to title 2 and currency 1 to every other title. The only quote is 30
    // days old, so a quote of 5 for today can come only from falling back to an earlier date.
    for (const char* sql :
         {"INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1, 'Real', 'R$')",
          "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dolar', "
          "'US$')",
          "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1",
          "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = DECODE(SEQUENCIAL_TITULO_RECEBER,"
          " 2, 2, 1)",
          "INSERT INTO VELTA_FIN.VALOR_INDICE_DIA (CODIGO_INDICE, DATA, VALOR)"
          " VALUES ('2', TRUNC(SYSDATE) - 30, 5)"})
        base_.Db().ExecSQL(sql);
    // The constructor opened the list before these updates, so it is searched again to pick up the
    // currencies and the converted values.
    Click(lista->B_Pesquisa);
    // The foreign title goes first, so the pass for title 1 also shows that nothing of the quote
    // panels stays visible afterwards.
    for (double chave : {2.0, 1.0}) {
        const bool estrangeira = chave == 2;
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            db::Query& q = lista->Q_Titulo_Receber;
            EXPECT_EQ(d.Moedas->Panel_Cotacao.Visible(), estrangeira);
            EXPECT_EQ(d.Moedas->Panel_MoedaEstrangeira.Visible(), estrangeira);
            EXPECT_EQ(d.Panel_CotacaoDia.Visible(), estrangeira);
            // The national caption is the same for both titles, and its trailing space is part of
            // the comparison.
            EXPECT_EQ(d.Moedas->Label_MoedaNacional.Caption(), "Moeda Nacional (R$) ");
            if (estrangeira) {
                EXPECT_EQ(d.Moedas->Label_CifraTitulo.Caption(), "US$");
                // Only the end of the caption is compared: the national symbol and the quote with
                // five decimals. The text before it is left open.
                EXPECT_NE(d.Label_CotacaoDia.Caption().find(" - R$ 5,00000"), std::string::npos);
                // Title 2 is worth 2 * 10 = 20 dollars, and 20 * 5 = 100 in the national currency.
                EXPECT_EQ(q.FieldByName("VALOR_CONVERTIDO").AsFloat(), 100);
                EXPECT_EQ(q.FieldByName("COTACAO_HOJE").AsFloat(), 5);
            } else {
                // Already in the national currency, so the value stays at 1 * 10 with no quote
                // applied.
                EXPECT_EQ(q.FieldByName("VALOR_CONVERTIDO").AsFloat(), 10);
            }
            d.Close();
        });
        Click(lista->B_Altera);
    }
}

}  // namespace
