// The legacy import save's items: lines of one material merged into one
// item group, each group's item row with the credit decisions of its tax
// situations and the base fallbacks, the cost distribution of a
// direct-application item from the linked orders, the CT-e's import
// parameters, and the payable titles of the new invoice.

#include <cmath>

#include "framework/global/CommercialChecks.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/InboundTax.h"
#include "framework/global/Lookups.h"
#include "inbound/xml_import/GravacaoFinanceiroImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;
using inbound::NumeroDe;

namespace {

// Amounts that AgrupaItens adds up over the lines of a group. Both memory tables are addressed by
// these same names, so a field listed here has to exist in RxMemoryData and in RxMemoryDataAux.
const char* const kSomados[] = {
    "ProdutoValor", "ProdutoQtde",       "QuantidadeConvertida", "BaseCalculoIcms",
    "ValorIcms",    "BaseCalculoIcmsST", "ValorIcmsST",          "BaseCalculoIPI",
    "ValorIPI",     "BaseCalculoPIS",    "BaseCalculoCofins",    "ValorPIS",
    "ValorCofins",  "DescontoItem",      "DespesasAcessorias",   "ValorFrete"};
// Fields a group takes from its first line and keeps. When a later line of the same material has
// another CfopPara or CodigoAlmoxarifado, its amounts still join the group, but the first line's
// codes go to the item row.
const char* const kDaPrimeira[] = {
    "ProdutoPara",    "DescricaoProdutoPara", "CfopPara",       "IcmsPara",
    "IpiPara",        "CofinsPara",           "UnidadeMedida",  "UnidadeMaterial",
    "FatorConversao", "CodigoAlmoxarifado",   "AplicacaoDireta"};
// Rates are copied, not summed: adding 18 and 18 over two lines would give 36. Which line supplies
// them depends on the document type, decided in AgrupaItens.
const char* const kAliquotas[] = {"AliquotaIPI", "AliquotaPis", "AliquotaCofins", "AliquotaIcms",
                                  "AliquotaIcmsST"};

double Campo(const db::Dataset& d, const char* campo) {
    return NumeroDe(d.FieldByName(campo));
}

// A stored amount of the row to the cent, a tie to the even cent.
rtl::Currency CentavosCampo(const db::Dataset& d, const char* campo) {
    return rtl::CurrencyOf(d.FieldByName(campo).Value()).RoundedTo(2);
}

// Compares two material codes as numbers when both parse, so "007" and " 7" are the same material.
// If either one is not numeric the untrimmed texts must be equal, including case.
bool MesmoMaterial(const std::string& a, const std::string& b) {
    double x = 0, y = 0;
    if (rtl::TryStrToFloat(rtl::Trim(a), x) && rtl::TryStrToFloat(rtl::Trim(b), y))
        return x == y;
    return a == b;
}

}  // namespace

