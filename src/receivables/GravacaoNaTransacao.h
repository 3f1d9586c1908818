#pragma once

// The save of a record-edit dialog called inside a transaction its caller
// holds (a goods return, the title's own save): post, the cached
// statements, the commit hook, all under a savepoint of that transaction,
// which is never committed here. A failure undoes only the savepoint's work
// and leaves the record in edit.

class TF_DetailGrid2;

namespace velta::receivables {

void GravaNaTransacao(TF_DetailGrid2& tela);

}  // namespace velta::receivables
