/*
 * Fills Bradesco slips on a 24 by 82 page from a table of positions and functions, most of them
 * plain field reads. Two rows do more: one prints a surcharge only for slips below a minimum
 * value, the other joins two codes. The C entry point casts and forwards to the typed one, which
 * hands query, printer and table to ImprimeBoletos.
 */
#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "platform/rtl/FormatFloat.h"

using namespace velta::printing;
using velta::textprint::Style;

const LayoutBoleto& Layout_imprime_boletos_nota_saida_bradesco() {
    // The table is shared by later calls and its functions capture nothing, so what they print
    // depends only on the Boleto they receive.
    static const LayoutBoleto layout{
        PaginaBoleto{24, 82, std::nullopt},
        {
            {1,
             68,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {2, 1, [](const Boleto& b) { return TextoCampo(b, "CIDADE"); }},
            {5, 1, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {5, 13, [](const Boleto& b) { return TextoCampo(b, "NUMERO_TITULO"); }},
            {5, 43, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 77, [](const Boleto& b) { return ValorBoleto(ValorCampo(b, "VALOR")); }, {}, true},
            {8, 1, [](const Boleto& b) { return Moeda(ValorCampo(b, "VALOR_DESCONTO")); }},
            {8, 23, [](const Boleto& b) { return DataCampo(b, "DATA_DESCONTO"); }},
            {8, 35, [](const Boleto& b) { return Moeda(ValorCampo(b, "MORA_DIARIA")); }},
            {10, 1, [](const Boleto& b) { return NumeroBoleto(b.numero); }},
            {11, 1, [](const Boleto& b) { return "CNPJ cedente: " + TextoCampo(b, "CNPJ"); }},
            {12, 1,
             [](const Boleto&) { return std::string("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {13, 1,
             [](const Boleto& b) {
                 // The surcharge applies strictly below the minimum: with a minimum of 50.00, a
                 // slip of 50.00 leaves the row empty and one of 49.99 prints it. Both returns
                 // must be std::string because the lambda's return type is deduced.
                 if (ValorCampo(b, "VALOR_MINIMO_BOLETO") <= ValorCampo(b, "VALOR"))
                     return std::string();
                 // The zeros in the mask force a digit before the decimals and two after, so half
                 // a unit shows as 0.50.
                 return "Taxa Adicional: " +
                        velta::rtl::FormatCurr("###,##0.00", ValorCampo(b, "TAXA_ADICIONAL"));
             }},
            {14, 1, [](const Boleto& b) { return TextoCampo(b, "observacao_especie"); }},
            {15, 5, NomeCnpj},
            {16, 5, EnderecoBairro},
            {17, 5, CepCidadeUf},
            {17,
             77,
             [](const Boleto& b) {
                 // The slash is written unconditionally: codes 12 and 7 give 12/7, and an empty
                 // second code still leaves 12/.
                 return TextoCampo(b, "CODIGO_CLIENTE") + "/" +
                        TextoCampo(b, "CODIGO_REPRESENTANTE");
             },
             {},
             true},
        },
        0};
    return layout;
}

void imprime_boletos_nota_saida_bradesco(velta::db::Query** Q_Impressao_Boleto,
                                         velta::textprint::TextPrinter** RDprint) {
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_imprime_boletos_nota_saida_bradesco());
}

void ex_imprime_boletos_nota_saida_bradesco(void* Q_Impressao_Boleto, void* RDprint) {
    imprime_boletos_nota_saida_bradesco(static_cast<velta::db::Query**>(Q_Impressao_Boleto),
                                        static_cast<velta::textprint::TextPrinter**>(RDprint));
}
