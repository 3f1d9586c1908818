/*
 * Answers, on the client, the routines that statements on the server call by name. The installed
 * SQL functions look a call up in a temporary table and report a miss in a notice. settleCalls
 * computes the missed calls and collects their values, callsToGive turns these into the insert
 * that fills the table, and forgetCalls drops them again, at once or along with a later statement.
 * A query that is nothing but one such call takes a shorter way: answerInClient runs the routine
 * and builds the result itself. Both ways read the arguments with CallArguments.
 */
#include "platform/db/engine/pg/PgCalls.h"

#include <libpq-fe.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include "platform/db/Routines.h"
#include "platform/db/engine/Connection.h"
#include "platform/db/engine/TableFunctions.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/db/engine/pg/PgFunctionForms.h"
#include "platform/db/engine/pg/PgServerForms.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/db/engine/pg/PgTextArguments.h"
#include "platform/db/engine/pg/PgValues.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine::pg {

namespace {

// The stand-ins. VELTA_CALL_TEXT looks the call up; a miss is noted for the
// transaction (velta.call_missed, for VELTA_CALL_CHECK) and told to the
// client in a notice. VELTA_SYSDATE is SYSDATE: the server's clock, or the
// connection's own (velta.clock, Database::SetServerClock); VELTA_UID is UID
// (the account's number in VELTA.USUARIO_BANCO) and VELTA_TAB_COLUMNS is
// ALL_TAB_COLUMNS, as on the file. VELTA_NUMBER_TEXT is a number as Oracle
// writes it without a format (TO_CHAR(n), n || text: no trailing zeros, no
// leading zero, the session's decimal separator, velta.nls_numeric), and
// VELTA_TO_CHAR_NLS a number model's D and G as the session's separators (a
// model without them, which may be known only when the statement runs, keeps
// its '.' and ',' as written). The call stand-ins are STABLE: within a
// statement a call answers the same for the same arguments (the table of
// values changes only between its runs), and the server may then merge a
// view that calls them into the statement that reads it and compute only
// the columns read. The SQL forms are single expressions, with no FROM and
// nothing more volatile than they are declared, so that the server writes
// them into the statement that calls them instead of running a function per
// value (a row of an invoice calls hundreds).
constexpr const char* kStandIns = R"sql(
CREATE OR REPLACE FUNCTION public.velta_call_text(p_name text, p_args json) RETURNS text
LANGUAGE plpgsql STABLE AS $velta$
DECLARE
  v_found boolean;
  v_value text;
BEGIN
  IF to_regclass('pg_temp.velta_call_cache') IS NOT NULL THEN
    SELECT true, c.value INTO v_found, v_value FROM pg_temp.velta_call_cache c
     WHERE c.name = p_name AND c.args = p_args::text;
  END IF;
  IF v_found IS NULL THEN
    PERFORM set_config('velta.call_missed', '1', true);
    RAISE NOTICE 'VELTA_CALL' USING DETAIL = p_name || chr(10) || p_args::text;
  END IF;
  RETURN v_value;
END $velta$;
CREATE OR REPLACE FUNCTION public.velta_call_n(p_name text, p_args json) RETURNS numeric
LANGUAGE sql STABLE AS $velta$ SELECT public.velta_call_text(p_name, p_args)::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_call_t(p_name text, p_args json) RETURNS text
LANGUAGE sql STABLE AS $velta$ SELECT public.velta_call_text(p_name, p_args) $velta$;
CREATE OR REPLACE FUNCTION public.velta_call_d(p_name text, p_args json) RETURNS oracle.date
LANGUAGE sql STABLE AS
$velta$ SELECT public.velta_call_text(p_name, p_args)::timestamp::oracle.date $velta$;
CREATE OR REPLACE FUNCTION public.velta_call_j(p_name text, p_args json) RETURNS json
LANGUAGE sql STABLE AS $velta$ SELECT public.velta_call_text(p_name, p_args)::json $velta$;
CREATE OR REPLACE FUNCTION public.velta_sysdate() RETURNS oracle.date
LANGUAGE sql STABLE AS
$velta$ SELECT coalesce(nullif(current_setting('velta.clock', true), '')::timestamp::oracle.date,
                        oracle.sysdate()) $velta$;
CREATE OR REPLACE FUNCTION public.velta_uid() RETURNS numeric
LANGUAGE plpgsql STABLE AS $velta$
BEGIN
  IF to_regclass('velta.usuario_banco') IS NULL THEN
    RETURN NULL;
  END IF;
  RETURN (SELECT u.id_usuario FROM velta.usuario_banco u
           WHERE u.username = current_setting('velta.user', true));
END $velta$;
CREATE OR REPLACE VIEW public.velta_tab_columns AS
SELECT upper(n.nspname)::varchar(128) AS owner, upper(c.relname)::varchar(128) AS table_name,
       upper(a.attname)::varchar(128) AS column_name,
       (CASE WHEN t.typname = 'varchar' THEN 'VARCHAR2' WHEN t.typname = 'bpchar' THEN 'CHAR'
             WHEN t.typname IN ('numeric', 'int2', 'int4', 'int8', 'float4', 'float8') THEN 'NUMBER'
             WHEN t.typname IN ('date', 'timestamp') THEN 'DATE'
             WHEN t.typname = 'text' THEN 'CLOB' WHEN t.typname = 'bytea' THEN 'BLOB'
             ELSE upper(t.typname) END)::varchar(128) AS data_type,
       (CASE WHEN t.typname IN ('varchar', 'bpchar') THEN a.atttypmod - 4
             WHEN t.typname IN ('numeric', 'int2', 'int4', 'int8', 'float4', 'float8') THEN 22
             WHEN t.typname IN ('date', 'timestamp') THEN 7
             WHEN t.typname IN ('text', 'bytea') THEN 4000 END)::numeric AS data_length,
       (CASE WHEN t.typname = 'numeric' AND a.atttypmod > 0
             THEN ((a.atttypmod - 4) >> 16) & 65535 END)::numeric AS data_precision,
       (CASE WHEN t.typname = 'numeric' AND a.atttypmod > 0
             THEN (a.atttypmod - 4) & 65535 END)::numeric AS data_scale,
       (CASE WHEN a.attnotnull THEN 'N' ELSE 'Y' END)::varchar(1) AS nullable,
       a.attnum::numeric AS column_id
  FROM pg_attribute a
  JOIN pg_class c ON c.oid = a.attrelid
  JOIN pg_namespace n ON n.oid = c.relnamespace
  JOIN pg_type t ON t.oid = a.atttypid
 WHERE a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'v', 'p')
   AND n.nspname NOT IN ('public', 'oracle', 'information_schema', 'plunit')
   AND n.nspname NOT LIKE 'pg\_%' AND n.nspname NOT LIKE 'dbms\_%'
   AND n.nspname NOT LIKE 'utl\_%' AND n.nspname NOT LIKE 'plv%';
