/*
 * Gives SQLite Oracle's behaviour for number, date, text, LIKE and session functions, and for the
 * one-row rule of scalar sub-queries. A call enters through the guarded wrapper named in
 * entries(); the body reads its arguments with text(), number() or date(), where an empty optional
 * stands for NULL, and answers through resultNumber, resultText, resultArgument or SQLite's own
 * result calls. Dates travel as plain numbers, a count of days whose fraction is the time of day,
 * so a value's type does not tell a date from a number. The connection given to RegisterFunctions
 * comes back as user data and supplies number formats, date format, clock, user and sequences.
 * RegisterFunctions and UnregisterFunctions walk the same list, so what one adds the other takes
 * out.
 */
#include "platform/db/dialect/Functions.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dialect/Formats.h"
#include "platform/db/engine/Connection.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::db::dialect {

namespace {

using Conn = Database::Impl;

// Carries an Oracle-style message out of nested helpers; guarded catches it and makes it the error
// of the SQL statement.
struct FunctionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The first day accepted, itself inside the range.
constexpr double kFirstDate = -693593;  // 0001-01-01
constexpr double kLastDate = 2958466;   // 10000-01-01

// The user data is the raw pointer stored at registration. VELTA_SCALAR is registered with a null
// one, and its callbacks do not come here.
Conn* connOf(sqlite3_context* ctx) {
    return static_cast<Conn*>(sqlite3_user_data(ctx));
}

// The reference is to the session's live settings, so a change to them shows in the next call.
// Without a connection the default settings serve.
const NlsSettings& nlsOf(sqlite3_context* ctx) {
    static const NlsSettings defaults;
    Conn* c = connOf(ctx);
    return c ? c->session.nls : defaults;
}

bool isNull(sqlite3_value* v) {
    return sqlite3_value_type(v) == SQLITE_NULL;
}

// Looks at the stored type alone: the text '12' is not numeric here, while a date, being a day
// count, is.
bool isNumeric(sqlite3_value* v) {
    const int t = sqlite3_value_type(v);
    return t == SQLITE_INTEGER || t == SQLITE_FLOAT;
}

// The bytes of a value as text, valid while the value is.
std::string_view rawView(sqlite3_value* v) {
    // The text must be fetched before the byte count: sqlite3_value_text may convert the value,
    // and the count then belongs to the converted form. NULL gives a null pointer and so an empty
    // view.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

// An owned copy, for callers that need the text as a std::string or put it into a message. The
// order of the two SQLite calls matters as in rawView.
std::string rawText(sqlite3_value* v) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
}

// Oracle's implicit conversion of a value to text.
std::optional<std::string> text(sqlite3_context* ctx, sqlite3_value* v) {
    // Integers are written digit by digit without passing through a double, so long ones keep
    // their last digits. Fractions take the session's decimal separator: 0.5 becomes ",5" where
    // that is a comma.
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return std::to_string(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return NumberToText(sqlite3_value_double(v), nlsOf(ctx));
        default: {
            std::string s = rawText(v);
            // Oracle has no empty text apart from NULL, so both give an empty optional. Callers
            // rely on this: a text obtained here has at least one character.
            if (s.empty())
                return std::nullopt;
            return s;
        }
    }
}

// Oracle's implicit conversion of a value to a number.
std::optional<double> number(sqlite3_context* ctx, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
        case SQLITE_NULL:
            return std::nullopt;
        case SQLITE_INTEGER:
            return static_cast<double>(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        // Text and BLOB bytes are read under the session's settings: with a decimal comma '1,5'
        // gives 1.5, 'abc' raises ORA-01722, and an empty text counts as NULL.
        default: {
            const std::string_view s = rawView(v);
            if (s.empty())
                return std::nullopt;
            double d = 0;
            if (!ParseNumber(s, nlsOf(ctx), d))
                throw FunctionError("ORA-01722: invalid number ('" + std::string(s) + "')");
            return d;
        }
    }
}

// Dates run from 1 January of year 1 to 31 December 9999.
double checkedDate(double d) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(d >= kFirstDate && d < kLastDate))
        throw FunctionError("ORA-01841: (full) year must be between -4713 and +9999, and not be 0");
    return d;
}

// A date argument: a number, or text in the session's date format.
std::optional<double> date(sqlite3_context* ctx, sqlite3_value* v) {
    // Text is read as a date and not as a number, so '31/12/2024' works without TO_DATE; a text
    // that does not read raises ORA-01858.
    if (sqlite3_value_type(v) == SQLITE_TEXT) {
        const std::string s = rawText(v);
        if (s.empty())
            return std::nullopt;
        rtl::TDateTime d = 0;
        if (!ParseDateDefault(s, nlsOf(ctx), d))
            throw FunctionError(
                "ORA-01858: a non-numeric character was found where a numeric was "
                "expected ('" +
                s + "')");
        return d;
    }
    // Other types are taken as a day count, which must lie in the calendar; NULL passes through as
    // an empty optional without the range check.
    const auto n = number(ctx, v);
    if (n)
        checkedDate(*n);
    return n;
}

void resultNumber(sqlite3_context* ctx, double d) {
    // SQL has no value for NaN or infinity, so an overflow such as POWER(10, 400) ends as NULL.
    // The test also has to precede the integer cast below, which is undefined for such values.
    if (std::isnan(d) || std::isinf(d)) {
        sqlite3_result_null(ctx);
        return;
    }
    // A whole result goes back as an integer, so 3.0 is seen as 3. The limit lies below 2^53, up
    // to which a double holds whole numbers exactly, and well inside the range of the cast; larger
    // values stay doubles.
    if (d == std::floor(d) && std::fabs(d) < 9e15)
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(d));
    else
        sqlite3_result_double(ctx, d);
}

// SQLITE_TRANSIENT makes SQLite take its own copy, which is needed because callers pass strings
// that end with the call.
void resultText(sqlite3_context* ctx, const std::string& s) {
    if (s.empty())
        sqlite3_result_null(ctx);  // Oracle: empty text is Null
    else
        sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

// The value of an argument as the result. A text is copied into the
// result's own room, which the engine keeps from row to row (a copy of the
// whole value would take fresh memory every time).
void resultArgument(sqlite3_context* ctx, sqlite3_value* v) {
    // An argument handed on keeps its type. An empty text stays empty here, unlike in resultText,
    // so a caller that wants NULL for it tests the length first, as fnFit does.
    if (sqlite3_value_type(v) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, v);
        return;
    }
    // As in rawView, the pointer is taken first and the byte count after it.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    sqlite3_result_text(ctx, p, sqlite3_value_bytes(v), SQLITE_TRANSIENT);
}

// Functions registered with -1 arguments are let through by SQLite with any count, so this check
// is what bounds them. The limits are inclusive.
void arity(int argc, int low, int high, const char* name) {
    if (argc < low || argc > high)
        throw FunctionError(std::string("ORA-00909: invalid number of arguments for ") + name);
}

