#pragma once

// The queries of the certificate and guide dialog and its layouts: the
// report query of the invoice's product lines and the edibility of the
// invoice's products.

#include <string>
#include <string_view>

class TF_Rel_Nota_Avulsa_Certificado_Inspecao;

namespace certificado {

// The text of the report query (:NOTA_SAIDA, the invoice key), one row per
// product line ordered by description; `codigoProdutoSif` gives the text
// that leads with the product and SIF code and has no issue date.
std::string SqlRelatorio(bool codigoProdutoSif);

// The distinct edibility flags (an empty flag as 0) of the products of the
// invoices of the dialog's invoice number and company, lowest first; the
// first decides (1 edible). No product known to VELTA_VEN.PRODUTO: "Não há
// produtos para imprimir!" and a silent end. `comentario` follows SELECT
// ("/*PRG#8939*/ " or empty).
int ProdutoComestivel(const TF_Rel_Nota_Avulsa_Certificado_Inspecao& dialogo,
                      std::string_view comentario);

}  // namespace certificado
