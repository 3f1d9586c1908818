// The cost lines of a payable title: the exact split of the database
// routines, and the tab "Distribuição Financeira" of the detail with its
// line dialog driven headless on the real schema (what is left to
// distribute, the deletion warning, the total check on closing, the
// inbound-invoice lock and the user's permission).

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TituloPagarUi.h"
#include "database/packages/payables/RateioCusto.h"
#include "payables/U_GerarParcelasContasPagar.h"
#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "payables/U_Titulo_Pagar_Detalhe_Custo.h"
#include "payables/U_Titulo_Pagar_Detalhe_Modalidade.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// Each share is the total times its weight over the sum of the weights, rounded to the cent with
// halves going up, and the last one takes what remains. So 10000 over three equal weights gives
// 3333, 3333 and 3334, and 33333 over 5000, 2500 and 2500 gives 16667 from 16666.5, then 8333,
// with 8333 left.
TEST(RateioProporcionalTest, SharesAddUpToTheCent) {
    using rtl::Currency;
    struct Caso {
        std::int64_t total;  // cents
        // Weights are only relative: 300 and 700 split like 3 and 7. When they add up to zero
        // there is nothing to divide by and the result is empty, so a caller cannot count on one
        // share for each weight.
        std::vector<std::int64_t> pesos, esperado;
    };
    // One cent over two equal weights rounds 0.5 up for the first and leaves 0 for the second, and
    // that zero share is still returned.
    for (const Caso& c :
         {Caso{10000, {1, 1, 1}, {3333, 3333, 3334}}, Caso{100000, {300, 700}, {30000, 70000}},
          Caso{1, {1, 1}, {1, 0}}, Caso{33333, {5000, 2500, 2500}, {16667, 8333, 8333}},
          Caso{500, {0, 0}, {}}}) {
        std::vector<Currency> pesos;
        for (auto p : c.pesos)
            pesos.push_back(Currency::FromCents(p));
        // The comparison is in whole cents, so a difference of one cent cannot hide behind
        // floating-point rounding.
        std::vector<std::int64_t> partes;
        for (const Currency& p : database::RateioProporcional(Currency::FromCents(c.total), pesos))
            partes.push_back(p.Cents());
        EXPECT_EQ(partes, c.esperado) << c.total;
    }
}

// Adds to the title screen's fixture the rows a cost line refers to: accounts 5 and 6 and cost
// object 1. The tests set up and read back with plain SQL and go through the forms in between, so
// what they check is what the screens really saved.
class CustoPagarTest : public TituloPagarUi {
protected:
    CustoPagarTest() {
        // Parents go in before the rows that name them. The first UPDATE has no WHERE, so every
        // employee receives both permissions, and the refusal test takes one back. EMPENHO_CONTA
        // ties both accounts to company 1 and cost object 1.
        for (const char* sql : {
                 "UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 1,"
                 " ALTERAR_DISTRIBUICAO = 1",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO (CODIGO_GRUPO_EMPENHO, DESCRICAO, TIPO)"
                 " VALUES (1, 'Despesas', 'D')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (5, 'Energia', 1), (6, 'Fretes', 1)",
                 "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO) VALUES"
                 " (1, 'Abate')",
                 "INSERT INTO VELTA_GER.OBJETO_CUSTO_FUNCIONARIO (ID_OBJETO_CUSTO_FUNCIONARIO,"
                 " CODIGO_OBJETO_CUSTO, CODIGO_FUNCIONARIO) VALUES (1, 1, 1)",
                 "INSERT INTO VELTA_GER.EMPENHO_CONTA (ID_EMPENHO_CONTA, CODIGO_EMPENHO,"
                 " CODIGO_EMPRESA, CODIGO_OBJETO_CUSTO) VALUES (1, 5, 1, 1), (2, 6, 1, 1)",
             })
            base_.Db().ExecSQL(sql);
    }
    // Inserts a line of title 1 without the dialog, and so without its checks. The amount is
    // pasted as SQL text and not converted from a double, so 999.996 is sent with its three
    // decimals. A test that repeats a key deletes the earlier line first.
    void Linha(int chave, int empenho, const char* valor) {
        base_.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
            " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES (" +
            std::to_string(chave) + ", 1, " + std::to_string(empenho) + ", 1, " + valor + ")");
    }
    // The action runs while the detail is open, so the dialogs and messages it expects are
    // registered inside it, before the click that brings them up.
    void AbreDetalhe(const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        NaAbaDoTitulo(&TF_Titulo_Pagar_Detalhe::TabSheet2, acao);
    }
    // Reads the table and not the form, so a line still being edited does not count. NVL turns the
    // null sum of an empty table into 0, which the check after the last deletion relies on.
    double Soma() {
        return Numero(
            "SELECT NVL(SUM(VALOR), 0) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE"
            " SEQUENCIAL_TITULO_PAGAR = 1");
    }
};

