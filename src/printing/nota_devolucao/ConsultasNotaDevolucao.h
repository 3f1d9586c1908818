#pragma once

// The statements of the return-note forms: the selected returns with their
// inbound note, client and carrier; the rows of one return; its returned
// invoices; the rural property chosen on the screen; the ICMS lines of the
// note; the mark of a printed return. Outside values reach them only as
// bound parameters.

#include <string>

#include "printing/nota_devolucao/LayoutNotaDevolucao.h"

namespace velta::printing {

// The rural property's six values, bound as :P_ENDERECO, :P_BAIRRO,
// :P_INSCRICAO, :P_CIDADE, :P_CEP and :P_UF ("0" for an empty one).
std::string SqlPropriedadeRural(const char* tag);

// The rural property :propriedade of the agricultural register as the
// six values above: its name and address, a blank district.
std::string SqlPropriedadeDaNota(const char* tag);

// The rural property of the first (by number) invoice the return
// :ID_DEVOLUCAO_CLIENTE refers to.
std::string SqlPropriedadeDaPrimeiraNota(const char* tag);

// Writes :nota into the product current-account entries of the lots of
// the return :id_devolucao_cliente.
std::string SqlCarimbaLotes(const char* tag);

// The returns of key 0 of the key list, in the order of their ids; with
// `propriedade` the client's address columns are the property's bound
// values; with the layout's `clienteProprio` the client's own name and tax
// number, in the order of the note numbers; with `propriedadeDaEntrada` the
// address, registration, tax number and phone of the rural property the
// inbound note names, when it names one; with the totals' `cgcPorTipo` the
// carrier's person type (TIPO_PESSOA_TRANSP).
std::string SqlCabecalhoDevolucao(const LayoutDevolucao& layout, bool propriedade);

// The rows of the return :ID_DEVOLUCAO_CLIENTE as the layout reads them
// (LotesENotas: the invoices' numbers as :REFERENCIA, no row when null).
std::string SqlItensDevolucao(const LayoutDevolucao& layout);

// The outbound invoices the return :ID_DEVOLUCAO_CLIENTE refers to (in the
// order of their numbers with `porNumero`).
std::string SqlNotasDevolvidas(const char* tag, bool porNumero = false);

// The volumes of the invoices the return :id_devolucao_cliente refers to.
std::string SqlVolumesDasNotas(const char* tag);

// Marks the return :id_devolucao_cliente printed, its number untouched.
std::string SqlMarcaSituacaoDevolucao(const char* tag);

// The company of an invoice of the return :ID_DEVOLUCAO_CLIENTE.
std::string SqlEmpresaDaDevolucao(const char* tag);

// The distinct observations of the ICMS rules of the products of the
// invoice :SEQUENCIAL_NOTA_SAIDA (their first 450 characters, carriage
// returns dropped).
std::string SqlObservacoesRegrasIcms(const char* tag);

// The ICMS lines (tax 1, taxation 3) of the inbound note
// :SEQUENCIAL_NOTA_ENTRADA.
std::string SqlResumoIcms();

// The next number of series 6 of the company :codigo_empresa: past its
// inbound and outbound notes of that series and the numbers its returns
// were printed with.
std::string SqlProximoNumeroSerieSeis();

// Marks the return :ID_DEVOLUCAO_CLIENTE printed under :nota and raises the
// company's last number (:empresa) to it, never lowering it.
std::string SqlMarcaDevolucao(const char* tag);

}  // namespace velta::printing
