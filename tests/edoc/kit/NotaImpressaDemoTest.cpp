// The demo database: the Ponta Porã branch prints its invoices on forms. From
// its billing console, "eDoc" on load 36100 opens the kit console with the
// printed-invoice buttons, and "Imprime"
// prints the three typing invoices on the export category's stored layout
// with the header's words, VAT, carrier, driver, export and footer lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../ImpressoraGravada.h"
#include "../KitConsoleDemo.h"
#include "billing/console/U_Faturamento.h"
#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "platform/ui/Application.h"
#include "platform/ui/KitGrid.h"

using namespace velta;
using namespace velta::test;

TEST_F(KitConsoleDemo, ThePontaPoraBranchPrintsItsLoadOnTheExportLayout) {
    // The first company keeps its electronic invoices.
    EXPECT_EQ(Coluna("VELTA_VEN.PARAMETROS", "CODIGO_EMPRESA", 1, "UTILIZA_NFE"), "1");
    // The document server's address, as velta-host writes it.
    base.ExecSQL(
        "UPDATE VELTA_NFE.PARAMETROS SET EDOC_HOST = '127.0.0.1', EDOC_PORTA = '9', EDOC_SENHA = "
        "'segredo' WHERE CODIGO_EMPRESA = 3");
    base.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(3); END;");
    ImpressoraGravada impressora;
    // The billing console of the branch lists its billed load; "eDoc" opens
    // the kit console on it.
    auto* faturamento = ui::App().CreateForm<TF_Faturamento>();
    F_Faturamento = faturamento;
    faturamento->Show();
    faturamento->cbFaturados.SetChecked(true);
    faturamento->B_Localiza.Click();
    ui::GridTableView& lista = faturamento->cxGrid1DBTableView1;
    int linha = -1;
    for (int r = 0; r < lista.RecordCount(); ++r)
        if (lista.Value(r, *lista.ColumnByFieldName("SEQUENCIAL_ROMANEIO")).AsFloat() == 36100)
            linha = r;
    ASSERT_GE(linha, 0) << "load 36100 not listed";
    lista.ClickCell(linha, *lista.ColumnByFieldName("SELECAO_EDOC"));
    AoAbrir(ui, [&](TF_eDoc_Nativo& f) {
        EXPECT_TRUE(f.Pnl_Impressao.Visible());
        EXPECT_TRUE(f.btnImprimeNota.Visible());
        ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& d) {
            auto& dialogo = dynamic_cast<TF_eDocValidaNumeroNota&>(d);
            Fill(dialogo.Edit1, "501");
            Click(dialogo.SpeedButton2);
        });
        Click(f.btnImprimeNota);
    });
    Click(faturamento->b_eDoc);
    ui.Verify();
    ui::Free(faturamento);

    ASSERT_EQ(impressora.documentos.size(), 3u);
    auto tem = [](const std::vector<std::string>& t, const std::string& s) {
        return std::find(t.begin(), t.end(), s) != t.end();
    };
    const auto nota501 = impressora.documentos[0].Texts(0);
    for (const char* texto : {
             "FRIGODEMO PONTA PORÃ - NOTA FISCAL / FACTURA / INVOICE",
             "501",
             "80012345-6",
             "CREDITO",
             "60",
             "cuarenta y ocho mil doscientos cincuenta dólares con cuarenta centavos",
             "forty-eight thousand two hundred fifty dollars and forty cents",
             "1.225,01",
             "1.980,00",
             "3.205,01",
             "43.250,40",
             "Transportes Fronteira Ltda",
             "SCANIA",
             "João Batista Ferreira",
             "001234567 SSP/MS",
             "PONTA PORA",
             "ASUNCION",
             "Free Carrier",
             "INV-36001",
             "Contrafilé bovino congelado",
             "EMBARQUE No.: 36100 Pedido: 36001 NF: 501",
         })
        EXPECT_TRUE(tem(nota501, texto)) << texto << " in " << ::testing::PrintToString(nota501);
    const auto nota502 = impressora.documentos[1].Texts(0);
    for (const char* texto : {"MSC ALBA", "Cost and Freight", "MSCU1234565",
                              "EMBARQUE No.: 36100 Pedido: 36002 NF: 502"})
        EXPECT_TRUE(tem(nota502, texto)) << texto << " in " << ::testing::PrintToString(nota502);
    const auto nota503 = impressora.documentos[2].Texts(0);
    for (const char* texto : {"CONTADO", "quince millones setecientos cincuenta mil guaraníes"})
        EXPECT_TRUE(tem(nota503, texto)) << texto << " in " << ::testing::PrintToString(nota503);
    for (int id : {36100, 36101, 36102})
        EXPECT_EQ(Coluna("VELTA_NFE.NOTA_FISCAL", "ID_NOTA_FISCAL", id, "SITUACAO"), "A") << id;
}
