// The demo data set's freight bills: the own carrier's load offers
// "Gerar CTRC" on the invoiced notes; the bills are listed in their three
// situations, previewed as a PDF and printed to the configured queue.

#include <gtest/gtest.h>

#include "ConsoleFixture.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "logistics/freight/U_Fretes_CTRC.h"
#include "logistics/freight/U_Fretes_CTRC_Titulo.h"
#include "platform/report/support/Spooler.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;
using namespace velta::test;

namespace {

// Runs the demo data through the real screens with a recorder standing in for the global print
// service, so a preview lands in `pdf` and a print in `bytes` instead of reaching a printer. The
// fixture loads the data, installs the recorder and puts the previous service back at the end. The
// one test goes from the invoiced notes to the freight list, where it previews and prints bill
// 7201 and reports on bill 7202. Its steps share one database and one list: the queries on 7201
// hold only once the print has run.
class Gravador : public textprint::PrintService {
public:
    bool Setup(textprint::TextPrinter&) override { return true; }
    void Preview(const textprint::TextPrinter& p) override { pdf = p.PreviewPdf(); }
    void Print(std::string_view data, const report::SpoolTarget&) override { bytes = data; }
    std::string pdf;
    std::string bytes;
};

class DemoFretesTest : public ConsoleTest {
protected:
    void SetUp() override {
        DadosDemo();
        auto g = std::make_unique<Gravador>();
        // Ownership moves into the print service on the next statement, so this plain pointer is
        // the test's only way to the recorded bytes. It stays valid until TearDown puts the
        // previous service back.
        gravador = g.get();
        anterior = textprint::SetPrintService(std::move(g));
    }
    void TearDown() override {
        // Null when the test stopped before creating the list; otherwise the list goes before the
        // base fixture is taken down.
        if (lista != nullptr)
            ui::Free(lista);
        textprint::SetPrintService(std::move(anterior));
        ConsoleTest::TearDown();
    }
    Gravador* gravador = nullptr;
    std::unique_ptr<textprint::PrintService> anterior;
    TF_Fretes_CTRC* lista = nullptr;
};

TEST_F(DemoFretesTest, FretesDaDemonstracao) {
    TF_Faturamento& c = Abre();
    for (ui::KitCheckBox* cb :
         {&c.cbPendentes, &c.cbAptosFaturar, &c.cbFaturados, &c.cbAutorizados})
        cb->SetChecked(true);
    c.combo_empresas.SelectKey(1);
    // A period of the person's own.
    c.ComboPeriodo.SetItemIndex(6);
    // Both ends follow the current date, so the period moves along with the calendar.
    c.DataInicial.SetDate(rtl::Date() - 8);
    c.DataFinal.SetDate(rtl::Date());
    c.B_Localiza.Click();
    ASSERT_TRUE(c.Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(7210)));
    F_Nota_Faturada->Show();
    ASSERT_TRUE(F_Nota_Faturada->b_Exportacao_Frete.Visible());
    EXPECT_EQ(F_Nota_Faturada->b_Exportacao_Frete.Caption(), "Gerar CTRC");
    F_Nota_Faturada->Close();

    lista = ui::Create<TF_Fretes_CTRC>(nullptr);
    // The boxes are set before Show; the three rows expected below include the printed and the
    // cancelled bill.
    lista->cbImpressos.SetChecked(true);
    lista->cbCancelados.SetChecked(true);
    lista->Show();
    ASSERT_EQ(lista->Q_Fretes.RecordCount(), 3);
    ASSERT_TRUE(lista->PosicionaFrete(7201));
    lista->DBGrid1.SetCurrentRowSelected(true);
    Click(lista->B_Visualiza);
    EXPECT_EQ(gravador->pdf.substr(0, 4), "%PDF");
    // Found and selected afresh, so the print does not depend on the cursor or selection the
    // preview left behind.
    ASSERT_TRUE(lista->PosicionaFrete(7201));
    lista->DBGrid1.SetCurrentRowSelected(true);
    // Freight between companies of the group: the inbound note's data.
    ui->ExpectModal("TF_Fretes_CTRC_Titulo", [](ui::Form& form) {
        // A cast to a reference throws std::bad_cast if another form opens under this expectation.
        auto& t = dynamic_cast<TF_Fretes_CTRC_Titulo&>(form);
        EXPECT_EQ(t.gb_Pagar.Caption(), "Nota de Entrada");
        EXPECT_FALSE(t.gb_Receber.Visible());
        Fill(t.edt_ObjetoCusto, "1");
        Click(t.B_OK);
    });
    Click(lista->B_Print);
    EXPECT_FALSE(gravador->bytes.empty());
    // Printing also writes an inbound note and stores its key on the bill, which the join follows.
    // The two 7201 are different keys, one of the bill and one of the supplier.
    EXPECT_EQ(
        Scalar(
            "SELECT COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA N JOIN VELTA_PEC.FRETE_CTRC F "
            "ON F.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA WHERE "
            "F.ID_FRETE_CTRC = 7201 AND N.CODIGO_FORNECEDOR = 7201 AND N.NOTA_ENTRADA IS NOT NULL")
            .AsFloat(),
        1);
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 7201").AsString(),
        "I");
    // The printed bill's manifest report.
    ASSERT_TRUE(lista->PosicionaFrete(7202));
    lista->DBGrid1.SetCurrentRowSelected(true);
    Click(lista->B_ImprimeManifesto);
    EXPECT_EQ(lista->RDprint.Pages().size(), 1u);
    EXPECT_FALSE(lista->RDprint.Pages()[0].Row(9).empty());
}

}  // namespace
