#pragma once

// The FEBRABAN codes a payment carries, read without a screen: the bank
// slip's 44-digit barcode and its 47-digit typed line (one field layout for
// both directions), and the utility and tax barcode (44 digits, typed line
// of four 12-character blocks) with its check digits, amount and due date.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

// ---------------------------------------------------------------- bank slips

// One stretch of the typed line that copies a stretch of the barcode.
struct TrechoLinhaDigitavel {
    int linha;   // 1-based first position in the typed line
    int codigo;  // 1-based first position in the barcode
    int tamanho;
};
// Bank and currency, the free field in three parts, the general check digit,
// the due-date factor with the amount.
inline constexpr TrechoLinhaDigitavel kTrechosLinhaDigitavel[] = {
    {1, 1, 4}, {5, 20, 5}, {11, 25, 10}, {22, 35, 10}, {33, 5, 1}, {34, 6, 14}};
// The three fields of the typed line that carry a modulus-10 check digit
// (first and last position; the digit follows the field).
struct CampoLinhaDigitavel {
    int inicio;
    int fim;
};
inline constexpr CampoLinhaDigitavel kCamposLinhaDigitavel[] = {{1, 9}, {11, 20}, {22, 31}};

// The 47 digits of the typed line of a 44-digit barcode, field check digits
// computed. Raises EConvertError for a code that is not 44 digits.
std::string CodBarParaLinhaDigitavel(std::string_view codigo);
// The 44-digit barcode a 47-digit typed line stands for (positions 1-3, 4,
// 33, 34-47, then 5-9, 11-20, 22-31). Checks nothing; missing positions of a
// shorter line are left out.
std::string LinhaDigitavelParaCodBarra(std::string_view linha);

// ------------------------------------------------- utility and tax barcodes

// A refusal of a slip, utility or tax code, with the system's text.
class ERecusaCodBarFEBRABAN : public velta::rtl::Exception {
public:
    using velta::rtl::Exception::Exception;
};

// ------------------------------------------------------ one check for all

// Where a code is entered: a bank slip's page, a utility or tax page, or a
// barcode field that takes either kind (the kind read from the first digit,
// 8 for utilities and taxes).
enum class EntradaCodigoPagamento { Boleto, ContaTributo, Qualquer };

// Checks a code entered as a barcode (44 digits) or as a typed line (47 for
// a bank slip, 48 for a utility or tax code in four blocks) and answers the
// 44-digit barcode it stands for. Every check runs, in this order: digits
// only (EConvertError naming the character), the product identifier for
// the page (8 only on the utility page), the length, then every check
// digit: a slip line's three field digits (modulus 10) and the general
// digit of the barcode it rebuilds (modulus 11); a utility code's value
// reference (third digit 6 or 7 modulus 10, 8 or 9 modulus 11), each
// block's digit and the general digit. A refusal raises
// ERecusaCodBarFEBRABAN saying which check failed. `Qualquer` takes no
// typed line: 47 or 48 digits are refused pointing to the typed-line entry.
std::string ConfereCodigoPagamento(std::string_view texto, EntradaCodigoPagamento entrada,
                                   bool linhaDigitavel);

// A utility or tax barcode taken apart.
struct TCodBarFEBRABAN {
    std::string codigoBarra;
    std::string linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3,
        linhaDigitavelBloco4;
    velta::rtl::TDateTime DataVencimento = 0;  // 0: none
    velta::rtl::Currency Valor;
    std::string LinhaDigitavel() const {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 +
               linhaDigitavelBloco4;
    }
};

// The modulus of a utility or tax code by its value identifier (the third
// character): 10 for "6" and "7", otherwise 11 (the check refuses any value
// identifier other than 6 to 9).
int ModuloArrecadacao(std::string_view codigo);
// The due date written in the code's free field (from position 24 for
// segment "6", else 20; year, month, day), or 0 when it is no valid date or
// it is earlier than `emissao` (the title's issue date; 0 for none).
velta::rtl::TDateTime VencimentoArrecadacao(std::string_view codigo, velta::rtl::TDateTime emissao);
// True for a 44-character code whose due date reads above 0.
bool CodBarTemVencimento(std::string_view codigo, velta::rtl::TDateTime emissao);
// Checks (ConfereCodigoPagamento for the utility page) and splits a utility
// or tax barcode; a refusal raises ERecusaCodBarFEBRABAN with its text.
TCodBarFEBRABAN DecompoeCodBarFEBRABAN(std::string_view codigo, velta::rtl::TDateTime emissao);
// True when the 12th character of a typed-line block is the check digit of
// its first eleven, by `modulo`.
bool BlocoArrecadacaoConfere(std::string_view bloco, int modulo);
