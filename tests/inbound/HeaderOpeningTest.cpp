// The header opened from the list on the demo invoices: the close/reopen
// caption and the editable surface by situation, the analysis lock, the key
// fields locked by the first item, and the items generated once from the
// invoice's NF-e when the items tab is entered.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

// Opens stored invoices from the list and checks what the form shows, enables and writes for each
// kind of invoice. The tests prepare rows with Exec, let AbreNota run a callback on the open form,
// and read the table back with Scalar where an effect must last or must not happen. The form is
// left after the callback returns, so a question asked on leaving is queued inside it. Caso is one
// row of the first test's table, pairing an invoice with the caption and editability its situation
// calls for.
struct Caso {
    double nota;
    const char* situacao;
    const char* legenda;
    bool editavel;
};

TEST_F(InboundTest, OpensEveryDemoInvoiceBySituation) {
    for (const Caso& c :
         {Caso{11001, "A", "&Fechar Nota", true}, Caso{11002, "D", "&Fechar Nota", true},
          Caso{11003, "V", "&Fechar Nota", true}, Caso{11004, "F", "&Reabrir Nota", false},
          Caso{11006, "C", "&Reabrir Nota", false}, Caso{4601, "A", "&Fechar Nota", true}}) {
        SCOPED_TRACE(c.situacao);
        AbreNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.Caption(), "Detalhes Nota Entrada");
            EXPECT_EQ(d.MainTable->FieldByName("SITUACAO").AsString(), c.situacao);
            EXPECT_EQ(d.b_conferir_nota.Caption(), c.legenda);
            EXPECT_EQ(d.DBEdit7.ReadOnly(), !c.editavel);
            // These three compare the situation itself, since editavel is too coarse for them: V
            // alone enables b_baixar, F alone enables btnProtocolo, and C turns b_conferir_nota
            // off although its caption still offers the reopening.
            EXPECT_EQ(d.b_baixar.Enabled(), std::string(c.situacao) == "V");
            EXPECT_EQ(d.btnProtocolo.Enabled(), std::string(c.situacao) == "F");
            EXPECT_EQ(d.b_conferir_nota.Enabled(), std::string(c.situacao) != "C");
            EXPECT_EQ(d.PageControl1.ActivePage(), &d.TabSheetItens);
            // Leaving an invoice with blocking divergences is confirmed.
            if (std::string(c.situacao) == "D")
                ui->ExpectMessage(
                      "Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?")
                    .Answer(ui::mrYes);
        });
    }
}

// An invoice stored without its model's key (as older rows are): leaving it
// unchanged with the focus in the model code (where the header puts it once
// titles lock the partner), under either chart, asks nothing and writes
// nothing.
TEST_F(InboundTest, LeavingAnUnchangedInvoiceAsksNothing) {
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET ID_MODELO_DOCUMENTO_EFD = NULL"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = 50503");
    // Nothing is reset between the two passes, so a key written under either chart would still be
    // found by the check after the loop.
    for (const int unificado : {0, 1}) {
        SCOPED_TRACE(unificado);
        Exec("UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = " + std::to_string(unificado));
        AbreNota(50503, [&](TF_Nota_Entrada_Detalhe_Novo& d) { Focus(d.DBEdtModeloDocumento); });
    }
    EXPECT_TRUE(Scalar("SELECT ID_MODELO_DOCUMENTO_EFD FROM VELTA_MAT.NOTA_ENTRADA"
                       " WHERE SEQUENCIAL_NOTA_ENTRADA = 50503")
                    .IsNull());
}

TEST_F(InboundTest, AnInvoiceSentToAnalysisLeavesOnlyTheAnalysis) {
    AbreNota(11005, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Caption and enabling are separate: the text stays that of an invoice not yet closed
        // while the button itself is off.
        EXPECT_EQ(d.b_conferir_nota.Caption(), "&Fechar Nota");
        EXPECT_FALSE(d.b_conferir_nota.Enabled());
        EXPECT_TRUE(d.b_EnviarAnalise.Enabled());
        EXPECT_FALSE(d.B_Grava.Enabled());
        EXPECT_FALSE(d.pnTopoEsquerdo.Enabled());
        EXPECT_TRUE(d.TabSheetItens.Enabled());
        EXPECT_TRUE(d.TabSheetConferencia.Enabled());
        // The two divergence pages part ways here: the purchase page stays usable, the invoice
        // page is locked.
        EXPECT_TRUE(d.tbsDivergenciaCompra.Enabled());
        EXPECT_FALSE(d.tbsDivergenciaNota.Enabled());
        for (ui::TabSheet* aba :
             {&d.TabSheetImpostos, &d.TabSheetCusto, &d.tabAnexos, &d.tsDocumentosRelacionados})
            EXPECT_FALSE(aba->Enabled()) << aba->Name();
    });
}

