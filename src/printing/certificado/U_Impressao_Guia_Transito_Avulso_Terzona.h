#pragma once

// The Terzona transit guide on its short form (the guide's default page of
// 44 lines of 136 columns): every item line opens with the product code and
// the plant's SIF (the dialog's alternative report query), 12 product rows
// from row 15 in both layouts, the observation right under the last product
// and one filler row, the footer from row 27 with the invoice's brand, the
// report query's SIF and a two-digit year.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_guia_transito_terzona(bool comestivel);

void impressao_guia_transito_terzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_terzona(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
