#pragma once

// Client-specific print routines reached by name. A screen reads the name of
// the routine from configuration, looks it up among the library's own
// exported routines (case-sensitive, whole names) and calls it. Every call
// that cannot be made raises ErroCarregandoDll ("erro tratado"), which the
// screen turns into its own message.
//
// The exported print routines take pointer arguments, by family:
//   one argument   the address of the calling form's global variable
//                  (outbound invoices, trade bills, sanitary certificates,
//                  transit guides);
//   two arguments  (owner component, dot-matrix printing component) for the
//                  standalone invoices and return notes; (calling form,
//                  printing component) for the service invoice; (address of
//                  the slip query variable, address of the printing
//                  component variable) for the bank slips.
// A routine is only called with the arguments of its own family: a name of
// another family, or a name that is not one of the print routines, cannot be
// called.

#include <optional>
#include <string>
#include <string_view>

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

// The by-name call could not be made.
class ErroCarregandoDll : public velta::rtl::Exception {
public:
    ErroCarregandoDll() : velta::rtl::Exception("erro tratado") {}
};

// The argument forms of the exported print routines, and of the call sites
// (some sites pass a form no routine has: their calls never find one).
enum class TArgumentosImpressao {
    ReferenciaFormulario,       // (void* formVariable)
    DonoEImpressora,            // (void* owner, void* printer)
    FormularioEImpressora,      // (void* form, void* printer)
    ConsultaBoletoEImpressora,  // (void* slipQueryVariable, void* printerVariable)
    NotaEntrada,                // (void* form, void* printer, double invoice)
    ConsultaPedido,             // (void* orderQuery)
};

// The argument form of an exported print routine by its exact name; none for
// any other name.
std::optional<TArgumentosImpressao> ArgumentosRotinaImpressao(std::string_view nome);

// The address of the library's own exported routine `nome`, exactly as
// written. Raises ErroCarregandoDll for an empty name, when the library's
// module cannot be found, or when it exports no routine of that name.
void* EnderecoRotinaExportada(std::string_view nome);

// Looks the routine up and calls it with arguments of the given form (the
// second pointer only for the two-argument forms); raises ErroCarregandoDll
// when the name cannot be found or its routine has another argument form.
// Errors inside the routine propagate.
void ExecutaRotinaPorNome(std::string_view nome, TArgumentosImpressao forma, void* primeiro,
                          void* segundo = nullptr);
void ExecutaRotinaPorNome(std::string_view nome, void* formulario, void* impressora, double nota);

// Where routine names come from.
// A print-routine column of VELTA.CONFIG_VELTA (imprime_nota_saida,
// imprime_duplicata, imprime_certificado_inspecao, imprime_guia_transito,
// imprime_ctrc, imprime_nota_entrada) as trimmed text.
std::string NomeRotinaConfigurada(std::string_view coluna);
// The bank's slip routine (VELTA_FIN.BANCO.PROCEDURE_IMPRIME_BOLETO) as stored.
std::string NomeRotinaBoletoBanco(const velta::rtl::Variant& codigoBanco);

// The screens that print by name, each with its own message.
enum class TLocalImpressao {
    NotaSaida,             // invoiced-notes screen: invoices
    Duplicata,             // invoiced-notes screen and e-document consoles: trade bills
    CertificadoSanitario,  // certificate and guide print form
    GuiaTransito,
    Conhecimento,      // road freight bill printing
    NotaEntrada,       // inbound invoice printing
    BoletoBanco,       // bank slips of the billed-invoices print dialog
    ExportacaoPedido,  // per-order export after billing
};

// Shows the site's message for a call that could not be made.
void MostraErroImpressaoPorNome(TLocalImpressao local);

// A site's by-name call with the site's arguments: ErroCarregandoDll shows
// the site's message and answers false; every other error propagates. True
// when the routine ran. The inbound invoice site passes (form, printer,
// invoice number); the bank-slip site two pointers; every other site one.
bool ImprimePorNome(TLocalImpressao local, std::string_view nome, void* primeiro,
                    void* segundo = nullptr);
bool ImprimePorNome(TLocalImpressao local, std::string_view nome, void* formulario,
                    void* impressora, double nota);
