#include "inbound/items/CalculosItemEntrada.h"

#include <cmath>
#include <exception>

#include "framework/global/DataBaseAccess.h"
#include "inbound/items/CustoMedioUnitario.h"
#include "platform/db/Params.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using velta::framework::FirstRow;
using velta::rtl::Currency;
using velta::rtl::Variant;

namespace {

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0 : v.AsFloat();
}

// Two decimals, a half to the even neighbour.
double T2(double v) {
    return velta::rtl::RoundTo(v, -2);
}

Currency Dinheiro(double v) {
    return Currency::FromDouble(Arredonda2(v));
}

}  // namespace

double Redonda(int casasDecimais, double VR) {
    velta::db::Params p;
    p.CreateParam("valor").SetAsFloat(VR);
    p.CreateParam("casas_decimais").SetAsFloat(casasDecimais);
    const auto linha = FirstRow("select round(:valor,:casas_decimais) VALOR from DUAL", p);
    return linha ? Numero(linha->Field("VALOR")) : 0;
}

double RedondaValores(unsigned char Casas, double Vr) {
    const double escala = std::pow(10.0, Casas);
    return std::nearbyint(Vr * escala) / escala;
}

double Arredonda2(double valor) {
    return velta::rtl::StrToFloat(velta::rtl::FormatFloat("0.00", valor));
}

double ValorLiquidoItem(const ItemCusto& i) {
    const double bruto = i.importacao ? i.valorMercadoria + i.valorDescontoItem : i.valorMercadoria;
    double parte = i.totalProdutosNota != 0 ? bruto * 100 / i.totalProdutosNota : 0;
    if (i.importacao)
        parte = velta::inbound::TruncaCentesimos(parte);
    const Currency desconto = Dinheiro(i.descontosNota * parte / 100);
    const Currency despesas = Dinheiro(i.despesasNota * parte / 100);
    const Currency frete = Dinheiro(i.valorFrete);
    const Currency creditoIpi =
        i.creditaIpi == 1 ? Dinheiro(i.ipi * i.valorMercadoria / 100) : Currency();
    Currency creditoIcms;
    if (i.creditaIcms == 1) {
        const double liquido = (Dinheiro(bruto) - desconto).ToDouble();
        const double aliquota = Arredonda2(i.icms);
        const double base = Arredonda2(liquido - liquido * Arredonda2(i.reducaoIcms) / 100);
        creditoIcms =
            base != 0 ? Dinheiro(aliquota * base / 100) : Dinheiro(liquido * aliquota / 100);
    }
    const Currency pis = i.creditaPis == 1 ? Dinheiro(i.valorPis) : Currency();
    const Currency cofins = i.creditaCofins == 1 ? Dinheiro(i.valorCofins) : Currency();
    const Currency st = i.creditaIcmsSt == 1 ? Dinheiro(i.valorIcmsSt) : Currency();
    const Currency retido = (i.creditaIcmsSt == 1 && i.valorIcmsStRetido > 0 && i.valorIcmsSt == 0)
                                ? Dinheiro(i.valorIcmsStRetido)
                                : Currency();
    const Currency dif = Dinheiro(i.valorDiferencialAliquota);
    const Currency total = Dinheiro(bruto) + Dinheiro(i.valorIpi) - creditoIpi - creditoIcms - pis -
                           cofins - desconto + despesas + frete + st + retido + dif;
    return total.ToDouble();
}

double QuantidadeNaUnidadeTributavel(std::string_view unidadeTributavel,
                                     std::string_view unidadeItem, double quantidade) {
    const std::string t = velta::rtl::UpperCase(std::string(unidadeTributavel));
    const std::string u = velta::rtl::UpperCase(std::string(unidadeItem));
    if (t == u)
        return quantidade;
    if (u == "KG" && (t == "TON" || t == "G") && quantidade <= 0)
        return 0;
    if (t == "TON" && u == "KG")
        return quantidade / 1000;
    if (t == "G" && u == "KG")
        return quantidade * 1000;
    if (t == "KG" && u == "MC")
        return quantidade > 0 ? quantidade : 0;
    return quantidade;
}

