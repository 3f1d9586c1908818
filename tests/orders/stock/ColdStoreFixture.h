#pragma once

// The order screens' fixture with a cold store: warehouse 1 of company 1
// with chamber 1 for sale (address 1), the separation chamber 2 (address 2)
// and chamber 3 not for sale (address 3); products 101 and 102 are main
// products of materials 501 and 502.

#include <string>

#include "ItemsFixture.h"

namespace velta::test {

class ColdStoreTest : public ItemsTest {
protected:
    ColdStoreTest();
    // A pallet at `endereco` in situation `situacao`.
    void Pallet(int id, int endereco = 1, const std::string& situacao = "C");
    // A box of product `produto` on `pallet`, labelled `horas` hours ago.
    void Caixa(int id, int pallet, int produto = 1, double horas = 48, double peso = 20);
    double Num(const std::string& sql) { return Scalar(sql).AsFloat(); }
};

}  // namespace velta::test
