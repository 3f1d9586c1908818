/*
 * Fills Banco Real slips on a 24 by 82 page, with the payer's block in a denser style than the
 * other rows. Control passes from the C entry point, which casts, to the typed one, which
 * dereferences both handles and calls ImprimeBoletos with the shared table.
 */
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Real.h"

using namespace velta::printing;
using velta::textprint::Style;

const LayoutBoleto& Layout_imprime_boletos_nota_saida_real() {
    // Initialised once, even if first calls run at the same time, and const afterwards, so callers
    // may keep the reference.
    static const LayoutBoleto layout{
        PaginaBoleto{24, 82, std::nullopt},
        {
            {2, 1, [](const Boleto& b) { return TextoCampo(b, "CIDADE"); }},
            {2,
             68,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {6, 1, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 13, [](const Boleto& b) { return TextoCampo(b, "NUMERO_TITULO"); }},
            {6, 47, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {7, 77, [](const Boleto& b) { return ValorBoleto(ValorCampo(b, "VALOR")); }, {}, true},
            {9, 1,
             [](const Boleto&) {
                 // The sentence ends on row 10 with the period of the rate; moving or rewording
                 // one row without the other breaks the notice.
                 return std::string("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA DE 5%");
             }},
            {10, 1, [](const Boleto&) { return std::string("AO MES"); }},
            {15, 5, NomeCnpj, Style::comp20},
            {16, 5, EnderecoBairro, Style::comp20},
            {17, 5, CepCidadeUf, Style::comp20},
        },
        12};
    return layout;
}

void imprime_boletos_nota_saida_real(velta::db::Query** Q_Impressao_Boleto,
                                     velta::textprint::TextPrinter** RDprint) {
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_imprime_boletos_nota_saida_real());
}

void ex_imprime_boletos_nota_saida_real(void* Q_Impressao_Boleto, void* RDprint) {
    imprime_boletos_nota_saida_real(static_cast<velta::db::Query**>(Q_Impressao_Boleto),
                                    static_cast<velta::textprint::TextPrinter**>(RDprint));
}
