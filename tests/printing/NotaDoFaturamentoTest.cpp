// An invoice made by the billing run of a load carries its product lines
// taxed as the manual invoice taxes them, so the Galvorim form prints its
// items, and its title carries the bank and account of its collection
// species.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "NotasFixture.h"
#include "platform/db/Statement.h"

using namespace velta;
using namespace velta::test;

namespace {

class NotaDoFaturamentoTest : public NotasTest {
protected:
    void SetUp() override {
        NotasTest::SetUp();
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) VALUES "
            "(1, 1499)");
        // Order 3004 of load 300 waits for billing: 10 kg of product 1 at
        // 12,50 priced by weight and 4 units of product 2 (7,5 kg) at 20,00.
        Pedido(3004, 300, "A", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, TIPO_UNIDADE_MEDIDA = 'P', "
            "VALOR_UNITARIO = 12.5 WHERE SEQUENCIAL_ITEM_PEDIDO = 3004");
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE_FATURAR, QUANTIDADE_PESO, "
            "VALOR_UNITARIO) VALUES (30042, 3004, 2, 'U', 4, 7.5, 20)");
    }
    void Fatura() { Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(300); END;"); }
    // ICMS group rows: (row, group, category, destination, tax situation,
    // operation, rate).
    void GruposIcms(std::initializer_list<const char*> linhas) {
        for (const char* linha : linhas)
            Exec(std::string(
                     "INSERT INTO VELTA_VEN.ITEM_GRUPO_ICMS (ID_ITEM_GRUPO_ICMS, ID_GRUPO_ICMS, "
                     "SEQUENCIAL_CATEGORIA_PEDIDO, DESTINO, CODIGO_SITUACAO_TRIBUTARIA, "
                     "CODIGO_NATUREZA_OPERACAO, ALIQUOTA_ICMS) VALUES ") +
                 linha);
    }
    int NotaDoPedido() {
        return Scalar(
                   "SELECT SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA WHERE "
                   "SEQUENCIAL_PEDIDO = 3004")
            .AsInteger();
    }
    std::string Linha(int produto) {
        return Scalar(
                   "SELECT QUANTIDADE || ' ' || PESO || ' ' || TIPO_UNIDADE_MEDIDA || ' ' || "
                   "CODIGO_SITUACAO_TRIBUTARIA || ' ' || CODIGO_NATUREZA_OPERACAO || ' ' || "
                   "ALIQUOTA_ICMS || ' ' || BASE_ICMS || ' ' || VALOR_ICMS FROM "
                   "VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_PRODUTO = " +
                   std::to_string(produto))
            .AsString();
    }
};

