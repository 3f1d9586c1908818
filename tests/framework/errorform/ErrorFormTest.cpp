// The error form as the application's exception handler, on a real
// database: the database's wording shown, the raw text kept for copying,
// the accounting path of "CTB_ONLINE" errors, and a wording query that fails.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/report/ServicoDeRelatorio.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using velta::ui::App;
using velta::ui::Form;

namespace {

// Keeps the texts of every page a report sends to the printer.
class ImpressoraDeTeste : public test::ServicoDeRelatorio {
public:
    // Keeps a reference, so the vector must outlive the service; the test takes the service out
    // again before its vector goes.
    explicit ImpressoraDeTeste(std::vector<std::string>& textos) : textos_(textos) {}
    void Print(const report::Document& documento, const report::SpoolTarget&) override {
        for (int p = 0; p < documento.PageCount(); ++p)
            for (const std::string& t : documento.Texts(p))
                textos_.push_back(t);
    }

private:
    std::vector<std::string>& textos_;
};

// Installs the error form as the application's exception handler over a test database, so a test
// can raise an error and look at the window, the clipboard and the tables afterwards.
class ErrorFormTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        F_Erro = erro.get();
        // Looks F_Erro up when an error arrives, not when the handler is installed, so the global
        // must be set for as long as errors are dispatched.
        App().OnException = [](ui::Component* s, const std::exception& e) {
            F_Erro->Translate(s, e);
        };
    }
    void TearDown() override {
        // Clears just the global pointer; the form belongs to erro and is destroyed with the
        // fixture.
        F_Erro = nullptr;
        UiTest::TearDown();
    }
    // An error reaching the application's message handling.
    void Falha(const std::string& mensagem) {
        // Throwing inside Dispatch brings the text to the OnException handler set in SetUp,
        // instead of calling Translate directly.
        App().Dispatch([&mensagem] { throw rtl::EDatabaseError(mensagem); });
    }
    int Inconsistencias() {
        db::Query contagem;
        contagem.SQL().Add("select count(*) N from velta_fis.inconsistencia_contabilizacao");
        contagem.Open();
        return static_cast<int>(contagem.FieldByName("N").AsInteger());
    }
    // Adds a row for company 1 dated today. The date matters: the printed report is expected to
    // show today as both ends of its period.
    void GravaInconsistencia(const std::string& documento) {
        banco.Db().ExecSQL(
            "insert into velta_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, "
            "especie, documento, descricao_erro) values (1, sysdate, 'NF-1', 'NFS', '" +
            documento + "', 'Conta contábil não informada')");
    }

    // Declared before the form, so it is built first and destroyed last, and the form never
    // outlives its database.
    velta::testing::TestDatabase banco;
    ui::Owned<TF_Erro> erro = ui::Make<TF_Erro>();
};

TEST_F(ErrorFormTest, ShowsTheDatabasesWordingAndCopiesBothTextsOfTheLastError) {
    // The expectation has to be set before Falha, because the window opens and is closed within
    // that call. The first error is closed by key and the second by button.
    ui->ExpectModal("TF_Erro", [](Form& f) { f.PressKey(ui::VK_RETURN); });  // "Fechar"
    Falha("ORA-20001: Cliente bloqueado para faturamento\nORA-06512: at line 1");
    ui->ExpectModal("TF_Erro", [](Form&) { velta::test::Click(F_Erro->SpeedButton1); });
    Falha("ORA-02292: integrity constraint violated - child record found");
    EXPECT_EQ(erro->Memo1.Text(), "Registro possui dependentes e não pode ser excluído!");
    EXPECT_EQ(erro->ModalResult(), ui::mrOk);

    // The copy joins the shown wording and the raw text of the second error; nothing of the first
    // may remain in it.
    velta::test::Click(erro->Copiarinformaestcnicas1);
    EXPECT_EQ(ui::ClipboardText(),
              "****** Mensagem Exibida ******\r\n"
              "Registro possui dependentes e não pode ser excluído!\r\n\r\n"
              "****** Mensagem Técnica ******\r\n"
              "ORA-02292: integrity constraint violated - child record found\r\n");
}

