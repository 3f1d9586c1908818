#pragma once

// The layouts whose footer is one of the dialog's totals blocks (Madrovel,
// Quessado, Falquero, Drusenti): one procedure, each layout's rows,
// columns, observation shape and block as data.

#include <array>

#include "printing/certificado/EsqueletoCertificado.h"

namespace certificado {

struct LayoutTotais {
    int F = 0;
    int N = 0;
    ColunasItem colunas;
    // "CONTINUA..." of a page turned in the product loop.
    int colunaMarca = 0;
    void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*rodape)() = nullptr;
    // The one-line observation (width, column), its page breaks without a
    // mark; with `viraAntesObservacao` a memo on a full page turns it first.
    bool umaLinha = false;
    int largura = 0;
    int colunaObservacao = 0;
    bool viraAntesObservacao = false;
    // Otherwise the observation in pieces, every break a full turn with the
    // mark at the column of its step (separator, pieces 1 to 3).
    Pedacos pedacos;
    std::array<int, 4> marcasObservacao{};
};

// The form of the Quessado certificate and the Falquero guide: description,
// weight, quantity and unit at columns 15, 76, 97 and 113, the mark at 125,
// the separator and the pieces of 126 characters at 15, every column moved
// by `deslocamento`.
LayoutTotais LayoutEmPedacos(int F, int N, int deslocamento,
                             void (TF_Rel_Nota_Avulsa_Certificado_Inspecao::*rodape)());

void ImprimeComTotaisDoDialogo(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const LayoutTotais& l);

// calculo_faturamento holds exactly "METODO_C".
bool MetodoC();

}  // namespace certificado
