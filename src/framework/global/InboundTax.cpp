#include "framework/global/InboundTax.h"

#include <cstdint>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

using velta::framework::FirstRow;
using velta::framework::SqlLines;
using velta::rtl::Currency;
using velta::rtl::CurrencyOf;
using velta::rtl::Variant;

namespace {

double NumberOr0(const Variant& value) {
    return value.IsNullOrEmpty() ? 0.0 : value.AsFloat();
}

// The amount times factor divided by divisor, rounded once to `decimals`
// places (0 to 4) with a half to the even neighbour.
Currency MulDivTo(Currency amount, Currency factor, Currency divisor, int decimals) {
    std::int64_t step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return Currency::FromRaw(amount.MulDiv(factor, divisor * step).Raw() * step);
}

// `rate` percent of the amount, to the cent.
Currency PercentOf(Currency amount, double rate) {
    return amount.Times({rate, 0.01}, 0, 2);
}

// The item's share of an invoice amount, in proportion to its gross value.
Currency Share(Currency bruto, Currency totalNota, Currency amount) {
    if (totalNota == Currency())
        throw velta::rtl::Exception("Floating point division by zero");
    return ParteProporcional(amount, bruto, totalNota);
}

// The company country whose ICMS is included in the base.
constexpr int kPaisImpostoIncluso = 5860;

// Decimals of the tax-inclusive calculation: 0 for an invoice in the
// national currency, else 2.
int TaxIncludedDecimals(double notaId) {
    velta::db::Params params;
    params.CreateParam("p_sequencial_nota_entrada").SetAsFloat(notaId);
    const auto row =
        FirstRow(SqlLines({"select n.codigo_indice", "  from velta_mat.nota_entrada n",
                           " where n.sequencial_nota_entrada = :p_sequencial_nota_entrada"}),
                 params);
    const Variant indice = row ? row->Field("codigo_indice") : Variant::Null();
    const Variant nacional = ValorConfiguracao("moeda_nacional");
    if (!indice.IsNullOrEmpty() && !nacional.IsNullOrEmpty() &&
        indice.AsFloat() == nacional.AsFloat())
        return 0;
    return 2;
}

}  // namespace

Currency ParteProporcional(Currency valor, Currency parte, Currency todo) {
    return MulDivTo(valor, parte, todo, 2);
}

void CalculaICMSItemEntrada(double& aliquota, double& reducao, Currency& base,
                            Currency descontosNota, Currency valorMercadoria, Currency totalNota,
                            Currency despesasNota, Currency frete, Currency ipi,
                            double tipoTributacao, double ajustaRateio, Currency& descontoNotaItem,
                            Currency& despesasItem, Currency& icms, int atualizaBase,
                            int calculaIcms, double notaId, double itemId, int naoConsideraDesconto,
                            double cst090, double diferido, Currency descontoItem,
                            double modalidade, Currency pauta) {
    descontoNotaItem = Currency();
    despesasItem = Currency();
    const Currency bruto = valorMercadoria + descontoItem;
    if (descontosNota > Currency())
        descontoNotaItem = Share(bruto, totalNota, descontosNota);
    if (despesasNota > Currency())
        despesasItem = Share(bruto, totalNota, despesasNota);
    if (ajustaRateio == 1)
        AjustaRateioDescontoAcrescimo(descontoNotaItem, despesasItem, bruto, descontosNota,
                                      despesasNota, itemId, notaId);

    const Currency mercadoria = (modalidade == 1 && pauta > Currency()) ? pauta : bruto;
    Currency soma = mercadoria + ipi + despesasItem + frete;
    if (naoConsideraDesconto == 0)
        soma -= descontoNotaItem;
    const auto computeBase = [&] {
        if (base == Currency() || atualizaBase == 1)
            base = (soma - PercentOf(soma, reducao)).RoundedTo(2);
    };
    // The deferred share leaves the value without a further rounding.
    const auto deferred = [&](Currency value) { return value.Times({1.0}, diferido); };

    if (tipoTributacao != 1 && cst090 == 0) {
        aliquota = 0;
        reducao = 0;
        computeBase();
        if (calculaIcms == 1)
            icms = Currency();
        return;
    }
    if (tipoTributacao != 1) {
        icms = deferred(PercentOf(base, aliquota));
        return;
    }
    if (bruto > Currency())
        computeBase();
    if (calculaIcms != 1)
        return;
    if (NumberOr0(ValorConfiguracao("CODIGO_PAIS_EMPRESA")) == kPaisImpostoIncluso) {
        const int decimals = TaxIncludedDecimals(notaId);
        base = base.RoundedTo(decimals);
        icms = aliquota == 0 ? Currency()
                             : MulDivTo(base, Currency::FromDouble(aliquota),
                                        Currency::FromDouble(100 + aliquota), decimals);
        base -= icms;
    } else {
        icms = PercentOf(base, aliquota);
    }
    icms = deferred(icms);
}

