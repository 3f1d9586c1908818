#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/Database.h"

namespace velta::db::testing {

// Rows of a query as texts: the values of a row joined by '|', Null as
// "<null>", numbers and dates as VarToStr shows them.
std::vector<std::string> Rows(Database& db, std::string_view sql, const Params& params = {});
// The same joined by ';' (one text for a table of cases).
std::string RowsText(Database& db, std::string_view sql, const Params& params = {});

// The text of the error that running `sql` raises ("no error" when none).
std::string ErrorOf(Database& db, std::string_view sql, const Params& params = {});

// A private temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Opens `db` on `path` (":memory:" by default) with optional extra parameters;
// a file that does not exist yet is created. With VELTA_TEST_ENGINE=postgresql
// ":memory:" is a new database on the run's PostgreSQL cluster.
void OpenDatabase(Database& db, const std::string& path = ":memory:",
                  const std::vector<std::pair<std::string, std::string>>& params = {});

// The message of the EDatabaseError that `f` raises; "no error" when none.
std::string ErrorOf(const std::function<void()>& f);

// Registers the table function `name` (P_INICIO, P_QTDE [, P_PREFIXO 'n']):
// P_QTDE rows (N, TEXTO, DIA) from P_INICIO on: N, the prefix and N, the
// 1st of March 2024 plus the row's place (plus `hours`); a negative count
// fails with ORA-20001. With `awkwardTexts` an odd N's text ends in a quote
// and a backslash and a multiple of 4 has none (Null).
void RegisterSeriesFunction(const std::string& name, bool awkwardTexts = false, int hours = 0);

}  // namespace velta::db::testing
