#pragma once

// The VelunorTerzona transit guide: the Velunor guide on another form, 18
// rows from row 16 and the footer from row 35 in both layouts; the series
// prints as typed. The footer printed at a page turn of the product loop
// keeps the consignee (and, non-edible, the sender) at column 107.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_ImpressaoGuiaTransitoVelunorTerzona(bool comestivel);

void ImpressaoGuiaTransitoVelunorTerzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_ImpressaoGuiaTransitoVelunorTerzona(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