void AjustaRateioDescontoAcrescimo(Currency& descontoNotaItem, Currency& despesasItem,
                                   Currency bruto, Currency descontosNota, Currency despesasNota,
                                   double itemId, double notaId) {
    (void)bruto;
    if (!(descontosNota > Currency() || despesasNota > Currency()))
        return;
    velta::db::Params params;
    params.CreateParam("p_nota").SetAsFloat(notaId);
    params.CreateParam("p_item").SetAsFloat(itemId);
    const auto others = FirstRow(
        SqlLines({"select sum(nvl(i.desconto_nota, 0)) desconto_nota,",
                  "       sum(nvl(i.despesas_acessorias, 0)) despesas_acessorias,",
                  "       sum(nvl(i.valor_total, 0)) valor_total",
                  "  from velta_mat.item_entrada i", " where i.sequencial_nota_entrada = :p_nota",
                  "   and i.sequencial_item_entrada <> :p_item", "having count(*) > 0"}),
        params);
    if (!others)
        return;
    const Currency diferencaDesconto =
        (descontosNota - (CurrencyOf(others->Field("desconto_nota")) + descontoNotaItem))
            .RoundedTo(2);
    const Currency diferencaDespesas =
        (despesasNota - (CurrencyOf(others->Field("despesas_acessorias")) + despesasItem))
            .RoundedTo(2);
    if (diferencaDesconto == Currency() && diferencaDespesas == Currency())
        return;

    velta::db::Params invoice;
    invoice.CreateParam("p_nota").SetAsFloat(notaId);
    const auto highest =
        FirstRow(SqlLines({"select i.sequencial_item_entrada", "  from velta_mat.item_entrada i",
                           " where i.sequencial_nota_entrada = :p_nota",
                           " order by i.valor_total desc, i.sequencial_item_entrada"}),
                 invoice);
    if (!highest || NumberOr0(highest->Field("sequencial_item_entrada")) != itemId)
        return;
    descontoNotaItem = (descontoNotaItem + diferencaDesconto).RoundedTo(2);
    despesasItem = (despesasItem + diferencaDespesas).RoundedTo(2);
}

int FlagIcmsDiferido(std::string_view cst, int flag) {
    if (flag != -1 || cst.empty())
        return flag;
    const Variant diferimento = RetornaValorCampo("Velta_fis.Situacao_Tributaria", "diferimento",
                                                  "codigo_situacao_tributaria", "", Variant(cst));
    return static_cast<int>(NumberOr0(diferimento));
}

Variant NaturezaOperacaoStDief(std::string_view tipos, Variant& resultado, Currency valorImposto,
                               double codigoNatureza) {
    velta::db::Params params;
    params.CreateParam("p_valorImposto").SetAsFloat(valorImposto.ToDouble());
    params.CreateParam("p_codigo_natureza").SetAsFloat(codigoNatureza);
    const auto row = FirstRow(
        SqlLines({" SELECT decode(:p_valorImposto, 0, o.operacao_st_dief_sem, o.operacao_st_dief) "
                  "operacao_st_dief FROM velta_mat.natureza_operacao o WHERE o.tipo_natureza in (" +
                  std::string(tipos) + ") AND o.codigo_natureza_operacao = :p_codigo_natureza"}),
        params);
    resultado = row ? row->Field("operacao_st_dief") : Variant::Null();
    return resultado;
}

bool CSTMonofasica(std::string_view cst) {
    if (velta::rtl::Utf8Length(cst) < 3)
        return false;
    const int fim = velta::rtl::StrToIntDef(cst.substr(cst.size() - 2), 0);
    if (fim != 2 && fim != 15 && fim != 53 && fim != 61)
        return false;
    velta::db::Params params;
    params.CreateParam("cst").SetAsString(cst);
    const auto row =
        FirstRow(SqlLines({"select nvl(s.tributacao_monofasica, 0) tributacao_monofasica",
                           "  from velta_fis.situacao_tributaria s",
                           " where s.codigo_situacao_tributaria = :cst"}),
                 params);
    return row && NumberOr0(row->Field("tributacao_monofasica")) == 1;
}

int TributacaoMonofasicaProduto(std::string_view tipo, double produto) {
    velta::db::Params params;
    params.CreateParam("sequencial_produto").SetAsFloat(produto);
    params.CreateParam("tipo").SetAsString(tipo);
    const auto row = FirstRow(
        SqlLines({"select velta_ven.pkg_produto_origem_combustivel.produto_tributacao_monofasica(",
                  "         :sequencial_produto, :tipo) tributacao_monofasica", "  from dual"}),
        params);
    return row ? static_cast<int>(NumberOr0(row->Field("tributacao_monofasica"))) : 0;
}

std::string RetornaUnidadeTributavelProduto(std::string& resultado, double produto) {
    velta::db::Params params;
    params.CreateParam("sequencial_produto").SetAsFloat(produto);
    const auto row =
        FirstRow(SqlLines({"select c.unidade_tributavel", "  from velta_ven.produto p",
                           "  join velta_fis.classificacao_fiscal c",
                           "    on c.id_classificacao_fiscal = p.id_classificacao_fiscal",
                           " where p.sequencial_produto = :sequencial_produto"}),
                 params);
    resultado = row ? velta::rtl::VarToStr(row->Field("unidade_tributavel")) : "";
    return resultado;
}

void AdRemCombustivel(double& adrem, double& indice, velta::rtl::TDateTime data, double material) {
    adrem = 0;
    indice = 0;
    velta::db::Params params;
    params.CreateParam("material").SetAsFloat(material);
    params.CreateParam("data").SetAsDateTime(data);
    const auto row = FirstRow(
        SqlLines({"select c.adrem_icms, p.indice_mistura", "  from velta_mat.material m",
                  "  join velta_ven.produto p", "    on p.codigo_material = m.codigo_material",
                  "   and p.unidade = m.unidade_estoque",
                  "  join velta_fis.combustiveis_trib_monofasic c",
                  "    on c.codigo_produto_anp = p.codigo_produto_anp",
                  " where m.codigo_material = :material",
                  "   and trunc(:data) >= nvl(c.data_inicio_vigencia, trunc(:data))",
                  "   and trunc(:data) <= nvl(c.data_fim_vigencia, trunc(:data))"}),
        params);
    if (!row)
        return;
    adrem = NumberOr0(row->Field("adrem_icms"));
    indice = NumberOr0(row->Field("indice_mistura"));
}
