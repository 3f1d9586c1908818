#pragma once

// What a standalone-invoice layout reads of the screen that calls it (the
// owner component it is given): the rural property chosen on the screen, the
// return in view and the answer of the screen's print dialog. An owner that is not such a
// screen leaves the printer choice to the library's own print dialog.

#include "platform/rtl/Variant.h"

class TelaNotaAvulsa {
public:
    virtual ~TelaNotaAvulsa() = default;
    // The screen's chosen rural property (id_propriedade_rural); Null for none.
    virtual velta::rtl::Variant IdPropriedadeRural() const = 0;
    // The return (goods return) the screen shows; Null for none.
    virtual velta::rtl::Variant IdDevolucao() const { return velta::rtl::Variant::Null(); }
    // PrintDialog1.Execute: true when the person confirmed the printer.
    virtual bool ConfirmaImpressora() = 0;
};
