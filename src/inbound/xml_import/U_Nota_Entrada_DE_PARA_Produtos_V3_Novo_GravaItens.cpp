// The items of the import save: the supplier-item links of every grid line,
// consecutive lines of one product and remittance note aggregated into one
// item (a marked line replaces the running quantity, freight is the last
// unmarked line's), the unit conversions and DE-PARA pairs remembered, and
// one item row per aggregate with its tax columns; a CT-e also keeps its
// import parameters. Amounts are summed as exact decimals.

#include <map>
#include <string>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/GravacaoImportacao.h"
#include "inbound/xml_import/MapeamentosImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// At most one CT-e parameter row per library run (the newest form's).
bool vParametroCteGravado = false;

// Columns added up over all lines of an aggregate, marked ones included. AcumulaLinha reads each
// name from the grid table and FechaItemAgregado writes it to the auxiliary table, so a name added
// here must exist in both.
const char* const kSomados[] = {"ProdutoValor",
                                "BaseCalculoIcmsST",
                                "ValorIcmsST",
                                "BaseCalculoIPI",
                                "ValorIPI",
                                "BaseCalculoPIS",
                                "BaseCalculoCofins",
                                "ValorPIS",
                                "ValorCofins",
                                "BaseCalculoIcms",
                                "ValorIcms",
                                "DescontoItem",
                                "DespesasAcessorias",
                                "BASE_CALCULO_ICMS_ST_RETIDO",
                                "VALOR_ICMS_ST_RETIDO"};

// Rates are copied, never summed. For a CT-e they come from the aggregate's first line through
// IniciaItemAgregado; for other documents AcumulaLinha copies them on every line, so the last
// line's rates stay.
const char* const kAliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms",
                                  "AliquotaIcmsST"};

}  // namespace

