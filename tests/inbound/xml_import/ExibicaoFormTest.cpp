// The import form shown by its opener: the showing loads the document, the
// automatic-taxation switch starts off, "&Importar" stays off until the save
// exists, the form frees itself when closed; the XML text is stored whole.

#include <gtest/gtest.h>

#include "ImportacaoFixture.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using namespace velta::test;

namespace {

TEST_F(ImportacaoXmlTest, ShowingTheFormLoadsTheDocument) {
    auto& f = Prepara(Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [](ui::Form& janela) {
        auto& i = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(janela);
        EXPECT_EQ(i.Caption(), "Importação de XML CTe 3.00 e NFe 4.00");
        EXPECT_TRUE(i.Confere);
        EXPECT_EQ(i.L_Documento.Caption(), "47428");
        EXPECT_TRUE(i.lbPreenchimento.Visible());
        EXPECT_FALSE(i.btnVisualizaRegrasImpostos.Visible());
        EXPECT_TRUE(i.B_Grava.Enabled());  // "&Importar" saves the import
        EXPECT_FALSE(i.B_Novo.Visible());
        Fill(i.edt_CategoriaEntrada, "43001");
        i.edt_Data.SetDate(43322);
        Focus(i.edt_Data);
        EXPECT_EQ(i.RxMemoryData.RecordCount(), 6);
        EXPECT_FALSE(i.lbPreenchimento.Visible());
        i.Close();
    });
    f.ShowModal();
    // Closed, the form frees itself.
    form_ = nullptr;
}

TEST_F(ImportacaoXmlTest, TheXmlTextIsStoredWholeWithTheInvoice) {
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) "
        "VALUES (43020, 1)");
    const std::string xml = Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe");
    ASSERT_GT(xml.size(), 5000u);
    auto& f = Prepara(xml, "NFE");
    f.GravaXML(43020);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT ARQUIVO_XML FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                                   "SEQUENCIAL_NOTA_ENTRADA = 43020")),
              xml);
}

}  // namespace
