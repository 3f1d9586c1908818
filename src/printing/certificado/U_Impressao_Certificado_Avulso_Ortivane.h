#pragma once

// The Ortivane sanitary certificate: 12 product lines a page from row 11,
// a closing line of 73 "*", three observation pieces of 126 characters and
// the certificate data block with the page's sums at rows 24 to 34; a
// sender equal to the layout's comparison text prints company 3's name and
// the layout's shipper.

#include <functional>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
class Corrida;
struct LayoutBlocoDados;
// The Ortivane group's page (OrtivaneNorte and Sinclove take it too) with
// its data block.
LayoutBlocoDados LayoutOrtivane(std::function<void(Corrida&)> bloco);
}  // namespace certificado

void impressao_certificado_sanitario_ortivane(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_ortivane(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
