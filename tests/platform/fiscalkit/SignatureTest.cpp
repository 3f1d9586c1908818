// The signature of the NF-e: xmlsec1 verifies it on its own; the company's
// certificate must be readable, current and of the issuer's CNPJ.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/fiscalkit/Components.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

using namespace velta::fiscalkit;
using velta::testing::GoldenTx2;
using velta::testing::Schemas;

namespace {

// Each test gets its own folder, certificates and configured component, so changing a setting in
// one test does not reach another.
class SignatureTest : public ::testing::Test {
protected:
    SignatureTest() : pki(dir.Path()) {
        nfe.DiretorioEsquemas = Schemas("nfe_v4_0");
        // The punctuation is deliberate: the certificate below carries the bare digits, and
        // signing has to match the two.
        nfe.CNPJ = "11.222.333/0001-81";
        nfe.UF = "SP";
        nfe.CaminhoCertificado =
            pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "s3nh@-pfx");
        nfe.SetSenhaCertificado("s3nh@-pfx");
    }
    // Turns the outcome into text. "(no error)" holds none of the expected messages, so a signing
    // that wrongly succeeds fails the caller's check and shows up in its output.
    std::string ErrorOfSigning() {
        try {
            nfe.AssinarNota(nfe.ConverterLoteParaXml(GoldenTx2("two_invoices.tx2")));
        } catch (const velta::rtl::Exception& e) {
            return e.Message();
        }
        return "(no error)";
    }
    // Must stay declared before pki: members are built in this order, and pki's constructor takes
    // the folder's path.
    velta::testing::TempFolder dir;
    velta::testing::TestPki pki;
    TspdNFe nfe;
};

}  // namespace

TEST_F(SignatureTest, SignedNFeAreValidAndXmlsecVerifiesThem) {
    const std::string signedXml =
        nfe.AssinarNota(nfe.ConverterLoteParaXml(GoldenTx2("two_invoices.tx2")));
    const std::vector<std::string> notas = SplitElements(signedXml, "NFe");
    ASSERT_EQ(notas.size(), 2u);
    for (const std::string& one : notas) {
        EXPECT_EQ(
            velta::testing::SchemaErrors(one, Schemas("nfe_v4_0") + "nfe_v4.00.xsd", dir.Path()),
            "");
        EXPECT_NE(
            one.find("<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"/>"),
            std::string::npos);
        // The reference is '#' plus the Id of infNFe, and this ties the signature to that element.
        EXPECT_NE(one.find("<Reference URI=\"#NFe3524"), std::string::npos);
        const std::string file = dir / "signed.xml";
        velta::testing::WriteFileText(file, one);
        std::string out;
        // With no DTD, xmlsec1 does not know that Id on infNFe is an identifier. Without --id-attr
        // the "#NFe..." reference would not resolve. The test CA is passed as trusted so that the
        // certificate's chain can be verified too.
        EXPECT_EQ(
            velta::testing::RunProgram(
                "xmlsec1",
                {"--verify", "--trusted-pem", pki.CaPem(), "--id-attr:Id", "infNFe", file}, &out),
            0)
            << out;
        EXPECT_TRUE(VerifySignature(one, "infNFe"));
        // A changed value no longer verifies.
        std::string tampered = one;
        // Puts a 9 before the amount, so 100.00 would become 9100.00. The XML stays well-formed,
        // and only the signed content differs.
        tampered.replace(tampered.find("<vNF>"), 5, "<vNF>9");
        EXPECT_FALSE(VerifySignature(tampered, "infNFe"));
    }
}

TEST_F(SignatureTest, ANFeSignedFromItsConvertedTreeIsTheSameTextAsSignedFromItsXml) {
    // Both components get this same text, so a difference can only come from the way they sign it.
    const std::string xml = nfe.ConverterLoteParaXml(GoldenTx2("two_invoices.tx2"));
    const std::string deArvore = nfe.AssinarNota(xml);
    // Another component did not convert it: it reads and validates the text.
    TspdNFe outro;
    // The settings and certificate have to match for the comparison to hold. RSA-SHA1 signatures
    // have no random part, so the same key over the same content gives the same bytes.
    outro.DiretorioEsquemas = nfe.DiretorioEsquemas;
    outro.CNPJ = nfe.CNPJ;
    outro.UF = nfe.UF;
    outro.CaminhoCertificado = nfe.CaminhoCertificado;
    outro.SetSenhaCertificado("s3nh@-pfx");
    EXPECT_EQ(deArvore, outro.AssinarNota(xml));
    EXPECT_EQ(SplitElements(deArvore, "NFe").size(), 2u);
}

// The cases share one component and build on each other: every step changes only the setting it
// names and keeps the rest from the step before.
TEST_F(SignatureTest, CertificateFaultsAreErrorsWithoutThePassword) {
    // Expired: the text the console looks for, with the date.
    nfe.CaminhoCertificado =
        pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "s3nh@-pfx", -400, -2);
    // The date is read from the certificate through the component, which must work even though it
    // has expired.
    const std::string expiry =
        velta::rtl::FormatDateTime("dd/mm/yyyy", nfe.VencimentoCertificado());
    std::string error = ErrorOfSigning();
    EXPECT_NE(error.find("CERTIFICADO VENCIDO EM " + expiry), std::string::npos) << error;
    // Another CNPJ's certificate.
    nfe.CaminhoCertificado = pki.CompanyPkcs12("OUTRA EMPRESA SA", "33000167000101", "s3nh@-pfx");
    error = ErrorOfSigning();
    EXPECT_NE(error.find("pertence ao CNPJ 33000167000101"), std::string::npos) << error;
    // Wrong password, missing file.
    nfe.CaminhoCertificado =
        pki.CompanyPkcs12("FRIGORIFICO VELTA LTDA", "11222333000181", "s3nh@-pfx");
    // This wrong password stays set to the end, so the missing file and the empty path below must
    // be reported for what they are, not as a password error.
    nfe.SetSenhaCertificado("errada-123");
    error = ErrorOfSigning();
    EXPECT_NE(error.find("senha incorreta"), std::string::npos) << error;
    EXPECT_EQ(error.find("errada-123"), std::string::npos);
    nfe.CaminhoCertificado = dir / "nao-existe.pfx";
    error = ErrorOfSigning();
    EXPECT_NE(error.find("Certificado digital não encontrado"), std::string::npos) << error;
    nfe.CaminhoCertificado.clear();
    EXPECT_NE(ErrorOfSigning().find("Certificado digital não configurado"), std::string::npos);
}

// The INI sets only the environment, so the call fails for want of settings, and the message must
// carry the path given to LoadConfig.
TEST_F(SignatureTest, AnUnconfiguredComponentNamesItsIniFile) {
    velta::testing::WriteFileText(dir / "nfeConfig.ini", "[NFe]\nAmbiente=2\n");
    TspdNFe kit;
    kit.UF = "SP";
    kit.LoadConfig(dir / "nfeConfig.ini");
    try {
        kit.StatusDoServico();
        // FAIL records the failure and returns without throwing, so the catch below does not
        // swallow it.
        FAIL() << "no error";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_NE(e.Message().find(dir / "nfeConfig.ini"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(kit.LoadConfig(dir / "sem-arquivo.ini"), velta::rtl::Exception);
}
