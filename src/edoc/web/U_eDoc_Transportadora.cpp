// The web-API console's carrier e-mail of a load after a send and on the
// e-mail resend of the load page: the run both consoles share
// (edoc/common/EmailTransportadora), messages without attachments; the load
// page's spreadsheet export, the server printer chosen and an invoice's
// company.

#include "edoc/common/EmailTransportadora.h"
#include "edoc/common/TX2NFe.h"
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

void TF_eDoc::impressoraEdocSelecionada(std::string& impressora) {
    impressora = chkUtilizarGerenciador.Checked() && cmbImpressoras.ItemIndex() > 0
                     ? cmbImpressoras.Text()
                     : std::string();
}

double TF_eDoc::EmpresaDaNota(double id_nota_fiscal) {
    return EmpresaNotaFiscal(id_nota_fiscal);
}
