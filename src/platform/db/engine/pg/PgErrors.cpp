// The server's errors in Oracle's words: the ORA- code that the screens and
// the error form know in front, the server's own text after it.
#include <libpq-fe.h>

#include <cctype>
#include <string>
#include <string_view>

#include "platform/db/dialect/Formats.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

namespace velta::db::engine::pg {

namespace {

std::string field(const PGresult* result, int code) {
    const char* v = result ? PQresultErrorField(result, code) : nullptr;
    return v ? v : "";
}

// Oracle's code for a server's SQLSTATE; "" when none applies.
std::string oracleCode(const std::string& state, const std::string& message) {
    struct Entry {
        const char* state;
        const char* code;
    };
    static constexpr Entry kCodes[] = {
        {"23505", "ORA-00001: unique constraint violated"},
        {"23502", "ORA-01400: cannot insert NULL"},
        {"23514", "ORA-02290: check constraint violated"},
        {"55P03", "ORA-00054: resource busy and acquire with NOWAIT specified or timeout expired"},
        {"40P01", "ORA-00060: deadlock detected while waiting for resource"},
        {"42P01", "ORA-00942: table or view does not exist"},
        {"3F000", "ORA-00942: table or view does not exist"},
        {"42703", "ORA-00904: invalid identifier"},
        {"42883", "ORA-00904: invalid identifier"},
        {"42601", "ORA-00900: invalid SQL statement"},
        {"22001", "ORA-12899: value too large for column"},
        {"22003", "ORA-01438: value larger than specified precision allowed for this column"},
        {"22012", "ORA-01476: divisor is equal to zero"},
        {"22P02", "ORA-01722: invalid number"},
        {"22007", "ORA-01861: literal does not match format string"},
        {"22008", "ORA-01847: day of month must be between 1 and last day of month"},
        {"21000", "ORA-01427: single-row subquery returns more than one row"},
        {"42701", "ORA-01430: column being added already exists in table"},
        {"42P07", "ORA-00955: name is already used by an existing object"},
        {"42710", "ORA-00955: name is already used by an existing object"},
        {"2BP01", "ORA-02449: unique/primary keys in table referenced by foreign keys"},
        {"57014", "ORA-01013: user requested cancel of current operation"},
        {"25P02", "ORA-02091: transaction rolled back"},
        {"28P01", "ORA-01017: invalid username/password; logon denied"},
        {"28000", "ORA-01017: invalid username/password; logon denied"},
        {"42501", "ORA-01031: insufficient privileges"},
    };
    if (state == "23503")
        return message.rfind("update or delete", 0) == 0
                   ? "ORA-02292: integrity constraint violated - child record found"
                   : "ORA-02291: integrity constraint violated - parent key not found";
    if (state.rfind("08", 0) == 0)
        return "ORA-03113: end-of-file on communication channel";
    for (const Entry& e : kCodes) {
        if (state == e.state)
            return e.code;
    }
    return {};
}

// A missing sequence (NEXTVAL('S.X') reads it as a relation): Oracle's
// ORA-02289 naming it, as on the file.
std::string missingSequence(const std::string& state, const std::string& message,
                            std::string_view sql) {
    const auto open = message.find('"');
    const auto close = open == std::string::npos ? open : message.find('"', open + 1);
    if (state != "42P01" || close == std::string::npos)
        return {};
    const std::string name = rtl::UpperCase(message.substr(open + 1, close - open - 1));
    const std::string text = rtl::UpperCase(std::string(sql));
    for (const char* call : {"NEXTVAL('", "CURRVAL('"}) {
        if (text.find(call + name + "')") != std::string::npos)
            return "ORA-02289: sequence " + name + " does not exist";
    }
    return {};
}

// The names the server quotes in small letters (relation "velta_mat.nota"),
// as Oracle names them: in capitals.
std::string oracleNames(std::string message) {
    for (std::size_t open = message.find('"'); open != std::string::npos;) {
        const std::size_t close = message.find('"', open + 1);
        if (close == std::string::npos)
            break;
        bool plain = close > open + 1;
        for (std::size_t k = open + 1; k < close && plain; ++k) {
            const char c = message[k];
            plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
                    c == '$';
        }
        if (plain) {
            for (std::size_t k = open + 1; k < close; ++k)
                message[k] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(message[k])));
        }
        open = message.find('"', close + 1);
    }
    return message;
}

}  // namespace

void RaiseServerError(PGconn* conn, const PGresult* result, std::string_view sql) {
    std::string message = field(result, PG_DIAG_MESSAGE_PRIMARY);
    if (message.empty()) {
        message = conn ? PQerrorMessage(conn) : "no connection";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
    }
    const std::string state = result ? field(result, PG_DIAG_SQLSTATE) : "08006";
    // A text of the system's own (a server function raising an ORA- error).
    if (message.rfind("ORA-", 0) == 0 || message.rfind("PLS-", 0) == 0)
        throw rtl::EDatabaseError(message);
    // A text TO_DATE refused: its fault told as the file tells it.
    if (message == "VELTA_DATE_FAULT")
        throw rtl::EDatabaseError(dialect::DateError(field(result, PG_DIAG_MESSAGE_DETAIL),
                                                     field(result, PG_DIAG_MESSAGE_HINT)));
    if (const std::string sequence = missingSequence(state, message, sql); !sequence.empty())
        throw rtl::EDatabaseError(sequence);
    const std::string code = oracleCode(state, message);
    if (state == "42P01" || state == "42703" || state == "42883")
        message = oracleNames(std::move(message));
    std::string detail = message;
    if (const std::string constraint = field(result, PG_DIAG_CONSTRAINT_NAME); !constraint.empty())
        detail =
            rtl::UpperCase(field(result, PG_DIAG_SCHEMA_NAME) + "." + constraint) + ": " + message;
    throw rtl::EDatabaseError(code.empty() ? detail : code + " (" + detail + ")");
}

}  // namespace velta::db::engine::pg
