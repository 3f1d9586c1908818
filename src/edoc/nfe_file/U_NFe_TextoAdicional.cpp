// The added text of a document's complementary information: the ICMS
// discounted in sales to public bodies, the taxed rows of the note and the
// observations of the products' ICMS groups, each row followed by a blank.
#include <cmath>
#include <functional>
#include <string>

#include "edoc/nfe_file/U_NFe_Arquivo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"

using velta::rtl::Variant;

namespace nfe_arquivo {

namespace {

constexpr std::size_t kLimiteTextoAdicional = 4344;

// Null and empty count as 0, so a flag that was never set passes the "== 0" tests further down.
double Num(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// Runs one observation query, raising the step's text on failure.
void Abre(velta::db::Query& q) {
    try {
        // SQL text and parameters must be set before the call; the cause of a failure goes on the
        // second line of the message.
        q.Open();
    } catch (const std::exception& e) {
        throw velta::rtl::Exception(
            std::string(" - Erro ao selecionar as informações adicionais da nota: ") + "\n" +
            e.what());
    }
}

// Runs one observation query, prepared once per connection, calling
// `linha` for each row; raises the step's text on failure.
void ParaCadaLinha(const std::string& sql, const velta::db::Params& params,
                   const std::function<void(const velta::db::Statement&)>& linha) {
    // The try also covers the callback, so an error raised while a row is being turned into text
    // carries the same message as a failed query.
    try {
        velta::db::Statement s = velta::framework::DataBase().Prepare(sql);
        s.Bind(params);
        while (s.Step())
            linha(s);
    } catch (const std::exception& e) {
        throw velta::rtl::Exception(
            std::string(" - Erro ao selecionar as informações adicionais da nota: ") + "\n" +
            e.what());
    }
}

// The pattern 999,999.99 right-aligned to 11 characters, then "." and ","
// exchanged.
std::string ValorOrgaoPublico(velta::rtl::Currency valor) {
    // "1.234,56" has 8 characters and gets three blanks in front; a value longer than 11
    // characters is kept whole.
    std::string t = velta::rtl::FormatCurr("###,##0.00", valor);  // 1.234,56
    while (t.size() < 11)
        t = " " + t;
    return t;
}

// "5101" or "5101.5" for an operation code.
std::string CodigoOperacao(double codigo) {
    // A code equal to its truncated value has no fraction and takes the four-digit form; otherwise
    // one decimal is kept.
    if (codigo == std::trunc(codigo))
        return Zeros(Dec(codigo, 0), 4);
    return Dec(codigo, 1);
}

}  // namespace

// Reads the texts for the whole batch in key list 1 with two queries and files them by note, so
// that TextoAdicional can look them up instead of querying for each document. Key list 1 must be
// filled first. Types other than F and A get an empty result without touching the database.
ObservacoesLote LeObservacoes(Tipo tipo) {
    ObservacoesLote lote;
    if (tipo != Tipo::F && tipo != Tipo::A)
        return lote;
    const velta::db::Params semParametros;
    // DISTINCT folds rows that agree in all the selected columns into one, and sorting by all of
    // them gives a note the same text on each run.
    ParaCadaLinha(
        "SELECT /*PRG#NFE*/ DISTINCT SEQUENCIAL_NOTA_SAIDA, CODIGO_NATUREZA_OPERACAO, "
        "TIPO_IMPOSTO,\n"
        "       BASE_CALCULO, VALOR_IMPOSTO, ALIQUOTA, OBSERVACOES\n"
        "  FROM VELTA_FIS.TRIBUTACAO_SAIDA\n"
        " WHERE SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND TIPO_IMPOSTO IN (1, 3, 4) AND TIPO_TRIBUTACAO = 1\n"
        " ORDER BY SEQUENCIAL_NOTA_SAIDA, TIPO_IMPOSTO, CODIGO_NATUREZA_OPERACAO, BASE_CALCULO,\n"
        "          VALOR_IMPOSTO, ALIQUOTA, OBSERVACOES\n",
        semParametros, [&lote](const velta::db::Statement& q) {
            const int imposto = static_cast<int>(Num(q.Value(2)));
            // The query lets through only 1, 3 and 4, so the last branch stands for 4. A new tax
            // type in the WHERE clause needs its own name here.
            const char* nome = imposto == 1 ? "ICMS" : imposto == 3 ? "PIS" : "COFINS";
            // The first row of a note creates its entry and later rows are added behind it in
            // query order. The observation is limited to 20 characters, and two blanks follow the
            // semicolon.
            lote.tributos[static_cast<long long>(Num(q.Value(0)))] +=
                "Nat. Op.: " + CodigoOperacao(Num(q.Value(1))) +
                " Base Calc. Prod.: " + Moeda(Num(q.Value(3))) + " Valor " + nome +
                " Prod.: " + Moeda(Num(q.Value(4))) + " Aliq.: " + Moeda(Num(q.Value(5))) + " " +
                Corta(velta::rtl::VarToStr(q.Value(6)), 20) + "; " + " ";
        });
    // Only F and A get this far, so the second table is the one for A.
    const std::string itens =
        tipo == Tipo::F ? "VELTA_VEN.ITEM_SAIDA_PRODUTO" : "VELTA_MAT.ITEM_NOTA_SERVICO";
    // Goes from item to product to ICMS group and brings the observations for all categories and
    // states; TextoAdicional later picks those of the note's own. Two products that lead to the
    // same category, state and text give one row.
    ParaCadaLinha(
        "SELECT /*PRG#NFE*/ DISTINCT I.SEQUENCIAL_NOTA_SAIDA, IG.SEQUENCIAL_CATEGORIA_PEDIDO,\n"
        "       UF.UF, IG.OBSERVACAO\n"
        "  FROM " +
            itens +
            " I\n"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
            "  JOIN VELTA_MAT.ESTADO UF ON UF.CODIGO_REGIAO_UF = IG.CODIGO_REGIAO_UF\n"
            " WHERE I.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = "
            "1)\n"
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO IS NOT NULL\n"
            "   AND TRIM(IG.OBSERVACAO) IS NOT NULL\n"
            " ORDER BY 1, 4, 2, 3\n",
        semParametros, [&lote](const velta::db::Statement& q) {
            lote.grupos[static_cast<long long>(Num(q.Value(0)))].push_back(
                {Num(q.Value(1)), velta::rtl::VarToStr(q.Value(2)),
                 velta::rtl::VarToStr(q.Value(3))});
        });
    return lote;
}

// Joins the parts in a fixed order, each depending on the document type, with d giving the columns
// of the document at hand. The batch must have been read by LeObservacoes for the same type; a
// note absent from it simply gets no tax rows or group observations.
std::string TextoAdicional(const Coluna& d, Tipo tipo, double empresa,
                           const ObservacoesLote& lote) {
    (void)empresa;
    std::string texto;
    const double sequencial = Num(d("SEQUENCIAL"));
    if (tipo == Tipo::F && Num(d("VENDA_ORGAO_PUBLICO")) == 1) {
        velta::db::Query q{"Q_infCpl"};
        // NVL turns missing values into 0, so an item without a reduction is taxed on its full
        // base, and one without a rate adds nothing.
        q.SQL().SetText(
            "SELECT /*PRG#NFE*/ NVL(BASE_ICMS, 0) BASE, NVL(PERCENTUAL_REDUCAO_BASE, 0) REDUCAO,\n"
            "       NVL(ALIQUOTA_ICMS_NFE, 0) ALIQUOTA\n"
            "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL\n");
        q.ParamByName("SEQUENCIAL").SetAsFloat(sequencial);
        Abre(q);
        // Each item's reduction and tax to the cent, a half away from zero as
        // the tax is rounded; the sum exact.
        const auto centavos = [](velta::rtl::Currency v) {
            return velta::rtl::Currency::FromCents(v.Cents());
        };
        velta::rtl::Currency soma;
        for (; !q.Eof(); q.Next()) {
            // Base 10.05 with a 50 % reduction: 5.025 rounds to 5.03, leaving 5.02, and 18 % of
            // that is 0.9036, rounded to 0.90. Two such items give 1.80, whereas rounding only the
            // sum would give 1.81.
            const velta::rtl::Currency base = velta::rtl::CurrencyOf(q.FieldByName("BASE").Value());
            const velta::rtl::Currency reduzida =
                base -
                centavos(base.Percent(velta::rtl::CurrencyOf(q.FieldByName("REDUCAO").Value())));
            soma += centavos(
                reduzida.Percent(velta::rtl::CurrencyOf(q.FieldByName("ALIQUOTA").Value())));
        }
        // Written even when the sum is zero, as "0,00" behind seven blanks.
        texto += "VALOR DO ICMS DESCONTADO R$ " + ValorOrgaoPublico(soma) + " ";
    }
    // The same conversion as for the keys in LeObservacoes, so that both sides meet on the same
    // integer.
    const long long chave = static_cast<long long>(sequencial);
    // Both flags have to be 0 or missing for the tax rows to be added.
    if ((tipo == Tipo::F || tipo == Tipo::A) && Num(d("CALCULA_ICMS_SOBRE_FRETE")) == 0 &&
        Num(d("CATEGORIA_SEROSA")) == 0) {
        if (const auto achado = lote.tributos.find(chave); achado != lote.tributos.end())
            texto += achado->second;
    }
    // The category is tested for null first, because Num would turn a missing one into 0 and let
    // it match a group row with category 0.
    if ((tipo == Tipo::F || tipo == Tipo::A) && !d("CATEGORIA").IsNullOrEmpty()) {
        const double categoria = Num(d("CATEGORIA"));
        // Trimmed because the state is compared as an exact string.
        const std::string uf = velta::rtl::Trim(velta::rtl::VarToStr(d("DEST_UF")));
        if (const auto achado = lote.grupos.find(chave); achado != lote.grupos.end())
            for (const ObservacoesLote::Grupo& g : achado->second)
                if (g.categoria == categoria && g.uf == uf)
                    texto += g.observacao + " ";
    }
    // LeObservacoes reads nothing for this type, so the texts are fetched here. The path runs from
    // the return to the original sales notes, and takes the category from their orders and the
    // state from the recipient of this document.
    if (tipo == Tipo::DS) {
        velta::db::Query q{"Q_infCpl"};
        q.SQL().SetText(
            "SELECT /*PRG#NFE*/ DISTINCT IG.OBSERVACAO\n"
            "  FROM VELTA_VEN.DEVOLUCAO_CLIENTE DC\n"
            "  JOIN VELTA_VEN.DEVOLUCAO_CLIENTE_ITEM DI\n"
            "    ON DI.ID_DEVOLUCAO_CLIENTE = DC.ID_DEVOLUCAO_CLIENTE\n"
            "  JOIN VELTA_MAT.NOTA_SAIDA S ON S.SEQUENCIAL_NOTA_SAIDA = DI.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO\n"
            "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = "
            "S.SEQUENCIAL_NOTA_SAIDA\n"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS IG ON IG.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
            "   AND IG.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "  JOIN VELTA_MAT.ESTADO UF ON UF.CODIGO_REGIAO_UF = IG.CODIGO_REGIAO_UF\n"
            " WHERE DC.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL AND UF.UF = :UF\n"
            "   AND TRIM(IG.OBSERVACAO) IS NOT NULL\n"
            " ORDER BY 1\n");
        q.ParamByName("SEQUENCIAL").SetAsFloat(sequencial);
        q.ParamByName("UF").SetAsString(velta::rtl::Trim(velta::rtl::VarToStr(d("DEST_UF"))));
        Abre(q);
        for (; !q.Eof(); q.Next())
            texto += q.FieldByName("OBSERVACAO").AsString() + " ";
    }
    if (tipo == Tipo::FE) {
        // The observation of the cattle parameters' ICMS group for the
        // note's operation, the producer's notes total and the settlement's
        // instalments.
        velta::db::Query q{"Q_infCpl"};
        // TRUNC drops the fraction of the operation code, so 1201.5 finds the group rows stored
        // under 1201.
        q.SQL().SetText(
            "SELECT /*PRG#NFE*/ DISTINCT IG.OBSERVACAO FROM VELTA_VEN.ITEM_GRUPO_ICMS IG\n"
            " WHERE IG.ID_GRUPO_ICMS = :GRUPO\n"
            "   AND IG.CODIGO_NATUREZA_OPERACAO = TRUNC(:NATUREZA)\n"
            "   AND TRIM(IG.OBSERVACAO) IS NOT NULL\n"
            " ORDER BY 1\n");
        q.ParamByName("GRUPO").SetValue(d("GRUPO_ICMS_GADO"));
        q.ParamByName("NATUREZA").SetValue(d("NATUREZA_DEVOLUCAO"));
        Abre(q);
        for (; !q.Eof(); q.Next())
            texto += q.FieldByName("OBSERVACAO").AsString() + "; " + " ";
        velta::db::Query total{"Q_infCpl"};
        // The inner DISTINCT counts a producer's note once: a note of 1000.00 found on two rows
        // would otherwise add 2000.00. Without a rural property, the notes of all properties of
        // that order and entity are summed.
        total.SQL().SetText(
            "SELECT /*PRG#NFE*/ NVL(SUM(VALOR_TOTAL), 0) TOTAL FROM\n"
            "  (SELECT DISTINCT NP.ID_NOTA_PRODUTOR, NP.VALOR_TOTAL FROM VELTA_PEC.NOTA_PRODUTOR "
            "NP\n"
            "    WHERE NP.ID_ORDEM_COMPRA_GADO = :ORDEM AND NP.ID_ENTIDADE = :ENTIDADE\n"
            "      AND (NP.ID_PROPRIEDADE_RURAL = :PROPRIEDADE OR :PROPRIEDADE IS NULL))\n");
        total.ParamByName("ORDEM").SetValue(d("ID_ORDEM_COMPRA_GADO"));
        total.ParamByName("ENTIDADE").SetValue(d("ID_ENTIDADE"));
        total.ParamByName("PROPRIEDADE").SetValue(d("ID_PROPRIEDADE_RURAL"));
        Abre(total);
        // A SUM without GROUP BY returns exactly one row, so no end test is needed, and NVL makes
        // it 0 when there are no notes. The total therefore appears in every FE text.
        texto += "Total NFP.: " + Moeda(total.FieldByName("TOTAL").AsFloat()) + ";";
        velta::db::Query parcelas{"Q_infCpl"};
        parcelas.SQL().SetText(
            "SELECT /*PRG#NFE*/ VALOR, DATA_VENCIMENTO FROM VELTA_PEC.ACERTO_PARCELA\n"
            " WHERE ID_ACERTO = :ACERTO ORDER BY DATA_VENCIMENTO, ID_ACERTO_PARCELA\n");
        parcelas.ParamByName("ACERTO").SetValue(d("ID_ACERTO"));
        Abre(parcelas);
        // The heading is written only if an instalment follows; a null ID_ACERTO matches no row
        // and leaves this part out.
        if (!parcelas.Eof())
            texto += " Desdobramento da(s) NPR(s).:";
        for (; !parcelas.Eof(); parcelas.Next())
            texto += " Vlr.: " + Moeda(parcelas.FieldByName("VALOR").AsFloat()) + " Venc.: " +
                     velta::rtl::FormatDateTime(
                         "dd/mm/yyyy", parcelas.FieldByName("DATA_VENCIMENTO").AsDateTime()) +
                     ";";
    }
    if (tipo == Tipo::DE)
        texto = velta::rtl::Trim(texto);
    if (tipo == Tipo::A || tipo == Tipo::DS) {
        const std::vector<Referenciada> referenciadas = Referenciadas(tipo, sequencial);
        std::string nota;
        if (!referenciadas.empty()) {
            // The first referenced note decides the heading for the whole list, so for type A a
            // list starting with "D" is announced as a return even if other kinds follow.
            nota = tipo == Tipo::DS                    ? "Entrada devolução referente a:"
                   : referenciadas.front().tipo == "D" ? "Saída devolução referente a:"
                                                       : "Nota Complementar referente a:";
            for (const Referenciada& r : referenciadas)
                nota += " Nota fiscal Nro. " + velta::rtl::VarToStr(r.numero) + " emitida em: " +
                        (r.emissao.IsNullOrEmpty()
                             ? std::string()
                             : velta::rtl::FormatDateTime("dd/mm/yyyy", r.emissao.AsDateTime()));
        }
        // The outer Trim removes the joining blank when either the text or the list of notes is
        // empty.
        texto = velta::rtl::Trim(velta::rtl::Trim(texto) + " " + velta::rtl::Trim(nota));
    }
    // The limit applies to the joined text, not to its parts, so long observations use up the room
    // of what follows them.
    return Corta(texto, kLimiteTextoAdicional);
}

}  // namespace nfe_arquivo
