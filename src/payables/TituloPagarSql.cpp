/*
 * Builds the SQL text of the payable-title list and of the insert, update and delete that store a
 * title; it runs none of it and binds no parameter. Two constant tables drive it. The condition
 * table gives both the section names and the marked conditions at the end of the list query, so
 * the two stay in step. The column table gives the insert and update texts in one pass, which are
 * then set on the caller's UpdateSQL. The list selects T.*, so the stored columns come back under
 * the names the write parameters use.
 */
#include "payables/TituloPagarSql.h"

#include <sstream>

#include "platform/db/dataset/UpdateSQL.h"

namespace velta::payables {

namespace {

// One condition per line, each between its section markers.
const char* const kCondicoes[][2] = {
    {"CRITERIO-A", "AND T.DATA_BAIXA IS NULL"},
    {"CRITERIO-B", "AND T.DATA_VENCIMENTO >= :HOJE"},
    {"CRITERIO-C", "AND T.DATA_VENCIMENTO < :HOJE"},
    {"CRITERIO-D", "AND T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY')"},
    {"CRITERIO-U", "AND T.USUARIO_CRIACAO = :USUARIO"},
    {"CRITERIO-U2",
     "AND T.SEQUENCIAL_ESPECIE_TITULO IN (SELECT EU.ID_ESPECIE_TITULO FROM"
     " VELTA_FIN.ESPECIE_TITULO_USUARIO EU WHERE EU.USUARIO = :USUARIO)"},
    {"CRITERIO-E", "AND T.CODIGO_EMPRESA = :EMPRESA"},
    {"CRITERIO-F",
     "AND (T.DATA_VENCIMENTO >= :HOJE OR T.DATA_BAIXA > TO_DATE('01/01/1500', 'DD/MM/YYYY'))"},
    {"CRITERIO-00", "AND T.NUMERO_TITULO = :NUMERO_TITULO"},
    {"CRITERIO-01", "AND T.SEQUENCIAL_TITULO_PAGAR = :CHAVE"},
    {"CRITERIO-02", "AND E.CODIGO_ESPECIE = :CODIGO_ESPECIE"},
    {"CRITERIO-03", "AND T.NUMERO_TITULO_BANCO = :NUMERO_TITULO_BANCO"},
    {"CRITERIO-04", "AND F.RAZAO_SOCIAL = :FAVORECIDO"},
    {"CRITERIO-05", "AND F.NOME_FANTASIA = :NOME_FANTASIA"},
    {"CRITERIO-06", "AND T.DATA_EMISSAO = :DATA_EMISSAO"},
    {"CRITERIO-07", "AND T.DATA_VENCIMENTO = :DATA_VENCIMENTO"},
    {"CRITERIO-08", "AND T.DATA_BAIXA = :DATA_BAIXA"},
    {"CRITERIO-09", "AND T.VALOR = :VALOR"},
    {"CRITERIO-10", "AND TO_CHAR(T.CODIGO_FORNECEDOR) = :CODIGO_FORNECEDOR"},
    {"CRITERIO-11", "AND OV.NUMERO_ORDEM_VENDA = :NUMERO_ORDEM_VENDA"},
    {"CRITERIO-12", "AND OV.NUMERO_REFERENCIA_FRIGORIFICO = :NUMERO_REFERENCIA_FRIGORIFICO"},
    {"CRITERIO-13", "AND OV.NUMERO_REFERENCIA_CLIENTE = :NUMERO_REFERENCIA_CLIENTE"},
    {"CRITERIO-R",
     "AND T.DATA_BAIXA IS NULL AND EXISTS (SELECT 1 FROM VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO IP"
     " WHERE IP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR AND IP.RETORNO IS NULL)"},
};

// Stored columns: those the insert writes (I) and those the update writes (U),
// with the value each writes.
struct Coluna {
    // The stored column, written as it stands in the insert's column list and left of the equals
    // sign in the update. The expressions beside it use the same name for the parameter, so a
    // rename has to cover all of them.
    const char* nome;
    const char* insere;    // nullptr: not inserted
    // With nullptr an edit of the column in the dataset is not written back. The title's key and
    // its inbound invoice work this way: the insert gives them and the update does not touch them.
    const char* atualiza;  // nullptr: not updated
};

// Passes the parameter on unchanged, Null included. The argument must be a string literal, because
// the pieces are joined at compile time: "VALOR" becomes ":VALOR".
#define IU(c) \
    { c, ":" c, ":" c }
// TRUNC drops the time of day: the 10th at 14:30 is stored as the 10th at 00:00. The list compares
// such dates with = and >=, and a leftover time would keep an equal day from matching a parameter
// at midnight.
#define IU_TRUNC(c) \
    { c, "TRUNC(:" c ")", "TRUNC(:" c ")" }
// A missing amount is stored as 0, which keeps arithmetic on the column from turning Null, as a
// sum with one Null term does.
#define IU_ZERO(c) \
    { c, "NVL(:" c ", 0)", "NVL(:" c ", 0)" }

// A column missing here is written by neither statement: DATA_BAIXA and SITUACAO_APROVACAO, which
// the list reads, are such columns. Rows spelled out without a macro differ between insert and
// update or use another default: NUMERO_TITULO_BANCO stores '.' in place of a missing number, and
// VALOR_DOCUMENTO turns Null into 0 on insert alone.
const Coluna kColunas[] = {
    {"SEQUENCIAL_TITULO_PAGAR", ":SEQUENCIAL_TITULO_PAGAR", nullptr},
    IU("CODIGO_OBJETO_CUSTO"),
    IU("CODIGO_EMPENHO"),
    IU("CODIGO_FORNECEDOR"),
    IU_TRUNC("DATA_EMISSAO"),
    IU_TRUNC("DATA_VENCIMENTO_ORIGINAL"),
    IU_TRUNC("DATA_VENCIMENTO"),
    IU("VALOR"),
    IU("NUMERO_TITULO"),
    IU_ZERO("MULTA"),
    IU_ZERO("MORA_DIARIA"),
    IU("DESCONTO"),
    IU_TRUNC("DATA_DESCONTO"),
    IU("SEQUENCIAL_ESPECIE_TITULO"),
    IU("ORIGEM"),
    IU_ZERO("ABATIMENTO"),
    IU_ZERO("DESPESAS"),
    IU("CODIGO_EMPRESA"),
    IU("CODIGO_INDICE"),
    {"NUMERO_TITULO_BANCO", "NVL(:NUMERO_TITULO_BANCO, '.')", "NVL(:NUMERO_TITULO_BANCO, '.')"},
    {"CODIGO_USUARIO", ":CODIGO_USUARIO", nullptr},
    IU("CODIGO_BANCO"),
    IU_ZERO("DESCONTO_DIARIO"),
    {"SEQUENCIAL_NOTA_ENTRADA", ":SEQUENCIAL_NOTA_ENTRADA", nullptr},
    IU_ZERO("JUROS_MULTA"),
    IU_ZERO("JUROS_MORA"),
    IU("OBSERVACAO"),
    {"CODIGO_CLIENTE", ":CODIGO_CLIENTE", nullptr},
    IU("CODIGO_BANCO_FORNECEDOR"),
    IU("CODIGO_AGENCIA_FORNECEDOR"),
    IU("DIGITO_AGENCIA_FORNECEDOR"),
    IU("CONTA_CORRENTE_FORNECEDOR"),
    IU("DIGITO_CONTA_FORNECEDOR"),
    IU("NOSSO_NUMERO"),
    IU("CARTEIRA"),
    {"VALOR_DOCUMENTO", "NVL(:VALOR_DOCUMENTO, 0)", ":VALOR_DOCUMENTO"},
    IU("FATOR_VENCIMENTO"),
    IU("MODALIDADE_PAGAMENTO"),
    IU("CAMPO_LIVRE"),
    IU("FINALIDADE_DOC"),
    IU("DIGITO_CODIGO_BARRA"),
    IU("TIPO_DOCUMENTO"),
    IU("INSTRUCAO"),
    IU("ID_CONTRATO"),
    IU_ZERO("VALOR_JUROS"),
    IU("DOCUMENTO"),
    IU("USUARIO_CRIACAO"),
    IU("CODIGO_EMPRESA_LOCAL"),
    IU("TIPO_CONTA"),
    IU("RAZAO_SOCIAL_FAVORECIDO"),
    IU("TIPO_PESSOA_FAVORECIDO"),
    IU("CNPJ_CPF_FAVORECIDO"),
    IU("VALOR_CARTEIRA"),
    IU("TAXA_BOLETO"),
    IU("TIPO_DESCONTO"),
    IU("DATA_FECHAMENTO_CAMBIO"),
    {"VALOR_FECHAMENTO_CAMBIO", ":VALOR_FECHAMENTO_CAMBIO", "NVL(:VALOR_FECHAMENTO_CAMBIO, 0)"},
    IU("COMPRA_GADO_APROVADA"),
    IU("ID_BOLETIM_OCORRENCIA_DEV"),
    IU("ID_BOLETIM_OCORRENCIA_GNRE"),
    IU("SEQUENCIAL_TRIBUTACAO_ENTRADA"),
    IU("CODIGO_FAVORECIDO"),
    IU("ID_CTE_VIAGEM"),
    {"ID_ADIANTAMENTO_FORNECEDOR", ":ID_ADIANTAMENTO_FORNECEDOR", nullptr},
    {"SEQUENCIAL_ROMANEIO", ":SEQUENCIAL_ROMANEIO", nullptr},
    IU("OBSERVACAO_PAGFOR"),
    IU("ID_CONTA_CORRENTE_ENTIDADE"),
    IU("ID_CONTRATO_CAMBIO"),
    IU("ID_ORDEM_VENDA"),
};

#undef IU
#undef IU_TRUNC
#undef IU_ZERO

// The sales-order references of each title: the orders of the export
// invoices of the title's inbound invoice, or of the inbound invoices whose
// due dates the title pays; distinct values, comma-separated, at most 100
// characters each.
std::string SqlReferenciasOrdem() {
    // Builds one branch of the union. With false the path starts at the inbound invoice stored on
    // the title itself; with true it goes through the due dates that name the title. Both return
    // the same four columns in the same order, which UNION needs.
    const auto ramo = [](bool vencimentos) {
        // The joins are inner ones, so a title without an export invoice gives no row here; the
        // list uses a LEFT JOIN on the result and shows such a title with Null references.
        return std::string(
                   "SELECT T2.SEQUENCIAL_TITULO_PAGAR, OV2.ID_ORDEM_VENDA,"
                   " OV2.NUMERO_REFERENCIA_FRIGORIFICO, OV2.NUMERO_REFERENCIA_CLIENTE"
                   " FROM VELTA_FIN.TITULO_PAGAR T2") +
               (vencimentos ? " JOIN VELTA_MAT.VENCIMENTOS_NOTA V ON V.SEQUENCIAL_TITULO_PAGAR ="
                              " T2.SEQUENCIAL_TITULO_PAGAR"
                              " JOIN VELTA_MAT.NOTA_ENTRADA_INVOICE NI"
                              " ON NI.SEQUENCIAL_NOTA_ENTRADA = V.SEQUENCIAL_NOTA_ENTRADA"
                            : " JOIN VELTA_MAT.NOTA_ENTRADA_INVOICE NI"
                              " ON NI.SEQUENCIAL_NOTA_ENTRADA = T2.SEQUENCIAL_NOTA_ENTRADA") +
               " JOIN VELTA_VEN.INVOICE INV ON INV.ID_INVOICE = NI.ID_INVOICE"
               " JOIN VELTA_VEN.ORDEM_VENDA OV2 ON OV2.ID_ORDEM_VENDA = INV.ID_ORDEM_VENDA"
               " WHERE T2.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)";
    };
    // Grouping leaves one row per title, so the join in the list cannot repeat one. UNION removes
    // rows found by both branches, and DISTINCT covers an order that comes through several
    // invoices or a reference shared by several orders: references 15, 15 and 18 give 15,18.
    return "SELECT R.SEQUENCIAL_TITULO_PAGAR,"
           " SUBSTR(GROUP_CONCAT(DISTINCT R.ID_ORDEM_VENDA), 1, 100) NUMERO_ORDEM_VENDA,"
           " SUBSTR(GROUP_CONCAT(DISTINCT R.NUMERO_REFERENCIA_FRIGORIFICO), 1, 100)"
           " NUMERO_REFERENCIA_FRIGORIFICO,"
           " SUBSTR(GROUP_CONCAT(DISTINCT R.NUMERO_REFERENCIA_CLIENTE), 1, 100)"
           " NUMERO_REFERENCIA_CLIENTE FROM (" +
           ramo(false) + " UNION " + ramo(true) + ") R GROUP BY R.SEQUENCIAL_TITULO_PAGAR";
}

// The text of a date and time column, converted only where the row has one
// (TO_CHAR of a Null is Null): most titles have none.
std::string DataHora(const char* coluna) {
    // The column goes into the text twice, so it must be a name valid at the place of use, table
    // alias included, such as AP.DATA_VISTO. Without an ELSE the result is Null for a row without
    // a date. The caller adds the output alias after it.
    return std::string("CASE WHEN ") + coluna + " IS NOT NULL THEN TO_CHAR(" + coluna +
           ", 'DD/MM/YYYY HH24:MI:SS') END";
}

}  // namespace

// Takes the names from the table that also writes the markers of the list query, so a condition
// added there shows up here with no second edit. The names come without the marker endings:
// CRITERIO-A, not CRITERIO-A(I).
const std::vector<std::string>& SecoesTituloPagar() {
    // Filled on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The language makes this initialisation run once even when several threads call
    // together.
    static const std::vector<std::string> secoes = [] {
        std::vector<std::string> s;
        for (const auto& c : kCondicoes)
            s.emplace_back(c[0]);
        return s;
    }();
    return secoes;
}

// Stored columns never hold an empty text (it is stored as Null), so the
// list takes the first of two stored columns with COALESCE, as NVL would,
// and spells its labels with CASE: no function call per row for either.
std::string SqlListaTitulosPagar() {
    // The list must give one row per title, so the subqueries are reduced to one row per title, or
    // per currency for VX, before they are joined; a plain join to payments or approvals would
    // repeat a title and its amounts. EMP, LOC and E are inner joins: a title without one of them
    // is not listed. CONFIG_VELTA is cross joined and must hold one row: with none the list is
    // empty, with two the titles appear twice. AP keeps the newest row of types 'V' and 'A' beside
    // the count of all rows of that type.
    std::ostringstream sql;
    // For a title in foreign currency, VALOR_TITULO uses the contract's rate when ORIGEM is 'T'
    // and there is one, else the quotation at :HOJE. A value of 1000 with 400 settled, a quotation
    // of 5.20 and no contract gives VALOR_TITULO 5200, VALOR_ATUALIZADO (1000 - 400) x 5.20 = 3120
    // and VALOR_ATUALIZADO_DOLAR 600. A Null currency takes the ELSE branches, since the
    // comparison is not true. NULLIF makes the division by a quotation of 0 yield Null and not an
    // error.
    sql << "SELECT /*PRG #4043*/ T.*,\n"
           "       E.CODIGO_ESPECIE, E.DESCRICAO DESCRICAO_ESPECIE_TITULO,\n"
           "       SUBSTR(COALESCE(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL), 1, 40) FAVORECIDO,\n"
           "       I.MASCARA, I.CIFRA, I.DESCRICAO DESCRICAO_INDICE,\n"
           "       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL THEN T.VALOR *\n"
           "            NVL(CASE WHEN T.ORIGEM = 'T' THEN CC.VALOR_CAMBIO END,\n"
           "                VX.COTACAO)\n"
           "            ELSE T.VALOR END VALOR_TITULO,\n"
           "       VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)"
           " VALOR_LIQUIDO,\n"
           "       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL THEN (T.VALOR -\n"
           "            ROUND(VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " :HOJE, T.CODIGO_INDICE), 2)) * VX.COTACAO\n"
           "            ELSE VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " :HOJE) END VALOR_ATUALIZADO,\n"
           "       ROUND(VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " :HOJE, T.CODIGO_INDICE), 2) VALOR_LIQUIDO_DOLAR,\n"
           "       VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO(T.SEQUENCIAL_TITULO_PAGAR, :HOJE)"
           " VALOR_ABERTO,\n"
           "       COALESCE(C.CGC, F.CGC) CGC_FORNECEDOR,\n"
           "       COALESCE(C.RAZAO_SOCIAL, F.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,\n"
           "       COALESCE(T.CODIGO_CLIENTE, T.CODIGO_FORNECEDOR) CODIGO_CLIENTE_FORNECEDOR,\n"
           "       F.NOME_FANTASIA NOME_FANTASIA_FORNECEDOR, FV.RAZAO_SOCIAL RAZAO_FAVORECIDO,\n"
           "       EMP.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, LOC.RAZAO_SOCIAL RAZAO_SOCIAL_LOCAL,\n"
           "       B.NOME NOME_BANCO,\n"
           "       CASE T.SITUACAO_APROVACAO WHEN 'N' THEN 'Pendente' WHEN 'V' THEN 'Vistado'"
           " WHEN 'A' THEN 'Aprovado' WHEN 'R' THEN 'Não Aprovado' END SITUACAO,\n"
           "       CASE WHEN T.DATA_BAIXA IS NULL AND IPR.SEQUENCIAL_TITULO_PAGAR IS NOT NULL"
           " THEN 1 ELSE 0 END RETORNO,\n"
           "       COALESCE(AP.QTDE_APROVACAO, 0) EXISTE_APROVACAO, COALESCE(AP.QTDE_VISTO, 0)"
           " EXISTE_VISTO,\n"
           "       CASE WHEN T.TIPO_DESCONTO = 'V' THEN '$' ELSE '%' END DESC_TIPO_DESCONTO,\n"
           "       COALESCE(CC.QTDE, 0) CONTRATO_CAMBIO, CC.VALOR_CAMBIO,\n"
           "       VX.COTACAO COTACAO_HOJE,\n"
           "       T.VALOR VALOR_TOTAL,\n"
           "       VX.COTACAO_DIA,\n"
           "       CASE WHEN T.CODIGO_INDICE <> CFG.MOEDA_NACIONAL THEN T.VALOR -\n"
           "            ROUND(VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " :HOJE, T.CODIGO_INDICE), 2)\n"
           "            ELSE VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO(T.SEQUENCIAL_TITULO_PAGAR,"
           " :HOJE) / NULLIF(VX.COTACAO, 0) END"
           " VALOR_ATUALIZADO_DOLAR,\n"
           "       F.TIPO_PESSOA TIPO_PESSOA_FORNECEDOR,\n"
           "       AP.USUARIO_VISTO, "
        << DataHora("AP.DATA_VISTO")
        << " DATA_VISTO,\n"
           "       AP.USUARIO_APROVACAO, "
        << DataHora("AP.DATA_APROVACAO")
        << " DATA_APROVACAO,\n"
           "       "
        << DataHora("T.DATA_REDIRECIONAMENTO")
        << " DATA_HORA_REDIRECIONAMENTO,\n"
           "       COALESCE(CCE.CNPJ_CPF, FV.CGC) CGC_FAVORECIDO,\n"
           "       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CODIGO_BANCO ||"
           " '-' || BF.NOME END BANCO_FAV,\n"
           "       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CODIGO_AGENCIA ||"
           " '-' || CCE.DIGITO_AGENCIA END CODIGO_AGENCIA_FAV,\n"
           "       CASE WHEN CCE.ID_CONTA_CORRENTE_ENTIDADE IS NOT NULL THEN CCE.CONTA_CORRENTE ||"
           " '-' || CCE.DIGITO_CONTA END CONTA_CORRENTE_FAV,\n"
           "       COALESCE(CCE.TIPO_PESSOA, FV.TIPO_PESSOA) TIPO_PESSOA_FAVORECIDO_CCE,"
           " CCE.CODIGO_BANCO CODIGO_BANCO_FAVORECIDO_CCE,\n"
           "       CCE.CONTA_CORRENTE CONTA_FAVORECIDO_CCE, CCE.DIGITO_CONTA"
           " DIGITO_CONTA_FAVORECIDO_CCE,\n"
           "       CCE.CODIGO_AGENCIA AGENCIA_FAVORECIDO_CCE, CCE.DIGITO_AGENCIA"
           " DIGITO_AGENCIA_CCE,\n"
           "       CASE WHEN MP.QTDE > 1 THEN 'DIVERSAS' ELSE MP.DESCRICAO END"
           " DESCRICAO_MODALIDADE_PAGAMENTO,\n"
           "       CASE WHEN PG.BANCOS > 1 THEN 'DIVERSOS'"
           " WHEN PG.BANCO IS NOT NULL THEN TO_CHAR(PG.BANCO) END"
           " CODIGO_BANCO_PAGAMENTO,\n"
           "       CASE WHEN PG.AGENCIAS > 1 THEN 'DIVERSAS' ELSE PG.AGENCIA END"
           " CODIGO_AGENCIA_PAGAMENTO,\n"
           "       CASE WHEN PG.CONTAS > 1 THEN 'DIVERSAS' ELSE PG.CONTA END"
           " NUMERO_CONTA_PAGAMENTO,\n"
           "       CASE WHEN PG.DOCUMENTOS > 1 THEN 'DIVERSOS' ELSE PG.DOCUMENTO END"
           " DOCUMENTO_PAGAMENTO,\n"
           "       OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO,"
           " OV.NUMERO_REFERENCIA_CLIENTE,\n"
           "       :ABERTO P_ABERTO, :VENCIDO P_VENCIDO, :LIQUIDADO P_LIQUIDADO, :CHAVE P_CHAVE,\n"
           "       :EMPRESA P_EMPRESA, :RETORNO_PAGFOR P_RETORNO_PAGFOR\n"
           "  FROM VELTA_FIN.TITULO_PAGAR T\n"
           "  JOIN VELTA_FIS.EMPRESA EMP ON EMP.CODIGO_EMPRESA = T.CODIGO_EMPRESA\n"
           "  JOIN VELTA_FIS.EMPRESA LOC ON LOC.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL\n"
           "  JOIN VELTA_FIN.ESPECIE_TITULO E ON E.SEQUENCIAL_ESPECIE_TITULO ="
           " T.SEQUENCIAL_ESPECIE_TITULO\n"
           "  LEFT JOIN VELTA_FIN.INDICE I ON I.CODIGO_INDICE = T.CODIGO_INDICE\n"
           "  LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
           "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR\n"
           "  LEFT JOIN VELTA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE\n"
           "  LEFT JOIN (SELECT SEQUENCIAL_TITULO_PAGAR, COUNT(*) QTDE, MAX(VALOR_CAMBIO)"
           " VALOR_CAMBIO FROM VELTA_FIN.CONTRATO_CAMBIO GROUP BY SEQUENCIAL_TITULO_PAGAR) CC\n"
           "         ON CC.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN ("
        << SqlReferenciasOrdem()
        << ") OV\n"
           "         ON OV.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN (SELECT I2.CODIGO_INDICE,"
           " MAX(VELTA_FIN.VALOR_INDICE(I2.CODIGO_INDICE, :HOJE)) COTACAO,"
           " MAX(TO_CHAR(:HOJE, 'DD/MM/YYYY') || ' - ' ||"
           " TO_CHAR(VELTA_FIN.VALOR_INDICE(I2.CODIGO_INDICE, :HOJE), 'FM9990D000')) COTACAO_DIA"
           " FROM VELTA_FIN.INDICE I2 GROUP BY I2.CODIGO_INDICE) VX\n"
           "         ON VX.CODIGO_INDICE = T.CODIGO_INDICE\n"
           "  LEFT JOIN VELTA_FIN.CONTA_CORRENTE_ENTIDADE CCE ON CCE.ID_CONTA_CORRENTE_ENTIDADE ="
           " T.ID_CONTA_CORRENTE_ENTIDADE\n"
           "  LEFT JOIN VELTA_FIN.BANCO BF ON BF.CODIGO_BANCO = CCE.CODIGO_BANCO\n"
           "  LEFT JOIN (SELECT Z.SEQUENCIAL_TITULO_PAGAR,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'V' THEN Z.DATA END) DATA_VISTO,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'A' THEN Z.DATA END) DATA_APROVACAO,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'V' THEN Z.USUARIO END) USUARIO_VISTO,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'A' THEN Z.USUARIO END) USUARIO_APROVACAO,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'A' THEN Z.QTDE END) QTDE_APROVACAO,\n"
           "                    MAX(CASE WHEN Z.TIPO = 'V' THEN Z.QTDE END) QTDE_VISTO\n"
           "               FROM (SELECT A.SEQUENCIAL_TITULO_PAGAR, A.TIPO, A.DATA, A.USUARIO,"
           " ROW_NUMBER() OVER (PARTITION BY A.SEQUENCIAL_TITULO_PAGAR, A.TIPO"
           " ORDER BY A.DATA DESC) NUMERO, COUNT(*) OVER (PARTITION BY"
           " A.SEQUENCIAL_TITULO_PAGAR, A.TIPO) QTDE FROM VELTA_FIN.TITULO_PAGAR_APROVACAO A) Z\n"
           "              WHERE Z.NUMERO = 1 GROUP BY Z.SEQUENCIAL_TITULO_PAGAR) AP\n"
           "         ON AP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN (SELECT DISTINCT IP.SEQUENCIAL_TITULO_PAGAR FROM"
           " VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO IP WHERE IP.RETORNO IS NULL) IPR\n"
           "         ON IPR.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           // The title's modality rows and its payments, one value each or
           // the word for several.
           "  LEFT JOIN (SELECT M.SEQUENCIAL_TITULO_PAGAR, COUNT(DISTINCT M.DESCRICAO_MODALIDADE)"
           " QTDE, MAX(M.DESCRICAO_MODALIDADE) DESCRICAO FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE M"
           " GROUP BY M.SEQUENCIAL_TITULO_PAGAR) MP\n"
           "         ON MP.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "  LEFT JOIN (SELECT Y.SEQUENCIAL_TITULO_PAGAR,"
           " COUNT(DISTINCT Y.BANCO) BANCOS, MAX(Y.BANCO) BANCO,"
           " COUNT(DISTINCT Y.AGENCIA) AGENCIAS, MAX(Y.AGENCIA) AGENCIA,"
           " COUNT(DISTINCT Y.CONTA) CONTAS, MAX(Y.CONTA) CONTA,"
           " COUNT(DISTINCT Y.DOCUMENTO) DOCUMENTOS, MAX(Y.DOCUMENTO) DOCUMENTO\n"
           "               FROM (SELECT PT.SEQUENCIAL_TITULO_PAGAR, NVL(CCP.CODIGO_BANCO, 0) BANCO,"
           " TO_CHAR(NVL(AGP.CODIGO_AGENCIA, 0)) AGENCIA, TO_CHAR(NVL(CCP.NUMERO_CONTA, 0)) CONTA,"
           " '(' || NVL(MB.CODIGO_ESPECIE_MOVIMENTO, 0) || ') ' || NVL(MB.DOCUMENTO, 0) DOCUMENTO"
           " FROM VELTA_FIN.PAGAMENTO_TITULO PT"
           " LEFT JOIN VELTA_FIN.MOVIMENTO_BANCARIO MB ON MB.SEQUENCIAL_MOVIMENTO_BANCARIO ="
           " PT.SEQUENCIAL_MOVIMENTO_BANCARIO"
           " LEFT JOIN VELTA_FIN.CONTA_CORRENTE CCP ON CCP.SEQUENCIAL_CONTA_CORRENTE ="
           " MB.SEQUENCIAL_CONTA_CORRENTE"
           " LEFT JOIN VELTA_FIN.AGENCIA AGP ON AGP.SEQUENCIAL_AGENCIA = CCP.SEQUENCIAL_AGENCIA) Y"
           " GROUP BY Y.SEQUENCIAL_TITULO_PAGAR) PG\n"
           "         ON PG.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR\n"
           "  CROSS JOIN VELTA.CONFIG_VELTA CFG\n"
           " WHERE T.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS)\n"
           "   AND T.CODIGO_EMPRESA_LOCAL IN (SELECT CODIGO_EMPRESA FROM"
           " VELTA.EMPRESAS_PERMITIDAS)\n";
    // Each condition starts with AND, and the two company conditions above stay in the text, so
    // sections can be cut one by one and the WHERE clause remains valid. The full text is a
    // template: CRITERIO-A wants no settlement date and CRITERIO-D wants one, so with both active
    // no title matches. Parameters such as :HOJE, :CHAVE and :EMPRESA also stand in the select
    // list and remain when their section goes.
    for (const auto& c : kCondicoes)
        sql << "/*" << c[0] << "(I)*/ " << c[1] << " /*" << c[0] << "(F)*/\n";
    // The query sets no order itself. The marker comes after the last condition, where an ORDER BY
    // clause is valid SQL.
    sql << "/* Clausula ORDER BY */\n";
    return sql.str();
}

