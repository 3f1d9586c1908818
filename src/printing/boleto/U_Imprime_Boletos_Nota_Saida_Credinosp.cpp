/*
 * Fills Credinosp slips from a fixed table of positions, texts and print styles. The typed entry
 * point dereferences the caller's two handles and passes them with the table to ImprimeBoletos;
 * the C entry point only restores the pointer types first.
 */
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Credinosp.h"

using namespace velta::printing;
using velta::textprint::Style;

const LayoutBoleto& Layout_imprime_boletos_nota_saida_credinosp() {
    // At eight lines per inch the 32 rows take 4 inches of paper, as 24 rows would at six per
    // inch. Row numbers here therefore depend on that spacing and cannot be copied from a layout
    // with another one.
    static const LayoutBoleto layout{
        PaginaBoleto{32, 82, velta::textprint::LinesPerInch::Oito},
        {
            {3,
             62,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {7, 1, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {7, 13, [](const Boleto& b) { return TextoCampo(b, "NUMERO_TITULO"); }},
            {7, 44, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }, Style::comp17},
            {9, 69, [](const Boleto& b) { return ValorBoleto(ValorCampo(b, "VALOR")); }, {}, true},
            {12, 1,
             [](const Boleto&) {
                 // This sentence runs on into row 13, so the two rows must be changed together.
                 return std::string("APOS O VENCIMENTO COBRAR COMISSAO DE PERMANENCIA");
             },
             Style::comp12},
            {13, 1, [](const Boleto&) { return std::string("DE 5% AO MES"); }, Style::comp12},
            {21, 3, NomeCnpj, Style::comp20},
            {22, 3, EnderecoBairro, Style::comp20},
            {23, 3, CepCidadeUf, Style::comp20},
        },
        15};
    return layout;
}

void imprime_boletos_nota_saida_credinosp(velta::db::Query** Q_Impressao_Boleto,
                                          velta::textprint::TextPrinter** RDprint) {
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_imprime_boletos_nota_saida_credinosp());
}

void ex_imprime_boletos_nota_saida_credinosp(void* Q_Impressao_Boleto, void* RDprint) {
    imprime_boletos_nota_saida_credinosp(static_cast<velta::db::Query**>(Q_Impressao_Boleto),
                                         static_cast<velta::textprint::TextPrinter**>(RDprint));
}
