#pragma once

// The Quessado sanitary certificate: 10 product lines a page (from row 13,
// ten columns to the left, under "METODO_C"; else from row 12), the
// observation in three pieces of 126 characters under a separator, the
// dialog's certificate block on every page.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {
struct LayoutTotais;
}

// The layout's rows and columns.
certificado::LayoutTotais Layout_impressao_certificado_sanitario_quessado();

void impressao_certificado_sanitario_quessado(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_quessado(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
