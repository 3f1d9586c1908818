// The field locks of the title detail by origin, the user's right, an
// integrated billed title, approval and loads, and the look-ups of the code
// fields: the bank's default account, an inactive agent, an inactive budget
// item and the cost object a company requires.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// Builds a small database in the constructor, shows the title list over it and opens the title
// detail from the list to check locks, look-ups and the checks made at saving. Titles 1 to 5 each
// stand for one situation that decides which fields can be changed. The tests change tables behind
// the screens, so the list must be searched or reopened before it shows a change to a title. Most
// checks run inside the callback of the modal detail, which is announced before the click that
// opens it.
class DetalheRegrasTest : public UiTest {
protected:
    // The rows go in before the list is created and shown, so the tests find the five titles in it
    // without searching first.
    DetalheRegrasTest() {
        // Rows the tests refer to by number: budget item 10 is active and 11 is not, agent 7
        // belongs to the inactive entity 600, and bank 1 has account 21 as its default. The user
        // starts without the right to change titles.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1,"
                 " CONTA_CORRENTE_TITULO_RECEBER = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO,"
                 " ATIVO) VALUES (11, 'Antigo', 1, 0)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL) VALUES (100, 'C')",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (600, 0)",
                 "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE,"
                 " CODIGO_REPRESENTANTE, NOME, ID_ENTIDADE) VALUES (7, 7, 'Agente Antigo', 600)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
                 " NUMERO_CONTA) VALUES (21, 1, '777')",
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, SEQUENCIAL_CONTA_CORRENTE)"
                 " VALUES (1, 'Banco Um', 21)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER, ALTERAR_TITULO) VALUES (1, 'Teste', 'TESTE', 1, '0')",
             })
            base_.Db().ExecSQL(sql);
        // Hand-entered, forecast, integrated billed, under approval, of a load.
        for (const char* valores :
             {"1, 'D', NULL, NULL, 0, 'P', NULL", "2, 'P', NULL, NULL, 0, 'P', NULL",
              "3, 'F', SYSDATE, 55, 0, 'P', NULL", "4, 'D', NULL, NULL, 1, 'N', NULL",
              "5, 'D', NULL, NULL, 0, 'P', 9"})
            base_.Db().ExecSQL(
                std::string("INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                            " ORIGEM, DATA_INTEGRACAO, NUMERO_RECNO_DATAFLEX, MANUAL,"
                            " SITUACAO_APROVACAO, SEQUENCIAL_ROMANEIO) VALUES (") +
                valores + ")");
        // Gives the five titles the same ordinary values, so they differ just in the columns set
        // above. Their numbers become T1 to T5.
        base_.Db().ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPRESA = 1, CODIGO_EMPRESA_LOCAL = 1,"
            " NUMERO_TITULO = 'T' || SEQUENCIAL_TITULO_RECEBER, CODIGO_CLIENTE = 100,"
            " CODIGO_EMPENHO = 10, SEQUENCIAL_ESPECIE_TITULO = 1, VALOR = 10,"
            " DATA_EMISSAO = TRUNC(SYSDATE), DATA_VENCIMENTO = TRUNC(SYSDATE) + 5,"
            " USUARIO_CRIACAO = 'TESTE', CODIGO_INDICE = 1");
        // The titles took keys 1 to 5 by hand; drawing five values keeps a title created by a test
        // from getting one of those keys.
        for (int i = 0; i < 5; ++i)
            base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_RECEBER.NEXTVAL FROM DUAL").Step();
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
        lista->Show();
    }
    // The list goes before the base class closes the user interface. The database is a member and
    // outlives both, being destroyed with the test object.
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    // Opens the title with key `chave` for change and runs `acao` while the detail is shown. The
    // edit is then cancelled before closing, so nothing `acao` changes is saved, and `acao` must
    // not close the form itself. The title has to be in the list already.
    void Mostra(double chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            acao(d);
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

// Reopens the detail for each combination of title and right and compares the locks. The right
// alone does not decide: title 4, under approval, stays locked with "1", while the billed title 3
// lets client and agent be changed with "0" but not number and value.
TEST_F(DetalheRegrasTest, TheFieldsFollowOriginRightApprovalAndLoad) {
    struct Caso {
        double chave;
        const char* alterar;  // the user's ALTERAR_TITULO
        // True where the field can be changed.
        bool cliente, numero, valor, agente;
        const char* emissao;
    };
    // The load comes last: it disables the companies for good.
    for (const Caso& c : {Caso{1, "0", false, false, false, false, "Movimento"},
                          Caso{1, "1", true, true, true, true, "Movimento"},
                          Caso{2, "1", false, true, true, true, "Movimento"},
                          Caso{3, "0", true, false, false, true, "Movimento"},
                          Caso{4, "1", false, false, false, false, "Emissão"}}) {
        // Written before the detail opens, so that the opening works with this case's right.
        base_.Db().ExecSQL(std::string("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '") +
                           c.alterar + "'");
        // The expected caption also serves as the switch: just the last case inserts the company's
        // parameters, and their collection kind changes the label from "Movimento" to "Emissão".
        // The row stays for title 5 below.
        if (std::string(c.emissao) == "Emissão")
            base_.Db().ExecSQL(
                "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, CODIGO_ESPECIE_COBRANCA)"
                " VALUES (1, 3)");
        Mostra(c.chave, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            // Marks the failing case in the output; the key is a double, so title 1 without the
            // right reads "1.000000/0".
            const std::string caso = std::to_string(c.chave) + "/" + c.alterar;
            EXPECT_EQ(!d.DBEdit2.edit.ReadOnly(), c.cliente) << caso;
            EXPECT_EQ(d.B_PesquisaCliente.Enabled(), c.cliente) << caso;
            EXPECT_EQ(!d.DBEdit1.edit.ReadOnly(), c.numero) << caso;
            EXPECT_EQ(!d.DBEdit4.edit.ReadOnly(), c.valor) << caso;
            EXPECT_EQ(!d.DBEdit16.edit.ReadOnly(), c.agente) << caso;
            EXPECT_EQ(d.DBEdit_Emissao.rotulo.Caption(), c.emissao) << caso;
            EXPECT_TRUE(d.DBEdit_Conta.edit.Visible());
            EXPECT_TRUE(d.DBEdit30.edit.Enabled()) << caso;
        });
    }
    // Title 5 carries load 9. The user still has the right from the last case, so these controls
    // are disabled by the load and not by a missing right.
    Mostra(5, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        EXPECT_FALSE(d.DBEdit30.edit.Enabled());
        EXPECT_FALSE(d.B_PesquisaEmpresaLocal.Enabled());
        EXPECT_FALSE(d.AdrockDBRadioGroup1.Enabled());
    });
}

