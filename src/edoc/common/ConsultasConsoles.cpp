// The list and parameter queries both electronic-document consoles open
// alike: the loads' invoices, the purchase order's invoices, a received
// document, the company's electronic-document and sales parameters and the
// selected invoices.

#include "edoc/common/ConsultasConsoles.h"

#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"

using namespace velta;

namespace {

// Each element of the list becomes one line of the statement, and the line break separates it from
// the next. Adjacent literals with no comma between them form a single line, so the blank between
// their words must be inside the quotes. VELTA_EDOC_COLUNAS_SITUACAO expands to two elements and
// needs the invoice table under the alias NF.
void Texto(db::Query& q, std::initializer_list<const char*> linhas) {
    // Add appends, so without this a query filled a second time would hold two SELECT statements
    // in one text.
    q.SQL().Clear();
    for (const char* l : linhas)
        q.SQL().Add(l);
}

// The invoice columns every list shows alike.
#define VELTA_EDOC_COLUNAS_SITUACAO                                                    \
    "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,", \
        "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,"

}  // namespace

// The invoices of the loads under key 14; re-delivery orders only with a
// closed delivery control of that load.
void sqlRomaneio(db::Query& q) {
    // The order is the remittance one when the note has it, otherwise the note's own: with 500 and
    // 400 the row joins order 500, with null and 400 it joins 400, and a note with neither is left
    // out. A null REENTREGA counts as 0 and passes the re-delivery test. The marchant subquery
    // repeats the key 14 filter so that it groups only the listed loads, and a load without such
    // notes shows 0. MAX keeps the model description to one value, and the invoice id settles the
    // order of equal numbers.
    Texto(
        q,
        {"SELECT /*9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,",
         "       NF.MODELO, (SELECT MAX(MD.DESCRICAO) FROM VELTA_FIS.MODELO_DOCUMENTO_EFD MD",
         "                    WHERE MD.CODIGO_MODELO = NF.MODELO) DESCRICAO_MODELO,",
         "       NF.ESPECIE, NF.SERIE,", "       NF.NUMERO_DOCUMENTO,", VELTA_EDOC_COLUNAS_SITUACAO,
         "       NVL(ENT.CODIGO_ENTIDADE, NF.CODIGO_ENTIDADE_DEST) CODIGO_ENTIDADE_DEST,",
         "       NVL(ENT.NOME, NF.NOME_DEST) NOME_DEST,",
         "       NS.DATA_EMISSAO, NS.DATA_SAIDA, NS.VALOR_TOTAL, NS.PESO_BRUTO,",
         "       EC.DESCRICAO ESPECIE_COBRANCA, EC.CODIGO_BANCO BANCO,",
         "       NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO, NF.SITUACAO, NF.CODIGO_EMPRESA,",
         "       NF.FORMA_EMISSAO, R.SEQUENCIAL_ROMANEIO, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO,",
         "       NS.SEQUENCIAL_NOTA_SAIDA, CP.DESCRICAO CATEGORIA, T.RAZAO_SOCIAL TRANSPORTADORA,",
         "       NVL(MC.QTDE, 0) QTDE_MARCHANT,",
         "       CASE WHEN EC.TIPO = 'CA' THEN 'S' ELSE 'N' END DUPLICATA,",
         "       CASE WHEN NVL(P.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,",
         "       (SELECT COUNT(1) FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
         "         WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QTDE_REENTREGA,",
         "       (SELECT COUNT(1) FROM VELTA_VEN.NOTA_VENDA_ADQUIRENTE NA",
         "         WHERE NA.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
         "NOTA_REMESSA_REFERENCIADA,",
         "       NVL(CP.EXIGIR_CHAVE_ADIQUIRENTE_ROMAN, 0) EXIGIR_CHAVE_ADIQUIRENTE_ROMAN,",
         "       R.DATA_FECHAMENTO_REMESSA, NF.DATA_SAIDA_ENTRADA", "  FROM VELTA_VEN.ROMANEIO R",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.PEDIDO P",
         "    ON P.SEQUENCIAL_PEDIDO = NVL(NS.SQ_PEDIDO_REMESSA_CONTA_ORDEM, NS.SEQUENCIAL_PEDIDO)",
         "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
         "P.ID_ESPECIE_COBRANCA",
         "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
         "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
         "  LEFT JOIN VELTA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
         "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T",
         "    ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA",
         // The marchant count once per load, not once per invoice.
         "  LEFT JOIN (SELECT M.SEQUENCIAL_ROMANEIO, COUNT(1) QTDE",
         "               FROM VELTA_MAT.NOTA_SAIDA M",
         "              WHERE M.ID_DISTRIBUICAO_MARCHANT IS NOT NULL",
         "                AND M.SEQUENCIAL_ROMANEIO IN",
         "                    (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 14)",
         "              GROUP BY M.SEQUENCIAL_ROMANEIO) MC",
         "    ON MC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO", " WHERE R.SEQUENCIAL_ROMANEIO IN",
         "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 14)",
         "   AND (NVL(P.REENTREGA, 0) <> 1 OR EXISTS",
         "        (SELECT 1 FROM VELTA_VEN.CONTROLE_PEDIDO_ENTREGAS CE",
         "          WHERE CE.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO",
         "            AND CE.SEQUENCIAL_ROMANEIO_REENTREGA = R.SEQUENCIAL_ROMANEIO",
         "            AND CE.SITUACAO = 'F'))",
         " ORDER BY NF.NUMERO_DOCUMENTO, NF.ID_NOTA_FISCAL"});
}

