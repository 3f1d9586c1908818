#pragma once

// The parts of a slip title that every slip screen fills alike from one row
// of its slip query: the reset between titles, the payment place and bank,
// the account and agency columns, the correspondent's beneficiary, the
// wallet, the amounts and the payer's address. Each screen adds its own
// per-bank rules around them.

#include <string>

#include "boleto/engine/qzCobranca.h"

namespace velta::db {
class Query;
}
class TCobreBemXContaCorrente;
class TCobreBemXDocumento;

namespace velta::boleto {

// The digits of a code written with the format ("000000000"); a text
// without digits stays as it is.
std::string FormatarCodigo(const std::string& formato, const std::string& texto);

// What one title does not carry over to the next: parties, dates and
// amounts of discount, abatement and interest, species, acceptance and the
// delivery stub back to the component's defaults.
void ZerarTitulo(TqzTitulo& t);

// Payment place (Itaú's own text for bank 341 without one, else the city),
// due date, Julian date, instalment, slip identifier, registered collection
// and the bank code the slip prints (banks 107 and 741 print as 237).
// Answers that code.
std::string PreencherBancoTitulo(TqzTitulo& t, velta::db::Query& q);

// The account columns of the row (number, digit, kind, correspondent bank,
// bank use, check-digit printing, CIP), the acceptance and, for bank 453,
// the contract parts of the company identification.
void PreencherContaTitulo(TqzTitulo& t, velta::db::Query& q);

// Correspondent 320 prints the company (`dadosCedente`: CEDENTE, CGC,
// ENDERECO, CEP, BAIRRO, CIDADE, UF) as beneficiary; bank 399 without
// registered collection prints the row's beneficiary address.
void PreencherEnderecoCedente(TqzTitulo& t, velta::db::Query& q, velta::db::Query& dadosCedente,
                              const std::string& codigoBanco);

// The agency columns of the account's agency query.
void PreencherAgencia(TqzContaBancaria& conta, velta::db::Query& agencia);

// The wallet: bank 741 always "19"; the printing wallet when set (bank 399
// of collection kind 0: "CSB" registered, "CNR" not); without it "CS-46"
// for 453, "02" for 422 under billing convention METODO_H, "CSB"/"CNR" for
// 399, else the account's wallet.
std::string CarteiraTitulo(velta::db::Query& q, const std::string& metodoFaturamento);

// Value, then the discount (an abatement under conventions METODO_C,
// METODO_H and METODO_E, dated under METODO_E; else a dated discount) and the
// interest (a daily percentage of the value under mora convention METODO_C,
// else an amount).
void PreencherValoresTitulo(TqzTitulo& t, velta::db::Query& q, const std::string& metodoFaturamento,
                            const std::string& calculoMora);

// The payer's name and address (the document and its kind differ per
// screen).
void PreencherEnderecoSacado(TqzTitulo& t, velta::db::Query& q);

// The CobreBemX account's bank (107 and 741 as 237), wallet and beneficiary
// name (the row's, else the company's of `dadosCedente`), as the slip
// component would read them.
void BancoContaCobreBemX(TCobreBemXContaCorrente& conta, velta::db::Query& q,
                         velta::db::Query& dadosCedente, const std::string& metodoFaturamento);

// One collection document's payer, dates ("dd/mm/yyyy": today, the due
// date), value, interest (a percentage under mora convention METODO_C),
// fine (a percentage under fine convention METODO_A), discount, the payer's
// e-mail entry and the processing flags (all 0: no print flag, no e-mail,
// no remittance).
void PreencherDocumentoCobreBemX(TCobreBemXDocumento& d, velta::db::Query& q,
                                 const std::string& calculoMora, const std::string& calculoMulta,
                                 velta::rtl::Currency valorDesconto);

}  // namespace velta::boleto
