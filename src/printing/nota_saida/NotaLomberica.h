#pragma once

// The engine of the Lomberica invoice forms (68 x 80 at 8 lpi, positions
// beyond column 80 kept as the form gives them): the notes of the screen's
// text list, each numbered under the table lock and printed in one job with
// 20 item lines a page and the running total carried to the next, then
// marked printed when the job was handed off. The two forms differ in the
// client document, the item columns and the print manager.

class TF_Nota_Faturada;

namespace velta::printing {

struct LayoutLomberica {
    // The newer form: the print manager, the property's CNPJ for the client
    // document, the IPI columns.
    bool novo = false;
};

void ImprimeNotasLomberica(TF_Nota_Faturada& tela, const LayoutLomberica& layout);

}  // namespace velta::printing
