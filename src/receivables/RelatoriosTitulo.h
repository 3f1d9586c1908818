#pragma once

// The reports of the receivable-title list, built in code: the listing of
// the titles shown ("Listagem de Títulos a Receber") and the single-title
// report "Título a Receber Manual" with its query.

#include <memory>
#include <string>

namespace velta::db {
class Dataset;
}
namespace velta::report {
class Image;
class Report;
}  // namespace velta::report

namespace velta::receivables {

// The query text of one title (parameters CHAVE and HOJE) with the names of
// its references, the updated value on HOJE and the file name ARQUIVO.
std::string SqlRelatorioTituloReceber();

// The listing over `titulos`; the header shows the state boxes and the
// company text, the footer the user.
struct TCabecalhoListagem {
    bool abertos = false, liquidados = false, vencidos = false;
    std::string empresa, usuario;
};
std::unique_ptr<report::Report> MontaListagemTitulos(db::Dataset& titulos,
                                                     const TCabecalhoListagem& cabecalho);

// The single-title report over `titulo` (a row of the query above); the
// company logo goes into `logo`, loaded before each run.
std::unique_ptr<report::Report> MontaRelatorioTitulo(db::Dataset& titulo,
                                                     const std::string& usuario,
                                                     report::Image*& logo);

}  // namespace velta::receivables