TEST_F(NotaDoFaturamentoTest, NotaDoFaturamentoTemAsLinhasTributadasEImprimeOsItensNaFila) {
    Fatura();
    const int nota = NotaDoPedido();
    ASSERT_GT(nota, 0);
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                     "SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota))
                  .AsInteger(),
              2);
    // The weight-priced line weighs what it bills; the unit-priced one its
    // shipped weight. Both take the ICMS group's code, operation and rate.
    EXPECT_EQ(Linha(1), "10 10 P 000 5101 12 125 15");
    EXPECT_EQ(Linha(2), "4 7,5 U 000 5101 12 80 9,6");
    // The lines went in taxed: taxing the invoice again changes none of them.
    const auto tributada = [&](int produto) {
        return Scalar(
                   "SELECT ALIQUOTA_ICMS || ' ' || BASE_ICMS || ' ' || VALOR_ICMS || ' ' || "
                   "VALOR_IPI || ' ' || VALOR_TOTAL || ' ' || PERCENTUAL_DESCONTO || ' ' || "
                   "SITUACAO_TRIBUTARIA || ' ' || MODALIDADE_BC || ' ' || ALIQUOTA_ICMS_NFE || "
                   "' ' || VALOR_ICMS_NFE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
                   "SEQUENCIAL_PRODUTO = " +
                   std::to_string(produto))
            .AsString();
    };
    EXPECT_EQ(tributada(1), "12 125 15 0 125 0 000 3 12 15");
    EXPECT_EQ(tributada(2), "12 80 9,6 0 80 0 000 3 12 9,6");
    Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + std::to_string(nota) + "); END;");
    EXPECT_EQ(tributada(1), "12 125 15 0 125 0 000 3 12 15");
    EXPECT_EQ(tributada(2), "12 80 9,6 0 80 0 000 3 12 9,6");
    EXPECT_EQ(Scalar("SELECT VALOR_TOTAL || ' ' || TOTAL_PRODUTOS || ' ' || BASE_ICMS || ' ' || "
                     "VALOR_ICMS || ' ' || CODIGO_NATUREZA_OPERACAO || ' ' || "
                     "SEQUENCIAL_CATEGORIA_PEDIDO || ' ' || SEQUENCIAL_TRANSPORTADORA FROM "
                     "VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota))
                  .AsString(),
              "205 205 205 24,6 5101 1 5");
    EXPECT_EQ(Scalar("SELECT BASE_CALCULO || ' ' || VALOR_IMPOSTO FROM VELTA_FIS.TRIBUTACAO_SAIDA "
                     "WHERE SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota))
                  .AsString(),
              "205 24,6");

    // The forms' printer is the queue the deployment names.
    setenv("VELTA_FILA_IMPRESSAO_NOTA", "notas_galvorim", 1);
    AbreNotas();
    unsetenv("VELTA_FILA_IMPRESSAO_NOTA");
    Seleciona({nota});
    Click(F_Nota_Faturada->b_imprime_nota);
    EXPECT_EQ(Estado(nota), "1500 I");
    ASSERT_EQ(registro->impressoes, 1);
    EXPECT_EQ(registro->fila, "notas_galvorim");
    const std::string pagina = F_Nota_Faturada->RDprint.Text();
    EXPECT_NE(pagina.find("CORTE BOVINO 1 RESFRIADO"), std::string::npos) << pagina;
    EXPECT_NE(pagina.find("CORTE BOVINO 2 RESFRIADO"), std::string::npos) << pagina;
    EXPECT_NE(pagina.find("205,00"), std::string::npos) << pagina;
}

TEST_F(NotaDoFaturamentoTest, TituloTomaOBancoEAContaDaEspecieDeCobranca) {
    Exec("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (237, 'BRADESCO')");
    Exec("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (341, 'ITAU')");
    Exec(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
        "NUMERO_CONTA) VALUES (71, 237, '111')");
    Exec(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE, CODIGO_BANCO, "
        "NUMERO_CONTA) VALUES (72, 341, '222')");
    // Species 81 collects at bank 237 on its own account, but company 1 keeps
    // account 72 (bank 341) for it; species 82 has no company account; a
    // portfolio species (83) sends nothing to a bank.
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
        "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE, MULTA) VALUES (81, 'Boleto', 'CO', 237, 71, 2)");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
        "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (82, 'Boleto 2', 'CO', 237, 71)");
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, "
        "CODIGO_BANCO, SEQUENCIAL_CONTA_CORRENTE) VALUES (83, 'Carteira', 'CA', 237, 71)");
    // Each bills its titles as trade bills of a budget item.
    Exec(
        "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
        "DESCRICAO) VALUES (81, 'DM', 'Duplicata Mercantil')");
    Exec("INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO) VALUES (81, 'Vendas')");
    Exec(
        "UPDATE VELTA_FIN.ESPECIE_COBRANCA SET SEQUENCIAL_ESPECIE_TITULO = 81, CODIGO_EMPENHO = "
        "81 WHERE ID_ESPECIE_COBRANCA IN (81, 82, 83)");
    Exec(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA) VALUES (72, 81, 1)");
    Exec(
        "INSERT INTO VELTA_FIN.CONTA_CORRENTE_ESPECIE (SEQUENCIAL_CONTA_CORRENTE, "
        "ID_ESPECIE_COBRANCA, CODIGO_EMPRESA) VALUES (72, 82, 2)");
    const struct {
        int especie;
        const char* esperado;
    } casos[] = {{81, "341 72 2"}, {82, "237 71 "}, {83, "  "}};
    for (const auto& caso : casos) {
        Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'A', ID_ESPECIE_COBRANCA = " +
             std::to_string(caso.especie) + " WHERE SEQUENCIAL_PEDIDO = 3004");
        const std::string titulo =
            " FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT "
            "SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE "
            "SEQUENCIAL_PEDIDO = 3004)";
        Exec("DELETE" + titulo);
        Exec("DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO = 3004");
        Fatura();
        EXPECT_EQ(Scalar("SELECT CODIGO_BANCO || ' ' || SEQUENCIAL_CONTA_CORRENTE || ' ' || MULTA" +
                         titulo)
                      .AsString(),
                  caso.esperado)
            << caso.especie;
    }
}

