// The advance-invoice search of "Faturamento Antecipado" and the DANFE
// export of the "Consulta" page through the fiscal kit.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../ConsoleFixture.h"
#include "billing/console/U_FaturamentoAntecipadoContainer.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Dialogs.h"
#include "support/net/FakeHttpServer.h"

using namespace velta;
using namespace velta::test;

namespace {

// Checks two console routes on one seeded company, load 201 and its approved order 2011, each with
// its own fixture. The advance-invoice tests mark the order's container as billed in advance and
// drive the search form from inside the console's billing click, then read which note was tied to
// the order. The DANFE tests store an authorised XML on notes of a billed order, point the kit at
// a temporary folder and read back the PDF or zip. Expected dialogs are queued before the click
// that raises them, and data is written before the console is opened.
std::string Le(const std::string& caminho) {
    std::ifstream f(caminho, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class AdvanceAndDanfeTest : public ConsoleTest {
protected:
    void SetUp() override {
        Empresa(1, "Frigorífico Teste", "FRIG",
                "IDENTIFICACAO_AMBIENTE_NFE = 1, DESABILITAR_PESAGEM_BALANCAO = 1");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF) VALUES (1, "
            "'Açougue Um', 'SP')");
        Romaneio(201, "PLACA_VEICULO = 'ABC1D23', UF_PLACA = 'SP', NUMERO_LACRE = 'L1'");
        Pedido(2011, 201, "A", "CODIGO_CLIENTE = 1");
        // With no WHERE, this prices the items that exist now, those of order 2011. Orders that a
        // derived SetUp adds later keep the price their helper gave them.
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET VALOR_UNITARIO = 10");
    }
    std::int64_t Conta(const std::string& sql) { return Scalar(sql).AsInteger(); }
};

// ---- the search of the advance invoice ------------------------------------------

class AdvanceSearchTest : public AdvanceAndDanfeTest {
protected:
    // The container row must find order 2011 already in place, so the base SetUp runs first. Its
    // FATURAMENTO_ANTECIPADO = 1 is what makes billing load 201 open the advance-invoice form.
    void SetUp() override {
        AdvanceAndDanfeTest::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO, "
            "FATURAMENTO_ANTECIPADO) VALUES (1, 2011, 1)");
        // The client's invoices: authorised 10 days ago, authorised today,
        // in contingency ("D", emission 2) 3 days ago, a normal one still in
        // "D", and one whose own order belongs to a container.
        Nota(9001, 9999, 0, "I", "A", 1, -10);
        Nota(9002, 9999, 0, "I", "A", 1, 0);
        Nota(9003, 9999, 0, "I", "D", 2, -3);
        Nota(9004, 9999, 0, "I", "D", 1, -1);
        Nota(9005, 9005, 0, "I", "A", 1, -2);
        // Container 2 holds order 9005, the order of note 9005. That tie alone keeps the note out
        // of the search, since it is authorised and only two days old.
        Exec("INSERT INTO VELTA_VEN.CONTAINER (ID_CONTAINER, SEQUENCIAL_PEDIDO) VALUES (2, 9005)");
        // Runs after the five notes because it has no WHERE: it gives them client 1, the client of
        // order 2011, and turns the load number 0 passed to Nota into NULL.
        Exec("UPDATE VELTA_MAT.NOTA_SAIDA SET CODIGO_CLIENTE = 1, SEQUENCIAL_ROMANEIO = NULL");
        AbreTodos();
        Marca(201);
    }
    // The notes the search lists, in its order.
    static std::string Listadas(TF_PesquisaGlobal5& pesquisa) {
        // Reads the first column of each row and puts a space after it, so two rows give "9002
        // 9003 " and an empty result gives an empty text.
        std::string texto;
        for (pesquisa.Query.First(); !pesquisa.Query.Eof(); pesquisa.Query.Next())
            texto += pesquisa.Query.Fields(0).AsString() + " ";
        // Back to the first row, so that a caller's Next lands on the second one.
        pesquisa.Query.First();
        return texto;
    }
};

TEST_F(AdvanceSearchTest, ThePeriodNeedsBothDatesAndNarrowsTheChoosableInvoices) {
    ui->ExpectModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
        // The form opens with the period ticked and no dates, so the first click on the search
        // button is refused instead of opening the search.
        ASSERT_TRUE(d.ckbPeriodo.Checked());
        ui->ExpectMessage(
            "ATENÇÃO! É necessário preencher a Data Inicial e a Data Final. Por favor "
            "verifique.");
        // The focus goes to the start date: the empty invoice field it
        // leaves finds no invoice.
        ui->ExpectMessage("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.");
        Click(d.btnNotaFiscal);
        ui.Verify();

        const rtl::TDateTime hoje = rtl::DateOf(rtl::Now());
        // Five days back to today takes in 9002 (today) and 9003 (3 days ago) and leaves out 9001
        // (10 days ago). Notes 9004 and 9005 lie inside the period, so their absence comes from
        // the other conditions.
        d.edtDataInicial.SetDate(hoje - 5);
        d.edtDataFinal.SetDate(hoje);
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(f);
            // Newest exit first; the normal "D", the container's and the
            // one outside the period are not offered.
            EXPECT_EQ(Listadas(pesquisa), "9002 9003 ");
            EXPECT_EQ(pesquisa.DBGrid1.Columns(0).Caption(), "Nota Saída");
            EXPECT_EQ(pesquisa.DBGrid1.Columns(1).Caption(), "Data Saída");
            // Moves from 9002 to 9003 before OK, which shows that the current row is returned and
            // not simply the first.
            pesquisa.Query.Next();
            Click(pesquisa.B_OK);
        });
        Click(d.btnNotaFiscal);
        ui.Verify();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 9003);
        EXPECT_EQ(d.edtNotaFiscal.Text(), "9003");
        EXPECT_EQ(d.txtNotaFiscal.Caption().substr(0, 5), "9003-");

        // Without the period every date is searched; F3 is the button.
        d.ckbPeriodo.Toggle();
        // Unticking the period also clears both the start date typed above and its effect on the
        // search, so 9001 comes back into the list below.
        EXPECT_EQ(d.edtDataInicial.Date(), 0);
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& f) {
            auto& pesquisa = dynamic_cast<TF_PesquisaGlobal5&>(f);
            EXPECT_EQ(Listadas(pesquisa), "9002 9003 9001 ");
            // The last row is 9001, the note that the period had hidden.
            pesquisa.Query.Last();
            Click(pesquisa.B_OK);
        });
        // The key is pressed with the focus in the invoice field, where F3 does the work of the
        // button.
        d.edtNotaFiscal.SetFocus();
        PressKey(d, ui::VK_F3);
        ui.Verify();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 9001);
        Click(d.B_Confirma);
    });
    Click(console->b_faturar);
    ui.Verify();
    // The tie goes to the last choice, 9001, and not to 9003, which was chosen first and then
    // replaced.
    EXPECT_EQ(Scalar("SELECT SEQUENCIAL_PEDIDO_FATURADO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = 9001")
                  .AsInteger(),
              2011);
}

