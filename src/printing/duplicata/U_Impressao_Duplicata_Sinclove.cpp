/*
 * Selects the bills first, then passes a layout callback that fills the numbered lines of each
 * bill from the row it is given.
 */
#include "printing/duplicata/U_Impressao_Duplicata_Sinclove.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;

// The titles are marked printed once the file reached the printer.
void impressao_duplicata_sinclove(TF_Nota_Faturada** F_Nota_Faturada) {
    TF_Nota_Faturada& tela = **F_Nota_Faturada;
    SelecionaDuplicatasChave0(tela);
    ImprimeDuplicatasTexto(
        tela,
        [&tela](const db::Dataset& d, LinhasDuplicata& l) {
            auto texto = [&d](const char* campo) { return d.FieldByName(campo).AsString(); };
            // Shared indent of the client block, whose texts begin at column 48.
            const std::string b47 = Brancos(47);
            l[6] = Brancos(90) + Data(d, "DATA_EMISSAO");
            l[10] = LinhaValores(d, 38, 9);
            l[17] = b47 + texto("RAZAO_SOCIAL");
            l[18] = b47 + texto("ENDERECO");
            // Only the city is trimmed and the gap is constant, so UF follows the city's length: 8
            // letters put it at column 110 (47 + 8 + 54 + 1).
            l[19] = b47 + rtl::Trim(texto("DESCRICAO")) + Brancos(54) + texto("UF");
            l[20] = b47 + texto("DESCRICAO") + " - " + texto("UF") + Brancos(43) + texto("CEP");
            l[21] = b47 + texto("ENDERECO");
            l[22] = b47 + texto("CGC") + Brancos(43) + texto("INSCRICAO_ESTADUAL");
            LinhasExtenso(l, tela, 25, 47);
        },
        true);
}

// The untyped argument must be the address of a screen pointer; the cast does not check it.
void ex_impressao_duplicata_sinclove(void* F_Nota_Faturada) {
    impressao_duplicata_sinclove(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
