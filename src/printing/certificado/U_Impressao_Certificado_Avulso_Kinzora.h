#pragma once

// The Kinzora sanitary certificate: the edible layout is the Velunor
// certificate's moved 4 columns right, 16 lines from row 18 and its date
// line on row 49; the non-edible one is Velunor's from row 18.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutDuasVersoes;
}

// The layout's rows, columns and footer, edible and non-edible.
certificado::LayoutDuasVersoes Layout_impressao_certificado_sanitario_kinzoraComestivel();
certificado::LayoutDuasVersoes Layout_impressao_certificado_sanitario_kinzoraNaoComestivel();

void impressao_certificado_sanitario_kinzora(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_kinzora(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
