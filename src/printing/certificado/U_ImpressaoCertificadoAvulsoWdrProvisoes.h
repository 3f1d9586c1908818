#pragma once

// The WdrProvisoes sanitary certificate (48 x 136): 11 product lines a
// page from row 12, the consignee cut at 34 characters, its own footer.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutRodapeProprio;
}

// The layout's rows, columns and footer.
certificado::LayoutRodapeProprio Layout_impressao_certificado_sanitario_wdr_provisoes();

void impressao_certificado_sanitario_wdr_provisoes(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void
ex_impressao_certificado_sanitario_wdr_provisoes(void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