// Walks RxMemoryData once and turns a run of adjacent lines with the same ProdutoPara into one row
// of RxMemoryDataAux. Only neighbours merge, so the result depends on the order of the lines:
// codes 5, 5, 8 give two groups, while 5, 8, 5 give three. GravaItens works from the rows left
// here, so the grouping has to come first.
void TF_Nota_Entrada_DE_PARA_Produtos::AgrupaItens() {
    db::MemTable& linhas = RxMemoryData;
    db::MemTable& grupos = RxMemoryDataAux;
    grupos.Close();
    grupos.Open();
    // A category flagged as NOTA_COMPLEMENTO accepts a converted quantity of 0, since GravaItem
    // has its own handling for that case. With no category loaded the flag is off and a zero
    // quantity stops the save.
    const bool complemento = q_CategoriaEntrada.Active() && !q_CategoriaEntrada.IsEmpty() &&
                             NumeroDe(q_CategoriaEntrada.FieldByName("NOTA_COMPLEMENTO")) == 1;
    const bool nfe = TipoDocumentoImportacao != "CTe";
    linhas.First();
    while (!linhas.Eof()) {
        const db::Field& convertida = linhas.FieldByName("QuantidadeConvertida");
        // A null quantity is refused even for a complement note; a zero is refused only outside
        // one. Abort leaves the method at once, so the groups after this point are not built.
        if (convertida.IsNull() || (!complemento && convertida.AsFloat() == 0)) {
            MessageBox(std::string("Atenção! Existem itens sem quantidade informada!") + "\r\n" +
                           "Para gravar o item é necessário que a quantidade esteja "
                           "preenchida! Por Favor Verifique os itens!",
                       "Informação", MB_OK | MB_ICONINFORMATION);
            rtl::Abort();
        }
        // Before the group made just before it.
        grupos.Insert();
        for (const char* c : kDaPrimeira)
            grupos.FieldByName(c).SetValue(linhas.FieldByName(c).Value());
        // The sums start from 0 because the inner loop adds the group's first line as well;
        // copying that line's amounts here would count it twice.
        for (const char* c : kSomados)
            grupos.FieldByName(c).SetAsFloat(0);
        for (const char* c : kAliquotas)
            grupos.FieldByName(c).SetValue(linhas.FieldByName(c).Value());
        const std::string codigo = linhas.FieldByName("ProdutoPara").AsString();
        descricaoLinhaCte_ = linhas.FieldByName("ProdutoDescricao").AsString();
        // The first pass compares the group's first line with its own code, so at least that line
        // is consumed and the outer loop moves on. The end-of-table test comes first, before the
        // current line is read.
        while (!linhas.Eof() &&
               MesmoMaterial(linhas.FieldByName("ProdutoPara").AsString(), codigo)) {
            for (const char* c : kSomados)
                grupos.FieldByName(c).SetAsFloat(Campo(grupos, c) + Campo(linhas, c));
            // Overwritten by each line, so the group ends with the reduction of its last line,
            // whatever the document type.
            grupos.FieldByName("ReducaoIcms").SetValue(linhas.FieldByName("ReducaoIcms").Value());
            // For documents other than a CT-e the last line's rates win: lines at 12 and then 18
            // leave the group at 18. A CT-e keeps the rates copied from the first line before this
            // loop.
            if (nfe)
                for (const char* c : kAliquotas)
                    grupos.FieldByName(c).SetValue(linhas.FieldByName(c).Value());
            // When the walk ends this holds the description of the last line read, which belongs
            // to the last group made. Since a new group goes in ahead of the older ones, that
            // group is also the first one GravaItens reaches, and gravaParametrosCte pairs this
            // description with its item. Changing the insertion order would tie the description to
            // another material.
            descricaoLinhaCte_ = linhas.FieldByName("ProdutoDescricao").AsString();
            linhas.Next();
        }
        // The unit price comes from the merged totals, not from any single line: 10 units for
        // 50.00 plus 5 units for 40.00 give 90.00 / 15 = 6.00. A group without a positive quantity
        // gets 0 instead of a division by zero.
        const double qtde = Campo(grupos, "ProdutoQtde");
        grupos.FieldByName("ProdutoUnitario")
            .SetAsFloat(qtde > 0 ? Campo(grupos, "ProdutoValor") / qtde : 0);
        grupos.Post();
    }
}

// Looks for a stock row that joins the warehouse and the material; that row is what permits the
// pair. On failure it tells the user and returns false, leaving it to the caller to stop the save,
// unlike validaUnidadeMedida, which aborts by itself.
bool TF_Nota_Entrada_DE_PARA_Produtos::verificaAlmoxarifadoMaterial(double almoxarifado,
                                                                    double material) {
    db::Params p;
    p.CreateParam("ALMOX").SetAsFloat(almoxarifado);
    p.CreateParam("MATERIAL").SetAsFloat(material);
    if (framework::FirstRow("SELECT 1 FROM VELTA_MAT.ESTOQUE WHERE CODIGO_ALMOXARIFADO = :ALMOX"
                            "   AND CODIGO_MATERIAL = :MATERIAL",
                            p))
        return true;
    MessageDlg("ATENÇÃO: O almoxarifado " + inbound::NumeroTexto(almoxarifado) +
                   " não está permitido para o material/produto " + inbound::NumeroTexto(material) +
                   "!\r\n" +
                   "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
               MsgDlgType::mtInformation, mbOK);
    return false;
}

// Returns normally only when the unit is registered. Otherwise it shows the message and aborts, so
// the caller has no result to test.
void TF_Nota_Entrada_DE_PARA_Produtos::validaUnidadeMedida(const std::string& unidade) {
    db::Params p;
    p.CreateParam("UNIDADE").SetAsString(unidade);
    if (framework::FirstRow("SELECT 1 FROM VELTA_MAT.UNIDADE_MEDIDA"
                            " WHERE CODIGO_UNIDADE_MEDIDA = :UNIDADE",
                            p))
        return;
    MessageBox("Unidade de Medida informada não existe! Por Favor verifique!", "Nota Entrada",
               MB_OK | MB_ICONINFORMATION);
    rtl::Abort();
}

// Saves the groups one by one, with the current row of RxMemoryDataAux as the shared input:
// GravaItem, GravaDistribuicao and this loop all use the same cursor, so none of the called
// methods may move it.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaItens(double sequencial) {
    // One CT-e parameter row at most per save.
    parametroCteGravado_ = false;
    db::MemTable& g = RxMemoryDataAux;
    for (g.First(); !g.Eof(); g.Next()) {
        // Has to come first: it draws sequencialItem_ and inserts the item row, and
        // gravaParametrosCte then reads that row back by this number.
        GravaItem(sequencial);
        if (TipoDocumentoImportacao == "CTe")
            gravaParametrosCte();
        if (NumeroDe(g.FieldByName("AplicacaoDireta")) == 1)
            GravaDistribuicao(sequencial, sequencialItem_);
    }
}

