#pragma once

#include <string_view>

#include "platform/db/FieldType.h"
#include "platform/db/Session.h"
#include "platform/db/engine/pg/PgConnection.h"
#include "platform/rtl/Variant.h"

namespace velta::db::dialect {
struct Slot;
}

namespace velta::db::engine::pg {

// The server's type numbers the connection tells apart.
namespace oid {
constexpr unsigned kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kText = 25,
                   kOid = 26, kFloat4 = 700, kFloat8 = 701, kBpchar = 1042, kVarchar = 1043,
                   kDate = 1082, kTimestamp = 1114, kTimestampTz = 1184, kNumeric = 1700;
}

// A parameter's value as the server takes it, with Oracle's conversions:
// empty text is Null; text for a NUMBER or DATE column (the slot's
// coercion) converts under `nls` (ORA-01722, ORA-01858); a date goes as a
// timestamp, a blob as its bytes.
BoundValue ToServer(const rtl::Variant& value, FieldType type, const dialect::Slot& slot,
                    const NlsSettings& nls);

// A column's kind by its type, and its size (characters of a VARCHAR(n) or
// CHAR(n) column, from the type's modifier).
FieldType KindOf(unsigned type);
int SizeOf(unsigned type, int modifier);
// The whole digits of a numeric(p,s) column (p - s); 0 for any other.
int DigitsOf(unsigned type, int modifier);

// A value in the server's text form as a Variant of `kind` (bytea as its
// bytes, timestamps as TDateTime).
rtl::Variant FromServer(std::string_view text, unsigned type, FieldType kind);
// The text of a timestamp (YYYY-MM-DD HH:MI:SS[.ffffff]) as TDateTime.
rtl::TDateTime TimestampFromText(std::string_view text);
// A TDateTime as a timestamp's text, to the millisecond.
std::string TimestampText(rtl::TDateTime value);
// A number's shortest text that reads back as the same double.
std::string NumberText(double value);
// The bytes of a bytea's text form (\x hex).
std::string BytesFromText(std::string_view text);

}  // namespace velta::db::engine::pg