// Expects the invoice header to be stored already, because step 4 reads its VALOR_TOTAL back. The
// steps build on each other: the grid is condensed into RxMemoryDataAux, and the item rows are
// written from there. It also leaves UltimoAlmoxarifado set for GravaDistribuicaoCusto.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaItensNota(double sequencial) {
    db::MemTable& g = RxMemoryData;
    db::MemTable& a = RxMemoryDataAux;
    const bool cte = TipoDocumentoXML == "CTe";
    const double categoria = edt_CategoriaEntrada.Value();
    // Return and complement categories may bring items without quantity. With the category query
    // closed or empty, the quantity stays mandatory.
    const bool semQuantidadeAceita =
        q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
        (NumeroDe(q_CategoriaEntrada.FieldByName("DEVOLUCAO_CATEGORIA")) != 0 ||
         NumeroDe(q_CategoriaEntrada.FieldByName("NOTA_COMPLEMENTO")) != 0);
    g.DisableControls();
    // The aggregation below compares neighbouring lines only, so lines of one product must be
    // brought together first. SequencialNotaSaida is not part of the index; a change in it between
    // neighbours closes the item.
    g.SetIndexFieldNames("ProdutoPara;AgruparMaterial");

    // 1. Supplier-item links of every line.
    for (g.First(); !g.Eof(); g.Next())
        inbound::MantemVinculoFornecedor(codFornec, g.FieldByName("ProdutoPara").AsString(),
                                         g.FieldByName("DescricaoProdutoPara").AsString(),
                                         g.FieldByName("ProdutoDe").AsString());

    // 2. Aggregation of consecutive lines of one product and remittance.
    a.Close();
    a.Open();
    // Cleared before the lines are read, so a warehouse met in an earlier save cannot reach the
    // cost rows of this one.
    UltimoAlmoxarifado = 0;
    btnVisualizaRegrasImpostos.SetVisible(vImpostoEntradaAutomatico);
    g.First();
    while (!g.Eof()) {
        // Product and remittance of the line that opens the group form its key; the inner loop
        // runs for as long as both stay equal.
        const double produto = NumeroDe(g.FieldByName("ProdutoPara").Value());
        const double remessa = NumeroDe(g.FieldByName("SequencialNotaSaida"));
        // Looks at the line that opens the aggregate: a converted quantity of zero stops the save
        // unless the category accepts it or the line is marked. This happens before the auxiliary
        // row is appended.
        if (!semQuantidadeAceita && NumeroDe(g.FieldByName("QuantidadeConvertida")) == 0 &&
            !inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial")))
            throw rtl::Exception(
                "Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é "
                "necessário que a quantidade esteja preenchida! Por Favor Verifique os itens!");
        // One auxiliary row stays in insert state from here to the Post at the end of the loop
        // body. IniciaItemAgregado, AcumulaLinha and FechaItemAgregado all write to this pending
        // row, so none of them may post it or move the table.
        a.Append();
        IniciaItemAgregado({"id_item", "ProdutoPara", "DescricaoProdutoPara", "FatorConversao",
                            "QuantidadeCompra", "AplicacaoDireta", "QtdeCxPc"});
        if (vRealizaApontamentoRetornoNotaRemessa == 1)
            a.FieldByName("SequencialNotaSaida")
                .SetValue(g.FieldByName("SequencialNotaSaida").Value());
        // Declared inside the loop so that sums and quantities start afresh for each aggregate.
        inbound::TItemAgregado item;
        // These fields are copied from every line, marked or not, so the last line of the group
        // decides them. FORMATO_ICMS_ST_RETIDO joins them only under automatic taxes; otherwise it
        // is derived from the summed ST value further down.
        std::vector<const char*> proprios = {"ReducaoIcms", "ALIQUOTA_ICMS_ST_RETIDO",
                                             "ALIQUOTA_RED_ICMS_ST_RETIDO"};
        if (vImpostoEntradaAutomatico)
            proprios.push_back("FORMATO_ICMS_ST_RETIDO");
        const std::vector<const char*> somados(std::begin(kSomados), std::end(kSomados));
        // This loop also moves the outer one forward. It accepts at least the line the key was
        // read from and stops on the first line of the next group, so the outer loop needs no Next
        // of its own.
        while (!g.Eof() && NumeroDe(g.FieldByName("ProdutoPara").Value()) == produto &&
               NumeroDe(g.FieldByName("SequencialNotaSaida")) == remessa) {
            AcumulaLinha(item, somados, proprios);
            g.Next();
        }
        // Must come before the adjustments below: it writes the sums to the row, and would
        // overwrite a PIS or COFINS value derived there.
        FechaItemAgregado(item, somados);
        auto& somas = item.somas;
        // Without automatic taxes the format follows the amounts: 1 when the summed ICMS ST is
        // above zero, null when it is not.
        if (!vImpostoEntradaAutomatico) {
            if (somas["ValorIcmsST"] > rtl::Currency())
                a.FieldByName("FORMATO_ICMS_ST_RETIDO").SetAsFloat(1);
            else
                a.FieldByName("FORMATO_ICMS_ST_RETIDO").Clear();
        }
        // Fills in a PIS or COFINS value that is missing although a rate exists. With a rate of
        // 1.65 and a summed base of 200.00, the value becomes 1.65 * 200 / 100 = 3.30. A value
        // other than zero is left alone.
        for (const auto& [valorCampo, aliquota, base] :
             {std::tuple{"ValorPIS", "AliquotaPis", "BaseCalculoPIS"},
              std::tuple{"ValorCofins", "AliquotaCofins", "BaseCalculoCofins"}}) {
            const double taxa = NumeroDe(a.FieldByName(aliquota));
            if (somas[valorCampo] == rtl::Currency() && taxa > 0)
                a.FieldByName(valorCampo).SetAsFloat(taxa * somas[base].ToDouble() / 100);
        }
        a.Post();
    }

    // 3. Unit conversions of every line, DE-PARA pairs of unmarked lines.
    for (g.First(); !g.Eof(); g.Next()) {
        // Goes back over the grid lines, not the aggregates, so each line's own unit and factor is
        // remembered. Leaving marked lines out of the DE-PARA pairs matches AcumulaLinha, which
        // does not take fiscal codes from them either.
        const std::string material = g.FieldByName("ProdutoPara").AsString();
        inbound::MantemConversaoUnidade(material, g.FieldByName("UnidadeMedida").AsString(),
                                        NumeroDe(g.FieldByName("FatorConversao")));
        if (!inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial")))
            GravaDeParaLinha(categoria);
    }
    g.EnableControls();

    // 4. One item row per aggregate.
    db::Params cabecalho;
    // The invoice total serves as the IPI and ICMS base of a CT-e. It is read once for all items
    // and counts as zero when no header row is found.
    cabecalho.CreateParam("SEQUENCIAL_NOTA_ENTRADA").SetAsFloat(sequencial);
    const auto nota = framework::FirstRow(
        "SELECT /*PRG#1753*/ VALOR_TOTAL FROM VELTA_MAT.NOTA_ENTRADA"
        " WHERE SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA",
        cabecalho);
    const rtl::Currency totalNota =
        nota ? rtl::CurrencyOf(nota->Field("VALOR_TOTAL")) : rtl::Currency();
    for (a.First(); !a.Eof(); a.Next()) {
        const double item = ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA");
        const double produto = NumeroDe(a.FieldByName("ProdutoPara").Value());
        // The warehouse and unit checks come before this item's insert, but items already handled
        // in the loop have been inserted by then. A refused warehouse ends the whole save, not
        // just this item.
        if (!VerificaAlmoxarifadoMaterial(NumeroDe(a.FieldByName("CodigoAlmoxarifado")), produto))
            rtl::Abort();
        validaUnidadeMedida(a.FieldByName("UnidadeMaterial").AsString());

        const rtl::Currency valor = rtl::CurrencyOf(a.FieldByName("ProdutoValor").Value());
        const rtl::Currency desconto = rtl::CurrencyOf(a.FieldByName("DescontoItem").Value());
        const double convertida = NumeroDe(a.FieldByName("QuantidadeConvertida"));
        // Worked out once per item from the aggregate's value, discount, expenses and freight, and
        // used for every tax base that the document left at zero.
        const rtl::Currency fallback = BaseCalculadaItem(false);
        // More than a read: through BaseItem it also stores the fallback in the auxiliary row when
        // the field is zero.
        const auto base = [&](const char* campo) { return BaseItem(campo, fallback); };
        const auto moeda = [&a](const char* campo) {
            return rtl::CurrencyOf(a.FieldByName(campo).Value());
        };
        db::Params p;
        const auto n = [&p](const char* nome, double v) { p.CreateParam(nome).SetAsFloat(v); };
        // Amounts stay exact decimals during the calculations and become doubles only when they
        // are bound.
        const auto m = [&p](const char* nome, rtl::Currency v) {
            p.CreateParam(nome).SetAsFloat(v.ToDouble());
        };
        const auto t = [&p](const char* nome, const std::string& v) {
            p.CreateParam(nome).SetAsString(v);
        };
        n("SEQUENCIAL_ITEM_ENTRADA", item);
        n("SEQUENCIAL_NOTA_ENTRADA", sequencial);
        n("CODIGO_MATERIAL", produto);
        // Zero stands for "no remittance note"; the CASE in the insert turns it into NULL.
        n("SEQUENCIAL_NOTA_SAIDA", vRealizaApontamentoRetornoNotaRemessa == 1
                                       ? NumeroDe(a.FieldByName("SequencialNotaSaida"))
                                       : 0);
        n("CODIGO_ALMOXARIFADO", NumeroDe(a.FieldByName("CodigoAlmoxarifado")));
        n("APLICACAO_DIRETA", NumeroDe(a.FieldByName("AplicacaoDireta")));
        t("CODIGO_UNIDADE_MEDIDA", a.FieldByName("UnidadeMaterial").AsString());
        t("UNIDADE_ENTRADA", a.FieldByName("UnidadeEstoque").AsString());
        // Without a converted quantity the item is stored with both quantities at zero and its
        // whole value as unit price. For a value of 120.00, a converted quantity of 4 gives 30.00
        // each and a quantity of 0 gives 120.00, which also avoids dividing by zero.
        n("QUANTIDADE", convertida > 0 ? convertida : 0);
        n("QUANTIDADE_CONVERSAO", convertida > 0 ? NumeroDe(a.FieldByName("ProdutoQtde")) : 0);
        n("VALOR_UNITARIO", convertida > 0 ? valor.ToDouble() / convertida : valor.ToDouble());
        // This price is per unit of ProdutoQtde, while VALOR_UNITARIO is per converted unit. Two
        // boxes converted to 24 pieces for 120.00 give 60.00 here and 5.00 there, both before
        // discount.
        n("VALOR_UNITARIO_ITEM", NumeroDe(a.FieldByName("ProdutoUnitario")));
        m("VALOR_MERCADORIA", valor - desconto);

        // IPI: a code not taxed keeps the value without rate or base.
        const std::string ipi = inbound::TresDigitos(a.FieldByName("IpiPara").AsString());
        db::Params pi;
        pi.CreateParam("CODIGO").SetAsString(ipi);
        const auto situacaoIpi = framework::FirstRow(
            "SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
            " WHERE CODIGO_SITUACAO_IPI = :CODIGO",
            pi);
        rtl::Currency valorIpi = moeda("ValorIPI");
        const double aliquotaIpi = NumeroDe(a.FieldByName("AliquotaIPI"));
        double aliquotaIpiNfe = 0;
        rtl::Currency baseIpi;
        // A code that is not in the table is treated as taxed. For other tax types the rate and
        // base keep their zero start values, and base() is not called, so the auxiliary row's IPI
        // base stays untouched.
        if (!situacaoIpi || NumeroDe(situacaoIpi->Field("CODIGO_TIPO_TRIBUTACAO")) == 1) {
            aliquotaIpiNfe = aliquotaIpi;
            baseIpi = cte ? totalNota : base("BaseCalculoIPI");
        }
        // Bound before valorIpi is recalculated, and the order matters: VALOR_IPI keeps the summed
        // document value while VALOR_IPI_NFE gets base times rate. A base of 200.00 at 5 percent
        // gives 10.00 for the latter, whatever the document said.
        m("VALOR_IPI", valorIpi);
        if (aliquotaIpiNfe > 0)
            valorIpi = baseIpi.Times({aliquotaIpiNfe, 0.01});
        n("ALIQUOTA_IPI_NFE", aliquotaIpiNfe);
        m("BASE_CALCULO_IPI", baseIpi);
        n("CREDITA_IPI", V_Categoria_CreditaIPI);
        // The IPI column keeps the grid's rate even for a code that is not taxed, unlike
        // ALIQUOTA_IPI_NFE, which is then zero.
        n("IPI", aliquotaIpi);
        m("VALOR_IPI_NFE", valorIpi);
        // Bound equal to VALOR_MERCADORIA on purpose of the insert's CASE, which adds VALOR_IPI
        // when the two match and the IPI is positive: 190.00 net with 10.00 of IPI is stored as
        // 200.00.
        m("VALOR_TOTAL", valor - desconto);

        // ICMS.
        const std::string icms = inbound::TresDigitos(a.FieldByName("IcmsPara").AsString());
        db::Params ps;
        ps.CreateParam("CODIGO").SetAsString(icms);
        const auto situacaoIcms = framework::FirstRow(
            "SELECT /*PRG#1753*/ CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA,"
            " CODIGO_TIPO_REDUCAO FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
            " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
            ps);
        // An unknown code counts as taxed, as for IPI. When it is not taxed, rate and value become
        // zero, yet BASE_CALCULO_ICMS below is still filled.
        const bool icmsTributado =
            !situacaoIcms || NumeroDe(situacaoIcms->Field("CODIGO_TIPO_TRIBUTACAO")) == 1;
        const double aliquotaIcms = icmsTributado ? NumeroDe(a.FieldByName("AliquotaIcms")) : 0;
        n("ICMS", aliquotaIcms);
        n("ALIQUOTA_ICMS_NFE", aliquotaIcms);
        m("VALOR_ICMS_NFE", icmsTributado ? moeda("ValorIcms") : rtl::Currency());
        n("CREDITA_ICMS", V_Categoria_CreditaICMS);
        // Here an unknown code gives 0: the ST credit needs a row that was found and that says
        // substitution applies.
        n("CREDITA_ICMS_ST",
          situacaoIcms && NumeroDe(situacaoIcms->Field("SUBSTITUICAO_TRIBUTARIA")) == 1 ? 1 : 0);
        m("BASE_CALCULO_ICMS", cte ? totalNota : base("BaseCalculoIcms"));

        // PIS/COFINS.
        db::Params pc;
        // The single code in CofinsPara governs both PIS and COFINS. The company is part of the
        // query, so a company absent from EMPRESA gives no row, just like an unknown code.
        pc.CreateParam("CODIGO").SetAsString(a.FieldByName("CofinsPara").AsString());
        pc.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
        const auto situacaoPis = framework::FirstRow(
            "SELECT /*PRG#1753*/ S.CODIGO_TIPO_TRIBUTACAO, S.TRIBUTADO_ALIQUOTA_ZERO,"
            " S.INCIDE_CUSTO_MEDIO FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS S,"
            " VELTA_FIS.EMPRESA E WHERE S.CODIGO_SITUACAO_PIS_COFINS = :CODIGO"
            " AND E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
            pc);
        const int tipoTributacao =
            situacaoPis ? static_cast<int>(NumeroDe(situacaoPis->Field("CODIGO_TIPO_TRIBUTACAO")))
                        : 1;
        // Rates and values are zeroed when the code is of a type other than 1, or is taxed at rate
        // zero. An unknown code has type 1 and no row, so its rates and values are kept.
        const bool pisZerado =
            situacaoPis &&
            (tipoTributacao != 1 || NumeroDe(situacaoPis->Field("TRIBUTADO_ALIQUOTA_ZERO")) == 1);
        // For a CT-e the base is taken as summed and a zero stays zero; other documents fall back
        // on the calculated base. Either way the base is stored even when the tax itself is
        // zeroed.
        const rtl::Currency basePis = cte ? moeda("BaseCalculoPIS") : base("BaseCalculoPIS");
        const rtl::Currency baseCofins =
            cte ? moeda("BaseCalculoCofins") : base("BaseCalculoCofins");
        const double aliquotaPis = pisZerado ? 0 : NumeroDe(a.FieldByName("AliquotaPis"));
        const double aliquotaCofins = pisZerado ? 0 : NumeroDe(a.FieldByName("AliquotaCofins"));
        rtl::Currency valorPis = pisZerado ? rtl::Currency() : moeda("ValorPIS");
        rtl::Currency valorCofins = pisZerado ? rtl::Currency() : moeda("ValorCofins");
        // A positive rate replaces the document's value: 1.65 percent of a base of 1000.00 stores
        // 16.50. The summed value survives only where the rate is zero.
        if (aliquotaPis > 0)
            valorPis = basePis.Times({aliquotaPis, 0.01});
        if (aliquotaCofins > 0)
            valorCofins = baseCofins.Times({aliquotaCofins, 0.01});
        // Asks for a row that was found, so an unknown code keeps its values but gives no credit.
        // The one flag feeds both CREDITA_PIS and CREDITA_COFINS.
        const bool credita = !pisZerado && tipoTributacao == 1 && situacaoPis &&
                             NumeroDe(situacaoPis->Field("INCIDE_CUSTO_MEDIO")) == 1;
        n("ALIQUOTA_PIS", aliquotaPis);
        n("ALIQUOTA_PERCENTUAL_PIS", aliquotaPis);
        n("ALIQUOTA_COFINS", aliquotaCofins);
        n("ALIQUOTA_PERCENTUAL_COFINS", aliquotaCofins);
        m("VALOR_PIS_NFE", valorPis);
        m("VALOR_COFINS_NFE", valorCofins);
        m("BASE_CALCULO_PIS", basePis);
        m("BASE_CALCULO_COFINS", baseCofins);
        n("CREDITA_PIS", credita ? 1 : 0);
        n("CREDITA_COFINS", credita ? 1 : 0);

        n("QUANTIDADE_CAIXA", NumeroDe(a.FieldByName("QtdeCxPc")));
        n("REDUCAO_ICMS", NumeroDe(a.FieldByName("ReducaoIcms")));
        t("CODIGO_NATUREZA_OPERACAO", a.FieldByName("CfopPara").AsString());
        t("SITUACAO_ICMS", a.FieldByName("IcmsPara").AsString());
        t("SITUACAO_TRIBUTARIA_IPI", a.FieldByName("IpiPara").AsString());
        t("SITUACAO_PIS_COFINS", a.FieldByName("CofinsPara").AsString());
        n("BASE_CALCULO_ICMS_ST", NumeroDe(a.FieldByName("BaseCalculoIcmsST")));
        n("ALIQUOTA_ICMS_ST", NumeroDe(a.FieldByName("AliquotaIcmsST")));
        n("VALOR_ICMS_ST", NumeroDe(a.FieldByName("ValorIcmsST")));
        // Bound as a variant because null is a valid content here. The type is then set
        // explicitly, since a null value does not tell the database that the parameter is numeric.
        p.CreateParam("FORMATO_ICMS_ST_RETIDO")
            .SetValue(a.FieldByName("FORMATO_ICMS_ST_RETIDO").Value());
        p.ParamByName("FORMATO_ICMS_ST_RETIDO").dataType = db::FieldType::Float;
        for (const char* c : {"BASE_CALCULO_ICMS_ST_RETIDO", "ALIQUOTA_ICMS_ST_RETIDO",
                              "ALIQUOTA_RED_ICMS_ST_RETIDO", "VALOR_ICMS_ST_RETIDO"})
            n(c, NumeroDe(a.FieldByName(c)));
        m("VALOR_DESCONTO_ITEM", desconto);
        n("DESPESAS_ACESSORIAS", NumeroDe(a.FieldByName("DespesasAcessorias")));
        n("VALOR_FRETE", NumeroDe(a.FieldByName("ValorFrete")));
        // Works in reverse: 1 means the taxes were not set automatically. The insert writes it to
        // the three LIBERADO columns for ICMS, IPI and ISS.
        n("IMPOSTO_AUTOMATICO", vImpostoEntradaAutomatico ? 0 : 1);
        // The rule ids exist in the auxiliary row only when IniciaItemAgregado copied them, that
        // is under automatic taxes; otherwise null is bound. They need an explicit type for the
        // same reason as the ST format.
        for (const auto& [parametro, campo] :
             {std::pair{"ID_PARAMETRO_IMP_ENT_ICMS", "id_parametro_imp_ent_ICMS"},
              std::pair{"ID_PARAMETRO_IMP_ENT_IPI", "id_parametro_imp_ent_IPI"},
              std::pair{"ID_PARAMETRO_IMP_ENT_PISCOFINS", "id_parametro_imp_ent_PISCOFINS"}}) {
            p.CreateParam(parametro).SetValue(
                vImpostoEntradaAutomatico ? a.FieldByName(campo).Value() : rtl::Variant::Null());
            p.ParamByName(parametro).dataType = db::FieldType::Float;
        }
        // Columns and SELECT expressions match by position, so a new column needs its expression
        // at the same place. The 19 closing zeros fill PERCENTUAL_DESCONTO to
        // LIBERADO_VALOR_COFINS_NFE. Some parameters serve several columns, such as QUANTIDADE for
        // QUANTIDADE and QUANTIDADE_UND. The MIN subqueries return NULL when the CFOP has no
        // credit row, so the item is still inserted.
        framework::Execute(
            SqlLines({
                "INSERT /*PRG#1753*/ INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA,",
                "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, SEQUENCIAL_NOTA_SAIDA,",
                "  CODIGO_ALMOXARIFADO, APLICACAO_DIRETA, CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA,",
                "  QUANTIDADE, QUANTIDADE_UND, QUANTIDADE_CONVERSAO, VALOR_UNITARIO,",
                "  VALOR_UNITARIO_ITEM, VALOR_MERCADORIA, VALOR_TOTAL, VALOR_IPI, IPI,",
                "  ALIQUOTA_IPI_NFE, BASE_CALCULO_IPI, VALOR_IPI_NFE, CREDITA_IPI, ICMS,",
                "  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, BASE_CALCULO_ICMS, CREDITA_ICMS,",
                "  CREDITA_ICMS_ST, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_PERCENTUAL_PIS,",
                "  ALIQUOTA_PERCENTUAL_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE, BASE_CALCULO_PIS,",
                "  BASE_CALCULO_COFINS, CREDITA_PIS, CREDITA_COFINS, QUANTIDADE_CAIXA,",
                "  REDUCAO_ICMS, ALIQUOTA_REDUCAO_ICMS_ST, CODIGO_NATUREZA_OPERACAO,",
                "  CODIGO_SITUACAO_TRIBUTARIA, SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI,",
                "  SITUACAO_TRIBUTARIA_PIS, SITUACAO_TRIBUTARIA_COFINS, BASE_CALCULO_ICMS_ST,",
                "  ALIQUOTA_ICMS_ST, VALOR_ICMS_ST, FORMATO_ICMS_ST_RETIDO,",
                "  BASE_CALCULO_ICMS_ST_RETIDO, ALIQUOTA_ICMS_ST_RETIDO,",
                "  ALIQUOTA_RED_ICMS_ST_RETIDO, VALOR_ICMS_ST_RETIDO, DESCONTO_NOTA,",
                "  VALOR_DESCONTO_ITEM, DESPESAS_ACESSORIAS, VALOR_FRETE, LIBERADO_VALOR_ICMS_NFE,",
                "  LIBERADO_VALOR_IPI_NFE, LIBERADO_VALOR_ISS, ID_PARAMETRO_IMP_ENT_ICMS,",
                "  ID_PARAMETRO_IMP_ENT_IPI, ID_PARAMETRO_IMP_ENT_PISCOFINS, CODIGO_TIPO_CREDITO,",
                "  CODIGO_BASE_CREDITO, DESTACA_IPI_BASE_CALCULO_ICMS, PERCENTUAL_DESCONTO,",
                "  PERCENTUAL_ACRESCIMO, VALOR_DESCONTO, VALOR_ACRESCIMO, "
                "PERCENTUAL_DESCONTO_ITEM,",
                "  ACRESCIMO_NOTA, CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS,",
                "  VALOR_ISS, TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM,",
                "  VALOR_ORIGINAL_CIAP_BEM, DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO,",
                "  VALOR_IMPOSTO_IMPORTACAO, IOF, LIBERADO_VALOR_PIS_NFE, "
                "LIBERADO_VALOR_COFINS_NFE)",
                "SELECT :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL,",
                "  CASE WHEN :SEQUENCIAL_NOTA_SAIDA = 0 THEN NULL ELSE :SEQUENCIAL_NOTA_SAIDA END,",
                "  :CODIGO_ALMOXARIFADO, :APLICACAO_DIRETA, :CODIGO_UNIDADE_MEDIDA,",
                "  :UNIDADE_ENTRADA, :QUANTIDADE, :QUANTIDADE, :QUANTIDADE_CONVERSAO,",
                "  :VALOR_UNITARIO, :VALOR_UNITARIO_ITEM, :VALOR_MERCADORIA,",
                "  CASE WHEN :VALOR_TOTAL = :VALOR_MERCADORIA AND :VALOR_IPI > 0",
                "       THEN :VALOR_TOTAL + :VALOR_IPI ELSE :VALOR_TOTAL END,",
                "  :VALOR_IPI, :IPI, :ALIQUOTA_IPI_NFE, :BASE_CALCULO_IPI, :VALOR_IPI_NFE,",
                "  :CREDITA_IPI, :ICMS, :ALIQUOTA_ICMS_NFE, :VALOR_ICMS_NFE, :BASE_CALCULO_ICMS,",
                "  :CREDITA_ICMS, :CREDITA_ICMS_ST, :ALIQUOTA_PIS, :ALIQUOTA_COFINS,",
                "  :ALIQUOTA_PERCENTUAL_PIS, :ALIQUOTA_PERCENTUAL_COFINS, :VALOR_PIS_NFE,",
                "  :VALOR_COFINS_NFE, :BASE_CALCULO_PIS, :BASE_CALCULO_COFINS, :CREDITA_PIS,",
                "  :CREDITA_COFINS, :QUANTIDADE_CAIXA, :REDUCAO_ICMS, :REDUCAO_ICMS,",
                "  :CODIGO_NATUREZA_OPERACAO, :SITUACAO_ICMS, :SITUACAO_ICMS,",
                "  :SITUACAO_TRIBUTARIA_IPI, :SITUACAO_PIS_COFINS, :SITUACAO_PIS_COFINS,",
                "  :BASE_CALCULO_ICMS_ST, :ALIQUOTA_ICMS_ST, :VALOR_ICMS_ST,",
                "  :FORMATO_ICMS_ST_RETIDO, :BASE_CALCULO_ICMS_ST_RETIDO, "
                ":ALIQUOTA_ICMS_ST_RETIDO,",
                "  :ALIQUOTA_RED_ICMS_ST_RETIDO, :VALOR_ICMS_ST_RETIDO, 0, :VALOR_DESCONTO_ITEM,",
                "  :DESPESAS_ACESSORIAS, :VALOR_FRETE, :IMPOSTO_AUTOMATICO, :IMPOSTO_AUTOMATICO,",
                "  :IMPOSTO_AUTOMATICO, :ID_PARAMETRO_IMP_ENT_ICMS, :ID_PARAMETRO_IMP_ENT_IPI,",
                "  :ID_PARAMETRO_IMP_ENT_PISCOFINS,",
                "  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM VELTA_FIS.TIPO_CREDITO_CFOP T",
                "    WHERE T.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
                "  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM VELTA_FIS.BASE_CREDITO_CFOP B",
                "    WHERE B.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
                "  (SELECT M.DESTACA_IPI_BASE_CALCULO_ICMS FROM VELTA_MAT.MATERIAL M",
                "    WHERE M.CODIGO_MATERIAL = :CODIGO_MATERIAL),",
                "  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0",
                "  FROM DUAL",
            }),
            p);
        // The item's own bound parameters are handed over, so the remembered CT-e settings equal
        // what was just stored. Once the flag is set, later items skip the work.
        if (cte)
            gravaParametrosCte(categoria, "FRETE", p, vParametroCteGravado);
    }
}

// Copies the fields that the aggregate takes from its opening line and that later lines do not
// change. It needs the auxiliary row in insert state and the grid still on that first line. The
// rule ids are added under automatic taxes, the rates for a CT-e.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::IniciaItemAgregado(
    const std::vector<const char*>& campos) {
    db::MemTable& g = RxMemoryData;
    db::MemTable& a = RxMemoryDataAux;
    std::vector<const char*> copiados = campos;
    if (vImpostoEntradaAutomatico)
        copiados.insert(copiados.end(), {"id_parametro_imp_ent_ICMS", "id_parametro_imp_ent_IPI",
                                         "id_parametro_imp_ent_PISCOFINS"});
    if (TipoDocumentoXML == "CTe")
        copiados.insert(copiados.end(), std::begin(kAliquotas), std::end(kAliquotas));
    for (const char* c : copiados)
        a.FieldByName(c).SetValue(g.FieldByName(c).Value());
}