CREATE OR REPLACE FUNCTION public.velta_number_text(p numeric) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT translate(regexp_replace(trim_scale(p)::text, '^(-?)0[.]', '\1.'), '.',
                         coalesce(nullif(left(current_setting('velta.nls_numeric', true), 1), ''),
                                  '.')) $velta$;
CREATE OR REPLACE FUNCTION public.velta_number_text(p double precision) RETURNS text
LANGUAGE sql STABLE AS $velta$ SELECT public.velta_number_text(p::numeric) $velta$;
CREATE OR REPLACE FUNCTION public.velta_number_text(p text) RETURNS text
LANGUAGE sql IMMUTABLE AS $velta$ SELECT p $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_number(p text) RETURNS numeric
LANGUAGE sql STABLE AS
$velta$ SELECT (CASE WHEN strpos(btrim(p, E' \t\r\n'),
                             coalesce(nullif(left(current_setting('velta.nls_numeric', true), 1), ''),
                                      '.')) > 0
                     THEN replace(replace(btrim(p, E' \t\r\n'),
                                          coalesce(nullif(substr(current_setting('velta.nls_numeric',
                                                                                 true), 2, 1), ''),
                                                   ','), ''),
                                  coalesce(nullif(left(current_setting('velta.nls_numeric', true),
                                                       1), ''), '.'), '.')
                     ELSE btrim(p, E' \t\r\n') END)::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_number(p numeric) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $velta$ SELECT p $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_number(p bigint) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $velta$ SELECT p::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_number(p integer) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $velta$ SELECT p::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_number(p double precision) RETURNS numeric