TEST_F(AdvanceSearchTest, LeavingTheFieldEmptyOrCancellingTheSearchChoosesNothing) {
    ui->ExpectModal("TF_FaturamentoAntecipadoContainer", [&](ui::Form& form) {
        auto& d = dynamic_cast<TF_FaturamentoAntecipadoContainer&>(form);
        ui->ExpectMessage("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.");
        // The exit handler is called directly, as if the focus left the field, with the field
        // still empty.
        d.edtNotaFiscalExit(&d.edtNotaFiscal);
        ui.Verify();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0);
        // A normal-emission note still in "D" is not found by its number.
        ui->ExpectMessage("ATENÇÃO! Nota Fiscal não localizada. Por favor verifique.");
        Fill(d.edtNotaFiscal, "9004");
        d.edtNotaFiscalExit(&d.edtNotaFiscal);
        ui.Verify();
        // With the period unticked the search opens without dates, so the Escape below is the only
        // reason nothing gets chosen.
        d.ckbPeriodo.Toggle();
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form& f) { PressKey(f, ui::VK_ESCAPE); });
        Click(d.btnNotaFiscal);
        ui.Verify();
        EXPECT_EQ(d.SequencialNotaFiscalAntecipada, 0);
        Click(d.B_Sair);
    });
    Click(console->b_faturar);
    // Leaving by B_Sair ties no note at all, so the count runs over the whole table.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE "
                    "SEQUENCIAL_PEDIDO_FATURADO IS NOT NULL"),
              0);
}

// ---- the DANFE export -------------------------------------------------------------

