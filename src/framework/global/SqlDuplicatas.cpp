/*
 * Assembles three SELECT statements from shared fragments, which work only where the aliases they
 * name (NF, T, RT, EC, C) are in the FROM clause. Each statement ends inside its WHERE clause with
 * a line break, so further conditions can be appended directly. The column names are kept alike,
 * so one routine can read the rows of each.
 */
#include "framework/global/SqlDuplicatas.h"

namespace velta::framework {

// Has no comma at the end, so it must close the select list.
const char* const kSqlClienteDaDuplicata =
    "       C.RAZAO_SOCIAL, C.ENDERECO || ' ' || C.NUMERO ENDERECO, C.CEP, C.CGC,\n"
    "       C.INSCRICAO_ESTADUAL, C.CIDADE DESCRICAO, C.UF\n";

// Only 'O' selects the original date; another value, or no species row after a LEFT JOIN, falls to
// the current due date.
const char* const kSqlVencimentoDuplicata =
    "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,\n"
    "              T.DATA_VENCIMENTO) DATA_VENCIMENTO,\n";

// A link without a note number belongs to the whole order, so its title appears under each note of
// that order. The parentheses keep the OR from escaping the order condition. Being inner joins,
// they drop notes without titles.
const char* const kSqlTitulosDaNota =
    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "    ON RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
    "   AND (RT.SEQUENCIAL_NOTA_SAIDA = NF.SEQUENCIAL_NOTA_SAIDA OR RT.SEQUENCIAL_NOTA_SAIDA IS "
    "NULL)\n"
    "  JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
    "RT.SEQUENCIAL_TITULO_RECEBER\n";

// The flag changes three things together: the species join, the client's source and the first
// WHERE condition. With it on, the LEFT JOIN keeps titles without a species, and a title without a
// client falls back to the note's. Advance titles are left out either way, a Null flag counting as
// 0.
std::string SqlDuplicata(bool qualquerEspecie) {
    return std::string(
               "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, T.DATA_EMISSAO, "
               "T.NUMERO_TITULO,\n") +
           kSqlVencimentoDuplicata +
           "       NVL(T.DESCONTO, 0) DESCONTO, T.VALOR, T.DATA_DESCONTO,\n"
           "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
           kSqlClienteDaDuplicata + "  FROM VELTA_MAT.NOTA_SAIDA NF\n" + kSqlTitulosDaNota +
           (qualquerEspecie ? "  LEFT JOIN" : "  JOIN") +
           " VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n" +
           (qualquerEspecie
                ? "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NVL(T.CODIGO_CLIENTE, "
                  "NF.CODIGO_CLIENTE)\n WHERE NF.SEQUENCIAL_NOTA_SAIDA > 0\n"
                : "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
                  " WHERE EC.TIPO = 'CA'\n") +
           "   AND NVL(T.TITULO_ADIANTAMENTO, 0) = 0\n";
}

// The title supplies the due date and discount, the note the rest: note 1234 with three titles
// gives three rows, each numbered "1234-1" and carrying the full total. Advance titles are not
// filtered here.
std::string SqlDuplicataMarchant() {
    return std::string(
               "SELECT /*PRG#4492*/ T.SEQUENCIAL_TITULO_RECEBER, NF.DATA_EMISSAO,\n"
               "       TO_CHAR(NF.NOTA_SAIDA) || '-1' NUMERO_TITULO,\n") +
           kSqlVencimentoDuplicata +
           "       NVL(T.DESCONTO, 0) DESCONTO, NVL(NF.VALOR_TOTAL, 0) VALOR, T.DATA_DESCONTO,\n"
           "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n" +
           kSqlClienteDaDuplicata + "  FROM VELTA_MAT.NOTA_SAIDA NF\n" + kSqlTitulosDaNota +
           "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
           "T.ID_ESPECIE_COBRANCA\n"
           "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
           " WHERE NF.SEQUENCIAL_NOTA_SAIDA > 0\n";
}

// An instalment of 30 days and one of 60 give two rows, due 30 and 60 days after issue; a
// condition without instalments still gives one row, due on the issue date. The exclusion looks at
// the order, so one title linked to it removes all its notes. There is no
// SEQUENCIAL_TITULO_RECEBER column here.
std::string SqlDuplicataSemTitulo() {
    return std::string(
               "SELECT /*PRG#4492*/ NF.DATA_EMISSAO, TO_CHAR(NF.NOTA_SAIDA) NUMERO_TITULO,\n"
               "       NF.DATA_EMISSAO + NVL(PC.DIAS, 0) DATA_VENCIMENTO, 0 DESCONTO,\n"
               "       NVL(NF.VALOR_TOTAL, 0) VALOR, NULL DATA_DESCONTO,\n"
               "       NF.SEQUENCIAL_NOTA_SAIDA, NF.NOTA_SAIDA,\n") +
           kSqlClienteDaDuplicata +
           "  FROM VELTA_MAT.NOTA_SAIDA NF\n"
           "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN VELTA_VEN.PARCELA_CONDICAO PC\n"
           "    ON PC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
           "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NF.CODIGO_CLIENTE\n"
           " WHERE NOT EXISTS (SELECT 1 FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
           "                    WHERE RT.SEQUENCIAL_PEDIDO = NF.SEQUENCIAL_PEDIDO)\n";
}

}  // namespace velta::framework
