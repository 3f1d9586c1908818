#pragma once

// The Lomberica standalone-invoice forms (68 x 80 at 17 cpi and 8 lpi, the
// form's positions past column 80 kept as it gives them): every note of the
// run addressed to the rural property the calling screen chose (its CNPJ
// when it has one), numbered under form control with six digits shown,
// items and ICMS-group observation lines 14 a form with the running total
// carried to the next. The newer form adds the items' IPI rate and value.

namespace velta::textprint {
class TextPrinter;
}
namespace velta::ui {
class Component;
}

namespace velta::printing {

struct LayoutNotaAvulsaLomberica {
    bool novo = false;
};

void ImprimeNotasAvulsasLomberica(ui::Component* owner, textprint::TextPrinter& rd,
                                  const LayoutNotaAvulsaLomberica& layout);

}  // namespace velta::printing
