/*
 * Fills Banco do Brasil slips by pairing positions on a 24 by 82 page with functions that read one
 * Boleto. The layout is data only: the typed entry point gives it to ImprimeBoletos together with
 * the query and the printer, and the C entry point casts its untyped arguments and calls the typed
 * one.
 */
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

using namespace velta::printing;
using velta::textprint::Style;

const LayoutBoleto& Layout_imprime_boletos_nota_saida_banco_do_brasil() {
    // In the rows that end in `{}, true`, the empty braces only hold the place of the style, so
    // that the flag after it can be given.
    static const LayoutBoleto layout{
        PaginaBoleto{24, 82, std::nullopt},
        {
            {2,
             67,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {5, 2, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {5, 14, [](const Boleto& b) { return TextoCampo(b, "NUMERO_TITULO"); }},
            {5, 38, [](const Boleto&) { return std::string("DM"); }},
            {5, 47, [](const Boleto&) { return std::string("N"); }},
            {5, 51, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 80, [](const Boleto& b) { return ValorBoleto(ValorCampo(b, "VALOR")); }, {}, true},
            {8, 2, [](const Boleto& b) { return NumeroBoleto(b.numero); }},
            {9, 2,
             [](const Boleto& b) {
                 // MORA_DIARIA is already the amount for one day, so it is only formatted; the
                 // slip's VALOR does not enter this line.
                 return "Permanencia por dia: " + Moeda(ValorCampo(b, "MORA_DIARIA"));
             }},
            {10, 2,
             [](const Boleto&) {
                 // Fixed wording, not read from the record: new payment terms mean editing this
                 // row and the protest notice on row 12.
                 return std::string("Apos o vencimento pagar somente no Banco do Brasil.");
             }},
            {11, 2, [](const Boleto& b) { return "CNPJ cedente : " + TextoCampo(b, "CNPJ"); }},
            {12, 2,
             [](const Boleto&) { return std::string("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {15, 6, [](const Boleto& b) { return TextoCampo(b, "NOME_CGC_CLIENTE"); }},
            {16, 6, EnderecoBairro},
            {17, 6, CepCidade},
            {17,
             80,
             [](const Boleto& b) { return TextoCampo(b, "CODIGO_CLIENTE_REPRESENTANTE"); },
             {},
             true},
        },
        0};
    return layout;
}

void imprime_boletos_nota_saida_banco_do_brasil(velta::db::Query** Q_Impressao_Boleto,
                                                velta::textprint::TextPrinter** RDprint) {
    // Two dereferences lead from the address of the caller's pointer to the object, so both the
    // address and the pointer must be non-null.
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_imprime_boletos_nota_saida_banco_do_brasil());
}

void ex_imprime_boletos_nota_saida_banco_do_brasil(void* Q_Impressao_Boleto, void* RDprint) {
    imprime_boletos_nota_saida_banco_do_brasil(
        static_cast<velta::db::Query**>(Q_Impressao_Boleto),
        static_cast<velta::textprint::TextPrinter**>(RDprint));
}
