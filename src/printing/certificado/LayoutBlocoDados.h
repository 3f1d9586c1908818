#pragma once

// The certificates with their own data block at the foot of every page
// (Ortivane, OrtivaneNorte, Camdex, Sorbique): product lines, a page turn
// with the block and "CONTINUA...", a closing line of "*", at most three
// observation pieces and the block of the last page. Also the Ortivane
// data block and the sender substitution the Ortivane group shares.

#include <functional>
#include <string>

#include "printing/certificado/EsqueletoCertificado.h"

namespace certificado {

struct LayoutBlocoDados {
    int F = 0;
    int N = 0;
    ColunasItem colunas;
    Produtos::Guarda guarda = Produtos::Guarda::Nada;
    Marca marca;
    Pedacos pedacos;
    std::function<void(Corrida&)> bloco;
};

void ImprimeComBlocoDados(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f, const LayoutBlocoDados& l);

// Sender and shipper of the Ortivane group, decided on the first row: when
// REMETENTE is the layout's comparison text (setting <prefixo>_REMETENTE_COMPARACAO,
// when set), company 3's legal name and the layout's fixed shipper
// (<prefixo>_EMBARCADOR); otherwise REMETENTE and EMBARCADOR.
struct Remetentes {
    std::string remetente;
    std::string embarcador;
};
Remetentes RemetentesOrtivane(TF_Rel_Nota_Avulsa_Certificado_Inspecao& f,
                              const std::string& prefixo);

// The Ortivane certificate data block at rows 24 to 34. `notas` replaces
// the row's NOTAS when set; without `somas` the page's sums are left out;
// an empty shipper prints the row's EMBARCADOR.
struct BlocoOrtivane {
    std::string remetente;
    std::string embarcador;
    bool somas = true;
};
void ImprimeBlocoOrtivane(Corrida& c, const BlocoOrtivane& b, const std::string* notas = nullptr);

}  // namespace certificado
