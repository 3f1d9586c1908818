#pragma once

// The freight bills of the Galvorim company on the real schema: the
// invoiced-notes fixture with the parties, cities, price rows, cargo
// natures, outbound natures and freight parameters of the freight screens,
// and helpers that write bills and open their list headless.

#include <string>

#include "NotasFixture.h"
#include "logistics/freight/U_Fretes_CTRC.h"

namespace velta::test {

class FretesTest : public NotasTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A complete bill of company `empresa`, number `numero`, in `situacao`,
    // issued today; `colunas` "COL = value, ..." for the rest.
    void Frete(int id, int numero, const std::string& situacao, const std::string& colunas = {},
               int empresa = 1);
    // A transported own NF-e on the bill.
    void NotaTransportada(int id, int frete, int nota, const std::string& modelo = "55");
    // Creates the list and shows it (today, company 1, the boxes given).
    TF_Fretes_CTRC& AbreLista(bool impressos = true, bool cancelados = true);
    // Selects the bills (their keys) in the list's grid.
    void SelecionaFretes(const std::vector<int>& ids);
    // "situacao liberado situacao_cte" of a bill.
    std::string EstadoFrete(int id);
    int Conta(const std::string& tabela, const std::string& condicao = "1 = 1");

    TF_Fretes_CTRC* lista = nullptr;
};

}  // namespace velta::test
