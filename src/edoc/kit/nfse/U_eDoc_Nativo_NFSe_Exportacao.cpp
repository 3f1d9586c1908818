// "Exporta XML" on the service-invoice page: the document server exports
// each selected invoice (its number, issue date and the company's town) and
// answers the address of the file, which is fetched only from that server
// and kept only when it is XML, as folder/<number>.xml.

#include <string>

#include "edoc/common/ExportacaoNFSe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Dialogs.h"

using namespace velta;

void TF_eDoc_Nativo::exportarXmlNFSe(db::Dataset& query, const std::string& pasta) {
    exibirLog("Recuperando XML", kCorLogPadrao);
    for (query.First(); !query.Eof(); query.Next()) {
        try {
            if (!Q_Parametros.Active())
                Q_Parametros.Open();
            ExportarXmlNFSe(*IdHTTP1, query.FieldByName("ID_NOTA_FISCAL").Value(),
                            Q_Parametros.FieldByName("CIDADE").AsString(),
                            Q_Parametros.FieldByName("CNPJ").AsString(), pasta);
        } catch (const rtl::EAbort&) {
            throw;
        } catch (const std::exception& e) {
            const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
            ui::MessageDlg(texto, ui::MsgDlgType::mtError, ui::mbOK);
            habilitarBotoesEdoc(true, false);
            throw rtl::Exception(texto);
        }
    }
}
