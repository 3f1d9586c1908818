// The demo's register NF-e walked end to end: the supplier's NF-e 5202 of
// the demo (the simulator issues it as scripts/run does), "&Gerar Nota
// Entrada" consults and downloads it, the import form takes the entry date
// and category 11001 and saves; the invoice is closed, confirmed to SEFAZ,
// its two duplicates are its payable titles and the key leaves the tab.

#include <gtest/gtest.h>

#include "RecebidosSefazFixture.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "peers/sefaz/NotasDeTerceiros.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Math.h"

using namespace velta;
using namespace velta::test;

namespace {

class DemoRecebidoTest : public RecebidosSefazTest {};

TEST_F(DemoRecebidoTest, TheDemoRegisterNfeIsImportedEndToEnd) {
    peers::NotaDeTerceiro n;
    n.emitenteCnpj = "61585865000151";
    n.emitenteNome = "AGROPECUARIA TRES RIOS LTDA";
    n.certificado = pki.CompanyPkcs12("AGROPECUARIA TRES RIOS LTDA", n.emitenteCnpj, "f");
    n.senhaCertificado = "f";
    n.destinatarioCnpj = "11222333000181";
    n.numero = 5202;
    n.dhEmi = "2026-12-01T10:00:00-03:00";
    n.parcelas = 2;  // as scripts/demo-fiscal bills it
    const std::string chave =
        peers::EmiteNotaDeTerceiro(sim, std::string(VELTA_DATA_DIR) + "/fiscal/schemas", n);
    ASSERT_EQ(chave, "35261261585865000151550010000052021300052022");
    sim.ScriptManifestCode(chave, "135", "Evento registrado e vinculado a NF-e");

    TF_Nota_Entrada_Novo& l = Aba();
    l.cxDataInicial.SetDate(rtl::EncodeDate(2026, 12, 1) - 30);
    Click(l.btnLocaliza);
    Marca(l, chave);
    // The supplier's advance of the demo is offered; the person declines.
    ui->ExpectMessage(
          "Foi localizado um título de adiantamento lançado para esse fornecedor. Deseja "
          "adicionar esse título na Nota Entrada?")
        .Answer(ui::mrNo);
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(f.codigo_fornecedor, 58500);
        f.edt_Data.SetDate(rtl::Int(rtl::Now()));
        f.edt_CategoriaEntrada.SetText("11001");
        f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada);
        ui->ExpectMessage("Documento 5202 - Dados Importados com sucesso.");
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [](ui::Form& janela) { janela.Close(); });
        Click(f.B_Grava);
        ui.Verify();
        f.Close();
    });
    Click(l.b_importa_nota);
    ui.Verify();
    EXPECT_EQ(Scalar("SELECT SITUACAO FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
                     chave + "'")
                  .AsString(),
              "F");
    EXPECT_EQ(sim.Manifests(chave), std::vector<std::string>{"210200/1"});
    // Its two duplicates became its payable titles.
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR T JOIN VELTA_MAT.NOTA_ENTRADA N"
                     " ON N.SEQUENCIAL_NOTA_ENTRADA = T.SEQUENCIAL_NOTA_ENTRADA"
                     " WHERE N.CHAVE_ACESSO_NFE = '" +
                     chave + "' AND T.VALOR = 500")
                  .AsInteger(),
              2);
    EXPECT_FALSE(l.Q_ImportaXML.Locate("chave", rtl::Variant(chave)));
}

}  // namespace