TEST_F(ErrorFormTest, AnUnknownTextIsShownAsTheDatabaseWordsIt) {
    ui->ExpectModal("TF_Erro", [](Form& f) { f.PressKey(ui::VK_RETURN); });
    Falha("Sequence VELTA.SQ_NADA não existe!");
    EXPECT_EQ(erro->Memo1.Text(), "Sequence VELTA.SQ_NADA não existe!");
    App().Dispatch([] { rtl::Abort(); });  // the silent abort shows nothing
}

// With CTB_ONLINE in the text, the inconsistencies window takes the place of the error form; it
// lists and prints the rows, which are gone once it closes.
TEST_F(ErrorFormTest, AccountingErrorsShowTheInconsistenciesAndClearThem) {
    banco.Db().ExecSQL(
        "insert into velta_fis.empresa (codigo_empresa, razao_social) values (1, 'Frigorífico "
        "Modelo')");
    GravaInconsistencia("123");
    GravaInconsistencia("124");
    int linhas = 0;
    std::string rodape;
    std::vector<std::string> impresso;
    // The former service is kept and put back after Falha, since the recording one refers to the
    // local vector impresso.
    auto anterior = report::SetReportService(std::make_unique<ImpressoraDeTeste>(impresso));
    // Everything about the window is read inside this callback, because its global pointer is null
    // again once Falha returns.
    ui->ExpectModal("TF_ProcessarContabilizacaoInconsistencia", [&](Form& f) {
        auto& tela = *F_ProcessarContabilizacaoInconsistencia;
        linhas = tela.Q_Inconsistencia.RecordCount();
        auto& vista = tela.cxGrid1DBTableView1;
        rodape = vista.Columns(0).Caption() + " " + vista.FooterText(vista.Columns(0));
        velta::test::Click(tela.B_Imprime);
        f.PressKey(ui::VK_ESCAPE);
    });
    Falha("ORA-20100: VELTA_FIS.CTB_ONLINE: lançamento sem conta");
    report::SetReportService(std::move(anterior));
    EXPECT_EQ(linhas, 2);
    // Caption and footer of the first column, joined by a blank; the total counts the two rows
    // added above.
    EXPECT_EQ(rodape, "Empresa Total:2");
    const std::string hoje = rtl::DateToStr(rtl::Date());
    // The company was stored as "Frigorífico Modelo" and is expected in capitals on paper. Texts
    // are compared whole, so "124" must be a printed item of its own.
    for (const std::string& esperado :
         {std::string("Relação Inconsistências Contabilização"), std::string("FRIGORÍFICO MODELO"),
          hoje + " a " + hoje, std::string("124"), std::string("Conta contábil não informada"),
          std::string("Pag.:")})
        EXPECT_NE(std::find(impresso.begin(), impresso.end(), esperado), impresso.end())
            << esperado;
    EXPECT_EQ(Inconsistencias(), 0);
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);

    Falha("ORA-20100: CTB_ONLINE sem inconsistências");  // nothing to show
    EXPECT_EQ(Inconsistencias(), 0);
}

// The marker is matched with its letter case: "ctb_online" opens the ordinary error form, and the
// waiting row stays in the table.
TEST_F(ErrorFormTest, LowerCaseCtbOnlineTakesTheNormalPath) {
    GravaInconsistencia("125");
    ui->ExpectModal("TF_Erro", [](Form& f) { f.PressKey(ui::VK_RETURN); });
    Falha("falha em ctb_online");
    EXPECT_EQ(Inconsistencias(), 1);
}

TEST_F(ErrorFormTest, AFailingWordingQueryPropagatesAndShowsNoWindow) {
    // The connection is lost and cannot be opened again.
    banco.Db().Close();
    // Closing alone would not do, as the query could open the connection again; the unreachable
    // path makes that attempt fail.
    banco.Db().Params().SetValue("SERVER NAME", "/diretorio/inexistente/velta.db");
    // Translate is called directly so that the exception reaches the test and not the handler. The
    // EDatabaseError comes from the failed wording query, as the error passed in is a plain
    // Exception.
    EXPECT_THROW(erro->Translate(nullptr, rtl::Exception("qualquer erro")), rtl::EDatabaseError);
    EXPECT_FALSE(erro->Visible());
}

}  // namespace
