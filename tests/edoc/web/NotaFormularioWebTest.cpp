// Printed-invoice mode of the web-API console (a company without NF-e):
// after the number confirmation each typing invoice prints on its category's
// stored layout through the pipelines the layout names and becomes printed;
// a category without layout stops the run keeping what printed; "Integral"
// cancels a printed invoice in the database.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../ImpressoraGravada.h"
#include "ConsoleWebFixture.h"
#include "DemoWebFixture.h"
#include "edoc/utilities/U_eDocNFeCancelamento.h"
#include "edoc/utilities/U_eDocValidaNumeroNota.h"
#include "platform/db/Params.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/ui/KitGrid.h"

namespace velta::test {
namespace {

// A stored layout: its title and the invoice's number from "RBpp_NotaFiscal".
std::string LayoutNotaWeb(const std::string& titulo) {
    // Builds the layout in code and returns it as JSON, the form in which it is stored in the
    // LAYOUT column. The fixed title tells which layout was used; the number shows which invoice
    // was printed.
    report::Report r(titulo);
    r.DataPipeline = "RBpp_NotaFiscal";
    r.AddBand(report::BandKind::Title, "Titulo", 10).Add<report::Label>("lblTitulo").Caption =
        titulo;
    auto& numero =
        r.AddBand(report::BandKind::Detail, "Detalhe", 6).Add<report::DBText>("dbNumero");
    // The pipeline name has to be the one under which the console supplies the invoice; the report
    // and this field both refer to it by that text.
    numero.DataPipeline = "RBpp_NotaFiscal";
    numero.DataField = "NUMERO_DOCUMENTO";
    numero.Width = 40;
    return r.SaveToJson();
}

bool TemNotaWeb(const std::vector<std::string>& textos, const std::string& texto) {
    // Compares whole texts, so "102" is not found inside a longer text such as "1020".
    return std::find(textos.begin(), textos.end(), texto) != textos.end();
}

class NotaFormularioWeb : public ConsoleWebTest {
protected:
    void SetUp() override {
        ConsoleWebTest::SetUp();
        // Turning off the electronic invoice for company 1 is what puts the console into printed
        // mode, so it is done before any console is created.
        Exec("UPDATE VELTA_VEN.PARAMETROS SET UTILIZA_NFE = 0 WHERE CODIGO_EMPRESA = 1");
        db::Params p;
        // The layout travels as a bound parameter, so no quote or colon in the JSON can be taken
        // as part of the SQL.
        p.CreateParam("LAYOUT").SetAsString(LayoutNotaWeb("MODELO WEB"));
        Db().ExecSQL(
            "INSERT INTO VELTA_FIS.LAYOUT_NOTA_FISCAL (ID_LAYOUT_NOTA_FISCAL, DESCRICAO, LAYOUT) "
            "VALUES (1, 'MODELO WEB', :LAYOUT)",
            p);
        // Category 3 has no layout on purpose: it is where the printing run has to stop.
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "ID_LAYOUT_NOTA_FISCAL) VALUES (1, 'VENDA', 1), (3, 'BONIFICACAO', NULL)");
        Romaneio(1);
        // Gives invoices 1 to 3 the numbers 101 to 103, all typed. The first two use category 1
        // with a layout; the last uses category 3, so two prints come before the stop.
        for (int i = 1; i <= 3; ++i) {
            Nota(i, 100 + i, 1, "D");
            Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET CATEGORIA = " + std::string(i == 3 ? "3" : "1") +
                 " WHERE ID_NOTA_FISCAL = " + std::to_string(i));
        }
    }
    std::int64_t Impressas() {
        // A printed invoice takes status 'A' in this mode, so counting that status counts the
        // printed ones.
        return Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE SITUACAO = 'A'");
    }
    // The console on load 1, `acao` run while it is shown.
    void NaCargaFormulario(std::function<void(TF_eDoc&)> acao) {
        // The action must be registered and the load listed before the console is called, because
        // the action runs during that last call.
        AoAbrirWeb(ui, std::move(acao));
        Chave14(1);
        CriaWeb().gerenciarRomaneio();
    }
    ImpressoraGravada impressora;
};

TEST_F(NotaFormularioWeb, TheConfirmedRunPrintsOnTheLayoutAndStopsAtACategoryWithout) {
    NaCargaFormulario([&](TF_eDoc& c) {
        EXPECT_TRUE(c.Pnl_Impressao.Visible());
        EXPECT_FALSE(c.Panel1.Visible());
        c.b_SelecionarTodos.Click();
        // Anything but OK on the number prints nothing.
        ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& f) { f.Close(); });
        Click(c.btnImprimeNota);
        EXPECT_TRUE(impressora.documentos.empty());
        ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(f);
            // The dialog proposes 101, the lowest number of the selection, and the same number is
            // typed to confirm it.
            EXPECT_EQ(d.v_numero_nota, 101);
            Fill(d.Edit1, "101");
            Click(d.SpeedButton2);
        });
        ui->ExpectMessage("Layout não cadastrado na Categoria BONIFICACAO! Por favor, verifique!");
        Click(c.btnImprimeNota);
    });
    // Invoices 101 and 102 were printed before 103 stopped the run. Their new status is kept, and
    // the third stays typed.
    ASSERT_EQ(impressora.documentos.size(), 2u);
    EXPECT_TRUE(TemNotaWeb(impressora.documentos[0].Texts(0), "MODELO WEB"));
    EXPECT_TRUE(TemNotaWeb(impressora.documentos[1].Texts(0), "102"))
        << ::testing::PrintToString(impressora.documentos[1].Texts(0));
    EXPECT_EQ(Impressas(), 2);
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 3 AND "
                    "SITUACAO = 'D'"),
              1);
}

