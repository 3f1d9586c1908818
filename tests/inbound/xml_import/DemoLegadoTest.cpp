// The demo's legacy documents: the dairy supplier's NF-e 2.00 and the road
// carrier's CT-e 1.04 (signed here as scripts/demo-fiscal signs them) load
// into the legacy form on the demo database, fill every line mapped from
// the demo's links and DE-PARA pairs, and save as open inbound invoices.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ImportacaoFixture.h"
#include "database/demo/DemoDatabase.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/fiscal/TestPki.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {
namespace {

// Takes two documents from the demo's XML folder through the whole legacy import, from signing to
// the saved invoice. DocumentoDemo reads a file as bytes, tells a CT-e by its <cteProc tag and
// signs infCte or infNFe accordingly. Importa creates a form, gives it the origin and the signed
// text, and calls ExecutaWS, FormShow and the category's exit in that order, which leaves the grid
// filled. B_GravaClick then saves, and Conta checks the stored rows through the fixture's own
// connection.
std::string DocumentoDemo(const std::string& nome) {
    std::ifstream f(std::string(VELTA_DEMO_XML_DIR) + "/" + nome, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    const bool cte = s.str().find("<cteProc") != std::string::npos;
    return Assinador().Assina(s.str(), cte ? "infCte" : "infNFe");
}

class DemoLegadoTest : public UiTest {
protected:
    DemoLegadoTest() {
        database::demo::CreateDemoDatabase(caminho_, "TESTE", testing::SchemaTemplate());
        base_.Params().Add("SERVER NAME=" + caminho_);
        base_.Open();
        origem_.codEmpresa = 1;
    }
    void TearDown() override {
        // Frees the form when a failed ASSERT left the test early. The pointer must be null once a
        // form has been freed elsewhere, or it would be freed twice.
        if (form_ != nullptr)
            ui::Free(form_);
        UiTest::TearDown();
    }
    TF_Nota_Entrada_DE_PARA_Produtos& Importa(const std::string& nome, bool cte,
                                              const std::string& categoria) {
        // Overwrites the pointer to the last form, so a test must free that one before it imports
        // again.
        form_ = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>();
        origem_.TipoDocumento = cte ? 1 : 0;
        // The form gets the address of the fixture's object, which therefore has to outlive it;
        // TearDown frees the form while the members still exist.
        form_->Origem = &origem_;
        form_->XMLDocument1.XML.Add(DocumentoDemo(nome));
        form_->ExecutaWS();
        form_->FormShow(form_);
        form_->edt_Data.SetDate(rtl::Date());
        form_->edt_CategoriaEntrada.SetText(categoria);
        form_->edt_CategoriaEntradaExit(&form_->edt_CategoriaEntrada);
        return *form_;
    }
    int Conta(const std::string& sql) {
        db::Statement s = base_.Prepare(sql);
        s.Bind(db::Params());
        // A query without a row gives -1, which cannot be mistaken for a count of 0.
        const int n = s.Step() ? static_cast<int>(s.AsDouble(0)) : -1;
        s.Reset();
        return n;
    }

    // Declared first because caminho_ is built from it, and destroyed last, after the database
    // object.
    testing::TempFolder pasta_;
    std::string caminho_ = pasta_.Path() + "/demo.db";
    db::Database base_{"Data_Base"};
    TOrigemImportacaoXml origem_;
    TF_Nota_Entrada_DE_PARA_Produtos* form_ = nullptr;
};

TEST_F(DemoLegadoTest, TheSuppliersNFeAndTheCarriersCTeSaveMappedFromTheDemo) {
    auto& nfe = Importa("nfe-2.00-laticinios-serra-verde.xml", false, "11001");
    ASSERT_EQ(nfe.RxMemoryData.RecordCount(), 2);
    // Each line must have its material and all four mapped codes; the message names the field and
    // the product that lack one.
    for (nfe.RxMemoryData.First(); !nfe.RxMemoryData.Eof(); nfe.RxMemoryData.Next())
        for (const char* c : {"ProdutoPara", "CfopPara", "IcmsPara", "IpiPara", "CofinsPara"})
            EXPECT_FALSE(nfe.RxMemoryData.FieldByName(c).AsString().empty())
                << c << " " << nfe.RxMemoryData.FieldByName("ProdutoDe").AsString();
    // The note's two instalments are in the grid before the save and must be two payable titles
    // after it.
    EXPECT_EQ(nfe.RxMTitulos.RecordCount(), 2);
    ui->ExpectMessage("Dados Importados com sucesso.");
    nfe.B_GravaClick(&nfe.B_Grava);
    // Finds the invoice by supplier, number, open situation and import mark together, so a count
    // of 1 also proves that these values were stored.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 59101 "
                    "AND SITUACAO = 'A' AND IMPORTADA = 1 AND NOTA_ENTRADA = '591'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE CODIGO_FORNECEDOR = 59101"),
              2);
    ui.Verify();
    // Freed and set to null before the second import, which needs a form of its own.
    ui::Free(form_);
    form_ = nullptr;

    auto& cte = Importa("cte-1.04-rodoviario-campos-gerais.xml", true, "11004");
    ASSERT_EQ(cte.RxMemoryData.RecordCount(), 2);
    // For the CT-e only the material is checked on each line.
    for (cte.RxMemoryData.First(); !cte.RxMemoryData.Eof(); cte.RxMemoryData.Next())
        EXPECT_FALSE(cte.RxMemoryData.FieldByName("ProdutoPara").AsString().empty())
            << cte.RxMemoryData.FieldByName("ProdutoDescricao").AsString();
    ui->ExpectMessage("Dados Importados com sucesso.");
    cte.B_GravaClick(&cte.B_Grava);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 59102 "
                    "AND ESPECIE = 'CTe' AND VALOR_SERVICO = 350"),
              1);
}

}  // namespace
}  // namespace velta::test
