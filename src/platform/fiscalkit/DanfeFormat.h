#pragma once

// How the DANFE writes the values of an NF-e: amounts with two decimals and
// thousands separators, quantities with four, dates dd/mm/yyyy and times
// hh:mm:ss, CNPJ, CPF, CEP and telephone with their masks, the note's number
// as 000.000.000.

#include <string>
#include <string_view>

namespace velta::fiscalkit::danfe {

// A decimal of the XML ("1234.5", "-0.125") with `places` decimals, rounded
// half away from zero, "." between thousands and "," before the decimals:
// "1.234,50". An empty value gives ""; a text that is no decimal stays as
// it is.
std::string Decimal(std::string_view value, int places);
// Decimal with two places; a missing value is "0,00".
std::string Amount(std::string_view value);
// Decimal with four places ("" when missing).
std::string Quantity(std::string_view value);

// "2017-07-12T09:45:50-03:00" (or "2017-07-12"): "12/07/2017" and
// "09:45:50", the clock time as written; "" when there is none.
std::string DateOf(std::string_view dateTime);
std::string TimeOf(std::string_view dateTime);

// 14 digits as 00.000.000/0000-00, 11 as 000.000.000-00; other texts as
// they are.
std::string CnpjCpf(std::string_view digits);
// 8 digits as 00000-000.
std::string Cep(std::string_view digits);
// Area code and number: (44) 3141-4900, (11) 98765-4321; a leading trunk
// zero or the country code 55 is dropped; other lengths as they are.
std::string Phone(std::string_view digits);
// The note's number in nine digits grouped by three: 000.046.320.
std::string NoteNumber(std::string_view nNF);
// The series in three digits: 001.
std::string Series(std::string_view serie);

// The text of the freight mode (modFrete) as the box "FRETE POR CONTA"
// shows it: "0 - REMETENTE (CIF)" ... "9 - SEM FRETE".
std::string FreightMode(std::string_view modFrete);

}  // namespace velta::fiscalkit::danfe
