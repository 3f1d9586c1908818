// The demo's authorised NF-e hold their distribution XML, signed with the
// run's certificate: the "Consulta" page exports one note's XML and DANFE.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "billing/console/U_Faturamento.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/XmlSigner.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Builds a demo database in a temporary folder with a certificate generated for the run, opens the
// console form on it and exports note 2011 first as XML, then as a DANFE in PDF. The note's key
// and protocol are read from the database beforehand, because the key names both exported files
// and the protocol must reappear inside them. Each dialog answer and message is scripted before
// the click that raises it. The files are then checked from outside the console, with the
// signature check, xmllint and pdftotext.
class DemoConsultaExportTest : public UiTest {
protected:
    void TearDown() override {
        // The environment belongs to the whole process, so the variable would otherwise reach
        // later tests while pointing at this test's folder.
        unsetenv("VELTA_KIT_DIR");
        UiTest::TearDown();
    }
    // Returns the first column of the first row. No row and a NULL both give "", so a caller that
    // must tell them apart needs another check.
    std::string Texto(db::Database& base, const std::string& sql) {
        db::Statement s = base.Prepare(sql);
        s.Bind(db::Params());
        const std::string texto = s.Step() && !s.IsNull(0) ? std::string(s.AsText(0)) : "";
        s.Reset();
        return texto;
    }
    testing::TempFolder pasta;
    testing::TempFolder destino;
    // Members are initialised in declaration order and this one takes pasta.Path(), so pasta must
    // stay declared above it.
    testing::TestPki pki{pasta.Path()};
};

TEST_F(DemoConsultaExportTest, AnAuthorisedNoteExportsItsSignedXmlAndItsDanfe) {
    const std::string caminho = pasta.Path() + "/demo.db";
    const std::string certificado =
        pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", "11222333000181", "demo-senha");
    database::demo::CreateDemoDatabase(caminho, "TESTE", testing::SchemaTemplate(),
                                       {certificado, "demo-senha"});
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the form can look for it.
    std::ofstream(pasta.Path() + "/nfeConfig.ini") << "[NFe]\nAmbiente=2\n";
    setenv("VELTA_KIT_DIR", pasta.Path().c_str(), 1);
    db::Database base("Data_Base");
    base.Params().Add("SERVER NAME=" + caminho);
    base.Open();

    // Every authorised NF-e with a key holds its nfeProc, its protocol kept.
    EXPECT_EQ(Texto(base,
                    "SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A' AND "
                    "MODELO = '55' AND CHAVE_ACESSO IS NOT NULL AND (ARQUIVO_NFE IS NULL OR "
                    "NUMERO_PROTOCOLO IS NULL)"),
              "0");
    const std::string chave = Texto(
        base, "SELECT CHAVE_ACESSO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2011");
    const std::string protocolo = Texto(
        base, "SELECT NUMERO_PROTOCOLO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 2011");
    // This is an ASSERT because the key forms every file name below. It also stops the test when
    // note 2011 is absent, since Texto then returns an empty string.
    ASSERT_EQ(chave.size(), 44u);

    auto* console = ui::App().CreateForm<TF_Faturamento>();
    console->Show();
    console->combo_empresas.SetEditValue(1.0);
    console->pgcPrincipal.ClickTab(&console->tbsConsulta);
    console->cbAutorizadasConsulta.Toggle();
    ui::GridTableView& grade = console->cxDBTConsulta;
    ui::GridColumn& marca = *grade.ColumnByFieldName("SELECAO_EDOC");
    ui::GridColumn& id = *grade.ColumnByFieldName("ID_NOTA_FISCAL");
    // -1 means not found. The grid is read by record index but clicked by view row, so the loop
    // converts with Rows(r).recordIndex and keeps r for ClickCell.
    int linha = -1;
    for (int r = 0; r < grade.RowCount(); ++r)
        if (grade.Value(grade.Rows(r).recordIndex, id).AsInteger() == 2011)
            linha = r;
    ASSERT_GE(linha, 0) << "the authorised note 2011 is not on the Consulta page";
    grade.ClickCell(linha, marca);

    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({destino.Path()});
    ui->ExpectMessage("XML(s) exportado(s) com sucesso!");
    Click(console->btnXMLConsulta);
    const std::string xml = testing::ReadFileText(destino.Path() + "/" + chave + ".xml");
    EXPECT_TRUE(fiscalkit::VerifySignature(xml, "infNFe"));
    EXPECT_EQ(fiscalkit::SignatureCertificate(xml).empty(), false);
    {
        const fiscalkit::XmlDocument doc = fiscalkit::ParseXml(xml);
        EXPECT_EQ(fiscalkit::ElementText(doc.Root(), "chNFe"), chave);
        EXPECT_EQ(fiscalkit::ElementText(doc.Root(), "nProt"), protocolo);
        EXPECT_EQ(fiscalkit::ElementText(doc.Root(), "vNF"), "25600.00");
    }
    const std::string xsd =
        std::string(VELTA_DATA_DIR) + "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd";
    // xmllint exits with 0 only if the file validates, so a missing tool or schema fails the check
    // too. Its messages are discarded.
    EXPECT_EQ(std::system(("xmllint --noout --schema '" + xsd + "' '" + destino.Path() + "/" +
                           chave + ".xml' 2>/dev/null")
                              .c_str()),
              0);

    // Note 2011 is not ticked again: the DANFE export relies on the tick made before the XML
    // export.
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({destino.Path()});
    ui->ExpectMessageContaining("Danfe(s) exportado(s) com sucesso!");
    Click(console->cxButton7);
    const std::string pdf = destino.Path() + "/" + chave + ".pdf";
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(testing::ReadFileText(pdf).substr(0, 5), "%PDF-");
    const std::string texto = destino.Path() + "/danfe.txt";
    // The PDF's text is extracted to a file because the strings sought below can't be searched for
    // in the raw PDF bytes.
    ASSERT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + texto + "'").c_str()), 0);
    const std::string danfe = testing::ReadFileText(texto);
    EXPECT_NE(danfe.find(protocolo), std::string::npos) << danfe;
    EXPECT_NE(danfe.find("CONTRAFILE BOVINO RESFRIADO"), std::string::npos) << danfe;
    ui::Free(console);
}

}  // namespace
}  // namespace velta::test