class DanfeExportTest : public AdvanceAndDanfeTest {
protected:
    void SetUp() override {
        AdvanceAndDanfeTest::SetUp();
        std::ofstream(kit.File("nfeConfig.ini")) << "[NFe]\nAmbiente=2\n";
        // The environment belongs to the whole process, so the folder must be in place before the
        // export and be taken out again in TearDown.
        setenv("VELTA_KIT_DIR", kit.Path().c_str(), 1);
        Exec("INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO) VALUES (1, '')");
        Pedido(3001, 201, "F");
    }
    void TearDown() override {
        unsetenv("VELTA_KIT_DIR");
        AdvanceAndDanfeTest::TearDown();
    }
    // Nota creates the note with its NF-e, and the UPDATE then finds the NF-e by the same number.
    // The XML goes in as a parameter because its text is long and full of quotes.
    void NotaXml(int id, const std::string& chave, const std::string& xml) {
        Nota(id, 3001, 201, "I");
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("XML").SetAsMemo(xml);
        p.CreateParam("ID").SetAsFloat(id);
        Db().ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET CHAVE_ACESSO = :CHAVE, ARQUIVO_NFE = :XML "
            "WHERE ID_NOTA_FISCAL = :ID",
            p);
    }
    void Exporta(const std::string& mensagem) {
        console->pgcPrincipal.ClickTab(&console->tbsConsulta);
        // Toggle flips the filter, so a second call on the same console would switch it off again.
        console->cbAutorizadasConsulta.Toggle();
        console->btnSelecionarTodosConsulta.Click();
        ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
        ui->ExpectMessageContaining(mensagem);
        Click(console->cxButton7);
        ui.Verify();
    }
    // The text of a PDF, through pdftotext.
    std::string TextoPdf(const std::string& pdf) {
        const std::string saida = pasta.File("texto.txt");
        // A zero status needs pdftotext on the machine; a missing tool fails here and not in the
        // text comparison.
        EXPECT_EQ(std::system(("pdftotext -layout '" + pdf + "' '" + saida + "'").c_str()), 0);
        return Le(saida);
    }
    static constexpr const char* kChave = "41170706117473000150550010000463202612756525";
    static std::string Amostra() {
        return Le(std::string(VELTA_DATA_DIR) + "/fiscal/samples/" + kChave + "-procNFe.xml");
    }
    velta::testing::TempDir kit;
    velta::testing::TempDir pasta;
};

TEST_F(DanfeExportTest, OneNoteWritesTheKitsPdfNamedByItsKey) {
    const std::string xml = Amostra();
    ASSERT_FALSE(xml.empty());
    NotaXml(8001, kChave, xml);
    AbreTodos();
    console->combo_empresas.SetEditValue(1.0);
    Exporta("Danfe(s) exportado(s) com sucesso!");
    const std::string pdf = pasta.File(std::string(kChave) + ".pdf");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(Le(pdf).substr(0, 5), "%PDF-");
    // The DANFE prints the 44-digit key in eleven groups of four, so the search text is kChave
    // with spaces.
    EXPECT_NE(TextoPdf(pdf).find("4117 0706 1174 7300 0150 5500 1000 0463 2026 1275 6525"),
              std::string::npos);
    // The ticked notes pass through key list 22, which must be empty again once the export ends.
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 22"), 0);
}

TEST_F(DanfeExportTest, TwoNotesGoIntoTheDanfeZipAndAFailingOneIsNamed) {
    const std::string xml = Amostra();
    NotaXml(8001, kChave, xml);
    // The key differs from kChave in its 34th digit only, 1 for 0, while the XML is the same. The
    // two entry names can therefore come only from the stored CHAVE_ACESSO.
    NotaXml(8002, "4117070611747300015055001000046321" + std::string("2612756525"), xml);
    AbreTodos();
    console->combo_empresas.SetEditValue(1.0);
    Exporta("Danfe(s) exportado(s) com sucesso!");
    const std::string zip = pasta.File("ArquivosCompactados - Danfe.zip");
    ASSERT_TRUE(std::filesystem::exists(zip));
    const std::string lista = pasta.File("lista.txt");
    EXPECT_EQ(std::system(("unzip -Z1 '" + zip + "' > '" + lista + "'").c_str()), 0);
    EXPECT_EQ(Le(lista),
              std::string(kChave) + ".pdf\n41170706117473000150550010000463212612756525.pdf\n");
    EXPECT_EQ(std::system(("unzip -tq '" + zip + "' >/dev/null").c_str()), 0);

    // A note whose XML the kit cannot read: the failure with its cause.
    std::filesystem::remove(zip);
    // The XML is present but holds no note, so the export still asks for the folder and fails only
    // when the DANFE is made.
    Exec("UPDATE VELTA_NFE.NOTA_FISCAL SET ARQUIVO_NFE = '<nfeProc/>' WHERE ID_NOTA_FISCAL = 8002");
    // The steps are written out because Exporta would toggle the authorised filter off and expect
    // the success message.
    console->btnSelecionarTodosConsulta.Click();
    ui->ExpectFileDialog(ui::FileDialogRequest::Kind::Folder).AnswerPaths({pasta.Path()});
    ui->ExpectMessageContaining(" Falha ao obter a DANFE da NFe!");
    Click(console->cxButton7);
    ui.Verify();
    EXPECT_EQ(Conta("SELECT COUNT(1) FROM VELTA.CLAUSULA_IN WHERE CHAVE = 22"), 0);
}

}  // namespace
