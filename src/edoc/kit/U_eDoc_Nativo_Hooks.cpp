// The console's outside hooks of a load: the trip sent to the carrier's
// monitoring service once none of its notes is pending, and cancelled when
// none is left authorised; the loads of clients on the traceability
// service; the reclassification webhook told when a load's billing is
// undone. Trips go to the SOAP trip service (U_IntegracaoMonitoramento),
// loads of traceability clients to the SafeTrace sender
// (U_IntegracaoSafeTrace); a load that fails gets the failure line in red.

#include <functional>

#include "edoc/common/DesfazerFaturamento.h"
#include "edoc/common/IntegracoesRomaneio.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/Rotinas.h"
#include "integrations/U_IntegracaoMonitoramento.h"
#include "integrations/U_IntegracaoSafeTrace.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

LogIntegracao LogDoConsole(TF_eDoc_Nativo& f) {
    return [&f](const std::string& texto, int cor) { f.exibirLog(texto, cor); };
}

}  // namespace

void TF_eDoc_Nativo::enviarXMLViagensMonitoramento() {
    EnviarXMLViagensMonitoramento(Q_RomaneioEnvioXMLMonitoramento, LogDoConsole(*this),
                                  EnviaViagemNoMonitoramento);
}

void TF_eDoc_Nativo::BtnMonitoramentoClick(Component* /*Sender*/) {
    if (!BtnMonitoramento.Enabled())
        return;
    if (MessageDlg("Confirma o envio do XML Viagem para Monitoramento?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    selecionarNFe();
    enviarXMLViagensMonitoramento();
}

void TF_eDoc_Nativo::cancelarViagensMonitoramento() {
    CancelarViagensMonitoramento(Q_RomaneioEnvioXMLMonitoramento, LogDoConsole(*this),
                                 CancelaViagemNoMonitoramento);
}

void TF_eDoc_Nativo::enviarRomaneiosSafeTrace() {
    EnviarRomaneiosSafeTrace(Q_RomaneioXMLSafeTrace, LogDoConsole(*this), EnviaRomaneioNoSafeTrace);
}

void TF_eDoc_Nativo::enviarReclassificacaoWebhook(const std::string& id,
                                                  const std::string& operacao) {
    EnviarReclassificacaoWebhook(id, operacao);
}