// A number argument as an integer within [low, high]; a value outside (or
// not a number) is clamped, never cast out of range.
long long clampInteger(double v, long long low, long long high) {
    // NaN raises an error instead of being clamped: it would fail both comparisons below and reach
    // the cast.
    if (std::isnan(v))
        throw FunctionError("ORA-01722: invalid number (NaN)");
    // The fraction is dropped towards zero before the limits are applied: 2.9 gives 2, -2.9 gives
    // -2, and 1e30 within -1000..1000 gives 1000. The cast is reached only strictly between the
    // limits.
    const double t = std::trunc(v);
    if (t <= static_cast<double>(low))
        return low;
    if (t >= static_cast<double>(high))
        return high;
    return static_cast<long long>(t);
}

// The longest text a function may build: the engine's length limit.
std::size_t lengthLimit(sqlite3_context* ctx) {
    // A new limit of -1 asks SQLite for the present value and changes nothing.
    const int limit = sqlite3_limit(sqlite3_context_db_handle(ctx), SQLITE_LIMIT_LENGTH, -1);
    return limit > 0 ? static_cast<std::size_t>(limit) : 0;
}

// Does not return, so callers need no return statement after it. The limit in the message is read
// afresh from the connection.
[[noreturn]] void tooLong(sqlite3_context* ctx) {
    throw FunctionError("ORA-01489: result of string concatenation is too long (more than " +
                        std::to_string(lengthLimit(ctx)) + " bytes)");
}

// Splits text into characters, so that positions and widths count characters rather than bytes:
// "ação" is 4 entries though it takes 6 bytes. DecodeUtf8 moves pos on to the next character,
// which is what ends the loop.
std::vector<char32_t> chars(const std::string& s) {
    std::vector<char32_t> out;
    std::size_t pos = 0;
    while (pos < s.size())
        out.push_back(rtl::DecodeUtf8(s, pos));
    return out;
}

// The way back from chars, for the whole or a slice. A count of npos means up to the end and is
// tested apart, since from + npos would wrap round to a small number. A slice reaching past the
// end is cut short.
std::string utf8(const std::vector<char32_t>& cs, std::size_t from = 0,
                 std::size_t count = std::string::npos) {
    std::string out;
    for (std::size_t i = from; i < cs.size() && (count == std::string::npos || i < from + count);
         ++i)
        rtl::AppendUtf8(out, cs[i]);
    return out;
}

using Fn = void (*)(sqlite3_context*, int, sqlite3_value**);

// Wraps a function body so that C++ errors become engine errors.
template <void (*Body)(sqlite3_context*, int, sqlite3_value**)>
void guarded(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // SQLite is C code and an exception must not pass through its frames. The body is a template
    // argument, so each wrapper is a plain function pointer that SQLite can hold. SQLite copies
    // the message, so it may end with the exception.
    try {
        Body(ctx, argc, argv);
    } catch (const std::exception& e) {
        sqlite3_result_error(ctx, e.what(), -1);
    }
}

// --- Null handling ------------------------------------------------------
void fnNvl(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 2, "NVL");
    // An empty text counts as NULL, as in Oracle, so NVL('', 'x') gives 'x'. The chosen argument
    // is passed on without conversion.
    const bool first = !isNull(argv[0]) && !(sqlite3_value_type(argv[0]) == SQLITE_TEXT &&
                                             sqlite3_value_bytes(argv[0]) == 0);
    resultArgument(ctx, first ? argv[0] : argv[1]);
}

void fnNvl2(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 3, 3, "NVL2");
    // The first argument is only tested; the one returned is the second or the third, with its own
    // type.
    resultArgument(ctx, isNull(argv[0]) ? argv[2] : argv[1]);
}

bool same(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b) {
    // DECODE takes two NULLs as equal, unlike the SQL operator =, so DECODE(x, NULL, 'none') can
    // catch a missing value.
    if (isNull(a) || isNull(b))
        return isNull(a) && isNull(b);
    // One numeric side makes it a comparison of numbers: 5 equals '5', and also '5,0' under a
    // decimal comma. A text that is no number means no match rather than an error, so a list of
    // mixed values can still be searched.
    if (isNumeric(a) || isNumeric(b)) {
        double x = 0, y = 0;
        double* out[] = {&x, &y};
        sqlite3_value* in[] = {a, b};
        for (int i = 0; i < 2; ++i) {
            if (isNumeric(in[i])) {
                *out[i] = sqlite3_value_double(in[i]);
            } else if (!ParseNumber(rawView(in[i]), nlsOf(ctx), *out[i])) {
                return false;
            }
        }
        return x == y;
    }
    // Without a number on either side the bytes are compared, so '5' and '5,0' differ here.
    return rawView(a) == rawView(b);
}

void fnDecode(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 3)
        throw FunctionError("ORA-00938: not enough arguments for function DECODE");
    int i = 1;
    // Walks the search and result pairs in order, and the first match wins. With 6 arguments the
    // pairs start at 1 and 3 and the loop ends with i at 5, the default; with 5 arguments i also
    // ends at 5, which is past the last, so there is no default and the result is NULL.
    for (; i + 1 < argc; i += 2) {
        if (same(ctx, argv[0], argv[i])) {
            resultArgument(ctx, argv[i + 1]);
            return;
        }
    }
    if (i < argc)
        resultArgument(ctx, argv[i]);
    else
        sqlite3_result_null(ctx);
}

