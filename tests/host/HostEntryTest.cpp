// The host entry routines in the test's own process: what the start-up
// creates, the language and parameters DBSync takes from the session rows,
// the error handler it installs, the exact clock bound of the modal
// console, the order of LibExit, and the guard of every export; on the
// file's engine handle, or on a server's libpq connection with
// VELTA_TEST_ENGINE=postgresql.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "billing/console/U_Faturamento.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "host/HostEntry.h"
#include "host/HostServerSession.h"
#include "host/HostSession.h"
#include "platform/db/Statement.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using velta::ui::App;
using velta::ui::Form;

namespace {

// The host's own session: a file opened on its own engine handle, or (with
// VELTA_TEST_ENGINE=postgresql) a database of the cluster on the host's own
// libpq connection, which DBSync adopts the same way.
class SessaoDoHost {
public:
    SessaoDoHost() {
        if (velta::testing::OnServer())
            servidor.emplace();
        else
            arquivo.emplace();
    }
    host::HostHandle Handle() {
        return arquivo ? host::HostHandle(arquivo->handle) : host::HostHandle(servidor->handle);
    }
    // A table of the schema under the engine's own name.
    std::string Tabela(const std::string& esquema, const std::string& tabela) const {
        return arquivo ? esquema + "__" + tabela : esquema + "." + tabela;
    }
    void Exec(const std::string& sql) {
        if (arquivo)
            arquivo->Exec(sql);
        else
            servidor->Query(sql);
    }
    void WriteSessionRows(const std::vector<std::pair<std::string, std::string>>& linhas) {
        if (arquivo)
            arquivo->WriteSessionRows(linhas);
        else
            servidor->WriteSessionRows(linhas);
    }
    std::vector<std::string> SessionRowNames() {
        if (arquivo)
            return arquivo->SessionRowNames();
        std::vector<std::string> nomes;
        const std::string todos = servidor->SessionRowNames();
        for (std::size_t de = 0; de < todos.size();) {
            const std::size_t ate = std::min(todos.find(',', de), todos.size());
            nomes.push_back(todos.substr(de, ate - de));
            de = ate + 1;
        }
        return nomes;
    }
    // The server's clock as the host's session tells it (days since 1899-12-30).
    void SetServerClock(double agora) {
        if (arquivo)
            arquivo->SetServerClock(agora);
        else
            servidor->Query("SELECT set_config('velta.clock', $1, false)",
                            {rtl::FormatDateTime("yyyy-mm-dd hh:nn:ss", agora)});
    }

    std::optional<velta::host_test::HostSession> arquivo;
    std::optional<velta::host_test::HostServerSession> servidor;
};

class HostEntryTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        rtl::FormatSettings().ShortDateFormat = "yyyy-mm-dd";
        host::Startup();
    }
    void TearDown() override {
        rtl::ClearClockOverride();
        host::Shutdown();
        F_PesquisaGlobal5Report = nullptr;  // freed with the application's forms
        UiTest::TearDown();
    }
    SessaoDoHost sessao;
};

TEST_F(HostEntryTest, StartupCreatesTheFrameworkInstancesAndTouchesNoDatabase) {
    for (ui::Component* instancia : std::initializer_list<ui::Component*>{
             F_PesquisaGlobal, F_PesquisaGlobal2, F_PesquisaGlobal5, F_PesquisaGlobal5Report,
             F_Erro, DataModule_Library}) {
        ASSERT_NE(instancia, nullptr);
        EXPECT_EQ(instancia->Owner(), &App()) << instancia->Name();
    }
    EXPECT_FALSE(DataModule_Library->Database1.Connected());
    EXPECT_EQ(rtl::FormatSettings().ShortDateFormat, "dd/mm/yyyy");
    EXPECT_TRUE(ui->FormLog().empty());
}

