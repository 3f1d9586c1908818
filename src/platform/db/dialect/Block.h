#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/dialect/Tokenizer.h"
#include "platform/db/dialect/Translator.h"
#include "platform/db/engine/Connection.h"

namespace velta::db::dialect {

// A parsed anonymous PL/SQL block: [DECLARE ...] BEGIN ... [EXCEPTION ...] END;
// made of procedure calls (routines of the registry), assignments, plain
// statements, SELECT ... INTO, IF/ELSIF/ELSE, FOR rec IN (SELECT ...) LOOP,
// COMMIT/ROLLBACK, NULL, RAISE_APPLICATION_ERROR, RAISE and nested blocks
// with exception handlers. Anything else fails at parse time naming it.
class Block;

// The statements of the block are translated for `target`.
std::shared_ptr<const Block> ParseBlock(const std::vector<Token>& tokens, SchemaInfo* schema,
                                        Target target = Target::Sqlite);

// One row a statement of a block reads.
class BlockRow {
public:
    virtual ~BlockRow() = default;
    virtual int Count() const = 0;
    virtual std::string Name(int column) const = 0;  // upper case
    virtual rtl::Variant Value(int column) const = 0;
};

// The connection a block runs on: the file's engine or a server's. The
// block runner is the same for both.
class BlockEngine {
public:
    // Called per row of a query; false stops the reading.
    using RowSink = engine::CallableRef<bool(const BlockRow&)>;

    virtual ~BlockEngine() = default;
    // The Database the block's routines are called with.
    virtual Database& Owner() = 0;
    // Runs one statement of the block with the values `values` gives; a
    // query hands its rows to `onRow`; RETURNING values go to `returning`.
    // Returns the rows changed.
    virtual std::int64_t Run(const Translation& tr, engine::SlotSource values, RowSink onRow,
                             std::vector<rtl::Variant>* returning) = 0;
    // COMMIT or ROLLBACK inside the block.
    virtual void EndInside(bool commit) = 0;
    // The block's frame: a transaction of its own outside one, a savepoint
    // inside one. Leave(false) undoes what the block wrote since it began
    // or since its last COMMIT.
    virtual void Enter() = 0;
    virtual void Leave(bool keep) = 0;
};

// Runs the block on `conn` with the text's parameters (out parameters are
// written back). An error that leaves the block undoes what the block wrote
// since its start or its last COMMIT. Returns the rows changed by its
// statements.
std::int64_t RunBlock(const Block& block, Database::Impl& conn, db::Params& params);
std::int64_t RunBlock(const Block& block, BlockEngine& engine, db::Params& params);

}  // namespace velta::db::dialect
