#include "framework/documents/U_ConsultasNotaLayout.h"

#include <string>

#include "platform/db/FieldType.h"
#include "platform/db/dataset/Query.h"

namespace {

void Prepara(velta::db::Query& q, std::initializer_list<const char*> linhas) {
    q.Close();
    q.SQL().Clear();
    for (const char* linha : linhas)
        q.SQL().Add(linha);
    q.ParamByName("ID_NOTA_FISCAL").dataType = velta::db::FieldType::Float;
}

// The header's computed columns, outbound invoices reading their note and
// order, inbound ones their inbound note; both branches give the same
// columns.
//
// One computed column: its name and its expression for outbound invoices and
// for inbound ones (none: the same).
struct Coluna {
    const char* nome;
    const char* saida;
    const char* entrada;
};

// The recipient's document with a dash before its check digit.
constexpr const char* kDocumentoDest =
    "CASE WHEN LENGTH(ED.CPF_CNPJ) > 1 THEN SUBSTR(ED.CPF_CNPJ, 1, LENGTH(ED.CPF_CNPJ) - 1) || "
    "'-' || SUBSTR(ED.CPF_CNPJ, LENGTH(ED.CPF_CNPJ)) ELSE ED.CPF_CNPJ END";

// The VAT of the outbound note's items at 5 % and 10 %.
constexpr const char* kIva5 =
    "NVL((SELECT SUM(I.VALOR_ICMS_NFE) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND I.ALIQUOTA_ICMS_NFE = 5), 0)";
constexpr const char* kIva10 =
    "NVL((SELECT SUM(I.VALOR_ICMS_NFE) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND I.ALIQUOTA_ICMS_NFE = 10), 0)";
constexpr const char* kIvaTotal =
    "NVL((SELECT SUM(I.VALOR_ICMS_NFE) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I"
    " WHERE I.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA AND I.ALIQUOTA_ICMS_NFE IN (5, 10)),"
    " 0)";

const Coluna kColunas[] = {
    {"ID_LAYOUT_NOTA_FISCAL", "NVL(CP.ID_LAYOUT_NOTA_FISCAL, 0)", nullptr},
    {"DESC_CATEGORIA", "CP.DESCRICAO", nullptr},
    {"DOCUMENTO_DEST", kDocumentoDest, nullptr},
    {"ENDERECO_DEST", "ED.ENDERECO || CASE WHEN ED.NUMERO IS NOT NULL THEN ', ' || ED.NUMERO END",
     nullptr},
    {"BAIRRO_DEST", "ED.BAIRRO", nullptr},
    {"CIDADE_DEST", "ED.CIDADE", nullptr},
    {"UF_DEST", "ED.UF", nullptr},
    // Outbound: the products total of the note (SqlTotalProdutosNotaSaida).
    {"VALOR_PRODUTOS_TEXTO", nullptr, "TO_CHAR(NE.TOTAL_PRODUTOS, 'FM999999990D00')"},
    {"BASE_ICMS_TEXTO", "TO_CHAR(NS.BASE_ICMS, 'FM999999990D00')",
     "TO_CHAR(VELTA_MAT.F_BASE_ICMS(NE.SEQUENCIAL_NOTA_ENTRADA), 'FM999999990D00')"},
    {"VALOR_ICMS_TEXTO", "TO_CHAR(NF.VALOR_ICMS, 'FM999999990D00')", nullptr},
    {"VALOR_FRETE_TEXTO", "TO_CHAR(NS.VALOR_FRETE, 'FM999999990D00')",
     "TO_CHAR(NE.FRETE, 'FM999999990D00')"},
    {"OUTRAS_DESPESAS_TEXTO", "TO_CHAR(NS.DESPESAS_ACESSORIAS, 'FM999999990D00')",
     "TO_CHAR(NE.DESPESAS_ACESSORIAS, 'FM999999990D00')"},
    {"VALOR_SEGURO_TEXTO", "TO_CHAR(0, 'FM999999990D00')", nullptr},
    {"VALOR_ICMS_RETIDO_TEXTO", "TO_CHAR(NF.VALOR_ICMS_ST, 'FM999999990D00')", nullptr},
    {"VALOR_TOTAL_TEXTO", "TO_CHAR(NF.VALOR_TOTAL, 'FM999999990D00')", nullptr},
    {"PESO_LIQUIDO_TEXTO", "TO_CHAR(NS.PESO_LIQUIDO, 'FM999990D00')",
     "TO_CHAR(NE.PESO_LIQUIDO, 'FM999990D00')"},
    {"PESO_BRUTO_TEXTO", "TO_CHAR(NS.PESO_BRUTO, 'FM999990D00')",
     "TO_CHAR(NE.PESO_BRUTO, 'FM999990D00')"},
    {"DESC_SITUACAO",
     "DECODE(NF.SITUACAO, 'D', 'Digitação', 'A', 'Impressa', 'C', 'Cancelada', NF.SITUACAO)",
     nullptr},
    {"DESC_FORMA_EMISSAO", "DECODE(NF.FORMA_EMISSAO, 1, 'Normal', 'Contingência')", nullptr},
    {"PROTOCOLO_TEXTO",
     "CASE WHEN NF.NUMERO_PROTOCOLO IS NOT NULL THEN NF.NUMERO_PROTOCOLO || ' - ' || "
     "TO_CHAR(NF.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') END",
     nullptr},
    {"CONDICAO_VENDA", "CASE WHEN CPG.TIPO_CONDICAO = 0 THEN 'CONTADO' ELSE 'CREDITO' END",
     nullptr},
    {"PRAZO_MAXIMO",
     "(SELECT MAX(PC.DIAS) FROM VELTA_VEN.PARCELA_CONDICAO PC"
     " WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CPG.SEQUENCIAL_CONDICAO_PAGAMENTO)",
     nullptr},
    {"TOTAL_EXTENSO_ESPANHOL", "VELTA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, P.CODIGO_INDICE)",
     "VELTA.EXTENSO_ESPANHOL(NF.VALOR_TOTAL, NE.CODIGO_INDICE)"},
    {"TOTAL_EXTENSO_INGLES", "VELTA.EXTENSO_INGLES(NF.VALOR_TOTAL)", nullptr},
    {"VALOR_IVA_5", kIva5, "0"},
    {"VALOR_IVA_10", kIva10, "0"},
    {"VALOR_IVA_TOTAL", kIvaTotal, "0"},
    {"DATA_SAIDA_ROMANEIO", "R.DATA_SAIDA", "NULL"},
    {"MARCA_VEICULO", "EQ.MARCA", "NULL"},
    {"NOME_TRANSPORTADORA", "T.RAZAO_SOCIAL", nullptr},
    {"DOCUMENTO_TRANSPORTADORA", "NVL(T.CNPJ, T.CGC)", nullptr},
    {"ENDERECO_TRANSPORTADORA",
     "T.ENDERECO || CASE WHEN T.NUMERO IS NOT NULL THEN ', ' || T.NUMERO END", nullptr},
    {"CIDADE_TRANSPORTADORA", "T.CIDADE", nullptr},
    {"UF_TRANSPORTADORA", "T.UF", nullptr},
    {"NOME_MOTORISTA", "NVL(M.NOME, R.NOME_MOTORISTA)", "NULL"},
    {"IDENTIDADE_MOTORISTA", "NVL(EM.RG_INSCRICAO, EM.CPF_CNPJ)", "NULL"},
    {"ENDERECO_MOTORISTA",
     "EM.ENDERECO || CASE WHEN EM.NUMERO IS NOT NULL THEN ', ' || EM.NUMERO END", "NULL"},
    {"PONTO_PARTIDA", "E.CIDADE", "ED.CIDADE"},
    {"PONTO_CHEGADA", "ED.CIDADE", "E.CIDADE"},
    {"RODAPE_EMBARQUE",
     "'EMBARQUE No.: ' || NS.SEQUENCIAL_ROMANEIO || ' Pedido: ' || P.NUMERO_PEDIDO || "
     "' NF: ' || NF.NUMERO_DOCUMENTO",
     "NULL"},
    {"VALOR_LIQUIDO", "NF.VALOR_TOTAL - NVL(P.VALOR_ADIANTAMENTO, 0)", "NF.VALOR_TOTAL"},
    {"REFERENCIA_EXPORTACAO", "OV.NUMERO_REFERENCIA_CLIENTE", "NULL"},
    {"NAVIO", "OV.NAVIO", "NULL"},
    {"CODIGO_INCOTERM", "OV.CODIGO_INCOTERM", "NULL"},
    {"DESC_INCOTERM",
     "DECODE(OV.CODIGO_INCOTERM, 'EXW', 'Ex Works', 'FCA', 'Free Carrier', 'CPT', "
     "'Carriage Paid To', 'CIP', 'Carriage and Insurance Paid To', 'DAP', "
     "'Delivered at Place', 'DPU', 'Delivered at Place Unloaded', 'DDP', "
     "'Delivered Duty Paid', 'FAS', 'Free Alongside Ship', 'FOB', 'Free on Board', 'CFR', "
     "'Cost and Freight', 'CIF', 'Cost, Insurance and Freight', OV.CODIGO_INCOTERM)",
     "NULL"},
    {"NUMERO_CONTAINER",
     "NVL((SELECT MIN(C.NUMERO_CONTAINER) FROM VELTA_VEN.CONTAINER C"
     " WHERE C.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), R.NUMERO_CONTAINER)",
     "NULL"},
    {"NUMERO_INVOICE",
     "(SELECT MIN(I.NUMERO_INVOICE) FROM VELTA_VEN.INVOICE I"
     " WHERE I.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA)",
     "NULL"},
    {"OBSERVACAO_CORPO", "NS.OBSERVACAO_CORPO", "NE.OBSERVACOES"},
    {"CODIGO_NATUREZA", "SUBSTR(TO_CHAR(TRUNC(NS.CODIGO_NATUREZA_OPERACAO)), 1, 4)", "NULL"},
    {"DESC_NATUREZA", "NVL(NS.DESCRICAO_NATUREZA_OPERACAO, NO.DESCRICAO)", "NULL"},
    {"HORA_IMPRESSAO", "TO_CHAR(SYSDATE, 'HH24:MI:SS')", nullptr},
    {"MARCA_SAIDA", "'X'", "NULL"},
    {"MARCA_ENTRADA", "NULL", "'X'"},
};

std::string Colunas(bool saida) {
    std::string sql = "SELECT NF.*";
    for (const Coluna& c : kColunas) {
        sql += ",\n       ";
        if (!saida && c.entrada != nullptr)
            sql += c.entrada;
        else if (c.saida != nullptr)
            sql += c.saida;
        else
            sql += "TO_CHAR(" + SqlTotalProdutosNotaSaida("NS") + ", 'FM999999990D00')";
        sql += ' ';
        sql += c.nome;
    }
    return sql + "\n";
}

std::string ConsultaNotaFiscal() {
    return Colunas(true) +
           "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
           "  LEFT JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
           "  LEFT JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
           "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(NF.CATEGORIA, "
           "P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
           "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
           "  LEFT JOIN VELTA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
           "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CPG\n"
           "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO =\n"
           "            NVL(NS.SEQUENCIAL_CONDICAO_PAGAMENTO, P.SEQUENCIAL_CONDICAO_PAGAMENTO)\n"
           "  LEFT JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
           "  LEFT JOIN VELTA_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
           "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T\n"
           "         ON T.SEQUENCIAL_TRANSPORTADORA =\n"
           "            NVL(NS.SEQUENCIAL_TRANSPORTADORA, R.SEQUENCIAL_TRANSPORTADORA)\n"
           "  LEFT JOIN VELTA_RH.FUNCIONARIO M ON M.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA\n"
           "  LEFT JOIN VELTA_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = M.ID_ENTIDADE\n"
           "  LEFT JOIN VELTA_VEN.ORDEM_VENDA OV ON OV.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN VELTA_MAT.NATUREZA_OPERACAO NO\n"
           "         ON NO.CODIGO_NATUREZA_OPERACAO = TRUNC(NS.CODIGO_NATUREZA_OPERACAO)\n"
           " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
           "   AND NVL(NF.TIPO_DOCUMENTO, 1) = 1\n"
           "UNION ALL\n" +
           Colunas(false) +
           "  FROM VELTA_NFE.NOTA_FISCAL NF\n"
           "  LEFT JOIN VELTA_VEN.CATEGORIA_PEDIDO CP\n"
           "         ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NF.CATEGORIA\n"
           "  LEFT JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NF.CODIGO_EMPRESA\n"
           "  LEFT JOIN VELTA_VEN.ENTIDADE ED ON ED.ID_ENTIDADE = NF.ID_ENTIDADE_DEST\n"
           "  LEFT JOIN VELTA_MAT.NOTA_ENTRADA NE ON NE.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL\n"
           "  LEFT JOIN VELTA_VEN.CONDICAO_PAGAMENTO CPG\n"
           "         ON CPG.SEQUENCIAL_CONDICAO_PAGAMENTO = NE.SEQUENCIAL_CONDICAO_PAGAMENTO\n"
           "  LEFT JOIN VELTA_VEN.TRANSPORTADORA T\n"
           "         ON T.SEQUENCIAL_TRANSPORTADORA = NE.SEQUENCIAL_TRANSPORTADORA\n"
           " WHERE NF.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
           "   AND NF.TIPO_DOCUMENTO = 0";
}

}  // namespace

std::string SqlTotalProdutosNotaSaida(const std::string& alias) {
    return "NVL(" + alias + ".TOTAL_PRODUTOS, " + alias + ".VALOR_PRODUTOS)";
}

void PreparaConsultaNotaFiscal(velta::db::Query& Q_NotaFiscal) {
    Q_NotaFiscal.Close();
    Q_NotaFiscal.SQL().SetText(ConsultaNotaFiscal());
    Q_NotaFiscal.ParamByName("ID_NOTA_FISCAL").dataType = velta::db::FieldType::Float;
}

void PreparaConsultaItemNota(velta::db::Query& Q_ItemNota) {
    Prepara(Q_ItemNota, {"SELECT I.*", "  FROM VELTA_NFE.ITEM_NOTA I",
                         " WHERE I.ID_NOTA_FISCAL = :ID_NOTA_FISCAL", " ORDER BY I.ID_ITEM_NOTA"});
}