// The billing run writes each product line already taxed; the taxation of
// the invoice works the same line out again from its columns. Hard cases of
// both: a value and an ICMS of half a cent (away from zero), a decimal that
// a binary double holds just below its half, a product of two ICMS group
// rows (the lowest codes, the highest rate), one without a group ("040", no
// rate), an item without a price, one sold by unit with its shipped weight,
// and one with nothing to bill (no line).
TEST_F(NotaDoFaturamentoTest, AsLinhasDoFaturamentoSaoAsQueATributacaoCalcula) {
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO IN (5, 8)");
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = NULL WHERE SEQUENCIAL_PRODUTO = 6");
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 3 WHERE SEQUENCIAL_PRODUTO = 7");
    GruposIcms({"(2, 2, 1, 1, '000', 5101, 17.5)", "(3, 3, 1, 1, '020', 5102, 7)",
                "(4, 3, 1, 1, '010', 5101, 18)"});
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3004");
    const struct {
        int produto;
        const char* tipo;
        const char* quantidade;
        const char* peso;
        const char* preco;
        const char* linha;  // quantity, weight, unit, codes, rate, base, ICMS
    } casos[] = {
        {1, "P", "2.5", "NULL", "10.05", "2,5 2,5 P 000 5101 12 25,13 3,02"},
        {5, "P", "1", "NULL", "0.2", "1 1 P 000 5101 17,5 ,2 ,04"},
        {6, "P", "7.333", "NULL", "3.3333", "7,333 7,333 P   0 24,44 0"},
        {7, "P", "1", "NULL", "1.005", "1 1 P 010 5101 18 1,01 ,18"},
        {3, "P", "4", "NULL", "NULL", "4 4 P 000 5101 12 0 0"},
        {8, "U", "3", "1.2", "0.07", "3 1,2 U 000 5101 17,5 ,21 ,04"},
        {2, "P", "0", "NULL", "9", ""},
    };
    int item = 0;
    for (const auto& c : casos)
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "SEQUENCIAL_PRODUTO, TIPO_UNIDADE_MEDIDA, QUANTIDADE_FATURAR, QUANTIDADE_PESO, "
            "VALOR_UNITARIO) VALUES (" +
            std::to_string(30040 + ++item) + ", 3004, " + std::to_string(c.produto) + ", '" +
            c.tipo + "', " + c.quantidade + ", " + c.peso + ", " + c.preco + ")");
    Fatura();
    const int nota = NotaDoPedido();
    ASSERT_GT(nota, 0);
    const auto linhas = [&] {
        std::vector<std::string> lidas;
        db::Statement q = Db().Prepare(
            "SELECT L.QUANTIDADE || ' ' || L.PESO || ' ' || L.TIPO_UNIDADE_MEDIDA || ' ' || "
            "L.CODIGO_SITUACAO_TRIBUTARIA || ' ' || L.CODIGO_NATUREZA_OPERACAO || ' ' || "
            "L.ALIQUOTA_ICMS || ' ' || L.BASE_ICMS || ' ' || L.VALOR_ICMS || '|' || "
            "L.VALOR_TOTAL || ' ' || L.VALOR_IPI || ' ' || L.PERCENTUAL_DESCONTO || ' ' || "
            "L.SITUACAO_TRIBUTARIA || ' ' || L.MODALIDADE_BC || ' ' || L.ALIQUOTA_ICMS_NFE || ' ' "
            "|| L.VALOR_ICMS_NFE || ' ' || L.VALOR_UNITARIO || '|' || I.VALOR_TOTAL AS LINHA FROM "
            "VELTA_VEN.ITEM_SAIDA_PRODUTO L, VELTA_MAT.ITEM_NOTA_SAIDA I WHERE "
            "L.SEQUENCIAL_NOTA_SAIDA = " +
            std::to_string(nota) +
            " AND I.SEQUENCIAL_NOTA_SAIDA = L.SEQUENCIAL_NOTA_SAIDA AND I.SEQUENCIAL_PRODUTO = "
            "L.SEQUENCIAL_PRODUTO ORDER BY L.SEQUENCIAL_ITEM_SAIDA_PRODUTO");
        q.Bind(db::Params());
        while (q.Step())
            lidas.push_back(std::string(q.AsText(0)));
        return lidas;
    };
    const std::vector<std::string> faturadas = linhas();
    ASSERT_EQ(faturadas.size(), std::size(casos) - 1);
    for (std::size_t i = 0; i + 1 < std::size(casos); ++i) {
        const std::string& l = faturadas[i];
        EXPECT_EQ(l.substr(0, l.find('|')), casos[i].linha) << casos[i].produto;
    }
    // Each line's total is its base and its item's value; no discount nor
    // IPI, base modality 3, the NF-e's rate and ICMS the line's.
    EXPECT_EQ(Scalar("SELECT COUNT(1) FROM VELTA_VEN.ITEM_SAIDA_PRODUTO L, "
                     "VELTA_MAT.ITEM_NOTA_SAIDA I WHERE L.SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota) +
                     " AND I.SEQUENCIAL_NOTA_SAIDA = L.SEQUENCIAL_NOTA_SAIDA AND "
                     "I.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO AND L.VALOR_TOTAL = L.BASE_ICMS "
                     "AND I.VALOR_TOTAL = L.BASE_ICMS AND L.VALOR_IPI = 0 AND "
                     "L.PERCENTUAL_DESCONTO = 0 AND L.MODALIDADE_BC = 3 AND L.ALIQUOTA_ICMS_NFE = "
                     "L.ALIQUOTA_ICMS AND L.VALOR_ICMS_NFE = L.VALOR_ICMS AND "
                     "L.SITUACAO_TRIBUTARIA = NVL(L.CODIGO_SITUACAO_TRIBUTARIA, '040') AND "
                     "L.VALOR_UNITARIO = I.VALOR_UNITARIO")
                  .AsInteger(),
              static_cast<std::int64_t>(faturadas.size()));
    Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + std::to_string(nota) + "); END;");
    EXPECT_EQ(linhas(), faturadas);
    // The invoice's total is its lines', and so is its title.
    EXPECT_EQ(Scalar("SELECT N.VALOR_TOTAL || ' ' || N.BASE_ICMS || ' ' || N.VALOR_ICMS || ' ' || "
                     "T.VALOR FROM VELTA_MAT.NOTA_SAIDA N, VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER "
                     "R, VELTA_FIN.TITULO_RECEBER T WHERE N.SEQUENCIAL_NOTA_SAIDA = " +
                     std::to_string(nota) +
                     " AND R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA AND "
                     "T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER")
                  .AsString(),
              "50,99 26,55 3,28 50,99");
}

