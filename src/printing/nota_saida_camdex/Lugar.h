#pragma once

namespace velta::printing {

// A place on a form of the Camdex family; row 0: the form has no such box.
struct Lugar {
    int linha = 0;
    int coluna = 0;
};

}  // namespace velta::printing
