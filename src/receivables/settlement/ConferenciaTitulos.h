#pragma once

// The titles a settlement changes, read again under the write lock inside
// its transaction: a title that another workstation settled or changed
// since the screen showed it refuses the whole settlement, naming it.

#include <map>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::settlement {

// A title as the open list showed it when its work row was written.
struct TituloMostrado {
    rtl::Variant valor;
    rtl::Variant abatimento;
    rtl::Variant recebido;
};

// The refusal: nothing of the settlement may be kept.
class ETituloAlterado : public rtl::EDatabaseError {
public:
    using rtl::EDatabaseError::EDatabaseError;
};

// Locks the titles `chaves` (read a group of keys at a time, the groups in
// key order) and checks each one still stands open as `mostrados` holds it
// (a title not held there: still open). Raises ETituloAlterado with the
// number of the first title, in key order, that does not (its key when it is
// gone). Runs inside the caller's transaction.
void ConfereTitulos(db::Database& base, const std::vector<double>& chaves,
                    const std::map<double, TituloMostrado>& mostrados);

}  // namespace velta::settlement
