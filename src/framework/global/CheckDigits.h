#pragma once

#include <string>
#include <string_view>

// Check digits of bank-slip barcodes and typed lines (FEBRABAN), bank
// agencies and accounts, and NF-e access keys.
//
// ValidaCodigoBarras, ValidaLinhaDigitavel, DigitoAgenciaConta and
// DigitoModulo11 read every character as a digit: any other character
// raises velta::rtl::EConvertError. DigitoVerificadorModulo skips it.

// Raises EConvertError naming the first character of `texto` that is no
// digit, as the routines below read their codes.
void ConfereDigitos(std::string_view texto);

// The general check digit (position 5) of a 44-digit barcode: modulus 11
// of the other 43 digits, weights 2 to 9 from the right; a remainder of 0,
// 1 or 10 gives 1. Positions beyond the end of a shorter text count as 0;
// a text longer than 44 characters is not a barcode (false).
bool ValidaCodigoBarras(std::string_view codigo);

// The three field check digits (positions 10, 21 and 32) of a 47-digit typed
// line: modulus 10 of positions 1-9, 11-20 and 22-31. Shorter texts count
// their missing positions as 0; a text longer than 47 characters is false.
bool ValidaLinhaDigitavel(std::string_view linha);

// The modulus-11 digit of an agency or account number of up to 7 digits
// (left-padded with zeros; weights 2, 7, 6, 5, 4, 3, 2; a remainder of 0 or
// 1 gives "0"). A longer number raises EConvertError. The second form also
// writes the digit into `resultado`.
std::string DigitoAgenciaConta(std::string_view numero);
std::string DigitoAgenciaConta(std::string_view numero, std::string& resultado);

// Modulus 11 with weights 2, 3, ... up to `limite` from the right, then 2
// again. `bruto` answers the remainder itself; otherwise 11 - remainder, with
// a remainder of 0 or 1 giving 0. The NF-e access key digit is
// DigitoModulo11(first 43 digits, 9, false).
std::string DigitoModulo11(std::string_view numero, int limite, bool bruto);

// Modulus 10 (weights 2, 1, ... from the right, the digits of each product
// added) or 11 (weights 2 to 9 cycling) over the digits of the text; other
// characters are skipped. A remainder of 0 gives 0; modulus 10 gives
// 10 - remainder; modulus 11 gives 0 for a remainder of 1, else
// 11 - remainder. Any other modulus gives 0.
int DigitoVerificadorModulo(std::string_view numero, int modulo);
