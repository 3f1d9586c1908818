// The import form's one search routine: the SQL of each kind (products,
// entry CFOPs, the three situation codes, warehouses, suppliers, units,
// accounts, cost objects and remittance notes) on TF_PesquisaGlobal5, every
// value of the row and the form bound as a parameter.

#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

using namespace velta;
using framework::SqlLines;
using inbound::FiltroOrdens;
using inbound::NumeroDe;

// Each case only fills the statement, its parameters and the column position; one shared call at
// the end opens the search window. The result is the picked value as text, or an empty string when
// nothing was picked or the kind has no search, so a caller such as FornecedorTituloButtonClick
// tests for empty before using it.
std::string TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo::RetornaPesquisa(int tipo) {
    db::Params p;
    std::string sql;
    int coluna = 2;
    // The material of the current import row narrows kinds 5, 7, 8 and 10. The Active test comes
    // first so that no field is read from a closed table; those searches then run with an empty
    // code.
    const std::string produto =
        RxMemoryData.Active() ? RxMemoryData.FieldByName("ProdutoPara").AsString() : std::string();
    switch (tipo) {
        case 0: {
            const std::vector<std::string> ordens = OrdensListadas();
            // With orders listed, their items are offered together with the whole material list.
            // UNION ALL keeps both halves, so a material on an order shows once with its order
            // number and again with NULL. Oracle sorts NULL last in ascending order, so ORDER BY
            // 2, 1 puts the order items ahead of the general list.
            if (!ordens.empty()) {
                sql = SqlLines(
                    {"SELECT /*PRG#1753*/ M.CODIGO_MATERIAL \"Código\",",
                     "       SUBSTR(I.ANO_ORDEM_COMPRA || '/' || I.NUMERO_ORDEM_COMPRA, 1, 15)",
                     "         \"Ordem Compra\", M.NOME \"Descrição\"",
                     "  FROM VELTA_MAT.ITEM_COMPRA I",
                     "  JOIN VELTA_MAT.V_MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL",
                     " WHERE M.SITUACAO = 'D'", "   AND" + FiltroOrdens("I", ordens, p),
                     "UNION ALL", "SELECT M.CODIGO_MATERIAL, NULL, M.NOME",
                     "  FROM VELTA_MAT.V_MATERIAL M", " WHERE M.SITUACAO = 'D'", " ORDER BY 2, 1"});
            } else if (versaoAnterior_) {
                sql = SqlLines({"SELECT /*PRG#1753*/ M.CODIGO_MATERIAL \"Código\",",
                                "       M.NOME \"Descrição\"", "  FROM VELTA_MAT.V_MATERIAL M",
                                " WHERE M.SITUACAO = 'D'", " ORDER BY 1"});
            } else {
                // The extra product code column moves the description from position 2 to position
                // 3, and the position handed to Open moves with it.
                coluna = 3;
                // The restriction is built against the same p that goes to Open, because any
                // parameter it names has to travel with the final statement.
                const std::string restricao = RestricaoBoletim(p);
                sql = SqlLines({"SELECT /*PRG#1753*/ M.CODIGO_MATERIAL \"Código Material\",",
                                "       M.CODIGO_PRODUTO_IMPORTACAO \"Código Produto\",",
                                "       M.NOME \"Descrição\"", "  FROM VELTA_MAT.V_MATERIAL M",
                                " WHERE M.SITUACAO = 'D'", restricao, " ORDER BY 1"});
            }
            break;
        }
        case 1:
            // The whole statement comes from ListaCfopEntrada, which also receives p for whatever
            // it needs to bind.
            sql = ListaCfopEntrada(true, p);
            break;
        case 2:
            sql = SqlLines({"SELECT /*PRG#1753*/ CODIGO_SITUACAO_TRIBUTARIA \"Código\",",
                            "       DESCRICAO \"Descrição\"",
                            "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA", " ORDER BY 1"});
            break;
        case 3:
            // Kinds 3 and 4 keep only rows whose OPERACAO is 'E', whereas kind 2 reads its table
            // without a filter.
            sql = SqlLines({"SELECT /*PRG#1753*/ CODIGO_SITUACAO_IPI \"Código\",",
                            "       DESCRICAO \"Descrição\"",
                            "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_IPI", " WHERE OPERACAO = 'E'",
                            " ORDER BY 1"});
            break;
        case 4:
            sql = SqlLines({"SELECT /*PRG#1753*/ CODIGO_SITUACAO_PIS_COFINS \"Código\",",
                            "       DESCRICAO \"Descrição\"",
                            "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS",
                            " WHERE OPERACAO = 'E'", " ORDER BY 1"});
            break;
        case 5:
            // EXISTS asks only whether a stock row exists for the material, not how much is in
            // stock, so a warehouse with a zero balance row is still listed. It also keeps each
            // warehouse to one line however many stock rows match.
            sql = SqlLines({"SELECT /*PRG#1753*/ A.CODIGO_ALMOXARIFADO \"Código\",",
                            "       A.DESCRICAO \"Descrição\"", "  FROM VELTA_MAT.V_ALMOXARIFADO A",
                            " WHERE A.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                            "   AND EXISTS (SELECT 1 FROM VELTA_MAT.ESTOQUE E",
                            "                WHERE E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO",
                            "                  AND E.CODIGO_MATERIAL = :CODIGO_MATERIAL)",
                            " ORDER BY 1"});
            p.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            p.CreateParam("CODIGO_MATERIAL").SetAsString(produto);
            break;
        case 6:
            sql = SqlLines({"SELECT /*PRG#1753*/ CODIGO_FORNECEDOR \"Código\",",
                            "       RAZAO_SOCIAL \"Razão Social\"", "  FROM VELTA_MAT.FORNECEDOR",
                            " ORDER BY 1"});
            break;
        case 7:
            // Only units that are the target of a conversion recorded for this material are
            // offered. A material without conversions gives an empty list.
            sql = SqlLines({"SELECT /*PRG#1753*/ U.CODIGO_UNIDADE_MEDIDA \"Código\",",
                            "       U.DESCRICAO \"Descrição\"", "  FROM VELTA_MAT.UNIDADE_MEDIDA U",
                            " WHERE EXISTS (SELECT 1 FROM VELTA_MAT.CONVERSAO_UNIDADE C",
                            "                WHERE C.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                            "                  AND C.UNIDADE_MEDIDA_CONVERSAO =",
                            "                      U.CODIGO_UNIDADE_MEDIDA)", " ORDER BY 1"});
            p.CreateParam("CODIGO_MATERIAL").SetAsString(produto);
            break;
        // The group decides among three cases, with a NULL flag counted as 0. Flag 1 lets every
        // account through; flag 0 with an account on the group allows that one alone; flag 0
        // without one allows the accounts listed in GRUPO_OBJETO_EMPENHO. For example, a NULL flag
        // and group account 10 offer account 10 only. In each case the account must still be
        // active and its group of type 'D' or 'I'.
        case 8:
            // The accounts allowed for the current item's material group.
            sql = SqlLines(
                {"SELECT /*PRG#1753*/ DISTINCT E.CODIGO_EMPENHO \"Conta Contábil\",",
                 "       E.DESCRICAO \"Descrição\"", "  FROM VELTA_GER.EMPENHO E",
                 "  JOIN VELTA_GER.GRUPO_EMPENHO GE ON GE.CODIGO_GRUPO_EMPENHO = "
                 "E.CODIGO_GRUPO_EMPENHO",
                 "  JOIN VELTA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = :CODIGO_MATERIAL",
                 "  JOIN VELTA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
                 "                        AND G.CODIGO_GRUPO = M.CODIGO_GRUPO",
                 " WHERE E.ATIVO = 1 AND GE.TIPO IN ('D', 'I')",
                 "   AND ((NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0",
                 "         AND G.CODIGO_EMPENHO IS NOT NULL AND E.CODIGO_EMPENHO = "
                 "G.CODIGO_EMPENHO)",
                 "     OR (NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0 AND G.CODIGO_EMPENHO IS NULL",
                 "         AND E.CODIGO_EMPENHO IN (SELECT O.CODIGO_EMPENHO",
                 "                                    FROM VELTA_MAT.GRUPO_OBJETO_EMPENHO O",
                 "                                   WHERE O.CODIGO_FAMILIA = M.CODIGO_FAMILIA",
                 "                                     AND O.CODIGO_GRUPO = M.CODIGO_GRUPO))",
                 "     OR NVL(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 1)", " ORDER BY 1"});
            p.CreateParam("CODIGO_MATERIAL").SetAsString(produto);
            break;
        case 9: {
            // The user's cost objects; only those of the share's account when
            // the account lists more than one.
            const double conta =
                RxMDistribuicaoCusto.Active() && !RxMDistribuicaoCusto.IsEmpty()
                    ? NumeroDe(RxMDistribuicaoCusto.FieldByName("CodigoContaContabil"))
                    : 0;
            // The preliminary lookup has its own parameter set, so p ends up holding only the
            // names that the final statement uses.
            db::Params pc;
            pc.CreateParam("CONTA").SetAsFloat(conta);
            pc.CreateParam("CODIGO_EMPRESA").SetAsFloat(CodigoEmpresa);
            // The cost share carries the account number (CONTA), while the link table is keyed by
            // CODIGO_CONTA_CONTABIL. This query translates one into the other within the company
            // and counts the linked cost objects in the same row.
            const std::optional<framework::Row> cc = framework::FirstRow(
                SqlLines({"SELECT /*PRG#1753*/ C.CODIGO_CONTA_CONTABIL,",
                          "       (SELECT COUNT(*) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X",
                          "         WHERE X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL)",
                          "         POSSUI_OBJETO_CUSTO", "  FROM VELTA_FIS.CONTA_CONTABIL C",
                          " WHERE C.CONTA = :CONTA AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                pc);
            std::string restricao;
            // An account that is not found, or that has no link or just one, leaves the list
            // unrestricted. With three links, only those three remain, and only if the user also
            // has them.
            if (cc && NumeroDe(cc->Field("POSSUI_OBJETO_CUSTO")) > 1) {
                restricao =
                    "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO"
                    " FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                    " WHERE X.CODIGO_CONTA_CONTABIL = :CODIGO_CONTA_CONTABIL)";
                // The parameter is created in the same branch that adds its placeholder, so the
                // statement and p stay in step.
                p.CreateParam("CODIGO_CONTA_CONTABIL")
                    .SetAsFloat(NumeroDe(cc->Field("CODIGO_CONTA_CONTABIL")));
            }
            // USER is the Oracle session's login, matched to the employee's USERNAME without
            // regard to case. The list therefore depends on who is connected to the database, not
            // on a value passed by the form.
            sql = SqlLines({"SELECT /*PRG#1753*/ O.CODIGO_OBJETO_CUSTO \"Código\",",
                            "       O.DESCRICAO \"Descrição\"", "  FROM VELTA_GER.OBJETO_CUSTO O",
                            " WHERE O.ATIVO = 1",
                            "   AND O.CODIGO_OBJETO_CUSTO IN (SELECT OCF.CODIGO_OBJETO_CUSTO",
                            "         FROM VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF",
                            "         JOIN VELTA_RH.FUNCIONARIO F",
                            "           ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO",
                            "        WHERE UPPER(F.USERNAME) = UPPER(USER))", restricao,
                            " ORDER BY 1"});
            break;
        }
        case 10:
            // The previous-version form has no remittance note.
            if (versaoAnterior_)
                return {};
            // The outbound note names a client while the form knows a supplier, so the two are
            // matched through their common ID_ENTIDADE. DISTINCT is needed because a note with
            // several items of the same material would otherwise repeat once per item. The oldest
            // notes come first.
            sql = SqlLines(
                {"SELECT /*PRG#1753*/ DISTINCT S.NOTA_SAIDA \"Nota Saída\",",
                 "       S.DATA_SAIDA \"Data Saída\"", "  FROM VELTA_MAT.NOTA_SAIDA S",
                 "  JOIN VELTA_VEN.CATEGORIA_PEDIDO CP",
                 "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = S.SEQUENCIAL_CATEGORIA_PEDIDO",
                 "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = S.CODIGO_CLIENTE",
                 "  JOIN VELTA_MAT.FORNECEDOR F ON F.ID_ENTIDADE = C.ID_ENTIDADE",
                 "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I",
                 "    ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA",
                 "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO",
                 " WHERE S.SITUACAO = 'I' AND CP.REMESSA_ARMAZENAGEM = 1",
                 "   AND F.CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR",
                 "   AND P.CODIGO_MATERIAL = :CODIGO_MATERIAL", " ORDER BY 2"});
            p.CreateParam("CODIGO_FORNECEDOR").SetAsFloat(codigo_fornecedor);
            p.CreateParam("CODIGO_MATERIAL").SetAsString(produto);
            break;
        default:
            // An unknown kind leaves before the search window is created or opened, and the caller
            // sees the same empty text as when nothing is picked.
            return {};
    }
    // The search window is created on first use and then kept in a global pointer, which the
    // occurrence report and cattle order searches also use.
    if (F_PesquisaGlobal5 == nullptr)
        F_PesquisaGlobal5 = ui::App().CreateForm<TF_PesquisaGlobal5>();
    const rtl::Variant escolhido =
        F_PesquisaGlobal5->Open(sql, 1, coluna, 3, pgStyle::pgWordSearch, "", p);
    // A null choice is turned into an empty string here, so callers need only one test.
    return escolhido.IsNullOrEmpty() ? std::string() : rtl::VarToStr(escolhido);
}
