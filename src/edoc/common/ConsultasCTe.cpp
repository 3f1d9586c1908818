// The freight-document queries both electronic-document consoles open
// alike: the CT-e and trip lists, the marked CT-e and the load's trips.

#include "edoc/common/ConsultasCTe.h"

#include <string>

#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/StringList.h"

using namespace velta;

namespace {

// Setting the whole text replaces whatever statement the query held, so filling the same query
// twice leaves one statement and not two joined together.
void Texto(db::Query& q, const std::string& sql) {
    q.SQL().SetText(sql);
}

// The columns of the CT-e lists after the tick: the generic refresh column,
// the situation and mode texts, the insurance endorsement.
const char* const kColunasLista = R"(
       CT.ID_CTE, CT.CODIGO_EMPRESA, CT.MODELO_DOCUMENTO_FISCAL MODELO, CT.ESPECIE, CT.SERIE,
       CT.NUMERO_DOCUMENTO, CT.TIPO_CTE, CT.FORMA_EMISSAO, CT.CHAVE_ACESSO, CT.DATA_EMISSAO,
       CT.ID_CATEGORIA_CTE, CT.DESTINATARIO_ID_ENTIDADE, CT.DESTINATARIO_RAZAO_SOCIAL NOME_DEST,
       CT.VALOR_TOTAL_CARGA, NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PRESTACAO_SERVICO_TOTAL,
       NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_TOTAL, CT.USUARIO_CRIACAO,
       EC.CPF_CNPJ CNPJ, EC.NOME, NVL(CC.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,
       CT.ID_CTE ID_NOTA_FISCAL,
       SUBSTR(VELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO(CT.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(VELTA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO(CT.FORMA_EMISSAO), 1, 100) MODO,
       CASE CT.TIPO_CTE WHEN 0 THEN 'Normal' WHEN 1 THEN 'Complemento de Valores'
            WHEN 2 THEN 'Anulação de Valores' WHEN 3 THEN 'Substitutivo' END DESCRICAO_TIPO_CTE,
       CT.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(CT.DATA_AUTORIZACAO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO,
       CT.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' ||
       TO_CHAR(CT.DATA_CANCELAMENTO, 'dd/mm/yyyy HH24:MI:SS') PROTOCOLO_CANCELAMENTO,
       NVL(CT.VALOR_PRESTACAO_SERVICO_TOTAL, 0) VALOR_PREST_SERVICO_TOTAL, '' LINHA_DIGITAVEL,
       NVL(CT.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO, SG.NUMERO_AVERBACAO,
       CASE SG.SITUACAO_AVERBACAO WHEN 'A' THEN 'Aut' WHEN 'P' THEN 'Proc' WHEN 'C' THEN 'Canc' END
         SITUACAO_AVERBACAO)";

// These joins supply the aliases EC, CC and SG that kColunasLista reads, and they expect the CT-e
// under the alias CT just before them. All are left joins, so a CT-e without emitter record,
// category or insurance is still listed. MIN picks one insurance row of responsible 4: with rows 7
// and 9 for a CT-e only 7 joins, and the CT-e is not repeated.
const char* const kJuncoesLista = R"(
  LEFT JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = CT.EMITENTE_ID_ENTIDADE
  LEFT JOIN VELTA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE
  LEFT JOIN VELTA_FIS.CTE_SEGURO SG
    ON SG.ID_CTE_SEGURO = (SELECT MIN(S2.ID_CTE_SEGURO) FROM VELTA_FIS.CTE_SEGURO S2
                            WHERE S2.ID_CTE = CT.ID_CTE AND S2.RESPONSAVEL_SEGURO = 4))";

// The CT-e of trips, through the trip order's CT-e link or the trip order's
// own CT-e column (the latter only for a CT-e whose link names no trip
// order), issued by the trip's issuer; `viagens` selects the trips.
std::string ViagemCTe(const std::string& viagens) {
    // Builds one half of the union. `ligacao` becomes the ON condition of the CT-e join and is
    // followed directly by further joins, so it may hold several AND terms but no WHERE.
    auto parte = [&](const char* ligacao) {
        // The tick is 1 for situation P or D unless the category is manual; a CT-e with no
        // category counts as not manual. The issuers are compared by CPF/CNPJ and not by entity
        // id, so two entity records with the same number still match. That test stands in the
        // WHERE, so a CT-e without an emitter record drops out here although its join is a left
        // one.
        return std::string("SELECT /*9038*/ CASE WHEN CT.SITUACAO IN ('P', 'D') AND ") +
               "NVL(CC.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL," + kColunasLista +
               ",\n       SUBSTR(VELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO(CT.SITUACAO), 1, 100) "
               "SITUACAO,\n       V.ID_CTE_VIAGEM, CT.EMITENTE_CNPJ EMITENTE_CNPJ\n"
               "  FROM VELTA_FIS.CTE_VIAGEM V\n"
               "  JOIN VELTA_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM = V.ID_CTE_VIAGEM\n"
               "  JOIN VELTA_FIS.CTE CT ON " +
               ligacao + kJuncoesLista +
               "\n  JOIN VELTA_VEN.ENTIDADE EV ON EV.ID_ENTIDADE = V.ID_EMITENTE\n"
               " WHERE V.ID_CTE_VIAGEM IN (" +
               viagens + ")\n   AND CT.FECHADO = 1\n   AND EV.CPF_CNPJ = EC.CPF_CNPJ\n";
    };
    // UNION rather than UNION ALL matters: no column of the trip order is selected, so a CT-e
    // reached through two orders of one trip gives equal rows that merge into one. The sort uses
    // column names because it applies to the whole union, where the table aliases are unknown.
    // `viagens` is pasted into both halves, so a parameter inside it occurs twice under one name.
    return parte("CT.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO") + "UNION\n" +
           parte(
               "CT.ID_CTE = VP.ID_CTE\n"
               "   AND NOT EXISTS (SELECT 1 FROM VELTA_FIS.CTE_VIAGEM_PEDIDO X\n"
               "                    WHERE X.ID_CTE_VIAGEM_PEDIDO = CT.ID_CTE_VIAGEM_PEDIDO)") +
           " ORDER BY ESPECIE, SERIE, NUMERO_DOCUMENTO";
}

void sqlCte(db::Query& q) {
    // SITUACAO is the raw code here, such as P, while the trip lists return the description under
    // the same name. Code that reads the column must know which list it stands on.
    Texto(q, std::string("SELECT /*9038*/ CASE WHEN CT.SITUACAO IN ('P', 'D') AND ") +
                 "NVL(CC.DOCUMENTO_MANUAL, 0) = 0 THEN 1 ELSE 0 END SEL," + kColunasLista +
                 ",\n       CT.SITUACAO\n  FROM VELTA_FIS.CTE CT" + kJuncoesLista +
                 "\n WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI"
                 " WHERE CI.CHAVE = 15)\n   AND CT.FECHADO = 1\n"
                 " ORDER BY CT.NUMERO_DOCUMENTO");
}

void sqlViagem(db::Query& q) {
    // Key 14 must hold trip ids when this opens. The load list of sqlRomaneio reads the same key
    // as load numbers, so the key has to be filled for the list about to be opened; with no rows
    // under it the list is empty.
    Texto(q, ViagemCTe("SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 14"));
}

void sqlViagemCteNfe(db::Query& q) {
    // The load only chooses the trips. Each trip found then shows its CT-e from all its orders,
    // including orders that carry no invoice of this load.
    Texto(q, ViagemCTe("SELECT VP2.ID_CTE_VIAGEM\n"
                       "  FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP2\n"
                       "  JOIN VELTA_MAT.NOTA_SAIDA NS\n"
                       "    ON NS.SEQUENCIAL_NOTA_SAIDA = VP2.SEQUENCIAL_NOTA_SAIDA\n"
                       " WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
}

void sqlCTeSelecionado(db::Query& q) {
    // ID_ENTIDADE_EMAIL follows the payer's role: 3 gives the recipient's entity, 4 the payer's
    // own, and a role outside 0 to 4 gives null. The trip is looked up through the CT-e's trip
    // order link first and through the order's CT-e column only if that finds none; MAX keeps each
    // lookup to a single value.
    Texto(q, R"(SELECT /*9038*/ CT.ID_CTE, CT.SERIE, CT.ESPECIE, CT.NUMERO_DOCUMENTO,
       CT.SITUACAO, CT.CHAVE_ACESSO, CT.FORMA_EMISSAO, CT.TOMADOR_PAPEL, CT.FECHADO,
       CT.DESTINATARIO_ID_ENTIDADE, CT.DESTINATARIO_RAZAO_SOCIAL,
       CT.TOMADOR_ID_ENTIDADE, CT.TOMADOR_RAZAO_SOCIAL,
       CT.RECEBEDOR_ID_ENTIDADE, CT.RECEBEDOR_RAZAO_SOCIAL,
       CT.EXPEDIDOR_ID_ENTIDADE, CT.EXPEDIDOR_RAZAO_SOCIAL,
       CT.REMETENTE_ID_ENTIDADE, CT.REMETENTE_RAZAO_SOCIAL,
       CT.EMITENTE_RAZAO_SOCIAL, CT.EMITENTE_CIDADE || ' - ' || CT.EMITENTE_UF EMITENTE_CIDADE,
       CASE CT.TOMADOR_PAPEL WHEN 0 THEN CT.REMETENTE_ID_ENTIDADE
            WHEN 1 THEN CT.EXPEDIDOR_ID_ENTIDADE WHEN 2 THEN CT.RECEBEDOR_ID_ENTIDADE
            WHEN 3 THEN CT.DESTINATARIO_ID_ENTIDADE WHEN 4 THEN CT.TOMADOR_ID_ENTIDADE END
         ID_ENTIDADE_EMAIL,
       CT.EMITENTE_ID_ENTIDADE, CF.SEQUENCIAL_CARTA_FRETE,
       NVL(CC.DOCUMENTO_MANUAL, 0) DOCUMENTO_MANUAL,
       CASE WHEN EXISTS (SELECT 1 FROM VELTA_FIS.CTE_CARTA_FRETE_EMISSAO CE
                          WHERE CE.SEQUENCIAL_CARTA_FRETE = CF.SEQUENCIAL_CARTA_FRETE)
            THEN 1 ELSE 0 END IMPRESSA,
       NVL(CT.CTE_IMPORTADO_TERCEIRO, 0) CTE_IMPORTADO_TERCEIRO,
       NVL(CC.DOCUMENTO_EMITIDO_FORA_SISTEMA, 0) DOCUMENTO_EMITIDO_FORA_SISTEMA,
       CT.ARQUIVO_CTE, CT.CODIGO_EMPRESA, NS.ID_NOTA_FISCAL,
       NVL((SELECT MAX(VP.ID_CTE_VIAGEM) FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP
             WHERE VP.ID_CTE_VIAGEM_PEDIDO = CT.ID_CTE_VIAGEM_PEDIDO),
           (SELECT MAX(VP.ID_CTE_VIAGEM) FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP
             WHERE VP.ID_CTE = CT.ID_CTE)) ID_CTE_VIAGEM
  FROM VELTA_FIS.CTE CT
  LEFT JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = CT.CODIGO_EMPRESA
  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = CT.ID_NOTA_FISCAL
  LEFT JOIN VELTA_FIS.CTE_CARTA_FRETE CF
    ON CF.ID_CTE_CARTA_FRETE = (SELECT MIN(C2.ID_CTE_CARTA_FRETE) FROM VELTA_FIS.CTE_CARTA_FRETE C2
                                 WHERE C2.ID_CTE = CT.ID_CTE)
  LEFT JOIN VELTA_FIS.CATEGORIA_CTE CC ON CC.ID_CATEGORIA_CTE = CT.ID_CATEGORIA_CTE
 WHERE CT.ID_CTE IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)
 ORDER BY CT.NUMERO_DOCUMENTO)");
}

void sqlVerificaFatNFeCTe(db::Query& q) {
    // DISTINCT is needed because several invoices of the load can travel on one trip. FECHADO is
    // not tested, so a CT-e that is still open also makes its trip count.
    Texto(q, R"(SELECT /*9038*/ DISTINCT VP.ID_CTE_VIAGEM
  FROM VELTA_FIS.CTE_VIAGEM_PEDIDO VP
  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = VP.SEQUENCIAL_NOTA_SAIDA
 WHERE NS.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO
   AND (VP.ID_CTE IS NOT NULL
        OR EXISTS (SELECT 1 FROM VELTA_FIS.CTE C WHERE C.ID_CTE_VIAGEM_PEDIDO = VP.ID_CTE_VIAGEM_PEDIDO)))");
}

}  // namespace

// Only prepares the queries and opens none: the key lists and the load parameter must be filled by
// the caller before each opening.
void sqlConsultasCTe(db::Query& cte, db::UpdateSQL& updCte, db::Query& viagem,
                     db::UpdateSQL& updViagem, db::Query& viagemCteNfe, db::Query& selecionado,
                     db::Query& verificaFat) {
    sqlCte(cte);
    cte.SetUpdateObject(&updCte);
    // The tick is a computed column over joined tables, so an edit of it has no column to be
    // written to; cached updates hold the edit in the dataset.
    cte.SetCachedUpdates(true);
    sqlViagem(viagem);
    viagem.SetUpdateObject(&updViagem);
    viagem.SetCachedUpdates(true);
    sqlViagemCteNfe(viagemCteNfe);
    sqlCTeSelecionado(selecionado);
    sqlVerificaFatNFeCTe(verificaFat);
}
