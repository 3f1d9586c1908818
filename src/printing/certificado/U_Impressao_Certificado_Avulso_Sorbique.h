#pragma once

// The Sorbique sanitary certificate on its own page (44 x 94, 10 cpi, set
// before the job opens): 10 product lines a page from row 12 in the page's
// style, a closing line of 90 "*", three observation pieces of 86
// characters and its data block with the firm's name, without sums.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void impressao_certificado_sanitario_sorbique(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_sorbique(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
