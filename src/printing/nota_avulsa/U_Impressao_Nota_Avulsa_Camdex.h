#pragma once

// The Camdex standalone-invoice form: a selection whose highest company is 6
// goes whole to the Camdex Quimica form; otherwise 12 item lines a form
// (11 after a carried total), the component's set-up after the job opens,
// product lines with values and text lines of 140 characters without.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_camdex(velta::ui::Component* owner,
                                  velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_camdex(
    void* owner, void* RDprint);
