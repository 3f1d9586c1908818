#pragma once

// The routine unit Rotinas: fixed-width text for printed forms, accent
// removal for printers and files, CNPJ and CPF masks, month names, date
// parts, decimal rounding and parsing. Pure functions; texts are UTF-8 and
// every width and position counts characters.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// (largura - length of the text as given) blanks + the trimmed text. The
// count uses the untrimmed length, so surrounding blanks make the result
// shorter than largura; nothing is ever cut.
std::string AlinhaDireita(std::string_view texto, int largura);
// The trimmed text + (largura - length of the text as given) blanks.
std::string AlinhaEsquerda(std::string_view texto, int largura);
// As AlinhaDireita, with zeros in front.
std::string AlinhaDireitaZeros(std::string_view texto, int largura);

// Without blanks at both ends, at the start, at the end (only the blank
// character counts, not tabs or line breaks).
std::string AparaEspacos(std::string_view texto);
std::string AparaEspacosEsquerda(std::string_view texto);
std::string AparaEspacosDireita(std::string_view texto);

// The character or text repeated; empty for a count of 0 or less.
std::string ReplicaCaracter(char32_t caracter, int quantidade);
std::string ReplicaTexto(std::string_view texto, int quantidade);
std::string Espacos(int quantidade);

// "Janeiro" ... "Dezembro"; a month outside 1 to 12 raises velta::rtl::Exception.
std::string MesPorExtenso(int mes);

// The parts of a date-time, in this order.
struct TPartesDataHora {
    std::uint16_t Ano = 0;
    std::uint16_t Mes = 0;
    std::uint16_t Dia = 0;
    std::uint16_t Hora = 0;
    std::uint16_t Minuto = 0;
    std::uint16_t Segundo = 0;
    std::uint16_t Milissegundo = 0;
};
TPartesDataHora DecompoeDataHora(velta::rtl::TDateTime dataHora);
// Day 1 of the date's month, without time.
velta::rtl::TDateTime PrimeiroDiaMes(velta::rtl::TDateTime data);

// Text for printers and files: each accented letter or symbol of the
// printers' table becomes one plain character (some become a blank, such as
// the double quote and the apostrophe); every other character, Ü and ü
// among them, stays. The result has as many characters as the text.
std::string RetiraAcentos(std::string_view texto);
// The 48 accented letters À-Ä, Ç, È-Ë, Ì-Ï, Ñ, Ò-Ö, Ù-Ü and their
// lower-case forms become their base letter; nothing else changes.
std::string TrocaLetrasAcentuadas(std::string_view texto);
// Every occurrence of one character replaced by another.
std::string TrocaCaracter(std::string_view texto, char32_t de, char32_t para);

// The digits of the text as a number of 15 digits with leading zeros
// ("000000000000000" without digits).
std::string FormataNumero15Digitos(std::string_view texto);
// The digits of the text as 14 digits with leading zeros, masked
// "99.999.999/9999-99"; the masked text is also written back into the
// variable. A text without digits raises velta::rtl::EConvertError.
std::string FormataCNPJ(std::string& texto);
std::string FormataCNPJ(std::string_view texto);
// The same with 11 digits masked "999.999.999-99".
std::string FormataCPF(std::string& texto);
std::string FormataCPF(std::string_view texto);

// The text as a number, thousands separators removed; padrao when it is
// not a number.
double TextoParaValor(std::string_view texto, double padrao);
// round(numero x 10^casas) / 10^casas, an exact half going to the even
// neighbour (0.125 -> 0.12, 0.375 -> 0.38).
double ArredondaDecimais(double numero, int casas);
// A currency amount (four decimal places) to an integer: a positive
// fraction of 0.5 or more rounds up, negative amounts are truncated toward
// zero (2.5 -> 3, -2.5 -> -2).
std::int64_t ArredondaInteiro(velta::rtl::Currency valor);
