// The service-invoice list of both consoles: the invoices under a key of
// the key list, with their situation, form and receivable title.

#include "edoc/common/ConsultasNFSe.h"

#include "platform/db/dataset/Query.h"

using namespace velta;

namespace {

// Clears the query before adding, so a query that already holds a text can be refilled without the
// old lines staying in front. Each list entry becomes one SQL line; neighbouring literals with no
// comma between them are joined by the compiler into a single entry.
void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

}  // namespace

// The ids are not passed in the text: the caller must have stored them in VELTA.CLAUSULA_IN under
// the key bound to :ID_NOTA_FISCAL before opening. The inner join to NOTA_SAIDA leaves out an
// invoice without an outgoing note, while a missing order, category or customer only leaves null
// columns. MAX in the subselect reduces several receivable titles to one value, so they do not
// multiply the invoice's row.
void sqlNFSe(db::Query& q) {
    Texto(q,
          {"SELECT /*9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,",
           "       NF.MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
           "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
           "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
           "       CP.DESCRICAO CATEGORIA, NF.ID_ENTIDADE_DEST, NF.CODIGO_ENTIDADE_DEST,",
           "       NVL(NF.NOME_DEST, C.RAZAO_SOCIAL) NOME_DEST, NF.DATA_EMISSAO,",
           "       NF.DATA_SAIDA_ENTRADA, NF.VALOR_TOTAL,",
           "       NF.USUARIO_CRIACAO || ' ' || TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') "
           "CRIACAO,",
           "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA,",
           "       NF.TIPO_DOCUMENTO, NF.FORMA_EMISSAO, NS.SEQUENCIAL_NOTA_SAIDA,",
           "       NF.USUARIO_CRIACAO,",
           "       (SELECT MAX(RT.SEQUENCIAL_TITULO_RECEBER)",
           "          FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
           "         WHERE RT.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA) "
           "SEQUENCIAL_TITULO_RECEBER,",
           "       '' LINHA_DIGITAVEL",
           "  FROM VELTA_NFE.NOTA_FISCAL NF",
           "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
           "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
           "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
           "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
           " WHERE NF.ID_NOTA_FISCAL IN",
           "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = :ID_NOTA_FISCAL)",
           " ORDER BY NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO"});
}

// The parameters are left-joined on the company alone, so the addresses still come back, with null
// server columns, when the company has no row there. ID_ENTIDADE_EMAIL is in the grouping because
// the ORDER BY uses it; the same address registered under two ids therefore gives two rows.
void sqlEmailNFSe(db::Query& q) {
    Texto(q, {"SELECT /*9038*/ TRIM(EE.EMAIL) EMAIL, EE.ID_ENTIDADE, EE.TIPO_MAIL,",
              "       P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,",
              "       P.SENHA_EMAIL", "  FROM VELTA_VEN.ENTIDADE_EMAIL EE",
              "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
              " WHERE EE.ID_ENTIDADE = :ID_ENTIDADE AND EE.TIPO_MAIL = 'FA'",
              " GROUP BY EE.ID_ENTIDADE, TRIM(EE.EMAIL), EE.TIPO_MAIL, EE.ID_ENTIDADE_EMAIL,",
              "          P.SERVIDOR_SMTP, P.EMAIL_REMETENTE, P.PORTA_SMTP, P.USUARIO_AUT_SMTP,",
              "          P.SENHA_EMAIL", " ORDER BY EE.ID_ENTIDADE_EMAIL"});
}
