#pragma once

// The FalqueroBentivar transit guide (48 x 136): 12 product lines a page
// from row 11, the observation in three pieces of 126 characters under a
// separator, and its own footer at fixed rows with the dialog's sums and,
// when the company prints its data, the issuing company's town and name.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void impressaoGuiaTransitoFalqueroBentivar(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_guia_transito_falquero_bentivar(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
