#pragma once

// The updated amount of a payable title on a day, without the database.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::database {

// What a title's amount on a day is computed from: amounts exact, dates as
// day numbers. `desconto` is a percentage for `tipoDesconto` "P", an amount
// for "V".
struct ValoresTituloPagar {
    rtl::Currency valor, abatimento, liquidado, multa, moraDiaria, desconto;
    std::string tipoDesconto;
    rtl::Currency descontoDiario;
    std::optional<double> vencimento;
    std::optional<double> dataDesconto;
};

// The open base (value − rebate − settled); after the due date (a Saturday
// or Sunday due date moved to the Monday) the fine and the daily interest
// per day since the due date; before it, the daily discount per day left;
// up to the discount date the discount. Never below 0, rounded to the cent
// by the one rule of amounts (a half to the even cent).
rtl::Currency ValorAtualizadoTituloPagar(const ValoresTituloPagar& t, double dia);

}  // namespace velta::database
