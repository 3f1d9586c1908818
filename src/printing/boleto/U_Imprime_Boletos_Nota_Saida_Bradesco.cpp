#include "printing/boleto/U_Imprime_Boletos_Nota_Saida_Bradesco.h"

#include "platform/db/dataset/Dataset.h"
#include "platform/rtl/FormatFloat.h"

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

const LayoutBoleto& Layout_imprime_boletos_nota_saida_bradesco() {
    static const LayoutBoleto layout{
        PaginaBoleto{24, 82, std::nullopt},
        {
            {1,
             68,
             [](const Boleto& b) { return DataCampo(b, "DATA_VENCIMENTO"); },
             {Style::negrito, Style::comp12}},
            {2, 1, [](const Boleto& b) { return T(b, "CIDADE"); }},
            {5, 1, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {5, 13, [](const Boleto& b) { return T(b, "NUMERO_TITULO"); }},
            {5, 43, [](const Boleto& b) { return DataCampo(b, "DATA_EMISSAO"); }},
            {6, 77, [](const Boleto& b) { return ValorBoleto(V(b, "VALOR")); }, {}, true},
            {8, 1, [](const Boleto& b) { return Moeda(V(b, "VALOR_DESCONTO")); }},
            {8, 23, [](const Boleto& b) { return DataCampo(b, "DATA_DESCONTO"); }},
            {8, 35, [](const Boleto& b) { return Moeda(V(b, "MORA_DIARIA")); }},
            {10, 1, [](const Boleto& b) { return NumeroBoleto(b.numero); }},
            {11, 1, [](const Boleto& b) { return "CNPJ cedente: " + T(b, "CNPJ"); }},
            {12, 1,
             [](const Boleto&) { return std::string("PROTESTAR 05 DIAS APÓS O VENCIMENTO"); }},
            {13, 1,
             [](const Boleto& b) {
                 if (V(b, "VALOR_MINIMO_BOLETO") <= V(b, "VALOR"))
                     return std::string();
                 return "Taxa Adicional: " +
                        velta::rtl::FormatFloat("###,##0.00", V(b, "TAXA_ADICIONAL"));
             }},
            {14, 1, [](const Boleto& b) { return T(b, "observacao_especie"); }},
            {15, 5,
             [](const Boleto& b) { return T(b, "RAZAO_SOCIAL") + " - " + T(b, "CNPJ_CLIENTE"); }},
            {16, 5, [](const Boleto& b) { return T(b, "ENDERECO") + " - " + T(b, "BAIRRO"); }},
            {17, 5,
             [](const Boleto& b) {
                 return T(b, "CEP") + " - " + T(b, "CIDADE") + " - " + T(b, "UF");
             }},
            {17,
             77,
             [](const Boleto& b) {
                 return T(b, "CODIGO_CLIENTE") + "/" + T(b, "CODIGO_REPRESENTANTE");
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