// Builds the parameters of one ITEM_ENTRADA row from the current group and inserts it. The
// warehouse and unit checks abort before anything is written for the item. The tax blocks then
// decide credit or no credit, and bases that came as 0 are filled in along the way, partly in the
// group row itself.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaItem(double sequencial) {
    db::MemTable& g = RxMemoryDataAux;
    sequencialItem_ = ProximoValorSequencia("VELTA_MAT.SQ_ITEM_ENTRADA");
    const std::string material = g.FieldByName("ProdutoPara").AsString();
    if (!verificaAlmoxarifadoMaterial(Campo(g, "CodigoAlmoxarifado"), rtl::StrToFloat(material)))
        rtl::Abort();
    const std::string unidade = g.FieldByName("UnidadeMaterial").AsString();
    validaUnidadeMedida(unidade);

    const rtl::Currency valor = rtl::CurrencyOf(g.FieldByName("ProdutoValor").Value());
    const rtl::Currency desconto = rtl::CurrencyOf(g.FieldByName("DescontoItem").Value());
    const double convertida = Campo(g, "QuantidadeConvertida");
    // Replacement base for a tax base that came as 0: goods less discount plus expenses and
    // freight, each rounded to the cent before the sum. Goods of 100.0050, a discount of 10.0150
    // and expenses of 5.00 give 100.00 - 10.02 + 5.00 = 94.98, as ties go to the even cent.
    const rtl::Currency base = valor.RoundedTo(2) - desconto.RoundedTo(2) +
                               CentavosCampo(g, "DespesasAcessorias") +
                               CentavosCampo(g, "ValorFrete");
    // The base fallbacks below write into the group row, which needs edit state. A row already
    // being edited or inserted is left as it is, and the Post further down closes the edit.
    if (g.State() == db::DatasetState::Browse)
        g.Edit();

    db::Params p;
    // Both helpers create a new parameter in p under the name used in the INSERT. A value that
    // must change later is therefore set through ParamByName, as is done for the ICMS and IPI
    // bases.
    const auto n = [&p](const char* nome, double v) { p.CreateParam(nome).SetAsFloat(v); };
    const auto t = [&p](const char* nome, const std::string& v) {
        p.CreateParam(nome).SetAsString(v);
    };
    // Looks up one tax situation with its own parameter list, so CODIGO does not end up among the
    // parameters of the INSERT. The result is empty when the code is not registered, and the
    // callers test for that before reading a field.
    const auto situacao = [](const char* sql, const std::string& codigo) {
        db::Params q;
        q.CreateParam("CODIGO").SetAsString(codigo);
        return framework::FirstRow(sql, q);
    };

    // IPI.
    const auto ipi = situacao(
        "SELECT CODIGO_TIPO_TRIBUTACAO FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI"
        " WHERE CODIGO_SITUACAO_IPI = :CODIGO",
        inbound::CodigoTresDigitos(g.FieldByName("IpiPara").AsString()));
    // Credit is refused only when the situation exists and its type is not 1; an unregistered code
    // falls into the credit branch. Without credit the tax amount goes to VALOR_IPI and rate and
    // base are 0; with credit VALOR_IPI is 0 and rate and base are filled. VALOR_IPI_NFE receives
    // the document's amount in both cases.
    if (ipi && NumeroDe(ipi->Field("CODIGO_TIPO_TRIBUTACAO")) != 1) {
        n("VALOR_IPI", Campo(g, "ValorIPI"));
        n("CREDITA_IPI", 0);
        n("ALIQUOTA_IPI_NFE", 0);
        n("BASE_CALCULO_IPI", 0);
    } else {
        n("VALOR_IPI", 0);
        n("CREDITA_IPI", 1);
        n("ALIQUOTA_IPI_NFE", Campo(g, "AliquotaIPI"));
        if (Campo(g, "BaseCalculoIPI") == 0)
            g.FieldByName("BaseCalculoIPI").SetAsFloat(base.ToDouble());
        n("BASE_CALCULO_IPI", Campo(g, "BaseCalculoIPI"));
        // This method only ever raises the flag, here and in the ICMS, ST and PIS/COFINS blocks,
        // so a single credited tax on one item is enough to leave it set for the whole save.
        geraCustoMedio = true;
    }

    // ICMS.
    const auto icms = situacao(
        "SELECT CODIGO_TIPO_TRIBUTACAO, SUBSTITUICAO_TRIBUTARIA FROM VELTA_FIS.SITUACAO_TRIBUTARIA"
        " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO",
        inbound::CodigoTresDigitos(g.FieldByName("IcmsPara").AsString()));
    // Same rule as for IPI: type 1 or an unregistered code gives credit. Here the refused case
    // also zeroes the tax amount, while the base is still recorded further down.
    if (icms && NumeroDe(icms->Field("CODIGO_TIPO_TRIBUTACAO")) != 1) {
        n("ICMS", 0);
        n("ALIQUOTA_ICMS_NFE", 0);
        n("VALOR_ICMS_NFE", 0);
        n("CREDITA_ICMS", 0);
    } else {
        n("ICMS", Campo(g, "AliquotaIcms"));
        n("ALIQUOTA_ICMS_NFE", Campo(g, "AliquotaIcms"));
        n("VALOR_ICMS_NFE", Campo(g, "ValorIcms"));
        n("CREDITA_ICMS", 1);
        geraCustoMedio = true;
    }
    // Substitution credit is decided apart from the ICMS credit, so an item may have one without
    // the other. Here an unregistered code means no credit, the reverse of the plain ICMS rule.
    const bool st = icms && NumeroDe(icms->Field("SUBSTITUICAO_TRIBUTARIA")) == 1;
    n("CREDITA_ICMS_ST", st ? 1 : 0);
    if (st)
        geraCustoMedio = true;
    if (Campo(g, "BaseCalculoIcms") == 0)
        g.FieldByName("BaseCalculoIcms").SetAsFloat(base.ToDouble());
    n("BASE_CALCULO_ICMS", Campo(g, "BaseCalculoIcms"));

    // PIS/COFINS.
    const auto pis = situacao(
        "SELECT CODIGO_TIPO_TRIBUTACAO, TRIBUTADO_ALIQUOTA_ZERO"
        "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS WHERE CODIGO_SITUACAO_PIS_COFINS = "
        ":CODIGO",
        g.FieldByName("CofinsPara").AsString());
    // Type 1 alone is not enough here: a situation taxed at a zero rate also loses the credit. One
    // decision serves PIS and COFINS together, and the code is looked up as it stands, without the
    // three-digit form used for IPI and ICMS.
    if (pis && (NumeroDe(pis->Field("CODIGO_TIPO_TRIBUTACAO")) != 1 ||
                NumeroDe(pis->Field("TRIBUTADO_ALIQUOTA_ZERO")) == 1)) {
        for (const char* c :
             {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "ALIQUOTA_PERCENTUAL_PIS", "VALOR_PIS_NFE",
              "ALIQUOTA_PERCENTUAL_COFINS", "VALOR_COFINS_NFE", "CREDITA_COFINS", "CREDITA_PIS"})
            n(c, 0);
    } else {
        n("ALIQUOTA_PIS", Campo(g, "AliquotaPis"));
        n("ALIQUOTA_PERCENTUAL_PIS", Campo(g, "AliquotaPis"));
        n("ALIQUOTA_COFINS", Campo(g, "AliquotaCofins"));
        n("ALIQUOTA_PERCENTUAL_COFINS", Campo(g, "AliquotaCofins"));
        n("VALOR_PIS_NFE", Campo(g, "ValorPIS"));
        n("VALOR_COFINS_NFE", Campo(g, "ValorCofins"));
        n("CREDITA_PIS", 1);
        n("CREDITA_COFINS", 1);
        geraCustoMedio = true;
    }
    if (Campo(g, "BaseCalculoPIS") == 0) {
        g.FieldByName("BaseCalculoPIS").SetAsFloat(base.ToDouble());
        g.FieldByName("BaseCalculoCofins").SetAsFloat(base.ToDouble());
    }
    // What is still 0 takes the goods less the item's discount.
    const auto fallback = [&](double v) { return v != 0 ? v : (valor - desconto).ToDouble(); };
    n("BASE_CALCULO_PIS", fallback(Campo(g, "BaseCalculoPIS")));
    n("BASE_CALCULO_COFINS", fallback(Campo(g, "BaseCalculoCofins")));
    p.ParamByName("BASE_CALCULO_ICMS").SetAsFloat(fallback(Campo(g, "BaseCalculoIcms")));
    n("BASE_CALCULO_ICMS_ST", fallback(Campo(g, "BaseCalculoIcmsST")));
    p.ParamByName("BASE_CALCULO_IPI")
        .SetAsFloat(fallback(p.ParamByName("BASE_CALCULO_IPI").AsFloat()));
    g.Post();

    n("SEQUENCIAL_ITEM_ENTRADA", sequencialItem_);
    n("SEQUENCIAL_NOTA_ENTRADA", sequencial);
    t("CODIGO_MATERIAL", material);
    n("CODIGO_ALMOXARIFADO", Campo(g, "CodigoAlmoxarifado"));
    n("APLICACAO_DIRETA", Campo(g, "AplicacaoDireta"));
    t("CODIGO_UNIDADE_MEDIDA", unidade);
    // QUANTIDADE is in the material's unit and QUANTIDADE_CONVERSAO holds the quantity of the
    // document. For 10 boxes worth 120.00, converted to 60 pieces with a discount of 20.00:
    // QUANTIDADE 60, QUANTIDADE_CONVERSAO 10, VALOR_MERCADORIA 100.00, VALOR_UNITARIO 2.00 and
    // VALOR_UNITARIO_ITEM 12.00. Both unit prices are before the discount. A converted quantity of
    // 0, possible in a complement note, makes both quantities 0 and VALOR_UNITARIO the full
    // 120.00.
    n("QUANTIDADE", convertida > 0 ? convertida : 0);
    n("QUANTIDADE_CONVERSAO", convertida > 0 ? Campo(g, "ProdutoQtde") : 0);
    n("VALOR_MERCADORIA", (valor - desconto).ToDouble());
    n("VALOR_UNITARIO", convertida > 0 ? valor.ToDouble() / convertida : valor.ToDouble());
    n("VALOR_UNITARIO_ITEM", Campo(g, "ProdutoUnitario"));
    n("VALOR_DESCONTO_ITEM", desconto.ToDouble());
    n("DESPESAS_ACESSORIAS", Campo(g, "DespesasAcessorias"));
    n("VALOR_FRETE", Campo(g, "ValorFrete"));
    t("CODIGO_NATUREZA_OPERACAO", g.FieldByName("CfopPara").AsString());
    t("SITUACAO_ICMS", g.FieldByName("IcmsPara").AsString());
    t("SITUACAO_TRIBUTARIA_IPI", g.FieldByName("IpiPara").AsString());
    t("SITUACAO_PIS_COFINS", g.FieldByName("CofinsPara").AsString());
    n("IPI", Campo(g, "AliquotaIPI"));
    n("VALOR_IPI_NFE", Campo(g, "ValorIPI"));
    n("REDUCAO_ICMS", Campo(g, "ReducaoIcms"));
    n("ALIQUOTA_ICMS_ST", Campo(g, "AliquotaIcmsST"));
    n("VALOR_ICMS_ST", Campo(g, "ValorIcmsST"));
    // Columns and select list match by position, so a new column needs its value at the same place
    // in the list. The constants at the end are zeros from PERCENTUAL_DESCONTO to IOF and ones for
    // the LIBERADO_ columns. MIN in the two subqueries yields one value even when the CFOP has
    // several credit rows, and NULL when it has none.
    framework::Execute(
        SqlLines({
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA,",
            "  SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, APLICACAO_DIRETA,",
            "  CODIGO_UNIDADE_MEDIDA, UNIDADE_ENTRADA, QUANTIDADE, QUANTIDADE_UND,",
            "  QUANTIDADE_CONVERSAO, VALOR_MERCADORIA, VALOR_TOTAL, VALOR_UNITARIO,",
            "  VALOR_UNITARIO_ITEM, VALOR_DESCONTO_ITEM, DESCONTO_NOTA, DESPESAS_ACESSORIAS,",
            "  VALOR_FRETE, CODIGO_NATUREZA_OPERACAO, CODIGO_SITUACAO_TRIBUTARIA,",
            "  SITUACAO_TRIBUTARIA_ICMS, SITUACAO_TRIBUTARIA_IPI, SITUACAO_TRIBUTARIA_PIS,",
            "  SITUACAO_TRIBUTARIA_COFINS, IPI, VALOR_IPI_NFE, REDUCAO_ICMS,",
            "  ALIQUOTA_REDUCAO_ICMS_ST, BASE_CALCULO_ICMS_ST, ALIQUOTA_ICMS_ST, VALOR_ICMS_ST,",
            "  VALOR_IPI, CREDITA_IPI, ALIQUOTA_IPI_NFE, BASE_CALCULO_IPI, ICMS,",
            "  ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, CREDITA_ICMS, CREDITA_ICMS_ST,",
            "  BASE_CALCULO_ICMS, ALIQUOTA_PIS, ALIQUOTA_COFINS, ALIQUOTA_PERCENTUAL_PIS,",
            "  ALIQUOTA_PERCENTUAL_COFINS, VALOR_PIS_NFE, VALOR_COFINS_NFE, CREDITA_PIS,",
            "  CREDITA_COFINS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, CODIGO_TIPO_CREDITO,",
            "  CODIGO_BASE_CREDITO, PERCENTUAL_DESCONTO, PERCENTUAL_ACRESCIMO, VALOR_DESCONTO,",
            "  VALOR_ACRESCIMO, PERCENTUAL_DESCONTO_ITEM, ACRESCIMO_NOTA,",
            "  CREDITO_PRESUMIDO_PIS_COFINS, BASE_CALCULO_ISS, ALIQUOTA_ISS, VALOR_ISS,",
            "  TRIBUTACAO_ALTERADA_MANUAL, NUMERO_PARCELA_CIAP_BEM, VALOR_ORIGINAL_CIAP_BEM,",
            "  DESTACA_IPI_BASE_CALCULO_ICMS, DESPESAS_ADUANEIRAS, BASE_CALCULO_IMPORTACAO,",
            "  VALOR_IMPOSTO_IMPORTACAO, IOF, LIBERADO_VALOR_ICMS_NFE, LIBERADO_VALOR_IPI_NFE,",
            "  LIBERADO_VALOR_PIS_NFE, LIBERADO_VALOR_COFINS_NFE, LIBERADO_VALOR_ISS)",
            "SELECT :SEQUENCIAL_ITEM_ENTRADA, :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL,",
            "  :CODIGO_ALMOXARIFADO, :APLICACAO_DIRETA, :CODIGO_UNIDADE_MEDIDA,",
            "  :CODIGO_UNIDADE_MEDIDA, :QUANTIDADE, :QUANTIDADE, :QUANTIDADE_CONVERSAO,",
            "  :VALOR_MERCADORIA, :VALOR_MERCADORIA, :VALOR_UNITARIO, :VALOR_UNITARIO_ITEM,",
            "  :VALOR_DESCONTO_ITEM, 0, :DESPESAS_ACESSORIAS, :VALOR_FRETE,",
            "  :CODIGO_NATUREZA_OPERACAO, :SITUACAO_ICMS, :SITUACAO_ICMS,",
            "  :SITUACAO_TRIBUTARIA_IPI, :SITUACAO_PIS_COFINS, :SITUACAO_PIS_COFINS, :IPI,",
            "  :VALOR_IPI_NFE, :REDUCAO_ICMS, :REDUCAO_ICMS, :BASE_CALCULO_ICMS_ST,",
            "  :ALIQUOTA_ICMS_ST, :VALOR_ICMS_ST, :VALOR_IPI, :CREDITA_IPI, :ALIQUOTA_IPI_NFE,",
            "  :BASE_CALCULO_IPI, :ICMS, :ALIQUOTA_ICMS_NFE, :VALOR_ICMS_NFE, :CREDITA_ICMS,",
            "  :CREDITA_ICMS_ST, :BASE_CALCULO_ICMS, :ALIQUOTA_PIS, :ALIQUOTA_COFINS,",
            "  :ALIQUOTA_PERCENTUAL_PIS, :ALIQUOTA_PERCENTUAL_COFINS, :VALOR_PIS_NFE,",
            "  :VALOR_COFINS_NFE, :CREDITA_PIS, :CREDITA_COFINS, :BASE_CALCULO_PIS,",
            "  :BASE_CALCULO_COFINS,",
            "  (SELECT MIN(T.CODIGO_TIPO_CREDITO) FROM VELTA_FIS.TIPO_CREDITO_CFOP T",
            "    WHERE T.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
            "  (SELECT MIN(B.CODIGO_BASE_CREDITO) FROM VELTA_FIS.BASE_CREDITO_CFOP B",
            "    WHERE B.CODIGO_NATUREZA_OPERACAO = :CODIGO_NATUREZA_OPERACAO),",
            "  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1",
            "  FROM DUAL",
        }),
        p);
}

