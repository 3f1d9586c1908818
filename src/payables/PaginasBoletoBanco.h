#pragma once

// The bank-slip pages and the utility-and-tax pages of the paying banks'
// tabs: which controls each uses and which modality codes check its code.

#include <vector>

namespace velta::payables {

struct PaginaBoletoBanco {
    int banco;
    int leiaute;             // for 237: 1 "CNAB 240", 0 any other; -1 the rest
    const char* codigo;      // barcode or typed-line edit (bound to nothing)
    const char* grupo;       // " Tipo Lay-Out ": 0 barcode, 1 typed line
    const char* rotulo;      // label beside the code edit
    const char* grade;       // field grid
    const char* valor;       // value edit of the grid
    const char* tipo;        // barcode-type edit
    const char* psqTipo;     // its search button
    const char* lblTipo;     // its description
    const char* bancoForn;   // the tab's payee-bank edit
    const char* codigos;     // modality codes that check the code
    bool santander = false;  // writes CODIGO_BARRA_BOLETO after the checks
    // The layout group whose click this page's group runs (its label).
    const char* grupoClique = nullptr;
    const char* rotuloClique = nullptr;
    // The payee bank's name label; `erroBancoNaoCapturado`: its look-up errors
    // reach the error form instead of leaving the label empty.
    const char* nomeBanco = nullptr;
    bool erroBancoNaoCapturado = false;
};
const std::vector<PaginaBoletoBanco>& PaginasBoletoBanco();

struct PaginaContaTributoBanco {
    int banco;
    int leiaute;
    const char* codigo;
    const char* blocos[4];
    const char* grupo;
    const char* vencimento;
    const char* valor;
    const char* limpaCodigo;
    const char* limpaBlocos;
    bool santander = false;  // also VALOR_DOCUMENTO
};
const std::vector<PaginaContaTributoBanco>& PaginasContaTributoBanco();

}  // namespace velta::payables