// Adds the grid's current line to the running aggregate without moving the grid; the caller does
// that. Sums and quantities go into item, while copied fields go straight to the pending auxiliary
// row, where a later line overwrites an earlier one.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::AcumulaLinha(
    inbound::TItemAgregado& item, const std::vector<const char*>& somados,
    const std::vector<const char*>& proprios) {
    db::MemTable& g = RxMemoryData;
    db::MemTable& a = RxMemoryDataAux;
    const auto copia = [&](const char* campo) {
        a.FieldByName(campo).SetValue(g.FieldByName(campo).Value());
    };
    const bool marcada = inbound::LinhaAgrupada(g.FieldByName("AgruparMaterial"));
    for (const char* c : somados)
        item.somas[c] += rtl::Currency::FromDouble(NumeroDe(g.FieldByName(c)));
    const rtl::Currency qtde = rtl::Currency::FromDouble(NumeroDe(g.FieldByName("ProdutoQtde")));
    const rtl::Currency conv =
        rtl::Currency::FromDouble(NumeroDe(g.FieldByName("QuantidadeConvertida")));
    // Unmarked lines of 10 and 5 followed by a marked line of 12 run 10, 15, 12: the marked line
    // restates the quantity, while its amounts were still added above. The converted quantity
    // follows the same rule.
    item.quantidade = marcada ? qtde : item.quantidade + qtde;
    item.convertida = marcada ? conv : item.convertida + conv;
    const double almox = NumeroDe(g.FieldByName("CodigoAlmoxarifado"));
    // An unmarked line sets the warehouse even when it has none; a marked line does so only with a
    // positive code, so it cannot wipe out the one already taken. UltimoAlmoxarifado moves along
    // for the cost rows.
    if (!marcada || almox > 0) {
        copia("CodigoAlmoxarifado");
        UltimoAlmoxarifado = almox;
    }
    // The same protection for units: a blank unit on a marked line leaves the earlier one in
    // place.
    for (const char* c : {"UnidadeMedida", "UnidadeMaterial", "UnidadeEstoque"})
        if (!marcada || !rtl::Trim(g.FieldByName(c).AsString()).empty())
            copia(c);
    // Freight is copied, not added: unmarked lines with 20.00 and 30.00 leave 30.00. In a group
    // made only of marked lines nothing is copied into these fields.
    if (!marcada)
        for (const char* c : {"ValorFrete", "CfopPara", "IcmsPara", "CofinsPara", "IpiPara"})
            copia(c);
    if (TipoDocumentoXML != "CTe")
        for (const char* c : kAliquotas)
            copia(c);
    for (const char* c : proprios)
        copia(c);
}