// The title is worth 1000. The first line is offered 1000 and saved with 600, the second is
// offered 400 and given up, and deleting the first leaves the whole 1000 to distribute again.
TEST_F(CustoPagarTest, NewLinesProposeWhatIsLeftAndTheLastDeletionWarns) {
    AbreDetalhe([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Custo& custo = *F_Titulo_Pagar_Detalhe_Custo;
        EXPECT_TRUE(d.b_adiciona.Visible());
        // Nothing distributed yet: "A Distribuir" is the title's value.
        EXPECT_EQ(d.DBText_ADistribuir.DataField(), "VALOR");
        // Registered before the click, because the click runs the dialog to its end before it
        // returns. The dialog edits the current record of the detail's own query, which is why the
        // values are read through d.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            EXPECT_DOUBLE_EQ(d.Q_Custo_Titulo_Pagar.FieldByName("VALOR").AsFloat(), 1000);
            // Saving without an account is refused and the dialog stays open; the steps after it
            // go on filling the same form.
            ui->ExpectMessage("Cadastre um empenho válido!");
            Click(custo.B_Grava);
            Fill(custo.DBEdit1, "600");
            Fill(custo.DBEdit3, "5");
            // Moving the focus ends the entry in DBEdit3, and the description is checked only
            // after that.
            Focus(custo.DBEdit2);
            EXPECT_EQ(d.Q_Custo_Titulo_Pagar.FieldByName("DESCRICAO_EMPENHO").AsString(),
                      "(5) Energia");
            Fill(custo.DBEdit2, "1");
            Click(custo.B_Grava);
        });
        Click(d.b_adiciona);
        EXPECT_DOUBLE_EQ(Soma(), 600);
        // With a line saved, the label no longer shows the title's value but the column with the
        // remainder.
        EXPECT_EQ(d.DBText_ADistribuir.DataField(), "A_DISTRIBUIR");
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            EXPECT_DOUBLE_EQ(d.Q_Custo_Titulo_Pagar.FieldByName("VALOR").AsFloat(), 400);
            // The dialog was opened and left with nothing typed, and it still asks, since the
            // proposed line counts as a change. Answering No drops it: one deletion further down
            // is enough to bring the saved total to 0.
            ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::IDNO);
            Click(custo.B_Sair);
        });
        Click(d.b_adiciona);
        // The messages are listed in the order they appear. The warning comes once the line is
        // gone and names the full 1000, because the deleted 600 was the only line.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::IDYES);
        ui->ExpectMessage("Atenção! Faltam 1000 a serem distribuídos na apuração dos custos!!!");
        Click(d.b_exclui);
        EXPECT_DOUBLE_EQ(Soma(), 0);
    });
}

