#pragma once

// Pieces of the remittance and return lines shared by every layout
// (internal to the engine).

#include <string>
#include <string_view>

#include "boleto/engine/qzCobranca.h"

namespace qzarquivos {

// Cents of an amount, zero-filled to `digitos`.
std::string Valor(Currency valor, int digitos);
// "ddmmyy" or "ddmmyyyy"; a zero date gives zeros when `zeros` is set.
std::string Data(TDateTime data, const char* formato);
// The two-digit inscription code ("01", "02", "03").
std::string Inscricao2(TTipoInscricao tipo);
// The inscription type of a two-digit code ("01", "02", else tiOutro).
TTipoInscricao InscricaoDe2(std::string_view codigo);
// Clears the batch's titles and refuses an empty return.
void LimparRetorno(TqzCobranca& ACobranca, const velta::rtl::TStringList& Retorno);
// Characters `inicio`..`fim` (1-based, inclusive) of a line.
std::string Campo(std::string_view linha, int inicio, int fim);
// The same as an integer (blank: 0); a non-number raises EConvertError.
int Inteiro(std::string_view linha, int inicio, int fim);
// The same as an amount in cents.
Currency Dinheiro(std::string_view linha, int inicio, int fim);
// A date from day, month and year fields (a two-digit year above 69 is
// 19yy, otherwise 20yy); all zeros give 0.
TDateTime DataDe(std::string_view linha, int dia, int mes, int ano, int digitosAno);
// The invalid-occurrence message of a remittance.
[[noreturn]] void OcorrenciaInvalida(const TqzTitulo& t);
// Rua + " " + Numero + " " + Complemento.
std::string EnderecoLinha(const TqzEndereco& e);
// The postcode left-aligned in 8 positions, filled with "0"; the state
// right-aligned in 2, filled with blanks.
std::string Cep8(const TqzEndereco& e);
std::string Estado2(const TqzEndereco& e);

// The pieces every bank's CNAB 400 file keeps in the same place.
// A remittance detail's start: record type, beneficiary's inscription and
// agency (positions 1 to 21).
std::string InicioDetalhe400(const TqzTitulo& t);
// Due date, amount, bank and the blank collecting agency (positions 121 to
// 147).
std::string VencimentoValor400(const TqzTitulo& t);
// The payer's address, district, postcode, city and state (40 + 12 + 8 +
// 15 + 2 positions).
std::string EnderecoSacado400(const TqzEndereco& e);
// The remittance trailer of `titulos` titles.
std::string TrailerRemessa400(int titulos);
// Refuses a title of another bank than `banco`.
void ConfereBanco400(const TqzTitulo& t, std::string_view banco, std::string_view nomeBanco);
// Checks a return's header (`layout` ends the message of a file that is no
// return), that it comes from `banco`, reads the file date and gives the
// beneficiary's name.
std::string CabecalhoRetorno400(TqzCobranca& ACobranca, std::string_view h, std::string_view banco,
                                std::string_view nomeBanco, std::string_view layout);
// A return detail's beneficiary inscription and agency, the title's own
// number, its amounts and the payer's name.
void DetalheRetorno400(std::string_view d, TqzTitulo& t);

}  // namespace qzarquivos