TEST_F(HostEntryTest, DBSyncTakesParametersAndLanguageFromTheSessionRows) {
    struct Caso {
        std::vector<std::pair<std::string, std::string>> linhas;
        int idioma;
    };
    const Caso casos[] = {
        {{{"*BDE*LANGUAGE", "2"}, {"*BDE*USER NAME", "TESTE"}}, 2},
        {{{"*BDE*LANGUAGE", "3"}}, 3},
        {{{"*BDE*LANGUAGE", "espanhol"}}, 1},
        {{{"*BDE*USER NAME", "TESTE"}}, 1},
        {{}, 1},  // a second DBSync finds no rows: the list becomes empty
    };
    for (const Caso& caso : casos) {
        sessao.WriteSessionRows(caso.linhas);
        DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(3);
        host::Synchronise(sessao.Handle());
        db::Database& base = DataModule_Library->Database1;
        EXPECT_EQ(base.Params().Count(), static_cast<int>(caso.linhas.size()));
        EXPECT_EQ(base.Params().Values("SERVER NAME"), "");  // the design-time list is gone
        EXPECT_EQ(DataModule_Library->siLangDispatcher_Main.ActiveLanguage(), caso.idioma);
        if (sessao.arquivo) {
            EXPECT_EQ(base.Handle(), sessao.arquivo->handle);
        }
        EXPECT_TRUE(sessao.SessionRowNames().empty());
    }
}

// The host's session starts as the library's own connections do: the
// company of "DEFAULT COMPANY" (1 when absent or not a number) and the user
// of "USER NAME"; the console opens on that company and its pages.
TEST_F(HostEntryTest, DBSyncStartsTheHostsSessionOnItsCompanyAndUser) {
    sessao.Exec("insert into " + sessao.Tabela("VELTA_FIS", "EMPRESA") +
                " (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE) values "
                "(1, 'Matriz', 'FRIG'), (26, 'Agropecuária', 'AGRI')");
    sessao.Exec("insert into " + sessao.Tabela("VELTA_VEN", "PARAMETROS") +
                " (CODIGO_EMPRESA, EXPEDICAO_MANUAL_SIMPLIFICADA) values (1, 0), (26, 1)");
    struct Caso {
        std::vector<std::pair<std::string, std::string>> linhas;
        double empresa;
    };
    const Caso casos[] = {
        {{{"*BDE*USER NAME", "faturista"}, {"*BDE*DEFAULT COMPANY", "26"}}, 26},
        {{{"*BDE*USER NAME", "faturista"}, {"*BDE*DEFAULT COMPANY", "vinte"}}, 1},
        {{{"*BDE*USER NAME", "faturista"}}, 1},
    };
    for (const Caso& caso : casos) {
        sessao.WriteSessionRows(caso.linhas);
        host::Synchronise(sessao.Handle());
        EXPECT_EQ(EmpresaAtual().AsFloat(), caso.empresa);
        db::Statement usuario = DataModule_Library->Database1.Prepare("select user from dual");
        usuario.Bind({});
        ASSERT_TRUE(usuario.Step());
        EXPECT_EQ(std::string(usuario.AsText(0)), "FATURISTA");
        usuario.Reset();

        host::OpenBillingConsole(false);
        ASSERT_NE(F_Faturamento, nullptr);
        EXPECT_EQ(F_Faturamento->combo_empresas.EditValue().AsFloat(), caso.empresa);
        // Company 26 expedites by hand: its console opens on the Expedição page.
        EXPECT_EQ(F_Faturamento->tbsExpedicao.TabVisible(), caso.empresa == 26);
        ui::Free(F_Faturamento);
        F_Faturamento = nullptr;
    }
}

TEST_F(HostEntryTest, DBSyncInstallsTheErrorFormAsTheApplicationsHandler) {
    host::Synchronise(sessao.Handle());
    ui->ExpectModal("TF_Erro", [](Form& erro) {
        EXPECT_EQ(F_Erro->Memo1.Text(),
                  "Registro já cadastrado! Já existe um registro com esta chave.");
        erro.PressKey(ui::VK_RETURN);
    });
    App().Dispatch([] { throw rtl::EDatabaseError("ORA-00001: unique constraint violated"); });
    App().Dispatch([] { rtl::Abort(); });  // silent
    EXPECT_EQ(F_Erro->sMensagemTecnica, "ORA-00001: unique constraint violated");
}