// Splits the current group's net value over the commitments and cost objects of the linked orders,
// in proportion to what those orders hold for the same material. Without linked orders, or when
// their amounts add up to 0, it writes no rows. The rows are tied to the invoice, material and
// warehouse.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaDistribuicao(double sequencial, double) {
    db::MemTable& g = RxMemoryDataAux;
    const std::vector<std::string> ordens = OrdensMemo();
    if (ordens.empty())
        return;
    db::Params p;
    // FiltroOrdens receives p as well, so the order parameters must be in it before the copy into
    // the query below. The returned condition is joined straight onto "AND" in both statements and
    // has to bring its own separator.
    const std::string filtro = inbound::FiltroOrdens("I", ordens, p);
    p.CreateParam("MATERIAL").SetAsString(g.FieldByName("ProdutoPara").AsString());
    // A direct order has its own cost rows, and their amounts set the proportions. For other
    // orders the item totals are grouped by the purchase request's commitment and cost object; the
    // LEFT JOIN keeps an item without a request, whose commitment and cost object are then NULL.
    const std::string sql =
        ordemCompraDireta
            ? "SELECT I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO,"
              "       SUM(C.VALOR) VALOR"
              "  FROM VELTA_MAT.ITEM_COMPRA_CUSTO C"
              "  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ID_ITEM_COMPRA = C.ID_ITEM_COMPRA"
              " WHERE I.CODIGO_MATERIAL = :MATERIAL AND" +
                  filtro + " GROUP BY I.CODIGO_MATERIAL, C.CODIGO_EMPENHO, C.CODIGO_OBJETO_CUSTO"
            : "SELECT I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO,"
              "       SUM(I.VALOR_TOTAL) VALOR"
              "  FROM VELTA_MAT.ITEM_COMPRA I"
              "  LEFT JOIN VELTA_MAT.SOLICITACAO_COMPRA S ON S.ID_ITEM_COMPRA = I.ID_ITEM_COMPRA"
              " WHERE I.CODIGO_MATERIAL = :MATERIAL AND" +
                  filtro + " GROUP BY I.CODIGO_MATERIAL, S.CODIGO_EMPENHO, S.CODIGO_OBJETO_CUSTO";
    db::Query q("Q_CotasOrdem");
    q.SQL().SetText(sql);
    for (int i = 0; i < p.Count(); ++i)
        q.ParamByName(p[i].name).SetValue(p[i].value);
    q.Open();
    // A first pass is needed for the total, because no share can be worked out before all parts
    // are known. A total of 0 ends the method here, before it would serve as the divisor.
    rtl::Currency total;
    for (q.First(); !q.Eof(); q.Next())
        total += rtl::CurrencyOf(q.FieldByName("VALOR").Value());
    if (total == rtl::Currency())
        return;
    for (q.First(); !q.Eof(); q.Next()) {
        const rtl::Currency parte = rtl::CurrencyOf(q.FieldByName("VALOR").Value());
        // Each amount's share of the order line, to the cent.
        const auto cota = [&](const char* campo) {
            return ParteProporcional(rtl::CurrencyOf(g.FieldByName(campo).Value()), parte, total);
        };
        db::Params r;
        r.CreateParam("ID").SetAsFloat(
            ProximoValorSequencia("VELTA_MAT.SQ_OBJETO_CUSTO_ITEM_ENTRADA"));
        r.CreateParam("MATERIAL").SetValue(q.FieldByName("CODIGO_MATERIAL").Value());
        r.CreateParam("ALMOX").SetAsFloat(Campo(g, "CodigoAlmoxarifado"));
        r.CreateParam("NOTA").SetAsFloat(sequencial);
        const double objeto = NumeroDe(q.FieldByName("CODIGO_OBJETO_CUSTO"));
        // A cost object that reads as 0 is stored as NULL, so the row does not point to an object
        // numbered 0.
        r.CreateParam("OBJETO").SetValue(objeto == 0 ? rtl::Variant::Null() : rtl::Variant(objeto));
        r.CreateParam("EMPENHO").SetValue(q.FieldByName("CODIGO_EMPENHO").Value());
        // The four amounts are shared out separately and then combined. With order parts of 300.00
        // and 100.00, goods of 100.00, a discount of 10.00 and freight of 6.00, the first row gets
        // 75.00 - 7.50 + 4.50 = 72.00 and the second 25.00 - 2.50 + 1.50 = 24.00, together the net
        // 96.00.
        r.CreateParam("VALOR").SetAsFloat((cota("ProdutoValor") - cota("DescontoItem") +
                                           cota("DespesasAcessorias") + cota("ValorFrete"))
                                              .ToDouble());
        framework::Execute(
            "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
            " CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, SEQUENCIAL_NOTA_ENTRADA, CODIGO_OBJETO_CUSTO,"
            " CODIGO_EMPENHO, VALOR)"
            " VALUES (:ID, :MATERIAL, :ALMOX, :NOTA, :OBJETO, :EMPENHO, :VALOR)",
            r);
    }
}

