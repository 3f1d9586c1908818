#pragma once

// A price table with products, releases, promotions, agreements and FIFO
// campaigns on the real schema, for the price packages and the price
// routines of order items.

#include <string>

#include <gtest/gtest.h>

#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "support/db/TestDatabase.h"

namespace velta::test {

class PriceTest : public ::testing::Test {
protected:
    PriceTest() {
        Exec(
            "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, DESCRICAO, "
            "NUMERO_TABELA, TIPO_PRECO, VARIACAO_UNIDADE_VENDIDA) VALUES (10, 'Varejo', '10', "
            "'UN', 0)");
        Produto(1, "101", 1.5);
        Produto(2, "102", 0);
    }

    db::Database& Db() { return base_.Db(); }
    void Exec(const std::string& sql) { Db().ExecSQL(sql); }
    rtl::Variant Scalar(const std::string& sql) {
        db::Statement st = Db().Prepare(sql);
        st.Bind({});
        return st.Step() ? st.Value(0) : rtl::Variant::Null();
    }
    void Produto(int seq, const std::string& codigo, double pesoLiquido) {
        Exec(
            "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
            "PESO_LIQUIDO, CODIGO_UNIDADE_MEDIDA) VALUES (" +
            std::to_string(seq) + ", '" + codigo + "', 'Produto " + codigo + "', " +
            std::to_string(pesoLiquido) + ", 'KG')");
    }
    // A product's price in a table; `colunas` "COL, ..." and `valores` "v, ...".
    void Preco(int tabela, int produto, double preco, const std::string& colunas = {},
               const std::string& valores = {}) {
        static int id = 0;
        Exec(
            "INSERT INTO VELTA_VEN.ITEM_PRECO (SEQUENCIAL_ITEM_PRECO, SEQUENCIAL_TABELA_PRECO, "
            "SEQUENCIAL_PRODUTO, PRECO" +
            (colunas.empty() ? "" : ", " + colunas) + ") VALUES (" + std::to_string(++id) + ", " +
            std::to_string(tabela) + ", " + std::to_string(produto) + ", " + std::to_string(preco) +
            (valores.empty() ? "" : ", " + valores) + ")");
    }
    // The day of the orders of these tests.
    static rtl::TDateTime Dia() { return rtl::EncodeDate(2026, 3, 10); }
    static std::string DiaSql() { return "TO_DATE('10/03/2026', 'DD/MM/YYYY')"; }

private:
    testing::TestDatabase base_;
};

}  // namespace velta::test
