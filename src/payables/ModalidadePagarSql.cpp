#include "payables/ModalidadePagarSql.h"

#include <initializer_list>

namespace velta::payables {

namespace {

// The stored columns a row writes, its key and title first.
constexpr std::initializer_list<const char*> kColunas = {"ID_TITULO_PAGAR_MODALIDADE",
                                                         "SEQUENCIAL_TITULO_PAGAR",
                                                         "VALOR",
                                                         "MODALIDADE_PAGAMENTO",
                                                         "DESCRICAO_MODALIDADE",
                                                         "CODIGO_BANCO_MODALIDADE",
                                                         "RAZAO_SOCIAL_FAVORECIDO",
                                                         "TIPO_PESSOA_FAVORECIDO",
                                                         "CNPJ_CPF_FAVORECIDO",
                                                         "CODIGO_BANCO_FORNECEDOR",
                                                         "CODIGO_AGENCIA_FORNECEDOR",
                                                         "DIGITO_AGENCIA_FORNECEDOR",
                                                         "CONTA_CORRENTE_FORNECEDOR",
                                                         "DIGITO_CONTA_FORNECEDOR",
                                                         "TIPO_CONTA",
                                                         "TIPO_DOCUMENTO",
                                                         "CAMPO_LIVRE",
                                                         "FINALIDADE_DOC",
                                                         "INSTRUCAO",
                                                         "HORA_CONSULTA_SALDO",
                                                         "CODIGO_COMPENSACAO",
                                                         "CARTEIRA",
                                                         "VALOR_DOCUMENTO",
                                                         "FATOR_VENCIMENTO",
                                                         "CODIGO_BANCO",
                                                         "CODIGO_EMPRESA_LOCAL",
                                                         "DIGITO_CODIGO_BARRA",
                                                         "NOSSO_NUMERO",
                                                         "MOEDA",
                                                         "CODIGO_BARRA_BOLETO",
                                                         "LINHA_DIGITAVEL_BOLETO",
                                                         "ID_TIPO_CODBAR",
                                                         "DATA_VENCIMENTO_BOLETO",
                                                         "DATA_PAGAMENTO_BOLETO",
                                                         "ID_PARAMETRO_PAGAMENTO_INSS",
                                                         "TIPO_CONTRIBUINTE",
                                                         "ID_CONTRIBUINTE",
                                                         "NOME_CONTRIBUINTE",
                                                         "CODIGO_RECEITA_TRIBUTO",
                                                         "NUMERO_REFERENCIA_TRIBUTO",
                                                         "CODIGO_DIVIDA_ATIVA",
                                                         "INSCRICAO_ESTADUAL",
                                                         "NUMERO_PARCELA_NOTIFICACAO",
                                                         "EXERCICIO",
                                                         "RENAVAM",
                                                         "NOVO_RENAVAM",
                                                         "UNIDADE_FEDERATIVA",
                                                         "CODIGO_MUNICIPIO",
                                                         "PLACA",
                                                         "VALOR_RECEITA_BRUTA_ACUMULADA",
                                                         "PAGAMENTO_FGTS",
                                                         "ID_FGTS",
                                                         "NUMERO_LACRE_CONECT_SOCIAL",
                                                         "DIGITO_LACRE_CONECT_SOCIAL",
                                                         "VALOR_HONORARIO",
                                                         "VALOR_OUTRAS_ENTIDADES",
                                                         "CODIGO_FILIAL",
                                                         "CODIGO_INDICE",
                                                         "CODIGO_RASTREAMENTO",
                                                         "RECONHECIMENTO_DIVIDA",
                                                         "CODIGO_MOTIVO_ALEGACAO",
                                                         "RAZAO_SOCIAL_PAGADOR",
                                                         "TIPO_PESSOA_PAGADOR",
                                                         "CNPJ_CPF_PAGADOR",
                                                         "RAZAO_SOCIAL_SACADOR",
                                                         "TIPO_PESSOA_SACADOR",
                                                         "CNPJ_CPF_SACADOR",
                                                         "TIPO_CHAVE",
                                                         "CHAVE_PIX",
                                                         "PIX_QRCODE",
                                                         "INDICATIVO_FORMA_PAGAMENTO",
                                                         "COMP_TIPO_SERVICO",
                                                         "FINALIDADE_TED"};

// Read from the row, else from the supplier, else from its entity's account.
struct Proposta {
    const char* coluna;
    const char* fornecedor;
    const char* conta;  // nullptr: none
};
constexpr Proposta kPropostas[] = {
    {"CODIGO_BANCO_FORNECEDOR", "CODIGO_BANCO", "CODIGO_BANCO"},
    {"CODIGO_AGENCIA_FORNECEDOR", "CODIGO_AGENCIA", "CODIGO_AGENCIA"},
    {"DIGITO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA", "DIGITO_AGENCIA"},
    {"CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE_FORNECEDOR", "CONTA_CORRENTE"},
    {"DIGITO_CONTA_FORNECEDOR", "DIGITO_CONTA_CORRENTE", "DIGITO_CONTA"},
    {"TIPO_PESSOA_FAVORECIDO", "TIPO_PESSOA", nullptr},
    {"TIPO_CHAVE", "TIPO_CHAVE", nullptr},
    {"CHAVE_PIX", "CHAVE_PIX", nullptr}};

const Proposta* PropostaDe(const std::string& coluna) {
    for (const Proposta& p : kPropostas)
        if (coluna == p.coluna)
            return &p;
    return nullptr;
}

std::string TotalPorRetorno(const char* retorno, const char* alias) {
    std::string filtro =
        retorno == nullptr
            ? std::string()
            : std::string(
                  " AND EXISTS (SELECT 1 FROM VELTA_FIN.ITEM_PAGAMENTO_ELETRONICO I WHERE"
                  " I.ID_TITULO_PAGAR_MODALIDADE = X.ID_TITULO_PAGAR_MODALIDADE AND"
                  " I.RETORNO = '") +
                  retorno + "')";
    return std::string(
               ", (SELECT NVL(SUM(X.VALOR), 0) FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE X"
               " WHERE X.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR") +
           filtro + ") " + alias;
}

}  // namespace

std::string SqlTituloModalidade() {
    std::string sql = "SELECT /*PRG #4044*/ ";
    bool primeira = true;
    for (const char* c : kColunas) {
        sql += primeira ? "" : ", ";
        primeira = false;
        const Proposta* p = PropostaDe(c);
        if (p == nullptr) {
            sql += std::string("M.") + c;
            continue;
        }
        sql += std::string("NVL(M.") + c + ", " +
               (p->conta == nullptr
                    ? std::string("F.") + p->fornecedor
                    : std::string("NVL(F.") + p->fornecedor + ", CE." + p->conta + ")") +
               ") " + c;
    }
    sql +=
        ", BC.NOME BANCO_CREDITO, BM.NOME BANCO_MODALIDADE, BM.LEIAUTE_PAGFOR,"
        " P.CODIGO CODIGO_PARAMETRO_PAG_INSS, SUBSTR(P.DESCRICAO, 1, 250)"
        " DESCRICAO_PARAMETRO_PAG_INSS";
    sql += TotalPorRetorno("O", "VALOR_TOTAL_LIQUIDADO");
    sql += TotalPorRetorno("R", "VALOR_TOTAL_REJEITADO");
    sql += TotalPorRetorno(nullptr, "VALOR_TOTAL_LANCADO");
    for (int b = 0; b < 4; ++b)
        sql += ", SUBSTR(M.LINHA_DIGITAVEL_BOLETO, " + std::to_string(1 + 12 * b) +
               ", 12) LINHA_DIGITAVEL_BLOCO" + std::to_string(b + 1);
    sql +=
        " FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE M"
        " JOIN VELTA_FIN.TITULO_PAGAR T ON T.SEQUENCIAL_TITULO_PAGAR = M.SEQUENCIAL_TITULO_PAGAR"
        " JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
        " LEFT JOIN (SELECT C.* FROM VELTA_FIN.CONTA_CORRENTE_ENTIDADE C WHERE C.ATIVA = 1 AND"
        " C.ID_CONTA_CORRENTE_ENTIDADE = (SELECT MIN(Y.ID_CONTA_CORRENTE_ENTIDADE) FROM"
        " VELTA_FIN.CONTA_CORRENTE_ENTIDADE Y WHERE Y.ID_ENTIDADE = C.ID_ENTIDADE AND Y.ATIVA ="
        " 1)) CE ON CE.ID_ENTIDADE = F.ID_ENTIDADE"
        " LEFT JOIN VELTA_FIN.BANCO BC ON BC.CODIGO_BANCO = NVL(M.CODIGO_BANCO_FORNECEDOR,"
        " NVL(F.CODIGO_BANCO, CE.CODIGO_BANCO))"
        " LEFT JOIN VELTA_FIN.BANCO BM ON BM.CODIGO_BANCO = M.CODIGO_BANCO_MODALIDADE"
        " LEFT JOIN VELTA_RH.PARAMETRO_PAGAMENTO_INSS P ON P.ID_PARAMETRO_PAGAMENTO_INSS ="
        " M.ID_PARAMETRO_PAGAMENTO_INSS"
        " WHERE M.SEQUENCIAL_TITULO_PAGAR = :SEQUENCIAL_TITULO_PAGAR";
    return sql;
}

std::string SqlAlteraModalidade() {
    std::string sql = "UPDATE /*PRG #4044*/ VELTA_FIN.TITULO_PAGAR_MODALIDADE SET ";
    bool primeira = true;
    for (const char* c : kColunas) {
        if (std::string(c) == "ID_TITULO_PAGAR_MODALIDADE")
            continue;
        sql += (primeira ? "" : ", ") + std::string(c) + " = :" + c;
        primeira = false;
    }
    return sql + " WHERE ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

std::string SqlInsereModalidade() {
    std::string colunas, valores;
    for (const char* c : kColunas) {
        colunas += (colunas.empty() ? "" : ", ") + std::string(c);
        valores += (valores.empty() ? ":" : ", :") + std::string(c);
    }
    return "INSERT /*PRG #4044*/ INTO VELTA_FIN.TITULO_PAGAR_MODALIDADE (" + colunas +
           ") VALUES (" + valores + ")";
}

std::string SqlExcluiModalidade() {
    return "DELETE /*PRG #4044*/ FROM VELTA_FIN.TITULO_PAGAR_MODALIDADE WHERE"
           " ID_TITULO_PAGAR_MODALIDADE = :OLD_ID_TITULO_PAGAR_MODALIDADE";
}

}  // namespace velta::payables
