#pragma once

// The Velunor sanitary certificate: the edible layout (18 lines from row 16,
// the footer from row 35) or the non-edible one (14 lines from row 19, the
// footer from row 34), chosen by the products' edibility.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunorComestivel();
certificado::LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunorNaoComestivel();

void impressao_certificado_sanitario_velunor(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_velunor(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
