#include "platform/db/dataset/Query.h"

#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/LiveSql.h"
#include "platform/db/dataset/RowWriter.h"
#include "platform/rtl/Exceptions.h"

namespace velta::db {

// Follows the master: reopens the detail when the master's current record
// changes as a whole (scroll, post, open ...), not for a single field.
class Query::MasterLink : public DataLink {
public:
    explicit MasterLink(Query& detail) : detail_(detail) {}
    void ActiveChanged() override {
        if (Active())
            refresh();
    }
    void RecordChanged(Field* field) override {
        if (!field)
            refresh();
    }

private:
    void refresh() {
        if (detail_.Active() && DataSet() && DataSet()->Active())
            detail_.refreshFromMaster();
    }
    Query& detail_;
};

Query::Query(std::string name) : Dataset(std::move(name)), sql_([this] { sqlChanged(); }) {}

Query::~Query() {
    master_.reset();
    CloseNoEvents();
}

void Query::SetDatabaseName(std::string name) {
    Close();
    UnPrepare();
    databaseName_ = std::move(name);
}

void Query::UnPrepare() {
    if (!fetching_)
        statement_.reset();
    prepared_ = false;
}

Statement& Query::statementOn(Database& db) {
    const std::string& text = sql_.JoinedText();
    // The kept statement's text is compared with the query's only after the
    // text was set again (often to the same text).
    if (!statement_ || (!statementTextSame_ && statement_->Sql() != text) ||
        !statement_->Reuse(db)) {
        statement_.reset();  // its engine statement goes back to the pool first
        statement_ = std::make_unique<Statement>(db.Prepare(text));
    }
    statementTextSame_ = true;
    prepared_ = true;
    return *statement_;
}

Database& Query::GetDatabase() const {
    Database* db = Database::FindDatabase(databaseName_);
    if (!db)
        Error("Unknown database: " + databaseName_);
    if (!db->Connected())
        db->Open();
    return *db;
}

void Query::sqlChanged() {
    Close();
    prepared_ = false;
    statementTextSame_ = false;
    paramsStale_ = true;
}

void Query::ensureParams() {
    if (!paramsStale_)
        return;
    // The same text set again (a form that sets its text per record) has the
    // same names: the values stay as Rebuild would keep them.
    const std::string& text = sql_.JoinedText();
    if (text != paramsText_) {
        paramsNames_ = ParseParamNames(text);
        paramsText_ = text;
    }
    bool same = params_.Count() == static_cast<int>(paramsNames_.size());
    for (int i = 0; same && i < params_.Count(); ++i)
        same = params_[i].name == paramsNames_[static_cast<std::size_t>(i)];
    if (!same)
        params_.Rebuild(paramsNames_);
    paramsStale_ = false;
}

db::Params& Query::Params() {
    ensureParams();
    return params_;
}

Param& Query::ParamByName(std::string_view name) {
    ensureParams();
    if (Param* p = params_.FindParam(name))
        return *p;
    Error("Parameter '" + std::string(name) + "' not found");
}

bool Query::followsMaster() const {
    Dataset* masterSet = master_ ? master_->DataSet() : nullptr;
    return masterSet && masterSet->Active();
}

db::Params Query::bindingParams() const {
    db::Params params = params_;
    if (!followsMaster())
        return params;
    Dataset* masterSet = master_->DataSet();
    for (Param& p : params) {
        if (p.bound)
            continue;
        if (Field* f = masterSet->FindField(p.name)) {
            p.dataType = f->DataType();
            p.SetValue(f->Value());
        }
    }
    return params;
}

void Query::Prepare() {
    ensureParams();
    if (!fetching_)
        statementOn(GetDatabase());
}

void Query::ExecSQL() {
    if (Active())
        Error("Cannot perform this operation on an open dataset");
    ensureParams();
    Statement& stmt = statementOn(GetDatabase());
    db::Params params = bindingParams();
    stmt.Execute(params);
    rowsAffected_ = stmt.RowsAffected();
    // Output parameters (RETURNING ... INTO, out arguments) come back.
    params_.AssignValues(params);
}

// ---- reading -------------------------------------------------------------

std::vector<Dataset::ColumnInfo> Query::OpenData() {
    ensureParams();
    Database& db = GetDatabase();
    Statement& stmt = statementOn(db);
    if (!stmt.IsQuery())
        Error("The SQL text does not return rows (use ExecSQL)");
    fetching_ = true;
    if (followsMaster())
        stmt.Bind(bindingParams());
    else
        stmt.Bind(params_);
    hasRow_ = stmt.Step();
    std::vector<ColumnInfo> columns;
    const int count = stmt.ColumnCount();
    columns.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        columns.push_back(ColumnInfo{stmt.ColumnName(c), stmt.ColumnType(c), stmt.ColumnSize(c),
                                     false, stmt.ColumnDigits(c)});
    db.RegisterDataSet(*this);
    registeredWith_ = &db;
    return columns;
}

void Query::FetchRows() {
    Statement& stmt = *statement_;
    using CellRead = Statement::CellRead;
    // Where each column goes and how it is read, worked out once.
    std::vector<std::size_t> cells;
    std::vector<FieldStorage> storages;
    std::vector<CellRead> reads;
    for (const Field* f : ColumnFields()) {
        cells.push_back(static_cast<std::size_t>(f->Index()));
        storages.push_back(f->Storage());
        switch (f->Storage()) {
            case FieldStorage::Float:
                reads.push_back(CellRead::Number);
                break;
            case FieldStorage::Integer:
                reads.push_back(CellRead::Integer);
                break;
            case FieldStorage::Text:
                // A BLOB column: its bytes, never a text conversion.
                reads.push_back(f->DataType() == FieldType::Blob ? CellRead::Bytes
                                                                 : CellRead::Text);
                break;
            case FieldStorage::Any:
                reads.push_back(CellRead::Skip);
                break;
        }
    }
    const std::size_t count = reads.size();
    std::vector<std::size_t> texts;  // the columns read as text or bytes
    for (std::size_t c = 0; c < count; ++c)
        if (storages[c] == FieldStorage::Text)
            texts.push_back(c);
    // Each row is read in one call into one scratch row, then written once
    // where the dataset keeps it, its texts' room measured first. An empty
    // text is Null (Oracle's rule).
    std::vector<Statement::CellValue> read(count);
    const auto fields = static_cast<std::size_t>(FieldCount());
    for (; hasRow_; hasRow_ = stmt.Step()) {
        stmt.ReadRow(reads, read);
        std::size_t bytes = 0;
        for (const std::size_t c : texts)
            bytes += read[c].text.size();
        RowValues row = RowValues::NullsInArena(fields, bytes, FetchArena());
        for (std::size_t c = 0; c < count; ++c) {
            const Statement::CellValue& v = read[c];
            switch (storages[c]) {
                case FieldStorage::Float:
                    if (!v.null)
                        row.PutFloat(cells[c], v.number);
                    break;
                case FieldStorage::Integer:
                    if (!v.null)
                        row.PutInteger(cells[c], v.integer);
                    break;
                case FieldStorage::Text:
                    if (!v.null && !v.text.empty())
                        row.PutText(cells[c], v.text);
                    break;
                case FieldStorage::Any:
                    StoreValue(row, cells[c], stmt.Value(static_cast<int>(c)));
                    break;
            }
        }
        AddFetchedRow(std::move(row));
    }
    fetching_ = false;
}

void Query::CloseData() {
    if (fetching_) {
        statement_->Reset();
        fetching_ = false;
    }
    if (registeredWith_) {
        registeredWith_->UnregisterDataSet(*this);
        registeredWith_ = nullptr;
    }
}

// ---- writing -------------------------------------------------------------

bool Query::CanModify() const {
    if (ReadOnly())
        return false;
    return updateObject_ != nullptr || (requestLive_ && LiveTableOf(sql_.JoinedText()).has_value());
}

void Query::writeRow(Database& db, const RowValues& values, const RowValues& old,
                     UpdateStatus kind) {
    const UpdateKind updateKind = kind == UpdateStatus::Modified   ? UpdateKind::Modify
                                  : kind == UpdateStatus::Inserted ? UpdateKind::Insert
                                                                   : UpdateKind::Delete;
    std::string sql;
    if (updateObject_) {
        sql = updateObject_->SQL(updateKind).Text();
    } else if (auto table = LiveTableOf(sql_.JoinedText())) {
        std::vector<const Field*> dataFields;
        for (const Field* f : ColumnFields())
            dataFields.push_back(f);
        sql = LiveStatement(*table, updateKind, dataFields, values, old);
    } else {
        Error("Cannot modify a read-only dataset");
    }
    WriteRow(db, sql, [&](std::string_view name, bool fromOld, Param& p) {
        const Field* f = FindField(name);
        if (!f || f->Kind() != FieldKind::Data)
            return false;
        const rtl::Variant v = FieldValueIn(*f, fromOld ? old : values);
        p.dataType = f->DataType();
        p.SetValue(v);
        return true;
    });
}

void Query::WriteRecord(const RowValues& values, const RowValues& old, UpdateStatus kind) {
    writeRow(GetDatabase(), values, old, kind);
}

void Query::SetCachedUpdates(bool cached) {
    if (cached == cachedUpdates_)
        return;
    if (!cached)
        CancelUpdates();
    cachedUpdates_ = cached;
}

void Query::ApplyUpdates() {
    CheckActive();
    if (!cachedUpdates_)
        Error("Cannot perform this operation on a dataset not in cached update mode");
    CheckBrowseMode();
    Database& db = GetDatabase();
    // All or nothing: a failure undoes the rows written so far (back to a
    // savepoint inside the caller's transaction), so the cache and the
    // database still agree and ApplyUpdates can run again.
    Database::Savepoint all(db);
    for (Record& r : Store()) {
        if (r.gone || r.status == UpdateStatus::Unmodified)
            continue;
        const RowValues& old = r.original ? *r.original : r.values;
        writeRow(db, r.values, old, r.status);
    }
    all.Keep();
}

void Query::CommitUpdates() {
    if (Active())
        ClearUpdateCache();
}

void Query::CancelUpdates() {
    RevertUpdateCache();
}

bool Query::UpdatesPending() const {
    return Active() && HasPendingUpdates();
}

// ---- master-detail -------------------------------------------------------

DataSource* Query::GetDataSource() const {
    return master_ ? master_->GetDataSource() : nullptr;
}

void Query::SetDataSource(DataSource* master) {
    if (!master) {
        master_.reset();
        return;
    }
    if (master->DataSet() == this)
        Error("Circular datalinks are not allowed");
    if (!master_)
        master_ = std::make_unique<MasterLink>(*this);
    master_->SetDataSource(master);
}

void Query::refreshFromMaster() {
    DisableControls();
    try {
        CheckBrowseMode();
        Close();
        Open();
    } catch (...) {
        EnableControls();
        throw;
    }
    EnableControls();
}

}  // namespace velta::db