LANGUAGE sql IMMUTABLE AS $velta$ SELECT p::numeric $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_char_number(p numeric, p_model text) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT CASE WHEN strpos(pg_catalog.to_char(p, p_model), '#') > 0
                    THEN repeat('#', length(p_model) + 1) ELSE pg_catalog.to_char(p, p_model) END
$velta$;
CREATE OR REPLACE FUNCTION public.velta_to_char_number(p double precision, p_model text)
RETURNS text LANGUAGE sql STABLE AS
$velta$ SELECT public.velta_to_char_number(p::numeric, p_model) $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_char_nls(p numeric, p_model text) RETURNS text
LANGUAGE sql STABLE AS
$velta$ SELECT CASE WHEN upper(p_model) ~ '[DG]'
                    THEN translate(public.velta_to_char_number(p, p_model), '.,',
                                   coalesce(nullif(current_setting('velta.nls_numeric', true), ''),
                                            '.,'))
                    ELSE public.velta_to_char_number(p, p_model) END $velta$;
CREATE OR REPLACE FUNCTION public.velta_to_char_nls(p double precision, p_model text) RETURNS text
LANGUAGE sql STABLE AS $velta$ SELECT public.velta_to_char_nls(p::numeric, p_model) $velta$;
CREATE OR REPLACE FUNCTION public.velta_call_check() RETURNS void
LANGUAGE plpgsql VOLATILE AS $velta$
BEGIN
  IF current_setting('velta.call_missed', true) = '1' THEN
    RAISE EXCEPTION 'VELTA_CALL_MISSED';
  END IF;
END $velta$;
)sql";

// A cursor over a JSON text, moved both by its own methods and by CallArguments. The view must
// outlive the reader, since nothing is copied until text() builds a string.
struct JsonReader {
    std::string_view t;
    std::size_t at = 0;

