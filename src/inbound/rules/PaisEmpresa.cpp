/*
 * Decides from the invoice record's CODIGO_PAIS whether its company follows the Brazilian rules; a
 * null dataset gets the same answer as a missing column.
 */
#include "inbound/rules/PaisEmpresa.h"

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"

namespace velta::inbound {

bool EmpresaBrasileira(const db::Dataset* nota) {
    const db::Field* pais = nota != nullptr ? nota->FindField("CODIGO_PAIS") : nullptr;
    if (pais == nullptr || pais->IsNull() || pais->AsString().empty())
        return true;
    return pais->AsFloat() == 55 || pais->AsFloat() == 1058;
}

}  // namespace velta::inbound
