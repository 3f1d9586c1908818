/*
 * Builds a private demo database for each test object, opens it as a connection and removes it on
 * destruction. The constructor creates the folder, then the database file, then the connection
 * that logs in to it; the destructor undoes this in reverse. The query helpers all run on that one
 * connection.
 */
#include "DemoReturns.h"

#include <stdlib.h>

#include <filesystem>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "support/db/TestDatabase.h"

namespace velta::test {

DemoReturnsTest::DemoReturnsTest() {
    pasta_ = ::testing::TempDir() + "velta-returns-demo-XXXXXX";
    // mkdtemp replaces the trailing XXXXXX in place, so pasta_ holds the real folder name
    // afterwards.
    if (mkdtemp(pasta_.data()) == nullptr)
        throw std::runtime_error("no temporary folder");
    const std::string arquivo = pasta_ + "/demo.db";
    database::demo::CreateDemoDatabase(arquivo, "TESTE", velta::testing::SchemaTemplate());
    banco_ = std::make_unique<db::Database>("Data_Base");
    banco_->Params().Add("SERVER NAME=" + arquivo);
    banco_->Params().SetValue("USER NAME", "TESTE");
    banco_->Params().SetValue("PASSWORD", database::demo::kDemoPassword);
    banco_->Open();
}

DemoReturnsTest::~DemoReturnsTest() {
    ui.Verify();
    // The connection is closed and released before its file is deleted.
    banco_->Close();
    banco_.reset();
    // With an error code, a failed removal doesn't throw out of the destructor.
    std::error_code erro;
    std::filesystem::remove_all(pasta_, erro);
}

void DemoReturnsTest::Exec(const std::string& sql) {
    banco_->ExecSQL(sql);
}

rtl::Variant DemoReturnsTest::Scalar(const std::string& sql) {
    db::Statement s = banco_->Prepare(sql);
    s.Bind(db::Params());
    return s.Step() ? s.Value(0) : rtl::Variant::Null();
}

double DemoReturnsTest::Num(const std::string& sql) {
    const rtl::Variant v = Scalar(sql);
    // Null, empty and no row at all count as 0.
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

std::string DemoReturnsTest::Lista(const std::string& sql) {
    std::string texto;
    db::Statement s = banco_->Prepare(sql);
    s.Bind(db::Params());
    while (s.Step())
        texto += (texto.empty() ? "" : " ") + rtl::VarToStr(s.Value(0));
    return texto;
}

}  // namespace velta::test
