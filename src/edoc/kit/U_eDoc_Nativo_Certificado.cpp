// The digital certificate's expiry warning of the kit console.

#include "edoc/common/ControlesConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Reads the certificate's expiry date from the kit component of the given document type and shows
// it in the form's labels. The shared function avisoVencimentoCertificado then decides, from that
// date and a window in days, whether a warning replaces the empty caption.
void TF_eDoc_Nativo::VerificaVencimentoCertificado(const std::string& tipoDocumento) {
    try {
        lblInfoCertificado.SetCaption("");
        // The window falls back to 50 days when the parameter query is closed or has no row, so
        // the check also works before the parameters are loaded.
        const int janela =
            Q_Parametros.Active() && !Q_Parametros.IsEmpty()
                ? static_cast<int>(Q_Parametros.FieldByName("QTD_DIAS_NOTIFICACAO").AsFloat())
                : 50;
        // NFS-e has no kit component here: it reads no date.
        fiscalkit::TspdComponent* componente = nullptr;
        if (tipoDocumento == "cte")
            componente = spdCTe.get();
        else if (tipoDocumento == "mdfe")
            componente = spdMDFe.get();
        else if (tipoDocumento == "nfe")
            componente = spdNFe.get();
        // A type that matched none of the three leaves the pointer null; the empty text then leads
        // to the "não encontrada" caption instead of a null access.
        const std::string data = componente != nullptr
                                     ? rtl::DateTimeToStr(componente->GetVencimentoCertificado())
                                     : std::string();
        if (data.empty()) {
            lblInfoCertificado.SetCaption("Data de Validade do Certificado não encontrada!");
            return;
        }
        lblInfoDataCertificado.SetCaption(data);
        const std::string aviso = avisoVencimentoCertificado(data, janela);
        if (!aviso.empty()) {
            lblInfoCertificado.SetCaption(aviso);
            lblInfoDataCertificado.Font().FontColor = clRed;
        }
    } catch (const std::exception& e) {
        // The failure ends in this message box and does not reach the caller.
        MessageDlg(
            std::string("Não foi possível localizar o certificado digital. Favor verifique o "
                        "parâmetro \"caminho do certificado\"!\r") +
                e.what(),
            MsgDlgType::mtError, mbOK);
    }
}