// Gives a negative, zero or positive number for less, equal or greater. Text is compared by bytes,
// which in UTF-8 is the order of the character codes, with no regard to language or letter case.
int compareValues(sqlite3_context* ctx, sqlite3_value* a, sqlite3_value* b, bool numeric) {
    if (numeric) {
        const double x = *number(ctx, a), y = *number(ctx, b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return (*text(ctx, a)).compare(*text(ctx, b));
}

// One body for both functions: Sign is 1 for the greatest and -1 for the least, turning the
// comparison round. The strict test against zero keeps the earlier argument on a tie.
template <int Sign>
void fnExtreme(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (argc < 1)
        throw FunctionError("ORA-00938: not enough arguments for function");
    // A single NULL makes the whole result NULL, so this is settled before anything is compared.
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    // The first argument decides how the rest are compared. GREATEST(10, '9') compares numbers and
    // gives 10; GREATEST('10', 9) compares text and gives 9, because "9" sorts after "10". The
    // winner is returned in its own type, not the converted one.
    const bool numeric = isNumeric(argv[0]);
    int best = 0;
    for (int i = 1; i < argc; ++i) {
        if (compareValues(ctx, argv[i], argv[best], numeric) * Sign > 0)
            best = i;
    }
    resultArgument(ctx, argv[best]);
}

// --- numbers ------------------------------------------------------------
// 10 to the power of `places`: up to 10^22 a double holds it exactly (the
// value pow answers), read from a table.
double powerOfTen(int places) {
    static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (places >= 0 && places < static_cast<int>(std::size(kExact)))
        return kExact[places];
    // Reached for negative places, where the result is a fraction such as 0.01, and for powers
    // above the table.
    return std::pow(10.0, places);
}

// Places beyond what a double holds change nothing (or leave zero).
double roundTo(double v, int places) {
    // Also keeps the power finite: a double ends near 10^308, and callers let places run up to
    // 1000.
    if (places > 300)
        return v;
    if (places < -300)
        return 0;
    const double p = powerOfTen(places);
    // The digits to keep are moved in front of the decimal point. For 2.675 and 2 places this is
    // 267.49999999999997, which the nudge carries past 267.5, so it rounds to 268 and gives 2.68.
    // Negative places work the same way: 1250 with -2 becomes 12.5, then 13, then 1300.
    double scaled = v * p;
    if (scaled == 0)
        return 0;  // what the nudged rounding below gives for either zero
    // Oracle rounds decimal numbers half away from zero; nudge binary
    // representations such as 2.675 (2.67499999...) to their decimal value.
    return std::round(Nudged(scaled, scaled >= 0 ? HUGE_VAL : -HUGE_VAL)) / p;
}

// As roundTo, but cutting. The nudge matters here as well: 0.29 * 100 is 28.999999999999996, which
// plain truncation would turn into 0.28 instead of 0.29. It points away from zero for both signs.
double truncTo(double v, int places) {
    if (places > 300)
        return v;
    if (places < -300)
        return 0;
    const double p = powerOfTen(places);
    double scaled = v * p;
    if (scaled == 0)
        return 0;  // as for rounding
    return std::trunc(Nudged(scaled, scaled >= 0 ? HUGE_VAL : -HUGE_VAL)) / p;
}

// Gives the start of the period named by the model, whose letter case does not matter; the error
// text quotes the model as it was written.
double truncDate(double d, const std::string& fmtIn) {
    const std::string f = rtl::UpperCase(fmtIn);
    int y, m, day;
    rtl::DecodeDate(d, y, m, day);
    // floor rather than truncation towards zero, because days before the zero day are negative and
    // the fraction still counts forward from midnight.
    if (f == "DD" || f == "DDD" || f == "J")
        return std::floor(d);
    if (f == "MM" || f == "MON" || f == "MONTH" || f == "RM")
        return rtl::EncodeDate(y, m, 1);
    if (f == "YYYY" || f == "YEAR" || f == "YY" || f == "Y" || f == "RRRR" || f == "RR" ||
        f == "SYYYY" || f == "YYY")
        return rtl::EncodeDate(y, 1, 1);
    // Integer division finds the quarter's first month: for August, (8 - 1) / 3 is 2, and 2 * 3 +
    // 1 is 7, July.
    if (f == "Q")
        return rtl::EncodeDate(y, ((m - 1) / 3) * 3 + 1, 1);
    // Goes back to the day that DayOfWeek numbers 1, which starts the week for these models.
    if (f == "D" || f == "DY" || f == "DAY")
        return std::floor(d) - (rtl::DayOfWeek(d) - 1);
    // ISO weeks start on Monday, number 2 in DayOfWeek: 2 gives (2 + 5) % 7 = 0 days back, and 1
    // gives 6.
    if (f == "IW")
        return std::floor(d) - ((rtl::DayOfWeek(d) + 5) % 7);
    // A full hour stored as a fraction of a day can come out a hair below the whole number. The
    // small addition keeps it from falling to the hour before.
    if (f == "HH" || f == "HH24" || f == "HH12")
        return std::floor(d * 24 + 1e-9) / 24;
    if (f == "MI")
        return std::floor(d * 1440 + 1e-9) / 1440;
    throw FunctionError("ORA-01898: too many precision specifiers ('" + fmtIn + "')");
}

// The second argument of TRUNC/ROUND when it is a date model ('MM') rather
// than a number of decimal places.
std::optional<std::string> dateModel(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Tells TRUNC(d, 'MM') from TRUNC(n, 2). The value itself cannot tell, since a date is a
    // number too; only a text in second place can be a model.
    if (argc != 2 || sqlite3_value_type(argv[1]) != SQLITE_TEXT)
        return std::nullopt;
    double n = 0;
    std::string f = rawText(argv[1]);
    // A text that reads as a number, such as '2', is a count of places, so the caller goes on to
    // the numeric way.
    if (ParseNumber(f, nlsOf(ctx), n))
        return std::nullopt;
    return f;
}

void fnTrunc(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 2, "TRUNC");
    if (isNull(argv[0]) || (argc == 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto f = dateModel(ctx, argc, argv)) {
        resultNumber(ctx, truncDate(*date(ctx, argv[0]), *f));
        return;
    }
    // Without a model a text value is read as a date. The result is then cut like any number: at 0
    // places the fraction goes, which for a date is the time of day.
    const double v =
        sqlite3_value_type(argv[0]) == SQLITE_TEXT ? *date(ctx, argv[0]) : *number(ctx, argv[0]);
    // Clamping to 1000 either way loses nothing, since truncTo treats places beyond 300 alike, and
    // it keeps the cast to int in range.
    const int places =
        argc == 2 ? static_cast<int>(clampInteger(*number(ctx, argv[1]), -1000, 1000)) : 0;
    resultNumber(ctx, truncTo(v, places));
}

void fnRound(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 2, "ROUND");
    if (isNull(argv[0]) || (argc == 2 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto f = dateModel(ctx, argc, argv)) {
        const std::string u = rtl::UpperCase(*f);
        // Of the date models only those for the day are rounded; the others raise an error rather
        // than being truncated in silence.
        if (u != "DD" && u != "DDD" && u != "J")
            throw FunctionError("ORA-01899: ROUND of a date supports only the day");
        // Adding half a day sends noon and later to the next day: 45000.5 gives 45001, while
        // 45000.49 gives 45000.
        resultNumber(ctx, std::floor(*date(ctx, argv[0]) + 0.5));
        return;
    }
    const int places =
        argc == 2 ? static_cast<int>(clampInteger(*number(ctx, argv[1]), -1000, 1000)) : 0;
    resultNumber(ctx, roundTo(*number(ctx, argv[0]), places));
}

// Shared frame for functions of one number. The operation is a template argument, so it sees
// neither NULL nor text; it may throw, as sqrtOf does.
template <double (*Op)(double)>
void fnUnary(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 1, "function");
    const auto v = number(ctx, argv[0]);
    if (!v)
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, Op(*v));
}

double signOf(double v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}
double absOf(double v) {
    return std::fabs(v);
}
double ceilOf(double v) {
    // Nudged down first, so a result of binary arithmetic a hair above a whole number does not
    // jump to the next: 0.07 * 100 is 7.000000000000001 and must give 7, not 8.
    return std::ceil(Nudged(v, -HUGE_VAL));
}
double floorOf(double v) {
    // The mirror of ceilOf: 0.29 * 100, a hair below 29, must give 29, not 28.
    return std::floor(Nudged(v, HUGE_VAL));
}
double sqrtOf(double v) {
    if (v < 0)
        throw FunctionError("ORA-01428: argument is out of range");
    return std::sqrt(v);
}

