// The instalment run and the cost-line total rule of payable titles on the
// real schema, without a screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "payables/ParcelasTituloPagar.h"
#include "payables/RateioCustoPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/SysUtils.h"
#include "support/db/TestDatabase.h"

using namespace velta;
using namespace velta::payables;

namespace {

class ParcelasPagarTest : public ::testing::Test {
protected:
    velta::testing::TestDatabase base;
    db::Database& db = base.Db();

    // A title of company 1, species 2, supplier 10 with its cost lines.
    void Titulo(double chave, const std::string& numero, double valor,
                std::vector<double> custos = {}, const char* nota = "NULL") {
        db.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO,"
            " VALOR, ORIGEM, CODIGO_EMPRESA, SEQUENCIAL_ESPECIE_TITULO, CODIGO_FORNECEDOR,"
            " DATA_EMISSAO, CODIGO_EMPRESA_LOCAL, SEQUENCIAL_NOTA_ENTRADA) VALUES (" +
            std::to_string(static_cast<int>(chave)) + ", '" + numero + "', " +
            std::to_string(valor) + ", 'M', 1, 2, 10, 45658, 1, " + nota + ")");
        for (double c : custos)
            db.ExecSQL(
                "INSERT INTO VELTA_FIN.CUSTO_TITULO_PAGAR (ID_CUSTO_TITULO_PAGAR,"
                " SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPENHO, VALOR) VALUES"
                " (VELTA_FIN.SQ_CUSTO_TITULO_PAGAR.NEXTVAL, " +
                std::to_string(static_cast<int>(chave)) + ", 7, " + std::to_string(c) + ")");
    }

    // "NUMERO|dd/mm/yyyy|VALOR|SOMA DOS CUSTOS" of a title.
    std::string Resumo(double chave) {
        db::Statement st = db.Prepare(
            "SELECT T.NUMERO_TITULO, T.DATA_VENCIMENTO, T.VALOR, (SELECT SUM(C.VALOR) FROM"
            " VELTA_FIN.CUSTO_TITULO_PAGAR C WHERE C.SEQUENCIAL_TITULO_PAGAR ="
            " T.SEQUENCIAL_TITULO_PAGAR) FROM VELTA_FIN.TITULO_PAGAR T WHERE"
            " T.SEQUENCIAL_TITULO_PAGAR = :k");
        db::Params p;
        p.CreateParam("k").SetValue(chave);
        st.Bind(p);
        if (!st.Step())
            return "-";
        return std::string(st.TextOf(0)) + "|" + rtl::FormatDateTime("dd/mm/yyyy", st.AsDouble(1)) +
               "|" + rtl::FormatFloat("0.00", st.AsDouble(2)) + "|" +
               (st.IsNull(3) ? "" : rtl::FormatFloat("0.00", st.AsDouble(3)));
    }

    std::vector<std::string> Resumos(const std::vector<double>& chaves) {
        std::vector<std::string> r;
        for (double k : chaves)
            r.push_back(Resumo(k));
        return r;
    }

    std::int64_t Conta(const char* tabela) {
        db::Statement st = db.Prepare(std::string("SELECT COUNT(1) FROM ") + tabela);
        st.Step();
        return st.AsInt64(0);
    }
};

TEST(NumeroParcelaTest, SplitsPrefixCounterAndSuffix) {
    struct Caso {
        const char* numero;
        const char* primeiro;
        const char* segundo;
    };
    for (const Caso& c :
         {Caso{"NF123-1", "NF123-2", "NF123-3"}, Caso{"NF123/1-3", "NF123-2/3", "NF123-3/3"},
          Caso{"4512", "-4513", "-4514"}, Caso{"NF-A", "NF-1", "NF-2"},
          Caso{"NF9-", "NF9-2", "NF9-3"}}) {
        EXPECT_EQ(NumeroParcela(c.numero, 1), c.primeiro) << c.numero;
        EXPECT_EQ(NumeroParcela(c.numero, 2), c.segundo) << c.numero;
    }
}

TEST_F(ParcelasPagarTest, ProjectedDaysCopyTheTitleAndItsCostLines) {
    Titulo(901, "NF123-1", 100, {60, 40});
    PedidoParcelas pedido{.titulo = 901,
                          .quantidade = 2,
                          .dataBase = rtl::StrToDate("10/01/2025"),
                          .dias = 30,
                          .valor = rtl::Currency::FromCents(10000)};
    const auto chaves = GeraParcelas(db, pedido);
    EXPECT_EQ(Resumos(chaves), (std::vector<std::string>{"NF123-2|09/02/2025|100,00|100,00",
                                                         "NF123-3|11/03/2025|100,00|100,00"}));
    EXPECT_EQ(Conta("VELTA_FIN.CUSTO_TITULO_PAGAR"), 6);
}

TEST_F(ParcelasPagarTest, FixedDayFollowsMonthEndsAndFixedDateRepeats) {
    Titulo(901, "A-1", 50);
    PedidoParcelas pedido{.titulo = 901,
                          .quantidade = 3,
                          .prazo = PrazoParcelas::DiaFixo,
                          .dataBase = rtl::StrToDate("31/01/2025"),
                          .valor = rtl::Currency::FromCents(5000)};
    EXPECT_EQ(Resumos(GeraParcelas(db, pedido)),
              (std::vector<std::string>{"A-2|28/02/2025|50,00|", "A-3|31/03/2025|50,00|",
                                        "A-4|30/04/2025|50,00|"}));
    pedido.prazo = PrazoParcelas::DataFixa;
    pedido.titulo = 901;
    db.ExecSQL(
        "UPDATE VELTA_FIN.TITULO_PAGAR SET NUMERO_TITULO = 'B-1' WHERE"
        " SEQUENCIAL_TITULO_PAGAR = 901");
    pedido.quantidade = 2;
    EXPECT_EQ(Resumos(GeraParcelas(db, pedido)),
              (std::vector<std::string>{"B-2|31/01/2025|50,00|", "B-3|31/01/2025|50,00|"}));
}

