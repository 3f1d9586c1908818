#pragma once

// The Sondeva transit guide: both layouts alike, 14 rows from row 17 with
// observation and filler rows of 131 characters from column 1, the footer
// from row 33, on the 49-line page at 8 lines per inch that the dialog sets
// for it before the job opens.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer (edible and non-edible alike).
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_sondeva();

void impressao_guia_transito_sondeva(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_sondeva(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
