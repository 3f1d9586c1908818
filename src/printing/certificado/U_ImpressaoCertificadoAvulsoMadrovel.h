#pragma once

// The Madrovel sanitary certificate (64 x 160, 8 lpi, 17 cpi): 22 product
// lines a page from row 15, the one-line observation of 150 characters and
// its filler, the dialog's Madrovel block on every page.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutTotais;
}

// The layout's rows and columns.
certificado::LayoutTotais Layout_impressao_certificado_sanitario_madrovel();

void impressao_certificado_sanitario_madrovel(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_madrovel(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