void CalculaMonofasico(std::string_view codigo, Monofasico& m) {
    const double q = m.quantidade;
    if (codigo == "02") {
        if (!m.baseLiberada)
            m.baseCalculoIcms = q;
        if (!m.valorLiberado)
            m.valorIcms = Redonda(2, m.icms * m.baseCalculoIcms);
    } else if (codigo == "15") {
        const double mistura = m.percentualIndiceMistura / 100;
        if (!m.baseLiberada)
            m.baseCalculoIcms = Redonda(4, q - q * mistura);
        if (!m.valorLiberado)
            m.valorIcms = Redonda(2, m.baseCalculoIcms * m.icms);
        if (!m.qBCMonoRetenLiberada)
            m.qBCMonoReten =
                mistura < 1 ? Redonda(2, mistura * m.baseCalculoIcms / (1 - mistura)) : 0;
        if (!m.vICMSMonoRetenLiberado) {
            m.vICMSMonoReten = Redonda(2, m.qBCMonoReten * m.adRemIcmsReten);
            const double anp = m.codigoProdutoAnp;
            if (m.percentualDestino > 0 &&
                (anp == 420102004 || anp == 420102005 || anp == 420105001)) {
                const double d = m.percentualDestino > 2 ? 100 : 1;
                m.vICMSMonoReten = Redonda(2, m.percentualDestino / d * m.vICMSMonoReten);
            }
        }
    } else if (codigo == "53") {
        if (!m.baseLiberada)
            m.baseCalculoIcms = q;
        m.vICMSMonoOp = Redonda(2, m.icms * m.baseCalculoIcms);
        m.vICMSMonoDif = m.icmsDiferido <= 0 ? 0 : Redonda(2, m.vICMSMonoOp * m.icmsDiferido / 100);
        if (!m.valorLiberado)
            m.valorIcms = Redonda(2, m.vICMSMonoOp - m.vICMSMonoDif);
    } else if (codigo == "61") {
        m.baseCalculoIcms = 0;
        m.valorIcms = 0;
        if (!m.qBCMonoRetLiberada)
            m.qBCMonoRet = q;
        if (!m.vICMSMonoRetLiberado)
            m.vICMSMonoRet = Redonda(2, m.qBCMonoRet * m.adRemIcmsRet);
    }
}

namespace {

void ZeraDifal(Difal& d) {
    d.baseDestino = d.valorInicio = d.valorDestino = d.valorPobreza = 0;
}

}  // namespace

ResultadoDifal CalculaDifal(Difal& d) {
    if (d.percentualPartilha == 0)
        d.percentualPartilha = 100;
    if (d.percentualPobreza <= 0)
        d.percentualPobreza = 0;
    const double dest = d.aliquotaDestino, inter = d.aliquotaInterestadual;
    const double partilha = d.percentualPartilha, pob = d.percentualPobreza;
    const double red = d.aliquotaReducaoDestino;
    if (!(dest > 0 && inter > 0 && partilha > 0)) {
        ZeraDifal(d);
        return dest <= 0 ? ResultadoDifal::SemAliquotaDestino : ResultadoDifal::SemAliquotas;
    }
    if (d.valorMercadoria <= 0)
        return ResultadoDifal::SemValorMercadoria;
    const double dif = RetornaDiferencialAliquota(dest, inter);
    const double b = d.baseIcms;
    double r = CalculaBaseDifAliquota(d.forma, b, dif, inter, dest, 0, 0);
    const double t = CalculaValorDifAliquota(d.forma, b, dif, inter, dest, r);
    const double w = T2(inter * b / 100);
    double a = t;
    if (d.forma != "U") {
        if (red > 0 || pob > 0) {
            double c = RedondaValores(2, b - w);
            if (red > 0)
                c = RedondaValores(2, c - red * c / 100);
            double f = (dest + pob) / 100;
            if (f >= 1 && dest < 100)
                f = dest / 100;
            if (f >= 1) {
                // No base "por dentro" exists for a destination rate of 100 % or more.
                ZeraDifal(d);
                return ResultadoDifal::SemAliquotaDestino;
            }
            d.baseDestino = RedondaValores(2, c / (1 - f));
            a = RedondaValores(2, f * d.baseDestino) - w;
        } else {
            d.baseDestino = r;
        }
        d.valorPobreza = pob <= 0 ? 0 : RedondaValores(2, pob / 100 * b);
        d.valorDestino = RedondaValores(2, (a - d.valorPobreza) * partilha / 100);
        d.valorInicio = RedondaValores(2, a - d.valorPobreza - d.valorDestino);
    } else {
        d.baseDestino = r;
        if (red > 0) {
            r = Redonda(2, d.baseDestino - red * d.baseDestino / 100);
            a = T2(dest / 100 * r) - w;
        }
        d.valorDestino = T2(partilha / 100 * a);
        d.valorInicio = T2(a * (100 - partilha) / 100);
        d.valorPobreza = pob <= 0 ? 0 : T2(pob / 100 * r);
    }
    return ResultadoDifal::Calculado;
}

