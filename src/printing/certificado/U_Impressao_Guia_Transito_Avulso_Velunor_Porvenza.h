#pragma once

// The Velunor_Porvenza transit guide: both layouts alike, 12 rows from row
// 17 and the footer from row 29; a series "1" prints "3".

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_velunor_porvenzaComestivel();
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_velunor_porvenzaNaoComestivel();

void impressao_guia_transito_velunor_porvenza(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_velunor_porvenza(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
