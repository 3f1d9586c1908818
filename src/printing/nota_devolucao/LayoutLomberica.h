#pragma once

// The Lomberica continuous form of 68 lines of 137 columns at 17 cpi, shared
// by its two editions; the newer one moves the item columns and adds the
// IPI rate and value.

namespace velta::printing {

struct LayoutDevolucao;

LayoutDevolucao LayoutLomberica();

}  // namespace velta::printing