TEST_F(InboundTest, TheFirstItemLocksTheKeyFields) {
    AbreNota(11001, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.Q_Item_Entrada.IsEmpty());
        // The element type is spelled out because a braced list of pointers to different control
        // classes gives the loop no single type to deduce.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &d.DBEdit1, &d.DBEdit2, &d.DBEdit3, &d.DBDateEdit1, &d.dbDataEmissao})
            EXPECT_TRUE(c->Enabled()) << c->Name();
    });
    AbreNota(11004, [](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
        // DBEdit4 and DBEdtCNPJPessoa are checked only on the invoice with an item; the empty one
        // above says nothing about them.
        for (ui::Control* c : std::initializer_list<ui::Control*>{
                 &d.DBEdit4, &d.DBEdit1, &d.DBEdtCNPJPessoa, &d.DBEdit2, &d.DBEdit3, &d.DBDateEdit1,
                 &d.dbDataEmissao})
            EXPECT_FALSE(c->Enabled()) << c->Name();
    });
}

TEST_F(InboundTest, TheItemsTabGeneratesTheItemsOfTheNfeOnce) {
    // Ties product 91001 of the NF-e item to material 11001, the code expected on the generated
    // item.
    Exec("UPDATE VELTA_MAT.MATERIAL SET SEQUENCIAL_PRODUTO = 91001 WHERE CODIGO_MATERIAL = 11001");
    Exec(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, SITUACAO) VALUES (91001, 1, 5101, '1', '55', 'A')");
    Exec(
        "INSERT INTO VELTA_NFE.ITEM_NOTA (ID_ITEM_NOTA, ID_NOTA_FISCAL, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (91001, 91001, 91001, 500, 2.501, "
        "1250.50)");
    // This link gives the invoice its NF-e; without it 11001 has no items, as the previous test
    // shows.
    Exec(
        "UPDATE VELTA_MAT.NOTA_ENTRADA SET ID_NOTA_FISCAL = 91001 WHERE SEQUENCIAL_NOTA_ENTRADA = "
        "11001");
    // The lowest warehouse code of the company is the one the generated item is expected to
    // receive.
    const double almoxarifado =
        Scalar(
            "SELECT MIN(CODIGO_ALMOXARIFADO) FROM VELTA_MAT.ALMOXARIFADO WHERE "
            "CODIGO_EMPRESA = 1")
            .AsFloat();
    // The first pass generates the item and the second finds it already there, so both must see
    // exactly one. The count after the loop confirms it in the table and not just in the form's
    // dataset.
    for (int vez = 0; vez < 2; ++vez) {
        AbreNota(11001, [almoxarifado](TF_Nota_Entrada_Detalhe_Novo& d) {
            // The form opens on the items tab, so the test goes to another tab first to make the
            // next click a real change of page.
            d.PageControl1.ClickTab(&d.TabSheetCusto);
            d.PageControl1.ClickTab(&d.TabSheetItens);
            // Stops the callback when the count is wrong, since the field reads below need a
            // current row.
            ASSERT_EQ(d.Q_Item_Entrada.RecordCount(), 1);
            EXPECT_EQ(d.Q_Item_Entrada.FieldByName("CODIGO_MATERIAL").AsFloat(), 11001);
            EXPECT_EQ(d.Q_Item_Entrada.FieldByName("CODIGO_ALMOXARIFADO").AsFloat(), almoxarifado);
            EXPECT_FALSE(d.DBEdit1.Enabled());
        });
    }
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 11001")
                  .AsFloat(),
              1);
}

TEST_F(InboundTest, SituacaoDaNfeSemNotaEmitida) {
    // No invoice is opened in this test, so the list is set up first and the function is then
    // called through the global form pointer with just the invoice number.
    Lista();
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->retornaSituacaoNfe(11001), "D");
}

}  // namespace
