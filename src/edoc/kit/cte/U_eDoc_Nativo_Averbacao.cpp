// The endorsement of the CT-e's cargo insurance at the insurer: the "Averbar
// Seguro" buttons and the step after a CT-e sending, cancellation or
// resolve. Each answer is recorded on the CT-e's insurance rows, its trip
// orders' insurance and the insurance list of the MDF-e that carry it, one
// transaction per CT-e, so that an accepted protocol survives a later
// failure. A CT-e the insurer refused, or could not be asked about, is left
// pending and the next one is tried. Cancelled CT-e whose endorsement
// cancellation is still pending at an insurer that retries are sent again
// on every run.

#include <vector>

#include "edoc/common/AverbacaoConsoles.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/cte/U_AverbacaoSeguro.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

void TF_eDoc_Nativo::montarAverbacao() {
    for (Button* b : {&btnAverbarSeguro, &btnAverbarSeguroManual}) {
        b->SetCaption("Averbar Seguro");
        b->OnClick = Bind(this, &TF_eDoc_Nativo::btnAverbarSeguroClick);
    }
    btnAverbarSeguro.SetParent(&pnlViagemBotoes);
    btnAverbarSeguro.SetBounds(266, 3, 110, 25);
    btnAverbarSeguroManual.SetParent(&TabSheetCTe);
    btnAverbarSeguroManual.SetAlign(Align::alBottom);
    btnAverbarSeguroManual.SetHeight(25);

    Q_CtePendenteAverbacaoSeguro.SQL().SetText(SqlCtePendenteAverbacaoSeguro());
}

void TF_eDoc_Nativo::btnAverbarSeguroClick(Component* /*Sender*/) {
    if (FSemControle) {
        MessageDlg(
            "Atenção! \"Não poder ser efetuada a Averbação do Documento Fiscal\"! Processo sem "
            "Controle.",
            MsgDlgType::mtWarning, mbOK);
        rtl::Abort();
    }
    RichProgresso.Clear();
    exibirLog("Iniciando processo de Averbação Seguro CTe...", kCorLogPadrao);
    try {
        processarAverbacaoCTe(*selecionarCTe());
    } catch (const std::exception&) {
        // Already in the log.
    }
}

ConsultasAverbacao TF_eDoc_Nativo::consultasAverbacao() {
    return {Q_CtePendenteAverbacaoSeguro, Q_CTeSelecionado,
            [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
            [this](db::Query& q) { remarcarSelecao(q); }};
}

void TF_eDoc_Nativo::processarAverbacaoCTe(db::Query& query) {
    ConsultasAverbacao c = consultasAverbacao();
    ProcessarAverbacaoCTe(c, query);
}

db::Query* TF_eDoc_Nativo::selecionarCTeAverbacaoPendente() {
    ConsultasAverbacao c = consultasAverbacao();
    return SelecionarCTeAverbacaoPendente(c);
}

void TF_eDoc_Nativo::averbarDocumentosCTe(db::Dataset& query) {
    ConsultasAverbacao c = consultasAverbacao();
    AverbarDocumentosCTe(c, query);
}

void TF_eDoc_Nativo::gravarRetornoAverbacao(const TXMLAverbacao& retorno, bool cancelamento,
                                            double id_cte) {
    GravarRetornoAverbacao(retorno, cancelamento, id_cte);
}