// The billing run works out the invoice's operation, ICMS totals and ICMS
// rows as it writes its lines; the taxation of the invoice, from its lines
// as stored, finds them the same: lines of two rates of one operation, of a
// third rate of another operation, of a rate without an operation, of
// several items of one rate (one row, their sums) and without a group (no
// rate: neither in the ICMS base nor in a row).
TEST_F(NotaDoFaturamentoTest, OsImpostosEOsTotaisDoFaturamentoSaoOsQueATributacaoCalcula) {
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 2 WHERE SEQUENCIAL_PRODUTO = 5");
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 3 WHERE SEQUENCIAL_PRODUTO = 7");
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = 4 WHERE SEQUENCIAL_PRODUTO = 8");
    Exec("UPDATE VELTA_VEN.PRODUTO SET ID_GRUPO_ICMS = NULL WHERE SEQUENCIAL_PRODUTO = 6");
    GruposIcms({"(2, 2, 1, 1, '000', 5101, 17.5)", "(3, 3, 1, 1, '020', 6101, 7)",
                "(4, 4, 1, 1, '090', NULL, 4)"});
    Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 3004");
    // Products in an order other than their rows': 7 (6101 at 7), 1 (5101 at
    // 12) twice, 6 (none), 8 (no operation, at 4), 5 (5101 at 17,5).
    int item = 0;
    for (const char* valores : {"7, 3, 1.1", "1, 2.5, 10.05", "6, 7.333, 3.3333", "1, 4, 0.15",
                                "8, 1, 99.99", "5, 1, 0.2"})
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
            "TIPO_UNIDADE_MEDIDA, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, VALOR_UNITARIO) "
            "VALUES (" +
            std::to_string(30040 + ++item) + ", 3004, 'P', " + valores + ")");
    Fatura();
    const std::string nota = std::to_string(NotaDoPedido());
    ASSERT_NE(nota, "0");
    // The invoice's totals and its ICMS rows in the order given.
    const auto impostos = [&](const std::string& ordem) {
        std::string lidos = Scalar(
                                "SELECT VALOR_TOTAL || ' ' || TOTAL_PRODUTOS || ' ' || BASE_ICMS "
                                "|| ' ' || VALOR_ICMS || ' ' || VALOR_IPI || ' ' || "
                                "CODIGO_NATUREZA_OPERACAO FROM VELTA_MAT.NOTA_SAIDA WHERE "
                                "SEQUENCIAL_NOTA_SAIDA = " +
                                nota)
                                .AsString();
        db::Statement q = Db().Prepare(
            "SELECT CODIGO_NATUREZA_OPERACAO || ' ' || TIPO_IMPOSTO || ' ' || TIPO_TRIBUTACAO || "
            "' ' || BASE_CALCULO || ' ' || ALIQUOTA || ' ' || VALOR_IMPOSTO || ' ' || "
            "DEBITO_CREDITO || ' ' || BASE_SUBSTITUICAO || ' ' || VALOR_SUBSTITUICAO FROM "
            "VELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = " +
            nota + " ORDER BY " + ordem);
        q.Bind(db::Params());
        while (q.Step())
            lidos += "; " + std::string(q.AsText(0));
        return lidos;
    };
    // 3,3 + 25,13 + 24,44 + 0,6 + 99,99 + 0,2; ICMS 0,23 + 3,02 + 0,07 + 4 +
    // 0,04 (0,035 away from zero). The rows by operation and rate, the one
    // without an operation last.
    EXPECT_EQ(impostos("ID_TRIBUTACAO_SAIDA"),
              "153,66 153,66 129,22 7,36 0 5101; 5101 1 1 25,73 12 3,09 D 0 0; 5101 1 1 ,2 17,5 "
              ",04 D 0 0; 6101 1 1 3,3 7 ,23 D 0 0;  1 1 99,99 4 4 D 0 0");
    // Taxed again, the rows come in the engine's order of a null.
    const std::string porConteudo = "NVL(CODIGO_NATUREZA_OPERACAO, 0), ALIQUOTA";
    const std::string faturados = impostos(porConteudo);
    Exec("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.TRIBUTACAO(" + nota + "); END;");
    EXPECT_EQ(impostos(porConteudo), faturados);
}

