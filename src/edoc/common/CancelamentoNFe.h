#pragma once

// The cancellation of an NF-e as both electronic-document consoles do it in
// the database: the answers of the cancel dialog, the selection check, the
// package call that cancels the invoice and the record of a cancellation the
// server or SEFAZ confirmed.

#include <functional>
#include <optional>
#include <string>

#include "platform/rtl/DateTime.h"

namespace velta::db {
class Dataset;
}

// The cancel dialog's answers, kept by a console until the next dialog.
struct DadosCancelamentoNFe {
    std::string justificativa;
    std::string motivo;
    int reimprime = 0;
    int recepcaoFisica = 0;
    int pedidoDestino = 0;
    bool confirmado = false;
    // The dialog read several documents with the barcode reader.
    bool variosDocumentosComLeitor = false;
};

// True when the invoice's order has items in a goods-return occurrence report.
bool NotaComOcorrenciaDevolucao(double id_nota_fiscal);

// The selection check before a cancellation (warns and answers false): rows
// with a goods-return occurrence are skipped with an information box; only
// authorised invoices; at least one; SCAN invoices only in the SCAN form
// (`formaAtual` answers the console's current form code); the closed
// slaughter date and the ICMS guides of the console.
bool SelecaoCancelamentoNFePermitida(velta::db::Dataset& selecao,
                                     const std::function<int()>& formaAtual, bool apuracaoFechada,
                                     bool existeGuiaRecolhimento);

// VELTA_NFE.PKG_NOTA_FISCAL.CANCELAR_NFE with the dialog's answers (no
// commit of its own). A blank justification becomes the invoice's stored one
// (`justificativaNota`), else "Erro na Digitação da Nota Fiscal", and stays
// in `dados`. The reception and destination order: none when both the
// dialog's and the row's are below 1, the row's when the dialog read several
// documents, else the dialog's. Errors are raised in the database's wording.
void CancelarNFeNoBanco(DadosCancelamentoNFe& dados, int id_nota_fiscal,
                        velta::rtl::TDateTime data_cancelamento,
                        const std::optional<std::string>& justificativaNota, int recepcaoDaLinha,
                        int pedidoDestinoDaLinha);

// The confirmed cancellation on the invoice, in replication mode, committed:
// situation 'C', protocol, date ('dd/MM/YYYY HH24:MI:ss') and, when given,
// the cancellation XML (none: the stored one stays).
void GravarNFeCancelada(double id_nota_fiscal, const std::string& protocolo,
                        const std::string& dataCancelamento,
                        const std::optional<std::string>& xmlCancelamento);

// The cancellation of an invoice of a company without electronic invoices
// (its `situacao`; empty when not found): only a printed one ("A"), else the
// warning; once the cancel dialog was `confirmado`, `cancelarNoBanco` in a
// transaction (the caller's when open) that is committed. An error rolls it
// back, shows the error box (not under the country code 5860) and is raised
// again with its text.
void CancelarNotaSemEdoc(const std::string& situacao, bool confirmado,
                         const std::function<void()>& cancelarNoBanco);
