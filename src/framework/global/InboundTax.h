#pragma once

// ICMS of an inbound invoice item, shared by the inbound item screens and the
// XML import: the item's shares of the invoice's discount and accessory
// expenses, the calculation base and the value; and the small tax-rule
// look-ups around it. Amounts are exact (rtl::Currency), each rounded once to
// 2 decimals with a half to the even neighbour; rates and percentages are
// plain numbers. Null amounts are passed as 0.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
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
void CalculaICMSItemEntrada(double& aliquota, double& reducao, velta::rtl::Currency& base,
                            velta::rtl::Currency descontosNota,
                            velta::rtl::Currency valorMercadoria, velta::rtl::Currency totalNota,
                            velta::rtl::Currency despesasNota, velta::rtl::Currency frete,
                            velta::rtl::Currency ipi, double tipoTributacao, double ajustaRateio,
                            velta::rtl::Currency& descontoNotaItem,
                            velta::rtl::Currency& despesasItem, velta::rtl::Currency& icms,
                            int atualizaBase, int calculaIcms, double notaId, double itemId,
                            int naoConsideraDesconto, double cst090, double diferido,
                            velta::rtl::Currency descontoItem, double modalidade,
                            velta::rtl::Currency pauta);

// The amount's share in proportion to `parte` of `todo` (amount x parte /
// todo), to the cent, rounded once with a half to the even cent. Raises
// EInvalidOp for a whole of 0.
velta::rtl::Currency ParteProporcional(velta::rtl::Currency valor, velta::rtl::Currency parte,
                                       velta::rtl::Currency todo);

// Gives the invoice's unapportioned discount and expenses (what the other
// items' stored shares and this item's shares leave over) to this item when
// it is the invoice's item of highest total value. An invoice without other
// items, or without discount and expenses, is left as it is.
void AjustaRateioDescontoAcrescimo(velta::rtl::Currency& descontoNotaItem,
                                   velta::rtl::Currency& despesasItem, velta::rtl::Currency bruto,
                                   velta::rtl::Currency descontosNota,
                                   velta::rtl::Currency despesasNota, double itemId, double notaId);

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
                                           velta::rtl::Currency valorImposto,
                                           double codigoNatureza);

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
