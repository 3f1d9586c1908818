/*
 * Builds fragments of Oracle SQL about purchase orders as text; running them is left to the
 * caller. `oc` is the caller's alias for the order row and is pasted in front of the column names,
 * so it must be an alias and not a value. The pieces lean on one another's aliases: PrazoPagamento
 * reads CP, which JuncoesPrazoPagamento joins. The binds :FORNECEDOR and :DATA_EMISSAO stay open
 * for the final query to fill.
 */
#include "inbound/header/OrdemCompraSql.h"

namespace velta::inbound {

// CNPJs compare by their digits: the registers keep them with and without
// punctuation.
std::string GrupoFornecedorSql(const std::string& parametro) {
    const std::string cnpj = "VELTA.SO_NUMERO(NVL(F.CGC, E.CPF_CNPJ))";
    const std::string matriz = "VELTA.SO_NUMERO(F.CGC_MATRIZ)";
    const std::string alvo = "VELTA.SO_NUMERO(" + parametro + ")";
    const std::string matrizes =
        "SELECT VELTA.SO_NUMERO(F2.CGC_MATRIZ) FROM VELTA_MAT.FORNECEDOR F2"
        " LEFT JOIN VELTA_VEN.ENTIDADE E2 ON E2.ID_ENTIDADE = F2.ID_ENTIDADE"
        " WHERE VELTA.SO_NUMERO(NVL(F2.CGC, E2.CPF_CNPJ)) = " +
        alvo;
    // For a branch B of head office M, the first test finds B, the second its sister branches, the
    // third M itself. The last finds the branches when the invoice's CNPJ is already M's.
    return "SELECT F.CODIGO_FORNECEDOR FROM VELTA_MAT.FORNECEDOR F"
           " LEFT JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = F.ID_ENTIDADE"
           " WHERE " +
           cnpj + " = " + alvo + " OR " + matriz + " IN (" + matrizes + ") OR " + cnpj + " IN (" +
           matrizes + ") OR " + matriz + " = " + alvo;
}

std::string JuncoesPrazoPagamento(const std::string& oc) {
    // Left joins keep an order that has no quotation; CP is then null and PrazoPagamento falls
    // back to the package function.
    return " LEFT JOIN VELTA_MAT.COTACAO_COMPRA CC ON CC.ANO_PROCESSO = " + oc +
           ".ANO_PROCESSO AND CC.NUMERO_PROCESSO = " + oc +
           ".NUMERO_PROCESSO"
           " LEFT JOIN VELTA_MAT.COTACAO_COMPRA_FORNECEDOR CF"
           " ON CF.ID_COTACAO_COMPRA = CC.ID_COTACAO_COMPRA AND CF.CODIGO_FORNECEDOR = " +
           oc +
           ".CODIGO_FORNECEDOR"
           " LEFT JOIN VELTA_MAT.CONDICAO_PAGAMENTO_COMPRA CP"
           " ON CP.ID_CONDICAO_PAGAMENTO_COMPRA = CF.ID_CONDICAO_PAGAMENTO_COMPRA";
}

std::string PrazoPagamento(const std::string& oc) {
    return "SUBSTR(NVL(CP.DESCRICAO, VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO(" + oc +
           ".NUMERO_ORDEM_COMPRA, " + oc + ".ANO_ORDEM_COMPRA)), 1, 40) PRAZO_PAGAMENTO";
}

std::string JuncoesItemAberto(const std::string& oc) {
    // Gives one row per pending item, so an order with three comes back three times. Of 10
    // ordered, 4 received is pending and 10 is not; a null received quantity counts as 0.
    return " JOIN VELTA_MAT.ITEM_COMPRA IC ON IC.ANO_ORDEM_COMPRA = " + oc +
           ".ANO_ORDEM_COMPRA AND IC.NUMERO_ORDEM_COMPRA = " + oc +
           ".NUMERO_ORDEM_COMPRA"
           " AND IC.APROVADO = 1 AND NVL(IC.QUANTIDADE_RECEBIDA, 0) < NVL(IC.QUANTIDADE, 0)"
           " JOIN VELTA_MAT.MATERIAL MA ON MA.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
           " JOIN VELTA_MAT.GRUPO GR ON GR.CODIGO_GRUPO = MA.CODIGO_GRUPO"
           " LEFT JOIN VELTA_MAT.PROCESSO_COMPRA PC ON PC.ANO_PROCESSO = " +
           oc + ".ANO_PROCESSO AND PC.NUMERO_PROCESSO = " + oc + ".NUMERO_PROCESSO";
}

std::string CondicoesOrdemAberta(const std::string& oc) {
    return oc + ".ENVIADA = 1 AND " + oc + ".APROVADO = 'S' AND " + oc +
           ".DATA_BAIXA IS NULL AND " + oc + ".CODIGO_FORNECEDOR IN (" + GrupoFornecedorSql() + ")";
}

std::string ValorIndexado(const std::string& valor, const std::string& oc) {
    // NULLIF turns an index of 0 into null and NVL turns null into 1, so 1500 stays 1500 without
    // an index and becomes 3000 at index 2.
    return "TO_CHAR(" + valor + " * NVL(NULLIF(VELTA_FIN.VALOR_INDICE(" + oc +
           ".CODIGO_INDICE, :DATA_EMISSAO), 0), 1), '999G999G999G999D99')";
}

}  // namespace velta::inbound
