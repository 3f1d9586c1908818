#pragma once

// The amount rules of a payable title that need no screen: the value to pay
// on a day computed from the record as it is being edited, the rounding to
// the cent, and the cleaning of title numbers and attachment file names.

#include <optional>
#include <string>

namespace velta::payables {

// What the value to pay of a title is computed from (amounts in the
// title's currency, dates as day numbers).
struct DadosValorLiquido {
    bool liquidado = false;  // DATA_BAIXA filled
    double valor = 0;
    double abatimento = 0;
    std::optional<double> vencimentoOriginal;
    double multa = 0;
    double moraDiaria = 0;
    double valorJuros = 0;
    std::optional<double> dataDesconto;
    double desconto = 0;
    std::string tipoDesconto;  // "%" or "$"
    double descontoDiario = 0;
    double taxaBoleto = 0;
};

// The value to pay on `hoje`: the fine and the daily interest after the
// effective due date (a Saturday or Sunday due date moves to the Monday
// only when `hoje` is that Monday), the fixed interest, less the discount
// until its date and the daily discount before the original due date, plus
// the slip fee; 0 for a settled title. Summed to the cent.
double ValorLiquidoTitulo(const DadosValorLiquido& d, double hoje);

// `valor` rounded to `casas` decimals, a half going to the even neighbour.
double ArredondaValor(int casas, double valor);

// The title number as stored: "$ @ ^ ` ~ ª ´ º" become ".", accented vowels
// their plain letter; every other character stays.
std::string LimpaNumeroTitulo(const std::string& texto);

// A file name without the characters a file system refuses: " % * , / : <
// > ? \ | become "_".
std::string LimpaNomeArquivo(const std::string& texto);

}  // namespace velta::payables
