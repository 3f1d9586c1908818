#include "payables/ReciboPagarSql.h"

namespace velta::payables {

namespace {

// The selected titles T of the creditor `credor` (a parameter or a column).
std::string TitulosDoCredor(const std::string& credor) {
    return " T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 0)"
           " AND NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) = " +
           credor;
}

// ... and of one receipt of it: its settled titles (:<parametro> 1) or its
// open ones (0); Null takes both.
std::string TitulosDoRecibo(const std::string& credor, const std::string& parametro) {
    return TitulosDoCredor(credor) + " AND (:" + parametro + " IS NULL OR (CASE WHEN" +
           " T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END) = :" + parametro + ")";
}

// "day de MONTH de year" of a date expression, the month in capitals.
std::string DataPorExtenso(const std::string& data) {
    return "TO_CHAR(" + data + ", 'DD') || ' de ' || DECODE(TO_CHAR(" + data +
           ", 'MM'), '01', 'JANEIRO', '02', 'FEVEREIRO', '03', 'MARÇO', '04', 'ABRIL', '05',"
           " 'MAIO', '06', 'JUNHO', '07', 'JULHO', '08', 'AGOSTO', '09', 'SETEMBRO', '10',"
           " 'OUTUBRO', '11', 'NOVEMBRO', 'DEZEMBRO') || ' de ' || TO_CHAR(" +
           data + ", 'YYYY')";
}

// The creditor's columns of a title T with its supplier F and client C.
const char* const kCredor =
    " NVL(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_FORNECEDOR,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.RAZAO_SOCIAL ELSE F.RAZAO_SOCIAL END"
    " RAZAO_SOCIAL_FORNECEDOR,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA END"
    " TIPO_PESSOA,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN TRIM(C.ENDERECO || ' ' || C.NUMERO)"
    " ELSE TRIM(F.ENDERECO || ' ' || F.NUMERO) END ENDERECO_FORNECEDOR,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.UF ELSE F.UF END UF,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CIDADE ELSE F.CIDADE END CIDADE_FORNECEDOR,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC ELSE F.CGC END CNPJ,"
    " CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.FONE ELSE F.FONE END FONE,"
    " CASE WHEN (CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.TIPO_PESSOA ELSE F.TIPO_PESSOA"
    " END) = 'J' THEN VELTA.FORMATA_CNPJ(CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC"
    " ELSE F.CGC END) ELSE VELTA.FORMATA_CPF(CASE WHEN T.CODIGO_CLIENTE IS NOT NULL THEN C.CGC"
    " ELSE F.CGC END) END CGC,"
    " CASE WHEN T.CODIGO_CLIENTE IS NULL THEN F.CODIGO_BANCO END CODIGO_BANCO,"
    " CASE WHEN T.CODIGO_CLIENTE IS NULL AND F.CODIGO_AGENCIA IS NOT NULL THEN"
    " F.CODIGO_AGENCIA || '-' || F.DIGITO_AGENCIA END CODIGO_AGENCIA,"
    " CASE WHEN T.CODIGO_CLIENTE IS NULL AND F.CONTA_CORRENTE_FORNECEDOR IS NOT NULL THEN"
    " F.CONTA_CORRENTE_FORNECEDOR || '-' || F.DIGITO_CONTA_CORRENTE END"
    " CONTA_CORRENTE_FORNECEDOR,";
const char* const kCredorJuncoes =
    " LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
    " LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE";

// Settlement types that count as payments on a receipt.
const char* const kTipoPagamento = " AND TB.PAGAR = 1 AND TB.TIPO IN ('B', 'C', 'D')";

// The payments, invoice payments, reversed movements, reversals and rebate
// occurrences of the creditor's selected titles: TIPO, DOCUMENTO, DATA and
// VALOR (a reversal counts against the payment it reverses).
std::string LinhasPagamento() {
    const std::string credor = TitulosDoRecibo(":codigo_fornecedor", "baixa_liquidada");
    const auto estorno = [](bool reversao) {
        return std::string(
                   " SELECT TB.DESCRICAO TIPO,"
                   " '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO,") +
               (reversao ? " E.DATA DATA, -P.VALOR_LIQUIDO VALOR"
                         : " M.DATA DATA, P.VALOR_LIQUIDO VALOR") +
               " FROM VELTA_FIN.ESTORNO_PAGAMENTO E"
               " JOIN VELTA_FIN.ESTORNO_PAGAMENTO_TITULO P ON P.ID_ESTORNO_PAGAMENTO ="
               " E.ID_ESTORNO_PAGAMENTO"
               " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR ="
               " P.SEQUENCIAL_TITULO_PAGAR"
               " LEFT JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"
               " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO = E." +
               (reversao ? "ID_MOVIMENTO_GERADO" : "ID_MOVIMENTO_ESTORNADO");
    };
    return " SELECT TB.DESCRICAO TIPO,"
           " '(' || M.CODIGO_ESPECIE_MOVIMENTO || ') ' || M.DOCUMENTO DOCUMENTO,"
           " P.DATA DATA, P.VALOR_LIQUIDO VALOR"
           " FROM VELTA_FIN.PAGAMENTO_TITULO P"
           " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
           " LEFT JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"
           " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO ="
           " P.SEQUENCIAL_MOVIMENTO_BANCARIO"
           " WHERE" +
           credor +
           " UNION ALL"
           " SELECT TB.DESCRICAO TIPO, '(' || ES.CODIGO_ESPECIE || ') ' || T.NUMERO_TITULO"
           " DOCUMENTO, P.DATA DATA, P.VALOR_LIQUIDO VALOR"
           " FROM VELTA_FIN.PAGAMENTO_FATURA P"
           " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
           " LEFT JOIN VELTA_FIN.ESPECIE_TITULO ES ON ES.SEQUENCIAL_ESPECIE_TITULO ="
           " T.SEQUENCIAL_ESPECIE_TITULO"
           " LEFT JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"
           " WHERE" +
           credor + " UNION ALL" + estorno(false) + " WHERE" + credor + " UNION ALL" +
           estorno(true) + " WHERE" + credor +
           " UNION ALL"
           " SELECT O.DESCRICAO TIPO, '(OCOR.)' DOCUMENTO, H.DATA DATA,"
           " TO_NUMBER(H.COMPLEMENTO) VALOR"
           " FROM VELTA_FIN.HISTORICO_OCORRENCIA H"
           " JOIN VELTA_FIN.OCORRENCIA_PAGAR O ON O.ID_OCORRENCIA_PAGAR = H.ID_OCORRENCIA_PAGAR"
           " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = H.SEQUENCIAL_TITULO_PAGAR"
           " WHERE O.COMPLEMENTO = 1 AND O.TIPO_COMPLEMENTO = 'N' AND O.ATUALIZA_TITULO = 1"
           " AND O.CAMPO_MODIFICACAO = 'A' AND" +
           credor;
}

// A payment of the day for the history of a receipt: table P of the
// payments of kind `fatura` (invoice payments) or of bank payments.
std::string PagamentoDoDia(bool fatura) {
    const std::string contagem = [] {
        std::string s;
        for (const char* tabela : {"VELTA_FIN.PAGAMENTO_TITULO", "VELTA_FIN.PAGAMENTO_FATURA"}) {
            s += std::string(s.empty() ? " (" : " + ") + "(SELECT COUNT(*) FROM " + tabela +
                 " Q JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = Q.CODIGO_TIPO_BAIXA"
                 " WHERE Q.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR" +
                 kTipoPagamento + ")";
        }
        return s + ") QTD_BAIXAS,";
    }();
    std::string s = " SELECT P.DATA DATA_PAGAMENTO, T.DATA_BAIXA, P.VALOR_LIQUIDO VALOR," +
                    contagem + " TB.CODIGO_TIPO_BAIXA, TB.DESCRICAO TIPO_DESCRICAO,";
    if (fatura) {
        s += " T.NUMERO_TITULO DOCUMENTO, 0 CODIGO_BANCO, B.NOME NOME_BANCO,"
             " CASE WHEN T.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1 THEN I1.CIFRA ELSE IN1.CIFRA"
             " END CIFRA, 1 FATURA,";
    } else {
        s += " M.DOCUMENTO DOCUMENTO, NVL(CC.CODIGO_BANCO, 0) CODIGO_BANCO, B.NOME NOME_BANCO,"
             " I.CIFRA CIFRA, 0 FATURA,";
    }
    s += " T.SEQUENCIAL_TITULO_PAGAR, T.NUMERO_TITULO, P.OBSERVACAO, P.DATA_CRIACAO"
         " FROM " +
         std::string(fatura ? "VELTA_FIN.PAGAMENTO_FATURA" : "VELTA_FIN.PAGAMENTO_TITULO") +
         " P"
         " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = P.SEQUENCIAL_TITULO_PAGAR"
         " JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA";
    if (fatura) {
        s += " CROSS JOIN VELTA.CONFIG_VELTA CFG"
             " LEFT JOIN VELTA_FIN.INDICE I1 ON I1.CODIGO_INDICE = CFG.MOEDA_ESTRANGEIRA1"
             " LEFT JOIN VELTA_FIN.INDICE IN1 ON IN1.CODIGO_INDICE = CFG.MOEDA_NACIONAL"
             " LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = 0";
    } else {
        s += " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO M ON M.SEQUENCIAL_MOVIMENTO_BANCARIO ="
             " P.SEQUENCIAL_MOVIMENTO_BANCARIO"
             " LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE ="
             " M.SEQUENCIAL_CONTA_CORRENTE"
             " LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = CC.CODIGO_BANCO"
             " LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = P.MOEDA_PAGAMENTO";
    }
    s += " WHERE TRUNC(P.DATA) = TRUNC(:Data)" + std::string(kTipoPagamento) + " AND" +
         TitulosDoRecibo(":CODIGO_FORNECEDOR", "BAIXA_LIQUIDADA");
    return s;
}

}  // namespace

std::string SqlEmpresaRecibo(bool formatados) {
    std::string s =
        "SELECT /*PRG #4043*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.UF,"
        " TRIM(E.ENDERECO || ' ' || E.NUMERO) FILIAL, E.CIDADE || '-' || E.CEP ENDERECO,"
        " E.CIDADE, E.CIDADE || ' - ' || E.UF CIDADE_UF, E.TELEFONE FAX, E.CGC,"
        " E.INSCRICAO_ESTADUAL";
    if (formatados)
        s += ", CASE WHEN NVL(E.TIPO_PESSOA, 'J') = 'J' THEN VELTA.FORMATA_CNPJ(E.CGC)"
             " ELSE VELTA.FORMATA_CPF(E.CGC) END CGC_FORMATADO,"
             " VELTA.FORMATA_RG_INSCRICAO(E.INSCRICAO_ESTADUAL, NVL(E.TIPO_PESSOA, 'J'), E.UF)"
             " INSCRICAO_ESTADUAL_FORMATADO";
    return s + " FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA";
}

std::string SqlRecibo() {
    // The day of layouts C and D: only titles paid on it take part.
    const std::string dia =
        "CASE WHEN NVL(CFG.IMPRIME_RECIBO_PAGAR, ' ') IN ('LAYOUT_C', 'LAYOUT_D')"
        " THEN TRUNC(:data) END";
    std::string grupo;
    for (const char* coluna :
         {"RAZAO_SOCIAL_FORNECEDOR", "TIPO_PESSOA", "ENDERECO_FORNECEDOR", "UF",
          "CIDADE_FORNECEDOR", "CNPJ", "FONE", "CGC", "CODIGO_BANCO", "CODIGO_AGENCIA",
          "CONTA_CORRENTE_FORNECEDOR", "RAZAO_SOCIAL_EMPRESA", "CIDADE_EMPRESA", "DIA"})
        grupo += std::string(", MAX(Y.") + coluna + ") " + coluna;
    return "SELECT /*PRG #4043*/ " + DataPorExtenso("NVL(TRUNC(:data), TRUNC(SYSDATE))") +
           " ATUAL_EMISSAO, X.*,"
           " VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO(X.CODIGO_FORNECEDOR, X.DIA,"
           " X.BAIXA_LIQUIDADA) NUMERO_TITULO,"
           " TRIM(VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO(X.CODIGO_FORNECEDOR, X.DIA,"
           " X.BAIXA_LIQUIDADA)) EMISSAO,"
           " VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO(X.CODIGO_FORNECEDOR, X.DIA,"
           " X.BAIXA_LIQUIDADA) VENCIMENTO,"
           " TRIM(VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO(X.CODIGO_FORNECEDOR,"
           " X.DIA, X.BAIXA_LIQUIDADA)) OBSERVACAO,"
           " (SELECT SUM(T.VALOR) FROM VELTA_FIN.TITULO_PAGAR T WHERE" +
           TitulosDoCredor("X.CODIGO_FORNECEDOR") +
           ") VALOR_TITULO,"
           " 0 SEQUENCIAL_TITULO_PAGAR, :LISTA_VALOR_LIQUIDADO LISTA_VALOR_LIQUIDADO"
           " FROM (SELECT Y.CODIGO_FORNECEDOR, Y.CODIGO_EMPRESA, Y.BAIXA_LIQUIDADA" +
           grupo + " FROM (SELECT" + kCredor +
           " E.CODIGO_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,"
           " CASE WHEN T.DATA_BAIXA IS NULL THEN 0 ELSE 1 END BAIXA_LIQUIDADA, " +
           dia +
           " DIA"
           " FROM VELTA_FIN.TITULO_PAGAR T"
           " JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA" +
           kCredorJuncoes +
           " CROSS JOIN VELTA.CONFIG_VELTA CFG"
           " WHERE T.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
           " WHERE CHAVE = 0)"
           " AND T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)"
           " AND (NVL(CFG.IMPRIME_RECIBO_PAGAR, ' ') NOT IN ('LAYOUT_C', 'LAYOUT_D')"
           " OR EXISTS (SELECT 1 FROM VELTA_FIN.PAGAMENTO_TITULO P"
           " WHERE P.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR"
           " AND TRUNC(P.DATA) = TRUNC(:data)))) Y"
           " GROUP BY Y.CODIGO_FORNECEDOR, Y.CODIGO_EMPRESA, Y.BAIXA_LIQUIDADA) X"
           " ORDER BY X.RAZAO_SOCIAL_FORNECEDOR, X.CODIGO_FORNECEDOR, X.CODIGO_EMPRESA,"
           " X.BAIXA_LIQUIDADA DESC";
}

std::string SqlHistoricoPagamentoRecibo() {
    return "SELECT /*PRG #4044*/ X.DATA_PAGAMENTO, X.DATA_BAIXA,"
           " SUM(X.VALOR) OVER () TOTAL_VALOR_LIQUIDO, X.QTD_BAIXAS,"
           " X.TIPO_DESCRICAO || CASE WHEN X.CODIGO_TIPO_BAIXA = 29 THEN ''"
           " ELSE ' Nº ' || X.DOCUMENTO END || ' do Banco ' || X.CODIGO_BANCO || ' - ' ||"
           " X.NOME_BANCO || CASE WHEN X.FATURA = 1 OR COUNT(*) OVER (PARTITION BY"
           " X.SEQUENCIAL_TITULO_PAGAR) > 1 THEN ' no valor de ' || X.CIFRA ||"
           " TO_CHAR(X.VALOR, 'FM99G999G990D00') END DESCRICAO,"
           " X.SEQUENCIAL_TITULO_PAGAR, 'Título No. ' || X.NUMERO_TITULO || ': ' NUMERO_TITULO,"
           " X.OBSERVACAO"
           " FROM (" +
           PagamentoDoDia(false) + " UNION ALL" + PagamentoDoDia(true) +
           ") X ORDER BY X.NUMERO_TITULO, X.SEQUENCIAL_TITULO_PAGAR, X.DATA_PAGAMENTO,"
           " X.DATA_CRIACAO";
}

std::string SqlReciboLayoutA() {
    const std::string hoje = "TRUNC(SYSDATE)";
    const std::string atraso =
        "GREATEST(TRUNC(NVL(T.DATA_BAIXA, SYSDATE)) - TRUNC(T.DATA_VENCIMENTO), 0)";
    return "SELECT /*PRG #4043*/ Z.*, Z.RAZAO_SOCIAL_FORNECEDOR RAZAO_SOCIAL,"
           " Z.ENDERECO_FORNECEDOR ENDERECO, Z.CIDADE_FORNECEDOR CIDADE FROM ("
           "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.NUMERO_TITULO, T.DATA_VENCIMENTO,"
           " T.VALOR_LIQUIDO," +
           std::string(kCredor) +
           " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CIDADE CIDADE_EMPRESA,"
           " UPPER(E.CIDADE) || ', ' || " +
           DataPorExtenso("T.DATA_VENCIMENTO") +
           " DATA_VENCIMENTO_DESC,"
           " 'Recebemos de ' || UPPER(E.RAZAO_SOCIAL) RECEBEMOS_DE,"
           " CASE WHEN T.VALOR = T.VALOR_LIQUIDO THEN 0 ELSE " +
           atraso +
           " * NVL(T.MULTA, 0) END"
           " + CASE WHEN " +
           hoje + " > TRUNC(T.DATA_VENCIMENTO_ORIGINAL) THEN (" + hoje +
           " - TRUNC(T.DATA_VENCIMENTO_ORIGINAL)) * NVL(T.MORA_DIARIA, 0) ELSE 0 END"
           " + NVL(T.VALOR_JUROS, 0) ACRESCIMOS,"
           " CASE WHEN T.VALOR = T.VALOR_LIQUIDO THEN 0 ELSE " +
           atraso +
           " * NVL(T.DESCONTO, 0) END + NVL(T.ABATIMENTO, 0)"
           " + CASE WHEN TRUNC(T.DATA_VENCIMENTO_ORIGINAL) > " +
           hoje + " THEN NVL(T.DESCONTO_DIARIO, 0) * (TRUNC(T.DATA_VENCIMENTO_ORIGINAL) - " + hoje +
           ") ELSE 0 END DESCONTOS"
           " FROM (SELECT V.*, VELTA_FIN.VALOR_LIQUIDO_PAGAR(V.SEQUENCIAL_TITULO_PAGAR)"
           " VALOR_LIQUIDO FROM VELTA_FIN.V_TITULO_PAGAR V"
           " WHERE V.SEQUENCIAL_TITULO_PAGAR IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN"
           " WHERE CHAVE = 0)) T"
           " JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA" +
           kCredorJuncoes + ") Z ORDER BY Z.NUMERO_TITULO, Z.SEQUENCIAL_TITULO_PAGAR";
}

std::string SqlFormaPagamentoRecibo() {
    return "SELECT /*PRG #4043*/ 'Tipo: ' || RPAD(NVL(X.TIPO, ' '), 30) TIPO,"
           " 'Documento: ' || RPAD(NVL(X.DOCUMENTO, ' '), 35) DOCUMENTO,"
           " 'Data: ' || TO_CHAR(X.DATA, 'dd/mm/yyyy') DATA,"
           " 'Valor : ' || TO_CHAR(X.VALOR, 'FM99G999G990D00') VALOR,"
           " :lista_valor_liquidado LISTA_VALOR_LIQUIDADO"
           " FROM (" +
           LinhasPagamento() + ") X ORDER BY X.DATA";
}

std::string SqlPagamentoRecibo() {
    return "SELECT /*PRG #4043*/ NVL(SUM(X.VALOR), 0) VALOR_PAGO FROM (" + LinhasPagamento() +
           ") X";
}

std::string SqlUltimoPagamentoRecibo() {
    std::string s = "SELECT /*PRG #4043*/ MAX(X.DATA) DATA_PAGAMENTO FROM (";
    bool primeiro = true;
    for (const char* tabela : {"VELTA_FIN.PAGAMENTO_TITULO", "VELTA_FIN.PAGAMENTO_FATURA"}) {
        if (!primeiro)
            s += " UNION ALL";
        primeiro = false;
        s += std::string(" SELECT P.DATA FROM ") + tabela +
             " P JOIN VELTA_FIN.TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = P.CODIGO_TIPO_BAIXA"
             " WHERE P.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR" +
             kTipoPagamento;
    }
    return s + ") X";
}

}  // namespace velta::payables
