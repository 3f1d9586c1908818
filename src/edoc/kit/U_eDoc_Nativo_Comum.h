#pragma once

// What the console's document pages share: the ids of the rows a grid
// shows, in the order it shows them, the ticked ones written to the key
// list, and the access key that follows the emission form.

#include <initializer_list>
#include <string>
#include <vector>

class TManagerEdoc;
namespace velta::db {
class Dataset;
}
namespace velta::ui {
class GridDBTableView;
}

// The ids (column of field `campo`) of the rows the grid shows, every
// group expanded, in display order.
std::vector<double> IdsDaGrade(velta::ui::GridDBTableView& grade, const char* campo);

// Key 1 of VELTA.CLAUSULA_IN := the ids of the rows ticked in the grid
// ("SEL" 1), in the order it shows them.
void MarcadosDaGrade(velta::ui::GridDBTableView& grade, const char* campo);

// The key with the emission form's digit and its check digit, so that the
// key always says how the document was issued (unchanged when it is not 44
// digits).
std::string ChaveComForma(const std::string& chave, int forma);

// The ids (column `campo`) of the query's rows, in its order.
std::vector<double> IdsDaConsulta(velta::db::Dataset& query, const char* campo);

// The cancellation dialog of the console (F_eDocNFeCancelamento), when
// created, shown with an empty justification.
void MostraDialogoCancelamento();

// Every row of the query in one of the situations `aceitas` (column
// `campoSituacao`); else the warning `antes` + the other rows' numbers
// (column `campoNumero`, comma-separated) + `depois`, and with no row the
// warning `vazia`.
bool SelecaoNasSituacoes(velta::db::Dataset& query, const char* campoSituacao,
                         const char* campoNumero, std::initializer_list<const char*> aceitas,
                         const std::string& antes, const std::string& depois,
                         const std::string& vazia);

// Every CT-e of the query authorised or cancelled; else the warning
// `antes` + the others' numbers + `depois`, and with none "Selecione uma CTe".
bool CTesAutorizadasOuCanceladas(velta::db::Dataset& query, const std::string& antes,
                                 const std::string& depois);

// The PDF at the document server's address (only this server's addresses
// are fetched), kept under nomeArquivo in a private temporary folder; raises
// when the body is not a PDF.
std::string BaixarPdfServidor(TManagerEdoc& manager, const std::string& endereco,
                              const std::string& nomeArquivo);
