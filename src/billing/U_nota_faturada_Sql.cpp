// The design-time SQL texts of the invoiced-notes screen: its list and
// counts, and the print queries and update blocks that the print routines
// open through the screen.

#include "billing/U_nota_faturada.h"
#include "framework/RolePassword.h"
#include "framework/U_VELTA/DataBaseAccess.h"

using velta::framework::SqlLines;

namespace nota_faturada_sql {

const char* const NotaFiscal =
    "SELECT /*PRG#4492*/ N.*, P.NUMERO_PEDIDO, NVL(P.MERCADO, 'I') TIPO_MERCADO,\n"
    "       SUBSTR(VELTA_VEN.CODIGO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) "
    "CODIGO_NATUREZA_OPERACAO,\n"
    "       SUBSTR(VELTA_VEN.DESCRICAO_NATUREZA(N.SEQUENCIAL_NOTA_SAIDA), 1, 20) "
    "DESCRICAO_NATUREZA_OPERACAO,\n"
    "       CP.DESCRICAO DESCRICAO_CATEGORIA, CP.OPERACAO OPERACAO_PEDIDO, CP.SERIE "
    "SERIE_CATEGORIA,\n"
    "       CP.ESPECIE ESPECIE_CATEGORIA, NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) "
    "GERA_DOC_SEM_VALIDADE_FISCAL,\n"
    "       T.RAZAO_SOCIAL RAZAO_SOCIAL_TRANSPORTADORA, C.RAZAO_SOCIAL, C.NOME_FANTAZIA,\n"
    "       DECODE(N.SITUACAO, 'G', 'Gerada', 'I', 'Impressa', 'C', 'Cancelada', 'R', "
    "'Denegada', NULL) DESCRICAO_SITUACAO,\n"
    "       DECODE(EC.TIPO, 'CO', 'Sim', 'Não') BOLETO, DECODE(EC.TIPO, 'CA', 'Sim', 'Não') "
    "DUPLICATA,\n"
    "       COUNT(1) OVER () LINHA, MAX(N.NOTA_SAIDA) OVER () MAIOR_NOTA,\n"
    "       (SELECT MAX(F.ALTERAR_NOTA_SAIDA) FROM VELTA_RH.FUNCIONARIO F WHERE F.USERNAME = USER) "
    "ALTERAR_NOTA_SAIDA,\n"
    "       TO_CHAR(E.CODIGO_PAIS) CODIGO_PAIS, VELTA.SO_NUMERO(E.CGC) CNPJ, E.RAZAO_SOCIAL "
    "RAZAO_SOCIAL_EMPRESA, E.SIF,\n"
    "       (SELECT COUNT(1) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT\n"
    "         WHERE RT.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "           AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA OR "
    "RT.SEQUENCIAL_NOTA_SAIDA IS NULL)) EXISTE_TITULO\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
    "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, "
    "P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = "
    "N.SEQUENCIAL_TRANSPORTADORA\n"
    "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = "
    "P.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    " WHERE N.SEQUENCIAL_ROMANEIO = :romaneio\n"
    "   AND N.SEQUENCIAL_NOTA_SAIDA > 0\n"
    "   AND N.SEQUENCIAL_ROMANEIO > 0\n"
    "   AND NVL(N.ORIGEM, 'A') <> 'M'\n"
    " ORDER BY N.NOTA_SAIDA\n";

}  // namespace nota_faturada_sql