double RetornaDiferencialAliquota(double aliquota, double aliquotaOrigem) {
    velta::db::Params p;
    p.CreateParam("ALIQUOTA").SetAsFloat(aliquota);
    p.CreateParam("ALIQUOTA_ORIGEM").SetAsFloat(aliquotaOrigem);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ ABS(NVL(:ALIQUOTA, 0) - NVL(:ALIQUOTA_ORIGEM, 0)) DIFERENCIAL"
        "  FROM VELTA.DUAL",
        p);
    return linha ? Numero(linha->Field("DIFERENCIAL")) : 0;
}

double CalculaBaseDifAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                              double aliquotaOrigem, double aliquotaInterno, double liberaBase,
                              double baseInformada) {
    velta::db::Params p;
    p.CreateParam("p_forma_calculo_difal").SetAsString(forma);
    p.CreateParam("p_valor_mercadoria").SetAsFloat(valorMercadoria);
    p.CreateParam("p_diferencial_aliquota").SetAsFloat(diferencial);
    p.CreateParam("p_aliquota_estado_origem").SetAsFloat(aliquotaOrigem);
    p.CreateParam("p_aliquota_icms_interno").SetAsFloat(aliquotaInterno);
    p.CreateParam("p_libera_base_dif_aliquota").SetAsFloat(liberaBase);
    p.CreateParam("p_base_diferencial_aliquota").SetAsFloat(baseInformada);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ velta_mat.pkg_item_entrada.calcula_base_dif_aliquota("
        ":p_forma_calculo_difal, :p_valor_mercadoria, :p_diferencial_aliquota,"
        " :p_aliquota_estado_origem, :p_aliquota_icms_interno, :p_libera_base_dif_aliquota,"
        " :p_base_diferencial_aliquota) BASE_DIFERENCIAL_ALIQUOTA FROM velta.dual",
        p);
    return linha ? Numero(linha->Field("BASE_DIFERENCIAL_ALIQUOTA")) : 0;
}

double CalculaValorDifAliquota(const std::string& forma, double valorMercadoria, double diferencial,
                               double aliquotaOrigem, double aliquotaInterno, double base) {
    velta::db::Params p;
    p.CreateParam("p_forma_calculo_difal").SetAsString(forma);
    p.CreateParam("p_valor_mercadoria").SetAsFloat(valorMercadoria);
    p.CreateParam("p_base_diferencial_aliquota").SetAsFloat(base);
    p.CreateParam("p_diferencial_aliquota").SetAsFloat(diferencial);
    p.CreateParam("p_aliquota_icms_interno").SetAsFloat(aliquotaInterno);
    p.CreateParam("p_aliquota_estado_origem").SetAsFloat(aliquotaOrigem);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ velta_mat.pkg_item_entrada.calcula_valor_dif_aliquota("
        ":p_forma_calculo_difal, :p_valor_mercadoria, :p_base_diferencial_aliquota,"
        " :p_diferencial_aliquota, :p_aliquota_icms_interno, :p_aliquota_estado_origem)"
        " VALOR_DIFERENCIAL_ALIQUOTA FROM velta.dual",
        p);
    return linha ? Numero(linha->Field("VALOR_DIFERENCIAL_ALIQUOTA")) : 0;
}

