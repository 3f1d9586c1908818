#pragma once

// An apportionment table's rows (VELTA_GER.TABELA_RATEIO_ITEM) spread over
// an amount: each row its percentage of the amount to the cent, the last
// taking what is left of the table's share. A table without rows is refused
// with ORA-20181, an amount not above zero with ORA-20182.

#include <vector>

#include "platform/db/Database.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

struct ParteRateio {
    rtl::Variant empenho;
    rtl::Variant objetoCusto;
    rtl::Currency valor;
};

std::vector<ParteRateio> RateiaPorTabela(db::Database& base, const rtl::Variant& tabela,
                                         rtl::Currency disponivel, const char* semSaldo);

}  // namespace velta::database
