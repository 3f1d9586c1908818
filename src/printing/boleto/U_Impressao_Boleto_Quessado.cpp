/*
 * Prints payment slips on a pre-printed form described as a table of rows, columns and functions
 * that make the text. The typed entry point passes the caller's query and printer with that table
 * to ImprimeBoletos, and the C entry point forwards to it after casting.
 */
#include "printing/boleto/U_Impressao_Boleto_Quessado.h"

using namespace velta::printing;
using velta::textprint::Style;

const LayoutBoleto& Layout_impressao_boleto_quessado() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid between print runs.
    static const LayoutBoleto layout{
        std::nullopt,
        {
            {2, 2, [](const Boleto& b) { return TextoCampo(b, "CIDADE"); }},
            {2, 62, [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); }},
            {6, 2, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 14, [](const Boleto& b) { return TextoCampo(b, "NUMERO_TITULO"); }},
            {6, 30, [](const Boleto&) { return std::string("DUPL."); }},
            {6, 39, [](const Boleto&) { return std::string("N"); }},
            {7, 71, [](const Boleto& b) { return ValorBoleto(ValorCampo(b, "VALOR")); }, {}, true},
            {9, 36,
             [](const Boleto& b) {
                 // MORA is a factor applied to VALOR, not a ready amount: 200.00 with a MORA of
                 // 0.02 gives 4.00.
                 return Moeda(ValorCampo(b, "VALOR").Times(NumeroCampo(b, "MORA")));
             }},
            {11, 2,
             [](const Boleto&) { return std::string("PROTESTAR APOS 03 DIAS DO VENCIMENTO"); }},
            {12, 2, [](const Boleto&) { return std::string("NAO EFETUAR DEPOSITOS"); }},
            {16, 9, [](const Boleto& b) { return TextoCampo(b, "NOME_CGC_CLIENTE"); }},
            {17, 9, EnderecoBairro},
            {18, 9, CepCidade},
        },
        0};
    return layout;
}

void impressao_boleto_quessado(velta::db::Query** Q_Impressao_Boleto,
                               velta::textprint::TextPrinter** RDprint) {
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_impressao_boleto_quessado());
}

void ex_impressao_boleto_quessado(void* Q_Impressao_Boleto, void* RDprint) {
    // Both arguments must be the address of a pointer; an object's own address would also compile
    // here, but be dereferenced once too often.
    impressao_boleto_quessado(static_cast<velta::db::Query**>(Q_Impressao_Boleto),
                              static_cast<velta::textprint::TextPrinter**>(RDprint));
}
