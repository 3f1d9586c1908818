/*
 * Builds the SELECT statements that gather the data of a bank slip and ties the query of the
 * slip's note to the list of titles. One builder serves the different uses, with the consultation
 * kind deciding the value columns, the bank code format and the filter. The functions return text
 * only, so callers bind the parameters. Column aliases are a contract: LigaObservacaoBanco reads
 * CODIGO_BANCO and SEQ_CONTA_CORRENTE_DEFAULT from the titles by name, and renaming them in the
 * SELECT would break it.
 */
#include "receivables/plugboleto/ParametrosPlugBoletoSql.h"

#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"

namespace {

// The cedente's CNPJ, digits only.
constexpr const char* kCnpjEmpresa = "VELTA.SO_NUMERO(E.CGC)";

}  // namespace

// The text is appended in the order of the statement, so every piece must end where the next can
// follow, commas included. The kinds differ in their parameters: NotasConsole has none and takes
// its keys from a table, while the others need TITULO_RECEBER, OPCAO_VALOR and DATA_BASE.
std::string SqlParametrosPlugBoleto(TConsultaPlugBoleto consulta) {
    const bool console = consulta == TConsultaPlugBoleto::NotasConsole;
    const bool dialogo = consulta == TConsultaPlugBoleto::TituloDialogo;
    // The printed number follows the bank's setting: 'P' takes the lowest linked order, 'N' the
    // lowest linked outgoing invoice. MIN over no rows is null, so a title without such a link,
    // like one with any other setting, falls back to its own number.
    std::string sql =
        "SELECT /*PRG# 9070*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.DATA_EMISSAO, "
        "TR.NUMERO_TITULO_BANCO,\n"
        "       TR.DESCONTO, TR.DATA_DESCONTO, TR.ID_INTEGRACAO_PLUGBOLETO,\n"
        "       NVL(CASE B.NUMERO_DOCUMENTO_BOLETO\n"
        "             WHEN 'P' THEN (SELECT TO_CHAR(MIN(PED.NUMERO_PEDIDO))\n"
        "                              FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RP\n"
        "                              JOIN VELTA_VEN.PEDIDO PED\n"
        "                                ON PED.SEQUENCIAL_PEDIDO = RP.SEQUENCIAL_PEDIDO\n"
        "                             WHERE RP.SEQUENCIAL_TITULO_RECEBER = "
        "TR.SEQUENCIAL_TITULO_RECEBER)\n"
        "             WHEN 'N' THEN (SELECT TO_CHAR(MIN(NS.NOTA_SAIDA))\n"
        "                              FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RN\n"
        "                              JOIN VELTA_MAT.NOTA_SAIDA NS\n"
        "                                ON NS.SEQUENCIAL_NOTA_SAIDA = RN.SEQUENCIAL_NOTA_SAIDA\n"
        "                             WHERE RN.SEQUENCIAL_TITULO_RECEBER = "
        "TR.SEQUENCIAL_TITULO_RECEBER)\n"
        "           END, TR.NUMERO_TITULO) NUMERO_TITULO,\n";
    // The console always uses the title's due date and face value. Elsewhere OPCAO_VALOR decides:
    // 0 is the face value, 1 the open value, 2 the value updated to DATA_BASE, which then also
    // becomes the due date. Any other option gives value 0. For the open value, a title with index
    // 1 or none is computed at SYSDATE, the rest at DATA_BASE.
    if (console)
        sql +=
            "       TR.DATA_VENCIMENTO,\n"
            "       NVL(TR.VALOR, 0) VALOR,\n";
    else
        sql +=
            "       CASE WHEN :OPCAO_VALOR = 2 THEN :DATA_BASE\n"
            "            WHEN ES.IMPRESSAO_VENCIMENTO_FAT = 'O'\n"
            "            THEN NVL(TR.DATA_VENCIMENTO_ORIGINAL, TR.DATA_VENCIMENTO)\n"
            "            ELSE TR.DATA_VENCIMENTO END DATA_VENCIMENTO,\n"
            "       NVL(CASE :OPCAO_VALOR\n"
            "             WHEN 0 THEN TR.VALOR\n"
            "             WHEN 1 THEN VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(\n"
            "                           TR.SEQUENCIAL_TITULO_RECEBER,\n"
            "                           CASE WHEN NVL(TR.CODIGO_INDICE, 1) = 1 THEN SYSDATE\n"
            "                                ELSE :DATA_BASE END)\n"
            "             WHEN 2 THEN VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO(\n"
            "                           TR.SEQUENCIAL_TITULO_RECEBER, :DATA_BASE)\n"
            "           END, 0) VALOR,\n";
    // Street and district come from the billing address unless its street and number are both
    // blank; then the main address is used. A number is joined by a comma only if present: 'Rua A'
    // and '10' give 'Rua A, 10', while no number gives 'Rua A'. The postal code depends on
    // CEP_COBRANCA instead, and city and state prefer the city registered for that code over the
    // text in the client's record.
    sql +=
        "       REPLACE(REPLACE(REPLACE(C.CGC, '.', ''), '/', ''), '-', '') CNPJ_CLIENTE,\n"
        "       C.RAZAO_SOCIAL NOME_CLIENTE,\n"
        "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || C.NUMERO_COBRANCA) IS NULL\n"
        "            THEN C.ENDERECO || NVL2(TRIM(C.NUMERO), ', ' || TRIM(C.NUMERO), '')\n"
        "            ELSE C.ENDERECO_COBRANCA ||\n"
        "                 NVL2(TRIM(C.NUMERO_COBRANCA), ', ' || TRIM(C.NUMERO_COBRANCA), '')\n"
        "       END ENDERECO,\n"
        "       CASE WHEN TRIM(C.ENDERECO_COBRANCA || C.NUMERO_COBRANCA) IS NULL\n"
        "            THEN C.BAIRRO ELSE C.BAIRRO_COBRANCA END BAIRRO,\n"
        "       VELTA.SO_NUMERO(NVL(C.CEP_COBRANCA, C.CEP)) CEP,\n"
        "       NVL(CID.DESCRICAO, NVL2(C.CEP_COBRANCA, C.CIDADE_COBRANCA, C.CIDADE)) CIDADE,\n"
        "       NVL(CID.UF, NVL2(C.CEP_COBRANCA, C.UF_COBRANCA, C.UF)) UF,\n"
        "       TRIM(NVL(ECT.CEP, E.CEP) || ' ' || NVL2(ECT.CEP, ECT.CIDADE, E.CIDADE) || ' ' ||\n"
        "            NVL2(ECT.CEP, ECT.UF, E.UF)) COMPLEMENTO_CEDENTE,\n"
        "       ";
    // The shared expression names the company table by the alias E, so each statement using it
    // must join the company under that alias.
    sql += kCnpjEmpresa;
    sql +=
        " CNPJ, E.EMAIL_FINANCEIRO,\n"
        "       ";
    // Bank 1 is returned as '1' for TituloComplementar and as '001' for the other kinds.
    sql += consulta == TConsultaPlugBoleto::TituloComplementar ? "TO_CHAR(TR.CODIGO_BANCO)"
                                                               : "LPAD(TR.CODIGO_BANCO, 3, '0')";
    // The title's own account comes before the bank's default one. Number and digit are chosen by
    // testing the account's key, so both come from the same account, and an empty digit is not
    // filled from the other. The fine is a percentage: 250.00 at 2 gives 5.00. DESCONTO_ABATIMENTO
    // adds up the numeric instructions, reading a decimal comma as a point and counting type 'S'
    // as negative: '10,00' of type 'S' and '2,50' of another give -7.50. Instructions marked as
    // not to be sent to the title's bank are left out.
    sql +=
        " CODIGO_BANCO,\n"
        "       CASE WHEN CR.SEQUENCIAL_CONTA_CORRENTE IS NOT NULL THEN BCR.LOCAL_PAGAMENTO\n"
        "            ELSE B.LOCAL_PAGAMENTO END LOCAL_PAGAMENTO,\n"
        "       NVL(CT.ACEITE_COBRANCA, CC.ACEITE_COBRANCA) ACEITE_COBRANCA,\n"
        "       NVL(CT.SEQUENCIAL_CONTA_CORRENTE, CC.SEQUENCIAL_CONTA_CORRENTE) "
        "SEQ_CONTA_CORRENTE_DEFAULT,\n"
        "       NVL2(CT.SEQUENCIAL_CONTA_CORRENTE, CT.NUMERO_CONTA, CC.NUMERO_CONTA) "
        "CONTA_CORRENTE_DEFAULT,\n"
        "       NVL2(CT.SEQUENCIAL_CONTA_CORRENTE, CT.DIGITO, CC.DIGITO) "
        "DIGITO_CONTA_CORRENTE_DEFAULT,\n"
        "       NVL(CC.TIPO_IMPRESSAO_PLUGBOLETO, 0) TIPO_IMPRESSAO_PLUGBOLETO,\n"
        "       ES.ID_ESPECIE_COBRANCA, ES.MULTA,\n"
        "       NVL(CA.DIAS_PROTESTO, 0) DIAS_PROTESTO, CA.CODIGO_PROTESTO,\n"
        "       ROUND(NVL(TR.VALOR, 0) * NVL(TR.MULTA, 0) / 100, 2) VALOR_MULTA,\n"
        "       NVL((SELECT SUM(CASE WHEN IC.TIPO_MODIFICACAO = 'S' THEN -1 ELSE 1 END *\n"
        "                       TO_NUMBER(REPLACE(REPLACE(IT.COMPLEMENTO, ' ', ''), ',', '.')))\n"
        "              FROM VELTA_FIN.INSTRUCAO_TITULO IT\n"
        "              JOIN VELTA_FIN.INSTRUCAO_COBRANCA IC\n"
        "                ON IC.ID_INSTRUCAO_COBRANCA = IT.ID_INSTRUCAO_COBRANCA\n"
        "             WHERE IT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
        "               AND IC.CAMPO_MODIFICACAO = 'A' AND IC.TIPO_COMPLEMENTO = 'N'\n"
        "               AND NOT EXISTS (SELECT 1 FROM VELTA_FIN.INSTRUCAO_BANCO IB\n"
        "                                WHERE IB.ID_INSTRUCAO_COBRANCA = "
        "IT.ID_INSTRUCAO_COBRANCA\n"
        "                                  AND IB.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "                                  AND IB.NAO_ENVIAR = 1)), 0) DESCONTO_ABATIMENTO,\n"
        "       'Brasil' SacadoEnderecoPais, 'true' hibrido";
    // Prefers the correspondent account over the title's own. The column is null when no approval
    // row exists, and the subquery must find at most one row, or the whole statement fails.
    if (dialogo)
        sql +=
            ",\n"
            "       (SELECT H.HOMOLOGADO FROM VELTA_FIN.HOMOLOGACAO_BOLETO H\n"
            "         WHERE H.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
            "           AND H.SEQUENCIAL_CONTA_CORRENTE =\n"
            "               NVL(TR.SEQ_CONTA_CORRESPONDENTE, TR.SEQUENCIAL_CONTA_CORRENTE))"
            " conta_homologada";
    // Only the charge species is required; the other joins are outer, so a title with no client,
    // bank or account still comes back, with nulls. Postal codes are compared by digits alone, so
    // 01000-000 matches 01000000. Each join is expected to find one row at most, since a second
    // match would repeat the title.
    sql +=
        "\n"
        "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
        "  JOIN VELTA_FIN.ESPECIE_COBRANCA ES ON ES.ID_ESPECIE_COBRANCA = TR.ID_ESPECIE_COBRANCA\n"
        "  LEFT JOIN VELTA_FIN.CARTEIRA CA\n"
        "    ON CA.CODIGO_BANCO = ES.CODIGO_BANCO AND CA.CODIGO_CARTEIRA = ES.CODIGO_CARTEIRA\n"
        "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = TR.CODIGO_CLIENTE\n"
        "  LEFT JOIN VELTA_FIN.CEP CP\n"
        "    ON VELTA.SO_NUMERO(CP.CEP) = VELTA.SO_NUMERO(NVL(C.CEP_COBRANCA, C.CEP))\n"
        "  LEFT JOIN VELTA_FIN.CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
        "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = TR.CODIGO_BANCO\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
        "    ON CC.SEQUENCIAL_CONTA_CORRENTE = B.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CT\n"
        "    ON CT.SEQUENCIAL_CONTA_CORRENTE = TR.SEQUENCIAL_CONTA_CORRENTE\n"
        "  LEFT JOIN VELTA_FIS.EMPRESA ECT\n"
        "    ON ECT.CODIGO_EMPRESA = NVL(CT.CODIGO_EMPRESA, CC.CODIGO_EMPRESA)\n"
        "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CR\n"
        "    ON CR.SEQUENCIAL_CONTA_CORRENTE = TR.SEQ_CONTA_CORRESPONDENTE\n"
        "  LEFT JOIN VELTA_FIN.BANCO BCR ON BCR.CODIGO_BANCO = CR.CODIGO_BANCO\n";
    // The console takes the titles of the invoices whose keys are in list 7, which must be filled
    // before the query is opened. EXISTS returns a title once even when it is linked to two of
    // them. The other kinds read a single title, and of those only TituloComplementar also demands
    // species type 'CO'. Settled titles are left out in all cases.
    if (console)
        sql +=
            " WHERE EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
            "                 JOIN VELTA_MAT.NOTA_SAIDA NF\n"
            "                   ON NF.SEQUENCIAL_NOTA_SAIDA = RT.SEQUENCIAL_NOTA_SAIDA\n"
            "                WHERE RT.SEQUENCIAL_TITULO_RECEBER = TR.SEQUENCIAL_TITULO_RECEBER\n"
            "                  AND NF.ID_NOTA_FISCAL IN\n"
            "                      (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = "
            "7))\n"
            "   AND TR.DATA_BAIXA IS NULL AND ES.TIPO = 'CO'\n"
            " ORDER BY TR.SEQUENCIAL_TITULO_RECEBER";
    else
        sql += std::string(
                   " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER\n"
                   "   AND TR.DATA_BAIXA IS NULL") +
               (consulta == TConsultaPlugBoleto::TituloComplementar ? " AND ES.TIPO = 'CO'" : "");
    return sql;
}

