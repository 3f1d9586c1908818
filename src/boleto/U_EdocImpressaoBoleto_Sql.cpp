// The selection texts of the slip form: one row per title with everything a
// slip needs. The laser text serves billing and the receivable titles; the
// standalone text serves the consoles while their NF-e or NFS-e tab shows.
// Sections "CRITERIO-00" (titles of key 10) and "CRITERIO-01" (invoices of
// key 9) are switched by the run.

#include <string>

#include "boleto/U_EdocImpressaoBoleto.h"

namespace {

std::string Juntar(std::initializer_list<const char*> linhas) {
    std::string sql;
    for (const char* l : linhas) {
        sql += l;
        sql += '\n';
    }
    return sql;
}

// The title's instalment (VELTA_FIN.PARCELA): its place among the titles of
// its invoice by due date, then by sequence, at least three digits, "001"
// for a title of no invoice. On a server each call of each row would be a
// trip back to the client; a count per title over its invoice's titles
// would read an invoice of n titles n times, so the places of every title
// of the selected titles' invoices come from one windowed read (PA).
const char* const kParcela =
    "LPAD(TO_CHAR(GREATEST(NVL(PA.PARCELA, 0), 1)),"
    " GREATEST(3, LENGTH(TO_CHAR(GREATEST(NVL(PA.PARCELA, 0), 1)))), '0')";

// A title counts, on each invoice it belongs to, the titles of that invoice
// due before it (or on the same day with a sequence not above its own); a
// title without a due date counts none and is counted by none.
const char* const kParcelas =
    "  LEFT JOIN (SELECT LP.SEQUENCIAL_TITULO_RECEBER, SUM(LP.LUGAR) PARCELA\n"
    "               FROM (SELECT PO.SEQUENCIAL_TITULO_RECEBER,\n"
    "                            COUNT(1) OVER (PARTITION BY PO.SEQUENCIAL_NOTA_SAIDA\n"
    "                                           ORDER BY O.DATA_VENCIMENTO,\n"
    "                                                    O.SEQUENCIAL_TITULO_RECEBER) LUGAR\n"
    "                       FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER PO\n"
    "                       JOIN VELTA_FIN.TITULO_RECEBER O\n"
    "                         ON O.SEQUENCIAL_TITULO_RECEBER = PO.SEQUENCIAL_TITULO_RECEBER\n"
    "                      WHERE O.DATA_VENCIMENTO IS NOT NULL\n"
    "                        AND PO.SEQUENCIAL_NOTA_SAIDA IN (\n"
    "                            SELECT PT.SEQUENCIAL_NOTA_SAIDA\n"
    "                              FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER PT\n"
    "                             WHERE 1 = 1\n"
    "         /*CRITERIO-00(I)*/ AND PT.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM "
    "VELTA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/\n"
    "         /*CRITERIO-01(I)*/ AND PT.SEQUENCIAL_TITULO_RECEBER IN (SELECT "
    "R9.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R9 WHERE "
    "R9.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 9)) "
    "/*CRITERIO-01(F)*/\n"
    "                            )) LP\n"
    "              GROUP BY LP.SEQUENCIAL_TITULO_RECEBER) PA\n"
    "         ON PA.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n";

}  // namespace

