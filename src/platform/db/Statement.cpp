#include "platform/db/Statement.h"

#include <algorithm>

#include "platform/db/engine/Errors.h"
#include "platform/db/engine/StatementCore.h"
#include "platform/db/engine/pg/PgCursor.h"
#include "platform/db/engine/pg/PgSession.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

namespace detail {

StatementCore::StatementCore(Database::Impl* c, std::shared_ptr<const engine::PreparedText> t)
    : conn(c), text(std::move(t)), schemaSerial(c->schemaSerial) {
    conn->Track(this);
}

StatementCore::~StatementCore() {
    if (conn) {
        if (stmt)
            conn->Release(*text, stmt);
        conn->Untrack(this);
    }
}

void StatementCore::Detach() {
    cursor.reset();
    if (stmt)
        sqlite3_finalize(stmt);
    stmt = nullptr;
    conn = nullptr;
    hasRow = false;
}

std::string_view StatementCore::TextOf(sqlite3_value* v, int type) const {
    if (conn->utf8Texts)
        return engine::TextInPlace(v, type);
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return p ? std::string_view(p, static_cast<std::size_t>(sqlite3_value_bytes(v)))
             : std::string_view();
}

sqlite3_stmt* StatementCore::acquire() {
    if (!conn)
        throw rtl::EDatabaseError("The statement's connection is closed");
    stmt = conn->ReadyAndAcquire(*text);
    held.fill({});  // its bindings were cleared when it went back to the pool
    return stmt;
}

const engine::ResultColumns& StatementCore::Describe() {
    if (columns)
        return *columns;
    if (!text->columns) {
        sqlite3_stmt* s = Engine();
        const int n = sqlite3_column_count(s);
        // The hints tell one kind per result column, or none at all.
        const auto& hints = text->translation.columnHints;
        const bool hinted = hints.size() == static_cast<std::size_t>(n);
        auto described = std::make_shared<engine::ResultColumns>();
        for (int i = 0; i < n; ++i) {
            const char* name = sqlite3_column_name(s, i);
            described->names.emplace_back(name ? name : "");
            const char* decl = sqlite3_column_decltype(s, i);
            DeclaredType d = FieldTypeFromDeclared(decl ? decl : "");
            if (d.type == FieldType::Unknown && hinted)
                d.type = hints[static_cast<std::size_t>(i)];
            described->declared.push_back(d.type != FieldType::Unknown);
            described->valueKinds = described->valueKinds || d.type == FieldType::Unknown;
            described->types.push_back(d.type == FieldType::Unknown ? FieldType::String : d.type);
            described->sizes.push_back(d.size);
            described->digits.push_back(d.digits);
        }
        text->columns = std::move(described);
    }
    columns = text->columns.get();
    // Only kinds that values settle make this statement's own copy.
    if (columns->valueKinds)
        types = columns->types;
    else
        typesFinal = true;
    return *columns;
}

void StatementCore::FinishTypes() {
    if (typesFinal || !hasRow)
        return;
    const engine::ResultColumns& described = Describe();
    if (typesFinal)
        return;  // every kind declared
    const auto& slots = text->translation.columnSlots;
    const bool slotted = slots.size() == types.size();
    for (std::size_t i = 0; i < types.size(); ++i) {
        if (described.declared[i])
            continue;
        // A select item that is only a parameter has the parameter's kind.
        if (slotted && slots[i] > 0 && static_cast<std::size_t>(slots[i]) <= boundKinds.size()) {
            const FieldType k = boundKinds[static_cast<std::size_t>(slots[i]) - 1];
            if (k == FieldType::DateTime || k == FieldType::String || k == FieldType::Memo ||
                k == FieldType::Blob) {
                types[i] = k;
                continue;
            }
        }
        switch (sqlite3_column_type(stmt, static_cast<int>(i))) {
            case SQLITE_INTEGER:
            case SQLITE_FLOAT:
                types[i] = FieldType::Float;
                break;
            case SQLITE_BLOB:
                types[i] = FieldType::Blob;
                break;
            default:
                types[i] = FieldType::String;
        }
    }
    typesFinal = true;
}

}  // namespace detail

Statement::Statement(std::unique_ptr<detail::StatementCore> core) : core_(std::move(core)) {}
Statement::Statement(Statement&& other) noexcept = default;
Statement& Statement::operator=(Statement&& other) noexcept = default;
Statement::~Statement() = default;

const std::string& Statement::Sql() const {
    return core_->text->sql;
}

const std::vector<std::string>& Statement::ParamNames() const {
    return core_->text->paramNames;
}

bool Statement::IsQuery() const {
    return core_->text->translation.kind == dialect::StatementKind::Query;
}

