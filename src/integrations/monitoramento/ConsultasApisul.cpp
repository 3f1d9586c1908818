/*
 * Builds the Oracle queries from which one load's trip is registered: the load with its carrier
 * and company, its plates, its driver, its delivery stops and the code of its operation type. The
 * functions only return text; the caller binds the parameters and opens the query. Four of them
 * take the same company and load, while the last takes an id that the load's row supplies.
 */
#include "integrations/monitoramento/ConsultasApisul.h"

#include "framework/global/DataBaseAccess.h"

using velta::framework::SqlLines;

namespace velta::integrations::monitoramento {

// Both joins are inner, so a load without a matching carrier or company gives no row at all.
// Plates lose blanks and hyphens: "ABC-1D23" becomes "ABC1D23".
std::string SqlRomaneioApisul() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ R.SEQUENCIAL_ROMANEIO, R.CODIGO_VEICULO, R.CODIGO_MOTORISTA,",
         "       REPLACE(REPLACE(R.PLACA_VEICULO, ' ', ''), '-', '') PLACA_VEICULO,",
         "       R.STATUS_MONITORAMENTO, T.RAZAO_SOCIAL TRANSPORTADORA_NOME,",
         "       T.CGC TRANSPORTADORA_CNPJ, E.CGC CNPJ_EMPRESA, R.DATA_SAIDA, R.HORARIO_SAIDA,",
         "       R.OBSERVACOES, E.UF, R.ID_TIPO_OPERACAO_TRANSP, E.CODIGO_EMPRESA,",
         "       E.RAZAO_SOCIAL, E.ENDERECO, E.NUMERO, E.CIDADE, E.CEP",
         "  FROM VELTA_VEN.ROMANEIO R",
         "  JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
         "R.SEQUENCIAL_TRANSPORTADORA",
         "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
         " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
}

// Gives up to three rows, one per filled plate column of the load. TIPO holds the name of the
// column the plate came from.
std::string SqlVeiculoApisul() {
    const char* const placa[] = {"PLACA_VEICULO", "PLACA_CARRETA", "PLACA_CARRETA2"};
    std::string sql = "SELECT /*PRG#9038*/ * FROM (";
    for (int i = 0; i < 3; ++i) {
        const std::string coluna = placa[i];
        if (i > 0)
            sql += " UNION ALL ";
        // A column name cannot be a bound parameter, so it is joined in from the fixed list above.
        // ORDEM is 1 to 3 in that list's order. TRIM of a blank plate is null in Oracle, which
        // drops that branch's row.
        sql += "SELECT " + std::to_string(i + 1) + " ORDEM, '" + coluna +
               "' TIPO, REPLACE(REPLACE(R." + coluna +
               ", ' ', ''), '-', '') PLACA, R.CODIGO_VEICULO, EQ.UF_PLACA, "
               "EQ.CODIGO_TIPO_FROTA CODIGO_TIPO, TF.DESCRICAO TIPOFROTA, "
               "T.CGC TRANSPORTADORA_CNPJ, EQ.RASTREADOR, EQ.ID_FABRICANTE, "
               "EQ.ID_TIPO_COMUNICACAO FROM VELTA_VEN.ROMANEIO R "
               "LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO "
               "LEFT JOIN VELTA_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO_FROTA = EQ.CODIGO_TIPO_FROTA "
               "LEFT JOIN VELTA_VEN.TRANSPORTADORA T "
               "ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA "
               "WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA "
               "AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO "
               "AND TRIM(R." +
               coluna + ") IS NOT NULL";
    }
    // UNION ALL promises no order of its own; sorting by ORDEM puts PLACA_VEICULO before the two
    // PLACA_CARRETA columns.
    return sql + ") ORDER BY ORDEM\n";
}

