#pragma once

// The item rules of a return order without a screen: exact cents (a half to
// the even neighbour) for the items' totals and the price comparisons, the
// price floor of the price table and its messages.

#include <string>

#include "platform/rtl/Currency.h"

namespace velta::orders {
struct LinhaPrecoTabela;
}

namespace velta::returns {

// An item's total: quantity × unit price, times the product's net weight for
// an item sold by the unit ("U"), rounded once to the cent.
rtl::Currency TotalItem(const std::string& tipoUnidade, double quantidade, double pesoLiquido,
                        rtl::Currency valorUnitario);

// What the price floor of the price table says of a unit price.
struct PisoPreco {
    enum class Recusa { Nenhuma, ForaTabelaBase, PrecoMenor };
    Recusa recusa = Recusa::Nenhuma;
    // The price named by PrecoMenor.
    rtl::Currency preco;
    std::string mensagem;
};
// The floor of a table derived from a base table (the base, promotion or
// released price) or of a plain table (its minimum price), every price
// compared to the cent.
PisoPreco AvaliaPisoPreco(const orders::LinhaPrecoTabela& linha, rtl::Currency valorUnitario,
                          const std::string& codigoProduto);

// "Valor unitário não pode ser menor que %.2F !"
std::string MensagemValorMenor(rtl::Currency preco);

}  // namespace velta::returns