// Selecting from DUAL with outer joins gives a row even when neither account nor bank is found. An
// account whose flag is 1 supplies its own note, even an empty one; otherwise the bank's note is
// used.
std::string SqlObservacaoBancoPlugBoleto() {
    return "SELECT /*PRG# 9070*/ CASE WHEN NVL(CC.UTILIZA_OBSERVACAO_BOLETO, 0) = 1\n"
           "            THEN CC.OBSERVACAO_BOLETO ELSE B.OBSERVACAO_BOLETO END OBSERVACAO_BOLETO\n"
           "  FROM DUAL\n"
           "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE CC\n"
           "    ON CC.SEQUENCIAL_CONTA_CORRENTE = :SEQUENCIAL_CONTA_CORRENTE\n"
           "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = :BANCO";
}

// Reads the face value and does not filter on the settlement date, so a settled title is returned
// as well.
std::string SqlSolicitaPlugBoleto() {
    return std::string(
               "SELECT /*PRG# 9070*/ TR.SEQUENCIAL_TITULO_RECEBER, TR.VALOR, "
               "TR.ID_INTEGRACAO_PLUGBOLETO,\n"
               "       ") +
           kCnpjEmpresa +
           " CNPJ\n"
           "  FROM VELTA_FIN.TITULO_RECEBER TR\n"
           "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = TR.CODIGO_EMPRESA\n"
           " WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO_RECEBER";
}

// The handler keeps references to both datasets, so they must live as long as it can still be
// called.
void LigaObservacaoBanco(velta::db::Query& Observacao, velta::db::Dataset& Titulos) {
    Observacao.SQL().SetText(SqlObservacaoBancoPlugBoleto());
    // The parameters are read from the current title just before each open. Moving to another
    // title does not refresh the note by itself; the query has to be closed and opened again.
    Observacao.BeforeOpen = [&Observacao, &Titulos](velta::db::Dataset&) {
        // Without a current title both parameters are null, and the query then returns its single
        // row with an empty note.
        const bool linha = Titulos.Active() && !Titulos.IsEmpty();
        Observacao.ParamByName("BANCO").SetValue(linha ? Titulos.FieldByName("CODIGO_BANCO").Value()
                                                       : velta::rtl::Variant::Null());
        Observacao.ParamByName("SEQUENCIAL_CONTA_CORRENTE")
            .SetValue(linha ? Titulos.FieldByName("SEQ_CONTA_CORRENTE_DEFAULT").Value()
                            : velta::rtl::Variant::Null());
    };
}
