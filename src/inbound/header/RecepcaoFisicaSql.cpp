#include "inbound/header/RecepcaoFisicaSql.h"

#include <initializer_list>

namespace velta::inbound {

namespace {

// The invoice the detail rows are about.
constexpr const char* kNota = ":P_SEQUENCIAL_NOTA";

// The parent material of a row whose material is `material`: the largest
// material code of a product of the invoice's items that is that material or
// a composed product holding it.
std::string Pai(const std::string& material) {
    return "(SELECT MAX(PP.CODIGO_MATERIAL) FROM VELTA_VEN.PRODUTO PP"
           "   JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.CODIGO_MATERIAL = PP.CODIGO_MATERIAL"
           "    AND IE.SEQUENCIAL_NOTA_ENTRADA = " +
           std::string(kNota) + " WHERE PP.CODIGO_MATERIAL = " + material +
           "     OR EXISTS (SELECT 1 FROM VELTA_VEN.COMPOSICAO CC"
           "                  JOIN VELTA_VEN.PRODUTO PF"
           "                    ON PF.SEQUENCIAL_PRODUTO = CC.SEQUENCIAL_PRODUTO_FILHO"
           "                 WHERE CC.SEQUENCIAL_PRODUTO_PAI = PP.SEQUENCIAL_PRODUTO"
           "                   AND PF.CODIGO_MATERIAL = " +
           material + "))";
}

// The pieces one reception row counts for product P: the composition's
// quantities of a product billed by composition, 1 for a product that does
// not count shipped quantities, else the row's quantity (1 when 0).
std::string PecasRecepcao(const std::string& quantidade, bool composicao = true) {
    std::string s = "CASE";
    if (composicao)
        s += " WHEN NVL(P.ROMANEIO_COMPOSICAO, 0) = 1 THEN NVL((SELECT SUM(CP.QUANTIDADE)"
             " FROM VELTA_VEN.COMPOSICAO CP WHERE CP.SEQUENCIAL_PRODUTO_PAI = "
             "P.SEQUENCIAL_PRODUTO), 0)";
    return s + " WHEN NVL(P.APURACAO_QUANTIDADE_EXPEDIDA, 0) = 0 THEN 1 WHEN NVL(" + quantidade +
           ", 0) = 0 THEN 1 ELSE " + quantidade + " END";
}

// One source of the union: its rows give `pecas` and `peso` in the figure
// pair `par` (0 note, 1 reception, 2 re-invoicing, 3 complement, 4 return,
// 5 entry adjustment, 6 exit adjustment) and zero in the others.
std::string Fonte(const std::string& codigo, const std::string& descricao,
                  const std::string& unidade, const std::string& pai, const std::string& material,
                  int par, const std::string& pecas, const std::string& peso,
                  const std::string& corpo) {
    std::string s = "SELECT " + codigo + " CODIGO, " + descricao + " DESCRICAO_PRODUTO, " +
                    unidade + " UNIDADE, " + pai + " CODIGO_MATERIAL_PAI, " + material +
                    " CODIGO_MATERIAL";
    // Quantities of the seven pairs, then the weights of the first five
    // (adjustments count pieces only).
    for (int i = 0; i < 7; ++i)
        s += ", " + (i == par ? pecas : std::string("0")) + " Q" + std::to_string(i);
    for (int i = 0; i < 5; ++i)
        s += ", " + (i == par ? peso : std::string("0")) + " P" + std::to_string(i);
    return s + " " + corpo;
}

// The invoice of the detail, joined as N.
std::string Nota() {
    return " JOIN VELTA_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = " + std::string(kNota);
}

std::string Fontes() {
    const std::string produto = "NVL(P.DESCRICAO, P.NOME)";
    const std::string material = "M.NOME_MATERIAL";
    std::string s;
    const auto une = [&s](const std::string& fonte) {
        if (!s.empty())
            s += " UNION ALL ";
        s += fonte;
    };
    // Itens Recepção Física Material: the materials of the receptions of the
    // invoice's number and series.
    une(Fonte("P.SEQUENCIAL_PRODUTO", produto, "P.UNIDADE", Pai("P.CODIGO_MATERIAL"),
              "P.CODIGO_MATERIAL", 1, PecasRecepcao("IM.QUANTIDADE"), "IM.PESO",
              "FROM VELTA_VEN.RECEPCAO_PRODUTO R" + Nota() +
                  " JOIN VELTA_VEN.ITEM_RECEPCAO_MATERIAL IM"
                  "   ON IM.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"
                  " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IM.SEQUENCIAL_PRODUTO"
                  " WHERE R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE"));
    // Itens Recepção Física Produto: the products of the receptions of the
    // invoice's number, series and supplier entity; an item that names its
    // origin product counts for the origin's material.
    une(Fonte("P.SEQUENCIAL_PRODUTO", produto, "P.UNIDADE",
              "CASE WHEN IR.SEQUENCIAL_PRODUTO_ORIGEM IS NULL THEN P.CODIGO_MATERIAL ELSE " +
                  Pai("O.CODIGO_MATERIAL") + " END",
              "NVL(O.CODIGO_MATERIAL, P.CODIGO_MATERIAL)", 1,
              "CASE WHEN IR.SEQUENCIAL_PRODUTO_ORIGEM IS NULL THEN " +
                  PecasRecepcao("IR.QUANTIDADE") + " ELSE " +
                  PecasRecepcao("IR.QUANTIDADE", false) + " END",
              "IR.PESO",
              "FROM VELTA_VEN.RECEPCAO_PRODUTO R" + Nota() +
                  " JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR"
                  " JOIN VELTA_VEN.ITEM_RECEPCAO_PRODUTO IR"
                  "   ON IR.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO"
                  " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO"
                  " LEFT JOIN VELTA_VEN.PRODUTO O"
                  "   ON O.SEQUENCIAL_PRODUTO = IR.SEQUENCIAL_PRODUTO_ORIGEM"
                  " WHERE R.NUMERO_NOTA_ENTRADA = N.NOTA_ENTRADA AND R.SERIE = N.SERIE"
                  "   AND R.ID_ENTIDADE = F.ID_ENTIDADE"));
    // Itens BO Refaturamento: the orders re-invoiced under the invoice's
    // bulletins that have no physical reception.
    une(Fonte("P.SEQUENCIAL_PRODUTO", produto, "P.UNIDADE", Pai("P.CODIGO_MATERIAL"),
              "P.CODIGO_MATERIAL", 2,
              "CASE WHEN NVL(IP.QUANTIDADE_EXPEDIDO, 0) = 0 THEN 1 ELSE IP.QUANTIDADE_EXPEDIDO END",
              "CASE WHEN IP.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(IP.QUANTIDADE, 0)"
              " WHEN P.UNIDADE = 'KG' THEN NVL(P.PESO_LIQUIDO, 0) * NVL(IP.QUANTIDADE, 0)"
              " ELSE NVL(P.PESO_LIQUIDO, 0) * NVL(IP.QUANTIDADE, 0)"
              "      / DECODE(NVL(P.QUANTIDADE_EMBALAGEM, 0), 0, 1, P.QUANTIDADE_EMBALAGEM) END",
              "FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
              " JOIN VELTA_VEN.BOLETIM_PEDIDO_REFATURADO BR"
              "   ON BR.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
              " JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = BR.SEQUENCIAL_PEDIDO"
              " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
              " WHERE B.SEQUENCIAL_NOTA_ENTRADA = " +
                  std::string(kNota) +
                  " AND NVL(B.REFATURAMENTO, 0) = 1 AND NVL(B.GERA_RECEPCAO_FISICA, 0) = 0"));
    // Itens Recepção Física BO: the products of the bulletins' return lots.
    une(Fonte("P.SEQUENCIAL_PRODUTO", produto, "P.UNIDADE",
              "(SELECT MAX(IE.CODIGO_MATERIAL) FROM VELTA_MAT.ITEM_ENTRADA IE"
              "  WHERE IE.SEQUENCIAL_NOTA_ENTRADA = " +
                  std::string(kNota) + " AND IE.CODIGO_MATERIAL = P.CODIGO_MATERIAL)",
              "P.CODIGO_MATERIAL", 1, PecasRecepcao("IL.QUANTIDADE"), "IL.PESO",
              "FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV B"
              " JOIN VELTA_VEN.LOTE_DEVOLUCAO L"
              "   ON L.ID_BOLETIM_OCORRENCIA_DEV = B.ID_BOLETIM_OCORRENCIA_DEV"
              " JOIN VELTA_VEN.ITEM_LOTE_DEVOLUCAO IL ON IL.ID_LOTE_DEVOLUCAO = L.ID_LOTE_DEVOLUCAO"
              " JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IL.SEQUENCIAL_PRODUTO"
              " WHERE B.SEQUENCIAL_NOTA_ENTRADA = " +
                  std::string(kNota)));
    // Itens Nota Complemento: closed notes that complement the invoice, of
    // its supplier (or client, for a return).
    une(Fonte("M.CODIGO_MATERIAL", material, "M.UNIDADE_ESTOQUE", Pai("IC.CODIGO_MATERIAL"),
              "IC.CODIGO_MATERIAL", 3, "NVL(IC.QUANTIDADE_CAIXA, 0)", "NVL(IC.QUANTIDADE, 0)",
              "FROM VELTA_MAT.NOTA_ENTRADA NC" + Nota() +
                  " JOIN VELTA_MAT.ITEM_ENTRADA IC"
                  "   ON IC.SEQUENCIAL_NOTA_ENTRADA = NC.SEQUENCIAL_NOTA_ENTRADA"
                  " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = IC.CODIGO_MATERIAL"
                  " WHERE NC.SITUACAO = 'F' AND NC.NOTA_COMPLEMENTO = N.NOTA_ENTRADA"
                  "   AND NC.SERIE_COMPLEMENTO = N.SERIE"
                  "   AND NC.SEQUENCIAL_NOTA_ENTRADA <> N.SEQUENCIAL_NOTA_ENTRADA"
                  "   AND ((NVL(N.DEVOLUCAO, 0) = 0 AND NC.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR)"
                  "     OR (NVL(N.DEVOLUCAO, 0) = 1 AND NC.CODIGO_CLIENTE = N.CODIGO_CLIENTE))"));
    // Itens Nota Devolução: the issued return notes bound to the invoice.
    une(Fonte("M.CODIGO_MATERIAL", material, "M.UNIDADE_ESTOQUE", Pai("ID.CODIGO_MATERIAL"),
              "ID.CODIGO_MATERIAL", 4, "NVL(ID.QUANTIDADE_CAIXA_DIGITADA, 0)",
              "NVL(ID.QUANTIDADE_DIGITADA, 0)",
              "FROM VELTA_MAT.ENTRADA_NOTA_DEVOLUCAO ED"
              " JOIN VELTA_MAT.NOTA_DEVOLUCAO ND"
              "   ON ND.SEQUENCIAL_NOTA_DEVOLUCAO = ED.SEQUENCIAL_NOTA_DEVOLUCAO"
              " JOIN VELTA_MAT.ITEM_NOTA_DEVOLUCAO ID"
              "   ON ID.ID_ENTRADA_NOTA_DEVOLUCAO = ED.ID_ENTRADA_NOTA_DEVOLUCAO"
              " JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = ID.CODIGO_MATERIAL"
              " WHERE ED.SEQUENCIAL_NOTA_ENTRADA = " +
                  std::string(kNota) + " AND ND.SITUACAO = 'I'"));
    // Itens Ajuste Entrada and Itens Ajustes Saída: the invoice's stock
    // adjustments, by their product's material when they name a product.
    for (const auto& [operacao, par] : {std::pair{"E", 5}, std::pair{"S", 6}})
        une(Fonte("M.CODIGO_MATERIAL", material, "M.UNIDADE_ESTOQUE",
                  Pai("NVL(PA.CODIGO_MATERIAL, A.CODIGO_MATERIAL)"),
                  "NVL(PA.CODIGO_MATERIAL, A.CODIGO_MATERIAL)", par, "NVL(A.QUANTIDADE, 0)", "0",
                  "FROM VELTA_MAT.CONTA_CORRENTE_ESTOQUE_AJUSTE A"
                  " LEFT JOIN VELTA_VEN.PRODUTO PA ON PA.SEQUENCIAL_PRODUTO = A.SEQUENCIAL_PRODUTO"
                  " JOIN VELTA_MAT.MATERIAL M"
                  "   ON M.CODIGO_MATERIAL = NVL(PA.CODIGO_MATERIAL, A.CODIGO_MATERIAL)"
                  " WHERE A.SEQUENCIAL_NOTA_ENTRADA = " +
                      std::string(kNota) + " AND A.OPERACAO = '" + operacao + "'"));
    return s;
}

// Every weight sum counts only for the unit "KG".
std::string Peso(int par, const char* nome) {
    return ", SUM(CASE WHEN X.UNIDADE = 'KG' THEN X.P" + std::to_string(par) + " ELSE 0 END) " +
           nome;
}

}  // namespace

std::string RecepcaoFisicaSql() {
    return "SELECT /*PRG #1754*/ D.*,"
           "       SUBSTR(D.CODIGO_MATERIAL || ' - ' || D.DESCRICAO_MATERIAL, 1, 255) PRODUTO,"
           "       LPAD(REPLACE(TO_CHAR(NVL(D.TOLERANCIA, 0), '990.00'), '.', ',') || '%', 9)"
           "       TOLERANCIA_DESC"
           "  FROM TABLE(VELTA_MAT.PKG_NOTA_ENTRADA.PPL_DIVERGENCIA_NOTA("
           ":P_SEQUENCIAL_NOTA_ENTRADA)) D"
           " ORDER BY D.CODIGO_MATERIAL";
}

std::string RecepcaoFisicaDetalheSql() {
    std::string s =
        "SELECT /*PRG #1754*/ '    ' || X.CODIGO || ' - ' || X.DESCRICAO_PRODUTO PRODUTO,"
        "       X.DESCRICAO_PRODUTO, X.UNIDADE, X.CODIGO_MATERIAL_PAI, X.CODIGO_MATERIAL,"
        "       SUM(X.Q0) QTDE_NOTA, SUM(X.Q1) QTDE_RECEPCAO, SUM(X.Q2) QTDE_REFATURAMENTO,"
        "       SUM(X.Q3) QTDE_COMPLEMENTO, SUM(X.Q4) QTDE_DEVOLUCAO,"
        "       SUM(X.Q5) QTDE_AJUSTE_ENTRADA, SUM(X.Q6) QTDE_AJUSTE_SAIDA";
    int par = 0;
    for (const char* nome :
         {"PESO_NOTA", "PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_COMPLEMENTO", "PESO_DEVOLUCAO"})
        s += Peso(par++, nome);
    s += "  FROM (" + Fontes() +
         ") X"
         " WHERE X.CODIGO_MATERIAL_PAI IS NOT NULL"
         " GROUP BY X.CODIGO, X.DESCRICAO_PRODUTO, X.UNIDADE, X.CODIGO_MATERIAL_PAI,"
         "          X.CODIGO_MATERIAL";
    // Itens Recepção Física sem codigo do Material: what the physical
    // conference of the invoice (or of its delivered orders) counted of
    // items without a material, for companies of the divergence console.
    s += " UNION ALL"
         " SELECT '    ' || IC.DESCRICAO PRODUTO, IC.DESCRICAO DESCRICAO_PRODUTO, IC.UNIDADE,"
         "        NULL CODIGO_MATERIAL_PAI, NULL CODIGO_MATERIAL, 0 QTDE_NOTA,"
         "        SUM(IC.QUANTIDADE_CONFERIDA) QTDE_RECEPCAO, 0 QTDE_REFATURAMENTO,"
         "        0 QTDE_COMPLEMENTO, 0 QTDE_DEVOLUCAO, 0 QTDE_AJUSTE_ENTRADA,"
         "        0 QTDE_AJUSTE_SAIDA, 0 PESO_NOTA,"
         "        SUM(CASE WHEN IC.UNIDADE = 'KG' THEN IC.QUANTIDADE_CONFERIDA ELSE 0 END)"
         "        PESO_RECEPCAO, 0 PESO_REFATURAMENTO, 0 PESO_COMPLEMENTO, 0 PESO_DEVOLUCAO"
         "   FROM VELTA_MAT.CONFERENCIA_FISICA_OC CF" +
         Nota() +
         "   JOIN VELTA_MAT.ITEM_CONFERENCIA_FISICA_OC IC"
         "     ON IC.ID_CONFERENCIA_FISICA_OC = CF.ID_CONFERENCIA_FISICA_OC"
         "  WHERE CF.SITUACAO = 'F' AND IC.QUANTIDADE_CONFERIDA > 0 AND IC.CODIGO_MATERIAL IS NULL"
         "    AND EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA_PARAMETROS NP"
         "                 WHERE NP.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
         "                   AND NP.UTILIZA_CONSOLE_DIVERGENCIA = 1)"
         "    AND ((CF.NOTA_FISCAL = N.NOTA_ENTRADA AND CF.SERIE = N.SERIE"
         "          AND CF.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR)"
         "      OR EXISTS (SELECT 1 FROM VELTA_MAT.ORDEM_COMPRA_ENTREGUE OE"
         "                  WHERE OE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA"
         "                    AND OE.ANO_ORDEM_COMPRA = CF.ANO_ORDEM_COMPRA"
         "                    AND OE.NUMERO_ORDEM_COMPRA = CF.NUMERO_ORDEM_COMPRA))"
         "  GROUP BY IC.DESCRICAO, IC.UNIDADE"
         " ORDER BY CODIGO_MATERIAL_PAI, DESCRICAO_PRODUTO";
    return s;
}

}  // namespace velta::inbound
