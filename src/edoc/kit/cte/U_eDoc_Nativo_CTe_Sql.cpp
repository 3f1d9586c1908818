// The freight-document queries of the kit console: the CT-e and trip lists,
// the marked CT-e, the load's trips and the CT-e's invoices.

#include "edoc/common/ConsultasCTe.h"
#include "edoc/kit/U_eDoc_Nativo.h"

using namespace velta;

void TF_eDoc_Nativo::montarConsultasCTe() {
    Q_Romaneio.AfterScroll = [this](db::Dataset& d) { Q_RomaneioAfterScroll(d); };
    sqlConsultasCTe(Q_Cte, UPD_Cte, Q_Viagem, UPD_Viagem, Q_ViagemCteNfe, Q_CTeSelecionado,
                    Q_VerificaFat_NFe_CTe);
    sqlNotaDoCTe(Q_buscaNotaporCte);
}
