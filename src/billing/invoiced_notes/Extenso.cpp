/*
 * Spells an amount out in words each time it is set, so currency words changed afterwards take
 * effect at the next SetValue.
 */
#include "billing/invoiced_notes/Extenso.h"

#include "platform/rtl/AmountInWords.h"

TExtenso::TExtenso(velta::ui::Component* owner, std::string name)
    : velta::ui::Component(owner, std::move(name)) {
    SetValue(velta::rtl::Currency());
}

void TExtenso::SetValue(velta::rtl::Currency value) {
    value_ = value;
    text_ = velta::rtl::AmountInWords(value,
                                      {MoedaSingular, MoedaPlural, CentavoSingular, CentavoPlural});
}
