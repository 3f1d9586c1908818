#pragma once

// Inbound tax rules: whether inbound invoices take their ICMS, IPI and
// PIS/COFINS from the entry tax rules (and from which day), and the rule of
// each tax that fits an item best. No state: every call reads the database.

#include <string_view>
#include <vector>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

// The columns of the matched rule in the lookup's order; exactly one element,
// the integer 0, when no rule fits or the lookup failed. A rule counts as
// found when element 0 is greater than 0.
using TRetornaRegra = std::vector<velta::rtl::Variant>;

// True when the configuration row exists and INICIO_IMPOSTO_ENTRADA_AUTO is
// set. Database errors reach the caller.
bool ImpostoEntradaAutomatico();
// INICIO_IMPOSTO_ENTRADA_AUTO as a date; Null without a configuration row.
velta::rtl::Variant DataImpostoEntradaAutomatico();
// Automatic entry taxation covers a document of that date: the switch is on
// and the date's day is not before the start day.
bool ImpostoEntradaAutomaticoEmVigor(velta::rtl::TDateTime dataDocumento);

// A rule was found: element 0 greater than 0.
bool RegraEncontrada(const TRetornaRegra& regra);

// Element indexes of the ICMS rule (32 elements).
enum RegraICMS : int {
    rgIcmsId = 0,
    rgIcmsCfop = 8,
    rgIcmsCst = 9,
    rgIcmsAliquota = 10,
    rgIcmsReducao = 11,
    rgIcmsStInterno = 12,
    rgIcmsStMva = 13,
    rgIcmsStReducao = 14,
    rgIcmsDiferimento = 15,
    rgIcmsDiferencial = 21,
    rgIcmsCredita = 22,
    rgIcmsCreditaSt = 23,
    rgIcmsCreditaDif = 24,
    rgIcmsFormatoSt = 25,
    rgIcmsAliquotaOrigem = 26,
    rgIcmsAliquotaInterno = 27,
    rgIcmsMotRedAdRem = 28,
    rgIcmsAdRemReten = 29,
    rgIcmsAdRemRet = 30,
    rgIcmsPercentualDestino = 31,
};
// Element indexes of the IPI rule (14 elements).
enum RegraIPI : int { rgIpiId = 0, rgIpiCst = 5, rgIpiAliquota = 6, rgIpiCredita = 12 };
// Element indexes of the PIS/COFINS rule (19 elements).
enum RegraPisCofins : int {
    rgPisId = 0,
    rgPisBaseCredito = 6,
    rgPisTipoCredito = 7,
    rgPisCst = 8,
    rgPisAliquotaPis = 9,
    rgPisAliquotaCofins = 10,
    rgPisCreditaPis = 17,
    rgPisCreditaCofins = 18,
};

// The best ICMS rule of the category for the states, the supplier's
// establishment nature, the counterpart's regime and the classification,
// valid on the entry date. Never raises.
TRetornaRegra BuscaRegraImpostoEntradaICMS(int Categoria, std::string_view UFOrigem,
                                           std::string_view UFDestino, int NaturezaEstabelecimento,
                                           int EnquadramentoEstabelecimento,
                                           int IdClassificacaoFiscal,
                                           velta::rtl::TDateTime DataEntrada);
// The best IPI rule; IdEntidade is the supplier's (or client's) entity, 0
// when none. Never raises.
TRetornaRegra BuscaRegraImpostoEntradaIPI(int Categoria, int IdClassificacaoFiscal, int IdEntidade,
                                          velta::rtl::TDateTime DataEntrada);
// The best PIS/COFINS rule. Never raises.
TRetornaRegra BuscaRegraImpostoEntradaPisCofins(int Categoria, int IdClassificacaoFiscal,
                                                int EnquadramentoEstabelecimento, int IdEntidade,
                                                velta::rtl::TDateTime DataEntrada);
