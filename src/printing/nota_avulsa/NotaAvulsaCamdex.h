#pragma once

// The Camdex family of standalone-invoice forms (Camdex Quimica, Camdex,
// Tarsilo): 66 x 166 at 6 lpi and 20 cpi after the screen's print dialog, the
// note's stored number, its lines counted beforehand, a full form carried to
// the next ("A TRANSPORTAR" / "DE TRANSPORTE", the boxes filled with
// asterisks, the number at the foot); the ICMS-group observations, totals,
// carrier, ICMS summary, additional observations, classifications and the
// receipt line. Each form is a LayoutNotaAvulsaCamdex: its rows, columns and
// limits.

#include <vector>

#include "printing/nota_avulsa/BlocosVelunorAvulsa.h"
#include "printing/nota_saida/TransporteNota.h"

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaCamdex {
    const char* tag = "";
    // The component's own set-up right after the job opens.
    bool setup = false;
    CabecalhoVelunor cabecalho;
    // The row before the first item, on a first form and on the next ones.
    int linhaAntesItens = 19;
    int linhaAntesItensContinuacao = 0;
    int limite = 13;
    std::vector<TextoFixo> asteriscos;
    // Items that are not products (no quantity, not of type "P" or a
    // description over 200 characters) print as text lines of 140 without
    // values.
    bool linhasDeTexto = false;
    struct {
        int codigo = 2, descricao = 12, peso = 0, classificacao = 70, situacao = 75, unidade = 81,
            quantidade = 87, unitario = 100, total = 120, icms = 136;
        const char* mascaraIcms = "#0.0";
        // 0: no IPI columns; a value width of 0 prints it unpadded.
        int ipi = 0, valorIpi = 0, larguraValorIpi = 0;
        const char* mascaraIpi = "#0.0";
    } item;
    // The ICMS-group texts flagged for the state decree regime only for
    // clients under it.
    bool regimeDecreto = false;
    // The first row of the ICMS-group observations (0: two rows below the
    // last item while that is above line 22, else line 35).
    int linhaIcms = 0;
    Posicao corpo;  // two chunks of 150, the second a row below
    TotaisVelunor totais;
    // The ICMS summary's heading; the row the additional observations start
    // at once it has rows.
    Posicao tituloResumo;
    int linhaAposResumo = 54;
    int colunaAdicionais = 2;
    // "Data Vencimento: " with the due dates of the note's titles (row 0: not
    // on the form).
    Posicao vencimentos;
    int linhaClassificacao = 57;
    std::vector<int> colunasClassificacao = {2, 18, 34, 50};
    Posicao canhotoCliente, canhotoValor;
    // The number at the foot, also on a form the note goes on from.
    Posicao canhotoNumero;
};

// The totals, carrier and volume boxes of the Camdex form and their
// asterisks, `abaixo` rows lower.
void CaixasCamdex(LayoutNotaAvulsaCamdex& layout, int abaixo);

void ImprimeNotasAvulsasCamdex(ui::Component* owner, textprint::TextPrinter& rd,
                               const LayoutNotaAvulsaCamdex& layout);

}  // namespace velta::printing
