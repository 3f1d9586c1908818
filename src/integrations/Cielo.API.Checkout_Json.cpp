/*
 * Turns the service's reply text into checked values: the text becomes one JSON object, a member
 * is looked up by key, and its value is read as text, a whole number or a UTC date. The readers
 * with a key go through Campo, so a missing and a null member fail alike with an rtl::Exception
 * naming the key. LeDataIso is the exception to that style: it reports bad input by returning
 * false, and DataIso turns this into the exception.
 */
#include "integrations/Cielo.API.Checkout_Json.h"

#include <cctype>
#include <cmath>

#include "platform/net/JsonText.h"
#include "platform/rtl/Exceptions.h"

namespace velta::integrations::checkout {

namespace {

[[noreturn]] void FaltaCampo(const char* chave) {
    throw rtl::Exception(std::string("Retorno da API sem o campo \"") + chave +
                         "\". Por favor verifique.");
}

[[noreturn]] void FormatoInvalido(const char* chave, const char* esperado) {
    throw rtl::Exception(std::string("Retorno da API com o campo \"") + chave +
                         "\" fora do formato (" + esperado + "). Por favor verifique.");
}

// Reads exactly n digits starting at at. The length is tested first, so callers may pass a
// position past the end and get false instead of reading outside the text.
bool Digitos(std::string_view t, std::size_t at, std::size_t n, int& valor) {
    if (at + n > t.size())
        return false;
    valor = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i])))
            return false;
        valor = valor * 10 + (t[i] - '0');
    }
    return true;
}

}  // namespace

nlohmann::json LeObjeto(std::string_view texto) {
    bool vazio = true;
    for (char c : texto)
        if (!std::isspace(static_cast<unsigned char>(c)))
            vazio = false;
    if (vazio)
        throw rtl::Exception("Retorno da API vazio. Por favor verifique.");
    // The depth check works on the raw text, so it has to come before the parser builds anything
    // from it.
    net::CheckJsonDepth(texto, "Retorno da API");
    nlohmann::json objeto = net::ParseJsonOrDiscarded(texto);
    // Covers malformed text as well as valid JSON of another kind: neither a discarded result nor
    // an array such as [1] is an object.
    if (!objeto.is_object())
        throw rtl::Exception("Retorno da API não é um objeto JSON. Por favor verifique.");
    return objeto;
}

// The reference points into objeto, so it is valid only while that object lives and is not
// changed.
const nlohmann::json& Campo(const nlohmann::json& objeto, const char* chave) {
    if (!objeto.is_object())
        FaltaCampo(chave);
    const auto it = objeto.find(chave);
    if (it == objeto.end() || it->is_null())
        FaltaCampo(chave);
    return *it;
}

std::string Texto(const nlohmann::json& valor) {
    if (valor.is_string())
        return valor.get<std::string>();
    if (valor.is_null())
        return {};
    return valor.dump();
}

std::string TextoCampo(const nlohmann::json& objeto, const char* chave) {
    return Texto(Campo(objeto, chave));
}

std::int64_t Inteiro(const nlohmann::json& valor, const char* chave) {
    if (valor.is_number_integer())
        return valor.get<std::int64_t>();
    if (valor.is_number_float()) {
        const double d = valor.get<double>();
        // 1500.0 passes as 1500, while 1500.5 is refused rather than rounded. Below 9e15 a double
        // still holds every whole number exactly, so the cast loses nothing.
        if (std::floor(d) == d && std::fabs(d) < 9e15)
            return static_cast<std::int64_t>(d);
        FormatoInvalido(chave, "número inteiro");
    }
    if (valor.is_string()) {
        const std::string t = valor.get<std::string>();
        std::size_t i = (!t.empty() && t[0] == '-') ? 1 : 0;
        // Refuses an empty text and a lone "-". The limit of 18 characters, sign included, keeps
        // the value inside 64 bits, so stoll below cannot overflow.
        if (i == t.size() || t.size() > 18)
            FormatoInvalido(chave, "número inteiro");
        for (std::size_t k = i; k < t.size(); ++k)
            if (!std::isdigit(static_cast<unsigned char>(t[k])))
                FormatoInvalido(chave, "número inteiro");
        return std::stoll(t);
    }
    FormatoInvalido(chave, "número inteiro");
}

std::int64_t InteiroCampo(const nlohmann::json& objeto, const char* chave) {
    return Inteiro(Campo(objeto, chave), chave);
}

// Writes valor only on success. A date alone means midnight, and a time without "Z" or offset is
// taken as UTC already.
bool LeDataIso(std::string_view t, rtl::TDateTime& valor) {
    int ano, mes, dia, hora = 0, minuto = 0, segundo = 0, milis = 0;
    // The order matters: the size test must precede t[4] and t[7], which are read without any
    // check of their own.
    if (!Digitos(t, 0, 4, ano) || t.size() < 10 || t[4] != '-' || !Digitos(t, 5, 2, mes) ||
        t[7] != '-' || !Digitos(t, 8, 2, dia))
        return false;
    std::size_t at = 10;
    if (at < t.size() && (t[at] == 'T' || t[at] == ' ')) {
        if (!Digitos(t, at + 1, 2, hora) || at + 3 >= t.size() || t[at + 3] != ':' ||
            !Digitos(t, at + 4, 2, minuto))
            return false;
        at += 6;
        if (at < t.size() && t[at] == ':') {
            if (!Digitos(t, at + 1, 2, segundo))
                return false;
            at += 3;
        }
        if (at < t.size() && (t[at] == '.' || t[at] == ',')) {
            ++at;
            // Fractions are kept to three places and further digits are skipped: ".123456" gives
            // 123. The loop after it pads short ones, so ".5" goes from 5 to 500.
            int casas = 0;
            while (at < t.size() && std::isdigit(static_cast<unsigned char>(t[at]))) {
                if (casas < 3) {
                    milis = milis * 10 + (t[at] - '0');
                    ++casas;
                }
                ++at;
            }
            if (casas == 0)
                return false;
            while (casas++ < 3)
                milis *= 10;
        }
    }
    int desvioMinutos = 0;
    if (at < t.size()) {
        if (t[at] == 'Z' && at + 1 == t.size()) {
            // UTC
        } else if (t[at] == '+' || t[at] == '-') {
            int h, m = 0;
            if (!Digitos(t, at + 1, 2, h))
                return false;
            std::size_t fim = at + 3;
            if (fim < t.size() && t[fim] == ':')
                ++fim;
            if (fim < t.size()) {
                if (!Digitos(t, fim, 2, m) || fim + 2 != t.size())
                    return false;
            }
            desvioMinutos = (h * 60 + m) * (t[at] == '-' ? -1 : 1);
        } else {
            return false;
        }
    }
    if (!rtl::IsValidDate(ano, mes, dia) || !rtl::IsValidTime(hora, minuto, segundo, milis))
        return false;
    // A TDateTime counts days, hence the division by 1440 minutes. The offset is subtracted to
    // reach UTC: 21:30 at "-03:00" has desvioMinutos = -180, which adds 0.125 day and gives 00:30
    // of the next day.
    valor =
        rtl::EncodeDateTime(ano, mes, dia, hora, minuto, segundo, milis) - desvioMinutos / 1440.0;
    return true;
}

rtl::TDateTime DataIso(const nlohmann::json& objeto, const char* chave) {
    rtl::TDateTime valor = 0;
    if (!LeDataIso(TextoCampo(objeto, chave), valor))
        FormatoInvalido(chave, "data ISO 8601");
    return valor;
}

}  // namespace velta::integrations::checkout
