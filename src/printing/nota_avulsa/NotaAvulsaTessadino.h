#pragma once

// The Tessadino family of standalone forms (Tessadino, Ulmazo: 100 x 165,
// 20 cpi, 8 lpi): a selection whose highest company is 3 goes whole to the
// Quorfen form; otherwise one form a note with its stored number, items
// (descriptions in four chunks of 45) and body observations at most 20
// lines (else "A nota possui mais itens que o permitido!" and nothing
// printed), four titles, totals, carrier, additional observations, the ICMS
// summary and eight classifications. Each layout gives its positions.

#include "printing/nota_avulsa/BlocosServicoAvulsa.h"
#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaTessadino {
    const char* tag;
    CabecalhoVelunor cabecalho;
    TitulosEmColunas titulos;
    int primeiraLinhaItem;
    TotaisVelunor totais;
    int linhaAdicionais;
    Posicao tituloResumo;
    int linhaResumo;
    int linhaClassificacao;
    // The ICMS summary and the classifications on the form; an empty line
    // between the items and the observations.
    bool resumo = true;
    bool linhaAntesObservacoes = false;
};

void ImprimeNotasAvulsasTessadino(ui::Component* owner, textprint::TextPrinter& rd,
                                  const LayoutNotaAvulsaTessadino& layout);

}  // namespace velta::printing
