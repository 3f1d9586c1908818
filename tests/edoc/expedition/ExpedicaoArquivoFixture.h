#pragma once

// An invoice of a load with the boxes the loading reader read for it, a
// client's expedition layouts, and the console that writes and mails the
// client's file, on the real schema.

#include <string>
#include <utility>
#include <vector>

#include "../KitConsoleFixture.h"

namespace velta::test {

class ExpedicaoArquivoTest : public KitConsoleTest {
protected:
    static constexpr int kRomaneio = 900;
    static constexpr int kNota = 901;
    static constexpr int kNumeroNota = 4711;
    static constexpr int kEntidade = 950;

    void SetUp() override;

    // One box read for the invoice's order: the product's description, the
    // lot, the net weight and the quantity ("NULL" for none), the production
    // date ("dd/mm/yyyy").
    void Caixa(int id, const std::string& descricao, const std::string& lote,
               const std::string& peso, const std::string& quantidade,
               const std::string& dataProducao);
    // A layout of kind `tipo` with its fields (CAMPO, FORMATO) in order.
    void Layout(int id, const std::string& tipo,
                const std::vector<std::pair<std::string, std::string>>& campos);
    // The file the layout's writer makes for the invoice, as bytes.
    std::string Gera(int layout);

    std::string campoAtual;
};

// The same fields in the four text kinds (golden/expedicao_F.txt and its
// siblings).
extern const std::vector<std::pair<std::string, std::string>> kCamposTexto;

// The first column of every row of a query, as text.
std::vector<std::string> Linhas(db::Database& base, const std::string& sql);

// The whole file as bytes ("" when there is none).
std::string LeArquivo(const std::string& caminho);

}  // namespace velta::test