// Writes the totals gathered in item to the auxiliary row, which is still pending; the caller
// posts it. A column with no sum is written as zero.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::FechaItemAgregado(
    const inbound::TItemAgregado& item, const std::vector<const char*>& somados) {
    db::MemTable& a = RxMemoryDataAux;
    const auto soma = [&item](const char* c) {
        const auto it = item.somas.find(c);
        return it == item.somas.end() ? 0.0 : it->second.ToDouble();
    };
    for (const char* c : somados)
        a.FieldByName(c).SetAsFloat(soma(c));
    a.FieldByName("ProdutoQtde").SetAsFloat(item.quantidade.ToDouble());
    a.FieldByName("QuantidadeConvertida").SetAsFloat(item.convertida.ToDouble());
    // The unit price is derived again from the totals, since the lines' own prices may differ: 10
    // units for 50.00 and 5 for 40.00 give 90 / 15 = 6.00. A total quantity of zero or less gives
    // 0 instead of a division.
    a.FieldByName("ProdutoUnitario")
        .SetAsFloat(item.quantidade > rtl::Currency()
                        ? soma("ProdutoValor") / item.quantidade.ToDouble()
                        : 0);
}

// Taxable base for documents that bring none: value less discount plus accessory expenses plus
// freight, for example 100.00 - 10.00 + 5.00 + 15.00 = 110.00. Each part is brought to cents
// before adding, so the result is built from whole cents. The flag picks how: RoundedTo(2) when
// true, Cents() when false, as GravaItensNota asks.
rtl::Currency TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BaseCalculadaItem(bool metadePar) {
    db::MemTable& a = RxMemoryDataAux;
    const auto centavos = [&a, metadePar](const char* campo) {
        const rtl::Currency v = rtl::CurrencyOf(a.FieldByName(campo).Value());
        return metadePar ? v.RoundedTo(2) : rtl::Currency::FromCents(v.Cents());
    };
    return centavos("ProdutoValor") - centavos("DescontoItem") + centavos("DespesasAcessorias") +
           centavos("ValorFrete");
}

