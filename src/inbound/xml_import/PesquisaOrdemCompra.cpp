// The order search of the import forms.

#include "inbound/xml_import/PesquisaOrdemCompra.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "inbound/header/OrdemCompraSql.h"
#include "platform/ui/Application.h"

using velta::framework::SqlLines;

namespace velta::inbound {

// Loads the order query into the shared search form and turns the chosen row into text. The form
// is created on first use and kept, so the query, result column, search mode and width are set
// again on each call.
std::string EscolheOrdemCompra(const rtl::Variant& dataEntrada, double empresa,
                               const std::string& cnpjEmitente) {
    if (F_PesquisaGlobal == nullptr)
        F_PesquisaGlobal = ui::App().CreateForm<TF_PesquisaGlobal>();
    TF_PesquisaGlobal& pesquisa = *F_PesquisaGlobal;
    // Multiplier spliced into the two value columns. NULLIF turns an index value of 0 into null
    // and NVL turns null into 1, so such an order keeps its own amount: a total of 200 shows 1100
    // with index 5.5 and 200 with index 0.
    const char* fator =
        "NVL(NULLIF(VELTA_FIN.VALOR_INDICE(TO_CHAR(O.CODIGO_INDICE), :DATA_ENTRADA), 0), 1)";
    pesquisa.Query.Close();
    // The WHERE drops items received in full, so the pending sum covers open, approved items: 10
    // ordered and 4 received at 3.00 give 18.00 before the multiplier. Because of the SUM, a plain
    // column added to the SELECT must also go into the GROUP BY. "Valor Índice" is the order total
    // without the multiplier.
    pesquisa.Query.SQL().SetText(SqlLines(
        {"SELECT /*PRG#1753*/ SUBSTR(O.ANO_ORDEM_COMPRA || '/' || O.NUMERO_ORDEM_COMPRA, 1, 12)",
         "         \"Ordem Compra\",",
         "       O.NUMERO_ORDEM \"Documento\", O.DATA_EMISSAO \"Data\",",
         "       CASE WHEN P.NUMERO_PROCESSO IS NULL THEN NULL",
         "            ELSE SUBSTR(P.ANO_PROCESSO || '/' || P.NUMERO_PROCESSO, 1, 12) END",
         "         \"Processo Compra\",",
         "       O.PREVISAO_ENTREGA \"Previsão Entrega\",",
         "       TRUNC(SYSDATE) - O.PREVISAO_ENTREGA \"Atraso\",",
         std::string("       TO_CHAR(O.VALOR_TOTAL * ") + fator +
             ", '999G999G999G999D99') \"Valor\",",
         "       TO_CHAR(SUM((I.QUANTIDADE - NVL(I.QUANTIDADE_RECEBIDA, 0)) * I.VALOR_UNITARIO) "
         "* " +
             std::string(fator) + ", '999G999G999G999D99') \"Vr.Pendente\",",
         "       IND.DESCRICAO \"Índice\",",
         "       TO_CHAR(O.VALOR_TOTAL, '999G999G999G999D99') \"Valor Índice\"",
         "  FROM VELTA_MAT.ORDEM_COMPRA O",
         "  JOIN VELTA_MAT.ITEM_COMPRA I ON I.ANO_ORDEM_COMPRA = O.ANO_ORDEM_COMPRA",
         "   AND I.NUMERO_ORDEM_COMPRA = O.NUMERO_ORDEM_COMPRA",
         "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
         "  LEFT JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
         "   AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
         "  LEFT JOIN VELTA_FIN.INDICE IND ON IND.CODIGO_INDICE = O.CODIGO_INDICE",
         "  LEFT JOIN VELTA_MAT.PROCESSO_COMPRA P ON P.ANO_PROCESSO = O.ANO_PROCESSO",
         "   AND P.NUMERO_PROCESSO = O.NUMERO_PROCESSO",
         " WHERE NVL(I.QUANTIDADE_RECEBIDA, 0) < I.QUANTIDADE AND I.APROVADO = 1",
         "   AND O.ENVIADA = 1 AND O.APROVADO = 'S' AND O.DATA_BAIXA IS NULL",
         "   AND O.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND O.CODIGO_FORNECEDOR IN (" + GrupoFornecedorSql(":CGC_FORNECEDOR") + ")",
         " GROUP BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA, O.NUMERO_ORDEM, O.DATA_EMISSAO,",
         "          P.ANO_PROCESSO, P.NUMERO_PROCESSO, O.PREVISAO_ENTREGA, O.VALOR_TOTAL,",
         "          O.CODIGO_INDICE, IND.DESCRICAO",
         " ORDER BY O.ANO_ORDEM_COMPRA, O.NUMERO_ORDEM_COMPRA"}));
    pesquisa.Query.ParamByName("DATA_ENTRADA").SetValue(dataEntrada);
    pesquisa.Query.ParamByName("CODIGO_EMPRESA").SetAsFloat(empresa);
    pesquisa.Query.ParamByName("CGC_FORNECEDOR").SetAsString(cnpjEmitente);
    // Position of "Documento" (NUMERO_ORDEM) in the select list, counted from 1. A column inserted
    // before it would change what this function returns.
    pesquisa.ResultField = 2;
    pesquisa.WordSearch = false;
    pesquisa.SetWidth(750);
    const rtl::Variant escolhido = pesquisa.Open();
    return escolhido.IsNullOrEmpty() ? std::string() : rtl::VarToStr(escolhido);
}

}  // namespace velta::inbound
