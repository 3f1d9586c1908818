// The inbound-invoice list: its queries and the invoice record's update
// object.

#include "framework/global/DataBaseAccess.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"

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
        "       E.UF UF_EMPRESA, E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA,",
        "       IX.DESCRICAO DESCRICAO_INDICE, FU.NOME,",
        "       CT.DESCRICAO DESCRICAO_CONTRATO, TP.VALOR VALOR_TITULO,",
        "       TP.DATA_VENCIMENTO VENCIMENTO_PARCELA,",
        "       NVL(EF.UF, EC.UF) UF_CLIENTE_FORNECEDOR,",
        "       EF.CPF_CNPJ CGC_FORNECEDOR, EC.CPF_CNPJ CGC_CLIENTE,",
        "       NVL(F.RAZAO_SOCIAL, CL.RAZAO_SOCIAL) RAZAO_SOCIAL_FORNECEDOR,",
        "       TR.RAZAO_SOCIAL RAZAO_SOCIAL, MD.DESCRICAO DESCRICAO_MODELO_DOCUMENTO,",
        "       MT.CODIGO_MODALIDADE_TRANSPORTE, MT.DESCRICAO_MODALIDADE_TRANSP,",
        "       CO.DESCRICAO CID_ORIG_DESC, CD.DESCRICAO CID_DEST_DESC",
        "  FROM VELTA_MAT.NOTA_ENTRADA N",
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
        " WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA",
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
                                   "JUSTIFICATIVA_BAIXA_DIVERGEN"};
    std::string lista, valores, atribuicoes;
    for (const char* c : colunas) {
        const std::string nome(c);
        lista += (lista.empty() ? "" : ", ") + nome;
        valores += (valores.empty() ? ":" : ", :") + nome;
        atribuicoes += (atribuicoes.empty() ? "" : ", ") + nome + " = :" + nome;
    }
    Upd_Nota_Entrada.InsertSQL().SetText(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, " + lista +
        ") VALUES (:SEQUENCIAL_NOTA_ENTRADA, " + valores + ")");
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
        "SELECT /*PRG #1754*/ E.CODIGO_EMPRESA, E.RAZAO_SOCIAL, E.CNPJ",
        "  FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :CODIGO_EMPRESA",
    }));
}
