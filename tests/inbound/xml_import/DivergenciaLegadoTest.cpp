// The legacy import's divergence report, reached by Ins on the screen (its
// button stays hidden): the company's rows of today, also those stamped with
// a time, each with the answer's text, without another day's or another
// company's; the footer's user; and no report left open after it.

#include <gtest/gtest.h>

#include <string>

#include "LegadoFixture.h"
#include "framework/global/Lookups.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrUtils.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

// The access keys of the rows: this beginning and 13 digits of their own.
const std::string kInicioChaveDivergencia = "3526061234567800019555001000000";

// Adds a fixed day, a second company and two answer texts to the legacy fixture, so that each test
// can place rows inside or outside the report's day and company.
class DivergenciaLegadoTest : public LegadoTest {
protected:
    DivergenciaLegadoTest() {
        // The report lists the rows of today, so the clock is fixed at 15/06/2026 14:00.
        rtl::SetClockOverride(rtl::EncodeDateTime(2026, 6, 15, 14, 0, 0, 0));
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (2, "
            "'FILIAL NORTE', '37148260000208', 'PA')");
        Exec(
            "INSERT INTO VELTA_MAT.DIVERGENCIAS_SEFAZ (CODIGO_RETORNO_SEFAZ, DESCRICAO_SEFAZ) "
            "VALUES (60801, 'Valor total difere dos itens'), (60802, 'Destinatario difere')");
    }
    // The override is global to the clock and would reach into later tests if it stayed set.
    ~DivergenciaLegadoTest() override { rtl::ClearClockOverride(); }
    // A row of the company on the day "dd/mm/yyyy hh:nn" of the key's end.
    void Divergencia(int empresa, const std::string& quando, const std::string& fimChave,
                     int codigo) {
        // The beginning has 31 digits, so with the 13 of fimChave the key reaches the 44 digits of
        // an NF-e key.
        Exec(
            "INSERT INTO VELTA_MAT.DIVERGENCIA_XML (DATA_IMPORTACAO, USUARIO_IMPORTACAO, "
            "CHAVE_NFE, CODIGO_EMPRESA, CODIGO_RETORNO_SEFAZ) VALUES (TO_DATE('" +
            quando + "', 'DD/MM/YYYY HH24:MI'), 'COMPRADOR', '" + kInicioChaveDivergencia +
            fimChave + "', " + std::to_string(empresa) + ", " + std::to_string(codigo) + ")");
    }
    // Ins on the screen; the report's page texts.
    std::string Relatorio(TF_Nota_Entrada_DE_PARA_Produtos& f) {
        std::string texto;
        // Registered before the key is pressed, because the preview opens during PressKey. The
        // script fills texto before PressKey returns, so capturing it by reference is sound.
        ui->ExpectModal("TF_Preview", [&texto](ui::Form& janela) {
            auto& preview = dynamic_cast<TF_Preview&>(janela);
            // The pages are generated first; Pages then returns what the loop reads.
            preview.ppViewer1.GeneratePages();
            const report::Document paginas = preview.ppViewer1.Pages();
            for (int i = 0; i < paginas.PageCount(); ++i)
                for (const std::string& t : paginas.Texts(i))
                    texto += t + "\n";
            janela.SetModalResult(ui::mrCancel);
        });
        PressKey(f, ui::VK_INSERT);
        return texto;
    }
};

TEST_F(DivergenciaLegadoTest, InsListsTheCompanysDivergencesOfTodayWithTheirTexts) {
    // Midnight and 09:45 both belong to the day; the third row falls on the day before and the
    // fourth belongs to company 2.
    Divergencia(1, "15/06/2026 00:00", "1111111111111", 60801);
    Divergencia(1, "15/06/2026 09:45", "2222222222222", 60802);
    Divergencia(1, "14/06/2026 16:00", "3333333333333", 60801);
    Divergencia(2, "15/06/2026 10:00", "4444444444444", 60801);
    auto& f = NfeLegadaMapeada();
    // The button is hidden though it has its caption, so Ins is the way to the report here.
    EXPECT_FALSE(f.B_Novo.Visible());
    EXPECT_EQ(f.B_Novo.Caption(), "&Imprimir Divergencias");
    const std::string texto = Relatorio(f);
    EXPECT_NE(texto.find("RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA\n"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("Empresa:\nFRIGORIFICO TESTE\n"), std::string::npos) << texto;
    // The row prints its date without the time, so the rows of 00:00 and 09:45 begin alike and
    // differ in code, text and key.
    const auto primeira =
        texto.find("15/06/2026\nCOMPRADOR\n60801\nValor total difere dos itens\n" +
                   kInicioChaveDivergencia + "1111111111111\n");
    const auto segunda = texto.find("15/06/2026\nCOMPRADOR\n60802\nDestinatario difere\n" +
                                    kInicioChaveDivergencia + "2222222222222\n");
    ASSERT_NE(primeira, std::string::npos) << texto;
    ASSERT_NE(segunda, std::string::npos) << texto;
    // The row of 60801, stamped earlier, must come before the one of 60802.
    EXPECT_LT(primeira, segunda);
    // The key's ending is enough to find a row, since each row has its own repeated digit.
    EXPECT_EQ(texto.find("3333333333333"), std::string::npos) << texto;
    EXPECT_EQ(texto.find("4444444444444"), std::string::npos) << texto;
    // The label stands twice because the value itself also begins with "Usuário: "; the database
    // user is trimmed before the comparison.
    EXPECT_NE(texto.find("Sistemas Corporativos - VELTA\nUsuário:\nUsuário: " +
                         rtl::Trim(UsuarioBanco()) + "\nEmissão:\n15/06/2026"),
              std::string::npos)
        << texto;
    EXPECT_NE(texto.find("Página 1 de 1"), std::string::npos) << texto;
    // The query must be closed once the preview is gone, or it would stay open behind the form.
    EXPECT_FALSE(f.Q_Divergencia.Active());
}

TEST_F(DivergenciaLegadoTest, ADayWithoutDivergencesShowsAnEmptyReportAndAgainOnTheNextIns) {
    auto& f = NfeLegadaMapeada();
    // The second round on the same form shows that the first report left nothing behind that
    // blocks another one.
    for (int vez = 0; vez < 2; ++vez) {
        const std::string texto = Relatorio(f);
        // COMPRADOR is the user Divergencia writes into each row; no row was added here, so the
        // name must be missing.
        EXPECT_EQ(texto.find("COMPRADOR"), std::string::npos) << texto;
    }
    EXPECT_FALSE(f.Q_Divergencia.Active());
}

}  // namespace
