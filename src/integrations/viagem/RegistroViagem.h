#pragma once

// The trip record that the SOAP trip service imports (its Viagem type with
// Entrega, NotaFiscal and Item), as a tree of fields in the provider's
// element order, and its two texts: the request's Viagem element (XML
// Schema types; fields not filled left out) and the stored copy of the
// exchange (every field; the copy's own formats).

#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

namespace velta::integrations::viagem {

struct Campo {
    enum class Tipo { Texto, Inteiro, Decimal, DataHora, Booleano, Lista };
    std::string nome;
    Tipo tipo = Tipo::Texto;
    bool preenchido = false;
    // Texto: the text; Inteiro: decimal digits; Decimal: the number with a
    // point; Booleano: "true" / "false".
    std::string valor;
    rtl::TDateTime momento = 0;  // DataHora
    // Lista: the entries' type name and one record each.
    std::string tipoEntrada;
    std::vector<std::vector<Campo>> entradas;

    static Campo Texto(std::string nome, std::string valor);
    static Campo Inteiro(std::string nome, long long valor);
    static Campo Decimal(std::string nome, std::string valor);
    static Campo DataHora(std::string nome, rtl::TDateTime valor);
    static Campo NaoPreenchido(std::string nome, Tipo tipo);
    static Campo Lista(std::string nome, std::string tipoEntrada,
                       std::vector<std::vector<Campo>> entradas);
};

using Registro = std::vector<Campo>;

// A sum with one decimal and a point ("1234.6", "0.0"), half away from
// zero: of weights (each taken to the ten-thousandth) or of exact amounts.
std::string UmaCasaDecimal(const std::vector<double>& numeros);
std::string UmaCasaDecimal(const std::vector<rtl::Currency>& quantias);
// A number as an exact decimal text: a point, no thousands separator, up to
// 15 significant digits, no trailing zeros.
std::string DecimalExato(double numero);

// The record's element (named `nome`) for the request, in namespace `ns`
// declared on it when given: text, integers and decimals as they are,
// date-times as xs:dateTime with milliseconds and "Z" (the local value,
// unconverted), Booleans "true"/"false"; fields not filled left out.
std::string XmlRequisicao(const std::string& nome, const Registro& registro);

// The stored copy of an exchange: a SOAP 1.1 envelope whose Body holds the
// operation element `operacao` in namespace `ns` with `antes` (elements
// already made, e.g. Login and Senha) and the record's element named
// `nomeRegistro`, whose nested records take `nomeAninhado` (empty: their
// own type's name). Every field: empty text and absent decimals and
// date-times as empty elements, date-times "YYYY-MM-DD hh:nn:ss",
// Booleans "False"/"True".
std::string XmlCopia(const std::string& operacao, const std::string& ns, const std::string& antes,
                     const std::string& nomeRegistro, const std::string& nomeAninhado,
                     const Registro& registro);

std::string EscapaXml(const std::string& texto);

}  // namespace velta::integrations::viagem
