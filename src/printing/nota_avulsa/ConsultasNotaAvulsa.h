#pragma once

// The per-note look-ups of the Velunor standalone forms, each with the
// form's program tag: the items with their product's unit and fiscal
// classification (SEQ_NOTA), the receivable titles in due-date order
// (SEQUENCIAL_NOTA_SAIDA), the ICMS-group observations (sequencial_nota),
// the ICMS tax lines (SEQUENCIAL_NOTA_SAIDA) and the distinct fiscal
// classifications (SEQ_NOTA).

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "printing/nota_saida/NotaVelunor.h"

namespace velta::db {
class Query;
}

namespace velta::printing {

// A standalone item (NS) joins its product (P) by code: the item keeps the
// code as a number, the product as a text. The join compares the item's
// code as a text (P.CODIGO_PRODUTO = TO_CHAR(NS.CODIGO_PRODUTO)), so the
// product is found through its code's index; compared as numbers, every
// product would be read for each item.

std::string SqlItens(const char* tag);
// The same with the item's own unit, and only the items of `tipo` ('P'
// products, 'S' services) when given.
std::string SqlItens(const char* tag, bool unidadeDoItem, const char* tipo = nullptr);
std::string SqlTitulos(const char* tag);
std::string SqlObservacoesIcms(const char* tag);
// The same with more columns after OBSERVACAO (", 0 ID, ...").
std::string SqlObservacoesIcms(const char* tag, const char* colunas);
std::string SqlResumo(const char* tag);
std::string SqlClassificacoes(const char* tag);

// Opens `q` with `sql`, its parameter `parametro` the note's key.
void AbreDaNota(db::Query& q, const db::Query& nota, const std::string& sql, const char* parametro);

// The queries a run opens again for each of its notes, kept by name from
// note to note: a text is set (and its parameters read) only when it
// changes, and the statement and the fields of the last open serve the
// next.
class ConsultasDaNota {
public:
    ConsultasDaNota();
    ~ConsultasDaNota();
    ConsultasDaNota(const ConsultasDaNota&) = delete;
    ConsultasDaNota& operator=(const ConsultasDaNota&) = delete;

    // The query `nome`, made on first use.
    db::Query& Consulta(const std::string& nome);
    // The query `nome`, closed, holding `sql`.
    db::Query& ComTexto(const std::string& nome, std::string_view sql);
    // The query `nome` with `sql` opened on the note (`parametro` its key).
    db::Query& Abre(const std::string& nome, const db::Query& nota, std::string_view sql,
                    const char* parametro);

private:
    struct Guardada;
    Guardada& Guarda(const std::string& nome);
    std::map<std::string, std::unique_ptr<Guardada>, std::less<>> consultas_;
};

// The run's query `nome` with `sql` opened on the note where the run keeps
// them, else `local` made and opened for the call.
db::Query& AbreDaNota(ConsultasDaNota* consultas, std::optional<db::Query>& local,
                      const std::string& nome, const db::Query& nota, const std::string& sql,
                      const char* parametro);

// The run's query `nome` holding `sql` where the run keeps them, else
// `local` made for the call; closed, its parameters to be set.
db::Query& ConsultaComTexto(ConsultasDaNota* consultas, std::optional<db::Query>& local,
                            const std::string& nome, std::string_view sql);

// Only the letters a to z become capitals.
std::string MaiusculasAZ(std::string texto);

// The firm names of the Velunor forms' origin line that are settings.
extern const char* const kConfiguracaoRazaoVelunor;
const std::vector<LayoutVelunor::RazaoFixa>& RazoesFixasVelunor();

// "MERCADORIA PRODUZIDA POR <firm> SIF <sif>" of the note.
std::string LinhaOrigem(const db::Query& nota,
                        const std::vector<LayoutVelunor::RazaoFixa>& razoesFixas);

}  // namespace velta::printing