// The total is compared after rounding to the cent: 999.99 is one cent short of 1000 and keeps the
// form open, while 999.996 rounds to 1000.00 and lets it close.
TEST_F(CustoPagarTest, ClosingChecksTheTotalToTheCent) {
    struct Caso {
        const char* valor;
        bool fecha;
    };
    // The total is mandatory by kind of title. The UPDATE covers all kinds, so the one used by
    // title 1 is included whichever it is.
    base_.Db().ExecSQL("UPDATE VELTA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1");
    for (const Caso& c : {Caso{"999.99", false}, Caso{"999.996", true}}) {
        // Both turns insert key 1, and a line left over from the first would also be added to the
        // second total.
        base_.Db().ExecSQL("DELETE FROM VELTA_FIN.CUSTO_TITULO_PAGAR");
        Linha(1, 5, c.valor);
        AbreDetalhe([&](TF_Titulo_Pagar_Detalhe& d) {
            d.AtivaOuDesativa = true;
            // No message is registered for this amount: the detail has to close without a
            // complaint.
            if (c.fecha)
                return;
            ui->ExpectMessage(
                "O total do rateio custo ( 999,99 ) não confere com o \r\nvalor do título "
                "( 1.000,00 ) !");
            d.Cancela();
            // After the message the refused close raises EAbort, the silent exception that stops
            // an operation without reporting an error. The form must still be open afterwards,
            // which the next check confirms.
            EXPECT_THROW(d.TryCloseModal(), rtl::EAbort);
            EXPECT_FALSE(d.ModalCloseAccepted());
            // The user puts the missing cent and closes.
            base_.Db().ExecSQL("UPDATE VELTA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 1000");
        });
    }
}

TEST_F(CustoPagarTest, TheInvoiceLockLetsOnlyValueAndNoteChange) {
    // The invoice was entered 5 days ago, after the date of 30 days ago in DATA_SISTEMA_CUSTO_NE,
    // and the title points to it through ORIGEM and SEQUENCIAL_NOTA_ENTRADA. The last test of the
    // file uses an invoice of 40 days ago, before that date, and there the lines can be replaced.
    for (const char* sql : {
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA)"
             " VALUES (50, 'M', TRUNC(SYSDATE) - 5)",
             "UPDATE VELTA.CONFIG_VELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 30",
             "UPDATE VELTA_FIN.TITULO_PAGAR SET ORIGEM = 'M', SEQUENCIAL_NOTA_ENTRADA = 50",
         })
        base_.Db().ExecSQL(sql);
    Linha(1, 5, "1000");
    AbreDetalhe([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Custo& custo = *F_Titulo_Pagar_Detalhe_Custo;
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
            // The other account is refused on saving, not while typing. Putting 5 back in the same
            // dialog makes the line acceptable again, so what counts is the value being saved and
            // not whether the field was touched.
            Fill(custo.DBEdit3, "6");
            Focus(custo.DBMemo1);
            ui->ExpectMessage(
                "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
                "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira "
                "da Nota!");
            Click(custo.B_Grava);
            Fill(custo.DBEdit3, "5");
            Fill(custo.DBMemo1, "energia de janeiro");
            Click(custo.B_Grava);
        });
        Click(d.b_modifica);
        // The confirmation is asked even though the line is locked, and the refusal follows the
        // Yes.
        ui->ExpectMessage("Deseja excluir registro?").Answer(ui::IDYES);
        ui->ExpectMessage(
            "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos "
            "originados de Notas de Entrada, é necessário ajustar a Distribuição Financeira "
            "da Nota!");
        Click(d.b_exclui);
    });
    // An aggregate query returns a row even when the table is empty, so Step alone proves little.
    // The count of 1 shows that the line outlived the attempted deletion, and MAX reads the note
    // of that single line.
    auto s =
        base_.Db().Prepare("SELECT MAX(OBSERVACAO), COUNT(*) FROM VELTA_FIN.CUSTO_TITULO_PAGAR");
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(std::string(s.TextOf(0)), "energia de janeiro");
    EXPECT_EQ(s.AsInt64(1), 1);
}