TEST_F(DetalheRegrasTest, TheCodeFieldsFillTheirNamesAndRefuseInactiveRows) {
    // Inserted before the detail opens, because the cost object field has to be visible from the
    // opening on.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, OBRIGATORIO_OBJETO_CUSTO) VALUES (1, "
        "1)");
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = lista->Q_Titulo_Receber;
        // The bank's default account.
        Fill(d.DBEdit27.edit, "1");
        // The look-up runs when the field is left, so each Fill is followed by moving the focus
        // elsewhere.
        Focus(d.DBEdit1.edit);
        EXPECT_EQ(q.FieldByName("NOME_BANCO").AsString(), "Banco Um");
        // Only the bank was typed; account 21 and its number come from the bank's own row.
        EXPECT_EQ(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").AsInteger(), 21);
        EXPECT_EQ(q.FieldByName("NUMERO_CONTA").AsString(), "777");
        // Inactive agent and budget item.
        ui->ExpectMessage(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ");
        Fill(d.DBEdit16.edit, "7");
        Focus(d.DBEdit1.edit);
        // The warning does not stop the look-up: the inactive agent's name is filled in all the
        // same.
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_REPRESENTANTE").AsString(), "Agente Antigo");
        // The refused field keeps the focus until it is changed.
        q.FieldByName("CODIGO_REPRESENTANTE").Clear();
        // With the code cleared the field can be left again, which the next steps need.
        Focus(d.DBEdit1.edit);
        ui->ExpectMessage("Empenho Desativado!!");
        Fill(d.DBEdit3.edit, "11");
        Focus(d.DBEdit1.edit);
        // The inactive item 11 sends the focus back to its own field, although the move was to
        // another one.
        EXPECT_EQ(d.ActiveControl(), &d.DBEdit3.edit);
        // Puts the active item back through the dataset, so that the focus can move on without a
        // second message.
        q.FieldByName("CODIGO_EMPENHO").SetAsFloat(10);
        // A company that requires cost objects shows the field from the
        // opening on, and leaving the company keeps it.
        EXPECT_TRUE(d.DBEdit15.edit.Visible());
        EXPECT_TRUE(d.B_PesquisaObjetoCusto.Visible());
        Focus(d.DBEdit30.edit);
        Focus(d.DBEdit1.edit);
        EXPECT_TRUE(d.DBEdit15.edit.Visible());
        EXPECT_EQ(q.FieldByName("RAZAO_SOCIAL_EMPRESA").AsString(), "Frigorifico Um");
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Novo);
}

