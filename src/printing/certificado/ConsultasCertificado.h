#pragma once

// The queries of the certificate and guide dialog and its layouts (the
// report query of the invoice's product lines, the edibility of the
// invoice's products) and the family of its routines.

#include <optional>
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

// The document a print routine of this family prints by its name: a
// sanitary certificate (true) or a transit guide (false); none for a routine
// of another family, which takes another form's address.
std::optional<bool> RotinaDeCertificado(std::string_view rotina);

}  // namespace certificado
