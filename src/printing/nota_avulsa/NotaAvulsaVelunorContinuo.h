#pragma once

// The continuous Velunor forms of standalone invoices (the main continuous
// form, Porvenza and Olvestre): the header and the number on every page, the
// amount in words and the titles on the first, items, observations and the
// CIF freight line running on over further pages with the carried totals
// (TransporteNota), then totals, carrier, volumes, the origin line,
// additional observations, tax lines, fiscal classifications and the foot.
// Each form gives its positions and limits as data.

#include <vector>

#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"

namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaContinuo {
    // The program tag of the form's statements.
    const char* tag = "/*PRG#4874*/";
    // Header (every page).
    CabecalhoVelunor cabecalho;
    // The row the header leaves, and the lines a page holds.
    int linhaAntesItens = 27;
    int limite = 25;
    // Amount in words from the row after `extenso` (row 0: none).
    Posicao extenso;
    // Titles from `linhaTitulos`, `maximoTitulos` at most.
    int linhaTitulos = 21;
    int maximoTitulos = 4;
    int colunasTitulo[3] = {107, 130, 149};
    struct {
        int codigo = 2, quantidade = 61, classificacao = 71, situacao = 79, unidade = 89,
            peso = 100, unitario = 120, total = 140, icms = 153, ipi = 157, descricao = 14;
    } item;  // a column 0 is not printed
    const char* mascaraQuantidade = "00#.###";
    int colunaIcms = 14;
    bool linhaFrete = true;
    // Totals, carrier and volumes.
    TotaisVelunor totais;
    std::vector<TextoFixo> asteriscos;
    // Foot. The origin line names the firms of the Velunor settings, else
    // (origemDaEmpresa) the issuing company as the note query gives it.
    Posicao sif;
    bool origemDaEmpresa = false;
    std::vector<LayoutVelunor::RazaoFixa> razoesFixas;
    Posicao adicionais;
    int linhaResumo = 72;  // 0: no tax lines
    int colunasResumo[5] = {87, 93, 110, 125, 143};
    // Classifications from this row (0: none): as many a row as columns.
    int linhaClassificacao = 76;
    std::vector<int> colunasClassificacao = {88, 104, 120, 136};
    Posicao canhotoCliente, canhotoValor;
    Posicao numeroAdicionais;  // the number once more (row 0: none)
};

void ImprimeNotasAvulsasContinuo(ui::Component* owner, textprint::TextPrinter& rd,
                                 const LayoutNotaAvulsaContinuo& layout);

}  // namespace velta::printing
