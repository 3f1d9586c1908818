#pragma once

// The load detail on the real schema, opened from a billing console driven
// headless: a company with its carriers, vehicle, crew, products, a client
// and a load with one order of two items shipped without a scanner.

#include <functional>
#include <string>

#include "../ConsoleFixture.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"

namespace velta::test {

class DetalheTest : public ConsoleTest {
protected:
    explicit DetalheTest(bool arquivo = false) : ConsoleTest(arquivo) {}
    // The load of the fixture, its order and items.
    static constexpr int kRomaneio = 300;
    static constexpr int kPedido = 3001;
    static constexpr int kItemOsso = 30011;   // product 123, bone-in meat, by weight
    static constexpr int kItemCaixa = 30012;  // product 200, per unit

    void SetUp() override;
    void TearDown() override;

    // Opens the console on the load and runs `acao` while the detail form
    // is shown modally; `acao` must leave the form closing (B_Sair, B_Grava).
    void Detalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao,
                 bool frete = false);
    // The load row of the console.
    db::Query& Linha() { return console->Q_Romaneio; }
    // Sets a column of the load row being edited.
    void Campo(const std::string& campo, const rtl::Variant& valor);
    // A product with its classification ("CCO", "CSO" or "").
    void Produto(int sequencial, const std::string& codigo, const std::string& classificacao,
                 const std::string& colunas = {});
    // An item of an order.
    void Item(int item, int pedido, int produto, const std::string& colunas);

    TF_Faturamento_Detalhe_Romaneio* detalhe = nullptr;
};

}  // namespace velta::test
