#pragma once

// Text routines of the global unit. U_VELTA shares Rotinas' accent removal
// and month table, so its callers see those routines as well.

#include <string>
#include <string_view>

#include "framework/global/Rotinas.h"

namespace velta::rtl {
class Variant;
}

// Only the characters "0" to "9" of the text, in order.
std::string SomenteNumeros(std::string_view texto);

// "Janeiro" ... "Dezembro" (the same table as MesPorExtenso).
std::string NomeMes(int mes);

// The value unless it is Null, else the default.
velta::rtl::Variant NvlVariant(const velta::rtl::Variant& valor, const velta::rtl::Variant& padrao);

// The text with `quantidade` characters deleted from the 1-based `posicao`
// (Delphi's Delete: nothing for a position outside the text or a count of
// 0 or less).
std::string ApagaTrecho(std::string_view texto, int posicao, int quantidade);

// The text encoded for use inside a URL or a form field: the UTF-8 bytes of
// every character other than A-Z, a-z, 0-9 and "-", ".", "_", "~" written as
// %XX (a blank as %20, line breaks and "=" encoded too).
std::string CodificaURL(std::string_view texto);