// The inbound invoices of the purchase order's settlements (closed, or
// invoices already final) and the outbound ones of the same order.
void sqlOrdemCompra(db::Query& q) {
    // Both halves must keep the same columns in the same order, because the sort goes by position:
    // 6 is NUMERO_DOCUMENTO and 12 is ID_NOTA_FISCAL, and a column inserted before them would
    // change the sort without an error. The tests on note type and closed settlement apply to the
    // inbound half only: in an open settlement an inbound invoice in situation P stays hidden and
    // one in situation A is shown, while outbound ones appear in either case. UNION ALL removes
    // nothing, so an invoice tied to two settlements is listed once for each, with its own
    // ID_ACERTO.
    Texto(q,
          {"SELECT /*9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,",
           "       'E' TIPO, NF.MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
           VELTA_EDOC_COLUNAS_SITUACAO,
           "       NVL(ENT.NOME, NF.NOME_DEST) NOME_DEST,",
           "       NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO,",
           "       NF.SITUACAO, NF.CODIGO_EMPRESA, NF.FORMA_EMISSAO, A.ID_ACERTO",
           "  FROM VELTA_PEC.ACERTO A",
           "  JOIN VELTA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO",
           "  JOIN VELTA_MAT.NOTA_ENTRADA NE",
           "    ON NE.SEQUENCIAL_NOTA_ENTRADA = AN.SEQUENCIAL_NOTA_ENTRADA",
           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NE.ID_NOTA_FISCAL",
           "  LEFT JOIN VELTA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
           " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
           "   AND AN.TIPO_NOTA IN ('F', 'P')",
           "   AND (NVL(A.ENCERRADO, 0) = 1 OR NF.SITUACAO IN ('A', 'C', 'G'))",
           "UNION ALL",
           "SELECT /*9038*/ CASE WHEN NF.SITUACAO IN ('P', 'D') THEN 1 ELSE 0 END SEL,",
           "       'S' TIPO, NF.MODELO, NF.ESPECIE, NF.SERIE, NF.NUMERO_DOCUMENTO,",
           VELTA_EDOC_COLUNAS_SITUACAO,
           "       NVL(ENT.NOME, NF.NOME_DEST) NOME_DEST,",
           "       NF.DATA_EMISSAO, NF.VALOR_TOTAL, NF.ID_NOTA_FISCAL, NF.CHAVE_ACESSO,",
           "       NF.SITUACAO, NF.CODIGO_EMPRESA, NF.FORMA_EMISSAO, A.ID_ACERTO",
           "  FROM VELTA_PEC.ACERTO A",
           "  JOIN VELTA_PEC.ACERTO_NOTA_FISCAL AN ON AN.ID_ACERTO = A.ID_ACERTO",
           "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = AN.SEQUENCIAL_NOTA_SAIDA",
           "  JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL",
           "  LEFT JOIN VELTA_VEN.ENTIDADE ENT ON ENT.ID_ENTIDADE = NF.ID_ENTIDADE_DEST",
           " WHERE A.ID_ORDEM_COMPRA_GADO = :ID_ORDEM_COMPRA_GADO",
           " ORDER BY 6, 12"});
}