TEST_F(CustoPagarTest, GenerationFromTheInvoiceAndATableAddsUpToTheTitle) {
    // Items 1 and 3 of invoice 50 share account 5 and become one line of weight 200, against 100
    // for account 6; item 4 belongs to invoice 51 and must stay out. 333.33 x 200 / 300 gives
    // 222.22, and 111.11 is left.
    for (const char* sql : {
             "UPDATE VELTA_FIN.TITULO_PAGAR SET VALOR = 333.33, ORIGEM = 'M',"
             " SEQUENCIAL_NOTA_ENTRADA = 50",
             "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
             " SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES"
             " (1, 50, 5, 1, 100), (2, 50, 6, 1, 100), (3, 50, 5, 1, 100), (4, 51, 6, 1, 9)",
             "INSERT INTO VELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7,"
             " 'Terços')",
             "INSERT INTO VELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
             " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 7, 5, 1, 33.3),"
             " (2, 7, 6, 1, 33.3), (3, 7, 6, NULL, 33.4)",
         })
        base_.Db().ExecSQL(sql);
    struct Caso {
        const char* bloco;
        std::vector<double> valores;
    };
    // No DELETE stands between the two blocks, so finding exactly three values after the second
    // shows that it replaces the lines already there. 33.3% of 333.33 is 110.99889, hence 111.00
    // twice, and the last line takes 111.33. That line has no cost object and stays apart from the
    // other one of account 6.
    for (const Caso& c :
         {Caso{"BEGIN VELTA_MAT.PKG_NOTA_ENTRADA_CUSTO.GERA_CUSTO_TITULO_PAGAR(50, 1); END;",
               {222.22, 111.11}},
          Caso{"BEGIN VELTA_GER.PKG_TABELA_RATEIO_ITEM.INCLUIR_CUSTO_TITULO_PAGAR(7, 1); END;",
               {111.0, 111.0, 111.33}}}) {
        base_.Db().ExecSQL(c.bloco);
        std::vector<double> valores;
        // The order matters to the comparison, because the remainder belongs to the last line.
        auto s = base_.Db().Prepare(
            "SELECT VALOR FROM VELTA_FIN.CUSTO_TITULO_PAGAR ORDER BY ID_CUSTO_TITULO_PAGAR");
        while (s.Step())
            valores.push_back(s.AsDouble(0));
        EXPECT_EQ(valores, c.valores) << c.bloco;
        EXPECT_DOUBLE_EQ(Soma(), 333.33);
    }
}

TEST_F(CustoPagarTest, AUserWithoutPermissionIsRefused) {
    // Only one of the two permissions is taken back. ALTERAR_DISTRIBUICAO is still 1, yet adding
    // is refused, so PERMITE_EXCLUIR_DISTRIB_FIN governs more than the deletion its name speaks
    // of.
    base_.Db().ExecSQL("UPDATE VELTA_RH.FUNCIONARIO SET PERMITE_EXCLUIR_DISTRIB_FIN = 0");
    AbreDetalhe([this](TF_Titulo_Pagar_Detalhe& d) {
        ui->ExpectMessage(
            "Usuário não possui permissão para adicionar a Distribuição Financeira !");
        // Only the message is registered, with no line dialog, as the click must stop at the
        // refusal.
        Click(d.b_adiciona);
    });
}

}  // namespace