// Returns the aggregate's own base when it is not zero, otherwise the calculated one. The latter
// is also saved in the current auxiliary row, so a later read of the field sees the same figure.
// The row must be posted and current, as it is in step 4.
rtl::Currency TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::BaseItem(const char* campo,
                                                                 rtl::Currency calculada) {
    db::MemTable& a = RxMemoryDataAux;
    const rtl::Currency b = rtl::CurrencyOf(a.FieldByName(campo).Value());
    if (b != rtl::Currency())
        return b;
    a.Edit();
    a.FieldByName(campo).SetAsFloat(calculada.ToDouble());
    a.Post();
    return calculada;
}

// Remembers how the codes of the grid's current line were translated, per entry category. The
// origin code may be blank in the document, and each kind of code treats that differently.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::GravaDeParaLinha(double categoria) {
    db::MemTable& g = RxMemoryData;
    using inbound::DePara;
    inbound::MantemDePara(DePara::NaturezaOperacao, categoria, g.FieldByName("CfopDe").AsString(),
                          g.FieldByName("CfopPara").AsString());
    const std::string icmsDe = rtl::Trim(g.FieldByName("IcmsDe").AsString());
    // A blank ICMS origin is remembered under "000", so the pair still has a key.
    inbound::MantemDePara(DePara::SituacaoIcms, categoria, icmsDe.empty() ? "000" : icmsDe,
                          g.FieldByName("IcmsPara").AsString());
    const std::string ipiDe = rtl::Trim(g.FieldByName("IpiDe").AsString());
    // Both sides go through TresDigitos, so one IPI code written in different lengths is meant to
    // give one pair; a blank origin is remembered under "049".
    inbound::MantemDePara(DePara::SituacaoIpi, categoria,
                          ipiDe.empty() ? "049" : inbound::TresDigitos(ipiDe),
                          inbound::TresDigitos(g.FieldByName("IpiPara").AsString()));
    const std::string cofinsDe = rtl::Trim(g.FieldByName("CofinsDe").AsString());
    // PIS/COFINS has no substitute code: with a blank origin no pair is kept.
    if (!cofinsDe.empty())
        inbound::MantemDePara(DePara::SituacaoPisCofins, categoria, cofinsDe,
                              g.FieldByName("CofinsPara").AsString());
}

