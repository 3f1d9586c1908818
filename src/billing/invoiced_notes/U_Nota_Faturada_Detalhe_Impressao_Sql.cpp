// The query texts of the slip print dialog of billed invoices.

#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "framework/global/DataBaseAccess.h"

using namespace velta;

namespace {

// Joins the lines with framework::SqlLines and hands the result to the query as one text. The
// lines are views that own no characters, so they are good only during the call; that is enough,
// because the joined text is passed on before the function returns. No parameter is set and no
// query is opened here, so code that runs a query must still bind each name that its text
// mentions.
void Sql(db::Query& q, std::initializer_list<std::string_view> linhas) {
    // Neighbouring literals with no comma between them form one element of the list, a C++ rule
    // these texts use to wrap long SQL lines. In the laser query the pieces ending in "'YYYY'), ",
    // "4, " and "1)" arrive as a single line. A comma put between such pieces would split that
    // line into several elements, and dropping the blank at the end of a piece can run two words
    // together, as with "IS NOT " followed by "NULL".
    q.SQL().SetText(framework::SqlLines(linhas));
}

// The invoice list: one row per invoice of the load with an open title of a
// collection species; `cliente` is the table whose client is shown (the
// title's, or for marchant loads the invoice's).
std::string NotasDaCarga(const char* cliente) {
    // The alias in `cliente` is pasted into the SQL, so it must be one that the FROM clause
    // declares before this join and that has a CODIGO_CLIENTE; the callers pass the fixed texts TR
    // and NS. The std::string built for that line is a temporary that lives until the return
    // expression is finished, long enough for SqlLines to read it. DISTINCT folds the rows that
    // several open titles of one invoice produce: three instalments at the same bank, with the
    // same client and rate, give one row, while titles at two banks give two, because CODIGO_BANCO
    // is selected.
    return framework::SqlLines({
        "SELECT /*PRG# 4493*/ DISTINCT TR.CODIGO_BANCO, NS.SEQUENCIAL_NOTA_SAIDA, NS.NOTA_SAIDA,",
        "       NS.VALOR_TOTAL, NS.DATA_EMISSAO, C.CGC, C.INSCRICAO_ESTADUAL, C.RAZAO_SOCIAL,",
        "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL",
        "            THEN C.ENDERECO_COBRANCA || ', ' || C.NUMERO_COBRANCA",
        "            ELSE C.ENDERECO || ', ' || C.NUMERO END ENDERECO,",
        "       CASE WHEN C.ENDERECO_COBRANCA IS NOT NULL THEN C.CEP_COBRANCA ELSE C.CEP END CEP,",
        "       C.CIDADE, C.UF,",
        "       DECODE(NS.SITUACAO, 'G', 'Gerado', 'I', 'Impresso', NS.SITUACAO) SITUACAO,",
        "       CASE WHEN C.UTILIZA_MORA_DIARIA = 1 THEN C.PERCENTUAL_MORA_DIARIA",
        "            ELSE ES.PERCENTUAL_MORA_DIARIA END / 100 MORA,",
        "       (SELECT COUNT(1) FROM VELTA_VEN.PEDIDO PM",
        "          JOIN VELTA_FIN.REPRESENTANTE RM",
        "            ON RM.SEQUENCIAL_REPRESENTANTE = PM.SEQUENCIAL_REPRESENTANTE",
        "         WHERE PM.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
        "           AND RM.ID_TIPO_COMISSAO = 3) MARCHANT,",
        "       R.DISTRIBUIR",
        "  FROM VELTA_MAT.NOTA_SAIDA NS",
        "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
        "    ON RT.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
        "  JOIN VELTA_FIN.TITULO_RECEBER TR",
        "    ON TR.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER",
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
        std::string("  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = ") + cliente +
            ".CODIGO_CLIENTE",
        "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO",
        " WHERE NS.SEQUENCIAL_ROMANEIO = :romaneio",
        "   AND TR.DATA_BAIXA IS NULL",
        "   AND ES.TIPO = 'CO'",
        " ORDER BY NS.NOTA_SAIDA",
    });
}

}  // namespace

