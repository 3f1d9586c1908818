/*
 * Has the bills selected, then gives ImprimeDuplicatasTexto a layout that fills a bill's lines by
 * number from the current row.
 */
#include "printing/duplicata/U_Impressao_Duplicata_Quessado.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "printing/duplicata/Duplicatas.h"
#include "printing/nota_saida/ImpressaoNotaSaida.h"

using namespace velta;
using namespace velta::printing;

void impressao_duplicata_quessado(TF_Nota_Faturada** F_Nota_Faturada) {
    TF_Nota_Faturada& tela = **F_Nota_Faturada;
    SelecionaDuplicatasChave0(tela);
    ImprimeDuplicatasTexto(
        tela,
        [&tela](const db::Dataset& d, LinhasDuplicata& l) {
            auto texto = [&d](const char* campo) { return d.FieldByName(campo).AsString(); };
            // The client block starts after 47 blanks, at column 48.
            const std::string b47 = Brancos(47);
            l[8] = Brancos(90) + Data(d, "DATA_EMISSAO");
            l[11] = LinhaValores(d, 38, 9);
            l[16] = b47 + texto("RAZAO_SOCIAL");
            l[17] = b47 + texto("ENDERECO");
            // The gaps are fixed but the city is not, so the state moves with it: an 8-letter city
            // puts UF at column 67 (47 + 8 + 11 + 1).
            l[18] = b47 + rtl::Trim(texto("DESCRICAO")) + Brancos(11) + texto("UF") + Brancos(8) +
                    texto("CEP");
            l[19] = b47 + texto("DESCRICAO") + " - " + texto("UF");
            l[20] = b47 + texto("CGC") + Brancos(43) + texto("INSCRICAO_ESTADUAL");
            LinhasExtenso(l, tela, 22, 47);
        },
        true);
}

// Expects the address of the screen pointer, passed untyped.
void ex_impressao_duplicata_quessado(void* F_Nota_Faturada) {
    impressao_duplicata_quessado(static_cast<TF_Nota_Faturada**>(F_Nota_Faturada));
}
