#pragma once

// ICMS of an inbound invoice item, shared by the inbound item screens and the
// XML import: the item's shares of the invoice's discount and accessory
// expenses, the calculation base and the value; and the small tax-rule
// look-ups around it. Amounts are rounded to 2 decimals with halves to the
// even neighbour. Null amounts are passed as 0.

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Types.h"

// Works out the item's ICMS (arguments in the callers' order):
//   aliquota, reducao, base     in/out: rate and base reduction (percent), base
//   descontosNota, valorMercadoria, totalNota, despesasNota, frete, ipi:
//                               the invoice's discount, the item's goods value,
//                               the invoice's products + services total, the
//                               invoice's accessory expenses, the item's
//                               freight, the IPI that enters the base (else 0)
//   tipoTributacao              1 = taxed
//   ajustaRateio                1 = remainders go to the item of highest value
//   descontoNotaItem, despesasItem, icms   out: the item's shares and its ICMS
//   atualizaBase                1 = recompute a base that has a value
//   calculaIcms                 1 = compute the ICMS value
//   notaId, itemId              VELTA_MAT.NOTA_ENTRADA / ITEM_ENTRADA keys
//   naoConsideraDesconto        not 0: the discount share stays out of the base
//   cst090                      1 = untaxed item whose base and rate are kept
//   diferido                    deferred share of the ICMS, percent
//   descontoItem                the item's own discount
//   modalidade, pauta           base modality (1 = price list) and the item's
//                               price-list total
// A share of a discount or expenses above 0 over an invoice total of 0 raises.
void CalculaICMSItemEntrada(double& aliquota, double& reducao, double& base, double descontosNota,
                            double valorMercadoria, double totalNota, double despesasNota,
                            double frete, double ipi, double tipoTributacao, double ajustaRateio,
                            double& descontoNotaItem, double& despesasItem, double& icms,
                            double atualizaBase, double calculaIcms, double notaId, double itemId,
                            double naoConsideraDesconto, double cst090, double diferido,
                            double descontoItem, double modalidade, double pauta);

// Gives the invoice's unapportioned discount and expenses (what the other
// items' stored shares and this item's shares leave over) to this item when
// it is the invoice's item of highest total value. An invoice without other
// items, or without discount and expenses, is left as it is.
void AjustaRateioDescontoAcrescimo(double& descontoNotaItem, double& despesasItem, double bruto,
                                   double descontosNota, double despesasNota, double itemId,
                                   double notaId);

// The deferral flag of the ICMS edit: for -1 and a tax situation given, the
// situation's DIFERIMENTO (VELTA_FIS.SITUACAO_TRIBUTARIA; 0 when unknown),
// else the flag as given.
int FlagIcmsDiferido(std::string_view cst, int flag);

// Flag 1 enables the deferral edit with a white background; otherwise the
// edit is disabled, its field set to 0 and its background the menu colour.
// TEdit is a data-aware edit (SetEnabled, SetColor, Field()).
template <class TEdit>
void HabilitaIcmsDiferido(std::string_view cst, TEdit& edit, int flag) {
    if (FlagIcmsDiferido(cst, flag) == 1) {
        edit.SetEnabled(true);
        edit.SetColor(velta::ui::clWhite);
        return;
    }
    edit.SetEnabled(false);
    if (auto* field = edit.Field())
        field->SetAsFloat(0);
    edit.SetColor(velta::ui::clMenu);
}

// The substitution-tax operation nature of the CFOP when its type is in the
// list (an SQL text such as "'DE','FE'"): the one for operations without tax
// when the tax value is 0. Null when there is none; also written to resultado.
velta::rtl::Variant NaturezaOperacaoStDief(std::string_view tipos, velta::rtl::Variant& resultado,
                                           double valorImposto, double codigoNatureza);

// The tax situation is single-phase (monofásica): marked so in
// VELTA_FIS.SITUACAO_TRIBUTARIA and ending in 02, 15, 53 or 61.
bool CSTMonofasica(std::string_view cst);

// VELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL.PRODUTO_TRIBUTACAO_MONOFASICA of
// the product (1: a single-phase fuel); 0 when there is no answer.
int TributacaoMonofasicaProduto(std::string_view tipo, double produto);

// The tax unit of the product's fiscal classification; "" when none. Also
// written to resultado.
std::string RetornaUnidadeTributavelProduto(std::string& resultado, double produto);

// The fuel's ad-rem ICMS rate valid on the entry date and its product's
// blend index; both 0 when there is none.
void AdRemCombustivel(double& adrem, double& indice, velta::rtl::TDateTime data, double material);
