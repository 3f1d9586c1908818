#pragma once

// What the sanitary-certificate and transit-guide print dialog reads of the
// console that opens it: the console's selected documents, standing on the
// document to print. The dialog takes the row's company (CODIGO_EMPRESA),
// the outbound note's key (SEQUENCIAL_NOTA) and number (NUMERO_DOCUMENTO),
// and the issuing company's town and state (CIDADE) and legal name
// (NOME_EMPRESA). Both e-document consoles offer it, and so does the host's
// print option; the dialog finds it as its owner.

namespace velta::db {
class Query;
}  // namespace velta::db
namespace velta::ui {
class Component;
}

class ConsoleCertificados {
public:
    virtual ~ConsoleCertificados() = default;
    virtual velta::db::Query& SelecaoCertificados() = 0;
};

// The certificate and guide dialog (TF_Rel_Nota_Avulsa_Certificado_Inspecao)
// for each document of the selection, from the first: the selection stands
// on the document, the dialog is created owned by the console, shown
// modally and released. Raises velta::rtl::Exception when the program holds
// no such dialog.
void ImprimeCertificadosSelecao(velta::ui::Component& console, velta::db::Query& selecao);