namespace {

// Follows one title from insertion to reopening. The handlers are nested as the forms are: the
// detail opens over the list, and the line, modality and instalment dialogs open one after another
// over the detail.
TEST_F(CustoPagarTest, ANewTitleGetsCostLinesAModalityAndInstalmentsAndReopensWithThem) {
    // The modality dialog is given bank 341 by its code, so the bank has to be in the table
    // beforehand.
    base_.Db().ExecSQL(
        "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, REMESSA_PAGAMENTO_ELETRONICO,"
        " LEIAUTE_PAGFOR) VALUES (341, 'Itau', '/remessa', 'CNAB 240')");
    AbreTitulo(1);
    double chave = 0;
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [&](ui::Form&) {
        TF_Titulo_Pagar_Detalhe& d = *detalhe;
        db::Query& t = lista->Q_TituloPagar;
        t.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(10);
        t.FieldByName("RAZAO_SOCIAL_FORNECEDOR").SetAsString("Fornecedor Ativo");
        t.FieldByName("NUMERO_TITULO").SetAsString("NF123-1");
        t.FieldByName("VALOR").SetAsFloat(1000);
        // The whole part of a TDateTime counts days, so floor drops the time and the due date
        // falls on midnight ten days ahead.
        t.FieldByName("DATA_VENCIMENTO").SetAsDateTime(std::floor(rtl::Now()) + 10);
        // The new record already has its key while it is being edited. It is copied to a variable
        // outside the handler because the reopening needs it after this form is gone.
        chave = t.FieldByName("SEQUENCIAL_TITULO_PAGAR").AsFloat();
        d.PageControl1.ClickTab(&d.TabSheet2);
        TF_Titulo_Pagar_Detalhe_Custo& custo = *F_Titulo_Pagar_Detalhe_Custo;
        // Together the two lines distribute the whole 1000. The handler uses the loop's variables
        // by reference, which holds because the click at the end of the same turn is what runs it.
        for (auto [valor, empenho] : {std::pair{"600", "5"}, std::pair{"400", "6"}}) {
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Custo", [&](ui::Form&) {
                Fill(custo.DBEdit1, valor);
                Fill(custo.DBEdit3, empenho);
                Focus(custo.DBEdit2);
                Fill(custo.DBEdit2, "1");
                Click(custo.B_Grava);
            });
            Click(d.b_adiciona);
        }
        d.PageControl1.ClickTab(&d.TabSheet4);
        TF_Titulo_Pagar_Detalhe_Modalidade& m = *F_Titulo_Pagar_Detalhe_Modalidade;
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Modalidade", [&](ui::Form&) {
            Fill(m.DBEdit2, "341");
            Focus(m.edtValor);
            Fill(m.edtValor, "1000");
            Click(m.B_Grava);
        });
        Click(d.SpeedButton1);
        ui->ExpectModal("TF_GerarParcelasContasPagar", [&](ui::Form&) {
            TF_GerarParcelasContasPagar& g = *F_GerarParcelasContasPagar;
            // The 2 counts the titles to add, not the total: NF123-1 stays and NF123-2 and NF123-3
            // are created.
            Fill(g.Edit1, "2");
            ui->ExpectMessage("Confirma a criação das parcelas?").Answer(ui::IDYES);
            ui->ExpectMessage("Parcelas geradas com sucesso !");
            // Both messages belong to this click. The form does not close after generating, so
            // B_Sair is needed to leave it.
            Click(g.B_OK);
            Click(g.B_Sair);
        });
        Click(d.b_parcela);
        d.Cancela();
        d.Close();
    });
    lista->B_NovoClick(&lista->B_Novo);
    // Lines and modalities are counted in subqueries, because joining both tables to the title
    // would multiply the rows of one by those of the other. The text 2/1000 reads as two lines
    // adding up to 1000.
    auto s = base_.Db().Prepare(
        "SELECT T.NUMERO_TITULO, (SELECT COUNT(*) || '/' || SUM(C.VALOR) FROM"
        " VELTA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR ="
        " T.SEQUENCIAL_TITULO_PAGAR), (SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE M"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR) FROM VELTA_FIN.TITULO_PAGAR"
        " T WHERE T.NUMERO_TITULO LIKE 'NF123%' ORDER BY T.NUMERO_TITULO");
    std::vector<std::string> titulos;
    while (s.Step())
        titulos.push_back(std::string(s.TextOf(0)) + " " + std::string(s.TextOf(1)) + " " +
                          std::string(s.TextOf(2)));
    // The new instalments receive the cost lines with their full values but not the modality,
    // hence 1 for the first title and 0 for the others.
    EXPECT_EQ(titulos, (std::vector<std::string>{"NF123-1 2/1000 1", "NF123-2 2/1000 0",
                                                 "NF123-3 2/1000 0"}));
    // Reopened, the title shows its lines and its modality.
    AbreTitulo(chave);
    ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this](ui::Form&) {
        EXPECT_EQ(detalhe->Q_Custo_Titulo_Pagar.RecordCount(), 2);
        EXPECT_EQ(detalhe->Q_Titulo_Modalidade.RecordCount(), 1);
        detalhe->Cancela();
        detalhe->Close();
    });
    // Opening through the list's own button loads the title again, so the counts in the handler
    // come from saved rows and not from what the earlier form held.
    lista->B_AlteraClick(&lista->B_Altera);
}

}  // namespace

