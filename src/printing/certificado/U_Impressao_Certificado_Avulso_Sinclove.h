#pragma once

// The Sinclove sanitary certificate: the Ortivane page and data block, the
// preview always shown, the observation as a block of 126-character lines
// closing the item area of every page that reaches it and the last one,
// "CONTINUA..." below the full item area, and a new page for each invoice
// number.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void impressao_certificado_sanitario_sinclove(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void ex_impressao_certificado_sanitario_sinclove(
    void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