// The entity is an outer join: a driver without one still gives a row, with a null CPF_CNPJ_MOTO
// and TIPOMOTORISTA 1, because a null TIPO_ENTIDADE falls to the ELSE.
std::string SqlMotoristaApisul() {
    return SqlLines({"SELECT /*PRG#9038*/ F.NOME MOTORISTA_NOME, EN.CPF_CNPJ CPF_CNPJ_MOTO,",
                     "       CASE WHEN EN.TIPO_ENTIDADE = 'J' THEN 2 ELSE 1 END TIPOMOTORISTA",
                     "  FROM VELTA_VEN.ROMANEIO R",
                     "  JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA",
                     "  LEFT JOIN VELTA_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = F.ID_ENTIDADE",
                     " WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                     "   AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"});
}

// The inner select gives one row per order, the outer one merges orders by CHAVE and loading
// order: two orders of 100 and 250 for the same place and loading order make one stop of 350. The
// 'C' prefix keeps client 15 apart from delivery place 15. NVL2 takes the whole address from one
// source, so a place without a number never borrows the client's. Invoices are summed in a
// subselect because a join would repeat the order's row. Stops with state 'EX' or none are left
// out.
std::string SqlLocalEntregaApisul() {
    return SqlLines(
        {"SELECT /*PRG#9038*/ MAX(CODIGO_CLIENTE) CODIGO_CLIENTE, MAX(NOME_FANTASIA) "
         "NOME_FANTASIA,",
         "       MAX(ENDERECO) ENDERECO, MAX(NUMERO) NUMERO, MAX(MUNICIPIO) MUNICIPIO,",
         "       MAX(BAIRRO) BAIRRO, MAX(ESTADO) ESTADO, MAX(CEP) CEP, SUM(VALOR) VALOR,",
         "       ORDEM_CARREGAMENTO",
         "  FROM (SELECT CL.CODIGO_CLIENTE, CL.NOME_FANTAZIA NOME_FANTASIA,",
         "               CASE WHEN LE.SEQUENCIAL_LOCAL_ENTREGA IS NULL THEN 'C' || "
         "CL.CODIGO_CLIENTE",
         "                    ELSE TO_CHAR(LE.SEQUENCIAL_LOCAL_ENTREGA) END CHAVE,",
         "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.ENDERECO, CL.ENDERECO) ENDERECO,",
         "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.NUMERO, CL.NUMERO) NUMERO,",
         "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.CIDADE, CL.CIDADE) MUNICIPIO,",
         "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.BAIRRO, CL.BAIRRO) BAIRRO,",
         "               NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.UF, CL.UF) ESTADO,",
         "               VELTA.SO_NUMERO(NVL2(LE.SEQUENCIAL_LOCAL_ENTREGA, LE.CEP, CL.CEP)) CEP,",
         "               (SELECT NVL(SUM(NVL(NS.VALOR_TOTAL, 0)), 0) FROM VELTA_MAT.NOTA_SAIDA NS",
         "                 WHERE NS.SEQUENCIAL_PEDIDO = PD.SEQUENCIAL_PEDIDO) VALOR,",
         "               PD.ORDEM_CARREGAMENTO",
         "          FROM VELTA_VEN.PEDIDO PD",
         "          JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = PD.SEQUENCIAL_ROMANEIO",
         "          JOIN VELTA_FIN.CLIENTE CL",
         "            ON CL.CODIGO_CLIENTE = NVL(PD.CODIGO_CLIENTE_REMESSA, PD.CODIGO_CLIENTE)",
         "          LEFT JOIN VELTA_VEN.LOCAL_ENTREGA LE",
         "            ON LE.SEQUENCIAL_LOCAL_ENTREGA = PD.SEQUENCIAL_LOCAL_ENTREGA",
         "         WHERE R.CODIGO_EMPRESA = :CODIGO_EMPRESA",
         "           AND R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)",
         " WHERE NVL(ESTADO, 'EX') <> 'EX'",
         " GROUP BY CHAVE, ORDEM_CARREGAMENTO",
         " ORDER BY ORDEM_CARREGAMENTO DESC, CHAVE"});
}

// The parameter is the ID_TIPO_OPERACAO_TRANSP column of SqlRomaneioApisul's row, so that query
// has to be read first.
std::string SqlTipoOperacaoApisul() {
    return SqlLines({"SELECT /*PRG#9038*/ CODIGO_INTEGRACAO_APISULLOG",
                     "  FROM VELTA_VEN.TIPO_OPERACAO_TRANSP",
                     " WHERE ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP"});
}

}  // namespace velta::integrations::monitoramento
