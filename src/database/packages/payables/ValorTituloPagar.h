#pragma once

// The updated amount of a payable title on a day, without the database.

#include <optional>
#include <string>

namespace velta::database {

// The open base (value − rebate − settled); after the due date (a Saturday
// or Sunday due date moved to the Monday) the fine and the daily interest
// per day since the due date; before it, the daily discount per day left;
// up to the discount date the discount ("P" a percentage of the base, "V"
// an amount). Never below 0, rounded to the cent.
double ValorAtualizadoTituloPagar(double valor, double abatimento, double liquidado, double multa,
                                  double moraDiaria, double desconto,
                                  const std::string& tipoDesconto, double descontoDiario,
                                  std::optional<double> vencimento,
                                  std::optional<double> dataDesconto, double dia);

}  // namespace velta::database