    void space() {
        while (at < t.size() && (t[at] == ' ' || t[at] == '\n' || t[at] == '\t' || t[at] == '\r'))
            ++at;
    }
    [[noreturn]] void bad() const {
        throw rtl::EDatabaseError("The server's arguments of a database function cannot be read: " +
                                  std::string(t));
    }
    // Reads a string with its escapes resolved. The cursor must stand on the opening quote, which
    // is skipped unchecked, and ends just past the closing one.
    std::string text() {
        std::string out;
        ++at;  // "
        while (at < t.size() && t[at] != '"') {
            char c = t[at++];
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash at the very end has nothing to escape, and reading on would pass the end
            // of the view.
            if (at >= t.size())
                bad();
            c = t[at++];
            switch (c) {
                case 'n':
                    out += '\n';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'u': {
                    if (at + 4 > t.size())
                        bad();
                    unsigned code = 0;
                    std::from_chars(t.data() + at, t.data() + at + 4, code, 16);
                    at += 4;
                    if (code >= 0xD800 && code <= 0xDBFF && at + 6 <= t.size() && t[at] == '\\') {
                        unsigned low = 0;
                        std::from_chars(t.data() + at + 2, t.data() + at + 6, low, 16);
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        at += 6;
                    }
                    // UTF-8
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        // Two bytes, five bits and six: U+00E9 becomes C3 A9.
                        out += static_cast<char>(0xC0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else if (code < 0x10000) {
                        out += static_cast<char>(0xE0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    } else {
                        // Four bytes, three bits and then six in each of the others: U+1F600
                        // becomes F0 9F 98 80.
                        out += static_cast<char>(0xF0 | (code >> 18));
                        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                        out += static_cast<char>(0x80 | (code & 0x3F));
                    }
                    break;
                }
                default:
                    out += c;  // \" \\ \/
            }
        }
        // The loop also stops at the end of the text, and then the closing quote is absent.
        if (at >= t.size())
            bad();
        ++at;
        return out;
    }
};

// A text as a JSON string.
void jsonText(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Taken unsigned, since with a signed char the bytes of a UTF-8 sequence would be negative
        // and pass for control characters. They are copied as they are.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The rows a table function piped, as the JSON array of objects (a key per
// column, in lower case as the translator names them) that the server's
// JSON_TO_RECORDSET reads; empty text is Null, as everywhere.
std::string rowsJson(const TableFunction& fn, const std::vector<std::vector<rtl::Variant>>& rows) {
    using K = rtl::Variant::Kind;
    // The keys are built once, with quotes and colon, and reused for each row: a column NAME gives
    // "name": here.
    std::vector<std::string> keys;
    for (const TableColumn& c : fn.columns) {
        std::string key;
        jsonText(key, rtl::LowerCase(c.name));
        keys.push_back(key + ":");
    }
    std::string out = "[";
    for (const auto& row : rows) {
        // The text is just "[" before the first row, so a longer one means that a row stands
        // before this one and needs a comma.
        out += out.size() > 1 ? ",{" : "{";
        for (std::size_t i = 0; i < row.size(); ++i) {
            // The same index serves the row and the keys; it stays in range because PipedRows has
            // checked that a row has one value per column.
            out += (i ? "," : "") + keys[i];
            // The order of the tests matters: Null goes first, then the kinds with a text form,
            // and whatever remains is read as a number. Infinity and NaN have no form in JSON and
            // are written as null.
            const rtl::Variant& v = row[i];
            if (v.IsNullOrEmpty() || (v.kind() == K::String && v.AsString().empty()))
                out += "null";
            else if (v.kind() == K::DateTime)
                jsonText(out, TimestampText(v.AsDateTime()));
            else if (v.kind() == K::String)
                jsonText(out, v.AsString());
            else if (std::isfinite(v.AsFloat()))
                out += NumberText(v.AsFloat());
            else
                out += "null";
        }
        out += '}';
    }
    return out + "]";
}

// The server's ISO form of a date or timestamp: YYYY-MM-DDTHH:MI:SS[.f].
bool isoDate(const std::string& s) {
    // True when n digits stand from `from` on. The length is tested for each position, so a short
    // text gives false.
    auto digits = [&](std::size_t from, std::size_t n) {
        for (std::size_t k = from; k < from + n; ++k)
            if (k >= s.size() || s[k] < '0' || s[k] > '9')
                return false;
        return true;
    };
    // The first 19 characters decide, as in 2024-03-01T10:20:30; what follows them, such as a
    // fraction, is left to the conversion. This shape is all that tells a date from a text in the
    // arguments, since JSON has strings for both.
    return s.size() >= 19 && digits(0, 4) && s[4] == '-' && digits(5, 2) && s[7] == '-' &&
           digits(8, 2) && s[10] == 'T' && digits(11, 2) && s[13] == ':' && digits(14, 2) &&
           s[16] == ':' && digits(17, 2);
}

}  // namespace

// A short name for the state of all the installed SQL. InstallCallStandIns writes it as the
// comment of velta_call_check, where it can be read back and compared.
std::string CallStandInsMark() {
    // FNV-1a of everything installed: any change to it is a new version.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char* part :
         {kStandIns, ServerFormsSql(), TextArgumentFormsSql(), FunctionFormsSql()}) {
        // The hash runs on through the four texts without starting again. The cast keeps it the
        // same whether char is signed or not, and the multiplication wraps modulo 2^64 as unsigned
        // arithmetic does.
        for (const char* c = part; *c; ++c)
            hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ULL;
    }
    // Six characters of prefix, 16 hexadecimal digits and the closing zero take 23 of the 32
    // bytes.
    char mark[32];
    std::snprintf(mark, sizeof mark, "VELTA %016llx", static_cast<unsigned long long>(hash));
    return mark;
}

void InstallCallStandIns(Connection& conn) {
    const std::string mark = CallStandInsMark();
    try {
        // One transaction holds everything, with the mark set last: a server that shows the mark
        // has the complete set, and a failure on the way leaves none of it.
        conn.Exec(std::string("BEGIN; ") + kStandIns + ServerFormsSql() + TextArgumentFormsSql() +
                  FunctionFormsSql() + "COMMENT ON FUNCTION public.velta_call_check() IS '" + mark +
                  "'; COMMIT;");
    } catch (const rtl::EDatabaseError&) {
        // After an error the server refuses further queries until the open transaction is rolled
        // back, so this must come before the mark is read.
        conn.Exec("ROLLBACK");
        // Another connection installing them at the same moment.
        const Result again = conn.Exec(
            "SELECT obj_description(to_regprocedure('public.velta_call_check()'), 'pg_proc')");
        // The same mark means that the same texts are already in place, and the error can be
        // dropped. Otherwise the first error goes on to the caller.
        if (again.Rows() != 1 || again.Text(0, 0) != mark)
            throw;
    }
}

// Gives the elements of a JSON array by position: numbers as floats, true and false as 1 and 0,
// null and the empty string as Null. From ["2024-03-01T10:20:30", 5, "", true] come a date, 5,
// Null and 1. An array or object inside the array is refused, as it fails to read as a number.
std::vector<rtl::Variant> CallArguments(std::string_view json) {
    JsonReader r{json};
    std::vector<rtl::Variant> values;
    r.space();
    if (r.at >= json.size() || json[r.at] != '[')
        r.bad();
    ++r.at;
    r.space();
    // An empty array is settled here, because the loop below expects a value on each round; that
    // is also why [1,] is refused.
    if (r.at < json.size() && json[r.at] == ']')
        return values;
    while (true) {
        r.space();
        if (r.at >= json.size())
            r.bad();
        const char c = json[r.at];
        if (c == '"') {
            std::string s = r.text();
            if (isoDate(s)) {
                // isoDate has established that position 10 exists and holds the T, which gives way
                // to the blank that separates date and time.
                s[10] = ' ';
                values.push_back(rtl::Variant::FromDateTime(TimestampFromText(s)));
            } else {
                values.push_back(s.empty() ? rtl::Variant::Null() : rtl::Variant(s));
            }
        } else if (json.compare(r.at, 4, "null") == 0) {
            r.at += 4;
            values.push_back(rtl::Variant::Null());
        } else if (json.compare(r.at, 4, "true") == 0) {
            r.at += 4;
            values.push_back(rtl::Variant(1.0));
        } else if (json.compare(r.at, 5, "false") == 0) {
            r.at += 5;
            values.push_back(rtl::Variant(0.0));
        } else {
            double d = 0;
            // from_chars reads a decimal point whatever the locale is, and stops at the first
            // character that is no part of the number. In 12] it stops at the bracket, which the
            // check after the value then finds.
            const auto done = std::from_chars(json.data() + r.at, json.data() + json.size(), d);
            if (done.ec != std::errc())
                r.bad();
            r.at = static_cast<std::size_t>(done.ptr - json.data());
            values.push_back(rtl::Variant(d));
        }
        // After a value there must be a comma or the closing bracket; anything else is an error.
        // Text after the closing bracket is not looked at.
        r.space();
        if (r.at < json.size() && json[r.at] == ',') {
            ++r.at;
            continue;
        }
        if (r.at < json.size() && json[r.at] == ']')
            return values;
        r.bad();
    }
}

// Each call is the detail of a notice raised by velta_call_text: the routine's name, a line feed
// and the arguments as JSON text. The computed values are added to callRows_ as arrays of name,
// arguments and value.
void Session::settleCalls(std::vector<std::string> calls) {
    // A query may ask for the same call for many rows. Sorting brings equal calls together for
    // unique, so that a routine runs once for each distinct name and arguments.
    std::sort(calls.begin(), calls.end());
    calls.erase(std::unique(calls.begin(), calls.end()), calls.end());
    for (const std::string& call : calls) {
        // The first line feed is the border, so later ones stay in the arguments: "PKG.FN", a line
        // feed and "[1, 2]" give the name PKG.FN and the arguments [1, 2].
        const std::size_t cut = call.find('\n');
        if (cut == std::string::npos)
            continue;
        const std::string name = call.substr(0, cut);
        const std::string args = call.substr(cut + 1);
        BoundValue text;
        // A plain routine takes precedence over a table function of the same name. The first
        // answers with a single value, the second with all its rows as one JSON text.
        if (const Routine* routine = RoutineRegistry::Instance().Find(name)) {
            RoutineCall rc(owner_.owner, routine->params,
                           CallValues(*routine, CallArguments(args)));
            const rtl::Variant value = routine->body(rc);
            text = ToServer(value, FieldType::Unknown, dialect::Slot{}, owner_.session.nls);
        } else if (const TableFunction* fn = RoutineRegistry::Instance().FindTableFunction(name)) {
            RoutineCall rc(owner_.owner, fn->params, CallValues(*fn, CallArguments(args)));
            text.text = rowsJson(*fn, PipedRows(*fn, rc));
        } else {
            throw rtl::EDatabaseError("PLS-00201: identifier '" + name + "' must be declared");
        }
        // The outer brackets are left out here, so that further calls can simply be appended;
        // callsToGive adds them when it builds the insert.
        callRows_ += callRows_.empty() ? "[" : ",[";
        jsonText(callRows_, name);
        callRows_ += ',';
        // The arguments go back exactly as they came: the server finds the call by comparing this
        // text with p_args::text, so writing the values anew could turn a known call into a miss.
        jsonText(callRows_, args);
        callRows_ += ',';
        // A Null result is sent as a row whose value is null. The row's presence marks the call as
        // known, so the server answers Null and does not report it as missed again.
        if (text.text)
            jsonText(callRows_, *text.text);
        else
            callRows_ += "null";
        callRows_ += ']';
    }
    // Two separate marks: callsToSend_ makes callsToGive offer the insert, while cached_ tells
    // forgetCalls that the server has something to clear.
    callsToSend_ = true;
    cached_ = true;
}

// Runs the routine here when the query is nothing but a call of it, and returns a result shaped
// like the server's. An empty return means that the query does not qualify and has to go to the
// server.
std::optional<Result> Session::answerInClient(const dialect::Translation& tr,
                                              const std::vector<BoundValue>& bound) {
    if (tr.kind != dialect::StatementKind::Query || tr.routines.size() != 1)
        return std::nullopt;
    // What is learnt about a text is kept by its SQL, including the finding that it is no such
    // call (an empty entry), so the matching is not repeated for each run.
    auto known = clientCalls_.find(tr.sql);
    if (known == clientCalls_.end()) {
        // Bounds the memory by starting afresh at 4000 texts; a text dropped this way is analysed
        // again when it next comes.
        if (clientCalls_.size() >= 4000)
            clientCalls_.clear();
        // Matches, for example, SELECT PUBLIC.VELTA_CALL_N('PKG.FN', JSON_BUILD_ARRAY($1, $2)) AS
        // "X" FROM (SELECT 'X' AS DUMMY) DUAL. The groups give the kind N, the name PKG.FN and the
        // list $1, $2. The arguments must be bare parameters: an expression among them needs the
        // server to compute it. The JSON form, VELTA_CALL_J, is left out.
        static const std::regex kOnlyACall(
            R"(SELECT PUBLIC\.VELTA_CALL_([NTD])\('((?:[^']|'')+)', JSON_BUILD_ARRAY\()"
            R"(((?:\$[0-9]+(?:, )?)*)\)\)(?:(?: AS)? (?:"[^"]*"|[A-Za-z_][A-Za-z0-9_$#]*))? FROM )"
            R"(\(SELECT 'X' AS )"
            R"(DUMMY\) DUAL)");
        std::optional<ClientCall> call;
        std::smatch m;
        // The tests of length and prefix come first, so that other texts are spared the regular
        // expression.
        if (tr.sql.size() < 1000 && tr.sql.rfind("SELECT PUBLIC.VELTA_CALL_", 0) == 0 &&
            std::regex_match(tr.sql, m, kOnlyACall)) {
            call.emplace();
            call->kind = m[1].str()[0];
            call->name = m[2].str();
            // Undoes the doubling of quotes in an SQL literal: A''B becomes A'B. The search goes
            // on after the quote that was kept.
            for (std::size_t at = call->name.find("''"); at != std::string::npos;
                 at = call->name.find("''", at + 1))
                call->name.erase(at, 1);
            const std::string list = m[3].str();
            // Turns parameter numbers, counted from 1, into positions in `bound`: $1, $3 gives 0
            // and 2. A parameter may occur twice or out of order.
            for (std::size_t at = list.find('$'); at != std::string::npos;
                 at = list.find('$', at + 1))
                call->values.push_back(std::atoi(list.c_str() + at + 1) - 1);
        }
        known = clientCalls_.emplace(tr.sql, std::move(call)).first;
    }
    if (!known->second)
        return std::nullopt;
    if (inTransaction_)
        checkTransaction();
    ClientCall& call = *known->second;
    // Looked up on each run and not kept with the text, so the registry as it stands now decides.
    // A name that is not a registered function is left to the server.
    const Routine* routine = RoutineRegistry::Instance().Find(call.name);
    if (!routine || !routine->isFunction)
        return std::nullopt;
    if (!call.described) {
        // The column's name and type as the server gives them.
        const auto d = described_.find(tr.sql);
        // Stays empty when the description is already at hand; otherwise it holds the server's
        // answer for as long as `columns` refers to it.
        Result asked;
        if (d == described_.end())
            asked = atomically([&] { return conn_.DescribePrepared(prepared(tr, bound)); });
        const Result& columns = d == described_.end() ? asked : d->second;
        if (columns.Columns() != 1)
            return std::nullopt;
        // Kept with the text, so that later runs need no description from the server.
        call.column = columns.Name(0);
        call.type = columns.Type(0);
        call.size = PQfsize(columns.get(), 0);
        call.modifier = columns.Modifier(0);
        call.described = true;
    }
    // The arguments as the server would give them (PgCalls.h): a JSON array
    // of the values, read back as the asked calls are.
    std::string args = "[";
    for (const int i : call.values) {
        // A binary value has no text to put into the JSON array, and a parameter without a bound
        // value cannot be filled in; both leave the query to the server.
        if (i < 0 || static_cast<std::size_t>(i) >= bound.size() || bound[i].binary)
            return std::nullopt;
        const BoundValue& v = bound[i];
        // The array begins as "[", so a longer text means that a value has been written and a
        // separator is due.
        args += args.size() > 1 ? ", " : "";
        if (!v.text) {
            args += "null";
        } else if (v.type == oid::kNumeric || v.type == oid::kInt2 || v.type == oid::kInt4 ||
                   v.type == oid::kInt8 || v.type == oid::kFloat4 || v.type == oid::kFloat8) {
            // Numbers go in without quotes, so that CallArguments reads them back as numbers and
            // not as texts.
            args += *v.text;
        } else if (v.type == oid::kTimestamp || v.type == oid::kDate) {
            std::string iso = *v.text;
            // The T is what lets isoDate recognise the value on the way back: 2024-03-01 10:20:30
            // becomes 2024-03-01T10:20:30. With the blank it would reach the routine as a text.
            if (iso.size() > 10 && iso[10] == ' ')
                iso[10] = 'T';
            jsonText(args, iso);
        } else if (v.type == 0 || v.type == oid::kText || v.type == oid::kVarchar ||
                   v.type == oid::kBpchar) {
            jsonText(args, *v.text);
        } else {
            // The JSON form of any other type is not reproduced here, so the server has to make
            // it.
            return std::nullopt;
        }
    }
    args += "]";
    ++callDepth_;
    // Lowers the count again however the method is left, also when the routine throws.
    struct Depth {
        int& depth;
        ~Depth() { --depth; }
    } depth{callDepth_};
    // The arguments take the same path as in settleCalls, through JSON text and back, so the
    // routine gets its values in the same form whichever way it is called.
    RoutineCall rc(owner_.owner, routine->params, CallValues(*routine, CallArguments(args)));
    rtl::Variant value = routine->body(rc);
    // What the stand-in would answer: a number, a text, a date to the second.
    if (call.kind == 'D' && !value.IsNullOrEmpty() && value.kind() == rtl::Variant::Kind::DateTime)
        value = rtl::Variant::FromDateTime(std::round(value.AsDateTime() * 86400.0) / 86400.0);
    const BoundValue text =
        ToServer(value, FieldType::Unknown, dialect::Slot{}, owner_.session.nls);
    // The server would cast the text to a number, so one that is not a number throughout must fail
    // here as well: 12abc is read as far as 12, short of the end. The parsed number serves for
    // this test alone; the result carries the text itself.
    if (call.kind == 'N' && text.text) {
        double number = 0;
        const char* end = text.text->data() + text.text->size();
        const auto read = std::from_chars(text.text->data(), end, number);
        if (read.ec != std::errc() || read.ptr != end)
            throw rtl::EDatabaseError("ORA-01722: invalid number: " + *text.text);
    }
    PGresult* answer = PQmakeEmptyPGresult(conn_.Handle(), PGRES_TUPLES_OK);
    if (!answer)
        throw rtl::EDatabaseError("ORA-04030: out of memory for a result");
    // The handle goes into a Result before the calls below, which can fail.
    Result kept(answer);
    // Zeroed first, which leaves the format at 0, the text format, in keeping with the value set
    // below. libpq copies the description, so it may point into the kept name.
    PGresAttDesc column{};
    column.name = call.column.data();
    column.typid = call.type;
    column.typlen = call.size;
    column.atttypmod = call.modifier;
    // Setting row 0 of a result that has no rows adds the row. A length of -1 makes the field
    // Null, whereas 0 would make it an empty text.
    if (!PQsetResultAttrs(answer, 1, &column) ||
        !PQsetvalue(answer, 0, 0, text.text ? const_cast<char*>(text.text->data()) : nullptr,
                    text.text ? static_cast<int>(text.text->size()) : -1))
        throw rtl::EDatabaseError("ORA-04030: out of memory for a result");
    return kept;
}

// Gives the insert for the collected values, or nothing when none are waiting. It changes no
// state, so callsToSend_ remains set until something else lowers it.
std::optional<Connection::Lead> Session::callsToGive() const {
    if (!callsToSend_)
        return std::nullopt;
    // All the calls travel in one parameter. An element ["PKG.FN", "[1, 2]", "3"] is taken apart
    // by ->> into name, arguments and value, with a JSON null coming out as NULL. Rows that clash
    // with those already stored are skipped, so sending a call twice does no harm.
    return Connection::Lead{
        "INSERT INTO pg_temp.velta_call_cache (name, args, value) SELECT e->>0, e->>1, e->>2 "
        "FROM json_array_elements($1::json) e ON CONFLICT DO NOTHING",
        {BoundValue{"[" + callRows_ + "]", 0, false}}};
}

// Puts a pending clearing into the commands that go ahead of a statement. It returns a reference
// either to `frame` itself or to the caller's buffer `built`, so both must outlive its use. The
// pending mark is not lowered here.
const std::vector<std::string>& Session::forgetting(const std::vector<std::string>& frame,
                                                    std::vector<std::string>& built) const {
    if (!forgetPending_)
        return frame;
    built.clear();
    built.reserve(frame.size() + 1);
    // After a BEGIN, before the statement's savepoint: an undone statement
    // leaves the drop done.
    const bool begins = !frame.empty() && frame.front() == "BEGIN";
    if (begins)
        built.push_back(frame.front());
    built.push_back(kForgetCalls);
    // The rest of the frame follows, without the BEGIN if that was already copied: BEGIN,
    // SAVEPOINT s becomes BEGIN, the clearing, SAVEPOINT s, while SAVEPOINT s alone gets the
    // clearing in front.
    built.insert(built.end(), frame.begin() + (begins ? 1 : 0), frame.end());
    return built;
}

// Sends a pending clearing by itself, without a statement to carry it.
void Session::forgetNow() {
    if (!forgetPending_)
        return;
    conn_.Exec(kForgetCalls);
    // Lowered after the command has succeeded: if Exec throws, the clearing is still pending and
    // can be tried again.
    forgetPending_ = false;
}

// Ends the life of the computed values. Those collected here go at once, even if they were not
// sent; the server's copy is cleared when cached_ says that calls were settled.
void Session::forgetCalls() {
    callRows_.clear();
    callsToSend_ = false;
    if (!cached_)
        return;
    cached_ = false;
    // The values hold for the statement that asked for them only; a miss
    // noted by a query of the transaction is no miss of the next statement
    // (a statement that writes clears the mark before it runs).
    if (!conn_.Adopted()) {
        // On a connection of our own the clearing can wait and travel ahead of a later statement,
        // by way of forgetting, which saves a round trip to the server.
        forgetPending_ = true;
        return;
    }
    // The host may run statements of its own on its connection.
    conn_.Exec(std::string(kForgetCalls) + "; SELECT set_config('velta.call_missed', '', true)");
}

}  // namespace velta::db::engine::pg
