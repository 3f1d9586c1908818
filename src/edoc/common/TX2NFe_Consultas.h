#pragma once

// What the parts of the NF-e TX2 builder share about their kept queries.

#include <string>
#include <vector>

#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"

namespace tx2nfe {

// Closes a kept query on every way out of a step.
struct Fechar {
    velta::db::Query& q;
    ~Fechar() { q.Close(); }
};

// Gives a kept query its SQL text the first time.
inline void Sql(velta::db::Query& q, const char* texto) {
    if (q.SQL().Text().empty())
        q.SQL().Add(texto);
}

}  // namespace tx2nfe

// The recipient's values the item rules take, with the company and model,
// of the invoices whose keys :NOTA_1 .. :NOTA_<notas> hold.
std::string TextoDestinatariosDoLoteTX2(int notas);
// The item query of those invoices, each with its values (:UF_k, :REGIME_k,
// :IE_k, :DEST_k, :FINAL_k, :EMPRESA_k, :MODELO_k), in invoice and item
// order: the columns of the one-invoice query, then the invoice's key, then
// the item key.
std::string TextoItensDoLoteTX2(int notas);
// Which groups the items of those invoices may have, one row per group and
// item ("C" container registrations, "I" indirect exports, "D" a drawback
// number on the order's item, "O" fuel origins, "P" a presumed credit), and
// the invoices themselves, item 0 ("E" inbound: an import declaration; "X"
// the export place; "B" the contributor's observations; the references:
// "c" a complemented inbound invoice, "V" documents given back, "e" and
// "s" the documents of an inbound or outbound note, "p" producers'
// invoices, "r" an inbound return; "T" a card transaction of its order; an
// invoice's indirect exports are its items' "I" rows): the rows and
// conditions of each group's query that do not depend on the text, so that
// without a row there is no such group. And, as the text reads them, its
// items of tax situation 900 ("9") and of the single-phase ones ("M").
std::string TextoPartesDoLoteTX2(int notas);
