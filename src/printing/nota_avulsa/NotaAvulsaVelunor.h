#pragma once

// The Velunor family of standalone-invoice forms without a page break (the
// main form and the branch forms of Crivetta and Sarnelo): one form a note,
// header, titles (after the amount in words on the main form), items, body
// observations and the CIF freight line, refused with "A nota possui mais
// itens que o permitido!" when the body passes its 20 lines, totals, carrier,
// volumes, the origin line, additional observations, tax lines, fiscal
// classifications and the stub. Each form gives its positions as data.

#include <string>
#include <vector>

#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"

namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaVelunor {
    int linhas = 96;
    int colunas = 150;
    const char* tag = "/*PRG#4873*/";
    CabecalhoVelunor cabecalho;
    // Amount in words: from `extenso`, chunks of 80, three at most (row 0:
    // none); the titles then start on its last row.
    Posicao extenso;
    // Titles in due-date order, at these boxes (after the words: the row
    // counts on from the last words row; the value right-aligned in 10).
    std::vector<CaixaTitulo> titulos;
    bool titulosAposExtenso = false;
    // Item area: the first row and the columns (0: not printed).
    int primeiraLinhaItem = 22;
    int limite = 20;
    struct {
        int codigo = 6, descricao = 16, quantidade = 68, classificacao = 0, situacao = 78,
            unidade = 82, peso = 91, unitario = 104, larguraUnitario = 12, total = 122, icms = 134,
            ipi = 0;
    } item;
    // Body: the note's observations (two chunks), each ICMS-group text
    // (three chunks, the first at `colunaIcms`, the others at
    // `colunaIcmsResto`) and the freight line.
    int colunaObservacao = 16;
    int larguraObservacao = 122;
    int colunaIcms = 16;
    int colunaIcmsResto = 11;
    int larguraIcms = 122;
    int colunaFrete = 16;
    TotaisVelunor totais;
    // Foot: the origin line (chunks of `larguraSif`, three at most; 0: one
    // line, not for company 15), then the additional observations (chunks
    // of `larguraAdicionais`, `maximoAdicionais` at most; after the tax lines
    // when `adicionaisAposResumo`).
    Posicao sif;
    int larguraSif = 48;
    int larguraAdicionais = 48;
    int maximoAdicionais = 6;
    bool adicionaisAposResumo = false;
    int linhaResumo = 55;
    int colunasResumo[5] = {54, 63, 76, 95, 111};
    int linhaClassificacao = 62;
    std::vector<int> colunasClassificacao = {54, 70, 86, 102};
    // Stub.
    Posicao canhotoEmissao, canhotoCliente, canhotoValor, canhotoNumero;
    int larguraCanhotoCliente = 52;
    Posicao segundoCliente, segundoNumero, segundoEmissao;
    int linhaItensCanhoto = 0;  // 0: no item list
    int colunasItensCanhoto[5] = {9, 17, 101, 108, 122};
};

// The Velunor forms' hand-off: a selection whose highest company is 4
// prints on the Crivetta form, 5 on the Sarnelo form, and the call then ends
// with the silent abort; any other company returns.
void RepassaFilialVelunor(ui::Component* owner, textprint::TextPrinter& rd);

void ImprimeNotasAvulsasVelunor(ui::Component* owner, textprint::TextPrinter& rd,
                                const LayoutNotaAvulsaVelunor& layout);

}  // namespace velta::printing
