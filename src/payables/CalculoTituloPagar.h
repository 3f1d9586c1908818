#pragma once

// The amount rules of a payable title that need no screen: the value to pay
// on a day computed from the record as it is being edited, the rounding to
// the cent, and the cleaning of title numbers and attachment file names.

#include <optional>
#include <string>

#include "platform/rtl/Currency.h"

namespace velta::payables {

// What the value to pay of a title is computed from (amounts in the
// title's currency, dates as day numbers).
struct DadosValorLiquido {
    bool liquidado = false;  // DATA_BAIXA filled
    rtl::Currency valor;
    rtl::Currency abatimento;
    std::optional<double> vencimentoOriginal;
    rtl::Currency multa;
    rtl::Currency moraDiaria;
    rtl::Currency valorJuros;
    std::optional<double> dataDesconto;
    rtl::Currency desconto;    // a percentage for "%"
    std::string tipoDesconto;  // "%" or "$"
    rtl::Currency descontoDiario;
    rtl::Currency taxaBoleto;
};

// The value to pay on `hoje`: the fine and the daily interest after the
// effective due date (a Saturday or Sunday due date moves to the Monday
// only when `hoje` is that Monday), the fixed interest, less the discount
// until its date and the daily discount before the original due date, plus
// the slip fee; 0 for a settled title. Summed exactly, then rounded once to
// the cent (ArredondaValor).
rtl::Currency ValorLiquidoTitulo(const DadosValorLiquido& d, double hoje);

// `valor` rounded to `casas` decimals, a half going to the even neighbour:
// the one rounding of a title's amounts (rtl::Currency::RoundedTo), also in
// the database's amount functions. The double form reads a stored amount
// (its nearest ten-thousandth) and gives back the rounded one.
rtl::Currency ArredondaValor(int casas, rtl::Currency valor);
double ArredondaValor(int casas, double valor);

// The title number as stored: "$ @ ^ ` ~ ª ´ º" become ".", accented vowels
// their plain letter; every other character stays.
std::string LimpaNumeroTitulo(const std::string& texto);

// A file name without the characters a file system refuses: " % * , / : <
// > ? \ | become "_".
std::string LimpaNomeArquivo(const std::string& texto);

}  // namespace velta::payables
