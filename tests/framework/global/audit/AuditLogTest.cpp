// The audit log and the per-user check-box preferences on the real schema.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "framework/global/AuditLog.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "support/db/TestDatabase.h"

namespace {

// Writes audit rows and check-box preferences to a test database and reads them back as text, one
// string per row, with | between columns and - for null. Auditing needs two things before a write:
// the global switch turned on and the right configuration value. The preference tests share that
// database and point the configuration folder at a temporary one, so that the INI file left by a
// restore can be inspected.
std::vector<std::string> Rows(velta::db::Database& db, const std::string& sql) {
    velta::db::Statement st = db.Prepare(sql);
    st.Bind({});
    std::vector<std::string> rows;
    while (st.Step()) {
        std::string row;
        for (int i = 0; i < st.ColumnCount(); ++i)
            row += (i ? "|" : "") +
                   (st.IsNull(i) ? std::string("-") : velta::rtl::VarToStr(st.Value(i)));
        rows.push_back(row);
    }
    return rows;
}

class AuditLogTest : public ::testing::Test {
protected:
    // The value goes into the SQL as text, so "null" stores a real NULL.
    void Configure(const std::string& value) {
        db.Db().ExecSQL("update velta.config_velta set ativa_log_auditoria = " + value);
    }
    std::vector<std::string> Log() {
        return Rows(db.Db(), "select usuario, form, action, observacao from velta.log_velta");
    }
    void Write(const std::string& text = "(Inclusão) - Usuário: TESTE") {
        std::string texto = text;
        // The action is passed before the form, while Log() selects the form first; expected rows
        // therefore read user, form, action, text.
        GravaLogAuditoria(texto, "insert", "F_Nota_Faturada");
    }
    velta::testing::TestDatabase db;
};

TEST_F(AuditLogTest, NothingIsWrittenBeforeTheFirstListScreen) {
    Configure("0");
    // The switch is global and nothing here turns it off again. If an earlier test in the same
    // process set it, the quiet half is skipped and the second half still counts.
    if (!AuditoriaAtiva()) {  // a program of its own per test: the switch is still off
        Write();
        EXPECT_TRUE(Log().empty());
    }
    AtivaAuditoria();
    Write();
    EXPECT_EQ(Log(),
              std::vector<std::string>{"TESTE|F_Nota_Faturada|insert|(Inclusão) - Usuário: TESTE"});
}

TEST_F(AuditLogTest, OnlyTheConfigurationValueZeroWrites) {
    AtivaAuditoria();
    // NULL and 2 stand beside 1 to show that the value must equal 0, and that a missing one does
    // not count as 0.
    for (const char* value : {"1", "null", "2"}) {
        Configure(value);
        Write();
        EXPECT_TRUE(Log().empty()) << value;
    }
    Configure("0");
    Write("texto");
    EXPECT_EQ(Log().size(), 1u);
    // Subtracting dates gives days; times 86400 gives seconds, so a row written 0.0001 days ago
    // reads 8.64.
    const auto when = Rows(db.Db(), "select (sysdate - data) * 86400 from velta.log_velta");
    ASSERT_EQ(when.size(), 1u);
    EXPECT_LT(std::stod(when[0]), 60);  // the server's clock
}

TEST_F(AuditLogTest, TheSchemaOwnerIsNeverAudited) {
    AtivaAuditoria();
    velta::testing::TestDatabase file(true);
    // The configuration allows writing here too, which leaves the connected user as the reason for
    // the empty log.
    file.Db().ExecSQL("update velta.config_velta set ativa_log_auditoria = 0");
    auto owner = file.OpenAnother("Data_Base", "VELTA", "segredo");  // the newest Data_Base
    std::string texto = "pelo dono";
    GravaLogAuditoria(texto, "delete", "F_Qualquer");
    EXPECT_TRUE(Rows(*owner, "select * from velta.log_velta").empty());
}

TEST_F(AuditLogTest, AFailingInsertIsIgnoredInsideTheDatabase) {
    AtivaAuditoria();
    Configure("0");
    // Switch and configuration both allow writing, so the insert is tried and fails on the missing
    // table.
    db.Db().ExecSQL("drop table velta.log_velta");
    EXPECT_NO_THROW(Write());
}

// A group of check boxes, one inside a panel, and one of another kind.
struct Grupo {
    // Members are built in declaration order, so group and panel exist before the controls that
    // take their address as owner. CB_NoPainel hangs under the panel, so saving and restoring must
    // go down a level to find it.
    Grupo()
        : group(nullptr, "GB_Opcoes"),
          direct(&group, "CB_Direto"),
          panel(&group, "Panel1"),
          nested(&panel, "CB_NoPainel"),
          other(&group, "CB_Kit") {
        direct.SetParent(&group);
        panel.SetParent(&group);
        nested.SetParent(&panel);
        other.SetParent(&group);
    }
    velta::ui::GroupBox group;
    velta::ui::CheckBox direct;
    velta::ui::Panel panel;
    velta::ui::CheckBox nested;
    velta::ui::KitDBCheckBox other;
};

class PreferencesTest : public AuditLogTest {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-pref-XXXXXX").string();
        // mkdtemp writes the final name over the X's in pattern, so the folder is known only after
        // the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder = pattern;
        const char* config = getenv("XDG_CONFIG_HOME");
        savedConfig = config ? config : "";
        setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        // An empty saved value stands for a variable that was not set, so it is removed rather
        // than set to nothing.
        if (savedConfig.empty())
            unsetenv("XDG_CONFIG_HOME");
        else
            setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
        std::filesystem::remove_all(folder);
    }
    std::string savedConfig;
    std::vector<std::string> Stored() {
        return Rows(db.Db(), "select username, form from velta.preferencia_usuario order by form");
    }
    std::string folder;
};