void CalculaBaseValorDifAliquota(const std::string& forma, double& valor, double& base,
                                 double valorMercadoria, double diferencial, double aliquotaOrigem,
                                 double aliquotaInterno, double liberaBase, double baseInformada) {
    base = CalculaBaseDifAliquota(forma, valorMercadoria, diferencial, aliquotaOrigem,
                                  aliquotaInterno, liberaBase, baseInformada);
    valor = CalculaValorDifAliquota(forma, valorMercadoria, diferencial, aliquotaOrigem,
                                    aliquotaInterno, base);
}

void CalculaValorDesoneracao(double& valor, double& desonerado, double base, double aliquota,
                             double aliquotaDesoneracao) {
    const double reduzida = (base - base * aliquotaDesoneracao / 100) * aliquota / 100;
    valor = T2(reduzida);
    desonerado = T2(base * aliquota / 100 - reduzida);
}

namespace {

enum class Acao { Manter, Limpar, F1, F2, F3 };

void Aplica(Desoneracao& d, Acao acao, bool comCodigo) {
    const double a = d.aliquota / 100;
    double valor = 0;
    switch (acao) {
        case Acao::Manter:
            return;
        case Acao::Limpar:
            if (d.valorDesoneracao > 0) {
                d.valorDesoneracao = 0;
                d.motivo = 0;
                d.codAjuste.clear();
            }
            return;
        case Acao::F1:
            valor = a * d.base;
            break;
        case Acao::F2:
            valor = a < 1 ? d.valorMercadoria / (1 - a) * a : 0;
            break;
        case Acao::F3:
            valor = a < 1 ? (1 - a * (1 - d.reducao / 100)) * d.valorMercadoria / (1 - a) -
                                d.valorMercadoria
                          : 0;
            break;
    }
    d.valorDesoneracao = valor;
    if (valor > 0) {
        d.motivo = 9;
        if (comCodigo)
            d.codAjuste = d.codigoAjuste;
    }
}

// Taxed items under a resolution: deferred ones take F2, reduced ones F3.
void Tributado(Desoneracao& d) {
    if (d.diferimento != 0 || d.tipoReducao < 1) {
        if (d.aliquota <= 0 || d.diferimento != 1)
            Aplica(d, Acao::Limpar, false);
        else
            Aplica(d, Acao::F2, true);
    } else if (d.aliquota <= 0 || d.reducao <= 0) {
        Aplica(d, Acao::Limpar, false);
    } else {
        Aplica(d, Acao::F3, true);
    }
}

}  // namespace

void CalculaDesoneracaoICMS(Desoneracao& d) {
    const std::string& m = d.metodo;
    const bool metodoM = m == "METODO_M", metodoH = m == "METODO_H";
    if (!metodoM && !metodoH && m != "METODO_E" && m != "METODO_O" && m != "METODO_P")
        return;
    if ((metodoM || metodoH) && (d.clienteSuframaValido || d.orgaoPublico)) {
        d.valorDesoneracao = d.aliquota / 100 * d.base;
        if (d.valorDesoneracao > 0)
            d.motivo = (d.orgaoPublico && !d.clienteComSuframa) ? 8 : 7;
        return;
    }
    if ((m == "METODO_O" || m == "METODO_P") && d.clienteComSuframa)
        return;
    if (!d.beneficio) {
        Aplica(d, Acao::Limpar, false);
        return;
    }
    if (metodoM) {
        if (d.tipoTributacao == 1 && d.resolucao != 0)
            Tributado(d);
        else if (d.resolucao != 0)
            Aplica(d, Acao::F2, true);
        else
            Aplica(d, Acao::F1, false);
        return;
    }
    if (d.resolucao != 1)
        return;
    if (d.tipoTributacao == 1)
        Tributado(d);
    else
        Aplica(d, Acao::F2, true);
}

