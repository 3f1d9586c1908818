#pragma once

// The OrtivaneNorte sanitary certificate: the Ortivane page with the
// layout's fixed sender, the row's shipper and no sums in the data block.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void impressao_certificado_sanitario_ortivanenorte(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void
ex_impressao_certificado_sanitario_ortivanenorte(void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