TEST_F(DetalheRegrasTest, OpeningATitleRunsItsBudgetItemAndBankHandlers) {
    // A title whose budget item was deactivated cannot be opened for change.
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 11 WHERE SEQUENCIAL_TITULO_RECEBER"
        " = 1");
    base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'");
    // The update went round the open query, so it is reopened, and the title has to be located
    // again afterwards.
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(1.0)));
    ui->ExpectMessage("Empenho Desativado!!");
    // No modal is announced: the message about the item is all that may appear, and the detail
    // must not open.
    Click(lista->B_Altera);
    // The refusal must also leave the list's row out of edit, or the next step would start with a
    // pending change.
    EXPECT_NE(lista->Q_Titulo_Receber.State(), db::DatasetState::Edit);
    auto s = base_.Db().Prepare(
        "SELECT CODIGO_EMPENHO FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER = 1");
    // The stored item is still 11: refusing the opening neither clears nor replaces it.
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(rtl::VarToStr(s.Value(0)), "11");
    // The bank's name is refreshed on opening.
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_BANCO = 1 WHERE"
        " SEQUENCIAL_TITULO_RECEBER = 2");
    lista->Q_Titulo_Receber.Close();
    lista->Q_Titulo_Receber.Open();
    // Just the bank's code was written to title 2, yet its name must be there once the detail is
    // open.
    Mostra(2, [&](TF_Titulo_Receber_Novo_Detalhe&) {
        EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("NOME_BANCO").AsString(), "Banco Um");
    });
}

}  // namespace

namespace {

TEST_F(DetalheRegrasTest, AUnifiedChartTakesLastLevelAccountsOfTheCompanyAndTheirCostObjects) {
    // With the unified chart a budget item is matched to an account by its CONTA: item 10 is
    // account 500, which has cost object 70, and item 12 is account 501, which is the parent of
    // 502. Item 13 has no account at all.
    for (const char* sql :
         {"UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = 1",
          "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
          " VALUES (12, 'Receitas (grupo)', 1)",
          "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
          " VALUES (13, 'Sem conta', 1)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,"
          " POSSUI_CENTRO_CUSTO) VALUES (500, 1, 10, 1)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA)"
          " VALUES (501, 1, 12)",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,"
          " CODIGO_CONTA_PAI) VALUES (502, 1, 99, 501)",
          "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES (70, "
          "'Abate')",
          "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO VALUES (1, 500, 70)"})
        base_.Db().ExecSQL(sql);
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = lista->Q_Titulo_Receber;
        EXPECT_EQ(d.DBEdit3.rotulo.Caption(), "Conta Contábil");
        // An account with accounts below it.
        ui->ExpectMessage(
            "Não pode haver lançamentos para conta 12 porque ela não é do Ultimo "
            "Nível");
        // Item 12 is refused because account 502 lies below it.
        Fill(d.DBEdit3.edit, "12");
        Focus(d.DBEdit1.edit);
        // The account's one cost object is filled in and locked.
        Fill(d.DBEdit3.edit, "10");
        Focus(d.DBEdit1.edit);
        // Account 500 has 70 as its one linked cost object, so there is nothing to choose.
        EXPECT_EQ(q.FieldByName("CODIGO_OBJETO_CUSTO").AsInteger(), 70);
        EXPECT_EQ(q.FieldByName("DESCRICAO_OBJETO_CUSTO").AsString(), "Abate");
        EXPECT_TRUE(d.DBEdit15.edit.ReadOnly());
        // An account the company does not have fails the save.
        Fill(d.DBEdit1.edit, "C1");
        Fill(d.DBEdit_Vencimento.edit, "22/12/2026");
        Focus(d.DBEdit1.edit);
        // Set through the dataset and not typed, so that the wrong item gets as far as the save
        // and is refused there.
        q.FieldByName("CODIGO_EMPENHO").SetAsFloat(13);
        ui->ExpectMessageContaining("Conta Contábil inválida, não pertencente á empresa");
        Click(d.B_Grava);
        // The refused save left the detail open, so the item can be corrected and saved again. The
        // second save closes the form, which is why no Cancela or Close follows.
        q.FieldByName("CODIGO_EMPENHO").SetAsFloat(10);
        Click(d.B_Grava);
    });
    Click(lista->B_Novo);
    auto linha = base_.Db().Prepare(
        "SELECT CODIGO_OBJETO_CUSTO FROM VELTA_FIN.TITULO_RECEBER WHERE NUMERO_TITULO = 'C1'");
    // The title is found by the number typed in the form, as its key is not known here.
    ASSERT_TRUE(linha.Step());
    EXPECT_EQ(linha.AsDouble(0), 70);
}

}  // namespace