double BuscaAliquotaPisCofins(double material, double cfop, double empresa, int imposto) {
    double presumido = 0;
    try {
        velta::db::Params p;
        p.CreateParam("MATERIAL").SetAsFloat(material);
        const auto linha = FirstRow(
            "SELECT /*PRG #1757*/ NVL(CP.CREDITO_PRESUMIDO_PIS_COFINS,"
            "       CM.CREDITO_PRESUMIDO_PIS_COFINS) CREDITO_PRESUMIDO"
            "  FROM VELTA_MAT.MATERIAL M"
            "  LEFT JOIN VELTA_VEN.PRODUTO P ON P.CODIGO_MATERIAL = M.CODIGO_MATERIAL"
            "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CP"
            "    ON CP.ID_CLASSIFICACAO_FISCAL = P.ID_CLASSIFICACAO_FISCAL"
            "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CM"
            "    ON CM.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL"
            " WHERE M.CODIGO_MATERIAL = :MATERIAL",
            p);
        presumido = linha ? Numero(linha->Field("CREDITO_PRESUMIDO")) / 100 : 0;
    } catch (const std::exception&) {
        presumido = 0;
    }
    double aliquota = 0;
    try {
        velta::db::Params p;
        p.CreateParam("CFOP").SetAsFloat(cfop);
        p.CreateParam("IMPOSTO").SetAsInteger(imposto);
        p.CreateParam("EMPRESA").SetAsFloat(empresa);
        const auto linha = FirstRow(
            "SELECT /*PRG #1757*/ O.ALIQUOTA FROM VELTA_MAT.OBSERVACAO_IMPOSTO O"
            " WHERE O.SEQUENCIAL_NATUREZA_OPERACAO = :CFOP AND O.CODIGO_TIPO_IMPOSTO = :IMPOSTO"
            "   AND NVL(O.CODIGO_EMPRESA, :EMPRESA) = :EMPRESA",
            p);
        aliquota = linha ? Numero(linha->Field("ALIQUOTA")) / 100 : 0;
    } catch (const std::exception&) {
        aliquota = 0;
    }
    return presumido > 0 ? presumido * aliquota : aliquota;
}

