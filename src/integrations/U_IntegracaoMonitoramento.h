#pragma once

// U_IntegracaoMonitoramento: the SOAP trip service of the companies whose
// trip integration is layout "R" (UTILIZA_MONITORAMENTO_VIAGEM 1): a billed
// load's trip imported (ImportarViagem) and cancelled (CancelarViagem),
// with what was sent, what came back, the monitoring status and the
// provider's trip id recorded on the load. The electronic-document consoles
// call it after authorising and after cancelling invoices.
//
// Settings (environment): VELTA_VIAGEM_SOAP_NAMESPACE, the service's
// namespace (default "http://tempuri.org"; the SOAPAction of an operation
// is the namespace, "/" and its name); VELTA_VIAGEM_SOAP_TIMEOUT_MS (30 s).
// The web-service password (PARAMETROS.WEB_SERVICE_SENHA) is sent, never
// stored, logged or shown.

#include <string>

namespace velta::ui {
class RichEdit;
}

enum class TServico { ImportarViagem, CancelarViagem };

// Sends the load's trip. Codigo: the provider's trip id when accepted, its
// own value (below 1) when refused, -1 when nothing was sent or the
// acceptance could not be recorded. Mensagem: "<Id> - <Mensagem>" after a
// call; a parameter message; "Falha no envio do XML. Erro: ..."; empty for
// a company without layout "R". With Grava the outcome is written on the
// load (outside the caller's transaction).
void EnviaViagemMonitoramento(std::string& XMLEnvio, std::string& XMLRetorno, int& Codigo,
                              std::string& Mensagem, bool Grava, double Romaneio, double Empresa);

// Cancels the provider's trip IdViagem (the load's PROTOCOLO_ENVIO_MONI) of
// the load Identificador; with Grava an accepted cancellation sets the
// load's status "C".
void CancelaViagemMonitoramento(int IdViagem, const std::string& Identificador,
                                const std::string& Cnpj, std::string& Mensagem, bool Grava,
                                int& Codigo, std::string& XMLRetorno, double Empresa);

// One coloured progress line (bold unless black) in a rich-text log.
void AdicionaLogViagem(velta::ui::RichEdit& log, const std::string& texto, int cor);
