#include "framework/U_Datamodule_Library.h"

#include "framework/RolePassword.h"
#include "framework/global/SqlText.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

TDataModule_Library* DataModule_Library = nullptr;

namespace {

constexpr const char* kSessionMarker = "*BDE*";

// Design-time parameters of the Oracle driver; the host's rows replace them.
constexpr const char* kDefaultParams[] = {
    "SERVER NAME=",
    "NET PROTOCOL=TNS",
    "OPEN MODE=READ/WRITE",
    "SCHEMA CACHE SIZE=8",
    "LANGDRIVER=BLLT1PT0",
    "SQLQRYMODE=SERVER",
    "SQLPASSTHRU MODE=SHARED AUTOCOMMIT",
    "SCHEMA CACHE TIME=-1",
    "MAX ROWS=-1",
    "BATCH COUNT=200",
    "ENABLE SCHEMA CACHE=FALSE",
    "SCHEMA CACHE DIR=",
    "ENABLE BCD=FALSE",
    "ENABLE INTEGERS=FALSE",
    "LIST SYNONYMS=NONE",
    "ROWSET SIZE=20",
    "BLOBS TO CACHE=6144",
    "BLOB SIZE=8192",
    "DEFAULT COMPANY=1",
};

void RunSetEmpresa(velta::db::Database& database, double empresa) {
    velta::db::Params params;
    params.CreateParam("empresa").SetAsFloat(empresa);
    database.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(:empresa); END;", params);
}

}  // namespace

TDataModule_Library::TDataModule_Library(velta::ui::Component* owner, std::string name)
    : velta::ui::Component(owner, std::move(name)),
      Database1("Data_Base"),
      siLangDispatcher_Main(velta::i18n::Dispatcher()) {
    siLangDispatcher_Main.SetActiveLanguage(velta::i18n::Portuguese);
    for (const char* line : kDefaultParams)
        Database1.Params().Add(line);
    Database1.AfterConnect = [this](velta::db::Database& sender) { Database1AfterConnect(sender); };
}

TDataModule_Library::~TDataModule_Library() {
    Database1.AfterConnect = nullptr;
    Database1.Close();
}

void TDataModule_Library::AfterConstruction() {
    DataModuleCreate();
}

void TDataModule_Library::DataModuleCreate() {
    const std::string path = velta::os::ExecutableFolder() + "/traducaodevexpress.ini";
    if (!velta::os::FileExists(path) || !cxLocalizer.LoadFromFile(path))
        return;
    cxLocalizer.SetLanguage(1);
    cxLocalizer.SetActive(true);
}

std::string TDataModule_Library::ParametrosBDESessao() {
    std::string text;
    {
        velta::db::Statement select = Database1.Prepare(
            "select * from velta.velta_session where name like '*BDE*%' order by n_value");
        select.Bind(velta::db::Params());
        int nameColumn = -1;
        int valueColumn = -1;
        for (int i = 0; i < select.ColumnCount(); ++i) {
            if (velta::rtl::SameText(select.ColumnName(i), "NAME"))
                nameColumn = i;
            else if (velta::rtl::SameText(select.ColumnName(i), "C_VALUE"))
                valueColumn = i;
        }
        if (nameColumn < 0 || valueColumn < 0)
            throw velta::rtl::EDatabaseError("VELTA.VELTA_SESSION lacks NAME or C_VALUE");
        while (select.Step()) {
            text += SubstituiTexto(select.AsText(nameColumn), kSessionMarker, "");
            text += "=";
            text += select.IsNull(valueColumn) ? std::string_view() : select.AsText(valueColumn);
            text += "\r\n";
        }
    }
    Database1.ExecSQL("delete velta.velta_session where name like '*BDE*%'");
    return text;
}

void TDataModule_Library::Database1AfterConnect(velta::db::Database& sender) {
    ExecutaSetRoleVelta(sender);
    IniciaSessao(sender);
}

void TDataModule_Library::IniciaSessao(velta::db::Database& sender) {
    sender.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
    const double empresa =
        velta::rtl::StrToFloatDef(velta::rtl::Trim(sender.Params().Values("DEFAULT COMPANY")), 1);
    RunSetEmpresa(sender, empresa);
}

void TDataModule_Library::SetEmpresa(double empresa) {
    RunSetEmpresa(Database1, empresa);
}