// Gives the dialog's queries their texts, so it has to run before one of them is opened. In both
// slip queries :banco = 0 switches the bank filter off; otherwise the dot-matrix rows are filtered
// by the bank of the species and the laser rows by the bank of the title. The laser text wraps its
// select as `t` so that the outer level can use computed columns such as VALOR, and it ends
// without an outer WHERE. VENCIMENTO_JULIANO is the day of the year plus the last digit of the
// year: 5 February 2024 gives 036 and 4, so 0364.
void TF_Nota_Faturada_Detalhe_Impressao::MontaConsultas() {
    // Here the client, and with it the address and the daily interest, comes from the title. MORA
    // is a fraction, not a percentage: a client with UTILIZA_MORA_DIARIA = 1 and a rate of 6 gives
    // 0.06. With the flag at 0 or null the CASE falls to its ELSE and the rate of the collection
    // species is divided instead.
    Q_Nota.SQL().SetText(NotasDaCarga("TR"));
    // Both lists share their columns and the :romaneio parameter and differ only in the join to
    // the client, so code that reads one can read the other by the same field names. MARCHANT is a
    // count for the whole load, not for the invoice: if two of five orders in the load have a
    // representative with ID_TIPO_COMISSAO 3, each row shows 2, also the rows of the other three
    // orders. Test it against zero rather than against 1.
    Q_NotaMarchant.SQL().SetText(NotasDaCarga("NS"));

    // The rows handed to the bank's dot-matrix routine.
    Sql(Q_Impressao_Boleto,
        {"SELECT /*PRG# 4493*/ :numero_primeiro_boleto NUMERO_PRIMEIRO_BOLETO,",
         "       titulo_receber.sequencial_titulo_receber, titulo_receber.data_emissao,",
         "       titulo_receber.numero_titulo, titulo_receber.numero_titulo_banco,",
         "       CASE WHEN es.impressao_vencimento_fat = 'O'",
         "            THEN NVL(titulo_receber.data_vencimento_original,",
         "                     titulo_receber.data_vencimento)",
         "            ELSE titulo_receber.data_vencimento END DATA_VENCIMENTO,",
         "       CASE WHEN NVL(titulo_receber.codigo_indice, 1) <> 1",
         "            THEN titulo_receber.valor *",
         "                 VELTA_FIN.VALOR_INDICE(titulo_receber.codigo_indice, :data_base)",
         "            ELSE titulo_receber.valor END VALOR,",
         "       ROUND(titulo_receber.valor * NVL(titulo_receber.desconto, 0) / 100, 2) "
         "VALOR_DESCONTO,",
         "       titulo_receber.data_desconto, titulo_receber.mora_diaria,",
         "       e.codigo_empresa, e.cgc CNPJ, e.razao_social NOME_EMPRESA,",
         "       c.razao_social, VELTA.FORMATA_CNPJ(c.cgc) CNPJ_CLIENTE,",
         "       CASE WHEN c.endereco_cobranca IS NOT NULL",
         "            THEN c.endereco_cobranca || ', ' || c.numero_cobranca || ' - ' || "
         "c.bairro_cobranca",
         "            ELSE c.endereco || ', ' || c.numero || ' - ' || c.bairro END "
         "ENDERECO_BAIRRO_CLIENTE,",
         "       'CEP: ' || NVL(c.cep_cobranca, c.cep) || ' - ' || NVL(c.cidade_cobranca, "
         "c.cidade)",
         "           CEP_CIDADE_CLIENTE,",
         "       CASE WHEN c.endereco_cobranca IS NOT NULL",
         "            THEN c.endereco_cobranca || ', ' || c.numero_cobranca",
         "            ELSE c.endereco || ', ' || c.numero END ENDERECO,",
         "       CASE WHEN c.endereco_cobranca IS NOT NULL THEN c.bairro_cobranca ELSE c.bairro "
         "END BAIRRO,",
         "       CASE WHEN c.endereco_cobranca IS NOT NULL THEN c.cep_cobranca ELSE c.cep END CEP,",
         "       c.razao_social || ' - ' || VELTA.FORMATA_CNPJ(c.cgc) NOME_CGC_CLIENTE,",
         "       c.codigo_cliente || '/' || p.codigo_representante CODIGO_CLIENTE_REPRESENTANTE,",
         "       c.uf, p.codigo_representante, c.codigo_cliente, c.cidade,",
         "       es.valor_minimo VALOR_MINIMO_BOLETO, es.taxa_adicional,",
         "       ' ' INSTRUCAO, ' ' OBSERVACAO_ESPECIE,",
         "       CASE WHEN c.utiliza_mora_diaria = 1 THEN c.percentual_mora_diaria",
         "            ELSE es.percentual_mora_diaria END / 100 MORA",
         "  FROM VELTA_FIN.TITULO_RECEBER titulo_receber",
         "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER rt",
         "    ON rt.sequencial_titulo_receber = titulo_receber.sequencial_titulo_receber",
         "  JOIN VELTA_MAT.NOTA_SAIDA nota_saida ON nota_saida.sequencial_pedido = "
         "rt.sequencial_pedido",
         "  JOIN VELTA_VEN.PEDIDO p ON p.sequencial_pedido = nota_saida.sequencial_pedido",
         "  JOIN VELTA_FIN.ESPECIE_COBRANCA es",
         "    ON es.id_especie_cobranca = titulo_receber.id_especie_cobranca",
         "  JOIN VELTA_FIN.CLIENTE c ON c.codigo_cliente = titulo_receber.codigo_cliente",
         "  LEFT JOIN VELTA_FIS.EMPRESA e ON e.codigo_empresa = titulo_receber.codigo_empresa",
         " WHERE titulo_receber.data_baixa IS NULL",
         "   AND es.tipo = 'CO'",
         "   AND (es.codigo_banco = :banco OR :banco = 0)"});

    // A company without a row in this table gives an empty result, not zeros. The slip number
    // query that follows is different: MAX without GROUP BY returns one row even when nothing
    // matches, and the number is then null. Its TRANSLATE turns 0 into a blank and drops the
    // digits 1 to 9, so 00012345678 becomes three blanks, which TRIM makes null, and the number is
    // accepted. In 0001234567X the X remains and the row is left out before TO_NUMBER could fail
    // on it.
    Sql(Q_Parametros, {"SELECT /*PRG# 4493*/ valor_minimo_boleto, taxa_adicional,",
                       "       desconto_abatimento_boleto",
                       "  FROM velta_ven.parametros WHERE codigo_empresa = :codigo_empresa"});
    // The highest slip number of eleven digits.
    Sql(Q_SequenciaBoleto,
        {"SELECT /*PRG# 4493*/ MAX(TO_NUMBER(numero_titulo_banco)) NUMERO_TITULO_BANCO",
         "  FROM velta_fin.titulo_receber", " WHERE LENGTH(numero_titulo_banco) = 11",
         "   AND LENGTH(TRIM(TRANSLATE(numero_titulo_banco, '0123456789', ' '))) IS NULL"});
    // Tells by having rows at all whether the load has an order whose price table uses an index
    // other than 1; a null index counts as 1. There is one row per such order, so the number of
    // rows carries no meaning of its own. With :nota = 'F' or a note key of 0 the whole load is
    // looked at, otherwise only the order of the given note. If order 10 has index 1 and order 11
    // has index 2, the load gives a row, but the note of order 10 gives none. Bind both values: if
    // both are null, the condition is never true and the result is empty.
    Sql(Q_Indice,
        {"SELECT /*PRG# 4493*/ 1 EXISTE", "  FROM velta_ven.pedido p, velta_ven.tabela_preco t",
         " WHERE t.sequencial_tabela_preco = p.sequencial_tabela_preco",
         "   AND NVL(t.codigo_indice, 1) <> 1",
         "   AND p.sequencial_romaneio = :sequencial_romaneio",
         "   AND (:nota = 'F' OR :sequencial_nota_saida = 0 OR EXISTS",
         "        (SELECT 1 FROM velta_mat.nota_saida n",
         "          WHERE n.sequencial_pedido = p.sequencial_pedido",
         "            AND n.sequencial_nota_saida = :sequencial_nota_saida))"});

    // Laser: the title rows (restriction and order added per print).
    Sql(Q_Impressao_Boleto_Laser,
        {"SELECT /*PRG# 4493*/ t.*,",
         "       ROUND(t.VALOR * NVL(t.DESCONTO, 0) / 100, 2) VALOR_DESCONTO,",
         "       TO_CHAR(t.DATA_VENCIMENTO, 'DDD') || SUBSTR(TO_CHAR(t.DATA_VENCIMENTO, 'YYYY'), "
         "4, "
         "1)",
         "           VENCIMENTO_JULIANO,",
         "       VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE(t.CODIGO_BANCO, t.CODIGO_CEDENTE) ||",
         "           t.DIGITO_CEDENTE CODIGO_CEDENTE_FORMATADO",
         "  FROM (SELECT DISTINCT",
         "       TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, TR.NUMERO_TITULO_BANCO,",
         "       TR.MORA_DIARIA, TR.DESCONTO, TR.DATA_DESCONTO,",
         "       TR.CODIGO_EMPRESA_LOCAL EMPRESA_LOCAL, TR.BANCO_CORRESPONDENTE,",
         "       TR.SEQ_CONTA_CORRESPONDENTE, TR.CODIGO_CLIENTE, TR.CODIGO_REPRESENTANTE,",
         "       NVL(CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN TO_CHAR(P.NUMERO_PEDIDO)",
         "                WHEN 'N' THEN TO_CHAR(NS.NOTA_SAIDA) END, TR.NUMERO_TITULO) "
         "NUMERO_TITULO,",
         "       NVL(CASE B.NUMERO_DOCUMENTO_BOLETO WHEN 'P' THEN TO_CHAR(P1.NUMERO_PEDIDO)",
         "                WHEN 'N' THEN TO_CHAR(N1.NOTA_SAIDA) END, TR.NUMERO_TITULO) "
         "NUMERO_DOCUMENTO,",
         "       CASE WHEN ES.IMPRESSAO_VENCIMENTO_FAT = 'O'",
         "            THEN NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)",
         "            ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,",
         "       CASE WHEN :OPCAO_VALOR = 0",
         "            THEN TR.VALOR * CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN 1",
         "                 ELSE VELTA_FIN.VALOR_INDICE(TR.CODIGO_INDICE, :DATA_BASE) END",
         "            ELSE VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(TR.SEQUENCIAL_TITULO_RECEBER,",
         "                 :DATA_BASE) END VALOR,",
         "       ROUND(TR.VALOR * NVL(ES.MULTA, 0) / 100, 2) VALOR_MULTA, ES.MULTA,",
         "       NVL((SELECT SUM(TO_NUMBER(NVL(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', "
         "'.'),",
         "                                     '0')))",
         "              FROM VELTA_FIN.INSTRUCAO_TITULO IT",
         "              JOIN VELTA_FIN.INSTRUCAO_COBRANCA IC",
         "                ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA",
         "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         "               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'), 0)",
         "           DESCONTO_ABATIMENTO,",
         "       TR.CODIGO_EMPRESA, E.CGC CNPJ, E.RAZAO_SOCIAL NOME_EMPRESA, E.EMAIL_FINANCEIRO,",
         "       C.RAZAO_SOCIAL NOME_CLIENTE,",
         "       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,",
         "       C.TIPO_PESSOA TIPO_INSCRICAO,",
         "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || C.NUMERO_COBRANCA) IS NOT NULL",
         "            THEN TRIM(C.ENDERECO_COBRANCA || ' ' || C.NUMERO_COBRANCA)",
         "            ELSE TRIM(C.ENDERECO || ' ' || C.NUMERO) END ENDERECO,",
         "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || C.NUMERO_COBRANCA) IS NOT NULL",
         "            THEN C.BAIRRO_COBRANCA ELSE C.BAIRRO END BAIRRO,",
         "       VELTA.SO_NUMERO(CASE WHEN TRIM(C.ENDERECO_COBRANCA || C.NUMERO_COBRANCA) IS NOT "
         "NULL",
         "            THEN C.CEP_COBRANCA ELSE C.CEP END) CEP,",
         "       C.CIDADE, C.UF,",
         "       C.CODIGO_CLIENTE || '/' || P.CODIGO_REPRESENTANTE CODIGO_CLIENTE_REPRESENTANTE,",
         "       TR.CODIGO_BANCO,",
         "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN BC.LOCAL_PAGAMENTO",
         "            ELSE B.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,",
         "       ES.CODIGO_CARTEIRA CARTEIRA, W.CARTEIRA_IMPRESSAO, W.ESPECIE_BOLETO,",
         "       NVL(W.TIPO_COBRANCA, 0) TIPO_COBRANCA_CARTEIRA,",
         "       A.NOME NOME_CEDENTE, A.IMPRIME_ENDERECO_CEDENTE, A.USO_BANCO_COBRANCA,",
         "       A.IMPRIME_DIGITO_VERIFICADOR, A.ACEITE_COBRANCA, A.CODIGO_EMPRESA_BANCO,",
         "       A.IDENTIFICACAO_EMPRESA_COBRANCA,",
         "       A.SEQUENCIAL_CONTA_CORRENTE SEQ_CONTA_CORRENTE_DEFAULT,",
         "       A.NUMERO_CONTA CONTA_CORRENTE_DEFAULT, A.DIGITO DIGITO_CONTA_CORRENTE_DEFAULT,",
         "       A.ID_TIPO_CONTA TIPO_CONTA, A.UTILIZA_COBREBEMX, NVL(A.CIP, '000') CIP,",
         "       CASE WHEN B.TIPO_NUMERACAO_BOLETO = 'B' THEN B.CODIGO_EMPRESA_BANCO",
         "            ELSE A.CODIGO_CEDENTE END CODIGO_CEDENTE,",
         "       CASE WHEN B.TIPO_NUMERACAO_BOLETO = 'B' THEN B.DIGITO_EMPRESA_BANCO",
         "            ELSE A.DIGITO_CEDENTE END DIGITO_CEDENTE,",
         "       CASE WHEN A.IMPRIME_ENDERECO_CEDENTE = 1 AND TRIM(A.ENDERECO) IS NOT NULL",
         "            THEN A.ENDERECO || ',' || A.NUMERO || ' - ' || A.BAIRRO || ' - ' || "
         "A.CIDADE ||",
         "                 ' - ' || A.UF || ' - CEP: ' || A.CEP",
         "            WHEN TRIM(E.ENDERECO) IS NOT NULL THEN E.ENDERECO || ', ' || E.NUMERO || ' ' "
         "||"
         "                 E.BAIRRO END ENDERECO_CEDENTE,",
         "       CASE WHEN EA.CEP IS NOT NULL THEN EA.CEP || ' ' || EA.CIDADE || ' ' || EA.UF",
         "            ELSE E.CEP || ' ' || E.CIDADE || ' ' || E.UF END COMPLEMENTO_CEDENTE,",
         "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN "
         "CTC.IMPRIME_SACADOR_AVALISTA",
         "            ELSE A.IMPRIME_SACADOR_AVALISTA END IMPRIME_SACADOR_AVALISTA,",
         "       CASE WHEN TR.SEQ_CONTA_CORRESPONDENTE IS NOT NULL THEN CTC.SACADOR_AVALISTA",
         "            ELSE A.SACADOR_AVALISTA END SACADOR_AVALISTA,",
         "       NVL(ES.TIPO_IDENTIFICADOR_BOLETO, 4) TIPO_IDENTIFICADOR_BOLETO,",
         "       NVL(ES.COBRANCA_REGISTRADA, 1) COBRANCA_REGISTRADA, ES.ID_ESPECIE_COBRANCA,",
         "       VELTA_FIN.PARCELA(TR.SEQUENCIAL_TITULO_RECEBER) PARCELA,",
         "       NS.NOTA_SAIDA, NS.SEQUENCIAL_NOTA_SAIDA",
         "  FROM VELTA_FIN.TITULO_RECEBER TR",
         "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
         "    ON RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  LEFT JOIN (SELECT SEQUENCIAL_TITULO_RECEBER, MIN(SEQUENCIAL_PEDIDO) PEDIDO,",
         "                    MIN(SEQUENCIAL_NOTA_SAIDA) NOTA",
         "               FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER",
         "              GROUP BY SEQUENCIAL_TITULO_RECEBER) R1",
         "         ON R1.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER",
         "  LEFT JOIN VELTA_VEN.PEDIDO P1 ON P1.SEQUENCIAL_PEDIDO = R1.PEDIDO",
         "  LEFT JOIN VELTA_MAT.NOTA_SAIDA N1 ON N1.SEQUENCIAL_NOTA_SAIDA = R1.NOTA",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE",
         "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA",
         "  LEFT JOIN VELTA_FIN.CARTEIRA W ON W.CODIGO_BANCO = TR.CODIGO_BANCO",
         "         AND W.CODIGO_CARTEIRA = ES.CODIGO_CARTEIRA",
         "  JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO",
         "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE A ON A.SEQUENCIAL_CONTA_CORRENTE =",
         "         NVL(TR.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE)",
         "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CTC",
         "         ON CTC.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE",
         "  LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = CTC.CODIGO_BANCO",
         "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA",
         "  LEFT JOIN VELTA_FIS.EMPRESA EA ON EA.CODIGO_EMPRESA = A.CODIGO_EMPRESA",
         " WHERE TR.DATA_BAIXA IS NULL",
         "   AND ES.TIPO = 'CO'",
         "   AND (TR.CODIGO_BANCO = :BANCO OR :BANCO = 0)",
         "       ) t"});

    // Starting from DUAL with only left joins keeps a row in the result even when an account is
    // not found. The two accounts are looked up independently: with a default account and a null
    // :CONTA_CORRESPONDENTE, the DEFAULT columns are filled and the CORRESPONDENTE columns are
    // null. An inner join, or starting from the default account, would lose the data of one
    // account when the other is missing. Both parameters are keys of CONTA_CORRENTE, the same kind
    // of key that the laser rows carry as SEQ_CONTA_CORRENTE_DEFAULT and SEQ_CONTA_CORRESPONDENTE.
    Sql(Q_AgenciaBoleto,
        {"SELECT /*PRG# 4493*/ AG.NUMERO_AGENCIA CODIGO_AGENCIA_DEFAULT,",
         "       AG.DIGITO DIGITO_AGENCIA_DEFAULT, CC.NUMERO_CONTA NUMERO_CONTA_DEFAULT,",
         "       CC.DIGITO DIGITO_CONTA_DEFAULT, CC.PREFIXO_BOLETO PREFIXO_BOLETO_DEFAULT,",
         "       AGC.NUMERO_AGENCIA CODIGO_AGENCIA_CORRESPONDENTE,",
         "       AGC.DIGITO DIGITO_AGENCIA_CORRESPONDENTE,",
         "       CCC.NUMERO_CONTA NUMERO_CONTA_CORRESPONDENTE,",
         "       CCC.DIGITO DIGITO_CONTA_CORRESPONDENTE,",
         "       CCC.PREFIXO_BOLETO PREFIXO_BOLETO_CORRESPONDENTE", "  FROM DUAL",
         "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC",
         "         ON CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA_DEFAULT",
         "  LEFT JOIN VELTA_FIN.AGENCIA AG ON AG.SEQUENCIAL_AGENCIA = CC.SEQUENCIAL_AGENCIA",
         "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CCC",
         "         ON CCC.SEQUENCIAL_CONTA_CORRENTE = :CONTA_CORRESPONDENTE",
         "  LEFT JOIN VELTA_FIN.AGENCIA AGC ON AGC.SEQUENCIAL_AGENCIA = CCC.SEQUENCIAL_AGENCIA"});
    // CGC is returned as stored, without the FORMATA_CNPJ call that the dot-matrix rows use for
    // the client. In the observation query that follows, the blank test relies on Oracle treating
    // an empty string as null: a text made only of line breaks and spaces shrinks to nothing and
    // NVL moves on to the bank. An unknown account takes the same path. The text returned is the
    // unstripped one, so its line breaks survive. The bank must exist even if the account has a
    // text, since the outer row comes from BANCO.
    Sql(Q_DadosCedente,
        {"SELECT /*PRG# 4493*/ RAZAO_SOCIAL CEDENTE, CGC, ENDERECO, CEP, BAIRRO,",
         "       CIDADE, UF", "  FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA"});
    // The account's observation unless it is blank, else the bank's.
    Sql(Q_Observacao_Banco,
        {"SELECT /*PRG# 4493*/ NVL((SELECT CASE WHEN TRIM(REPLACE(REPLACE(REPLACE(",
         "                    CC.OBSERVACAO_BOLETO, CHR(13), ''), CHR(10), ''), ' ', '')) IS NOT "
         "NULL",
         "                    THEN CC.OBSERVACAO_BOLETO END",
         "               FROM VELTA_FIN.CONTA_CORRENTE CC",
         "              WHERE CC.SEQUENCIAL_CONTA_CORRENTE = :CONTA),",
         "           B.OBSERVACAO_BOLETO) OBSERVACAO_BOLETO",
         "  FROM VELTA_FIN.BANCO B WHERE B.CODIGO_BANCO = :BANCO"});
    // This reads the finance schema's PARAMETROS, a different table from the sales one behind
    // Q_Parametros, although both are keyed by company and take the same parameter name. The image
    // path is held per company, while the UTILIZA_COBREBEMX flag in the laser rows belongs to the
    // account. A company without a row gives an empty result.
    Sql(Q_ParametrosFinanceiro,
        {"SELECT /*PRG# 4493*/ IMPRIME_COMPROVANTE_ENTREGA, CAMINHO_IMAGENS_COBREBEMX",
         "  FROM VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"});
}
