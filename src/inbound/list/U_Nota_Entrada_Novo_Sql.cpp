// The inbound-invoice list: its queries and the invoice record's update
// object.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/SqlText.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/RegistroDocumentosRecebidos.h"

using velta::framework::SqlLines;

void TF_Nota_Entrada_Novo::ConfiguraConsultas() {
    Q_Nota_Entrada.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ N.*, N.SITUACAO SITUACAO_NOTA,",
        "       CASE WHEN N.DATA_BAIXA_DIVERGENCIA IS NOT NULL THEN 'FECHADA'",
        "            ELSE DECODE(N.SITUACAO, 'A', 'ABERTA', 'D', 'DIVERGÊNCIAS',",
        "                        'V', 'ADVERTÊNCIAS', 'F', 'FECHADA', 'O', 'AG. ANÁLISE',",
        "                        'L', 'ANALISADO', 'C', 'CANCELADA', 'R', 'DENEGADA') END",
        "         DESCRICAO_SITUACAO,",
        "       C.DESCRICAO NOME_CATEGORIA, C.NOTA_COMPLEMENTO CATEGORIA_NOTA_COMPLEMENTO,",
        "       (SELECT MAX(EM.DESCRICAO) FROM VELTA_GER.EMPENHO EM",
        "         WHERE EM.CODIGO_EMPENHO = N.CODIGO_EMPENHO) DESCRICAO_EMPENHO,",
        "       (SELECT MAX(OC.DESCRICAO) FROM VELTA_GER.OBJETO_CUSTO OC",
        "         WHERE OC.CODIGO_OBJETO_CUSTO = N.CODIGO_OBJETO_CUSTO) DESCRICAO_OBJETO_CUSTO,",
        "       E.UF UF_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, E.CODIGO_PAIS,",
        "       IX.DESCRICAO DESCRICAO_INDICE, FU.NOME,",
        "       CT.DESCRICAO DESCRICAO_CONTRATO, TP.VALOR VALOR_TITULO,",
        "       TP.DATA_VENCIMENTO VENCIMENTO_PARCELA,",
        "       NVL(EF.UF, EC.UF) UF_CLIENTE_FORNECEDOR,",
        "       EF.CPF_CNPJ CGC_FORNECEDOR, EC.CPF_CNPJ CGC_CLIENTE, F.CGC_MATRIZ,",
        "       NVL(F.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,",
        "       CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE,",
        "       (SELECT MAX(NVL(PR.DESCRICAO, PR.NOME)) FROM VELTA_PEC.PROPRIEDADE_RURAL PR",
        "         WHERE PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL) DESC_PROPRIEDADE_RURAL,",
        "       TR.RAZAO_SOCIAL RAZAO_SOCIAL, MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,",
        "       MT.CODIGO_MODALIDADE_TRANSPORTE, MT.DESCRICAO_MODALIDADE_TRANSP,",
        "       CO.DESCRICAO CID_ORIG_DESC, CD.DESCRICAO CID_DEST_DESC,",
        "       DECODE(N.IMPORTADA, 1, 'Sim', 'Não') IMPORTADA_D,",
        "       " + velta::inbound::SqlDescricaoEventoManifesto("HM.EVENTO") + " ULTIMO_EVENTO,",
        "       DECODE(HM.EVENTO, '1', 'Sim/Confirmado', 'CO', 'Sim/Confirmado') MDE,",
        "       MDE.SITUACAO_NFE SITUACAO_MDE, MDE.TIPO_CONSULTA ESPECIE_MDE,",
        "       MDE.ARQUIVO_XML_INVALIDO ARQUIVO_XML_INVALIDO_MDE,",
        "       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_MULTICTE IM",
        "                          WHERE IM.CTE_CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)",
        "            THEN 'Sim' ELSE 'Não' END MULTICTE,",
        // The grid's texts: the situation of the company's own NF-e, else the
        // invoice's; the partner with a CNPJ, else the client.
        "       CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NVL(NF.EMITENTE, 0) = 0",
        "            THEN SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(NF.SITUACAO, 'NF'), 1, 255)",
        "            ELSE SUBSTR(VELTA_NFE.DESCRICAO_SITUACAO(N.SITUACAO, 'NE'), 1, 255) END",
        "         DESC_SITUACAO,",
        "       CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL AND NVL(NF.EMITENTE, 0) = 0",
        "            THEN VELTA_NFE.DESCRICAO_FORMA_EMISSAO(NVL(NF.FORMA_EMISSAO, 1)) END",
        "         DESC_FORMA_EMISSAO,",
        "       CASE WHEN NF.ID_NOTA_FISCAL IS NOT NULL THEN NF.USUARIO_CRIACAO || ' ' ||",
        "            TO_CHAR(NF.DATA_CRIACAO, 'DD/MM/YYYY HH24:MI') END CRIACAO,",
        "       DECODE(F.CGC, NULL, N.CODIGO_CLIENTE, N.CODIGO_FORNECEDOR) "
        "CODIGO_CLIENTE_FORNECEDOR,",
        "       DECODE(F.CGC, NULL, CL.RAZAO_SOCIAL, F.RAZAO_SOCIAL) NOME_CLIENTE_FORNECEDOR",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
        "  LEFT JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL",
        "  LEFT JOIN VELTA_NFE.HISTORICO_MANIFESTO HM",
        "    ON HM.ID_HISTORICO_MANIFESTO = (SELECT MAX(H.ID_HISTORICO_MANIFESTO)",
        "                                      FROM VELTA_NFE.HISTORICO_MANIFESTO H",
        "                                     WHERE H.CHAVE_ACESSO = N.CHAVE_ACESSO_NFE)",
        "  LEFT JOIN VELTA_FIS.MDE_CONSULTARETORNO MDE ON MDE.CHAVE = N.CHAVE_ACESSO_NFE",
        "  LEFT JOIN VELTA_MAT.CATEGORIA_NOTA_ENTRADA C",
        "    ON C.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA",
        "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR",
        "  LEFT JOIN VELTA_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = F.ID_ENTIDADE",
        "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = N.CODIGO_CLIENTE",
        "  LEFT JOIN VELTA_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = CL.ID_ENTIDADE",
        "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = N.CODIGO_INDICE",
        "  LEFT JOIN VELTA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = N.CODIGO_FUNCIONARIO",
        "  LEFT JOIN VELTA_FIN.CONTRATO CT ON CT.ID_CONTRATO = N.ID_CONTRATO",
        "  LEFT JOIN VELTA_VEN.TRANSPORTADORA TR",
        "    ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA",
        "  LEFT JOIN VELTA_FIS.MODELO_DOCUMENTO_EFD MD",
        "    ON MD.ID_MODELO_DOCUMENTO_EFD = N.ID_MODELO_DOCUMENTO_EFD",
        "  LEFT JOIN VELTA_MAT.MODALIDADE_TRANSPORTE MT",
        "    ON MT.ID_MODALIDADE_TRANSPORTE = N.ID_MODALIDADE_TRANSPORTE",
        "  LEFT JOIN VELTA_FIN.CIDADE CO ON CO.ID_CIDADE = N.ORIGEM_FRETE",
        "  LEFT JOIN VELTA_FIN.CIDADE CD ON CD.ID_CIDADE = N.DESTINO_FRETE",
        "  LEFT JOIN VELTA_FIN.TITULO_PAGAR TP",
        "    ON TP.SEQUENCIAL_TITULO_PAGAR = N.SEQUENCIAL_TITULO_PAGAR",
        " WHERE N.SEQUENCIAL_NOTA_ENTRADA > 0",
        "   AND (:CODIGO_EMPRESA = 0 OR N.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
        "   AND N.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS EP)",
        "   AND N.ORIGEM IN ('M', 'D', 'R', 'A')",
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.DEVOLUCAO_CLIENTE DV",
        "                    WHERE DV.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA)",
        "   AND ((:ABERTA = 'S' AND N.SITUACAO = 'A') OR (:DIVERGENTE = 'S' AND N.SITUACAO = 'D')",
        "     OR (:ADVERTENCIA = 'S' AND N.SITUACAO = 'V') OR (:CANCELADA = 'S' AND N.SITUACAO = "
        "'C')",
        "     OR (:DENEGADA = 'S' AND N.SITUACAO = 'R') OR (:AG_ANALISE = 'S' AND N.SITUACAO = "
        "'O')",
        "     OR (:ANALISADO = 'S' AND N.SITUACAO = 'L')",
        "     OR (:FECHADA = 'S' AND (N.SITUACAO = 'F' OR N.DATA_BAIXA_DIVERGENCIA IS NOT NULL)))",
        "   AND (NVL(C.UTILIZA_PERMISSAO_USUARIO, 0) = 0",
        "     OR EXISTS (SELECT 1 FROM VELTA_MAT.CATEGORIA_ENTRADA_USUARIO CU",
        "                 WHERE CU.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA",
        "                   AND UPPER(CU.USUARIO) = UPPER(USER)))",
        "   AND (:SEQUENCIAL_NOTA_ENTRADA IS NULL",
        "     OR N.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA)",
        "/*FILTRO*/",
        "/*CHAVE(I)*/ AND N.SEQUENCIAL_NOTA_ENTRADA = :CHAVE /*CHAVE(F)*/",
        "/*DATA(I)*/ AND N.DATA_ENTRADA BETWEEN :DATA_INICIAL AND :DATA_FINAL /*DATA(F)*/",
        "/* Clausula WHERE */",
        " ORDER BY N.DATA_ENTRADA DESC, N.SEQUENCIAL_NOTA_ENTRADA DESC",
    }));
    const char* const colunas[] = {"CODIGO_EMPRESA",
                                   "NOTA_ENTRADA",
                                   "SERIE",
                                   "ESPECIE",
                                   "DOCUMENTO",
                                   "NUMERO_COMPLEMENTO",
                                   "CODIGO_FORNECEDOR",
                                   "CODIGO_CLIENTE",
                                   "TIPO_ENTIDADE",
                                   "DEVOLUCAO",
                                   "SEQUENCIAL_CATEGORIA_ENTRADA",
                                   "CODIGO_MODELO_DOCUMENTO",
                                   "ID_MODELO_DOCUMENTO_EFD",
                                   "CHAVE_ACESSO_NFE",
                                   "DATA_ENTRADA",
                                   "DATA_EMISSAO",
                                   "SITUACAO",
                                   "IMPORTADA",
                                   "ORIGEM",
                                   "CODIGO_INDICE",
                                   "VALOR_TOTAL",
                                   "TOTAL_PRODUTOS",
                                   "DESPESAS_ACESSORIAS",
                                   "DESCONTOS",
                                   "FRETE",
                                   "VALOR_IPI",
                                   "VALOR_SERVICO",
                                   "SUBSTITUICAO_ICMS",
                                   "VICMSMONORETEN",
                                   "QBCMONORETEN",
                                   "VALOR_IMPOSTO_IMPORTACAO",
                                   "VALOR_RESSARCIMENTO",
                                   "NOTA_COMPLEMENTO",
                                   "SERIE_COMPLEMENTO",
                                   "SEQUENCIAL_CARTA_FRETE",
                                   "RATEIO_MANUAL",
                                   "TIPO_DOCUMENTOS_RELACIONADOS",
                                   "UTILIZA_PLACA",
                                   "CODIGO_EMPENHO",
                                   "CODIGO_OBJETO_CUSTO",
                                   "CODIGO_FUNCIONARIO",
                                   "NUMERO_TITULO",
                                   "ID_CONTRATO",
                                   "SEQUENCIAL_TITULO_PAGAR",
                                   "ID_CONTA_CORRENTE_AGENTE",
                                   "ID_CONTA_CORRENTE_ENTIDADE",
                                   "EH_FRETE",
                                   "IMPRIME_NOTA",
                                   "UF_DESTINO",
                                   "ID_PROPRIEDADE_RURAL",
                                   "SEQUENCIAL_TRANSPORTADORA",
                                   "TIPO_FRETE",
                                   "PLACA_VEICULO",
                                   "UF_PLACA",
                                   "CODIGO_TIPO_LIGACAO",
                                   "CODIGO_GRUPO_TENSAO",
                                   "ID_MODALIDADE_TRANSPORTE",
                                   "QUANTIDADE_VOLUMES",
                                   "ESPECIE_VOLUMES",
                                   "ORIGEM_FRETE",
                                   "DESTINO_FRETE",
                                   "USUARIO_BAIXA_DIVERGENCIA",
                                   "DATA_BAIXA_DIVERGENCIA",
                                   "JUSTIFICATIVA_BAIXA_DIVERGEN",
                                   "REGRA_FINANCEIRA_DEVOLUCAO",
                                   "OBSERVACOES",
                                   "INFORMACOES_ADICIONAIS_FISCO"};
    std::string lista, valores, atribuicoes;
    for (const char* c : colunas) {
        const std::string nome(c);
        lista += (lista.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? ":" : ", :") + nome;
        atribuicoes += (atribuicoes.empty() ? "" : ", ") + nome + " = :" + nome;
    }
    Upd_Nota_Entrada.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, SENHA, CONFERIDA, VOUCHER, "
        "VOUCHER_UTILIZADO, TRANSFERENCIA, " +
        lista +
        ") VALUES (:SEQUENCIAL_NOTA_ENTRADA, NVL(:SENHA, 0), NVL(:CONFERIDA, 'N'), :VOUCHER, "
        ":VOUCHER_UTILIZADO, :TRANSFERENCIA, " +
        valores + ")");
    // The stored key of an imported invoice, or of one the company prints,
    // stays.
    atribuicoes = SubstituiTexto(
        atribuicoes, "CHAVE_ACESSO_NFE = :CHAVE_ACESSO_NFE",
        "CHAVE_ACESSO_NFE = CASE WHEN NVL(IMPORTADA, 0) = 1 OR NVL(:IMPRIME_NOTA, 0) <> 0 "
        "THEN CHAVE_ACESSO_NFE ELSE :CHAVE_ACESSO_NFE END");
    Upd_Nota_Entrada.ModifySQL().SetText("UPDATE VELTA_MAT.NOTA_ENTRADA SET " + atribuicoes +
                                         " WHERE SEQUENCIAL_NOTA_ENTRADA = "
                                         ":OLD_SEQUENCIAL_NOTA_ENTRADA");
    Upd_Nota_Entrada.DeleteSQL().SetText(
        "DELETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = "
        ":OLD_SEQUENCIAL_NOTA_ENTRADA");
    Q_Nota_Entrada.SetUpdateObject(&Upd_Nota_Entrada);
    Q_Nota_Entrada.SetCachedUpdates(true);

    Q_NotaEntradaParametro.SQL().SetText(SqlLines({
        "SELECT /*PRG #1754*/ P.MASCARA_NUMERO_DOCUMENTO, P.PERMITE_VARIAS_ORDENS_COMPRA,",
        "       P.UTILIZA_CONSOLE_DIVERGENCIA",
        "  FROM VELTA_MAT.NOTA_ENTRADA_PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    }));
    Q_ConfigVelta.SQL().SetText(
        "SELECT /*PRG #1754*/ C.CODIGO_PAIS_EMPRESA, C.CALCULO_FATURAMENTO FROM "
        "VELTA.CONFIG_VELTA C");
    Q_Empresa.SQL().SetText(SqlLines({
        "SELECT /*PRG#1753*/ E.CODIGO_EMPRESA,",
        "       '(' || LPAD(E.CODIGO_EMPRESA, 2, '0') || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,",
        "       E.CGC CNPJ",
        "  FROM VELTA_FIS.EMPRESA E WHERE VELTA.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1",
        "UNION ALL SELECT 0, '<Todas>', NULL FROM DUAL",
        " ORDER BY 2",
    }));
    Q_BuscaNFOrigem.SQL().SetText(SqlLines({
        "SELECT /*PRG #1753*/ ne.sequencial_nota_entrada, ne.codigo_empresa, ne.nota_entrada,",
        "       ne.serie, ne.nota_complemento, ne.serie_complemento,",
        "       DECODE(NVL(c.devolucao, 0), 0, ne.codigo_fornecedor, ne.codigo_cliente) "
        "cod_cli_for,",
        "       c.devolucao",
        "  FROM velta_mat.nota_entrada ne",
        "  JOIN velta_mat.categoria_nota_entrada c",
        "    ON c.sequencial_categoria_entrada = ne.sequencial_categoria_entrada",
        " WHERE ne.codigo_empresa = :codigo_empresa",
        "   AND ne.nota_entrada = :nota_complemento",
        "   AND ne.serie = :serie_complemento",
        "   AND DECODE(:devolucao, 0, ne.codigo_fornecedor, ne.codigo_cliente) = :cli_for",
    }));
}