TEST_F(PreferencesTest, SavingTwiceKeepsOneRowAndRestoringGivesTheStatesBack) {
    Grupo saved;
    saved.direct.SetChecked(true);
    saved.nested.SetChecked(false);
    GravaPreferenciasUsuario("F_Tela", saved.group);
    EXPECT_EQ(Stored(), std::vector<std::string>{"TESTE|F_Tela"});

    // The second save changes one state; the single F_Tela row must carry it, since the restored
    // box is expected checked.
    saved.nested.SetChecked(true);
    GravaPreferenciasUsuario("F_Tela", saved.group);
    GravaPreferenciasUsuario("F_Outra", saved.group);
    EXPECT_EQ(Stored(), (std::vector<std::string>{"TESTE|F_Outra", "TESTE|F_Tela"}));

    // A fresh group starts unchecked, so the checked states below come from the stored row.
    Grupo restored;
    CarregaPreferenciasUsuario("F_Tela", restored.group);
    EXPECT_TRUE(restored.direct.Checked());
    EXPECT_TRUE(restored.nested.Checked());

    // The stored text is left in the user's own configuration folder (0700,
    // the file 0600); only plain check boxes are in it.
    namespace fs = std::filesystem;
    const std::string ini = folder + "/velta/F_Tela.INI";
    std::ifstream file(ini);
    std::stringstream text;
    text << file.rdbuf();
    EXPECT_NE(text.str().find("[CB_NoPainel]"), std::string::npos);
    EXPECT_EQ(text.str().find("CB_Kit"), std::string::npos);
    EXPECT_EQ(fs::status(folder + "/velta").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(ini).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // A link planted at the file's place is replaced, never written through.
    const std::string elsewhere = folder + "/elsewhere.txt";
    std::ofstream(elsewhere) << "kept";
    fs::remove(ini);
    fs::create_symlink(elsewhere, ini);
    CarregaPreferenciasUsuario("F_Tela", restored.group);
    EXPECT_FALSE(fs::is_symlink(ini));
    std::ifstream kept(elsewhere);
    std::string keptText;
    kept >> keptText;
    EXPECT_EQ(keptText, "kept");
}

TEST_F(PreferencesTest, NoRowRestoresNothingAndABadValueSkipsOneCheckBox) {
    Grupo grupo;
    grupo.direct.SetChecked(true);
    CarregaPreferenciasUsuario("F_Nunca_Salva", grupo.group);
    EXPECT_TRUE(grupo.direct.Checked());
    EXPECT_FALSE(grupo.nested.Checked());

    velta::db::Params params;
    // Handwritten INI text takes the place of a saved one: the bad value sits in the first
    // section, so the second shows that reading goes on past it.
    params.CreateParam("p").SetAsBlob(
        "[CB_Direto]\r\nChecked=talvez\r\n[CB_NoPainel]\r\nChecked=True\r\n");
    db.Db().ExecSQL(
        "insert into velta.preferencia_usuario (id_preferencia_usuario, username, form,"
        " preferencia) values (99, USER, 'F_Manual', :p)",
        params);
    CarregaPreferenciasUsuario("F_Manual", grupo.group);
    EXPECT_TRUE(grupo.direct.Checked());  // "talvez" is not a Boolean: unchanged
    EXPECT_TRUE(grupo.nested.Checked());
}

}  // namespace
