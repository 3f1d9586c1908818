#pragma once

// A demo database of its own (file in a private folder) opened as the shared
// connection, with a headless user interface, for the return screens' tests
// that run on the demo's data.

#include <memory>
#include <string>

#include "platform/db/Database.h"
#include "platform/rtl/Variant.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class DemoReturnsTest : public UiTest {
protected:
    DemoReturnsTest();
    ~DemoReturnsTest() override;

public:
    db::Database& Db() { return *banco_; }
    void Exec(const std::string& sql);
    rtl::Variant Scalar(const std::string& sql);
    double Num(const std::string& sql);
    // The rows of a one-column query joined by blanks.
    std::string Lista(const std::string& sql);

private:
    std::string pasta_;
    std::unique_ptr<db::Database> banco_;
};

}  // namespace velta::test
