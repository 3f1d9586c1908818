#pragma once

// U_IntegracaoSafeTrace: the traceability record of a billed load's orders
// sent to the SafeTrace service. For each qualifying order (its company
// integrates, its client group has a client active on the service) the
// record of its boxes and of the slaughtered animals they came from is
// built, stored (VELTA_VEN.SAFETRACE, SAFETRACE_PEDIDO) and handed to the
// send plug-in; a failure leaves the load "P" and queues a notification
// e-mail. The plug-in is a shared library loaded only from the absolute
// path of the setting VELTA_SAFETRACE_PLUGIN (PluginSafeTrace.h). The
// service password (PARAMETROS.SENHA_SAFE_TRACE) goes to the plug-in only:
// never logged, mailed or stored.

#include <string>

namespace velta::ui {
class RichEdit;
}

// Sends the orders of load `Romaneio`; returns when they were sent or when
// the company does not integrate. Raises a parameter message, or "Falha no
// envio do XML. Erro: ..." after marking the load "P" and queueing the
// notification. `Texto` is only cleared; with `Gera` each order's XML is
// generated and stored before it is sent.
void EnviaRomaneioSafeTrace(std::string& Texto, bool Gera, double Romaneio, double Empresa);

// One coloured progress line (bold unless black) in a rich-text log.
void AdicionaLogSafeTrace(velta::ui::RichEdit& log, const std::string& texto, int cor);