namespace {

void Texto(velta::db::Query& q, const std::string& sql) {
    q.SQL().SetText(sql);
}

// The client's registration columns: from the client's entity when the
// billing method is METODO_C or METODO_F; empty for a client abroad.
const char* const kImprimeNota =
    "SELECT /*PRG#4492*/ NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA, NOTA_SAIDA.NOTA_SAIDA,\n"
    "       NOTA_SAIDA.SEQUENCIAL_PEDIDO, NOTA_SAIDA.ESPECIE, NOTA_SAIDA.SERIE,\n"
    "       NOTA_SAIDA.DATA_SAIDA, TO_CHAR(SYSDATE, 'HH24:MI:SS') HORA_SAIDA, "
    "NOTA_SAIDA.DATA_EMISSAO,\n"
    "       NVL(NOTA_SAIDA.TOTAL_PRODUTOS, 0) TOTAL_PRODUTOS, NVL(NOTA_SAIDA.VALOR_TOTAL, 0) "
    "VALOR_TOTAL,\n"
    "       NOTA_SAIDA.OBSERVACOES, NVL(NOTA_SAIDA.DESCONTO, 0) DESCONTO, NVL(NOTA_SAIDA.FRETE, 0) "
    "FRETE,\n"
    "       NVL(NOTA_SAIDA.DESPESAS_ACESSORIAS, 0) DESPESAS_ACESSORIAS, "
    "NOTA_SAIDA.OBSERVACOES_CORPO,\n"
    "       NVL(NOTA_SAIDA.QUANTIDADE_VOLUMES, 0) QUANTIDADE_VOLUMES, NOTA_SAIDA.ESPECIE_VOLUMES, "
    "NOTA_SAIDA.MARCA,\n"
    "       NOTA_SAIDA.SITUACAO, NOTA_SAIDA.SEQUENCIAL_ROMANEIO, "
    "NVL(NOTA_SAIDA.VALOR_ICMS_FRETE, 0) VALOR_ICMS_FRETE,\n"
    "       DECODE(NOTA_SAIDA.TIPO_FRETE, 'C', '1', '2') TIPO_FRETE,\n"
    "       NVL(NOTA_SAIDA.PESO_BRUTO, 0) PESO_BRUTO, NVL(NOTA_SAIDA.PESO_LIQUIDO, 0) "
    "PESO_LIQUIDO,\n"
    "       NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO CATEGORIA_PEDIDO_NOTA, "
    "NOTA_SAIDA.CODIGO_EMPRESA,\n"
    "       LPAD(TO_CHAR(CLIENTE.CODIGO_CLIENTE), 6, '0') || ' - ' || CLIENTE.RAZAO_SOCIAL "
    "NOME_CLIENTE,\n"
    "       CLIENTE.CODIGO_CLIENTE, CLIENTE.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, "
    "CLIENTE.NOME_FANTAZIA,\n"
    "       CLIENTE.TIPO_PESSOA, CLIENTE.SUFRAMA, CLIENTE.DATA_VALIDADE_SUFRAMA,\n"
    "       CLIENTE.ENDERECO || ' ' || CLIENTE.NUMERO ENDERECO_CLIENTE, CLIENTE.BAIRRO "
    "BAIRRO_CLIENTE,\n"
    "       CLIENTE.CIDADE CIDADE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.CEP) CEP_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.UF) UF_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.FONE) FONE_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL,\n"
    "              CASE WHEN CONFIG.CALCULO_FATURAMENTO IN ('METODO_C', 'METODO_F')\n"
    "                   THEN REPLACE(REPLACE(REPLACE(ENTIDADE.CPF_CNPJ, '.', ''), '-', ''), "
    "'/', '')\n"
    "                   ELSE CLIENTE.CGC END) CGC_CLIENTE,\n"
    "       DECODE(CLIENTE.UF, 'EX', NULL, CLIENTE.INSCRICAO_ESTADUAL) "
    "INSCRICAO_ESTADUAL_CLIENTE,\n"
    "       NVL(TRANSPORTADORA.RAZAO_SOCIAL, 'O PROPRIO') RAZAO_SOCIAL_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA, TRANSPORTADORA.ENDERECO "
    "ENDERECO_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.CIDADE CIDADE_TRANSPORTADORA, TRANSPORTADORA.UF UF_TRANSPORTADORA,\n"
    "       NVL(TRANSPORTADORA.CGC, TRANSPORTADORA.CNPJ) CGC_TRANSPORTADORA,\n"
    "       TRANSPORTADORA.INSCRICAO_ESTADUAL INSCRICAO_ESTADUAL_TRANSP,\n"
    "       ROMANEIO.PLACA_VEICULO, NVL(ROMANEIO.FRETE, 0) FRETE_ROMANEIO,\n"
    "       PEDIDO.NUMERO_PEDIDO, PEDIDO.PEDIDO_CLIENTE, PEDIDO.CODIGO_REPRESENTANTE, "
    "PEDIDO.OBSERVACAO_NOTA,\n"
    "       PEDIDO.OBSERVACAO_CORPO_NOTA, NVL(PEDIDO.VALOR_FRETE, 0) VALOR_FRETE, "
    "PEDIDO.DATA_EMISSAO DATA_PEDIDO,\n"
    "       VELTA_VEN.CODIGO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "CODIGO_NATUREZA_OPERACAO,\n"
    "       VELTA_VEN.DESCRICAO_NATUREZA(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) "
    "DESCRICAO_NATUREZA_OPERACAO,\n"
    "       VELTA_FIS.BASE_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) BASE_ICMS,\n"
    "       VELTA_FIS.VALOR_ICMS(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) IMPOSTO_ICMS,\n"
    "       VELTA_FIS.VALOR_IPI(NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA) VALOR_TOTAL_IPI,\n"
    "       0 BASE_ICMS_SUBSTITUICAO, 0 IMPOSTO_ICMS_SUBSTITUICAO,\n"
    "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CATEGORIA_PEDIDO.SERIE "
    "SERIE_CATEGORIA,\n"
    "       CATEGORIA_PEDIDO.ESPECIE ESPECIE_CATEGORIA, NVL(CATEGORIA_PEDIDO.VALIDA_SUFRAMA, 0) "
    "VALIDA_SUFRAMA,\n"
    "       ESPECIE_COBRANCA.TIPO\n"
    "  FROM VELTA_MAT.NOTA_SAIDA NOTA_SAIDA\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = "
    "NOTA_SAIDA.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_VEN.TRANSPORTADORA TRANSPORTADORA\n"
    "    ON TRANSPORTADORA.SEQUENCIAL_TRANSPORTADORA = NOTA_SAIDA.SEQUENCIAL_TRANSPORTADORA\n"
    "  JOIN VELTA_VEN.ROMANEIO ROMANEIO ON ROMANEIO.SEQUENCIAL_ROMANEIO = "
    "NOTA_SAIDA.SEQUENCIAL_ROMANEIO\n"
    "  JOIN VELTA_FIN.CLIENTE CLIENTE ON CLIENTE.CODIGO_CLIENTE = NOTA_SAIDA.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_VEN.ENTIDADE ENTIDADE ON ENTIDADE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE\n"
    "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CATEGORIA_PEDIDO\n"
    "    ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO =\n"
    "       NVL(NOTA_SAIDA.SEQUENCIAL_CATEGORIA_PEDIDO, PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA ESPECIE_COBRANCA\n"
    "    ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA\n"
    "  LEFT JOIN VELTA.CONFIG_VELTA CONFIG ON 1 = 1\n"
    " WHERE NOTA_SAIDA.SEQUENCIAL_NOTA_SAIDA > 0\n";

// One row per line of the note's item area: products (1), discounts (2),
// the load's seal (3), the body observation in pieces of 130 (4 to 6) and
// the SUFRAMA discounts (10 to 13).
const char* const kItemNotaFrig =
    "SELECT /*PRG#4492*/ X.*, COUNT(1) OVER () QUANTIDADE_REGISTROS,\n"
    "       SUM(NVL(X.TOTAL_ITEM, 0)) OVER () TOTAL_PRODUTOS\n"
    "  FROM (\n"
    "SELECT 1 TIPO, I.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PE.CODIGO_REPRESENTANTE, 1 "
    "TIPO_FRETE,\n"
    "       SUBSTR(PR.DESCRICAO, 1, 50) DESCRICAO, NVL(I.PESO, 0) PESO_LIQUIDO,\n"
    "       I.CODIGO_SITUACAO_TRIBUTARIA,\n"
    "       NVL(I.CODIGO_UNIDADE_MEDIDA, NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)) "
    "CODIGO_UNIDADE_MEDIDA,\n"
    "       I.QUANTIDADE, I.VALOR_UNITARIO,\n"
    "       ROUND((CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0)\n"
    "                   WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN NVL(I.PESO, 0)\n"
    "                   ELSE NVL(I.QUANTIDADE, 0) END) *\n"
    "             (NVL(I.VALOR_UNITARIO, 0) - NVL(I.VALOR_UNITARIO, 0) * NVL(I.DESCONTO, 0) / "
    "100), 2) TOTAL_ITEM,\n"
    "       0 DESCONTO_SUFRAMA, NVL(I.ALIQUOTA_ICMS, 0) ALIQUOTA_ICMS, NVL(I.ALIQUOTA_IPI, 0) "
    "ALIQUOTA_IPI,\n"
    "       NVL(I.VALOR_IPI, 0) VALOR_IPI, CF.CODIGO_NCM CODIGO_CLASSIFICACAO, CF.DESCRICAO "
    "CLASSIFICACAO_FISCAL,\n"
    "       NULL OBSERVACAO_CORPO, I.TIPO_UNIDADE_MEDIDA, I.CODIGO_UNIDADE_MEDIDA "
    "CODIGO_UNIDADE_MEDIDA_FATURAM\n"
    "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
    "  LEFT JOIN VELTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
    "  LEFT JOIN VELTA_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = "
    "PR.ID_CLASSIFICACAO_FISCAL\n"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "UNION ALL\n"
    "SELECT 2, NULL, NULL, NULL, NULL,\n"
    "       DECODE(D.TIPO, 'PR', 'DESCONTO PROMOCIONAL.....:  ', 'DESCONTO CONCEDIDO.......:  ') "
    "||\n"
    "       TRIM(TO_CHAR(NVL(D.PERCENTUAL, 0), '990.00')) || '%',\n"
    "       NULL, NULL, NULL, NULL, NULL, D.VALOR, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL\n"
    "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND NVL(D.TIPO, 'X') NOT IN ('ES', 'SF', 'IC', 'SP', 'SC')\n"
    "UNION ALL\n"
    "SELECT 3, NULL, NULL, NULL, NULL, 'NUMERO DO LACRE..........:  ' || R.NUMERO_LACRE,\n"
    "       NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = "
    "N.SEQUENCIAL_ROMANEIO\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND R.NUMERO_LACRE IS NOT NULL AND R.NUMERO_LACRE <> '0'\n"
    "UNION ALL\n"
    "SELECT 3 + K.PARTE, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, NULL, "
    "NULL,\n"
    "       NULL, NULL, NULL, SUBSTR(N.OBSERVACOES_CORPO, K.PARTE * 130 - 129, 130), NULL, NULL\n"
    "  FROM VELTA_MAT.NOTA_SAIDA N,\n"
    "       (SELECT 1 PARTE FROM DUAL UNION ALL SELECT 2 FROM DUAL UNION ALL SELECT 3 FROM DUAL) "
    "K\n"
    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND LENGTH(N.OBSERVACOES_CORPO) > K.PARTE * 130 - 130\n"
    "UNION ALL\n"
    "SELECT DECODE(D.TIPO, 'SF', 10, 'IC', 11, 'SP', 12, 13), NULL, NULL, NULL, NULL,\n"
    "       DECODE(D.TIPO, 'SF', 'Desconto Referente ICMS Suframa', 'IC', 'ICMS DISPENSADO',\n"
    "              'SP', 'Desconto Referente PIS Suframa: ' || REPLACE(TO_CHAR(NVL(D.PERCENTUAL, "
    "0)), '.', ',') || '%',\n"
    "              'Desconto Referente Cofins Suframa: ' || REPLACE(TO_CHAR(NVL(D.PERCENTUAL, "
    "0)), '.', ',') || '%'),\n"
    "       NULL, NULL, NULL, NULL, NULL, 0, D.VALOR, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL\n"
    "  FROM VELTA_MAT.NOTA_SAIDA_DESCONTO D\n"
    "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = D.SEQUENCIAL_NOTA_SAIDA\n"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
    "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = "
    "N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
    " WHERE D.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
    "   AND (D.TIPO IN ('IC', 'SP', 'SC') OR (D.TIPO = 'SF' AND NVL(CP.VALIDA_SUFRAMA, 0) <> 0\n"
    "        AND C.SUFRAMA IS NOT NULL AND N.DATA_EMISSAO <= C.DATA_VALIDADE_SUFRAMA))\n"
    ") X\n"
    " ORDER BY CASE WHEN X.CODIGO_PRODUTO IS NULL THEN 1 ELSE 0 END, X.CODIGO_PRODUTO, X.TIPO\n";

// The ICMS observations of the note's items for the client's state region
// and the note's category, then the note's own observation.
std::string Observacao(int largura, bool clienteDoPedido) {
    const std::string w = std::to_string(largura);
    const std::string cliente = clienteDoPedido ? "PE.CODIGO_CLIENTE" : "N.CODIGO_CLIENTE";
    return "SELECT /*PRG#4492*/ DISTINCT SUBSTR(REPLACE(REPLACE(G.OBSERVACAO, CHR(13), ''), "
           "CHR(10), ''), 1, " +
           w +
           ") OBSERVACAO\n"
           "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
           "  LEFT JOIN VELTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
           "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = " +
           cliente +
           "\n"
           "  JOIN VELTA_MAT.ESTADO E ON E.UF = C.UF\n"
           "  JOIN VELTA_VEN.ITEM_GRUPO_ICMS G ON G.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
           "   AND G.DESTINO = E.CODIGO_REGIAO_UF\n"
           "   AND G.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, "
           "PE.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
           " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "   AND TRIM(G.OBSERVACAO) IS NOT NULL\n"
           "UNION ALL\n"
           "SELECT SUBSTR(REPLACE(N.OBSERVACOES, CHR(13), ''), 1, " +
           w +
           ")\n"
           "  FROM VELTA_MAT.NOTA_SAIDA N\n"
           " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
           "   AND N.OBSERVACOES IS NOT NULL\n";
}

const char* const kRenumeraTitulos =
    "  UPDATE VELTA_FIN.TITULO_RECEBER T\n"
    "     SET T.NUMERO_TITULO = TO_CHAR(:nota) ||\n"
    "         CASE WHEN VELTA.POS('-', T.NUMERO_TITULO) > 0\n"
    "              THEN SUBSTR(T.NUMERO_TITULO, VELTA.POS('-', T.NUMERO_TITULO)) END\n"
    "   WHERE T.SEQUENCIAL_TITULO_RECEBER IN\n"
    "         (SELECT RT.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
    "RT\n"
    "           WHERE RT.SEQUENCIAL_PEDIDO = :sequencial_pedido\n"
    "             AND (RT.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida OR "
    "RT.SEQUENCIAL_NOTA_SAIDA IS NULL))\n";

}  // namespace