namespace {

TEST_F(DetalheRegrasTest, TheDiscountDateGoesWithADiscountAndTheOriginalDueDateIsTheDueDate) {
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        db::Query& q = lista->Q_Titulo_Receber;
        ui::DBEdit& data = d.DBEdit_DataDesconto.edit;
        // A new title has no discount, so its date starts locked.
        EXPECT_TRUE(data.ReadOnly());
        // Entering the discount opens its date; no discount locks and clears it.
        Focus(d.DBEdit7.edit);
        // Entering the field is enough to open the date, before any value is typed.
        EXPECT_FALSE(data.ReadOnly());
        // Midnight three days from now: the floor cuts the time off the day number.
        q.FieldByName("DATA_DESCONTO").SetAsDateTime(std::floor(rtl::Now()) + 3);
        Focus(d.DBEdit1.edit);
        // Leaving the field empty turns the discount into 0, and the date set a moment ago is
        // removed with it.
        EXPECT_EQ(q.FieldByName("DESCONTO").AsFloat(), 0);
        EXPECT_TRUE(data.ReadOnly());
        EXPECT_TRUE(q.FieldByName("DATA_DESCONTO").IsNull());
        Fill(d.DBEdit7.edit, "10");
        q.FieldByName("DATA_DESCONTO").SetAsDateTime(std::floor(rtl::Now()) + 3);
        Focus(d.DBEdit1.edit);
        // With a discount of 10 the same steps keep both the date and its field open.
        EXPECT_FALSE(data.ReadOnly());
        EXPECT_FALSE(q.FieldByName("DATA_DESCONTO").IsNull());
        // The original due date of a new title is its due date.
        Fill(d.DBEdit_VencimentoOriginal.edit, "28/12/2026");
        Focus(d.DBEdit1.edit);
        EXPECT_EQ(rtl::DateToStr(q.FieldByName("DATA_VENCIMENTO").AsDateTime()), "28/12/2026");
        // The due date now follows the original one and can't be typed separately.
        EXPECT_FALSE(d.DBEdit_Vencimento.edit.Enabled());
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Novo);
}

}  // namespace