void Statement::Bind(const Params& params) {
    auto& c = *core_;
    const engine::PreparedText& text = *c.text;
    const auto& tr = text.translation;
    if (tr.kind != dialect::StatementKind::Query)
        return;  // bound by Execute
    if (c.cursor) {
        c.cursor->Bind(params);
        return;
    }
    sqlite3_stmt* s = c.Engine();
    // A query without a current row is reset already (its end, a failure,
    // Reset, or the pool reset it); every placeholder is bound below (or
    // Step refuses).
    if (c.hasRow)
        sqlite3_reset(s);
    c.hasRow = false;
    c.bound = false;
    c.boundKinds.clear();
    // The kinds that values settle come from the first row of this run, as
    // for a statement prepared anew.
    if (c.typesFinal && c.columns->valueKinds) {
        c.types = c.columns->types;
        c.typesFinal = false;
    }
    c.conn->CheckTransaction();
    if (tr.takesWriteLock)
        c.conn->TakeWriteLock(tr.lockNoWait);
    const std::size_t count = tr.slots.size();
    auto& hints = text.slotHints;
    if (hints.size() != count)
        hints.assign(count, -1);
    const bool keepKinds = text.parameterColumns;
    const NlsSettings& nls = c.conn->session.nls;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& slot = tr.slots[i];
        const Param* p = engine::SlotParamAt(slot, hints[i], params);
        if (!p || !p->bound)
            throw rtl::EDatabaseError("No value for parameter '" + slot.name + "'");
        // The engine still holds a number or Null bound unchanged since.
        if (i >= c.held.size()) {
            engine::BindValue(s, static_cast<int>(i) + 1, p->value, p->dataType, slot, nls);
        } else if (auto& held = c.held[i]; !held.Holds(p->value)) {
            held = {};
            engine::BindValue(s, static_cast<int>(i) + 1, p->value, p->dataType, slot, nls);
            held = detail::StatementCore::HeldValue::Of(p->value);
        }
        if (keepKinds)
            c.boundKinds.push_back(p->value.kind() == rtl::Variant::Kind::DateTime
                                       ? FieldType::DateTime
                                       : p->dataType);
    }
    c.bound = true;
}

bool Statement::Step() {
    auto& c = *core_;
    if (!IsQuery())
        throw rtl::EDatabaseError("Step needs a query; use Execute");
    if (c.cursor)
        return c.cursor->Step();
    sqlite3_stmt* s = c.Engine();
    if (!c.bound && !c.text->translation.slots.empty())
        throw rtl::EDatabaseError("No value for parameter '" + c.text->translation.slots[0].name +
                                  "'");
    if (!c.hasRow)
        c.conn->CheckTransaction();  // a new run of the query
    int rc;
    {
        const Database::Impl::StepScope step(*c.conn, s);
        rc = sqlite3_step(s);
    }
    if (rc == SQLITE_ROW) {
        c.hasRow = true;
        if (!c.typesFinal)
            c.FinishTypes();
        return true;
    }
    c.hasRow = false;
    if (rc == SQLITE_DONE) {
        sqlite3_reset(s);  // ends the read at once; the bindings stay
        if (!c.conn->autonomous.empty())
            c.conn->FlushAutonomous();  // queued by a routine the query called
        return false;
    }
    c.conn->NoteFailure();
    sqlite3_reset(s);
    engine::RaiseEngineError(sqlite3_db_handle(s), rc, sqlite3_sql(s));
}

int Statement::ColumnCount() const {
    if (core_->cursor)
        return core_->cursor->ColumnCount();
    return static_cast<int>(core_->Describe().names.size());
}

const std::string& Statement::ColumnName(int index) const {
    if (core_->cursor)
        return core_->cursor->ColumnName(index);
    return core_->Describe().names.at(static_cast<std::size_t>(index));
}

FieldType Statement::ColumnType(int index) const {
    if (core_->cursor)
        return core_->cursor->ColumnType(index);
    return core_->Types().at(static_cast<std::size_t>(index));
}

int Statement::ColumnSize(int index) const {
    if (core_->cursor)
        return core_->cursor->ColumnSize(index);
    return core_->Describe().sizes.at(static_cast<std::size_t>(index));
}

int Statement::ColumnDigits(int index) const {
    if (core_->cursor)
        return core_->cursor->ColumnDigits(index);
    return core_->Describe().digits.at(static_cast<std::size_t>(index));
}

// The column reads take the column's value once (one call into the engine)
// and read it from there: a connection is used by one thread at a time.

bool Statement::IsNull(int index) const {
    if (core_->cursor)
        return core_->cursor->IsNull(index);
    return sqlite3_value_type(core_->Cell(index)) == SQLITE_NULL;
}

