// The data module: the host's session rows handed over as connection
// parameters, the steps after the connection opens, the company context and
// the kit's translation file.

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "framework/RolePassword.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/global/Lookups.h"
#include "framework/global/OwnModule.h"
#include "platform/db/ServerHandle.h"
#include "platform/db/Statement.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "support/db/ServerDatabases.h"
#include "support/db/TestDatabase.h"

namespace {

std::vector<std::string> SessionNames(velta::db::Database& db) {
    velta::db::Statement st = db.Prepare("select name from velta.velta_session order by name");
    st.Bind({});
    std::vector<std::string> names;
    while (st.Step())
        names.emplace_back(st.AsText(0));
    return names;
}

// The role password setting for one test, with a settings file of the
// test's own (VELTA_CONF), never the one beside the library that other
// tests share.
class RoleSetting {
public:
    explicit RoleSetting(const char* value) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-conf-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        setenv("VELTA_CONF", (folder_ / "velta.conf").c_str(), 1);
        if (value != nullptr)
            setenv("VELTA_ROLE_PASSWORD", value, 1);
        else
            unsetenv("VELTA_ROLE_PASSWORD");
    }
    ~RoleSetting() {
        unsetenv("VELTA_ROLE_PASSWORD");
        unsetenv("VELTA_CONF");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    RoleSetting(const RoleSetting&) = delete;
    RoleSetting& operator=(const RoleSetting&) = delete;

private:
    std::filesystem::path folder_;
};

class DataModuleTest : public ::testing::Test {
protected:
    // A session row as the host writes it, on its own session: the file's
    // engine handle, or on a server the host's connection (its own copy of
    // the table, which no other session sees).
    void AddSession(const std::string& name, const std::string& value, int order) {
        if (velta::testing::OnServer()) {
            const std::string number = std::to_string(order);
            HostExec(
                "create temporary table if not exists velta__velta_session (like "
                "velta.velta_session including defaults) on commit preserve rows",
                {});
            HostExec(
                "insert into pg_temp.velta__velta_session (name, c_value, n_value) values ($1, "
                "$2, $3)",
                {name.c_str(), value.c_str(), number.c_str()});
            return;
        }
        velta::db::Params params;
        params.CreateParam("n").SetAsString(name);
        params.CreateParam("c").SetAsString(value);
        params.CreateParam("o").SetAsInteger(order);
        db.Db().ExecSQL(
            "insert into velta.velta_session (name, c_value, n_value) values (:n, :c, :o)", params);
    }
    // The data module's connection opened from its own parameters on the file.
    void OpenFromParameters(const std::string& company) {
        auto& params = dm.Database1.Params();
        params.SetValue("SERVER NAME", db.Address());
        params.SetValue("USER NAME", velta::testing::TestDatabase::kUser);
        params.SetValue("PASSWORD", velta::testing::TestDatabase::kPassword);
        params.SetValue("DEFAULT COMPANY", company);
        dm.Database1.Open();
    }

    // The host's own connection to the test's database handed to the data
    // module: the file's engine handle, or a server connection of its own.
    void AdoptHostHandle() {
        if (!velta::testing::OnServer()) {
            dm.Database1.AdoptHandle(db.Db().Handle());
            return;
        }
        ConnectHost();
        velta::db::AdoptServerHandle(dm.Database1, host);
    }
    void ConnectHost() {
        if (host == nullptr)
            host = PQconnectdb(db.Address().c_str());
        ASSERT_EQ(PQstatus(host), CONNECTION_OK) << PQerrorMessage(host);
    }
    // Runs one statement on the host's server connection; the rows' first
    // column.
    std::vector<std::string> HostExec(const std::string& sql, std::vector<const char*> values) {
        ConnectHost();
        PGresult* r = PQexecParams(host, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0);
        EXPECT_TRUE(PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK)
            << PQerrorMessage(host);
        std::vector<std::string> rows;
        for (int i = 0; PQresultStatus(r) == PGRES_TUPLES_OK && i < PQntuples(r); ++i)
            rows.emplace_back(PQgetvalue(r, i, 0));
        PQclear(r);
        return rows;
    }
    // The session rows left where the host wrote them, by name.
    std::vector<std::string> HostSessionNames() {
        if (!velta::testing::OnServer())
            return SessionNames(db.Db());
        return HostExec("select name from pg_temp.velta__velta_session order by name", {});
    }
    void DetachHostHandle() {
        if (!velta::testing::OnServer()) {
            dm.Database1.DetachHandle();
            return;
        }
        velta::db::DetachServerHandle(dm.Database1);
    }
    void TearDown() override {
        if (host)
            PQfinish(host);
    }

