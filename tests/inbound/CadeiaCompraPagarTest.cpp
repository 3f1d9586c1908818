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
#include "peers/transport/EmissorCTe.h"
#include "platform/rtl/Math.h"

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

// A CT-e of a sale whose NF-e is not authorised yet: the save refuses it,
// writes no invoice and no title, and the register row stays listed; once
// the sale's NF-e is authorised the same row is imported with its titles.
TEST_F(CadeiaCompraPagarTest, ACteOfASaleNotAuthorisedIsRefusedAndImportedOnceItIs) {
    const std::string venda = "52261211222333000181550010000120021000020028";
    ASSERT_EQ(Scalar("SELECT NVL(S.SITUACAO, '-') FROM VELTA_MAT.NOTA_SAIDA S JOIN "
                     "VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = S.ID_NOTA_FISCAL WHERE "
                     "NF.CHAVE_ACESSO = '" +
                     venda + "'")
                  .AsString(),
              "-");
    peers::EmissorCTe emissor(
        pki.CompanyPkcs12("TRANSPORTES DEMONSTRACAO LTDA", kTransportadora, "t"), "t",
        std::string(VELTA_DATA_DIR) + "/fiscal/schemas");
    const peers::EmissorCTe::Emitido cte =
        emissor.Emite(7102, kEmpresa, peers::EmissorCTe::Leiaute::V400, {venda});
    sim.ScriptSyncAuthorised(cte.chave, cte.xml.substr(cte.xml.find("<nProt>") + 7, 15));
    sim.DistributeCTe(kEmpresa, cte.xml);
    RecebeDistribuicao(true);
    const double titulos =
        Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 34001");
    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::Int(rtl::Now()) - 1);
    GeraNota(l, cte.chave, false, "11004", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        ui->ExpectMessage(
              "Atenção! A Nota de Saida correspondente a Nota informada em \"Documentos "
              "Referenciados\" não está \"AUTORIZADA\"!\rChave de acesso: " +
              venda + "\rÉ necessário verificar a situação da nota primeiro.")
            .WithType(ui::MsgDlgType::mtError);
        Click(f.B_Grava);
        ui.Verify();
        f.Close();
    });
    const std::string daChave = " WHERE CHAVE_ACESSO_NFE = '" + cte.chave + "'";
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA" + daChave), 0);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 34001"),
              titulos);
    Click(l.btnLocaliza);
    EXPECT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(cte.chave)));

    // The kit console has the sale's NF-e authorised.
    Exec(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE ID_NOTA_FISCAL = (SELECT "
        "ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = '" +
        venda + "')");
    GeraNota(l, cte.chave, false, "11004", [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        GravaImportacao(f, "Documento 7102 - Dados Importados com sucesso.");
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.NOTA_ENTRADA N "
                     "ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA" +
                     std::string(" WHERE N.CHAVE_ACESSO_NFE = '") + cte.chave + "'"),
              2);
}

}  // namespace
