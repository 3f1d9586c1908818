#pragma once

// Bank slips on pre-printed forms: one slip per row of the caller's slip
// query, one job, each slip numbered from the query's numero_primeiro_boleto
// on. The members (per bank and the client's own form) are data: their page
// set-up and their fields.
//
// The slips are numbered and marked printed (NUMERO_TITULO_BANCO, SITUACAO
// "I") once the set-up was accepted and the job rendered, every title of the
// job in one transaction committed before the job is released to the
// printer (EntregaNumerada); a cancelled set-up, a preview or a failure
// before the commit stores and prints nothing.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/textprint/Style.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db
namespace velta::textprint {
class TextPrinter;
}

namespace velta::printing {

// The slip being printed: its query row and its number.
struct Boleto {
    const db::Dataset& linha;
    double numero;
};

// One field of a slip form: the text at (row, column), or ending at the
// column when `terminaEm` is set.
struct CampoBoleto {
    int linha;
    int coluna;
    std::function<std::string(const Boleto&)> texto;
    textprint::Styles estilos = {};
    bool terminaEm = false;
};

struct PaginaBoleto {
    int linhas;
    int colunas;
    std::optional<textprint::LinesPerInch> lpp;  // none: as the caller configured it
};

struct LayoutBoleto {
    std::optional<PaginaBoleto> pagina;  // none: the component as configured
    std::vector<CampoBoleto> campos;
    // The first row of the cooperative's note block (0: none).
    int linhaNotaCooperativa = 0;
};

// Prints the slips of the query through the component (see above).
void ImprimeBoletos(db::Query& consulta, textprint::TextPrinter& impressora,
                    const LayoutBoleto& layout);

// Field texts shared by the members.
std::string TextoCampo(const Boleto& b, const char* campo);
// An amount column as the exact amount it stores.
rtl::Currency ValorCampo(const Boleto& b, const char* campo);
// A number column that is no amount (a rate, a count).
double NumeroCampo(const Boleto& b, const char* campo);
// The client's lines of the forms: "RAZAO_SOCIAL - CNPJ_CLIENTE",
// "ENDERECO - BAIRRO", "CEP - CIDADE" and "CEP - CIDADE - UF".
std::string NomeCnpj(const Boleto& b);
std::string EnderecoBairro(const Boleto& b);
std::string CepCidade(const Boleto& b);
std::string CepCidadeUf(const Boleto& b);
// A date column as dd/mm/yyyy.
std::string DataCampo(const Boleto& b, const char* campo);
// The slips' amounts: "#,##0.00".
std::string ValorBoleto(rtl::Currency valor);
// An amount in the regional currency format ("R$ 1.234,50").
std::string Moeda(rtl::Currency valor);
// The slip number: thousands separators, no decimals.
std::string NumeroBoleto(double numero);

}  // namespace velta::printing
