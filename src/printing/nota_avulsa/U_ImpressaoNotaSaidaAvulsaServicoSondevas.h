#pragma once

// The Sondevas standalone service invoice (64 x 165, 20 cpi, 8 lines per
// inch): the notes of the calling screen's note dataset, each continued on
// a new page under its header once its items pass row 45; the note's
// electronic-document row becomes "A" once the job was handed to the
// printer (never for a preview).

#include <vector>

namespace velta::db {
class Query;
}
namespace velta::textprint {
class TextPrinter;
}

// What the calling screen hands over: its datasets in the order of its
// members: the notes, their items and their service taxes (both with the
// parameter sequencial_nota_saida).
class TelaNotaServicoAvulsa {
public:
    virtual ~TelaNotaServicoAvulsa() = default;
    virtual std::vector<velta::db::Query*> DatasetsImpressao() = 0;
};

void impressao_nota_saida_avulsa_servico_Sondevas(TelaNotaServicoAvulsa& tela,
                                                  velta::textprint::TextPrinter& RDprint);

// (the calling screen, its printing component)
extern "C" __attribute__((visibility("default"))) void
ex_impressao_nota_saida_avulsa_servico_Sondevas(void* tela, void* RDprint);
