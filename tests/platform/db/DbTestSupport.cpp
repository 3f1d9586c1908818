#include "DbTestSupport.h"

#include "platform/rtl/Variant.h"

namespace velta::db::testing {

std::vector<std::string> Rows(Database& db, std::string_view sql, const Params& params) {
    Statement st = db.Prepare(sql);
    std::vector<std::string> rows;
    if (!st.IsQuery()) {
        Params copy = params;
        st.Execute(copy);
        return rows;
    }
    st.Bind(params);
    while (st.Step()) {
        std::string row;
        for (int i = 0; i < st.ColumnCount(); ++i) {
            if (i)
                row += '|';
            const rtl::Variant v = st.Value(i);
            row += v.IsNull() ? "<null>" : rtl::VarToStr(v);
        }
        rows.push_back(row);
    }
    return rows;
}

std::string RowsText(Database& db, std::string_view sql, const Params& params) {
    std::string out;
    for (const auto& r : Rows(db, sql, params))
        out += (out.empty() ? "" : ";") + r;
    return out;
}

void OpenDatabase(Database& db, const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& params) {
    db.Params().SetValue("SERVER NAME", path);
    for (const auto& [name, value] : params)
        db.Params().SetValue(name, value);
    db.Open();
}

}  // namespace velta::db::testing