std::string BuscaFormaCalculoDifal(const std::string& cst, const std::string& ufOrigem,
                                   const std::string& ufDestino, double fornecedor, double material,
                                   double categoria, double natureza, double enquadramento,
                                   double classificacao, double cfop,
                                   velta::rtl::TDateTime dataEntrada) {
    const auto config = FirstRow(
        "SELECT /*PRG #1757*/ TRIM(TO_CHAR(C.INICIO_IMPOSTO_ENTRADA_AUTO)) INICIO,"
        "       NVL(C.ATIVA_NOTA_ENTRADA_UNIFICADA, 0) UNIFICADA FROM VELTA.CONFIG_VELTA C");
    const bool automatico = config && !config->Field("INICIO").IsNullOrEmpty() &&
                            Numero(config->Field("UNIFICADA")) > 0;
    velta::db::Params p;
    p.CreateParam("AUTOMATICO").SetAsString(automatico ? "S" : "N");
    p.CreateParam("UF_ORIGEM").SetAsString(ufOrigem);
    p.CreateParam("UF_DESTINO").SetAsString(ufDestino);
    p.CreateParam("CATEGORIA").SetAsFloat(categoria);
    p.CreateParam("DATA_ENTRADA").SetAsDateTime(dataEntrada);
    p.CreateParam("NATUREZA").SetAsFloat(natureza);
    p.CreateParam("ENQUADRAMENTO").SetAsFloat(enquadramento);
    p.CreateParam("CLASSIFICACAO").SetAsFloat(classificacao);
    p.CreateParam("CFOP").SetAsFloat(cfop);
    p.CreateParam("CST").SetAsString(cst);
    p.CreateParam("MATERIAL").SetAsFloat(material);
    p.CreateParam("FORNECEDOR").SetAsFloat(fornecedor);
    const auto linha = FirstRow(
        "SELECT /*PRG #1757*/ FORMA FROM (\n"
        " SELECT R.DIFAL_FORMA_CALCULO FORMA,\n"
        "        DECODE(CASE WHEN NVL(R.NATUREZA_ESTABELECIMENTO, 0) <> 0 THEN 'N' END ||\n"
        "               CASE WHEN NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) <> 0 THEN 'E' END ||\n"
        "               CASE WHEN NVL(R.ID_CLASSIFICACAO_FISCAL, 0) <> 0 THEN 'C' END,\n"
        "               'NEC', 0, 'NE', 1, 'NC', 2, 'EC', 3, 'N', 4, 'C', 5, 'E', 6, 7) RANK_ID\n"
        "   FROM VELTA_FIS.PARAMETRO_IMP_ENT_ICMS R\n"
        "  WHERE :AUTOMATICO = 'S' AND R.UF_ORIGEM = :UF_ORIGEM AND R.UF_DESTINO = :UF_DESTINO\n"
        "    AND R.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA\n"
        "    AND (R.DATA_INICIAL IS NULL OR TRUNC(:DATA_ENTRADA) >= TRUNC(R.DATA_INICIAL))\n"
        "    AND (R.DATA_FINAL IS NULL OR TRUNC(:DATA_ENTRADA) <= TRUNC(R.DATA_FINAL))\n"
        "    AND (NVL(R.NATUREZA_ESTABELECIMENTO, 0) = 0 OR NVL(:NATUREZA, 0) = 0\n"
        "         OR R.NATUREZA_ESTABELECIMENTO = :NATUREZA)\n"
        "    AND (NVL(R.ENQUADRAMENTO_ESTABELECIMENTO, 0) = 0 OR NVL(:ENQUADRAMENTO, 0) = 0\n"
        "         OR R.ENQUADRAMENTO_ESTABELECIMENTO = :ENQUADRAMENTO)\n"
        "    AND (NVL(R.ID_CLASSIFICACAO_FISCAL, 0) = 0 OR NVL(:CLASSIFICACAO, 0) = 0\n"
        "         OR R.ID_CLASSIFICACAO_FISCAL = :CLASSIFICACAO)\n"
        "    AND (NVL(R.CODIGO_NATUREZA_OPERACAO, 0) = 0 OR NVL(:CFOP, 0) = 0\n"
        "         OR R.CODIGO_NATUREZA_OPERACAO = :CFOP)\n"
        "    AND (NVL(R.CODIGO_SITUACAO_TRIBUTARIA, '0') = '0' OR NVL(:CST, '0') = '0'\n"
        "         OR R.CODIGO_SITUACAO_TRIBUTARIA = :CST)\n"
        " UNION ALL\n"
        " SELECT C.FORMA_CALCULO_DIFAL, 9 FROM VELTA_MAT.MATERIAL M\n"
        "   JOIN VELTA_FIS.CLASSIFICACAO_FISCAL C\n"
        "     ON C.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL\n"
        "  WHERE M.CODIGO_MATERIAL = :MATERIAL AND C.POSSUI_EXCECAO_REGRA_DIFAL = 1\n"
        " UNION ALL\n"
        " SELECT F.FORMA_CALCULO_DIFAL, 10 FROM VELTA_MAT.FORNECEDOR F\n"
        "  WHERE F.CODIGO_FORNECEDOR = :FORNECEDOR\n"
        ") X ORDER BY X.RANK_ID",
        p);
    if (!linha)
        return "U";
    return linha->Field("FORMA").IsNullOrEmpty() ? "" : linha->Field("FORMA").AsString();
}