void fnMod(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 2, "MOD");
    const auto a = number(ctx, argv[0]), b = number(ctx, argv[1]);
    // Oracle's MOD by zero returns the first number instead of failing. Otherwise fmod keeps the
    // sign of the first number: MOD(-7, 3) is -1.
    if (!a || !b)
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, *b == 0 ? *a : std::fmod(*a, *b));
}

void fnPower(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 2, "POWER");
    const auto a = number(ctx, argv[0]), b = number(ctx, argv[1]);
    if (!a || !b)
        sqlite3_result_null(ctx);
    else
        resultNumber(ctx, std::pow(*a, *b));
}

// --- conversions ----------------------------------------------------------
void fnToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 3, "TO_CHAR");
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const NlsSettings& nls = nlsOf(ctx);
    // A NULL model makes the result NULL; it does not count as a model left out, which gives the
    // plain text form.
    if (argc == 1 || isNull(argv[1])) {
        if (argc > 1) {
            sqlite3_result_null(ctx);
            return;
        }
        resultText(ctx, *text(ctx, argv[0]));
        return;
    }
    const std::string model = rawText(argv[1]);
    // The model, not the value, decides between number and date, since both arrive as numbers.
    // Text is converted to fit: to a number here, to a date below.
    if (IsNumberModel(model)) {
        resultText(ctx, FormatNumber(*number(ctx, argv[0]), model, nls));
        return;
    }
    resultText(ctx, FormatDate(*date(ctx, argv[0]), model));
}

// A date as text in the session's date format (TO_CHAR(date), date || text);
// with a second argument, only when that is 1 (an expression of a parameter
// bound as a date), else TO_CHAR of the value.
void fnDateToChar(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // Needed beside fnToChar because TO_CHAR of a date without a model would show its day count.
    arity(argc, 1, 2, "TO_CHAR");
    // A zero flag hands over to fnToChar with a count of 1, so that the flag is not taken for a
    // format model. A flag other than zero takes the date path.
    if (argc == 2 && sqlite3_value_int(argv[1]) == 0) {
        fnToChar(ctx, 1, argv);
        return;
    }
    const auto d = date(ctx, argv[0]);
    if (!d)
        sqlite3_result_null(ctx);
    else
        resultText(ctx, FormatDate(*d, nlsOf(ctx).dateFormat));
}

void fnToDate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 3, "TO_DATE");
    if (isNull(argv[0]) || (argc > 1 && isNull(argv[1]))) {
        sqlite3_result_null(ctx);
        return;
    }
    if (argc == 1) {
        // Without a model the session's date format applies; a number is taken as a day count and
        // checked against the calendar.
        resultNumber(ctx, *date(ctx, argv[0]));
        return;
    }
    // The value becomes text first, so a number can be read with a model: 20240131 under
    // 'YYYYMMDD' is 31 January 2024.
    const std::string s = *text(ctx, argv[0]);
    const std::string model = rawText(argv[1]);
    rtl::TDateTime d = 0;
    if (!ParseDate(s, model, d))
        throw FunctionError(DateError(s, model));
    // Stays a floating value even at midnight, when the day count is whole; resultNumber would
    // turn it into an integer.
    sqlite3_result_double(ctx, d);
}

void fnToNumber(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 3, "TO_NUMBER");
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A whole number stays whole, exact up to eighteen digits (a double
    // would round it beyond fifteen).
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER) {
        sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0]));
        return;
    }
    // A text of digits alone is read without a double, which would turn '123456789012345678' into
    // 123456789012345680. With a model this way is closed, because the model decides what the
    // separators mean.
    if (std::int64_t whole = 0;
        !isNumeric(argv[0]) && argc == 1 && ParseWholeNumber(rawText(argv[0]), whole)) {
        sqlite3_result_int64(ctx, whole);
        return;
    }
    // A floating value comes here even when a model is given: a model says how to read text, and
    // there is none to read.
    if (isNumeric(argv[0]) || argc == 1) {
        const auto v = number(ctx, argv[0]);
        resultNumber(ctx, *v);
        return;
    }
    const std::string s = rawText(argv[0]);
    double d = 0;
    if (!ParseNumberModel(s, rawText(argv[1]), nlsOf(ctx), d))
        throw FunctionError("ORA-01722: invalid number ('" + s + "')");
    resultNumber(ctx, d);
}

// --- dates ----------------------------------------------------------------
void fnAddMonths(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 2, "ADD_MONTHS");
    const auto d = date(ctx, argv[0]);
    const auto n = number(ctx, argv[1]);
    if (!d || !n) {
        sqlite3_result_null(ctx);
        return;
    }
    int y, m, day;
    rtl::DecodeDate(*d, y, m, day);
    // In Oracle the last day of a month leads to the last day of the target month: 30 April plus
    // one month is 31 May, not 30 May. It has to be noted before the month changes.
    const bool lastDay = day == rtl::DaysInAMonth(y, m);
    // A month outside years 1 .. 9999 leaves the calendar.
    const long long months = clampInteger(*n, -200000, 200000);
    // Months counted from year 0: January of year 1 is 12, and December 9999 is 119999, the last
    // one allowed.
    const long long target = y * 12LL + (m - 1) + months;
    // The values passed lie just outside the calendar on purpose, so checkedDate throws its usual
    // year error and IncMonth is not asked for a month it cannot express.
    if (target < 12 || target >= 10000 * 12LL)
        checkedDate(*n > 0 ? kLastDate : kFirstDate - 1);
    double result = rtl::IncMonth(*d, static_cast<int>(months));
    checkedDate(result);
    if (lastDay) {
        int y2, m2, d2;
        rtl::DecodeDate(result, y2, m2, d2);
        // EncodeDate gives midnight, so the time of day of the original date is added back.
        result = rtl::EncodeDate(y2, m2, rtl::DaysInAMonth(y2, m2)) + (*d - std::floor(*d));
    }
    sqlite3_result_double(ctx, result);
}

void fnLastDay(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 1, "LAST_DAY");
    const auto d = date(ctx, argv[0]);
    if (!d) {
        sqlite3_result_null(ctx);
        return;
    }
    int y, m, day;
    rtl::DecodeDate(*d, y, m, day);
    // The time of day is kept, as Oracle's LAST_DAY does: 10 February 2024 at 08:00 gives 29
    // February at 08:00.
    sqlite3_result_double(ctx,
                          rtl::EncodeDate(y, m, rtl::DaysInAMonth(y, m)) + (*d - std::floor(*d)));
}

