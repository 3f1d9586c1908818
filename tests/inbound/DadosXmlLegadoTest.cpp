// The XML source dialog's route to the legacy form, end to end on the demo
// data: the dairy supplier's NF-e 2.00 (read from a file in developer mode)
// and the road carrier's CT-e 1.04 (from a file) open the legacy import form
// after the dialog's checks, and their saves become the company's inbound
// invoices; the key typed in the dialog is cleared by the NF-e's save.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "RecebidosSefazFixture.h"
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "platform/rtl/SysUtils.h"
#include "support/fiscal/AmostrasFiscais.h"

using namespace velta;
using namespace velta::test;

namespace {

class DadosXmlLegadoTest : public RecebidosSefazTest {
protected:
    DadosXmlLegadoTest() {
        Exec(
            "UPDATE VELTA_NFE.PARAMETROS SET XML_GRUPO = 'G1', XML_USUARIO = 'acervo' WHERE "
            "CODIGO_EMPRESA = 1");
    }
    int ContaLegado(const std::string& sql) { return static_cast<int>(Scalar(sql).AsFloat()); }
    // The demo's document signed, in a file of the test's folder (a short
    // name: the dialog's key field takes 44 characters).
    std::string ArquivoLegado(const std::string& nome, const std::string& arquivo) {
        std::ifstream f(std::string(VELTA_DEMO_XML_DIR) + "/" + nome, std::ios::binary);
        std::stringstream s;
        s << f.rdbuf();
        const bool cte = s.str().find("<cteProc") != std::string::npos;
        velta::testing::WriteFileText(pasta / arquivo,
                                      Assinador().Assina(s.str(), cte ? "infCte" : "infNFe"));
        return pasta / arquivo;
    }
    // The legacy form shown: the entry date, the category, then the save.
    void GravaNoLegado(const std::string& categoria) {
        ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos", [categoria, this](ui::Form& form) {
            auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos&>(form);
            EXPECT_TRUE(f.Carregado);
            f.edt_Data.SetDate(rtl::Date());
            f.edt_CategoriaEntrada.SetText(categoria);
            f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
            ui->ExpectMessage("Dados Importados com sucesso.");
            Click(f.B_Grava);
        });
    }
};

TEST_F(DadosXmlLegadoTest, TheDialogRoutesNFe200AndCTe104ToTheLegacyFormWhichSaves) {
    const std::string nfe = ArquivoLegado("nfe-2.00-laticinios-serra-verde.xml", "n.xml");
    const std::string cte = ArquivoLegado("cte-1.04-rodoviario-campos-gerais.xml", "c.xml");
    TF_Nota_Entrada_Novo& l = Lista();
    ui->ExpectModal("TF_Dados_XML_Novo", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_Dados_XML_Novo&>(form);
        PressKey(d, 'M', ui::ssCtrl | ui::ssShift);
        GravaNoLegado("11001");
        Fill(d.edt_ChaveAcesso, nfe);
        Click(d.B_Importa);
        EXPECT_EQ(d.edt_ChaveAcesso.Text(), "");
        d.RGPTIPO.SetItemIndex(1);
        d.rdgTipoDocumentoClick(&d.RGPTIPO);
        GravaNoLegado("11004");
        Fill(d.edt_ChaveAcesso, cte);
        Click(d.B_Importa);
        form.Close();
    });
    Click(l.B_ImportaXML);
    ui.Verify();
    EXPECT_EQ(
        ContaLegado("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 59101 "
                    "AND IMPORTADA = 1 AND SITUACAO = 'A' AND ESPECIE = 'NFe' AND "
                    "CHAVE_ACESSO_NFE = '35261259101234000178550010000005911705911236'"),
        1);
    EXPECT_EQ(
        ContaLegado("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CODIGO_FORNECEDOR = 59102 "
                    "AND IMPORTADA = 1 AND ESPECIE = 'CTe'"),
        1);
}

}  // namespace
