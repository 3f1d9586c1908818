#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/dialect/Tokenizer.h"
#include "platform/db/dialect/Translator.h"

namespace velta::db::dialect {

// A parsed anonymous PL/SQL block: [DECLARE ...] BEGIN ... [EXCEPTION ...] END;
// made of procedure calls (routines of the registry), assignments, plain
// statements, SELECT ... INTO, IF/ELSIF/ELSE, FOR rec IN (SELECT ...) LOOP,
// COMMIT/ROLLBACK, NULL, RAISE_APPLICATION_ERROR, RAISE and nested blocks
// with exception handlers. Anything else fails at parse time naming it.
class Block;

std::shared_ptr<const Block> ParseBlock(const std::vector<Token>& tokens, SchemaInfo* schema);

// Runs the block on `conn` with the text's parameters (out parameters are
// written back). An error that leaves the block undoes what the block wrote
// since its start or its last COMMIT. Returns the rows changed by its
// statements.
std::int64_t RunBlock(const Block& block, Database::Impl& conn, db::Params& params);

}  // namespace velta::db::dialect
