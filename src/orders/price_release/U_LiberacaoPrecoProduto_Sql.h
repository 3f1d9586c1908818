#pragma once

// The statements of the batch price release sheet.

#include <string>

namespace velta::orders::planilha {

// The releases of the sheet's keys (:EMPRESA, :REPRESENTANTE, :CLIENTE,
// :TABELA, :CONDICAO, a null condition read as 0) whose days hold both dates
// (:DATA_VENCIMENTO, :DATA_VENCIMENTO_FINAL), over the alias L.
std::string FiltroLiberacoes();
// The table price of a product (over :TABELA, :CONDICAO and the product's
// column `produto`): the item's minimum price, or its price when it has none.
std::string SqlPrecoTabela(const std::string& produto);
// The grid's rows: default products with and without a matching release and
// the other products with one, by the numeric part of the code.
std::string SqlProdutos();
// The search of the products that are not default products ("Código",
// "Descrição").
std::string SqlPesquisaProdutos();

}  // namespace velta::orders::planilha
