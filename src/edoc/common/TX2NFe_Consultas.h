#pragma once

// What the parts of the NF-e TX2 builder share about their kept queries.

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
