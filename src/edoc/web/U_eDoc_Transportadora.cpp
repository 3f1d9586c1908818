// The web-API console's carrier e-mail of a load after a send and on the
// e-mail resend of the load page: the run both consoles share
// (edoc/common/EmailTransportadora), messages without attachments; and the
// load page's spreadsheet export.

#include "edoc/common/EmailTransportadora.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/Controls.h"

using namespace velta;

void TF_eDoc::EnviarEmailTransportadora(db::Query& query) {
    ConsultasTransportadora c{Q_Transportadora, qryAutoTexto, Q_DadosEmailTransp,
                              [this](const std::string& texto, int cor) { exibirLog(texto, cor); }};
    ::EnviarEmailTransportadora(c, query);
}

void TF_eDoc::btnExportaRomaneioExcelClick(ui::Component* /*Sender*/) {
    if (Q_Romaneio.Active() && !Q_Romaneio.IsEmpty())
        ExportaGridExcel(cxGridRomaneio);
}