std::string TF_eDocImpressaoBoleto::SqlSelecao(bool avulso) const {
    // The account (A) is the title's own when it has one, else the bank's
    // default; CTC is the title's correspondent account.
    std::string sql = Juntar({
        "SELECT /*PRG# 9070*/ T.*,",
        "       CASE WHEN T.DIAS_PROTESTO > 0 THEN TO_CHAR(T.DATA_VENCIMENTO + T.DIAS_PROTESTO, "
        "'DD/MM/RRRR') END DATA_PROTESTO,",
        "       ROUND(T.VALOR * NVL(T.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,",
        "       TO_CHAR(T.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(T.DATA_VENCIMENTO, 'YYYY'), 4, "
        "1) VENCIMENTO_JULIANO,",
        "       VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(T.CODIGO_BANCO, T.CODIGO_CEDENTE) || "
        "T.DIGITO_CEDENTE CODIGO_CEDENTE_FORMATADO",
        "  FROM (SELECT DISTINCT",
        "       TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO, "
        "TR.DESCONTO,",
        "       TR.DATA_DESCONTO, TR.MORA_DIARIA, TR.SEQ_CONTA_CORRESPONDENTE,",
        "       TR.BANCO_CORRESPONDENTE, TR.SUPPLIER_CODIGO_AUTORIZACAO,",
        "       TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL,",
        "       NVL(CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN TO_CHAR(P.NUMERO_PEDIDO)",
        "                WHEN 'N' THEN TO_CHAR(NF.NOTA_SAIDA) END, TR.NUMERO_TITULO) "
        "NUMERO_TITULO,",
        "       NVL(CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN TO_CHAR(P.NUMERO_PEDIDO)",
        "                WHEN 'N' THEN TO_CHAR(NF.NOTA_SAIDA) END, TR.NUMERO_TITULO) "
        "NUMERO_DOCUMENTO,",
        "       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE",
        "            WHEN ES.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN NVL(TR.DATA_VENCIMENTO_ORIGINAL, "
        "TR.DATA_VENCIMENTO)",
        "            ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,",
        "       TO_CHAR(CASE WHEN ES.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN "
        "NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)",
        "            ELSE TR.DATA_VENCIMENTO END, 'DDMMYY') DATA_VENCIMENTO_HSBC,",
        "       NVL(CASE WHEN :OPCAO_VALOR = 0 THEN TR.VALOR",
        "                WHEN :OPCAO_VALOR = 1 THEN VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(",
        "                     TR.SEQUENCIAL_TITULO_RECEBER, CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1",
        "                     THEN TRUNC(SYSDATE) ELSE :DATA_BASE END)",
        "                ELSE VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(",
        "                     TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE) END, 0) VALOR,",
        "       CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA",
        "            ELSE ES.PERCENTUAL_MORA_DIARIA END / 100 MORA,",
        "       ROUND(TR.VALOR * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA,",
        "       CASE WHEN B.TIPO_NUMERACAO_BOLETO = 'B' THEN B.CODIGO_EMPRESA_BANCO ELSE "
        "A.CODIGO_CEDENTE END CODIGO_CEDENTE,",
        "       CASE WHEN B.TIPO_NUMERACAO_BOLETO = 'B' THEN B.DIGITO_EMPRESA_BANCO ELSE "
        "A.DIGITO_CEDENTE END DIGITO_CEDENTE,",
        "       A.NOME NOME_CEDENTE, A.IMPRIME_ENDERECO_CEDENTE, A.USO_BANCO_COBRANCA,",
        "       A.IMPRIME_DIGITO_VERIFICADOR, A.NOSSO_NUMERO_REGRA_PADRAO, A.ACEITE_COBRANCA,",
        "       A.CODIGO_EMPRESA_BANCO, A.IDENTIFICACAO_EMPRESA_COBRANCA, A.UTILIZA_COBREBEMX,",
        "       A.LINHA_DIGITAVEL_RECIB_PAGADOR, A.NOME_BENEFICIARIO, A.NOSSO_NUMERO_INI,",
        "       A.NOSSO_NUMERO_FIM, A.PREFIXO_BOLETO, A.QUANTIDADE_RESTA_MSG, A.FLAG_MENSAGEM,",
        "       A.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,",
        "       A.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, A.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,",
        "       A.ID_TIPO_CONTA TIPO_CONTA, NVL(A.CIP, '000') CIP,",
        "       CASE WHEN TR.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL THEN "
        "A.CODIGO_CONVENIO_PAGAMENTO END CODIGO_CONVENIO_PAGAMENTO,",
        // The account's own address when it prints one and has one; else
        // the company's; no address at all leaves the block empty.
        "       CASE WHEN A.IMPRIME_ENDERECO_CEDENTE = 1 AND TRIM(A.ENDERECO) IS NOT NULL THEN",
        "            A.ENDERECO || ',' || A.NUMERO || ' - ' || A.BAIRRO || ' - ' || A.CIDADE || ' "
        "- ' || A.UF || ' - CEP: ' || A.CEP",
    });
    if (avulso)
        sql +=
            Juntar({"            WHEN TRIM(E.ENDERECO) IS NOT NULL THEN E.ENDERECO || ', ' || "
                    "E.NUMERO || ' ' || E.BAIRRO END ENDERECO_CEDENTE,"});
    else
        sql +=
            Juntar({"            WHEN EA.ENDERECO IS NOT NULL THEN EA.ENDERECO || ', ' || "
                    "EA.NUMERO || ' ' || EA.BAIRRO",
                    "            WHEN TRIM(E.ENDERECO) IS NOT NULL THEN E.ENDERECO || ', ' || "
                    "E.NUMERO || ' ' || E.BAIRRO END ENDERECO_CEDENTE,"});
    sql += Juntar({
        "       CASE WHEN EA.CEP IS NOT NULL THEN EA.CEP || ' ' || EA.CIDADE || ' ' || EA.UF",
        "            ELSE E.CEP || ' ' || E.CIDADE || ' ' || E.UF END COMPLEMENTO_CEDENTE,",
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN "
        "CTC.IMPRIME_SACADOR_AVALISTA",
        "            ELSE A.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,",
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.SACADOR_AVALISTA",
        "            ELSE A.SACADOR_AVALISTA END SACADOR_AVALISTA,",
        "       NVL(CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.CPF_CNPJ_AVALISTA",
        "                ELSE A.CPF_CNPJ_AVALISTA END, E.CGC) SACADOR_AVALISTA_CNPJ,",
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN "
        "NVL(CTC.BOLETO_RESPONSABILIDADE, 'B')",
        "            ELSE NVL(A.BOLETO_RESPONSABILIDADE, 'B') END BOLETO_RESPONSABILIDADE,",
        "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BC.LOCAL_PAGAMENTO",
        "            ELSE B.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,",
        "       TR.CODIGO_BANCO, B.NUMERO_DOCUMENTO_BOLETO,",
        "       ES.CODIGO_CARTEIRA CARTEIRA, W.CARTEIRA_IMPRESSAO, W.ESPECIE_BOLETO,",
        "       NVL(W.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA, W.DIAS_PROTESTO,",
        "       ES.VALOR_MINIMO VALOR_MINIMO_BOLETO,",
        "       NVL(ES.NAO_EMITE_BOLETO_FATURAMENTO, 0) NAO_EMITE_BOLETO_FATURAMENTO,",
        "       ES.TAXA_ADICIONAL, ES.MULTA, ES.IMPRESSAO_VENCIMENTO_FAT, "
        "ES.PERCENTUAL_MORA_DIARIA,",
        "       ES.ID_ESPECIE_COBRANCA, NVL(ES.TIPO_IDENTIFICADOR_BOLETO, 4) "
        "TIPO_IDENTIFICADOR_BOLETO,",
        "       NVL(ES.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA,",
        "       C.RAZAO_SOCIAL NOME_CLIENTE, C.RAZAO_SOCIAL, C.TIPO_PESSOA TIPO_INSCRICAO,",
        "       C.CODIGO_CLIENTE,",
    });
    if (avulso)
        sql += Juntar({
            "       C.CGC CNPJ_CLIENTE,",
            "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN",
            "            TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)",
            "            ELSE TRIM(C.ENDERECO || ' ' || C.NUMERO) END ENDERECO,",
            "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.BAIRRO_COBRANCA ELSE C.BAIRRO "
            "END BAIRRO,",
        });
    else
        sql += Juntar({
            "       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,",
            "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA) IS NOT NULL "
            "THEN",
            "            TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)",
            "            ELSE TRIM(C.ENDERECO || ' ' || C.NUMERO) END ENDERECO,",
            "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA) IS NOT NULL "
            "THEN",
            "            C.BAIRRO_COBRANCA ELSE C.BAIRRO END BAIRRO,",
        });
    const char* cobranca =
        avulso ? "C.ENDERECO_COBRANCA IS NOT NULL"
               : "TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA) IS NOT NULL";
    sql += std::string("       VELTA.SO_NUMERO(CASE WHEN ") + cobranca +
           " THEN C.CEP_COBRANCA ELSE C.CEP END) CEP,\n";
    sql += Juntar({
        "       NVL(CP.CIDADE, C.CIDADE) CIDADE, NVL(CP.UF, C.UF) UF,",
        "       C.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,",
        "       NF.NOTA_SAIDA, NF.SEQUENCIAL_NOTA_SAIDA,",
        "       TR.CODIGO_EMPRESA, E.CGC CNPJ, E.RAZAO_SOCIAL NOME_EMPRESA, E.EMAIL_FINANCEIRO,",
        "       NVL((SELECT SUM(CASE WHEN IC.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END *",
        "                       TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.'), "
        "'0')))",
        "              FROM VELTA_FIN.INSTRUCAO_TITULO IT",
        "              JOIN VELTA_FIN.INSTRUCAO_COBRANCA IC",
        "                ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA",
        "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
        "               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'",
    });
    if (!avulso)
        sql += Juntar({
            "               AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.INSTRUCAO_BANCO IB",
            "                                WHERE IB.ID_INSTRUCAO_COBRANCA = "
            "IT.ID_INSTRUCAO_COBRANCA",
            "                                  AND IB.CODIGO_BANCO = TR.CODIGO_BANCO",
            "                                  AND IB.NAO_ENVIAR = 1)",
        });
    sql += Juntar({
        "           ), 0) DESCONTO_ABATIMENTO,",
        "       NVL(TR.SITUACAO_APROVACAO, 'A') SITUACAO_APROVACAO,",
        "       ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,",
    });
    if (avulso)
        sql += std::string("       ") + kParcela + " PARCELA,\n" +
               Juntar({
                   "       PC.CODIGO_OPERACAO OPERACAO_DAYCOVAL, PC.CODIGO_CEDENTE "
                   "CODIGO_CEDENTE_DAYCOVAL,",
                   "       PC.DIGITO_CEDENTE DIGITO_CEDENTE_DAYCOVAL,",
                   "       TR.CODIGO_REPRESENTANTE",
               });
    else
        sql += std::string("       CASE WHEN TR.CODIGO_BANCO = 756 THEN '001' ELSE ") + kParcela +
               " END PARCELA,\n" +
               Juntar({
                   "       CT.CODIGO_OPERACAO OPERACAO_DAYCOVAL,",
                   "       NVL(CT.CODIGO_CEDENTE, CC.CODIGO_CEDENTE) CODIGO_CEDENTE_DAYCOVAL,",
                   "       NVL(CT.DIGITO_CEDENTE, CC.DIGITO_CEDENTE) DIGITO_CEDENTE_DAYCOVAL,",
                   "       P.CODIGO_REPRESENTANTE, NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) "
                   "TIPO_IMPRESSAO_PLUGBOLETO",
               });
    sql += Juntar({
        "  FROM VELTA_FIN.TITULO_RECEBER TR",
        avulso ? "  JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, "
                 "NS.NOTA_SAIDA,"
               : "  LEFT JOIN (SELECT RT.SEQUENCIAL_TITULO_RECEBER, NS.SEQUENCIAL_NOTA_SAIDA, "
                 "NS.NOTA_SAIDA,",
        "               NS.SEQUENCIAL_PEDIDO",
        "          FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
        "          JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = "
        "RT.SEQUENCIAL_NOTA_SAIDA",
        "         WHERE 1 = 1",
        "         /*CRITERIO-01(I)*/ AND NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM "
        "VELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/",
        "       ) NF ON NF.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
        "  LEFT JOIN (SELECT SEQUENCIAL_TITULO_RECEBER, MIN(SEQUENCIAL_PEDIDO) SEQUENCIAL_PEDIDO",
        "               FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER",
        "              GROUP BY SEQUENCIAL_TITULO_RECEBER) RP",
        "         ON RP.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
        avulso
            ? "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO"
            : "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NVL(RP.SEQUENCIAL_PEDIDO, "
              "NF.SEQUENCIAL_PEDIDO)",
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE",
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
        "  LEFT JOIN VELTA_FIN.CARTEIRA W ON W.CODIGO_BANCO = TR.CODIGO_BANCO",
        "         AND W.CODIGO_CARTEIRA = ES.CODIGO_CARTEIRA",
        avulso ? "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO"
               : "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO",
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = "
        "B.SEQUENCIAL_CONTA_CORRENTE",
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CT ON CT.SEQUENCIAL_CONTA_CORRENTE = "
        "TR.SEQUENCIAL_CONTA_CORRENTE",
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE A ON A.SEQUENCIAL_CONTA_CORRENTE =",
        "         NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)",
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CTC ON CTC.SEQUENCIAL_CONTA_CORRENTE = "
        "TR.SEQ_CONTA_CORRESPONDENTE",
        "  LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = CTC.CODIGO_BANCO",
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA",
        "  LEFT JOIN VELTA_FIS.EMPRESA EA ON EA.CODIGO_EMPRESA = A.CODIGO_EMPRESA",
    });
    if (avulso)
        sql += Juntar({
            "  LEFT JOIN VELTA_FIN.PARAMETROS_COBRANCA PC",
            "         ON PC.SEQUENCIAL_CONTA_CORRENTE = A.SEQUENCIAL_CONTA_CORRENTE",
            "        AND PC.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
        });
    sql += std::string("  LEFT JOIN VELTA_FIN.CEP CP ON CP.CEP = CASE WHEN ") + cobranca +
           " THEN C.CEP_COBRANCA ELSE C.CEP END\n";
    sql += kParcelas;
    sql += Juntar({
        " WHERE ES.TIPO = 'CO'",
        "   AND TR.DATA_BAIXA IS NULL",
        "   /*CRITERIO-00(I)*/ AND TR.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM "
        "VELTA.CLAUSULA_IN WHERE CHAVE = 10) /*CRITERIO-00(F)*/",
        "   /*CRITERIO-01(I)*/ AND NF.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM "
        "VELTA.CLAUSULA_IN WHERE CHAVE = 9) /*CRITERIO-01(F)*/",
        "       ) T",
    });
    return sql;
}
