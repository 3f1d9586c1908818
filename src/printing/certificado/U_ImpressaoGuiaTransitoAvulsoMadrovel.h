#pragma once

// The Madrovel transit guide: the Madrovel certificate's form, a memo on a
// full page turning it with "CONTINUA..." before the observation.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutTotais;
}

// The layout's rows and columns.
certificado::LayoutTotais Layout_impressao_guia_transito_madrovel();

void impressao_guia_transito_madrovel(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_madrovel(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