TEST_F(HostEntryTest, TheModalConsoleAcceptsExactlyThreeHoursAndNoMore) {
    host::Synchronise(sessao.Handle());
    const rtl::TDateTime agora = 46000.5;
    rtl::SetClockOverride(agora);
    const double minuto = 1.0 / 1440;
    for (double diferenca : {0.125, -0.125}) {
        sessao.SetServerClock(agora + diferenca);
        ui->ExpectModal("TF_Faturamento", [](Form& console) { console.PressKey(ui::VK_ESCAPE); });
        host::OpenBillingConsole(true);
        EXPECT_EQ(F_Faturamento, nullptr);  // freed after the modal run
    }
    for (double diferenca : {0.125 + minuto, -0.125 - minuto}) {
        sessao.SetServerClock(agora + diferenca);
        ui->ExpectMessage("Data/hora do servidor é muito diferente do computador local.")
            .WithType(ui::MsgDlgType::mtWarning);
        host::OpenBillingConsole(true);
    }
    host::OpenBillingConsole(false);  // modeless: no clock check, stays
    ASSERT_NE(F_Faturamento, nullptr);
    EXPECT_TRUE(F_Faturamento->Visible());
    EXPECT_EQ(F_Faturamento->Owner(), &App());
    F_Faturamento->Close();
    EXPECT_FALSE(F_Faturamento->Visible());
    EXPECT_NE(std::find(App().AllForms().begin(), App().AllForms().end(), F_Faturamento),
              App().AllForms().end());  // closing only hides it
    F_Faturamento = nullptr;
}

TEST_F(HostEntryTest, LibExitFreesInItsOrderSettingEachGlobalToNilFirst) {
    std::vector<std::string> ordem;
    auto retrato = [&](const char* qual) {
        return [&ordem, qual](ui::Component*) {
            ordem.push_back(std::string(qual) + (F_PesquisaGlobal ? " 1" : " -") +
                            (F_PesquisaGlobal2 ? "2" : "-") + (F_PesquisaGlobal5 ? "5" : "-") +
                            (F_Erro ? "E" : "-") + (DataModule_Library ? "D" : "-"));
        };
    };
    F_PesquisaGlobal->OnDestroy = retrato("PG");
    F_PesquisaGlobal2->OnDestroy = retrato("PG2");
    F_PesquisaGlobal5->OnDestroy = retrato("PG5");
    F_Erro->OnDestroy = retrato("Erro");
    TF_PesquisaGlobal5Report* relatorio = F_PesquisaGlobal5Report;
    const std::string temporaria = os::TemporaryFolder();
    host::Shutdown();
    EXPECT_FALSE(os::DirectoryExists(temporaria));  // the session's private folder goes too
    EXPECT_EQ(ordem,
              (std::vector<std::string>{"PG -25ED", "PG2 --5ED", "PG5 ---ED", "Erro ----D"}));
    EXPECT_EQ(DataModule_Library, nullptr);
    EXPECT_EQ(F_PesquisaGlobal5Report, relatorio);  // stays until the library unloads
}

TEST_F(HostEntryTest, GuardExportEndsAbortsQuietlyAndShowsEverythingElse) {
    int tratados = 0;
    App().OnException = [&](ui::Component*, const std::exception&) { ++tratados; };
    host::GuardExport([] { rtl::Abort(); });
    EXPECT_EQ(tratados, 0);
    host::GuardExport([] { throw rtl::Exception("falhou"); });
    EXPECT_EQ(tratados, 1);
    host::GuardExport([] { throw std::runtime_error("fora do padrão"); });
    EXPECT_EQ(tratados, 2);

    // A handler that fails: the person still sees the original error.
    App().OnException = [](ui::Component*, const std::exception&) {
        throw rtl::EDatabaseError("sem conexão");
    };
    ui->ExpectMessage("falhou de novo").WithType(ui::MsgDlgType::mtError);
    host::GuardExport([] { throw rtl::Exception("falhou de novo"); });
    host::GuardExport([] { throw 42; });  // not even an exception class
}

}  // namespace
