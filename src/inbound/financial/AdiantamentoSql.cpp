#include "inbound/financial/AdiantamentoSql.h"

#include "framework/global/DataBaseAccess.h"
#include "inbound/header/OrdemCompraSql.h"

namespace velta::inbound {

using framework::SqlLines;

std::string SqlValorAbertoAdiantamento() {
    return SqlLines({
        "T.VALOR - (NVL((SELECT SUM(NVL(VN.VALOR_PAGO, 0)) FROM VELTA_MAT.VENCIMENTOS_NOTA VN",
        "                 WHERE VN.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR), 0)",
        "  + NVL(VELTA_FIN.PKG_TITULO_PAGAR.VALORCOMPENSACAOADIANTAMENTO(",
        "        T.SEQUENCIAL_TITULO_PAGAR), 0)",
        "  + NVL(VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(",
        "        A.ID_ADIANTAMENTO_FORNECEDOR), 0))",
    });
}

std::string SqlRessarcimentoAbertoAdiantamento() {
    return SqlLines({
        "NVL((SELECT SUM(VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(R.SEQUENCIAL_TITULO_RECEBER))",
        "       FROM VELTA_FIN.ADIANTAMENTO_RESARCIMENTO R",
        "      WHERE R.ID_ADIANTAMENTO_FORNECEDOR = A.ID_ADIANTAMENTO_FORNECEDOR), 0)",
    });
}

std::string SqlFamiliaFornecedorAdiantamento() {
    return "T.CODIGO_FORNECEDOR IN (" + GrupoFornecedorSql(":CGC_FORNECEDOR") + ")\r\n";
}

std::string SqlFamiliaEmpresaAdiantamento() {
    return SqlLines({
        "(T.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "  OR T.CODIGO_EMPRESA IN (SELECT L.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL L",
        "                           WHERE L.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)",
        "  OR T.CODIGO_EMPRESA IN (SELECT L.CODIGO_EMPRESA_FILIAL FROM VELTA_FIS.FILIAL L",
        "                           WHERE L.CODIGO_EMPRESA = :CODIGO_EMPRESA",
        "                              OR L.CODIGO_EMPRESA IN (SELECT M.CODIGO_EMPRESA",
        "                                   FROM VELTA_FIS.FILIAL M",
        "                                  WHERE M.CODIGO_EMPRESA_FILIAL = :CODIGO_EMPRESA)))",
    });
}

std::string SqlTitulosAdiantamentoAbertos() {
    return SqlLines({
               "  FROM VELTA_FIN.TITULO_PAGAR T",
               "  JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR",
               "  LEFT JOIN VELTA_FIN.ADIANTAMENTO_FORNECEDOR A",
               "    ON A.SEQUENCIAL_TITULO_PAGAR = T.SEQUENCIAL_TITULO_PAGAR",
               " WHERE T.ORIGEM IN ('A', 'T')",
           }) +
           "   AND " + SqlFamiliaFornecedorAdiantamento() + "   AND " +
           SqlFamiliaEmpresaAdiantamento() +
           SqlLines({
               "   AND ((NOT EXISTS (SELECT 1 FROM VELTA_MAT.VENCIMENTOS_NOTA VN",
               "                      WHERE VN.SEQUENCIAL_TITULO_PAGAR = "
               "T.SEQUENCIAL_TITULO_PAGAR)",
               "         AND T.SEQUENCIAL_NOTA_ENTRADA IS NULL)",
               "        OR T.VALOR > NVL((SELECT SUM(VN.VALOR_PAGO) FROM "
               "VELTA_MAT.VENCIMENTOS_NOTA VN",
               "                           WHERE VN.SEQUENCIAL_TITULO_PAGAR = "
               "T.SEQUENCIAL_TITULO_PAGAR), 0)",
               "           + NVL(VELTA_FIN.PKG_ADIANTAMENTO_FORNECEDOR.VALOR_RESSARCIMENTO(",
               "                 A.ID_ADIANTAMENTO_FORNECEDOR), 0))",
           });
}

}  // namespace velta::inbound
