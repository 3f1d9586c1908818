#pragma once

// The Quessado standalone-invoice form, on the page the screen's component
// has, after the screen's print dialog and in the component's preview: a
// note not yet printed takes the company's next number under the lock when
// controla_formulario is 0, stored with its mark once the job was printed
// from the preview; 14 item lines a sheet carried over; the company's print
// parameters choose the "XX" mark, the IPI columns and the foot's
// transport-service block or ICMS table.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

void impressao_nota_avulsa_quessado(velta::ui::Component* owner,
                                    velta::textprint::TextPrinter& RDprint);

// (the calling screen or another owner, its printing component)
extern "C" __attribute__((visibility("default"))) void ex_impressao_nota_avulsa_quessado(
    void* owner, void* RDprint);
