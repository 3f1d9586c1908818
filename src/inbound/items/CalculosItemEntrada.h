#pragma once

// The arithmetic of an inbound item that the item screen, the header and the
// XML import share: the roundings, the net cost of an item row, the
// monophasic fuel quantities and values, the DIFAL split, the ICMS
// exemption and the PIS/COFINS credit rate. No form here; each routine
// reads only what its arguments name.

#include <string>
#include <string_view>

#include "platform/rtl/DateTime.h"

// The database's rounding (round(:valor, :casas_decimais) from DUAL), half
// away from zero; one statement per call.
double Redonda(int casasDecimais, double VR);
// Local rounding: Vr × 10^Casas to the nearest integer, an exact half to the
// even neighbour, divided back.
double RedondaValores(unsigned char Casas, double Vr);
// Two decimals as the pattern "0.00" writes them (half away from zero on the
// decimal digits).
double Arredonda2(double valor);

// What the net cost of one item row reads.
struct ItemCusto {
    double valorMercadoria = 0, totalProdutosNota = 0, descontosNota = 0, despesasNota = 0;
    double valorFrete = 0, valorIpi = 0, ipi = 0, icms = 0, reducaoIcms = 0;
    double valorPis = 0, valorCofins = 0, valorIcmsSt = 0, valorIcmsStRetido = 0;
    double valorDiferencialAliquota = 0, quantidadeUnd = 0, valorDescontoItem = 0;
    int creditaIpi = 0, creditaIcms = 0, creditaPis = 0, creditaCofins = 0, creditaIcmsSt = 0;
    // The XML import's variant: the goods count before the item's own
    // discount and the share of the invoice is cut to hundredths.
    bool importacao = false;
};
// The item's goods and IPI less the credited taxes and its share of the
// invoice's discount, plus its share of the expenses, freight, ST and DIFAL;
// every step to two decimals, summed exactly.
double ValorLiquidoItem(const ItemCusto& item);

// The stock quantity in the product's tax unit: KG to TON divides by 1000,
// KG to G multiplies by 1000, KG to MC keeps it; a quantity of 0 or less
// under a conversion gives 0; any other pair keeps the quantity.
double QuantidadeNaUnidadeTributavel(std::string_view unidadeTributavel,
                                     std::string_view unidadeItem, double quantidade);

// Monophasic fuel values by the CST's code (last two characters). Inputs are
// the item's columns; the released flags keep typed values.
struct Monofasico {
    double quantidade = 0;  // in the tax unit
    double icms = 0, percentualIndiceMistura = 0, adRemIcmsReten = 0, adRemIcmsRet = 0;
    double percentualDestino = 0, icmsDiferido = 0, codigoProdutoAnp = 0;
    bool baseLiberada = false, valorLiberado = false;
    bool qBCMonoRetenLiberada = false, vICMSMonoRetenLiberado = false;
    bool qBCMonoRetLiberada = false, vICMSMonoRetLiberado = false;
    // in/out
    double baseCalculoIcms = 0, valorIcms = 0, qBCMonoReten = 0, vICMSMonoReten = 0;
    double qBCMonoRet = 0, vICMSMonoRet = 0, vICMSMonoOp = 0, vICMSMonoDif = 0;
};
void CalculaMonofasico(std::string_view codigo, Monofasico& m);

// The DIFAL of an item: rates and base in, split out.
struct Difal {
    std::string forma = "U";
    double valorMercadoria = 0, baseIcms = 0;
    double aliquotaDestino = 0, aliquotaInterestadual = 0, percentualPartilha = 0;
    double aliquotaReducaoDestino = 0, percentualPobreza = 0;
    // out
    double baseDestino = 0, valorPobreza = 0, valorDestino = 0, valorInicio = 0;
};
enum class ResultadoDifal { Calculado, SemValorMercadoria, SemAliquotas, SemAliquotaDestino };
// Share and poverty defaults (100 and 0) are written back into `d`. Without
// the three rates, or with a destination rate of 100 or more on a double
// base, the results are zeroed; SemAliquotaDestino asks the caller to warn.
ResultadoDifal CalculaDifal(Difal& d);

// ABS(rate − origin rate), by the database.
double RetornaDiferencialAliquota(double aliquota, double aliquotaOrigem);
double CalculaBaseDifAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                              double aliquotaOrigem, double aliquotaInterno, double liberaBase,
                              double baseInformada);
double CalculaValorDifAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                               double aliquotaOrigem, double aliquotaInterno, double base);
void CalculaBaseValorDifAliquota(const std::string& forma, double& valor, double& base,
                                 double valorMercadoria, double diferencial, double aliquotaOrigem,
                                 double aliquotaInterno, double liberaBase, double baseInformada);
// The ICMS of a base with part of it relieved: value and relieved amount.
void CalculaValorDesoneracao(double& valor, double& desonerado, double base, double aliquota,
                             double aliquotaDesoneracao);

// The exempted ICMS of an item by the billing method (calculo_faturamento).
struct Desoneracao {
    std::string metodo;  // "METODO_M", "METODO_E", "METODO_H", "METODO_O", "METODO_P"
    bool clienteSuframaValido = false, clienteComSuframa = false, orgaoPublico = false;
    bool beneficio = false;  // company requires it, rate > 0 and a benefit row
    int resolucao = 0, tipoTributacao = 0, diferimento = 0, tipoReducao = 0;
    double aliquota = 0, base = 0, reducao = 0, valorMercadoria = 0;
    std::string codigoAjuste;
    // in/out: the item's columns (motivo 0 = null, codigo "" = null)
    double valorDesoneracao = 0;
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
