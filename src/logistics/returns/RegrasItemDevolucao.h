#pragma once

// The item rules of a return order without a screen: exact cents (a half to
// the even neighbour) for the items' totals and the price comparisons, the
// price floor of the price table and its messages.

#include <cstdint>
#include <string>

namespace velta::orders {
struct LinhaPrecoTabela;
}

namespace velta::returns {

// The value in whole cents, a half cent going to the even neighbour (the
// value taken to 4 places first).
std::int64_t CentavosPar(double valor);
double DeCentavos(std::int64_t centavos);

// An item's total: quantity × unit price, times the product's net weight for
// an item sold by the unit ("U"), in cents.
std::int64_t TotalItemCentavos(const std::string& tipoUnidade, double quantidade,
                               double pesoLiquido, double valorUnitario);

// What the price floor of the price table says of a unit price.
struct PisoPreco {
    enum class Recusa { Nenhuma, ForaTabelaBase, PrecoMenor };
    Recusa recusa = Recusa::Nenhuma;
    // The price named by PrecoMenor.
    double preco = 0;
    std::string mensagem;
};
// The floor of a table derived from a base table (the base, promotion or
// released price) or of a plain table (its minimum price), every price
// compared in cents.
PisoPreco AvaliaPisoPreco(const orders::LinhaPrecoTabela& linha, double valorUnitario,
                          const std::string& codigoProduto);

// "Valor unitário não pode ser menor que %.2F !"
std::string MensagemValorMenor(double preco);

}  // namespace velta::returns
