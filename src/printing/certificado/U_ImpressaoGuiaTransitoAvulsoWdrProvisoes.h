#pragma once

// The WdrProvisoes transit guide (44 x 136): 12 product lines a page from
// row 12, the consignee cut at 34 characters, its own footer.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_guia_transito_wdr_provisoes();

void impressao_guia_transito_wdr_provisoes(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_wdr_provisoes(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