// Keeps the settings of the first CT-e item as a template for its category and description, unless
// one is already stored. The caller's flag is passed by reference and is what limits the inserts.
void TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::gravaParametrosCte(double categoria,
                                                                  const std::string& descricao,
                                                                  const db::Params& item,
                                                                  bool& gravado) {
    if (gravado)
        return;
    // Closed before the parameters change, so that Open runs the query with the new category and
    // description.
    Q_parametros_cte.Close();
    Q_parametros_cte.ParamByName("sequencial_categoria_entrada").SetAsFloat(categoria);
    Q_parametros_cte.ParamByName("material_descricao_de").SetAsString(descricao);
    Q_parametros_cte.Open();
    // An existing row is left as it is, not updated. The flag stays false in this case, so the
    // next item repeats the query.
    if (!Q_parametros_cte.IsEmpty())
        return;
    db::Params cp;
    cp.CreateParam("CATEGORIA").SetAsFloat(categoria);
    cp.CreateParam("DESCRICAO").SetAsString(descricao);
    // The names must match those bound in GravaItensNota, as the values are fetched from there by
    // name. Renaming a parameter in the item insert means changing this list and the SQL below
    // too.
    for (const char* c : {"CODIGO_MATERIAL", "CODIGO_UNIDADE_MEDIDA", "SITUACAO_ICMS",
                          "ALIQUOTA_ICMS_NFE", "SITUACAO_TRIBUTARIA_IPI", "ALIQUOTA_IPI_NFE",
                          "SITUACAO_PIS_COFINS", "ALIQUOTA_PIS", "ALIQUOTA_COFINS"})
        cp.CreateParam(c).SetValue(item.ParamByName(c).value);
    framework::Execute(
        "INSERT /*PRG#1753*/ INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE"
        " (ID_PARAMETRO_IMPORT_XML_CTE, SEQUENCIAL_CATEGORIA_ENTRADA,"
        " MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, CST_ICMS,"
        " ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS,"
        " ALIQUOTA_COFINS) VALUES (VELTA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE.NEXTVAL,"
        " :CATEGORIA, UPPER(:DESCRICAO), :CODIGO_MATERIAL, :CODIGO_UNIDADE_MEDIDA,"
        " :SITUACAO_ICMS, :ALIQUOTA_ICMS_NFE, :SITUACAO_TRIBUTARIA_IPI,"
        " :ALIQUOTA_IPI_NFE, :SITUACAO_PIS_COFINS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS)",
        cp);
    // Set only after the insert has returned, so an insert that throws leaves the flag false and a
    // later attempt can still write the row.
    gravado = true;
}