namespace {

TEST_F(DetalheRegrasTest, OnlyANewTitleOutsideBillingChoosesItsOriginBetweenTwo) {
    // One digit per choice of the origin group, 1 where it can be picked: "110000" means that the
    // first two of six can.
    const auto escolhas = [](TF_Titulo_Receber_Novo_Detalhe& d) {
        std::string s;
        for (int i = 0; i < d.AdrockDBRadioGroup1.Items().Count(); ++i)
            s += d.AdrockDBRadioGroup1.ItemEnabled(i) ? '1' : '0';
        return s;
    };
    ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
        auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
        EXPECT_EQ(escolhas(d), "110000");
        // A choice that cannot be made leaves the origin as it was.
        Focus(d.AdrockDBRadioGroup1);
        // The third choice is disabled, so the click must not reach the field, which keeps the "D"
        // of a new title.
        d.AdrockDBRadioGroup1.ClickItem(2);
        EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("ORIGEM").AsString(), "D");
        d.AdrockDBRadioGroup1.ClickItem(1);
        EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("ORIGEM").AsString(), "P");
        d.Cancela();
        d.Close();
    });
    Click(lista->B_Novo);
    // Existing titles offer no choice, whatever their origin: the three have D, P and F.
    for (double chave : {1.0, 2.0, 3.0})
        Mostra(chave, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            EXPECT_EQ(escolhas(d), "000000") << chave;
        });
}

TEST_F(DetalheRegrasTest, TheNationalSymbolStandsBesideTheValuesOfAForeignTitle) {
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (2, 'Dolar', "
        "'US$')");
    base_.Db().ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_INDICE = 2 WHERE"
        " SEQUENCIAL_TITULO_RECEBER = 2");
    // Searches again so that the list carries the index just written to title 2.
    Click(lista->B_Pesquisa);
    for (double chave : {1.0, 2.0})
        Mostra(chave, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
            const bool estrangeira = chave == 2;
            EXPECT_EQ(d.DBText_CifraValor.Visible(), estrangeira) << chave;
            EXPECT_EQ(d.DBText_CifraMora.Visible(), estrangeira) << chave;
            if (estrangeira) {
                // The symbol beside the value is that of the national currency, not the title's
                // own "US$".
                EXPECT_EQ(d.DBText_CifraValor.Caption(), "R$");
            }
        });
    // Changing the index shows or hides them at once.
    base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET ALTERAR_TITULO = '1'");
    // Title 1 starts in the national index; typing index 2 and leaving the field must show the
    // symbol without saving or reopening.
    Mostra(1, [&](TF_Titulo_Receber_Novo_Detalhe& d) {
        Fill(d.DBEdit13.edit, "2");
        Focus(d.DBEdit1.edit);
        EXPECT_TRUE(d.DBText_CifraMora.Visible());
    });
}