// The invoices of a load take their numbers in the orders' order from the
// series of each order's company, drawn under the series' lock: a company
// without a series row starts after its highest invoice; an order with
// nothing to bill takes no number.
TEST_F(NotaDoFaturamentoTest, CadaEmpresaDaCargaNumeraSuasNotasNaSuaSerie) {
    Empresa(2, "Galvorim Filial", "FRIG");
    Exec(
        "INSERT INTO VELTA_MAT.SERIE_NOTA_SAIDA (CODIGO_EMPRESA, SERIE, ULTIMA_NOTA) VALUES (1, "
        "'1', 1499)");
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SERIE, SITUACAO) VALUES (99001, 2, 700, '1', 'G')");
    for (const int pedido : {3005, 3006, 3007, 3008}) {
        Pedido(pedido, 300, "A", "CODIGO_CLIENTE = 10, SEQUENCIAL_CATEGORIA_PEDIDO = 1");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET SEQUENCIAL_PRODUTO = 1, VALOR_UNITARIO = 3 WHERE "
            "SEQUENCIAL_PEDIDO = " +
            std::to_string(pedido));
    }
    Exec("UPDATE VELTA_VEN.PEDIDO SET CODIGO_EMPRESA = 2 WHERE SEQUENCIAL_PEDIDO IN (3005, 3008)");
    Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_FATURAR = 0 WHERE SEQUENCIAL_PEDIDO = 3006");
    Fatura();
    db::Statement q = Db().Prepare(
        "SELECT P.SEQUENCIAL_PEDIDO || ':' || N.CODIGO_EMPRESA || '/' || N.NOTA_SAIDA || '/' || "
        "T.NUMERO_TITULO FROM VELTA_VEN.PEDIDO P LEFT JOIN VELTA_MAT.NOTA_SAIDA N ON "
        "N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO LEFT JOIN "
        "VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = "
        "N.SEQUENCIAL_NOTA_SAIDA LEFT JOIN VELTA_FIN.TITULO_RECEBER T ON "
        "T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER WHERE P.SEQUENCIAL_PEDIDO "
        "BETWEEN 3004 AND 3008 ORDER BY P.SEQUENCIAL_PEDIDO");
    q.Bind(db::Params());
    std::string notas;
    while (q.Step())
        notas += std::string(q.AsText(0)) + " ";
    EXPECT_EQ(notas,
              "3004:1/1500/1500-1 3005:2/701/701-1 3006:// 3007:1/1501/1501-1 "
              "3008:2/702/702-1 ");
    db::Statement series = Db().Prepare(
        "SELECT CODIGO_EMPRESA || '/' || ULTIMA_NOTA FROM VELTA_MAT.SERIE_NOTA_SAIDA ORDER BY "
        "CODIGO_EMPRESA");
    series.Bind(db::Params());
    std::string ultimas;
    while (series.Step())
        ultimas += std::string(series.AsText(0)) + " ";
    EXPECT_EQ(ultimas, "1/1501 2/702 ");
}

}  // namespace