    velta::testing::TestDatabase db{true};
    TDataModule_Library dm{nullptr};
    PGconn* host = nullptr;
};

TEST_F(DataModuleTest, StartsClosedWithTheDesignParametersAndNoCredentials) {
    EXPECT_FALSE(dm.Database1.Connected());
    EXPECT_EQ(dm.Database1.DatabaseName(), "Data_Base");
    EXPECT_EQ(dm.Database1.Params().Values("DEFAULT COMPANY"), "1");
    EXPECT_EQ(dm.Database1.Params().Values("SQLPASSTHRU MODE"), "SHARED AUTOCOMMIT");
    EXPECT_EQ(dm.Database1.Params().IndexOfName("USER NAME"), -1);
    EXPECT_EQ(dm.Database1.Params().IndexOfName("PASSWORD"), -1);
    EXPECT_EQ(dm.siLangDispatcher_Main.ActiveLanguage(), 1);
}

TEST_F(DataModuleTest, SessionRowsBecomeParameterLinesInTheirOrderAndAreDeleted) {
    AddSession("*BDE*SERVER NAME", "servidor", 3);
    AddSession("*BDE*USER NAME", "ANA", 1);
    AddSession("*BDE*LANGUAGE", "2", 2);
    AddSession("*BDE*DEFAULT*BDE* COMPANY", "4", 4);  // every marker goes
    AddSession("*BDE*PASSWORD", "", 5);               // Null value: empty
    AddSession("OUTRA COISA", "x", 0);                // not a parameter row
    AddSession("X*BDE*", "y", 0);
    AdoptHostHandle();

    EXPECT_EQ(dm.ParametrosBDESessao(),
              "USER NAME=ANA\r\nLANGUAGE=2\r\nSERVER NAME=servidor\r\nDEFAULT COMPANY=4\r\n"
              "PASSWORD=\r\n");
    EXPECT_EQ(HostSessionNames(), (std::vector<std::string>{"OUTRA COISA", "X*BDE*"}));
    // A second hand-over finds nothing.
    EXPECT_EQ(dm.ParametrosBDESessao(), "");
    DetachHostHandle();
}

TEST_F(DataModuleTest, OpeningRunsTheSessionStartUpWithTheDefaultCompany) {
    const RoleSetting role("senha-do-papel");
    struct Case {
        const char* company;
        int expected;
    };
    for (const Case& c : {Case{"7", 7}, Case{"", 1}, Case{"abc", 1}, Case{"2,0", 2}}) {
        OpenFromParameters(c.company);
        EXPECT_EQ(EmpresaAtual(), velta::rtl::Variant(c.expected)) << c.company;
        dm.Database1.Close();
    }
    OpenFromParameters("3");
    dm.SetEmpresa(12);
    EXPECT_EQ(EmpresaAtual(), velta::rtl::Variant(12));
}

TEST_F(DataModuleTest, WithoutARolePasswordTheConnectionDoesNotOpen) {
    const RoleSetting role(nullptr);
    try {
        OpenFromParameters("1");
        FAIL() << "opened";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_NE(e.Message().find("VELTA_ROLE_PASSWORD"), std::string::npos) << e.Message();
    }
    EXPECT_FALSE(dm.Database1.Connected());
}

TEST_F(DataModuleTest, TheRolePasswordComesFromTheEnvironmentOrTheFileBesideTheLibrary) {
    {
        const RoleSetting role(nullptr);
        const std::string file = ArquivoConfiguracaoVelta();
        std::ofstream(file) << "# the library's deployment settings\nROLE_PASSWORD=do-arquivo\n";
        EXPECT_EQ(SenhaRoleVelta(), "do-arquivo");
    }
    {
        // Without VELTA_CONF the file is the one beside the library.
        const RoleSetting role("x");
        unsetenv("VELTA_CONF");
        EXPECT_EQ(ArquivoConfiguracaoVelta(), velta::framework::OwnModuleFolder() + "/velta.conf");
    }
    {
        const RoleSetting role("da-variavel");
        EXPECT_EQ(SenhaRoleVelta(), "da-variavel");
    }
    {
        // A password that could end the quoted text is refused and never shown.
        const RoleSetting role("x\" ; drop");
        try {
            SenhaRoleVelta();
            FAIL() << "accepted";
        } catch (const velta::rtl::Exception& e) {
            EXPECT_EQ(e.Message().find("drop"), std::string::npos) << e.Message();
        }
    }
}

TEST_F(DataModuleTest, TheKitTranslationFileBesideTheHostIsTakenInItsSecondLanguage) {
    const std::string path = velta::os::ExecutableFolder() + "/traducaodevexpress.ini";
    std::remove(path.c_str());
    {
        TDataModule_Library without(nullptr, "DM_Sem");
        without.AfterConstruction();
        EXPECT_FALSE(without.cxLocalizer.Active());
    }
    std::ofstream(path) << "[English]\nsBtnOk=OK\n[Portuguese]\nsBtnOk=Confirmar\n";
    TDataModule_Library with(nullptr, "DM_Com");
    with.AfterConstruction();
    std::remove(path.c_str());
    EXPECT_TRUE(with.cxLocalizer.Active());
    EXPECT_EQ(with.cxLocalizer.Language(), 1);
    EXPECT_EQ(with.cxLocalizer.Text("sBtnOk", "?"), "Confirmar");
}

}  // namespace
