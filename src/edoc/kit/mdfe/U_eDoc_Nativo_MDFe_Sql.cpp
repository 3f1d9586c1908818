// The cargo-manifest queries of the kit console: the MDF-e list and the
// marked manifests, the manifests of a load or trip and the manifests
// holding a document.

#include "edoc/common/ConsultasMDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasMDFe() {
    sqlListaMDFe_ = sqlListaMDFe();
    Q_MDFe.SQL().SetText(sqlListaMDFe_);
    Q_Viagem.AfterScroll = [this](db::Dataset& d) { Q_ViagemAfterScroll(d); };
    Q_MDFe.SetUpdateObject(&UPD_MDFe);
    Q_MDFe.SetCachedUpdates(true);
    Q_MDFe.AfterOpen = [this](db::Dataset& d) { Q_MDFeAfterOpen(d); };
    sqlConsultasMDFe(Q_MDFeSelecionado, Q_MDFeRomaneioViagem, Q_VerificaFatVia_MDFe,
                     Q_MDFeDocumentos);
}