// An inbound invoice of the SEFAZ distribution.
void sqlNotasDestinadas(db::Query& q) {
    // SITUACAO is the code of the inbound note, not that of the electronic invoice: A reads as
    // Aberta here, while sqlOrdemCompra takes A as one of the final situations, so tests written
    // for the other lists do not carry over. A null or unlisted code reads Desconhecida. The name
    // is the supplier's if there is one, otherwise the customer's, and null with neither. A note
    // whose company is not in EMPRESAS_PERMITIDAS gives no row. The access key is selected twice
    // so that it is also found under the name the other lists use.
    Texto(q,
          {"SELECT /*9038*/ 1 SEL, NE.SEQUENCIAL_NOTA_ENTRADA, NE.ID_NOTA_FISCAL,",
           "       NE.NOTA_ENTRADA NUMERO_DOCUMENTO, NE.SERIE, NE.ESPECIE, NE.DATA_EMISSAO,",
           "       NE.VALOR_TOTAL, NE.CODIGO_EMPRESA, NVL(NE.IMPORTADA, 0) IMPORTADA,",
           "       NE.CHAVE_ACESSO_NFE, NE.CHAVE_ACESSO_NFE CHAVE_ACESSO, NE.SITUACAO,",
           "       NVL(EF.NOME, EC.NOME) NOME_DEST,",
           "       CASE NE.SITUACAO WHEN 'A' THEN 'Aberta' WHEN 'F' THEN 'Fechada'",
           "                        WHEN 'C' THEN 'Cancelada' WHEN 'R' THEN 'Denegada'",
           "                        WHEN 'D' THEN 'Divergencias' WHEN 'V' THEN 'Advertencias'",
           "                        WHEN 'O' THEN 'Ag. Análise' WHEN 'L' THEN 'Análisado'",
           "                        ELSE 'Desconhecida' END SITUACAO_NOTA,",
           "       'Importação DFe' MODO, '-' PROTOCOLO", "  FROM VELTA_MAT.NOTA_ENTRADA NE",
           "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = NE.CODIGO_FORNECEDOR",
           "  LEFT JOIN VELTA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE",
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NE.CODIGO_CLIENTE",
           "  LEFT JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE",
           " WHERE NE.ID_NOTA_FISCAL = :ID_NOTA_FISCAL",
           "   AND NE.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS "
           "EP)"});
}

