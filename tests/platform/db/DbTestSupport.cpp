/*
 * Runs SQL for the tests and turns the outcome into plain text, so that a case can be written as a
 * query and the string it must give. RowsText and the ErrorOf that takes SQL both go through Rows,
 * which prepares, binds and steps. OpenDatabase fills in the parameters before it creates or opens
 * the database, and TempFolder gives the files a place to live.
 */
#include "DbTestSupport.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "pg/PgTestServer.h"
#include "platform/db/Routines.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include "platform/rtl/Variant.h"

namespace velta::db::testing {

std::vector<std::string> Rows(Database& db, std::string_view sql, const Params& params) {
    Statement st = db.Prepare(sql);
    std::vector<std::string> rows;
    // A statement that is no query gives no rows, so its expected text is empty. Execute works on
    // a copy and the caller's list stays as it was.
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

std::string ErrorOf(Database& db, std::string_view sql, const Params& params) {
    try {
        Rows(db, sql, params);
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

TempFolder::TempFolder() {
    // mkdtemp writes the folder's name over the six X's, so the pattern has to be a string of our
    // own that can be changed.
    std::string pattern = (std::filesystem::temp_directory_path() / "velta-db-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempFolder::~TempFolder() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void OpenDatabase(Database& db, const std::string& path,
                  const std::vector<std::pair<std::string, std::string>>& params) {
    // With VELTA_TEST_ENGINE=postgresql a database in memory is a database
    // of the test's own on the run's PostgreSQL cluster.
    if (path == ":memory:" && ServerRequired()) {
        OpenServerDatabase(db, params);
        return;
    }
    db.Params().SetValue("SERVER NAME", path);
    // Set after SERVER NAME and before the opening, so an extra parameter counts from the first
    // connection on.
    for (const auto& [name, value] : params)
        db.Params().SetValue(name, value);
    std::error_code ignored;
    if (path != ":memory:" && !std::filesystem::exists(path, ignored))
        db.Create();  // the tests make their databases
    else
        db.Open();
}

std::string ErrorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const rtl::EDatabaseError& e) {
        return e.what();
    }
    return "no error";
}

void RegisterSeriesFunction(const std::string& name, bool awkwardTexts, int hours) {
    TableFunction f;
    f.name = name;
    f.params = {{"P_INICIO", ParamDirection::Input, std::nullopt},
                {"P_QTDE", ParamDirection::Input, std::nullopt},
                {"P_PREFIXO", ParamDirection::Input, rtl::Variant("n")}};
    f.columns = {{"N", "NUMBER"}, {"TEXTO", "VARCHAR2(20)"}, {"DIA", "DATE"}};
    // The flags are captured by value, since the body runs long after this call has returned.
    f.body = [awkwardTexts, hours](RoutineCall& call, const TableFunction::PipeRow& pipe) {
        const double start = call.Arg("P_INICIO").AsFloat();
        const double count = call.Arg("P_QTDE").AsFloat();
        if (count < 0)
            throw rtl::EDatabaseError("ORA-20001: quantidade negativa");
        const std::string prefix = call.Arg("P_PREFIXO").AsString();
        // The count is cut to a whole number: 2.9 gives two rows, 0 none.
        for (int i = 0; i < static_cast<int>(count); ++i) {
            const int n = static_cast<int>(start) + i;
            std::string text = prefix + std::to_string(n);
            if (awkwardTexts && n % 2)
                text += "'\\\"";
            // With awkwardTexts and start 3, N 3 reads n3 followed by an apostrophe, a backslash
            // and a double quote, and N 4 is Null. Six hours add 0.25 to the day.
            pipe({rtl::Variant(static_cast<double>(n)),
                  awkwardTexts && n % 4 == 0 ? rtl::Variant::Null() : rtl::Variant(text),
                  rtl::Variant::FromDateTime(rtl::EncodeDate(2024, 3, 1) + i + hours / 24.0)});
        }
    };
    RoutineRegistry::Instance().RegisterTableFunction(std::move(f));
}

}  // namespace velta::db::testing