TEST_F(NotaFormularioWeb, APrintedSelectionIsRefusedAndIntegralCancelsAPrintedInvoice) {
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET SITUACAO = 'A' WHERE ID_NOTA_FISCAL = 1");
    Exec("INSERT INTO VELTA_MAT.ESTADO (UF, FUSO_HORARIO) VALUES ('SP', '-03:00')");
    NaCargaFormulario([&](TF_eDoc& c) {
        EXPECT_FALSE(c.BtnCancelaFormulario.Enabled());
        // Ticking everything includes invoice 1, which is already printed. That one is enough to
        // refuse the whole selection, although the other two are typed.
        c.b_SelecionarTodos.Click();
        ui->ExpectMessage("Atenção! Somente é permitido imprimir Notas em Digitação!");
        Click(c.btnImprimeNota);
        c.b_DesmarcarTodos.Click();
        // With all marks cleared, a click on the SEL cell of the first row ticks invoice 1 alone,
        // the one whose cancellation is checked at the end.
        c.DBTVRomaneio.ClickCell(0, *c.DBTVRomaneio.ColumnByFieldName("SEL"));
        ui->ExpectMessage("Deseja realmente Cancelar esta(s) Nota(s)?").Answer(ui::mrYes);
        ui->ExpectModal("TF_eDocCancelamento", [](ui::Form& d) {
            // The dialog is expected under the name TF_eDocCancelamento, but its class is
            // TF_eDocNFeCancelamento. The cast throws if a form of another class opens under that
            // name.
            auto& dialogo = dynamic_cast<TF_eDocNFeCancelamento&>(d);
            EXPECT_EQ(dialogo.imprime, 0);
            Fill(dialogo.MemoJustificativaCancelamento, "Nota impressa com erro de valor");
            Click(dialogo.B_OK);
        });
        Click(c.BtnCancelaIntegral);
        EXPECT_TRUE(c.BtnCancelaIntegral.Enabled());
    });
    EXPECT_TRUE(impressora.documentos.empty());
    // The cancellation shows in the database alone: the status becomes "C" and the typed reason is
    // stored, while the recorder stays empty.
    EXPECT_EQ(
        Scalar("SELECT SITUACAO FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 1").AsString(),
        "C");
    EXPECT_EQ(Scalar("SELECT JUSTIFICATIVA_CANCELAMENTO FROM VELTA_NFE.NOTA_FISCAL WHERE "
                     "ID_NOTA_FISCAL = 1")
                  .AsString(),
              "Nota impressa com erro de valor");
}

// The demo's Dourados branch: a web-console company in printed-invoice mode
// prints load 53000 on its category's stored layout.
class NotaFormularioDemoWeb : public DemoWeb {};

TEST_F(NotaFormularioDemoWeb, TheDouradosLoadPrintsOnItsCategoryLayout) {
    ImpressoraGravada impressora;
    // Lists the load under key 14 before the console opens, as the other tests do through Chave14.
    InsereClausulaIn(14, 53000);
    AoAbrirWeb(ui, [&](TF_eDoc& c) {
        ASSERT_TRUE(c.Pnl_Impressao.Visible());
        c.b_SelecionarTodos.Click();
        ui->ExpectModal("TF_eDocValidaNumeroNota", [](ui::Form& f) {
            auto& d = dynamic_cast<TF_eDocValidaNumeroNota&>(f);
            Fill(d.Edit1, "5301");
            Click(d.SpeedButton2);
        });
        Click(c.btnImprimeNota);
    });
    // The console comes from the factory here, not from CriaWeb. The cast gives null if the
    // factory picked another kind of console, and the assert then stops before the call.
    auto* web = dynamic_cast<TF_eDoc*>(criarGerenciadorEdoc(0, 53000));
    ASSERT_NE(web, nullptr);
    web->gerenciarRomaneio();
    // One document for each of the load's invoices, 53000 and 53001, both checked as printed
    // below.
    ASSERT_EQ(impressora.documentos.size(), 2u);
    const auto textos = impressora.documentos[0].Texts(0);
    EXPECT_TRUE(TemNotaWeb(textos, "FRIGODEMO DOURADOS - NOTA FISCAL"))
        << ::testing::PrintToString(textos);
    EXPECT_TRUE(TemNotaWeb(textos, "Picanha bovina resfriada"));
    EXPECT_EQ(Coluna(53000, "SITUACAO"), "A");
    EXPECT_EQ(Coluna(53001, "SITUACAO"), "A");
}

}  // namespace
}  // namespace velta::test
