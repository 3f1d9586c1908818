// PL/SQL blocks: the tokenizer and the block parser (blocks are parsed, not
// run: a loop may be endless by design).
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/Database.h"
#include "platform/db/dialect/Block.h"
#include "platform/db/dialect/Tokenizer.h"
#include "platform/db/engine/Connection.h"

using namespace velta;

namespace {

db::Database& database() {
    static db::Database* db = [] {
        auto* d = new db::Database("Fuzz");
        d->Params().SetValue("SERVER NAME", ":memory:");
        d->Open();
        d->ExecSQL(
            "CREATE TABLE VELTA_VEN.PEDIDO (ID NUMBER(10) PRIMARY KEY, CLIENTE VARCHAR2(10))");
        return d;
    }();
    return *db;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // As given (a DECLARE or BEGIN block) and as the body of BEGIN ... END;
    const std::string given(reinterpret_cast<const char*>(data), size);
    const std::string wrapped = "BEGIN " + given + " END;";
    for (const std::string* t : {&given, &wrapped})
        fuzz::Guard(
            [&] { db::dialect::ParseBlock(db::dialect::Tokenize(*t), &database().impl()); });
    return 0;
}