// The company's electronic-document and document-server parameters.
void sqlParametros(db::Query& q) {
    // The NVL defaults apply when the company's row exists but the column is null, such as 50 for
    // the notification days and 2 for the environment; a company without a parameter row gives no
    // row at all. SVC is derived from the company's state: SP is in the list and gives SVC-AN, PR
    // is not and gives SVC-RS, as does a null state. The NVL around the finance subquery covers
    // both a missing row and a null flag, while two finance rows for one company would make the
    // statement fail.
    Texto(q,
          {"SELECT /*9038*/ P.EDOC_USUARIO, P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO,",
           "       P.EDOC_SENHA, P.EDOC_SERIE_SCAN, P.EDOC_MOTIVOS_CONTINGENCIA,",
           "       P.EDOC_DELIMITADOR, P.IMPRESSORAS_EDOC, P.VERSAO_CTE_MODAL,",
           "       NVL(P.QTD_DIAS_NOTIFICACAO, 50) QTD_DIAS_NOTIFICACAO, P.CODIGO_EMPRESA,",
           "       NVL(P.IDENTIFICACAO_AMBIENTE_NFE, 2) IDENTIFICACAO_AMBIENTE_NFE,",
           "       P.ID_CSRT_RESP_TECNICO, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) "
           "ENVIA_HASH_RESP_TECNICO,",
           "       NVL(P.ATIVA_CONTROLE_EPEC, 0) ATIVA_CONTROLE_EPEC,",
           "       NVL(P.CONTROLE_EPEC_INTERVALO, 0) CONTROLE_EPEC_INTERVALO,",
           "       P.ARQUIVO_LOGO, P.ARQUIVO_RTM, VELTA.SO_NUMERO(E.CGC) CNPJ, E.CIDADE,",
           "       CASE WHEN E.UF IN ('AC', 'AL', 'AP', 'DF', 'ES', 'MG', 'PB', 'RJ', 'RN', 'RO',",
           "                          'RR', 'RS', 'SC', 'SE', 'SP', 'TO')",
           "            THEN 'SVC-AN' ELSE 'SVC-RS' END SVC,",
           "       NVL((SELECT FP.ENVIAR_EMAIL_BOLETO FROM VELTA_FIN.PARAMETROS FP",
           "             WHERE FP.CODIGO_EMPRESA = P.CODIGO_EMPRESA), 0) ENVIAR_EMAIL_BOLETO",
           "  FROM VELTA_NFE.PARAMETROS P",
           "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
}

// The company's sales parameters the consoles read.
void sqlParametrosVendas(db::Query& q) {
    // UTILIZA_MONITORAMENTO_VIAGEM comes back as 1 only when the flag is 1 and the integration
    // layout is R; a flag of 1 with another layout, or with none, gives 0. The other columns are
    // passed on as stored, so the reader must expect nulls in them. The company is a left join
    // here, unlike in sqlParametros: without its record the row remains and only TIPO_PESSOA is
    // null.
    Texto(q, {"SELECT /*9038*/ CASE WHEN NVL(V.UTILIZA_MONITORAMENTO_VIAGEM, 0) = 1",
              "                      AND V.LAYOUT_INTEGRACAO = 'R' THEN 1 ELSE 0 END",
              "         UTILIZA_MONITORAMENTO_VIAGEM,",
              "       V.IMPRIME_RECIBO_PGTO_ENTREGA, V.UTILIZA_NFE, V.INTEGRA_SAFE_TRACE,",
              "       V.NAO_ENVIAR_TRANSP_OP_INTERMUN, V.ID_DOCUMENTO_TERMO_COMPROMISSO,",
              "       E.TIPO_PESSOA", "  FROM VELTA_VEN.PARAMETROS V",
              "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = V.CODIGO_EMPRESA",
              " WHERE V.CODIGO_EMPRESA = :CODIGO_EMPRESA"});
}

// The invoices of key 1, with zeros for the work columns of the
// cancellation.
void sqlNFeSelecionada(db::Query& q) {
    // Key 1 is also read by the queries of the marked CT-e and manifests, so it must hold invoice
    // ids when this one opens. The left joins keep an invoice that has no outbound note: its order
    // is null and REENTREGA reads Não. The order is the note's own SEQUENCIAL_PEDIDO, without the
    // preference for the remittance order that sqlRomaneio applies. CTE_IMPORTADO_TERCEIRO is a
    // constant 0 so that the field exists here under the same name as in the CT-e query. Rows come
    // in order of creation, with series, species and number only breaking ties.
    Texto(
        q,
        {"SELECT /*9038*/ NF.ID_NOTA_FISCAL, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO,",
         "       NF.SITUACAO, NF.CHAVE_ACESSO, NF.MODELO,",
         "       SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,",
         "       SUBSTR(VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,",
         "       NF.ID_ENTIDADE_DEST, NF.NOME_DEST, NF.SEQUENCIAL_NOTA, NF.TIPO_DOCUMENTO,",
         "       NF.FORMA_EMISSAO, E.RAZAO_SOCIAL NOME_EMPRESA, E.CIDADE || ' - ' || E.UF CIDADE,",
         "       NF.CODIGO_EMPRESA,",
         "       NVL(NF.NFE_TARJA_CANCELADA, 0) NFE_TARJA_CANCELADA,",
         "       NVL(NF.IMPRIME_DOCUMENTO_PDF, 0) IMPRIME_DOCUMENTO_PDF,",
         "       VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA(NF.SEQUENCIAL_NOTA) "
         "LINHA_DIGITAVEL,",
         "       NVL(NF.QTD_ITENS_LEITOR, 0) QTD_ITENS_LEITOR,",
         "       CASE WHEN NVL(P.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END REENTREGA,",
         "       NS.SEQUENCIAL_PEDIDO, NF.ARQUIVO_NFE, NF.ARQUIVO_TX2, NF.NUMERO_RECIBO,",
         "       0 CTE_IMPORTADO_TERCEIRO, 0 ID_RECEPCAO_PRODUTO, 0 SEQUENCIAL_PEDIDO_DESTINO,",
         "       0 FINALIZADA_TRANFERENCIA_PEDIDO, 0 BOTAO_TRANFERENCIA_PEDIDO",
         "  FROM VELTA_NFE.NOTA_FISCAL NF",
         "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA",
         "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         " WHERE NF.ID_NOTA_FISCAL IN",
         "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)",
         " ORDER BY NF.DATA_CRIACAO, NF.SERIE, NF.ESPECIE, NF.NUMERO_DOCUMENTO"});
}
