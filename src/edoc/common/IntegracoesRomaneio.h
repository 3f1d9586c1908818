#pragma once

// The outside hooks of a load's invoices after a send, as both
// electronic-document consoles run them: the trip sent to the carrier's
// monitoring service once none of its notes is pending (and its monitoring
// cancelled when none is left authorised), the loads of clients on the
// traceability service and the trip integration of the loads under key 14.
// A caller without a sender gets the failure line in red for each load
// that asks for it, never a success.

#include <functional>
#include <string>

#include "edoc/common/IntegracoesPagamento.h"

namespace velta::db {
class Query;
}
namespace velta::ui {
class Component;
}

// What sends or cancels one load's trip at the SOAP trip service (load,
// its company, its sending protocol): the service's code (below 1 a
// failure) and its message.
struct RespostaViagemMonitoramento {
    int codigo = -1;
    std::string mensagem;
};
using OperaViagemMonitoramento = std::function<RespostaViagemMonitoramento(
    double romaneio, double codigoEmpresa, const std::string& protocolo)>;

// The monitored loads of the selected invoices (key 1) in status "P", each
// sent by `envia`; without it the sender is not available to the caller
// and each load gets the failure line.
void EnviarXMLViagensMonitoramento(velta::db::Query& romaneios, const LogIntegracao& log,
                                   const OperaViagemMonitoramento& envia = {});
// One load's trip cancelled at the trip-monitoring service (its protocol is
// the trip's id there).
RespostaViagemMonitoramento CancelaViagemNoMonitoramento(double romaneio, double empresa,
                                                         const std::string& protocolo);
// One load's trip sent to the trip-monitoring service and recorded on the
// load (a trip accepted but not recorded answers a code below 1).
RespostaViagemMonitoramento EnviaViagemNoMonitoramento(double romaneio, double empresa,
                                                       const std::string& protocolo);
// The monitored loads in status "A" or "M" with no note left authorised,
// each cancelled by `cancela` (the failure line without it).
void CancelarViagensMonitoramento(velta::db::Query& romaneios, const LogIntegracao& log,
                                  const OperaViagemMonitoramento& cancela = {});
// What sends one load's traceability record (load, its company); raises
// when it was not sent.
using EnviaRomaneioRastreabilidade = std::function<void(double romaneio, double codigoEmpresa)>;
// The invoiced loads of the selection's clients active on the traceability
// service, each sent by `envia` ("Envio do XML Concluído!" after it);
// without it, or when it fails, the load gets the failure line.
void EnviarRomaneiosSafeTrace(velta::db::Query& romaneios, const LogIntegracao& log,
                              const EnviaRomaneioRastreabilidade& envia = {});
// One load's traceability record generated and sent by the SafeTrace sender.
void EnviaRomaneioNoSafeTrace(double romaneio, double codigoEmpresa);
// What sends one load through the trip-monitoring console (company, load):
// whether the provider accepted the trip, and the console's log text.
struct EnvioViagemMonitoramento {
    bool viagemFaturada = false;
    std::string log;
};
using EnviaViagemConsole =
    std::function<EnvioViagemMonitoramento(double codigoEmpresa, double romaneio)>;

// The sender through a trip-monitoring console owned by `dono` and never
// shown: its send handler runs as its button would, then its log and its
// verdict are read back.
EnviaViagemConsole ConsoleMonitoramentoViagens(velta::ui::Component* dono);

// The trip integration of the loads under key 14 whose company integrates
// trips (layouts "T" and "A") and that have no pending note, each sent by
// `envia`; without it the console is not available to the caller and each
// load gets the failure line.
void IntegrarMonitoramentoViagens(velta::db::Query& romaneios, const LogIntegracao& log,
                                  double codigoEmpresa = 0, const EnviaViagemConsole& envia = {});
// The company's trip-integration layout ("T", "A", ...) when it uses the
// trip monitoring; empty otherwise.
std::string LayoutIntegracaoMonitoramento(double codigoEmpresa);
