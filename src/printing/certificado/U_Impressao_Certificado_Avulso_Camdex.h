#pragma once

// The Camdex sanitary certificate: 10 product lines a page from row 14, a
// closing line of 73 "*", three observation pieces of 126 characters and
// its data block at rows 24 to 34, without sums.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void impressao_certificado_sanitario_camdex(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_camdex(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