void fnMonthsBetween(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 2, "MONTHS_BETWEEN");
    const auto a = date(ctx, argv[0]), b = date(ctx, argv[1]);
    if (!a || !b) {
        sqlite3_result_null(ctx);
        return;
    }
    int y1, m1, d1, y2, m2, d2;
    rtl::DecodeDate(*a, y1, m1, d1);
    rtl::DecodeDate(*b, y2, m2, d2);
    // Whole months from year and month alone; negative when the first date is the earlier one.
    const double months = (y1 - y2) * 12.0 + (m1 - m2);
    // Two month ends count as whole months apart: 31 March and 29 February 2024 give exactly 1.
    // The time of day plays no part then, nor when the day numbers are equal.
    const bool bothLast = d1 == rtl::DaysInAMonth(y1, m1) && d2 == rtl::DaysInAMonth(y2, m2);
    if (d1 == d2 || bothLast) {
        resultNumber(ctx, months);
        return;
    }
    const double t1 = *a - std::floor(*a), t2 = *b - std::floor(*b);
    // The rest is counted in months of 31 days, whatever the real month: 15 March against 5
    // February is 1 + 10 / 31, about 1.32.
    resultNumber(ctx, months + ((d1 - d2) + (t1 - t2)) / 31.0);
}

// The connection's server clock (Database::SetServerClock), else the machine's.
double serverNow(sqlite3_context* ctx) {
    Conn* c = connOf(ctx);
    return c && c->serverClock ? c->serverClock() : rtl::Now();
}

// Rounds to the nearest second, not down, so 12:00:00.6 gives 12:00:01.
void fnSysdate(sqlite3_context* ctx, int, sqlite3_value**) {
    // Whole seconds, as Oracle's DATE keeps them.
    sqlite3_result_double(ctx, std::round(serverNow(ctx) * 86400.0) / 86400.0);
}

void fnSystimestamp(sqlite3_context* ctx, int, sqlite3_value**) {
    // Milliseconds kept.
    sqlite3_result_double(ctx, std::round(serverNow(ctx) * 86400000.0) / 86400000.0);
}

// The session's time zone as Oracle shows an offset: "-03:00".
void fnSessionTimeZone(sqlite3_context* ctx, int, sqlite3_value**) {
    resultText(ctx, rtl::UtcOffsetText());
}

// VELTA_SCALAR(x): the value of a scalar sub-query's only row; a second row
// is Oracle's ORA-01427.
struct ScalarState {
    // SQLite zeroes an aggregate's memory when it first gives it out, so the count starts at 0 and
    // the pointer at null without a constructor. No destructor runs either.
    sqlite3_int64 rows;
    // A copy owned by this state, made in scalarStep and released in scalarFinal.
    sqlite3_value* value;
};

void scalarStep(sqlite3_context* ctx, int, sqlite3_value** argv) {
    auto* st = static_cast<ScalarState*>(sqlite3_aggregate_context(ctx, sizeof(ScalarState)));
    if (!st) {
        sqlite3_result_error_nomem(ctx);
        return;
    }
    // The second row is refused at once. The copy from the first row stays in the state and is
    // released by scalarFinal, which SQLite calls after a failed step too.
    if (++st->rows > 1) {
        sqlite3_result_error(ctx, "ORA-01427: single-row subquery returns more than one row", -1);
        return;
    }
    // The argument is valid only during this call, so its value has to be duplicated to last until
    // the end of the group.
    st->value = sqlite3_value_dup(argv[0]);
}

void scalarFinal(sqlite3_context* ctx) {
    // A size of 0 asks for the state without creating it. It is null when no row came, and a
    // sub-query without rows is NULL in Oracle.
    auto* st = static_cast<ScalarState*>(sqlite3_aggregate_context(ctx, 0));
    if (!st || !st->value) {
        sqlite3_result_null(ctx);
        return;
    }
    // After a second row the error stands and no value is set, but the copy is released in either
    // case. It may be freed straight away because sqlite3_result_value takes its own copy.
    if (st->rows == 1)
        sqlite3_result_value(ctx, st->value);
    sqlite3_value_free(st->value);
    st->value = nullptr;
}

// --- text -------------------------------------------------------------------
void fnLength(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 1, "LENGTH");
    if (sqlite3_value_type(argv[0]) == SQLITE_BLOB) {
        sqlite3_result_int(ctx, sqlite3_value_bytes(argv[0]));  // a BLOB counts bytes
        return;
    }
    // Counts the characters of the text form, so a number has the length Oracle would print: 0.5
    // is ",5" and gives 2. Empty text gives NULL, not 0.
    const auto s = text(ctx, argv[0]);
    if (!s)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_int64(ctx, static_cast<sqlite3_int64>(rtl::Utf8Length(*s)));
}

template <bool Upper>
void fnCase(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 1, Upper ? "UPPER" : "LOWER");
    const auto s = text(ctx, argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    // As the screens' AnsiUpperCase/AnsiLowerCase: a byte that is not UTF-8
    // is kept as it is, so a search word changed by them still matches.
    resultText(ctx, rtl::MapCharacters(*s, Upper ? rtl::UnicodeUpper : rtl::UnicodeLower));
}

void fnSubstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 3, "SUBSTR");
    // From the first character on, for at least as many characters as the
    // text has bytes: the whole text (a list cutting every name to its width).
    if (argc == 3 && sqlite3_value_type(argv[0]) == SQLITE_TEXT &&
        sqlite3_value_type(argv[1]) == SQLITE_INTEGER &&
        sqlite3_value_type(argv[2]) == SQLITE_INTEGER) {
        // Oracle takes start position 0 as 1, so both mean the first character.
        const sqlite3_int64 from = sqlite3_value_int64(argv[1]);
        const int bytes = sqlite3_value_bytes(argv[0]);
        // The text has at most as many characters as bytes, so the byte count can stand for the
        // length without decoding. Empty text is left to the longer way, which gives NULL.
        if ((from == 0 || from == 1) && bytes > 0 && sqlite3_value_int64(argv[2]) >= bytes) {
            resultArgument(ctx, argv[0]);
            return;
        }
    }
    const auto s = text(ctx, argv[0]);
    const auto p = number(ctx, argv[1]);
    std::optional<double> len;
    if (argc == 3) {
        len = number(ctx, argv[2]);
        if (!len) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    if (!s || !p) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto cs = chars(*s);
    const long long n = static_cast<long long>(cs.size());
    // The limits lie one step outside the text on either side, so a position beyond it stays
    // outside after clamping and ends as NULL below instead of being pulled to the nearest
    // character.
    long long pos = clampInteger(*p, -n - 1, n + 1);
    if (pos == 0)
        pos = 1;
    // A negative start counts from the end: with 5 characters, -3 becomes 5 - 3 + 1 = 3. With -6
    // it becomes 0, before the text, and the result is NULL.
    if (pos < 0)
        pos = n + pos + 1;
    if (pos < 1 || pos > n || (len && *len < 1)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Clamped to the text's length, since a longer count can bring no more characters; npos means
    // up to the end.
    const std::size_t count =
        len ? static_cast<std::size_t>(clampInteger(*len, 0, n)) : std::string::npos;
    resultText(ctx, utf8(cs, static_cast<std::size_t>(pos - 1), count));
}

void fnInstr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 4, "INSTR");
    for (int i = 0; i < argc; ++i) {
        if (isNull(argv[i])) {
            sqlite3_result_null(ctx);
            return;
        }
    }
    const auto s = chars(*text(ctx, argv[0]));
    const auto sub = chars(*text(ctx, argv[1]));
    // One more than the length is enough for both numbers: a start there finds nothing, and there
    // cannot be that many matches.
    const long limit = static_cast<long>(s.size()) + 1;
    long pos = argc > 2 ? static_cast<long>(clampInteger(*number(ctx, argv[2]), -limit, limit)) : 1;
    const long occurrence =
        argc > 3 ? static_cast<long>(clampInteger(*number(ctx, argv[3]), -1, limit)) : 1;
    if (pos == 0 || occurrence < 1) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const long n = static_cast<long>(s.size()), m = static_cast<long>(sub.size());
    // Tests one start position. The bounds check is needed for the backward search, which may
    // start where the sought text no longer fits.
    auto matchesAt = [&](long i) {
        if (i < 0 || i + m > n)
            return false;
        for (long k = 0; k < m; ++k) {
            if (s[static_cast<std::size_t>(i + k)] != sub[static_cast<std::size_t>(k)])
                return false;
        }
        return true;
    };
    long found = 0;
    if (pos > 0) {
        // Moves on by one character after a match, so matches may overlap: the second 'aa' in
        // 'aaa' is at position 2.
        for (long i = pos - 1; i + m <= n; ++i) {
            if (matchesAt(i) && ++found == occurrence) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
        }
    } else {
        // A negative start counts from the end and searches towards the beginning: in 'banana', -1
        // starts at index 5 and finds 'a' at position 6. The result is still counted from the
        // left.
        for (long i = n + pos; i >= 0; --i) {
            if (matchesAt(i) && ++found == occurrence) {
                sqlite3_result_int64(ctx, i + 1);
                return;
            }
        }
    }
    sqlite3_result_int(ctx, 0);
}

