// The inbound-invoice header: where the invoice's related documents,
// attachments, returns and link lists are set up, opened and refreshed.

#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraVinculos() {
    ConfiguraDocumentosRelacionados();
    ConfiguraAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreVinculos() {
    AbreDocumentosRelacionados();
    AbreAnexos();
}

void TF_Nota_Entrada_Detalhe_Novo::EntraAbaVinculos() {
    if (PageControl1.ActivePage() == &tsDocumentosRelacionados)
        EntraAbaDocumentosRelacionados();
    if (PageControl1.ActivePage() == &tabAnexos)
        Q_NotaEntradaAnexosAfterScroll(Q_NotaEntradaAnexos);
}
