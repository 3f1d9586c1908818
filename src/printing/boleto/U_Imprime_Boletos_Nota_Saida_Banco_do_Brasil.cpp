#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Banco_do_Brasil.h"

#include "platform/db/dataset/Dataset.h"

using namespace velta::printing;
using velta::textprint::Style;

namespace {

std::string T(const Boleto& b, const char* campo) {
    return TextoCampo(b, campo);
}
double V(const Boleto& b, const char* campo) {
    return b.linha.FieldByName(campo).AsFloat();
}

}  // namespace

const LayoutBoleto& Layout_imprime_boletos_nota_saida_banco_do_brasil() {
    static const LayoutBoleto layout{
        PaginaBoleto{24, 82, std::nullopt},
        {
            {2,
             67,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {5, 2, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {5, 14, [](const Boleto& b) { return T(b, "NUMERO_TITULO"); }},
            {5, 38, [](const Boleto&) { return std::string("DM"); }},
            {5, 47, [](const Boleto&) { return std::string("N"); }},
            {5, 51, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 80, [](const Boleto& b) { return ValorBoleto(V(b, "VALOR")); }, {}, true},
            {8, 2, [](const Boleto& b) { return NumeroBoleto(b.numero); }},
            {9, 2,
             [](const Boleto& b) { return "Permanencia por dia: " + Moeda(V(b, "MORA_DIARIA")); }},
            {10, 2,
             [](const Boleto&) {
                 return std::string("Apos o vencimento pagar somente no Banco do Brasil.");
             }},
            {11, 2, [](const Boleto& b) { return "CNPJ cedente : " + T(b, "CNPJ"); }},
            {12, 2,
             [](const Boleto&) { return std::string("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {15, 6, [](const Boleto& b) { return T(b, "NOME_CGC_CLIENTE"); }},
            {16, 6, [](const Boleto& b) { return T(b, "ENDERECO") + " - " + T(b, "BAIRRO"); }},
            {17, 6, [](const Boleto& b) { return T(b, "CEP") + " - " + T(b, "CIDADE"); }},
            {17,
             80,
             [](const Boleto& b) { return T(b, "CODIGO_CLIENTE_REPRESENTANTE"); },
             {},
             true},
        },
        0};
    return layout;
}

void imprime_boletos_nota_saida_banco_do_brasil(velta::db::Query** Q_Impressao_Boleto,
                                                velta::textprint::TextPrinter** RDprint) {
    velta::printing::ImprimeBoletos(**Q_Impressao_Boleto, **RDprint,
                                    Layout_imprime_boletos_nota_saida_banco_do_brasil());
}

void ex_imprime_boletos_nota_saida_banco_do_brasil(void* Q_Impressao_Boleto, void* RDprint) {
    imprime_boletos_nota_saida_banco_do_brasil(
        static_cast<velta::db::Query**>(Q_Impressao_Boleto),
        static_cast<velta::textprint::TextPrinter**>(RDprint));
}