template <bool Left>
void fnPad(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 3, Left ? "LPAD" : "RPAD");
    const auto s = text(ctx, argv[0]);
    const auto n = number(ctx, argv[1]);
    std::optional<std::string> padText = std::string(" ");
    if (argc == 3)
        padText = text(ctx, argv[2]);
    // A width below 1 gives NULL, as does an empty pad text, which text() reports as NULL; so the
    // pad has at least one character when it is used as a divisor below.
    if (!s || !n || !padText || *n < 1) {
        sqlite3_result_null(ctx);
        return;
    }
    // The width is checked against the engine's length limit before anything
    // is built (a character takes one byte at least).
    if (*n >= static_cast<double>(lengthLimit(ctx)) + 1)
        tooLong(ctx);
    const auto cs = chars(*s);
    const auto pc = chars(*padText);
    const std::size_t width = static_cast<std::size_t>(std::trunc(*n));
    // A text already wide enough is cut on the right by both functions: LPAD('abcdef', 3) is
    // 'abc'.
    if (cs.size() >= width) {
        resultText(ctx, utf8(cs, 0, width));
        return;
    }
    const std::size_t limit = lengthLimit(ctx);
    std::string fill;
    // The pad text is repeated from its start and may break off in the middle: LPAD('7', 4, 'ab')
    // is 'aba7'. The size is checked while the fill grows, because its characters may take several
    // bytes.
    for (std::size_t i = 0; i < width - cs.size(); ++i) {
        rtl::AppendUtf8(fill, pc[i % pc.size()]);
        if (fill.size() + s->size() > limit)
            tooLong(ctx);
    }
    const std::string text = Left ? fill + *s : *s + fill;
    resultText(ctx, text);
}

// 1 = left, 2 = right, 3 = both.
template <int Sides>
void fnTrim(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 2, "TRIM");
    const auto s = text(ctx, argv[0]);
    std::optional<std::string> set = std::string(" ");
    if (argc == 2)
        set = text(ctx, argv[1]);
    if (!s || !set) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto cs = chars(*s);
    const auto sc = chars(*set);
    // The second argument is a set of characters, not a word: trimming 'xyabcyx' with 'xy' leaves
    // 'abc'.
    auto inSet = [&](char32_t c) { return std::find(sc.begin(), sc.end(), c) != sc.end(); };
    std::size_t b = 0, e = cs.size();
    // Sides is a bit mask: bit 1 stands for the left end and bit 2 for the right, so 3 does both.
    // When the whole text belongs to the set, b and e meet and the empty result becomes NULL.
    if (Sides & 1) {
        while (b < e && inSet(cs[b]))
            ++b;
    }
    if (Sides & 2) {
        while (e > b && inSet(cs[e - 1]))
            --e;
    }
    resultText(ctx, utf8(cs, b, e - b));
}

void fnReplace(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 2, 3, "REPLACE");
    const auto s = text(ctx, argv[0]);
    if (!s) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto from = text(ctx, argv[1]);
    // A replacement that is left out, NULL or empty means that the matches are removed.
    const std::string to = argc == 3 ? text(ctx, argv[2]).value_or("") : "";
    // Nothing to search for leaves the text as it is. After this test the search text has at least
    // one byte, which is what moves the loops below forward.
    if (!from) {
        resultText(ctx, *s);
        return;
    }
    // The result's length is known before it is built.
    std::size_t found = 0;
    for (auto at = s->find(*from); at != std::string::npos; at = s->find(*from, at + from->size()))
        ++found;
    // Divides the room left by the growth per match, rather than multiplying, so nothing can
    // overflow. With a limit of 1000, a text of 900 and 2 bytes more per match, 50 matches fit and
    // 51 are refused. The min keeps the unsigned subtraction from going below zero.
    if (to.size() > from->size() &&
        found >
            (lengthLimit(ctx) - std::min(s->size(), lengthLimit(ctx))) / (to.size() - from->size()))
        tooLong(ctx);
    std::string out;
    std::size_t pos = 0;
    while (true) {
        const auto at = s->find(*from, pos);
        if (at == std::string::npos) {
            out.append(*s, pos);
            break;
        }
        // Copies what lies before the match, then the replacement. The search goes on after the
        // match in the source, so replaced text is not searched again.
        out.append(*s, pos, at - pos).append(to);
        pos = at + from->size();
    }
    resultText(ctx, out);
}

void fnTranslate(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 3, 3, "TRANSLATE");
    const auto s = text(ctx, argv[0]), from = text(ctx, argv[1]), to = text(ctx, argv[2]);
    if (!s || !from || !to) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto fc = chars(*from), tc = chars(*to);
    std::vector<char32_t> out;
    for (char32_t c : chars(*s)) {
        // The first place of a character in the list counts, so a later repetition has no effect.
        const auto it = std::find(fc.begin(), fc.end(), c);
        if (it == fc.end()) {
            out.push_back(c);
            continue;
        }
        const auto idx = static_cast<std::size_t>(it - fc.begin());
        // A character without a partner in the third argument is dropped: TRANSLATE('a1b2', '12',
        // '9') gives 'a9b'.
        if (idx < tc.size())
            out.push_back(tc[idx]);
    }
    resultText(ctx, utf8(out));
}

