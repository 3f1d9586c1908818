#pragma once

// The carry-forward of a note that runs over several pages of a continuous
// form: the running total printed at the foot of the full page ("A
// TRANSPORTAR") and at the head of the next ("DE TRANSPORTE"), the total and
// carrier boxes of the full page filled with asterisks and the header printed
// again. Each layout gives its rows, columns, texts and limits as data and
// its header and page foot as callbacks; the helper keeps the running state
// of the note (row, lines of the page, running total, pages).
//
// Two forms of the break exist on the forms:
//   ImprimeTransporte  - before a line of the item area, once the page holds
//                        more than its limit of lines (unnumbered pages);
//   QuebraPaginaNota   - with a carry flag and a break flag, for forms whose
//                        pages are counted beforehand ("Folha 01 / 02").

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/textprint/Style.h"

namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

// A text at a fixed place of the page (the asterisks of a box).
struct TextoFixo {
    int linha = 0;
    int coluna = 0;
    std::string texto;
};

// What a layout's carry-forward needs to know.
struct LimitesTransporte {
    // The row before the first line of the item area (set by the header);
    // on a page after a break, when it differs (0: the same).
    int linhaAntesItens = 27;
    int linhaAntesItensContinuacao = 0;
    // The lines of the item area a page holds before it breaks.
    int limite = 25;
    // Column of the carry lines.
    int colunaATransportar = 10;
    int colunaDeTransporte = 10;
    std::string aTransportar = "A TRANSPORTAR....           ";
    std::string deTransporte = "DE TRANSPORTE....           ";
    // Masks of the running total on the two carry lines.
    std::string mascaraATransportar = "##,###,##0.00";
    std::string mascaraDeTransporte = "##,###,##0.00";
    // The running total at a column of its own, right-aligned in `largura`
    // characters (column 0: right after the text), and the style of both
    // carry lines.
    int colunaValorATransportar = 0, larguraValorATransportar = 0;
    int colunaValorDeTransporte = 0, larguraValorDeTransporte = 0;
    textprint::Styles estiloTransporte;
    // The boxes filled on a page that does not end the note.
    std::vector<TextoFixo> asteriscos;
};

class TransporteNota {
public:
    // `cabecalho` prints the note's header on the current page; `rodape`
    // (optional) prints what a numbered page carries at its foot before it
    // ends (QuebraPaginaNota only), with Pagina() already counted up.
    TransporteNota(textprint::TextPrinter& rd, LimitesTransporte limites,
                   std::function<void()> cabecalho, std::function<void()> rodape = {});

    // Running state of the note.
    int linha = 0;            // current row
    int linhasPagina = 0;     // lines of the item area on this page
    int linhasNota = 0;       // lines of the whole note (QuebraPaginaNota)
    rtl::Currency total;      // sum of the lines printed so far, exact
    int transporte = 0;       // 1 once a page holds the DE TRANSPORTE line
    bool quebra = false;      // a break fell due ("S")
    int paginas = 1;          // pages counted before the first line
    int paginasAIniciar = 0;  // pages still to start
    int pagina = 0;           // the page number counted by the breaks

    // Starts a note (its header printed by the caller): the row before the
    // item area, counts, flags, page number and total at zero, `paginasContadas`
    // pages counted of which `aIniciar` are still to start.
    void IniciaNota(int paginasContadas = 1, int aIniciar = 0);

    // Adds a printed line's amount to the running total.
    void Soma(rtl::Currency valorLinha) { total += valorLinha; }

    // Fills the boxes of this page with asterisks.
    void PreencheTotaisAsteriscos();

    // Continuous forms: when the page holds more than its limit of lines,
    // the carry line at the current row, asterisks, a new page with the
    // header, the DE TRANSPORTE line below it; the page then holds 2 lines
    // and the row is where the line that caused the break prints. With
    // `forca` the page breaks there whatever it holds.
    void ImprimeTransporte(bool forca = false);

    // A multi-line body text at `coluna`: accents removed, line feeds
    // dropped, split at carriage returns; every line after the first moves
    // the row down, counts one line on the page and runs ImprimeTransporte
    // before it prints.
    void ImprimeTextoMultilinha(std::string_view texto, int coluna);

    // Numbered pages: when the page holds `limite` lines less the carry flag
    // and `devida` says the note needs another page: the break flag is set,
    // the row moves down and the carry line prints; then, when pages are
    // still to start, the page number is counted up, the asterisks and the
    // layout's foot print, a new page starts with the header, the row goes
    // back before the item area, one page less is to start and the page's
    // lines are 0.
    void QuebraPaginaNota(bool devida);
    // One row down; after a break, the DE TRANSPORTE line there (when the
    // running total is above 0, or not 0 with `positivo` false), the carry
    // flag set and one more row down. The break flag is cleared either way,
    // so a page whose break came with a zero total never shows the line
    // further down.
    void ImprimeDeTransporte(bool positivo);

private:
    void NovaPagina();
    // One of the carry lines, with the running total, at `linhaTexto`.
    void LinhaTransporte(bool aTransportar, int linhaTexto);

    textprint::TextPrinter& rd_;
    LimitesTransporte lim_;
    std::function<void()> cabecalho_;
    std::function<void()> rodape_;
};

}  // namespace velta::printing
