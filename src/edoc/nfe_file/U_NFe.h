#pragma once

// TF_NFe (" Nota Fiscal Eletrônica"): the progress window of the web
// issuer's hand-off. gerarNFe takes up to 200 document keys of one kind
// ("F", "A", "DE", "DS", "FE", "ES", "EC") and, for a company whose issuer
// type is 2, writes the text hand-off file (one block per document, a copy
// of each block kept in VELTA_MAT.ARQUIVO_TEXTO_NFE or
// VELTA_MAT.ARQUIVO_TEXTO_NFE_ENTRADA); for issuer type 1 it only gathers
// the documents for the conference report and offers to open the issuer in
// the browser. Requested documents that gave no block are listed in
// TF_NFe_Msg.
//
// The caller creates the form into F_NFe, shows it, calls gerarNFe and
// releases the form afterwards. Failures are raised to the caller, which
// shows them through the error form.

#include <array>
#include <memory>
#include <string>

#include "platform/db/dataset/Query.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/StdCtrls.h"

namespace velta::report {
class Report;
}

// The document keys handed to gerarNFe (SEQUENCIAL_NOTA_SAIDA or
// SEQUENCIAL_NOTA_ENTRADA); the first `count` entries are used.
using TNronf = std::array<int, 200>;

struct TNFeParametros;
struct TNFeRelatorio;

class TF_NFe : public velta::ui::Form {
    VELTA_UI_CLASS("TF_NFe")
public:
    explicit TF_NFe(velta::ui::Component* AOwner, std::string name = "F_NFe");
    ~TF_NFe() override;

    velta::ui::Label lblBuscandoNFs{this, "lblBuscandoNFs"};
    velta::ui::Label lblMontandoNFe{this, "lblMontandoNFe"};
    velta::ui::Label lblGravandoNFe{this, "lblGravandoNFe"};
    velta::ui::ProgressBar GaugeProgressao{this, "GaugeProgressao"};

    // The working queries of a run: the document and item queries of the
    // kind, its referenced documents, the added-text rows and the titles.
    velta::db::Query Q_NF{"Q_NF"};
    velta::db::Query Q_NFItem{"Q_NFItem"};
    velta::db::Query Q_NF_Referenciadas{"Q_NF_Referenciadas"};
    velta::db::Query Q_infCpl{"Q_infCpl"};
    velta::db::Query Q_Titulo{"Q_Titulo"};

    // kind: "F" billed invoices of a load, "A" standalone invoices, "DE"
    // returns to suppliers, "DS" returns from clients, "FE" cattle
    // purchases, "ES" supplies inbound invoices, "EC" cooperative members'
    // invoices. nfini: first number of a renumbering (homologation, kind
    // "F"), -1 for none. funcaoEmissor 1: interactive run (progress window,
    // conference report, offer to open the issuer).
    void gerarNFe(const TNronf& nronf, int count, const std::string& tpnf, double nfini,
                  int funcaoEmissor);

    // The file written by the last run ("" when none), for the caller's
    // records and the tests.
    const std::string& ArquivoGerado() const { return arquivoGerado_; }

private:
    void Repinta();
    // Previews the conference report of the documents of key list 2; false
    // when it found none.
    bool MostraRelatorioConferencia();

    std::string arquivoGerado_;
};

extern TF_NFe* F_NFe;
