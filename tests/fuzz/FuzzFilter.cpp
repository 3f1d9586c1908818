// Dataset filter texts over a table with Null and non-Null rows.
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

db::MemTable& table() {
    static db::MemTable* t = [] {
        auto* m = new db::MemTable("T");
        m->AddFieldDef("ID", db::FieldType::Integer);
        m->AddFieldDef("NOME", db::FieldType::String, 20);
        m->AddFieldDef("PRECO", db::FieldType::Float);
        m->AddFieldDef("ATIVO", db::FieldType::Boolean);
        m->AddFieldDef("DATA", db::FieldType::DateTime);
        m->CreateDataSet();
        for (int i = 0; i < 3; ++i) {
            m->Append();
            m->FieldByName("ID").SetAsInteger(i);
            if (i != 1) {
                m->FieldByName("NOME").SetAsString(i ? "Bé" : "ana*");
                m->FieldByName("PRECO").SetAsFloat(i * 2.5);
                m->FieldByName("ATIVO").SetAsBoolean(i == 0);
                m->FieldByName("DATA").SetAsDateTime(rtl::EncodeDate(2024, 3, 1 + i));
            }
            m->Post();
        }
        return m;
    }();
    return *t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    db::MemTable& t = table();
    const std::string filter(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        t.SetFilterOptions(data[0] & 3);
        t.SetFilter(filter);
        t.SetFiltered(true);
        for (t.First(); !t.Eof(); t.Next())
            (void)t.FieldByName("ID").AsInteger();
    });
    fuzz::Guard([&] { t.SetFiltered(false); });
    return 0;
}