namespace {

TEST_F(CustoPagarTest, TheUnifiedChartFixesOrClearsTheCostObjectByTheAccount) {
    // With the unified chart the numbers typed, 5 and 6, are those of CONTA, whose keys are 100
    // and 101. Account 5 has a cost centre and exactly one cost object linked to it; account 6 has
    // neither.
    for (const char* sql : {
             "UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA,"
             " DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (100, 1, 5, 'Energia eletrica', 1), (101, 1,"
             " 6, 'Fretes', 0)",
             "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO,"
             " CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (1, 100, 1)",
         })
        base_.Db().ExecSQL(sql);
    AbreDetalhe([this](TF_Titulo_Pagar_Detalhe& d) {
        TF_Titulo_Pagar_Detalhe_Custo& custo = *F_Titulo_Pagar_Detalhe_Custo;
        for (auto [empenho, valor] : {std::pair{"5", "600"}, std::pair{"6", "400"}}) {
            ui->ExpectModal("TF_Titulo_Pagar_Detalhe_Custo",
                            [&, empenho = empenho, valor = valor](ui::Form&) {
                                EXPECT_EQ(custo.Label_Empenho.Caption(), "Conta Contábil");
                                Fill(custo.DBEdit1, valor);
                                Fill(custo.DBEdit3, empenho);
                                // The focus skips DBEdit2, which takes no typing here; leaving
                                // DBEdit3 is enough to settle the cost object from the account.
                                Focus(custo.DBMemo1);
                                // One cost object of an account with a cost centre is taken and
                                // fixed; an account without a cost centre takes none.
                                EXPECT_FALSE(custo.b_objeto.Enabled());
                                EXPECT_TRUE(custo.DBEdit2.ReadOnly());
                                Click(custo.B_Grava);
                            });
            Click(d.b_adiciona);
        }
    });
    // The dialog looks the same for both accounts, so only the saved rows tell them apart: cost
    // object 1 for account 5 and null for account 6. CODIGO_EMPENHO keeps the number typed, 5, and
    // not the key 100.
    EXPECT_EQ(Numero("SELECT CODIGO_OBJETO_CUSTO FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE"
                     " CODIGO_EMPENHO = 5"),
              1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE CODIGO_EMPENHO ="
                     " 6 AND CODIGO_OBJETO_CUSTO IS NULL"),
              1);
}

}  // namespace

namespace {

TEST_F(CustoPagarTest, TheTabGeneratesTheInvoicesLinesAndATableReplacesThem) {
    // No cost line is inserted here, so those found on the tab must have been generated. The
    // invoice's 200 and 100 split the title's 333.33 into 222.22 and 111.11.
    for (const char* sql : {
             "UPDATE VELTA_FIN.TITULO_PAGAR SET VALOR = 333.33, ORIGEM = 'M',"
             " SEQUENCIAL_NOTA_ENTRADA = 50",
             "UPDATE VELTA.CONFIG_VELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) - 30,"
             " PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, ORIGEM, DATA_ENTRADA)"
             " VALUES (50, 'M', TRUNC(SYSDATE) - 40)",
             "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
             " SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, VALOR) VALUES"
             " (1, 50, 5, 1, 200), (2, 50, 6, 1, 100)",
             "INSERT INTO VELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (7,"
             " 'Metades')",
             "INSERT INTO VELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
             " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (1, 7, 5, 1, 50),"
             " (2, 7, 6, 1, 50)",
         })
        base_.Db().ExecSQL(sql);
    AbreDetalhe([this](TF_Titulo_Pagar_Detalhe& d) {
        // Opening the tab brought the invoice's distribution; the unified
        // chart offers the apportionment tables.
        EXPECT_EQ(d.Q_Custo_Titulo_Pagar.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(Soma(), 333.33);
        // Once the focus leaves Edit2, the name of table 7 stands in Label44, and the question
        // that follows quotes the same name.
        Fill(d.Edit2, "7");
        Focus(d.DBGrid2);
        EXPECT_EQ(d.Label44.Caption(), "Metades");
        ui->ExpectMessage("Deseja incluir a Distribuição Financeira com base na Tabela Metades?")
            .Answer(ui::IDYES);
        Click(d.SpeedButton5);
    });
    // Half of 333.33 is 166.665, so one line gets 166.67 and the other 166.66, and the query
    // accepts them in either order. This count alone would miss an invoice line left behind; the
    // sum, which must still be 333.33, would not.
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE VALOR IN (166.66,"
                     " 166.67)"),
              2);
    EXPECT_DOUBLE_EQ(Soma(), 333.33);
}

}  // namespace