// Derives the insert and update texts from the column table, so a new stored column needs one new
// row there and no change here.
void ConfiguraGravacaoTitulosPagar(db::UpdateSQL& update) {
    std::string nomes;
    std::string valores;
    std::string conjunto;
    // A column's name and its insert value are added under the same test, so the two lists keep
    // the same length and order; VALUES pairs them by position.
    for (const Coluna& c : kColunas) {
        if (c.insere != nullptr) {
            // The comma goes before an item when the list already has one. Testing the list and
            // not the row number matters for the update, whose first column is not the table's
            // first row.
            nomes += std::string(nomes.empty() ? "" : ", ") + c.nome;
            valores += std::string(valores.empty() ? "" : ", ") + c.insere;
        }
        // MULTA gives MULTA = NVL(:MULTA, 0). The key row is skipped, so the SET list starts with
        // CODIGO_OBJETO_CUSTO.
        if (c.atualiza != nullptr)
            conjunto += std::string(conjunto.empty() ? "" : ", ") + c.nome + " = " + c.atualiza;
    }
    // The key comes from its parameter like the other columns; the statement draws no number
    // itself, so the title needs its SEQUENCIAL_TITULO_PAGAR before the insert is sent.
    update.InsertSQL().SetText("INSERT /*PRG #4043*/ INTO VELTA_FIN.TITULO_PAGAR (" + nomes +
                               ") VALUES (" + valores + ")");
    // The row is found by its key alone, and the SET list leaves the key out, so this update
    // cannot give a title another number.
    update.ModifySQL().SetText("UPDATE /*PRG #4043*/ VELTA_FIN.TITULO_PAGAR SET " + conjunto +
                               " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
    update.DeleteSQL().SetText(
        "DELETE /*PRG #4043*/ FROM VELTA_FIN.TITULO_PAGAR"
        " WHERE SEQUENCIAL_TITULO_PAGAR = :OLD_SEQUENCIAL_TITULO_PAGAR");
}

}  // namespace velta::payables
