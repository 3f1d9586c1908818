#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/SqlStrings.h"
#include "platform/db/dataset/UpdateSQL.h"

namespace velta::db {

class DataSource;

// BDE's TQuery: an SQL text (in lines) run on the connection named by
// DatabaseName ("Data_Base" by default; the connection opens on first use).
// Its parameters are read from the text (":name", see ParseParamNames) and
// read again, keeping the values of names still there, whenever the text
// changes; a change of the text also closes the query.
//
// Open fetches every row of the result at once. The rows can be changed
// when there is an update object (or RequestLive, for a query of one table):
// without CachedUpdates every Post and Delete is written at once; with it
// the changes wait in the update cache until ApplyUpdates writes them all
// in one transaction (all or nothing) and CommitUpdates empties the cache.
//
// With DataSource set (master-detail), parameters without a value of their
// own take the values of the master's fields of the same name, and the query
// opens again whenever the master moves to another record.
class Query : public Dataset, private DataSetLink {
public:
    explicit Query(std::string name = {});
    ~Query() override;

    const std::string& DatabaseName() const { return databaseName_; }
    void SetDatabaseName(std::string name);
    // The connection of that name; raises EDatabaseError when there is none.
    Database& GetDatabase() const;

    SqlStrings& SQL() { return sql_; }
    const SqlStrings& SQL() const { return sql_; }

    db::Params& Params();
    Param& ParamByName(std::string_view name);
    int ParamCount() { return Params().Count(); }

    // Checks the text on the connection (translated and prepared once). The
    // statement is kept for the next opens and runs of the same text on the
    // same connection.
    void Prepare();
    void UnPrepare();
    bool Prepared() const { return prepared_; }
    // Runs a statement that returns no rows; output parameters come back into
    // Params.
    void ExecSQL();
    std::int64_t RowsAffected() const { return rowsAffected_; }

    bool RequestLive() const { return requestLive_; }
    void SetRequestLive(bool live) { requestLive_ = live; }
    UpdateSQL* UpdateObject() const { return updateObject_; }
    void SetUpdateObject(UpdateSQL* updateObject) { updateObject_ = updateObject; }
    bool CanModify() const override;

    // Update cache.
    bool CachedUpdates() const { return cachedUpdates_; }
    // Turning cached updates off drops the pending changes.
    void SetCachedUpdates(bool cached);
    // Writes every pending change in one transaction (its own, or the one the
    // connection has open). On any failure what it wrote is undone (its own
    // transaction rolled back, or the caller's back to a savepoint taken
    // first, the caller's transaction going on) and the cache stays as it
    // was, so ApplyUpdates can run again.
    void ApplyUpdates();
    // Empties the cache after the changes reached the database.
    void CommitUpdates();
    // Gives every cached row back the values it had in the database.
    void CancelUpdates();
    bool UpdatesPending() const;

    // Master-detail: the master's data source (nullptr: none).
    DataSource* GetDataSource() const;
    void SetDataSource(DataSource* master);

protected:
    std::vector<ColumnInfo> OpenData() override;
    void FetchRows() override;
    void CloseData() override;
    void WriteRecord(const RowValues& values, const RowValues& old, UpdateStatus kind) override;
    bool CachingUpdates() const override { return cachedUpdates_; }

private:
    class MasterLink;

    void CloseDataSet() override { Close(); }
    void sqlChanged();
    void ensureParams();
    db::Params bindingParams() const;
    // True when parameters take values from an open master.
    bool followsMaster() const;
    void writeRow(Database& db, const RowValues& values, const RowValues& old, UpdateStatus kind);
    void refreshFromMaster();
    // The statement of the text on `db`, kept from the last open or run
    // while it can run again.
    Statement& statementOn(Database& db);

    std::string databaseName_ = "Data_Base";
    SqlStrings sql_;
    db::Params params_;
    bool paramsStale_ = false;
    std::string paramsText_;                // the text last read for parameters
    std::vector<std::string> paramsNames_;  // and the names found in it
    bool prepared_ = false;
    std::int64_t rowsAffected_ = 0;
    bool requestLive_ = false;
    bool cachedUpdates_ = false;
    UpdateSQL* updateObject_ = nullptr;
    std::unique_ptr<MasterLink> master_;
    Database* registeredWith_ = nullptr;
    std::unique_ptr<Statement> statement_;  // the text's, kept between runs
    bool statementTextSame_ = false;        // statement_ is of the text as it stands
    bool fetching_ = false;                 // Open is reading its result
    bool hasRow_ = false;
};

}  // namespace velta::db