double Statement::AsDouble(int index) const {
    if (core_->cursor)
        return core_->cursor->AsDouble(index);
    return sqlite3_value_double(core_->Cell(index));
}

std::int64_t Statement::AsInt64(int index) const {
    if (core_->cursor)
        return core_->cursor->AsInt64(index);
    return sqlite3_value_int64(core_->Cell(index));
}

std::optional<double> Statement::AsDoubleOrNull(int index) const {
    if (const auto& cursor = core_->cursor)
        return cursor->AsDoubleOrNull(index);
    return engine::DoubleOrNull(core_->Cell(index));
}

std::optional<std::int64_t> Statement::AsInt64OrNull(int index) const {
    if (const auto& cursor = core_->cursor)
        return cursor->AsInt64OrNull(index);
    return engine::Int64OrNull(core_->Cell(index));
}

std::string_view Statement::AsText(int index) const {
    if (core_->cursor)
        return core_->cursor->AsText(index);
    return engine::ValueBytes(core_->Cell(index));
}

std::string_view Statement::TextOf(int index) const {
    if (core_->cursor)
        return core_->cursor->AsText(index);
    return core_->TextOf(core_->Cell(index));
}

void Statement::ReadRow(std::span<const CellRead> how, std::span<CellValue> cells) const {
    const std::size_t count = std::min(how.size(), cells.size());
    if (const auto& cursor = core_->cursor) {
        for (std::size_t i = 0; i < count; ++i) {
            const int c = static_cast<int>(i);
            CellValue& cell = cells[i];
            switch (how[i]) {
                case CellRead::Number: {
                    const std::optional<double> v = cursor->AsDoubleOrNull(c);
                    cell.null = !v;
                    cell.number = v.value_or(0.0);
                    break;
                }
                case CellRead::Integer: {
                    const std::optional<std::int64_t> v = cursor->AsInt64OrNull(c);
                    cell.null = !v;
                    cell.integer = v.value_or(0);
                    break;
                }
                case CellRead::Text:
                case CellRead::Bytes:
                    cell.text = cursor->AsText(c);
                    cell.null = cell.text.empty() && cursor->IsNull(c);
                    break;
                case CellRead::Skip:
                    break;
            }
        }
        return;
    }
    const detail::StatementCore& core = *core_;
    const bool utf8 = core.conn->utf8Texts;
    for (std::size_t i = 0; i < count; ++i) {
        const CellRead read = how[i];
        if (read == CellRead::Skip)
            continue;
        CellValue& cell = cells[i];
        sqlite3_value* v = core.Cell(static_cast<int>(i));
        const int type = sqlite3_value_type(v);
        cell.null = type == SQLITE_NULL;
        if (cell.null) {
            cell.text = {};
            continue;
        }
        switch (read) {
            case CellRead::Number:
                cell.number = sqlite3_value_double(v);
                break;
            case CellRead::Integer:
                cell.integer = sqlite3_value_int64(v);
                break;
            case CellRead::Text:
                cell.text = utf8 ? engine::TextInPlace(v, type) : core.TextOf(v, type);
                break;
            case CellRead::Bytes:
                cell.text = engine::ValueBytes(v);
                break;
            case CellRead::Skip:
                break;
        }
    }
}

rtl::Variant Statement::Value(int index) const {
    if (core_->cursor)
        return core_->cursor->Value(index);
    return engine::ColumnValue(core_->stmt, index, ColumnType(index));
}

void Statement::Reset() {
    if (core_->cursor)
        core_->cursor->Reset();
    if (core_->stmt)
        sqlite3_reset(core_->stmt);
    core_->hasRow = false;
}

bool Statement::Reuse(Database& db) {
    auto& c = *core_;
    if (c.conn != &db.impl() || c.schemaSerial != c.conn->schemaSerial)
        return false;
    ++c.conn->stats.hits;
    return true;
}

void Statement::Execute(Params& params) {
    auto& c = *core_;
    if (!c.conn)
        throw rtl::EDatabaseError("The statement's connection is closed");
    if (IsQuery()) {
        Bind(params);
        Step();
        Reset();
        c.rows = 0;
        return;
    }
    if (c.conn->server) {
        c.rows = c.conn->server->Execute(*c.text, params);
        return;
    }
    try {
        c.rows = c.conn->RunText(*c.text, params, &c.stmt);
    } catch (...) {
        c.conn->FlushAutonomousQuietly();
        throw;
    }
    if (!c.conn->autonomous.empty())
        c.conn->FlushAutonomous();  // queued by a routine the statement called
}

void Statement::Execute() {
    Params none;
    Execute(none);
}

std::int64_t Statement::RowsAffected() const {
    return core_->rows;
}

}  // namespace velta::db
