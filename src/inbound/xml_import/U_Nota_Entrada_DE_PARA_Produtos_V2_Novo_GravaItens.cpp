// The items of the previous-version save: the supplier-item links of every
// line; consecutive lines of one company material merged into one item (a
// marked line replaces the running quantities and takes no PARA codes, the
// freight is the last unmarked line's); the unit conversions as typed and
// the category's DE-PARA pairs of the unmarked lines; then one item row per
// merged item whose credits follow the company's own situation codes (a
// situation taxed, or not registered, credits and asks for the average
// cost). Amounts are summed as exact decimals.

#include <string>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/MapeamentosImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// At most one CT-e parameter row per library run (the previous form's).
bool vParametroCteGravadoV2 = false;

// The fields added up over the lines of one material. The same list goes to `AcumulaLinha` and
// `FechaItemAgregado`, so a field added here is both accumulated and written. Quantities and
// freight are not in it because they follow rules of their own.
const std::vector<const char*> kSomadosV2 = {
    "ProdutoValor",   "BaseCalculoIcmsST", "ValorIcmsST",       "BaseCalculoIPI", "ValorIPI",
    "BaseCalculoPIS", "BaseCalculoCofins", "ValorPIS",          "ValorCofins",    "BaseCalculoIcms",
    "ValorIcms",      "DescontoItem",      "DespesasAcessorias"};

}  // namespace