void fnChr(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 1, "CHR");
    const auto n = number(ctx, argv[0]);
    if (!n) {
        sqlite3_result_null(ctx);
        return;
    }
    const double code = std::trunc(*n);
    // The negated test refuses NaN as well. D800 to DFFF are UTF-16 surrogates, which are not
    // characters and have no valid UTF-8 form.
    if (!(code >= 0 && code <= 0x10FFFF) || (code >= 0xD800 && code <= 0xDFFF))
        throw FunctionError("ORA-01428: argument '" + NumberToText(*n, nlsOf(ctx)) +
                            "' is out of range (CHR takes a character code)");
    std::string out;
    rtl::AppendUtf8(out, static_cast<char32_t>(code));
    sqlite3_result_text(ctx, out.data(), static_cast<int>(out.size()), SQLITE_TRANSIENT);
}

// VELTA_FIT(value, n, fixed, column): a text for a column of n characters;
// longer is ORA-12899, a CHAR(n) column (fixed) pads it with blanks.
void fnFit(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Numbers, NULL and BLOBs pass through unmeasured; the width applies to text alone.
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_value(ctx, argv[0]);
        return;
    }
    const auto maximum =
        static_cast<std::size_t>(std::max<sqlite3_int64>(0, sqlite3_value_int64(argv[1])));
    const bool fixed = sqlite3_value_int(argv[2]) != 0;
    // No more bytes than the column's characters: it fits as it is (the
    // common case, without a copy), unless a CHAR column pads it.
    const auto bytes = static_cast<std::size_t>(sqlite3_value_bytes(argv[0]));
    if (bytes == 0) {
        sqlite3_result_null(ctx);  // Oracle: empty text is Null
        return;
    }
    if (bytes <= maximum && !fixed) {
        resultArgument(ctx, argv[0]);
        return;
    }
    std::string s = rawText(argv[0]);
    // The limit counts characters: 'ação' takes 6 bytes but fits a column of 4.
    const std::size_t length = rtl::Utf8Length(s);
    if (length > maximum)
        throw FunctionError("ORA-12899: value too large for column " + rawText(argv[3]) +
                            " (actual: " + std::to_string(length) +
                            ", maximum: " + std::to_string(maximum) + ")");
    // The difference cannot go below zero, as longer texts were refused above. 'ab' in a CHAR(5)
    // column gets three blanks.
    if (fixed && !s.empty())
        s.append(maximum - length, ' ');
    resultText(ctx, s);
}

void fnConcat(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    // The sizes are added up first, so a result that is too long is refused before memory is taken
    // for it.
    std::size_t total = 0;
    for (int i = 0; i < argc; ++i)
        total += static_cast<std::size_t>(sqlite3_value_bytes(argv[i]));
    if (total > lengthLimit(ctx))
        tooLong(ctx);
    std::string out;
    for (int i = 0; i < argc; ++i) {
        // Text and BLOB bytes are joined as they are, numbers in Oracle's text form. NULL adds
        // nothing, so 'a' || NULL || 'b' is 'ab', and a result without a byte becomes NULL.
        if (sqlite3_value_type(argv[i]) == SQLITE_BLOB ||
            sqlite3_value_type(argv[i]) == SQLITE_TEXT)
            out += rawText(argv[i]);
        else if (auto s = text(ctx, argv[i]))
            out += *s;
    }
    resultText(ctx, out);
}

// Matches the pattern from pi against the subject from si; the starting positions let it call
// itself for the rest after a '%'. Both are characters, so '_' stands for one character however
// many bytes it takes.
bool likeMatch(const std::vector<char32_t>& p, std::size_t pi, const std::vector<char32_t>& s,
               std::size_t si, std::optional<char32_t> esc) {
    while (pi < p.size()) {
        const char32_t c = p[pi];
        // Tested before the wildcards, so that an escaped '%' or '_' is compared as a plain
        // character. An escape at the very end of the pattern is an error.
        if (esc && c == *esc) {
            if (pi + 1 >= p.size())
                throw FunctionError(
                    "ORA-01424: missing or illegal character following the escape character");
            if (si >= s.size() || s[si] != p[pi + 1])
                return false;
            pi += 2;
            ++si;
            continue;
        }
        if (c == U'%') {
            // A run of '%' means the same as one, and folding it saves a level of recursion for
            // each extra sign. At the end of the pattern it accepts whatever is left.
            while (pi < p.size() && p[pi] == U'%')
                ++pi;
            if (pi == p.size())
                return true;
            // Tries the rest of the pattern at each remaining position: '%ana' on 'banana' fits at
            // 1 but leaves characters over, then fits at 3 up to the end.
            for (std::size_t k = si; k <= s.size(); ++k) {
                if (likeMatch(p, pi, s, k, esc))
                    return true;
            }
            return false;
        }
        if (si >= s.size())
            return false;
        if (c != U'_' && c != s[si])
            return false;
        ++pi;
        ++si;
    }
    // The pattern is used up, so it matches only if the subject is too.
    return si == s.size();
}

// X LIKE Y [ESCAPE Z] arrives as like(Y, X [, Z]); case-sensitive, as Oracle's.
void fnLike(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    const auto pattern = text(ctx, argv[0]);
    const auto subject = text(ctx, argv[1]);
    std::optional<char32_t> esc;
    if (argc == 3) {
        const auto e = text(ctx, argv[2]);
        // A NULL or empty escape makes the result NULL instead of meaning no escape.
        if (!e) {
            sqlite3_result_null(ctx);
            return;
        }
        const auto ec = chars(*e);
        if (ec.size() != 1)
            throw FunctionError("ORA-01425: escape character must be character string of length 1");
        esc = ec[0];
    }
    // NULL rather than 0, so that NOT LIKE does not become true for a missing value either.
    if (!pattern || !subject) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int(ctx, likeMatch(chars(*pattern), 0, chars(*subject), 0, esc) ? 1 : 0);
}

// --- session ------------------------------------------------------------------
void fnUser(sqlite3_context* ctx, int, sqlite3_value**) {
    Conn* c = connOf(ctx);
    // Without a connection, or with no user name, the empty text becomes NULL.
    resultText(ctx, c ? c->SessionUser() : std::string());
}

