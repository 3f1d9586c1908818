#pragma once

// The VelunorTerzona sanitary certificate: the Velunor certificate's edible
// layout (18 lines from row 16, the footer from row 35) for edible and
// non-edible products alike.

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

void ImpressaoCertificadoSanitarioVelunorTerzona(
    TF_Rel_Nota_Avulsa_Certificado_Inspecao** F_Rel_Nota_Avulsa_Certificado_Inspecao);

extern "C" __attribute__((visibility("default"))) void
ex_ImpressaoCertificadoSanitarioVelunorTerzona(void* F_Rel_Nota_Avulsa_Certificado_Inspecao);
