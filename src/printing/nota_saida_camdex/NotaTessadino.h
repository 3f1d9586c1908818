#pragma once

// The engine of the wide one-form invoice layouts of the Camdex family
// (Tessadino, Ulmazo, Pirvelo): 100 x 165 at 8 lpi, one job per chosen note,
// the number taken at print time under the table lock (or the typed one),
// the titles renumbered with it and printed four across, at most 20 lines in
// the item area, the totals, carrier and volumes, then the Suframa line or
// the ICMS summary and fiscal price list, and the classification codes.
//
// One note is one transaction: lock, number, titles and mark commit
// together once its job was handed off. A preview shows the number it would
// get with the print button inactive and writes nothing; a refused note
// writes nothing; a note printed before reprints under its stored number.

#include <array>
#include <string>

#include "printing/nota_saida_camdex/Lugar.h"

class TF_Nota_Faturada;

namespace velta::printing {

struct LayoutTessadino {
    std::string tag = "/*PRG#7869*/";
    // Header.
    Lugar numero, xx, natureza, cfop, cliente, documento, emissao, saida, endereco, bairro, cep,
        cidade, fone, uf, inscricao;
    // Titles: four across at these columns, right 20.
    int linhaTituloNumero = 26, linhaTituloVencimento = 28, linhaTituloValor = 29;
    std::array<int, 4> colunasTitulos = {59, 85, 113, 139};
    // Item area.
    int linhaAntesItens = 34;
    int limite = 20;
    struct {
        int codigo = 11, descricao = 20, quantidade = 79, situacao = 91, unidade = 99, peso = 109,
            unitario = 124, total = 145, aliquota = 157;
    } produto;
    // Totals: the ICMS substitution in the third and fourth boxes of the
    // first line, else "0,00".
    int linhaTotais1 = 61, linhaTotais2 = 64;
    std::array<int, 5> colunasTotais = {23, 52, 83, 111, 141};
    bool substituicao = false;
    Lugar transportadora, tipoFrete, placa, cgcTransportadora, enderecoTransportadora,
        cidadeTransportadora, ufTransportadora, inscricaoTransportadora;
    Lugar volumes, especie, marca, pesoBruto, pesoLiquido, pedido;
    // The load's driver: name and document.
    Lugar motorista, documentoMotorista;
    Lugar suframa;
    // ICMS summary (heading row 0: none), its rows below it.
    Lugar tituloResumo;
    // Fiscal price list: title, heading, the row of the first entry and of
    // the later ones, the last row allowed.
    Lugar tituloPauta, cabecalhoPauta;
    int linhaPrimeiraPauta = 80, linhaPautaSeguinte = 81, ultimaLinhaPauta = 85;
    // Classification codes "code-NCM", four a row (row 0: none).
    int linhaClassificacao = 85;
};

void ImprimeNotasTessadino(TF_Nota_Faturada& tela, const LayoutTessadino& layout);

}  // namespace velta::printing