// Records how a CT-e line description was mapped for this entry category, copying material, unit,
// tax situations and rates from the item row just saved. The rates are therefore those left by
// GravaItem's credit decisions: a tax without credit is recorded with rate 0.
void TF_Nota_Entrada_DE_PARA_Produtos::gravaParametrosCte() {
    db::Params p;
    p.CreateParam("CATEGORIA").SetValue(SeqCategoriaEntrada());
    p.CreateParam("DESCRICAO").SetAsString(descricaoLinhaCte_);
    // The description is compared without regard to case, and the INSERT stores it in upper case.
    // The join means that a parameter whose material is no longer registered does not count as
    // existing.
    const char* consulta =
        "SELECT 1 FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE P"
        "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = P.CODIGO_MATERIAL"
        " WHERE P.SEQUENCIAL_CATEGORIA_ENTRADA = :CATEGORIA"
        "   AND UPPER(P.MATERIAL_DESCRICAO_DE) = UPPER(:DESCRICAO)";
    // The flag is tested first, which spares the query once a row has been written. An existing
    // parameter is left untouched, and no sequence number is drawn for it.
    if (parametroCteGravado_ || framework::FirstRow(consulta, p))
        return;
    p.CreateParam("ITEM").SetAsFloat(sequencialItem_);
    p.CreateParam("ID").SetAsFloat(ProximoValorSequencia("VELTA_MAT.SQ_PARAMETRO_IMPORT_XML_CTE"));
    framework::Execute(
        SqlLines({"BEGIN",
                  "  INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE,",
                  "    SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL,",
                  "    UNIDADE_MEDIDA, CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI,",
                  "    CST_PIS_COFINS, ALIQUOTA_PIS, ALIQUOTA_COFINS)",
                  "  SELECT :ID, :CATEGORIA, UPPER(:DESCRICAO), I.CODIGO_MATERIAL,",
                  "    I.CODIGO_UNIDADE_MEDIDA, I.CODIGO_SITUACAO_TRIBUTARIA, I.ALIQUOTA_ICMS_NFE,",
                  "    I.SITUACAO_TRIBUTARIA_IPI, I.ALIQUOTA_IPI_NFE, I.SITUACAO_TRIBUTARIA_PIS,",
                  "    I.ALIQUOTA_PIS, I.ALIQUOTA_COFINS",
                  "    FROM VELTA_MAT.ITEM_ENTRADA I WHERE I.SEQUENCIAL_ITEM_ENTRADA = :ITEM;",
                  "END;"}),
        p);
    parametroCteGravado_ = true;
}

