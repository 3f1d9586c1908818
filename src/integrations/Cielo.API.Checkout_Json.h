#pragma once

// Reading the checkout service's replies: required keys, whole numbers of
// cents and ISO 8601 dates, each failing with a text that names the key.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

namespace velta::integrations::checkout {

// The reply as a JSON object; "Retorno da API vazio. Por favor verifique."
// when empty.
nlohmann::json LeObjeto(std::string_view texto);
// The member, which must be there.
const nlohmann::json& Campo(const nlohmann::json& objeto, const char* chave);
// A member's value as text (a number as written, a string as it stands).
std::string Texto(const nlohmann::json& valor);
std::string TextoCampo(const nlohmann::json& objeto, const char* chave);
// A whole number, given as a number or as text.
std::int64_t Inteiro(const nlohmann::json& valor, const char* chave);
std::int64_t InteiroCampo(const nlohmann::json& objeto, const char* chave);
// "2026-12-17T21:30:00", with fractions and "Z" or an offset: the time in UTC.
rtl::TDateTime DataIso(const nlohmann::json& objeto, const char* chave);
bool LeDataIso(std::string_view texto, rtl::TDateTime& valor);

}  // namespace velta::integrations::checkout