// Runs several passes over the same grid, and their order matters: links, merge, conversions and
// pairs, then the items. The invoice row for `sequencial` must already exist, because its total is
// read back from the table and each item refers to it.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::GravaItensVersaoAnterior(double sequencial) {
    db::MemTable& g = RxMemoryData;
    g.DisableControls();
    struct Reativa {
        db::MemTable& g;
        // The destructor enables the controls again on every way out, including the Abort that the
        // merge raises for a missing quantity. Without it the grid would stay frozen after a
        // refused save.
        ~Reativa() { g.EnableControls(); }
    } reativa{g};
    // `AgrupaItensVersaoAnterior` compares each line only with the group it is in, so lines of one
    // material must be adjacent; unsorted, one material could yield two items. The second key
    // fixes where marked lines come within a material, which matters because a marked line
    // replaces the running quantities.
    g.SetIndexFieldNames("ProdutoPara;AgruparMaterial");
    // The supplier-item links of every line.
    for (g.First(); !g.Eof(); g.Next())
        inbound::MantemVinculoFornecedor(codFornec, g.FieldByName("ProdutoPara").AsString(),
                                         g.FieldByName("DescricaoProdutoPara").AsString(),
                                         g.FieldByName("ProdutoDe").AsString());
    // The merge leaves the grid at its end, which is why the next pass starts again with First.
    AgrupaItensVersaoAnterior();
    // The unit conversions as typed; the pairs of the unmarked lines.
    const double categoria = edt_CategoriaEntrada.Value();
    for (g.First(); !g.Eof(); g.Next()) {
        inbound::MantemConversaoUnidade(g.FieldByName("ProdutoPara").AsString(),
                                        g.FieldByName("UnidadeMedida").AsString(),
                                        NumeroDe(g.FieldByName("FatorConversao")), false);
        // The unit conversion above is kept for marked lines too; only the DE-PARA pair is limited
        // to unmarked ones.
        if (!inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial")))
            GravaDeParaLinha(categoria);
    }
    db::Params cabecalho;
    cabecalho.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    const auto nota = framework::FirstRow(
        "SELECT /*PRG#1753*/ VALOR_TOTAL FROM VELTA_MAT.NOTA_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        cabecalho);
    // The total serves as the tax base of a CT-e's items. If the invoice row is not found it is
    // zero.
    const rtl::Currency totalNota =
        nota ? rtl::CurrencyOf(nota->Field("VALOR_TOTAL")) : rtl::Currency();
    db::MemTable& a = RxMemoryDataAux;
    for (a.First(); !a.Eof(); a.Next())
        GravaItemVersaoAnterior(sequencial, totalNota);
}

// A control break over the sorted grid: the outer loop opens one item per material and the inner
// loop consumes its lines. Lines of materials 10, 10 and 25 become two items, the first holding
// the sums of two lines.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::AgrupaItensVersaoAnterior() {
    db::MemTable& g = RxMemoryData;
    db::MemTable& a = RxMemoryDataAux;
    // The query is tested for being open and not empty before its field is read. With no category
    // loaded, the note is treated as ordinary and the quantity check applies.
    const bool complemento = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                             NumeroDe(q_CategoriaEntrada.FieldByName("NOTA_COMPLEMENTO")) != 0;
    // Reopened before the first Append, so items merged in an earlier attempt do not mix with this
    // one's.
    a.Close();
    a.Open();
    UltimoAlmoxarifado = 0;
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    g.First();
    while (!g.Eof()) {
        const double produto = NumeroDe(g.FieldByName("ProdutoPara").Value());
        // A zero quantity is accepted for a complementary note, which may carry only values, and
        // for a marked line. The test comes before Append, so a refusal leaves no half-filled item
        // behind.
        if (!complemento && !inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial")) &&
            NumeroDe(g.FieldByName("QuantidadeConvertida")) == 0) {
            Recusa(Prefixo("Atenção! Existem itens sem quantidade informada!\r\nPara gravar o "
                           "item é necessário que a quantidade esteja preenchida! Por Favor "
                           "Verifique os itens!"),
                   "Informação", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
        a.Append();
        // Called while the grid still stands on the first line of the group, before the inner loop
        // moves it.
        IniciaItemAgregado({"id_item", "ProdutoPara", "DescricaoProdutoPara", "ProdutoDescricao",
                            "FatorConversao", "QuantidadeCompra", "AplicacaoDireta"});
        inbound::TItemAgregado item;
        // The first comparison is with the line that `produto` was read from, so at least one line
        // is consumed and the outer loop moves on. End of file is tested before the field is read.
        while (!g.Eof() && NumeroDe(g.FieldByName("ProdutoPara").Value()) == produto) {
            // The reduction is passed apart from the summed fields because it is a percentage:
            // adding two lines of 10% would give a meaningless 20%.
            AcumulaLinha(item, kSomadosV2, {"ReducaoIcms"});
            g.Next();
        }
        // The grid is by now on the next material or at the end, so the totals have to come from
        // `item` and not from the current line.
        FechaItemAgregado(item, kSomadosV2);
        a.Post();
    }
}

// Writes the current row of the merged table. The parameters are collected tax by tax and used by
// a single INSERT at the end, while recalculated taxes are also put back on the merged row.
// `geraCustoMedio` is only ever raised here, never lowered, so one crediting item is enough to ask
// for the average cost of the invoice.
void TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo::GravaItemVersaoAnterior(double sequencial,
                                                                       rtl::Currency totalNota) {
    db::MemTable& a = RxMemoryDataAux;
    const bool cte = TipoDocumentoXML == "CTe";
    // The number is drawn before the checks. Oracle does not return sequence values on rollback,
    // so a refused save leaves a gap in the numbering.
    const double item = ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA");
    const double produto = NumeroDe(a.FieldByName("ProdutoPara").Value());
    // A warehouse refused for one material stops the whole save, not just this item.
    if (!VerificaAlmoxarifadoMaterial(NumeroDe(a.FieldByName("CodigoAlmoxarifado")), produto))
        rtl::Abort();
    const std::string unidade = a.FieldByName("UnidadeMaterial").AsString();
    validaUnidadeMedida(unidade);

    const auto moeda = [&a](const char* campo) {
        return rtl::CurrencyOf(a.FieldByName(campo).Value());
    };
    const rtl::Currency valor = moeda("ProdutoValor");
    const rtl::Currency desconto = moeda("DescontoItem");
    const double convertida = NumeroDe(a.FieldByName("QuantidadeConvertida"));
    const double qtde = NumeroDe(a.FieldByName("ProdutoQtde"));
    // A base of 0 becomes value - discount + expenses + freight, each to the
    // cent, and stays on the merged item.
    const rtl::Currency calculada = BaseCalculadaItem(true);
    const auto base = [&](const char* campo) { return BaseItem(campo, calculada); };
    // Edit and Post change the current merged row, so a later `moeda` call on the same field reads
    // the new amount. The IPI value below depends on this.
    const auto regrava = [&](const char* campo, rtl::Currency v) {
        a.Edit();
        a.FieldByName(campo).SetAsFloat(v.ToDouble());
        a.Post();
    };
    db::Params p;
    const auto n = [&p](const char* nome, double v) { p.CreateParam(nome).SetAsFloat(v); };
    // Amounts stay decimal through the arithmetic and become double only when bound.
    const auto m = [&p](const char* nome, rtl::Currency v) {
        p.CreateParam(nome).SetAsFloat(v.ToDouble());
    };
    const auto t = [&p](const char* nome, const std::string& v) {
        p.CreateParam(nome).SetAsString(v);
    };
    n("SEQUENCIAL_ITEM_ENTRADA", item);
    n("SEQUENCIAL_NOTA_ENTRADA", sequencial);
    n("CODIGO_MATERIAL", produto);
    n("CODIGO_ALMOXARIFADO", NumeroDe(a.FieldByName("CodigoAlmoxarifado")));
    n("APLICACAO_DIRETA", NumeroDe(a.FieldByName("AplicacaoDireta")));
    t("CODIGO_UNIDADE_MEDIDA", unidade);
    t("UNIDADE_ENTRADA", a.FieldByName("UnidadeEstoque").AsString());
    n("QUANTIDADE", convertida);
    n("QUANTIDADE_CONVERSAO", qtde);
    // Three quantities are written: the converted one, the document's own, and the one
    // `retornaQtd` picks or computes from them.
    n("QUANTIDADE_UND", retornaQtd(unidade, convertida, qtde, inbound::NumeroTexto(produto)));
    // Goods of 100.00 with a discount of 10.00 are written as 90.00. The INSERT uses this
    // parameter for `VALOR_TOTAL` as well.
    m("VALOR_MERCADORIA", valor - desconto);
    // The unit value is taken before the discount: 120.00 over 24 units gives 5.00. A quantity of
    // 0, possible on a complementary note, would divide by zero, so the full value is written
    // instead.
    n("VALOR_UNITARIO", convertida > 0 ? valor.ToDouble() / convertida : valor.ToDouble());
    n("VALOR_UNITARIO_ITEM", NumeroDe(a.FieldByName("ProdutoUnitario")));

    // IPI: a situation registered as not taxed keeps the value alone.
    db::Params pi;
    pi.CreateParam("CODIGO_SITUACAO_IPI")
        .SetAsString(inbound::TresDigitos(a.FieldByName("IpiPara").AsString()));
    const auto situacaoIpi = framework::FirstRow(
        "SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
        " WHERE CODIGO_SITUACAO_IPI = :CODIGO_SITUACAO_IPI",
        pi);
    // Bound before the recalculation below, so `VALOR_IPI` keeps the amount summed from the lines,
    // while `VALOR_IPI_NFE` takes the recalculated one.
    m("VALOR_IPI", moeda("ValorIPI"));
    double aliquotaIpi = 0;
    rtl::Currency baseIpi;
    // A situation that is not registered is treated like a taxed one. The base is the invoice
    // total for a CT-e, and otherwise the item's own base or the calculated one.
    if (!situacaoIpi || NumeroDe(situacaoIpi->Field("CODIGO_TIPO_TRIBUTACAO")) == 1) {
        aliquotaIpi = NumeroDe(a.FieldByName("AliquotaIPI"));
        baseIpi = cte ? totalNota : base("BaseCalculoIPI");
        geraCustoMedio = true;
        n("CREDITA_IPI", 1);
    } else {
        n("CREDITA_IPI", 0);
    }
    // A base of 1000.00 at 5% gives 1000 x 5 x 0.01 = 50.00. With a rate of 0, or without credit,
    // the amount from the lines stands.
    if (aliquotaIpi > 0)
        regrava("ValorIPI", baseIpi.Times({aliquotaIpi, 0.01}));
    n("ALIQUOTA_IPI_NFE", aliquotaIpi);
    m("BASE_CALCULO_IPI", baseIpi);
    m("VALOR_IPI_NFE", moeda("ValorIPI"));
    // The document's rate is written here even when the item does not credit, in which case
    // `ALIQUOTA_IPI_NFE` is 0.
    n("IPI", NumeroDe(a.FieldByName("AliquotaIPI")));

    // ICMS.
    db::Params ps;
    ps.CreateParam("CODIGO_SITUACAO_TRIBUTARIA")
        .SetAsString(inbound::TresDigitos(a.FieldByName("IcmsPara").AsString()));
    const auto situacaoIcms = framework::FirstRow(
        "SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO,        SUBSTITUICAO_TRIBUTARIA,"
        "       CODIGO_TIPO_REDUCAO       FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
        "  WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO_SITUACAO_TRIBUTARIA",
        ps);
    // Unlike IPI, PIS and COFINS, the ICMS amount is not recalculated from base and rate: the sum
    // of the lines is written.
    if (!situacaoIcms || NumeroDe(situacaoIcms->Field("CODIGO_TIPO_TRIBUTACAO")) == 1) {
        n("ICMS", NumeroDe(a.FieldByName("AliquotaIcms")));
        n("ALIQUOTA_ICMS_NFE", NumeroDe(a.FieldByName("AliquotaIcms")));
        m("VALOR_ICMS_NFE", moeda("ValorIcms"));
        n("CREDITA_ICMS", 1);
        geraCustoMedio = true;
    } else {
        // Without credit the rate, amount and flag are zero, but the base is still written further
        // down.
        for (const char* c : {"ICMS", "ALIQUOTA_ICMS_NFE", "VALOR_ICMS_NFE", "CREDITA_ICMS"})
            n(c, 0);
    }
    // Substitution needs a registered situation: an unregistered one credits ICMS but not ICMS ST.
    // It is tested apart from the taxation type, so an item may credit either, both or neither.
    const bool st = situacaoIcms && NumeroDe(situacaoIcms->Field("SUBSTITUICAO_TRIBUTARIA")) == 1;
    if (st)
        geraCustoMedio = true;
    n("CREDITA_ICMS_ST", st ? 1 : 0);
    m("BASE_CALCULO_ICMS", cte ? totalNota : base("BaseCalculoIcms"));

    // PIS/COFINS: a situation taxed and not at zero rate, or not registered,
    // credits both.
    db::Params pc;
    // One code, `CofinsPara`, decides both taxes and later fills both situation columns.
    pc.CreateParam("CODIGO_SITUACAO_PIS_COFINS")
        .SetAsString(a.FieldByName("CofinsPara").AsString());
    const auto situacaoPis = framework::FirstRow(
        "SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO,        TRIBUTADO_ALIQUOTA_ZERO"
        "   FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS"
        "  WHERE CODIGO_SITUACAO_PIS_COFINS = :CODIGO_SITUACAO_PIS_COFINS",
        pc);
    // Type 1 credits unless the zero-rate flag is 1. A missing registration credits too, as with
    // the other taxes.
    const bool creditaPis =
        !situacaoPis || (NumeroDe(situacaoPis->Field("CODIGO_TIPO_TRIBUTACAO")) == 1 &&
                         NumeroDe(situacaoPis->Field("TRIBUTADO_ALIQUOTA_ZERO")) != 1);
    // A CT-e uses the bases summed from its lines here, not the invoice total that serves for its
    // IPI and ICMS. Both bases are written even when nothing is credited.
    const rtl::Currency basePis = cte ? moeda("BaseCalculoPIS") : base("BaseCalculoPIS");
    const rtl::Currency baseCofins = cte ? moeda("BaseCalculoCofins") : base("BaseCalculoCofins");
    double aliquotaPis = 0, aliquotaCofins = 0;
    rtl::Currency valorPis, valorCofins;
    // Without credit the rates and amounts keep their initial zeros, which also skips the two
    // recalculations below.
    if (creditaPis) {
        aliquotaPis = NumeroDe(a.FieldByName("AliquotaPis"));
        aliquotaCofins = NumeroDe(a.FieldByName("AliquotaCofins"));
        valorPis = moeda("ValorPIS");
        valorCofins = moeda("ValorCofins");
        geraCustoMedio = true;
    }
    // A base of 200.00 at 1.65% gives 3.30, which replaces the document's amount in the parameter
    // and on the merged row. A credited item with a rate of 0 keeps the amount it came with.
    if (aliquotaPis > 0) {
        valorPis = basePis.Times({aliquotaPis, 0.01});
        regrava("ValorPIS", valorPis);
    }
    if (aliquotaCofins > 0) {
        valorCofins = baseCofins.Times({aliquotaCofins, 0.01});
        regrava("ValorCofins", valorCofins);
    }
    n("ALIQUOTA_PIS", aliquotaPis);
    n("ALIQUOTA_PERCENTUAL_PIS", aliquotaPis);
    n("ALIQUOTA_COFINS", aliquotaCofins);
    n("ALIQUOTA_PERCENTUAL_COFINS", aliquotaCofins);
    m("VALOR_PIS_NFE", valorPis);
    m("VALOR_COFINS_NFE", valorCofins);
    n("CREDITA_PIS", creditaPis ? 1 : 0);
    n("CREDITA_COFINS", creditaPis ? 1 : 0);
    m("BASE_CALCULO_PIS", basePis);
    m("BASE_CALCULO_COFINS", baseCofins);

    // The same parameter fills `REDUCAO_ICMS` and `ALIQUOTA_REDUCAO_ICMS_ST` in the INSERT.
    n("REDUCAO_ICMS", NumeroDe(a.FieldByName("ReducaoIcms")));
    t("CODIGO_NATUREZA_OPERACAO", a.FieldByName("CfopPara").AsString());
    // The code is stored as it stands on the item; the three-digit form serves only for the lookup
    // above. It goes into both ICMS situation columns.
    t("SITUACAO_ICMS", a.FieldByName("IcmsPara").AsString());
    t("SITUACAO_TRIBUTARIA_IPI", a.FieldByName("IpiPara").AsString());
    t("SITUACAO_PIS_COFINS", a.FieldByName("CofinsPara").AsString());
    n("BASE_CALCULO_ICMS_ST", NumeroDe(a.FieldByName("BaseCalculoIcmsST")));
    n("ALIQUOTA_ICMS_ST", NumeroDe(a.FieldByName("AliquotaIcmsST")));
    n("VALOR_ICMS_ST", NumeroDe(a.FieldByName("ValorIcmsST")));
    m("VALOR_DESCONTO_ITEM", desconto);
    n("DESPESAS_ACESSORIAS", NumeroDe(a.FieldByName("DespesasAcessorias")));
    n("VALOR_FRETE", NumeroDe(a.FieldByName("ValorFrete")));
    // One flag fills the five `LIBERADO_VALOR` columns: 0 while automatic entry taxation is on, 1
    // otherwise.
    n("LIBERADO", vImpostoEntradaAutomatico ? 0 : 1);
    for (const auto& [parametro, campo] :
         {std::pair{"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_ICMS"},
          std::pair{"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_IPI"},
          std::pair{"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_PISCOFINS"}}) {
        p.CreateParam(parametro).SetValue(vImpostoEntradaAutomatico ? a.FieldByName(campo).Value()
                                                                    : rtl::Variant::Null());
        // A null value carries no type of its own, so the parameter is declared numeric
        // explicitly, after its value is set.
        p.ParamByName(parametro).dataType = db::FieldType::Float;
    }
    // Columns and selected values match by position, so a new column needs its value at the same
    // place in the SELECT. Parameters are matched by name, and several are used twice. The MIN
    // subqueries return a single value even when an operation code has several credit types or
    // bases, and null when it has none. The closing run of zeros fills the columns from
    // `DESTACA_IPI_BASE_CALCULO_ICMS` to `IOF`.
    framework::Execute(
        SqlLines({
            "INSERT /*PRG#1753*/ INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA,",
            "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA,",
            "  CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND,",
            "  QUANTIDADE_CONVERSAO, VALOR_UNITARIO, VALOR_UNITARIO_ITEM, VALOR_MERCADORIA,",
            "  VALOR_TOTAL, VALOR_IPI, IPI, ALIQUOTA_IPI_NFE, BASE_CALCULO_IPI, VALOR_IPI_NFE,",
            "  CREDITA_IPI, ICMS, ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_ICMS,",
            "  CREDITA_ICMS, CREDITA_ICMS_ST, ALIQUOTA_PIS, ALIQUOTA_COFINS,",
            "  ALIQUOTA_PERCENTUAL_PIS, ALIQUOTA_PERCENTUAL_COFINS, VALOR_PIS_NFE,",
            "  VALOR_COFINS_NFE, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, CREDITA_PIS,",
            "  CREDITA_COFINS, REDUCAO_ICMS, ALIQUOTA_REDUCAO_ICMS_ST, CODIGO_NATUREZA_OPERACAO,",
            "  CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI,",
            "  SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS_ST,",
            "  ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, DESCONTO_NOTA, VALOR_DESCONTO_ITEM,",
            "  DESPESAS_ACESSORIAS, VALOR_FRETE, LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE,",
            "  LIBERADO_VALOR_PIS_NFE, LIBERADO_VALOR_COFINS_NFE, LIBERADO_VALOR_ISS,",
            "  ID_PARAMETRO_IMP_ENT_ICMS, ID_PARAMETRO_IMP_ENT_IPI,",
            "  ID_PARAMETRO_IMP_ENT_PISCOFINS, CODIGO_TIPO_CREDITO, CODIGO_BASE_CREDITO,",
            "  DESTACA_IPI_BASE_CALCULO_ICMS, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO,",
            "  VALOR_DESCONTO, VALOR_ACRESCIMO, PERCENTUAL_DESCONTO_ITEM, ACRESCIMO_NOTA,",
            "  CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS,",
            "  TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM,",
            "  DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO, VALOR_IMPOSTO_IMPORTACAO, IOF)",
            "SELECT :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL,",
            "  :CODIGO_ALMOXARIFADO, :APLICACAO_DIRETA, :CODIGO_UNIDADE_MEDIDA,",
            "  :UNIDADE_ENTRADA, :QUANTIDADE, :QUANTIDADE_UND, :QUANTIDADE_CONVERSAO,",
            "  :VALOR_UNITARIO, :VALOR_UNITARIO_ITEM, :VALOR_MERCADORIA, :VALOR_MERCADORIA,",
            "  :VALOR_IPI, :IPI, :ALIQUOTA_IPI_NFE, :BASE_CALCULO_IPI, :VALOR_IPI_NFE,",
            "  :CREDITA_IPI, :ICMS, :ALIQUOTA_ICMS_NFE, :VALOR_ICMS_NFE, :BASE_CALCULO_ICMS,",
            "  :CREDITA_ICMS, :CREDITA_ICMS_ST, :ALIQUOTA_PIS, :ALIQUOTA_COFINS,",
            "  :ALIQUOTA_PERCENTUAL_PIS, :ALIQUOTA_PERCENTUAL_COFINS, :VALOR_PIS_NFE,",
            "  :VALOR_COFINS_NFE, :BASE_CALCULO_PIS, :BASE_CALCULO_COFINS, :CREDITA_PIS,",
            "  :CREDITA_COFINS, :REDUCAO_ICMS, :REDUCAO_ICMS, :CODIGO_NATUREZA_OPERACAO,",
            "  :SITUACAO_ICMS, :SITUACAO_ICMS, :SITUACAO_TRIBUTARIA_IPI, :SITUACAO_PIS_COFINS,",
            "  :SITUACAO_PIS_COFINS, :BASE_CALCULO_ICMS_ST, :ALIQUOTA_ICMS_ST, :VALOR_ICMS_ST, 0,",
            "  :VALOR_DESCONTO_ITEM, :DESPESAS_ACESSORIAS, :VALOR_FRETE, :LIBERADO, :LIBERADO,",
            "  :LIBERADO, :LIBERADO, :LIBERADO, :ID_PARAMETRO_IMP_ENT_ICMS,",
            "  :ID_PARAMETRO_IMP_ENT_IPI, :ID_PARAMETRO_IMP_ENT_PISCOFINS,",
            "  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM VELTA_FIS.TIPO_CREDITO_CFOP T",
            "    WHERE T.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
            "  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM VELTA_FIS.BASE_CREDITO_CFOP B",
            "    WHERE B.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
            "  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0",
            "  FROM DUAL",
        }),
        p);
    // Runs after the INSERT and receives the same parameter set, so it works from the values just
    // written for this item. Other document types skip it.
    if (cte)
        gravaParametrosCte(edt_CategoriaEntrada.Value(),
                           a.FieldByName("ProdutoDescricao").AsString(), p, vParametroCteGravadoV2);
}