TEST_F(ParcelasPagarTest, LastInstalmentOfAnInvoiceTakesTheRest) {
    db.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES"
        " (5, 1000)");
    Titulo(901, "NF5-1", 333.33, {200, 133.33}, "5");
    PedidoParcelas pedido{.titulo = 901,
                          .quantidade = 2,
                          .dataBase = rtl::StrToDate("10/01/2025"),
                          .valor = rtl::Currency::FromCents(33333)};
    EXPECT_EQ(Resumos(GeraParcelas(db, pedido)),
              (std::vector<std::string>{"NF5-2|09/02/2025|333,33|333,33",
                                        "NF5-3|11/03/2025|333,34|333,34"}));
}

// Amounts binary floating point cannot hold: 100,00 in three is 33,33,
// 33,33 and 33,34, each stored as that amount and its cost line with it,
// and the invoice's titles add up to the cent.
TEST_F(ParcelasPagarTest, InstalmentsOfAnInvoiceAreExactToTheCent) {
    db.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, VALOR_TOTAL) VALUES"
        " (6, 100)");
    Titulo(902, "NF6-1", 33.33, {0.10, 0.20, 33.03}, "6");
    PedidoParcelas pedido{.titulo = 902,
                          .quantidade = 2,
                          .dataBase = rtl::StrToDate("10/01/2025"),
                          .valor = rtl::Currency::FromCents(3333)};
    const auto chaves = GeraParcelas(db, pedido);
    ASSERT_EQ(chaves.size(), 2u);
    const auto valor = [&](const std::string& sql) {
        db::Statement st = db.Prepare(sql);
        st.Step();
        return rtl::Currency::FromDouble(st.AsDouble(0));
    };
    const auto exato = [&](const std::string& sql) {
        db::Statement st = db.Prepare(sql);
        st.Step();
        return st.AsDouble(0);
    };
    const std::string titulo =
        "SELECT VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE"
        " SEQUENCIAL_TITULO_PAGAR = ";
    const std::string custos =
        "SELECT SUM(VALOR) FROM VELTA_FIN.CUSTO_TITULO_PAGAR WHERE"
        " SEQUENCIAL_TITULO_PAGAR = ";
    const std::string k0 = std::to_string(static_cast<long long>(chaves[0]));
    const std::string k1 = std::to_string(static_cast<long long>(chaves[1]));
    // Each stored number is the amount itself, not a neighbour of it.
    EXPECT_EQ(exato(titulo + k0), 33.33);
    EXPECT_EQ(exato(titulo + k1), 33.34);
    EXPECT_EQ(valor(custos + k0), rtl::Currency::FromCents(3333));
    EXPECT_EQ(valor(custos + k1), rtl::Currency::FromCents(3334));
    EXPECT_EQ(valor("SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_PAGAR WHERE"
                    " SEQUENCIAL_NOTA_ENTRADA = 6"),
              rtl::Currency::FromCents(10000));
}

TEST_F(ParcelasPagarTest, DuplicateNumberStopsTheRunAndKeepsNothing) {
    Titulo(901, "NF123-1", 100, {100});
    Titulo(902, "NF123-3", 100);
    PedidoParcelas pedido{.titulo = 901,
                          .quantidade = 3,
                          .dataBase = rtl::StrToDate("10/01/2025"),
                          .valor = rtl::Currency::FromCents(10000)};
    try {
        GeraParcelas(db, pedido);
        FAIL() << "duplicate accepted";
    } catch (const EParcelaDuplicada& e) {
        EXPECT_STREQ(e.what(),
                     "Operação não permitida! Já existe um título a pagar com este mesmo número, "
                     "fornecedor, espécie e empresa!");
    }
    EXPECT_EQ(Conta("VELTA_FIN.TITULO_PAGAR"), 2);
    EXPECT_EQ(Conta("VELTA_FIN.CUSTO_TITULO_PAGAR"), 1);
    pedido.quantidade = 0;
    EXPECT_TRUE(GeraParcelas(db, pedido).empty());
}

TEST(DivergenciaRateioTest, ComparesToTheCent) {
    EXPECT_EQ(
        DivergenciaRateio(rtl::Currency::FromDouble(999.99), rtl::Currency::FromCents(100000)),
        "O total do rateio custo ( 999,99 ) não confere com o \r\nvalor do título ( "
        "1.000,00 ) !");
    EXPECT_FALSE(
        DivergenciaRateio(rtl::Currency::FromDouble(1000.004), rtl::Currency::FromCents(100000)));
    EXPECT_FALSE(
        DivergenciaRateio(rtl::Currency::FromDouble(1234.5), rtl::Currency::FromCents(123450)));
}

TEST_F(ParcelasPagarTest, TotalCheckOnlyForSpeciesThatRequireIt) {
    db.ExecSQL(
        "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
        " OBRIGATORIO_RATEIO_CUSTO_PAGAR) VALUES (2, 'TIT', 0)");
    Titulo(901, "X-1", 100, {99.99});
    EXPECT_FALSE(ConfereRateio(db, 901));
    db.ExecSQL("UPDATE VELTA_FIN.ESPECIE_TITULO SET OBRIGATORIO_RATEIO_CUSTO_PAGAR = 1");
    EXPECT_TRUE(ConfereRateio(db, 901));
    db.ExecSQL("UPDATE VELTA_FIN.CUSTO_TITULO_PAGAR SET VALOR = 100");
    EXPECT_FALSE(ConfereRateio(db, 901));
}

}  // namespace
