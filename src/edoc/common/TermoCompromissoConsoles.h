#pragma once

// The term of commitment of the loads of a console's invoices: a document
// model of the company's sales parameters (ID_DOCUMENTO_TERMO_COMPROMISSO)
// printed through the document-model printer with the loads of the selected
// invoices, as both electronic-document consoles print it.

#include <functional>

namespace velta::db {
class Query;
}

// `parametrosVendas` open on the company; without a model: the warning and
// an abort. Otherwise `selecionar` fills key 1 with the invoices and the
// distinct loads of those invoices (one a line) go to the model's
// SEQUENCIAL_ROMANEIO; no load: nothing.
void ImprimirTermoCompromisso(velta::db::Query& parametrosVendas,
                              const std::function<void()>& selecionar);