void fnUid(sqlite3_context* ctx, int, sqlite3_value**) {
    Conn* c = connOf(ctx);
    const std::string user = c ? c->SessionUser() : std::string();
    // Without a user, or when the connection reports no columns for the table, the answer is NULL;
    // the query would fail on a missing table.
    if (!c || user.empty() || !c->Columns("VELTA__USUARIO_BANCO")) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string sql = "SELECT ID_USUARIO FROM VELTA__USUARIO_BANCO WHERE USERNAME = ?1";
    // The statement is borrowed from the connection and has to go back through Release under the
    // same SQL text. Nothing in between throws, which would skip that.
    sqlite3_stmt* st = c->Acquire(sql);
    sqlite3_bind_text(st, 1, user.data(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
    // The result is set before Release, because a column's value lasts only until its statement is
    // stepped, reset or finalized.
    if (sqlite3_step(st) == SQLITE_ROW)
        sqlite3_result_value(ctx, sqlite3_column_value(st, 0));
    else
        sqlite3_result_null(ctx);
    c->Release(sql, st);
}

void fnNextval(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 2, "NEXTVAL");
    // It is the presence of a second argument that counts; its value is not read. The view of the
    // name lasts as long as the argument, that is, for this call.
    resultNumber(ctx, connOf(ctx)->NextVal(rawView(argv[0]), argc == 2));
}

void fnCurrval(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    arity(argc, 1, 2, "CURRVAL");
    resultNumber(ctx, connOf(ctx)->CurrVal(rawView(argv[0])));
}

struct Entry {
    const char* name;
    // The number of arguments SQLite checks; -1 accepts any number and leaves the check to the
    // body.
    int args;
    Fn fn;
    // True lets SQLite reuse a result for the same arguments within a statement. It must be false
    // where repeated calls may differ, as with the clock or NEXTVAL, which has to run for each
    // row.
    bool deterministic;
};

// Built once, on first use. LIKE stands here twice because SQLite knows a function by name and
// number of arguments, and the form with ESCAPE has three.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> list = {
        {"VELTA_NVL", 2, guarded<fnNvl>, true},
        {"VELTA_NVL2", 3, guarded<fnNvl2>, true},
        {"VELTA_DECODE", -1, guarded<fnDecode>, true},
        {"VELTA_GREATEST", -1, guarded<fnExtreme<1>>, true},
        {"VELTA_LEAST", -1, guarded<fnExtreme<-1>>, true},
        {"VELTA_TRUNC", -1, guarded<fnTrunc>, true},
        {"VELTA_ROUND", -1, guarded<fnRound>, true},
        {"VELTA_MOD", 2, guarded<fnMod>, true},
        {"VELTA_ABS", 1, guarded<fnUnary<absOf>>, true},
        {"VELTA_CEIL", 1, guarded<fnUnary<ceilOf>>, true},
        {"VELTA_FLOOR", 1, guarded<fnUnary<floorOf>>, true},
        {"VELTA_SIGN", 1, guarded<fnUnary<signOf>>, true},
        {"VELTA_SQRT", 1, guarded<fnUnary<sqrtOf>>, true},
        {"VELTA_POWER", 2, guarded<fnPower>, true},
        {"VELTA_TO_CHAR", -1, guarded<fnToChar>, false},
        {"VELTA_TO_DATE", -1, guarded<fnToDate>, false},
        {"VELTA_DATE_TO_CHAR", -1, guarded<fnDateToChar>, false},
        {"VELTA_TO_NUMBER", -1, guarded<fnToNumber>, false},
        {"VELTA_ADD_MONTHS", 2, guarded<fnAddMonths>, true},
        {"VELTA_LAST_DAY", 1, guarded<fnLastDay>, true},
        {"VELTA_MONTHS_BETWEEN", 2, guarded<fnMonthsBetween>, true},
        {"VELTA_LENGTH", 1, guarded<fnLength>, true},
        {"VELTA_UPPER", 1, guarded<fnCase<true>>, true},
        {"VELTA_LOWER", 1, guarded<fnCase<false>>, true},
        {"VELTA_SUBSTR", -1, guarded<fnSubstr>, true},
        {"VELTA_INSTR", -1, guarded<fnInstr>, true},
        {"VELTA_LPAD", -1, guarded<fnPad<true>>, true},
        {"VELTA_RPAD", -1, guarded<fnPad<false>>, true},
        {"VELTA_TRIM", -1, guarded<fnTrim<3>>, true},
        {"VELTA_LTRIM", -1, guarded<fnTrim<1>>, true},
        {"VELTA_RTRIM", -1, guarded<fnTrim<2>>, true},
        {"VELTA_REPLACE", -1, guarded<fnReplace>, true},
        {"VELTA_TRANSLATE", 3, guarded<fnTranslate>, true},
        {"VELTA_CHR", 1, guarded<fnChr>, true},
        {"VELTA_CONCAT", -1, guarded<fnConcat>, false},
        {"VELTA_FIT", 4, guarded<fnFit>, true},
        {"LIKE", 2, guarded<fnLike>, true},
        {"LIKE", 3, guarded<fnLike>, true},
        {"VELTA_SYSDATE", 0, guarded<fnSysdate>, false},
        {"VELTA_SYSTIMESTAMP", 0, guarded<fnSystimestamp>, false},
        {"VELTA_SESSIONTIMEZONE", 0, guarded<fnSessionTimeZone>, false},
        {"VELTA_USER", 0, guarded<fnUser>, false},
        {"VELTA_UID", 0, guarded<fnUid>, false},
        {"VELTA_NEXTVAL", -1, guarded<fnNextval>, false},
        {"VELTA_CURRVAL", -1, guarded<fnCurrval>, false},
    };
    return list;
}

}  // namespace

// SQLite keeps the bare pointer to the connection, so it must outlive the registration. The first
// failure throws and leaves the functions registered before it in place.
void RegisterFunctions(sqlite3* db, Database::Impl* conn) {
    for (const Entry& e : entries()) {
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        const int rc = sqlite3_create_function_v2(db, e.name, e.args, flags, conn, e.fn, nullptr,
                                                  nullptr, nullptr);
        if (rc != SQLITE_OK)
            throw rtl::EDatabaseError(std::string("Cannot register the function ") + e.name + ": " +
                                      sqlite3_errmsg(db));
    }
    // An aggregate is registered with a step and a final callback in place of a plain function. It
    // stands outside the list, whose entries are plain functions, and needs no connection.
    const int rc = sqlite3_create_function_v2(db, "VELTA_SCALAR", 1, SQLITE_UTF8, nullptr, nullptr,
                                              scalarStep, scalarFinal, nullptr);
    if (rc != SQLITE_OK)
        throw rtl::EDatabaseError(std::string("Cannot register the function VELTA_SCALAR: ") +
                                  sqlite3_errmsg(db));
}

// Passing null for the callbacks removes a function. Name, argument count and encoding have to be
// those used at registration, which is why the same list is walked.
void UnregisterFunctions(sqlite3* db) {
    for (const Entry& e : entries()) {
        const int flags = SQLITE_UTF8 | (e.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, e.name, e.args, flags, nullptr, nullptr, nullptr, nullptr,
                                   nullptr);
    }
    sqlite3_create_function_v2(db, "VELTA_SCALAR", 1, SQLITE_UTF8, nullptr, nullptr, nullptr,
                               nullptr, nullptr);
}

}  // namespace velta::db::dialect
