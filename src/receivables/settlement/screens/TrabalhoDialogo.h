#pragma once

// What the settlement run's dialogs share about the lists they edit.

#include "platform/rtl/Currency.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db

namespace velta::settlement {

// The sum of a dataset's amount column over every row, in exact decimal,
// with its controls frozen during the walk and back on the first row.
velta::rtl::Currency SomaCampo(velta::db::Dataset& d, const char* campo);

// The current row posted and written, as a savepoint of the dialog's work
// (never a commit of it); on failure the row stays in edit and the error
// goes on.
void GravaNoTrabalho(velta::db::Query& q);
// The current row deleted and the deletion written the same way; on
// failure the pending deletion is dropped.
void ExcluiNoTrabalho(velta::db::Query& q);

}  // namespace velta::settlement
