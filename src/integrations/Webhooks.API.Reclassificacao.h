#pragma once

// The reclassification webhook: posts a reclassification (a production
// order, an inbound invoice, the shipped products of a load, or a production
// order of a product with a composition) with its product pairs to the API
// "TavoroniWebhooks", resource "Reclassificacao", of the integration console.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/dataset/Query.h"
#include "platform/ui/Component.h"

class TReclassificacao : public velta::ui::Component {
    VELTA_UI_CLASS("TReclassificacao")
public:
    explicit TReclassificacao(velta::ui::Component* owner = nullptr,
                              std::string name = "Reclassificacao");

    // The document ("codigo_empresa", "data", "documento") and its product
    // pairs, both for the parameters id_reclassificacao and tipo ("OP",
    // "NF", "FAT", "EP"), on the shared connection.
    velta::db::Query TReclassificacao_;
    velta::db::Query TItemReclassificacao;

    // "OK" when posted (or when there is nothing to post), else the error
    // text or the error object of the console's client.
    std::string Post_Reclassificacao(std::string_view AId_Reclassificacao,
                                     std::string_view AOperacao,
                                     std::string_view ATipoReclassificacao,
                                     std::string_view AJsonRetorno);

    // The body of a post: the document's first row with "itens" appended;
    // nothing when the document has no row; raises "Não foi encontrado o item
    // para a Reclassificacao informada: " + id when it has no pair. The
    // queries run on the shared connection, inside the caller's transaction.
    std::optional<nlohmann::ordered_json> MontaCorpo(std::string_view AId_Reclassificacao,
                                                     std::string_view AOperacao,
                                                     std::string_view ATipoReclassificacao);

    // The current row as an object, one pair per column in column order:
    // texts as strings ("" for null), numbers as numbers (0 for null), dates
    // as "yyyy-mm-dd hh:nn:ss" (null for null). Nothing for an empty query.
    static std::optional<nlohmann::ordered_json> RegistroParaJson(velta::db::Query& query);
    // Every row, from the first; the query is left on the row it was on.
    static std::optional<nlohmann::ordered_json> RegistrosParaJson(velta::db::Query& query);
};
