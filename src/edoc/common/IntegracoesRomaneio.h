#pragma once

// The outside hooks of a load's invoices after a send, as both
// electronic-document consoles run them: the trip sent to the carrier's
// monitoring service once none of its notes is pending (and its monitoring
// cancelled when none is left authorised), the loads of clients on the
// traceability service and the trip integration of the loads under key 14.
// The monitoring and traceability senders are not part of this
// installation: a load that asks for them gets the failure line in red,
// never a success.

#include <functional>
#include <string>

#include "edoc/common/IntegracoesPagamento.h"

namespace velta::db {
class Query;
}

// The monitored loads of the selected invoices (key 1) in status "P".
void EnviarXMLViagensMonitoramento(velta::db::Query& romaneios, const LogIntegracao& log);
// The monitored loads in status "A" or "M" with no note left authorised.
void CancelarViagensMonitoramento(velta::db::Query& romaneios, const LogIntegracao& log);
// The invoiced loads of the selection's clients active on the traceability
// service.
void EnviarRomaneiosSafeTrace(velta::db::Query& romaneios, const LogIntegracao& log);
// What sends one load through the trip-monitoring console (company, load):
// whether the provider accepted the trip, and the console's log text.
struct EnvioViagemMonitoramento {
    bool viagemFaturada = false;
    std::string log;
};
using EnviaViagemMonitoramento =
    std::function<EnvioViagemMonitoramento(double codigoEmpresa, double romaneio)>;

// The trip integration of the loads under key 14 whose company integrates
// trips (layouts "T" and "A") and that have no pending note, each sent by
// `envia`; without it the console is not available to the caller and each
// load gets the failure line.
void IntegrarMonitoramentoViagens(velta::db::Query& romaneios, const LogIntegracao& log,
                                  double codigoEmpresa = 0,
                                  const EnviaViagemMonitoramento& envia = {});
// The company's trip-integration layout ("T", "A", ...) when it uses the
// trip monitoring; empty otherwise.
std::string LayoutIntegracaoMonitoramento(double codigoEmpresa);
