// The kinds of the database functions that return no number: a PostgreSQL
// server settles the types of a query before it calls anything, and takes
// every other function for a number.
#include "database/packages/FunctionKinds.h"

#include "platform/db/FunctionKinds.h"

namespace velta::database {

void RegisterFunctionKinds() {
    for (const char* texto : {
             "VELTA.COMPLETAR_IE",
             "VELTA.EXTENSO",
             "VELTA.EXTENSO_ESPANHOL",
             "VELTA.EXTENSO_INGLES",
             "VELTA.FORMATA_CNPJ",
             "VELTA.FORMATA_CPF",
             "VELTA.FORMATA_RG_INSCRICAO",
             "VELTA.PKG_ERRO.MENSAGEM_ERRO",
             "VELTA.PKG_ERRO.MENSAGEM_PKG",
             "VELTA.SO_CARACTER",
             "VELTA.SO_NUMERO",
             "VELTA_FIN.CARTEIRA_ATUAL",
             "VELTA_FIN.DESCRICAO_TITULO",
             "VELTA_FIN.DESCRICAO_TITULO_RECEBER",
             "VELTA_FIN.PARCELA",
             "VELTA_FIN.PKG_CLIENTE.RETORNA_LOCAL_ENTREGA",
             "VELTA_FIN.PKG_CLIENTE.RETORNA_NOME_CLIENTE",
             "VELTA_FIN.PKG_REMESSA.FORMATA_CODIGO_CEDENTE",
             "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_EMISSAO",
             "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_DATA_VENCIMENTO",
             "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_NUMERO_TITULO",
             "VELTA_FIN.PKG_TITULO_PAGAR.CONCATENA_OBS_TITULO_RECIBO",
             "VELTA_FIN.PKG_TITULO_RECEBER.FORMATANUMEROTITULORECEBER",
             "VELTA_FIS.PKG_CTE.DESCRICAO_FORMA_EMISSAO",
             "VELTA_FIS.PKG_CTE.DESCRICAO_SITUACAO",
             "VELTA_FIS.PKG_MDFE.DESCRICAO_FORMA_EMISSAO",
             "VELTA_FIS.PKG_MDFE.DESCRICAO_SITUACAO",
             "VELTA_FIS.PKG_MDFE.DESCRICAO_TIPO_EMITENTE",
             "VELTA_FRO.DESCRICAO_EQUIPAMENTO",
             "VELTA_FRO.PKG_EQUIPAMENTO.UF_PLACA",
             "VELTA_MAT.CHAVE_ACESSO_NFE",
             "VELTA_MAT.CNPJ",
             "VELTA_MAT.CONCATENA_CFOP_ENTRADA",
             "VELTA_MAT.F_UNIDADE_COMPRA",
             "VELTA_MAT.PKG_NOTA_ENTRADA_OCORR_ITEM.VERIFICA_OCORRENCIA_PENDENTE",
             "VELTA_MAT.PKG_ORDEM_COMPRA.CONCATENA_FORMA_PAGAMENTO",
             "VELTA_MAT.SITUACAO_FORNECEDOR",
             "VELTA_MAT.TIPO_ALCADA",
             "VELTA_NFE.DATA_HORA_UF",
             "VELTA_NFE.DESCRICAO_FORMA_EMISSAO",
             "VELTA_NFE.DESCRICAO_SITUACAO",
             "VELTA_NFE.MONTA_CHAVE_ACESSO",
             "VELTA_NFE.PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA",
             "VELTA_PCP.NUMERO_CONTRATO",
             "VELTA_PDV.DESCRICAO_SITUACAO",
             "VELTA_PDV.FORMAT_VALOR_NFCE",
             "VELTA_PDV.INICIAIS_MAIUSCULAS",
             "VELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE",
             "VELTA_VEN.CONCATENA_CFOP_SAIDA",
             "VELTA_VEN.DESCRICAO_NATUREZA",
             "VELTA_VEN.NOTAS_PEDIDO",
             "VELTA_VEN.PKG_DEVOLUCAO_CLIENTE_ITEM.NUMERO_LOTE",
             "VELTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS",
             "VELTA_VEN.PKG_PESAGEM.ROMANEIOS_PESAGEM",
         })
        db::DeclareFunctionKind(texto, db::FieldType::String);
    for (const char* data : {
             "VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO",
             "VELTA_PDV.DATAVIGENCIANOTATECNICA",
             "VELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
         })
        db::DeclareFunctionKind(data, db::FieldType::DateTime);
}

}  // namespace velta::database
