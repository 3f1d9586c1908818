#pragma once

// The arithmetic of an inbound item that the item screen, the header and the
// XML import share: the roundings, the net cost of an item row, the
// monophasic fuel quantities and values, the DIFAL split, the ICMS
// exemption and the PIS/COFINS credit rate. No form here; each routine
// reads only what its arguments name.

#include <string>
#include <string_view>

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateTime.h"

// The database's rounding (round(:valor, :casas_decimais) from DUAL), half
// away from zero; one statement per call.
double Redonda(int casasDecimais, double VR);
// Local rounding of an amount to Casas decimals, an exact half to the even
// neighbour.
velta::rtl::Currency RedondaValores(unsigned char Casas, velta::rtl::Currency Vr);
// Two decimals as the pattern "0.00" writes them (half away from zero on the
// decimal digits).
double Arredonda2(double valor);
// An amount to the cent by the same rule (and the database's ROUND): a half
// away from zero.
velta::rtl::Currency Arredonda2(velta::rtl::Currency valor);
// A rate or percentage (to its fourth decimal) as the factor of an exact
// amount's Percent or MulDiv.
inline velta::rtl::Currency Taxa(double taxa) {
    return velta::rtl::Currency::FromDouble(taxa);
}

// What the net cost of one item row reads.
struct ItemCusto {
    velta::rtl::Currency valorMercadoria, totalProdutosNota, descontosNota, despesasNota;
    velta::rtl::Currency valorFrete, valorIpi;
    double aliquotaIpi = 0, aliquotaIcms = 0, percentualReducaoIcms = 0;
    velta::rtl::Currency valorPis, valorCofins, valorIcmsSt, valorIcmsStRetido;
    velta::rtl::Currency valorDiferencialAliquota, valorDescontoItem;
    double quantidadeUnd = 0;
    int creditaIpi = 0, creditaIcms = 0, creditaPis = 0, creditaCofins = 0, creditaIcmsSt = 0;
    // The XML import's variant: the goods count before the item's own
    // discount and the share of the invoice is cut to hundredths.
    bool importacao = false;
};
// The item's goods and IPI less the credited taxes and its share of the
// invoice's discount, plus its share of the expenses, freight, ST and DIFAL;
// every step to two decimals, summed exactly.
velta::rtl::Currency ValorLiquidoItem(const ItemCusto& item);

// The stock quantity in the product's tax unit: KG to TON divides by 1000,
// KG to G multiplies by 1000, KG to MC keeps it; a quantity of 0 or less
// under a conversion gives 0; any other pair keeps the quantity.
double QuantidadeNaUnidadeTributavel(std::string_view unidadeTributavel,
                                     std::string_view unidadeItem, double quantidade);

// Monophasic fuel values by the CST's code (last two characters). Inputs are
// the item's columns; the released flags keep typed values.
// The rates ad rem are amounts per unit of the tax quantity.
struct Monofasico {
    double quantidade = 0;  // in the tax unit
    double adRem = 0, percentualIndiceMistura = 0, adRemReten = 0, adRemRet = 0;
    double percentualDestino = 0, percentualDiferido = 0, codigoProdutoAnp = 0;
    bool baseLiberada = false, valorLiberado = false;
    bool qBCMonoRetenLiberada = false, vICMSMonoRetenLiberado = false;
    bool qBCMonoRetLiberada = false, vICMSMonoRetLiberado = false;
    // in/out: the taxed quantity (BASE_CALCULO_ICMS of a fuel) and the values
    double qBCMono = 0, qBCMonoReten = 0, qBCMonoRet = 0;
    velta::rtl::Currency valorIcms, vICMSMonoReten, vICMSMonoRet, vICMSMonoOp, vICMSMonoDif;
};
void CalculaMonofasico(std::string_view codigo, Monofasico& m);

// The DIFAL of an item: rates and base in, split out.
struct Difal {
    std::string forma = "U";
    velta::rtl::Currency valorMercadoria, baseIcms;
    double aliquotaDestino = 0, aliquotaInterestadual = 0, percentualPartilha = 0;
    double aliquotaReducaoDestino = 0, percentualPobreza = 0;
    // out
    velta::rtl::Currency baseDestino, valorPobreza, valorDestino, valorInicio;
};
enum class ResultadoDifal { Calculado, SemValorMercadoria, SemAliquotas, SemAliquotaDestino };
// Share and poverty defaults (100 and 0) are written back into `d`. Without
// the three rates, or with a destination rate of 100 or more on a double
// base, the results are zeroed; SemAliquotaDestino asks the caller to warn.
ResultadoDifal CalculaDifal(Difal& d);

// ABS(rate − origin rate), by the database.
double RetornaDiferencialAliquota(double aliquota, double aliquotaOrigem);
// The DIFAL base and value by the database's package (`liberada`: the typed
// base is kept).
velta::rtl::Currency CalculaBaseDifAliquota(const std::string& forma,
                                            velta::rtl::Currency valorMercadoria,
                                            double diferencial, double aliquotaOrigem,
                                            double aliquotaInterno, bool liberada,
                                            velta::rtl::Currency baseInformada);
velta::rtl::Currency CalculaValorDifAliquota(const std::string& forma,
                                             velta::rtl::Currency valorMercadoria,
                                             double diferencial, double aliquotaOrigem,
                                             double aliquotaInterno, velta::rtl::Currency base);
void CalculaBaseValorDifAliquota(const std::string& forma, velta::rtl::Currency& valor,
                                 velta::rtl::Currency& base, velta::rtl::Currency valorMercadoria,
                                 double diferencial, double aliquotaOrigem, double aliquotaInterno,
                                 bool liberada, velta::rtl::Currency baseInformada);
// The ICMS of a base with part of it relieved: value and relieved amount.
void CalculaValorDesoneracao(velta::rtl::Currency& valor, velta::rtl::Currency& desonerado,
                             velta::rtl::Currency base, double aliquota,
                             double aliquotaDesoneracao);

// The exempted ICMS of an item by the billing method (calculo_faturamento).
struct Desoneracao {
    std::string metodo;  // "METODO_M", "METODO_E", "METODO_H", "METODO_O", "METODO_P"
    bool clienteSuframaValido = false, clienteComSuframa = false, orgaoPublico = false;
    bool beneficio = false;  // company requires it, rate > 0 and a benefit row
    int resolucao = 0, tipoTributacao = 0, diferimento = 0, tipoReducao = 0;
    double aliquota = 0, reducao = 0;
    velta::rtl::Currency base, valorMercadoria;
    std::string codigoAjuste;
    // in/out: the item's columns (motivo 0 = null, codigo "" = null)
    velta::rtl::Currency valorDesoneracao;
    int motivo = 0;
    std::string codAjuste;
};
void CalculaDesoneracaoICMS(Desoneracao& d);

// The PIS (3) or COFINS (4) credit rate of a material under a CFOP in a
// company, as a fraction: the CFOP's observation rate, times the presumed
// credit of the material's classification when there is one. Never raises.
double BuscaAliquotaPisCofins(double material, double cfop, double empresa, int imposto);
// The form of the rate-difference calculation: the entry rules' (when the
// automatic entry taxes are on), the material's classification exception,
// the supplier's; "U" when none.
std::string BuscaFormaCalculoDifal(const std::string& cst, const std::string& ufOrigem,
                                   const std::string& ufDestino, double fornecedor, double material,
                                   double categoria, double natureza, double enquadramento,
                                   double classificacao, double cfop,
                                   velta::rtl::TDateTime dataEntrada);
