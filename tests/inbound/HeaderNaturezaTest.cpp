// The CFOP of the tax lines: an unknown code and, on a purchase from
// another state, a nature from inside the state are refused (the taxes tab
// shown, the invoice marked divergent); a nature of the invoice's relation
// shows its name and enables "Processar".

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Types codes into the open invoice form and moves the focus to check how a CFOP is judged, then
// checks how an apportionment table is spread over an invoice's cost rows. The fixture's
// constructor fixes the company's state and the two natures' direction and state relation, and the
// CFOP tests lean on those rows. The check runs when the focus leaves Edit1, so moving it to
// DBEdit31 is what triggers it. The apportionment test calls the form's handlers directly and
// compares the stored rows before and after.
class NaturezaTest : public InboundTest {
protected:
    // Both natures get the same OPERACAO and differ in TIPO_NATUREZA, 'DE' for 1102 and 'FE' for
    // 2102, so the state relation is what separates the refused code from the accepted one.
    NaturezaTest() {
        Exec("UPDATE VELTA_FIS.EMPRESA SET UF = 'SP' WHERE CODIGO_EMPRESA = 1");
        Exec(
            "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E', TIPO_NATUREZA = 'DE'"
            " WHERE CODIGO_NATUREZA_OPERACAO = 1102");
        Exec(
            "UPDATE VELTA_MAT.NATUREZA_OPERACAO SET OPERACAO = 'E', TIPO_NATUREZA = 'FE'"
            " WHERE CODIGO_NATUREZA_OPERACAO = 2102");
    }
};

TEST_F(NaturezaTest, APurchaseFromAnotherStateTakesOnlyNaturesFromOutside) {
    // Invoice 11003: a supplier of Mato Grosso do Sul.
    AbreNota(11003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.TabSheetImpostos.SetTabVisible(true);
        d.PageControl1.SetActivePage(&d.TabSheetImpostos);
        struct Caso {
            const char* cfop;
            const char* mensagem;
        };
        // The combo's text as typed over it.
        const auto digita = [&d](const char* cfop) {
            // Edit1 must hold the focus first, or the later move to DBEdit31 would not be an exit
            // from it.
            Focus(d.Edit1);
            d.Edit1.SetText(cfop);
        };
        for (const Caso& c :
             {Caso{"9999", "CFOP inexistente !"},
              Caso{"1102", "Não pode utilizar esta CFOP, pois não é Fora do Estado!"}}) {
            SCOPED_TRACE(c.cfop);
            // Reset on each pass, or the flag raised by 9999 would let the 1102 case pass
            // unmarked.
            d.encontrouDivergencia = false;
            ui->ExpectMessage(c.mensagem);
            digita(c.cfop);
            Focus(d.DBEdit31);
            EXPECT_TRUE(d.Edit1.Focused());
            EXPECT_TRUE(d.encontrouDivergencia);
            EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheetImpostos);
        }
        // Follows two refusals in the same edit, so it also shows that a refused code can be
        // corrected in place.
        digita("2102");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.Edit1.Focused());
        EXPECT_TRUE(d.b_gera_tributacao.Enabled());
        EXPECT_EQ(d.lblNomeNatureza.Caption(),
                  Scalar("SELECT NOME FROM VELTA_MAT.NATUREZA_OPERACAO WHERE"
                         " CODIGO_NATUREZA_OPERACAO = 2102")
                      .AsString());
        // "0" leaves "Processar" off.
        digita("0");
        ui->ExpectMessage("CFOP inexistente !");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.b_gera_tributacao.Enabled());
    });
}

TEST_F(NaturezaTest, AFreightInvoiceSkipsTheStateRelation) {
    // The freight flag is what changes here: the same invoice and the same 1102 refused in the
    // previous test are now accepted, with no message queued.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET EH_FRETE = 1 WHERE SEQUENCIAL_NOTA_ENTRADA = 11003");
    AbreNota(11003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.TabSheetImpostos.SetTabVisible(true);
        d.PageControl1.SetActivePage(&d.TabSheetImpostos);
        Focus(d.Edit1);
        d.Edit1.SetText("1102");
        Focus(d.DBEdit31);
        EXPECT_FALSE(d.Edit1.Focused());
        EXPECT_FALSE(d.encontrouDivergencia);
    });
}

TEST_F(NaturezaTest, AnApportionmentTableFillsTheDistributionFromItsRows) {
    Exec(
        "INSERT INTO VELTA_GER.TABELA_RATEIO (ID_TABELA_RATEIO, DESCRICAO) VALUES (59461,"
        " 'ABATE E DESOSSA')");
    Exec(
        "INSERT INTO VELTA_GER.TABELA_RATEIO_ITEM (ID_TABELA_RATEIO_ITEM, ID_TABELA_RATEIO,"
        " CODIGO_EMPENHO, CODIGO_OBJETO_CUSTO, PERCENTUAL) VALUES (59461, 59461, 1, 1, 60),"
        " (59462, 59461, 1, 2, 40)");
    // Row count and total in one string, so a change in either one shows in a single comparison.
    const auto linhas = [this] {
        return Scalar(
                   "SELECT COUNT(1) || '/' || SUM(VALOR) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO"
                   " WHERE SEQUENCIAL_NOTA_ENTRADA = 42001")
            .AsString();
    };
    const std::string antes = linhas();
    // Before the cost system's start date: refused before anything is saved.
    Exec("UPDATE VELTA.CONFIG_VELTA SET DATA_SISTEMA_CUSTO_NE = TRUNC(SYSDATE) + 10");
    AbreNota(42001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Edit2.SetText("59461");
        d.Edit2Exit();
        EXPECT_EQ(d.Label39.Caption(), "ABATE E DESOSSA");
        ui->ExpectMessage("Data de Entrada menor que a Data do Sistema de Custo!!!");
        d.SpeedButton3Click(&d.SpeedButton3);
    });
    EXPECT_EQ(linhas(), antes);
    Exec("UPDATE VELTA.CONFIG_VELTA SET DATA_SISTEMA_CUSTO_NE = NULL");
    // The invoice's former cost rows go first, so the two rows counted afterwards come from the
    // table alone.
    Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA_CUSTO WHERE SEQUENCIAL_NOTA_ENTRADA = 42001");
    AbreNota(42001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.Edit2.SetText("59461");
        d.Edit2Exit();
        ui->ExpectMessage(
              "Deseja incluir a Distribuição Financeira com base na Tabela ABATE E DESOSSA?")
            .Answer(ui::mrYes);
        d.SpeedButton3Click(&d.SpeedButton3);
        EXPECT_EQ(d.Q_DistribuicaoCusto.RecordCount(), 2);
    });
    // 850,00 of the freight invoice: 510,00 and 340,00.
    EXPECT_EQ(linhas(), "2/850");
    // The total of 850 would also fit an even split of 425 and 425; the smaller share, 40 % of 850
    // = 340, shows that the percentages were applied.
    EXPECT_EQ(Scalar("SELECT MIN(VALOR) FROM VELTA_MAT.NOTA_ENTRADA_CUSTO"
                     " WHERE SEQUENCIAL_NOTA_ENTRADA = 42001")
                  .AsFloat(),
              340);
}

}  // namespace
