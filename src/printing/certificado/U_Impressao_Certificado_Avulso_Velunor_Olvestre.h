#pragma once

// The Velunor_Olvestre sanitary certificate: both layouts alike, 16 lines
// from row 20, the footer from row 38, "XXXXXX" for a seal time not given
// and a two-digit year.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_certificado_sanitario_velunor_olvestreComestivel();
certificado::LayoutDuasVersoes
Layout_impressao_certificado_sanitario_velunor_olvestreNaoComestivel();

void impressao_certificado_sanitario_velunor_olvestre(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void
ex_impressao_certificado_sanitario_velunor_olvestre(void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