// The print members' design: texts and printing components.
void TF_Nota_Faturada_DesenhoImpressao(TF_Nota_Faturada& f) {
    Texto(f.Q_Imprime_Nota, kImprimeNota);
    Texto(f.Q_Item_Nota_Frig, kItemNotaFrig);
    Texto(f.Q_Item_Nota, kItemNotaFrig);
    Texto(f.Q_Item_Nota_MetodoC, kItemNotaFrig);
    Texto(f.Q_Observacao, Observacao(145, false));
    Texto(f.Q_Observacao_MetodoC, Observacao(450, false));
    Texto(f.Q_ObservacaoMarchant, Observacao(145, true));
    Texto(f.Q_Fatura,
          SqlLines({"SELECT /*PRG#4492*/ T.NUMERO_TITULO,",
                    "       DECODE(EC.IMPRESSAO_VENCIMENTO_FAT, 'O', T.DATA_VENCIMENTO_ORIGINAL,",
                    "              T.DATA_VENCIMENTO) DATA_VENCIMENTO, T.VALOR",
                    "  FROM VELTA_FIN.TITULO_RECEBER T",
                    "  JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT",
                    "    ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER",
                    "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_PEDIDO = RT.SEQUENCIAL_PEDIDO",
                    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC",
                    "    ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA",
                    " WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida",
                    "   AND (RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA",
                    "        OR RT.SEQUENCIAL_NOTA_SAIDA IS NULL)",
                    " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO"}));
    Texto(f.Q_Parametros,
          SqlLines({"SELECT /*PRG#4492*/ NVL(P.IMPRIME_FRETE_NOTA, 1) IMPRIME_FRETE_NOTA,",
                    "       NVL(P.UTILIZA_SELO_FISCAL, 0) UTILIZA_SELO_FISCAL, P.SERIE,",
                    "       NVL(P.TRAVAR_FAT_VALOR_DIVERGENTE, 0) TRAVAR_FAT_VALOR_DIVERGENTE",
                    "  FROM VELTA_VEN.PARAMETROS P", " WHERE P.CODIGO_EMPRESA = :codigo_empresa"}));
    Texto(f.Q_VerificaMarchant,
          SqlLines({"SELECT /*PRG#4492*/ COUNT(1) QUANTIDADE", "  FROM VELTA_VEN.PEDIDO P",
                    "  JOIN VELTA_FIN.REPRESENTANTE R",
                    "    ON R.SEQUENCIAL_REPRESENTANTE = P.SEQUENCIAL_REPRESENTANTE",
                    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                    "   AND R.ID_TIPO_COMISSAO = 3"}));
    Texto(f.Q_VerificaDistribuicao,
          SqlLines({"SELECT /*PRG#4492*/ DECODE(MAX(R.DISTRIBUIR), 'C', 1, 0) QUANTIDADE",
                    "  FROM VELTA_VEN.ROMANEIO R",
                    " WHERE R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"}));
    Texto(f.Q_Frete, SqlLines({"SELECT /*PRG#4492*/ N.CODIGO_CLIENTE, NVL(N.FRETE, 0) FRETE,",
                               "       NVL(N.ALIQUOTA_ICMS_FRETE, 0) ALIQUOTA_ICMS, 1 TIPO_FRETE",
                               "  FROM VELTA_MAT.NOTA_SAIDA N",
                               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA",
                               "   AND 1 = NVL(:tipo_frete, 1)"}));
    Texto(f.Q_PesoNota,
          SqlLines({"SELECT /*PRG#4492*/ NVL(SUM(I.PESO), 0) PESO_LIQUIDO,",
                    "       NVL(SUM(CASE WHEN PR.ID_EMBALAGEM IS NOT NULL",
                    "                    THEN NVL(I.PESO, 0) + NVL(PR.PESO_EMBALAGEM, 0) *",
                    "                         NVL(I.QUANTIDADE, 0) ELSE 0 END), 0) PESO_BRUTO",
                    "  FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                    "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                    " WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA"}));
    const std::string marca =
        "  UPDATE VELTA_VEN.PEDIDO SET DATA_IMPRESSAO_NOTA = SYSDATE\n"
        "   WHERE SEQUENCIAL_PEDIDO = :sequencial_pedido;\n" +
        std::string(kRenumeraTitulos) +
        ";\n"
        "  UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = :nota\n"
        "   WHERE CODIGO_EMPRESA = :empresa;\n"
        "  INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA)\n"
        "  SELECT :empresa, :nota FROM DUAL WHERE NOT EXISTS\n"
        "         (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA_SEQUENCIA S WHERE S.CODIGO_EMPRESA = "
        ":empresa);\n";
    Texto(f.Q_Atualiza_Nota,
          "BEGIN /*PRG#4492*/\n"
          "  UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = :nota\n"
          "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n" +
              marca + "  COMMIT;\nEND;\n");
    Texto(f.Q_Atualiza_NotaC,
          "BEGIN /*PRG#4492*/\n"
          "  UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = :serie, ESPECIE = :especie,\n"
          "         NOTA_SAIDA = :nota\n"
          "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida;\n" +
              marca +
              "  UPDATE VELTA_VEN.CONTA_CORRENTE_ENTIDADE SET DOCUMENTO = TO_CHAR(:nota)\n"
              "   WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida\n"
              "     AND NVL(DOCUMENTO, '-') <> TO_CHAR(:nota);\n"
              "  COMMIT;\nEND;\n");
    Texto(f.Q_Atualiza_Titulo,
          "BEGIN /*PRG#4492*/\n" + std::string(kRenumeraTitulos) + ";\nEND;\n");

    using velta::textprint::LinesPerInch;
    using velta::textprint::Pitch;
    struct Desenho {
        velta::textprint::TextPrinter* impressora;
        int linhas, colunas;
        LinesPerInch lpp;
        Pitch pitch;
    };
    const std::string fila = ValorConfiguracaoVelta("FILA_IMPRESSAO_NOTA");
    for (const Desenho& d : {Desenho{&f.RDprint, 72, 170, LinesPerInch::Seis, Pitch::S20cpp},
                             Desenho{&f.RDprint1, 64, 80, LinesPerInch::Oito, Pitch::S17cpp},
                             Desenho{&f.RDprint2, 66, 80, LinesPerInch::Seis, Pitch::S12cpp},
                             Desenho{&f.RDprint3, 66, 80, LinesPerInch::Seis, Pitch::S12cpp},
                             Desenho{&f.RDprint4, 66, 80, LinesPerInch::Seis, Pitch::S10cpp},
                             Desenho{&f.RDPrintDup, 36, 80, LinesPerInch::Seis, Pitch::S10cpp}}) {
        d.impressora->TamanhoQteLinhas = d.linhas;
        d.impressora->TamanhoQteColunas = d.colunas;
        d.impressora->TamanhoQteLPP = d.lpp;
        d.impressora->FonteTamanhoPadrao = d.pitch;
        d.impressora->UsaGerenciadorImpr = true;
        d.impressora->PortaComunicacao = "LPT1";
        // The port of the forms' printer is a print-manager queue named by the
        // deployment setting FILA_IMPRESSAO_NOTA (the default destination
        // without one).
        d.impressora->Queue = fila;
        d.impressora->Acentuacao = velta::textprint::Accents::Transliterate;
        d.impressora->NumerodeCopias = 1;
        d.impressora->OpcoesPreview.Preview = false;
        d.impressora->OpcoesPreview.BotaoSetup = velta::textprint::ButtonState::Ativo;
    }
}
