// From a supplier's NF-e to a payable ready to pay, on the demo database and
// through the screens as the clerk drives them: the demo supplier
// Agropecuária Três Rios issues an NF-e of two items billed in two
// instalments to the demo company under its own certificate; the company's
// DF-e distribution brings it to the received-document register; the
// recipient's manifest is sent from the tab "Importação XML"; "&Gerar Nota
// Entrada" downloads and imports it, the cattle by the supplier's known
// mapping and the salt by one made in the form; the save writes the invoice
// with its items, taxes and one payable title per duplicate, which the
// payables list finds and the detail shows; each title gets its payment
// modality from a code typed in the modality dialog (a slip's typed line, a
// utility bill's blocks), and the one the payment program settles has its
// receipt printed by "&Recibo". The second chain does the same for the
// freight of the demo carrier: its CT-e, issued under its own certificate
// with the company as the taker, comes by the company's CT-e distribution,
// is downloaded and imported under the CT-e freight category, and the
// carrier's freight rule makes its instalments the payable titles.

#include "CadeiaCompraPagarFixture.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"

using namespace velta;
using namespace velta::test;

namespace {

TEST_F(CadeiaCompraPagarTest, ASuppliersBilledNfeBecomesAnInboundInvoiceAndItsPayables) {
    CadeiaNfe();
}

// A supplier's NF-e saved as a file, paid in cash: the register's manual
// import takes the file, "&Gerar Nota Entrada" imports it; without
// duplicates no payable title is made, and the save says so.
TEST_F(CadeiaCompraPagarTest, AFileNfeWithoutDuplicatesSaysNoTitleWasMade) {
    const std::string chave = EmiteNota(5302, 0);
    const std::string arquivo = pasta / "nfe-5302.xml";
    velta::testing::WriteFileText(arquivo, sim.Distribuicao(kEmpresa).back().xml);
    sim.ScriptManifestCode(chave, "135", "Evento registrado e vinculado a NF-e");
    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Open).AnswerPaths({arquivo});
    Click(l.btnImportarManual);
    ui.Verify();
    EXPECT_EQ(Linhas(l, ui::clGreen),
              std::vector<std::string>{"Importada a chave " + chave + "com sucesso"});
    GeraNota(l, chave, true, "11001", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        EXPECT_EQ(f.RxMTitulos.RecordCount(), 0);
        db::MemTable& linhas = f.RxMemoryData;
        ASSERT_TRUE(linhas.Locate("ProdutoDe", rtl::Variant(std::string("2002"))));
        linhas.Edit();
        linhas.FieldByName("ProdutoPara").SetAsString("11001");
        linhas.Post();
        GravaImportacao(f,
                        "Documento 5302 - Dados Importados com sucesso.\r\nNenhum título a pagar "
                        "foi gerado: o documento não traz duplicatas (cobr/dup).");
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.NOTA_ENTRADA N"
                     " ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                     " WHERE N.CHAVE_ACESSO_NFE = '" +
                     chave + "'"),
              0);
}

// The demo carrier's CT-e of 850,00 for the company's freight: the carrier's
// rule (two instalments, half at 15 and half at 30 days) makes the titles,
// which the payables list finds under the carrier.
TEST_F(CadeiaCompraPagarTest, TheCarriersCteBecomesAnInboundInvoiceAndItsFreightInstalments) {
    CadeiaCte();
}

}  // namespace
