/*
 * Keeps the row, line counts and running total of a note across its pages and prints the carry
 * lines at a break. IniciaNota has to run before the first line of each note; the layout then
 * feeds the amounts in through Soma. ImprimeTransporte completes a break in one call, whereas
 * QuebraPaginaNota leaves quebra set for ImprimeDeTransporte to finish on the new page.
 */
#include "printing/nota_saida/TransporteNota.h"

#include "framework/global/Rotinas.h"
#include "framework/global/SqlText.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::printing {

TransporteNota::TransporteNota(textprint::TextPrinter& rd, LimitesTransporte limites,
                               std::function<void()> cabecalho, std::function<void()> rodape)
    : rd_(rd),
      lim_(std::move(limites)),
      cabecalho_(std::move(cabecalho)),
      rodape_(std::move(rodape)) {}

void TransporteNota::IniciaNota(int paginasContadas, int aIniciar) {
    linha = lim_.linhaAntesItens;
    linhasPagina = 0;
    linhasNota = 0;
    total = rtl::Currency();
    transporte = 0;
    quebra = false;
    paginas = paginasContadas;
    paginasAIniciar = aIniciar;
    pagina = 0;
}

void TransporteNota::PreencheTotaisAsteriscos() {
    for (const TextoFixo& t : lim_.asteriscos)
        rd_.Imp(t.linha, t.coluna, t.texto);
}

// The row is set after the header callback, so a row changed by that callback does not survive.
void TransporteNota::NovaPagina() {
    rd_.Novapagina();
    cabecalho_();
    linha = lim_.linhaAntesItensContinuacao > 0 ? lim_.linhaAntesItensContinuacao
                                                : lim_.linhaAntesItens;
    linhasPagina = 0;
}

void TransporteNota::LinhaTransporte(bool aTransportar, int linhaTexto) {
    const std::string& texto = aTransportar ? lim_.aTransportar : lim_.deTransporte;
    const int coluna = aTransportar ? lim_.colunaATransportar : lim_.colunaDeTransporte;
    const int colunaValor =
        aTransportar ? lim_.colunaValorATransportar : lim_.colunaValorDeTransporte;
    const std::string valor =
        rtl::FormatCurr(aTransportar ? lim_.mascaraATransportar : lim_.mascaraDeTransporte, total);
    if (colunaValor <= 0) {
        rd_.ImpF(linhaTexto, coluna, texto + valor, lim_.estiloTransporte);
        return;
    }
    const int largura =
        aTransportar ? lim_.larguraValorATransportar : lim_.larguraValorDeTransporte;
    // A value of 8 characters in a width of 13 gets 5 leading spaces; one wider than the box
    // prints whole.
    const int falta = largura - rtl::Length(valor);
    rd_.ImpF(linhaTexto, coluna, texto, lim_.estiloTransporte);
    rd_.ImpF(linhaTexto, colunaValor, (falta > 0 ? std::string(falta, ' ') : "") + valor,
             lim_.estiloTransporte);
}

void TransporteNota::ImprimeTransporte(bool forca) {
    // With a limit of 25, a page holding 25 lines goes on and one holding 26 breaks.
    if (!forca && linhasPagina <= lim_.limite)
        return;
    LinhaTransporte(true, linha);
    PreencheTotaisAsteriscos();
    NovaPagina();
    // If the item area follows row 27, the carry line prints on 28 and linha ends on 29. The count
    // of 2 stands for the carry line and the line about to print there.
    ++linha;
    LinhaTransporte(false, linha);
    linhasPagina = 2;
    ++linha;
}

void TransporteNota::ImprimeTextoMultilinha(std::string_view texto, int coluna) {
    std::string resto = RetiraAcentos(texto);
    bool primeira = true;
    for (;;) {
        const std::size_t cr = resto.find('\r');
        const std::string parte =
            SubstituiTexto(cr == std::string::npos ? resto : resto.substr(0, cr), "\n", "");
        // The first line is not counted here, so the caller has to have counted it already.
        if (!primeira) {
            ++linha;
            ++linhasPagina;
            ++linhasNota;
            ImprimeTransporte();
        }
        rd_.Imp(linha, coluna, parte);
        primeira = false;
        if (cr == std::string::npos)
            break;
        resto.erase(0, cr + 1);
    }
}

void TransporteNota::QuebraPaginaNota(bool devida) {
    // Once a DE TRANSPORTE line has printed, transporte is 1 and a limit of 25 breaks at 24 lines.
    if (linhasPagina < lim_.limite - transporte || !devida)
        return;
    quebra = true;
    ++linha;
    LinhaTransporte(true, linha);
    if (paginasAIniciar <= 0) {
        // No page left to start: the carry line alone, the note runs on.
        quebra = false;
        return;
    }
    ++pagina;
    PreencheTotaisAsteriscos();
    if (rodape_)
        rodape_();
    NovaPagina();
    --paginasAIniciar;
}

void TransporteNota::ImprimeDeTransporte(bool positivo) {
    ++linha;
    if (!quebra)
        return;
    quebra = false;
    if (positivo ? total > rtl::Currency() : total != rtl::Currency()) {
        LinhaTransporte(false, linha);
        transporte = 1;
        ++linha;
    }
}

}  // namespace velta::printing