// Creates one payable title per row of RxMTitulos, then its cost rows. An import without titles is
// valid and simply returns.
void TF_Nota_Entrada_DE_PARA_Produtos::GravaTitulos(double sequencial) {
    if (!RxMTitulos.Active() || RxMTitulos.IsEmpty())
        return;
    const double empresa = Origem != nullptr ? Origem->codEmpresa : 0;
    db::Params pl;
    pl.CreateParam("USUARIO").SetAsString(rtl::Trim(UsuarioBanco()));
    pl.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    // Chooses the billing company in steps: the user's own setting for this company, then the
    // company's general setting, and finally the company itself when both are missing. MIN over no
    // rows gives NULL, which is what lets NVL move on to the second step.
    const auto local = framework::FirstRow(
        SqlLines({"SELECT NVL((SELECT MIN(P.CODIGO_EMPRESA_LOCAL)",
                  "  FROM VELTA_FIN.PARAMETRO_LOCAL_COBRANCA P",
                  " WHERE P.USUARIO = :USUARIO AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA),",
                  "  (SELECT MIN(F.CODIGO_EMPRESA_LOCAL_TIT_PAGAR) FROM VELTA_FIN.PARAMETROS F",
                  "    WHERE F.CODIGO_EMPRESA = :CODIGO_EMPRESA)) LOCAL FROM DUAL"}),
        pl);
    const double empresaLocal =
        local && !local->Field("LOCAL").IsNullOrEmpty() ? NumeroDe(local->Field("LOCAL")) : empresa;
    db::MemTable& t = RxMTitulos;
    // The order decides the numbering: for invoice 123 the earliest due date becomes 123-1 and the
    // next 123-2. Another index would hand the suffixes out differently.
    t.SetIndexFieldNames("DataVencimento");
    int n = 0;
    for (t.First(); !t.Eof(); t.Next()) {
        ++n;
        const rtl::Variant entidade =
            RetornaValorCampo("velta_mat.fornecedor", "id_entidade", "codigo_fornecedor", "",
                              t.FieldByName("Fornecedor").Value());
        // The supplier must lead to an entity, and that entity must be active; both are checked
        // before a title number is drawn. A missing entity raises an error with the supplier's
        // code, while an inactive one shows its own message and then aborts.
        if (entidade.IsNullOrEmpty())
            throw rtl::Exception("Fornecedor " + t.FieldByName("Fornecedor").AsString() +
                                 " do título não encontrado.");
        if (EntidadeAtiva(NumeroDe(entidade)) == 0) {
            MessageDlg(
                "Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o "
                "Cadastro de Entidades! ",
                MsgDlgType::mtError, mbOK);
            rtl::Abort();
        }
        inbound::TituloImportacao novo;
        novo.titulo = ProximoValorSequencia("VELTA_FIN.SQ_TITULO_PAGAR");
        novo.fornecedor = NumeroDe(t.FieldByName("Fornecedor"));
        novo.emissao = rtl::DateOf(edt_Data.Date());
        novo.vencimento = rtl::DateOf(t.FieldByName("DataVencimento").AsDateTime());
        // The value as the grid shows it: two decimals.
        novo.valor =
            rtl::Currency::FromCents(rtl::CurrencyOf(t.FieldByName("Valor").Value()).Cents());
        novo.numero = NumeroNota + "-" + std::to_string(n);
        novo.empresa = empresa;
        novo.nota = sequencial;
        novo.empresaLocal = empresaLocal;
        // The title goes in before its costs, which are generated for the number just drawn. Both
        // calls receive the same invoice number, through novo.nota here and directly in the next
        // one.
        inbound::InsereTituloImportacao(novo);
        inbound::GeraCustoTituloImportacao(sequencial, novo.titulo,
                                           t.FieldByName("Aprovado").AsString());
    }
}