// The current account is checked at saving against the title's bank, the
// local company and the bank's correspondent.
TEST_F(DetalheRegrasTest, TheAccountIsCheckedAgainstBankCompanyAndCorrespondent) {
    // Accounts by case: 21 is of bank 1 and company 1, 22 of company 2, 23 is inactive, and 31
    // belongs to bank 3, whose correspondent account is 21. The update that sets company 1 runs
    // while 21 is the sole account, so the later ones keep their own company.
    for (const char* sql :
         {"UPDATE VELTA.CONFIG_VELTA SET UTILIZA_EMPRESA_LOCAL = 1",
          "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (601, 1)",
          "UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 601",
          "UPDATE VELTA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 1, NOME = 'Movimento'",
          "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, BANCO_CORRESPONDENTE)"
          " VALUES (3, 'Banco Tres', 1)",
          "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
          " NUMERO_CONTA, NOME, CODIGO_EMPRESA, SEQ_CONTA_CORRESPONDENTE)"
          " VALUES (31, 3, '888', 'Cobranca', 1, 21)",
          "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
          " NUMERO_CONTA, CODIGO_EMPRESA) VALUES (22, 1, '999', 2)",
          "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO,"
          " NUMERO_CONTA, CODIGO_EMPRESA, ATIVA) VALUES (23, 1, '555', 1, 'N')"})
        base_.Db().ExecSQL(sql);
    db::Query& q = lista->Q_Titulo_Receber;
    // Saves title 1 with the account `conta` of bank `banco` (number `numero`,
    // an empty one: none); `recusa` is the refusal expected.
    const auto grava = [&](double banco, double conta, const char* numero, const char* recusa,
                           const std::function<void()>& mais = {}) {
        ASSERT_TRUE(q.Locate("CHAVE", rtl::Variant(1.0)));
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            // The values go straight into the dataset, past the look-ups of the fields, so that
            // the save alone judges the combination.
            q.FieldByName("CODIGO_BANCO").SetAsFloat(banco);
            q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").SetAsFloat(conta);
            if (*numero)
                q.FieldByName("NUMERO_CONTA").SetAsString(numero);
            else
                q.FieldByName("NUMERO_CONTA").Clear();
            // Runs after the common values and before the save, so it can add to them or overwrite
            // them.
            if (mais)
                mais();
            if (*recusa)
                ui->ExpectMessage(recusa);
            Click(d.B_Grava);
            // An accepted save closes the detail by itself; a refused one leaves it open to be
            // checked and cancelled.
            if (!*recusa)
                return;
            // A refusal also empties the account, so the wrong one can't stay behind in the row.
            EXPECT_TRUE(q.FieldByName("SEQUENCIAL_CONTA_CORRENTE").IsNull()) << recusa;
            EXPECT_TRUE(d.PesquisarConta);
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    };
    // Reads a column of title 1 from the table, not from the form. An empty column gives 0 and a
    // missing title -1, so 0 below means that the save cleared the column.
    const auto gravado = [&](const char* coluna) {
        auto l = base_.Db().Prepare(std::string("SELECT NVL(") + coluna +
                                    ", 0) FROM VELTA_FIN.TITULO_RECEBER"
                                    " WHERE SEQUENCIAL_TITULO_RECEBER = 1");
        return l.Step() ? l.AsDouble(0) : -1;
    };
    // Account 22 fits bank 1 but belongs to company 2, while the title's local company is 1.
    grava(1, 22, "999",
          "A Conta Corrente informada pertence a outra empresa. Por favor verifique!");
    // The company is right this time; account 21 belongs to bank 1 and not to bank 2.
    grava(2, 21, "777", "Conta corrente inválida ou não pertence ao banco informado!");
    // Collected through a correspondent, without a number: only an active
    // account passes, and the account is cleared.
    const auto correspondente = [&] { q.FieldByName("BANCO_CORRESPONDENTE").SetAsFloat(3); };
    // Account 23 fits both the bank and the company, which leaves its inactive state as the reason
    // for refusal.
    grava(1, 23, "", "A Conta Corrente informada está inativa. Por favor verifique!",
          correspondente);
    // With the accounts active again, the same call as before must pass.
    base_.Db().ExecSQL("UPDATE VELTA_FIN.CONTA_CORRENTE SET ATIVA = 'S'");
    grava(1, 23, "", "", correspondente);
    EXPECT_EQ(gravado("SEQUENCIAL_CONTA_CORRENTE"), 0);
    EXPECT_EQ(gravado("BANCO_CORRESPONDENTE"), 0);
    // A bank that works through a correspondent: the title goes to the
    // correspondent's account and keeps the chosen one beside it.
    grava(3, 31, "888", "");
    EXPECT_EQ(gravado("SEQUENCIAL_CONTA_CORRENTE"), 21);
    EXPECT_EQ(gravado("CODIGO_BANCO"), 1);
    EXPECT_EQ(gravado("SEQ_CONTA_CORRESPONDENTE"), 31);
    EXPECT_EQ(gravado("BANCO_CORRESPONDENTE"), 3);
    // An account already accepted is not read again; a settled title is
    // never refused.
    base_.Db().ExecSQL("UPDATE VELTA_FIN.CONTA_CORRENTE SET CODIGO_EMPRESA = 2");
    // Brings the list up to date with the values that the last save stored, account 21 among them.
    Click(lista->B_Pesquisa);
    // Account 21 now belongs to company 2 and would be refused as a new choice; it passes because
    // the title already has it.
    grava(1, 21, "777", "");
    // Bank 2 with account 22 breaks both the bank and the company rule, but the settlement date
    // set just before saving lets it through.
    grava(2, 22, "999", "", [&] { q.FieldByName("DATA_BAIXA").SetAsDateTime(rtl::Now()); });
    EXPECT_EQ(gravado("SEQUENCIAL_CONTA_CORRENTE"), 22);
}

}  // namespace
