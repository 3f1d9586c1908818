// The hooks of a load after its invoices are sent: trip monitoring,
// traceability and the trip integration, each load reported in the
// console's log.

#include <functional>

#include "edoc/common/IntegracoesRomaneio.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Rotinas.h"
#include "integrations/U_IntegracaoMonitoramento.h"
#include "integrations/U_IntegracaoSafeTrace.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

using namespace velta;
using framework::SqlLines;

namespace {

// Runs the outside hooks of loads, writing each result to the console's log. The two monitoring
// hooks share one query and one loop and differ in the status filter, the log lines and the
// operation they pass; traceability and the trip integration have a query and loop of their own.
// The work comes from VELTA.CLAUSULA_IN, invoices under key 1 and loads under key 14, so the
// caller fills that list first. A standard exception raised while a load is being sent or
// cancelled becomes its red line and the next load goes on. The functions at the end adapt the
// real services to the function types the hooks accept.
constexpr int kPadrao = 0;
constexpr int kErro = 255;
constexpr int kSucesso = 0x8000;

// The outside senders of trips and loads (a later integration).
[[noreturn]] void SemIntegracao(const char* servico) {
    // Called inside the load's try block, so the text ends up in that load's failure line: "de
    // rastreabilidade" gives "Integração de rastreabilidade não disponível nesta instalação."
    throw rtl::Exception(std::string("Integração ") + servico +
                         " não disponível nesta instalação.");
}

// The selected invoices' loads (a cargo transfer's master load) with what
// the monitoring hooks read.
const char* const kSqlMonitoramento = R"(SELECT /*9038*/ NVL(T.UTILIZA_SISTEMA_MONITORAMENTO, 0)
         UTILIZA_SISTEMA_MONITORAMENTO,
       R.SEQUENCIAL_ROMANEIO, NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,
       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N2
         WHERE N2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND NVL(N2.SITUACAO, 'G') = 'G') POSSUI_NOTA_PENDENTES,
       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N3
         WHERE N3.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
           AND N3.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,
       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI,
       R.CODIGO_EMPRESA
  FROM VELTA_VEN.ROMANEIO R
  LEFT JOIN VELTA_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
 WHERE R.SEQUENCIAL_ROMANEIO IN (
       SELECT CASE WHEN NVL(RO.TRANSBORDO_CARGA, 0) = 1
                   THEN NVL(RO.SEQUENCIAL_ROMANEIO_MESTRE, RO.SEQUENCIAL_ROMANEIO)
                   ELSE RO.SEQUENCIAL_ROMANEIO END
         FROM VELTA_MAT.NOTA_SAIDA NS
         JOIN VELTA_VEN.ROMANEIO RO ON RO.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO
        WHERE NS.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI
                                     WHERE CI.CHAVE = 1))
 ORDER BY R.SEQUENCIAL_ROMANEIO)";

// Each load of the selection that `escolhe` takes: its start lines, then
// the service's answer through `opera` (the failure line without it), with
// `sucesso`'s lines for an accepted one.
void PercorreMonitoramento(db::Query& q, const LogIntegracao& log,
                           const std::function<bool(db::Query&)>& escolhe,
                           const std::function<void(const std::string&)>& inicio,
                           const OperaViagemMonitoramento& opera,
                           const std::function<void(const RespostaViagemMonitoramento&)>& sucesso) {
    // The caller's query is borrowed: whatever it held is closed and its SQL replaced. Several
    // invoices of one load give a single row, because the invoices only feed the IN list: invoices
    // on loads 10, 10 and 12 are walked as 10 and 12.
    q.Close();
    q.SQL().SetText(kSqlMonitoramento);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        // A load is passed over without a log line when its carrier does not use monitoring (no
        // carrier at all reads as 0) or when a note is still pending, a null SITUACAO counting as
        // 'G'. `escolhe` runs last and outside the try block, so an exception from it ends the
        // whole walk.
        if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 || !escolhe(q))
            continue;
        const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        try {
            inicio(romaneio);
            // Calling an empty std::function would raise only a generic error; this check gives
            // the log a text that names the service. It follows `inicio`, so the log shows the
            // attempt before its failure.
            if (!opera)
                SemIntegracao("de monitoramento de viagens");
            const RespostaViagemMonitoramento resposta =
                opera(q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(),
                      q.FieldByName("CODIGO_EMPRESA").AsFloat(),
                      q.FieldByName("PROTOCOLO_ENVIO_MONI").AsString());
            // A refusal arrives as a code and not as an exception: 0 and -1 take the error line, 1
            // and above the success lines. The answer's code starts at -1, so an operation that
            // never sets it counts as failed.
            if (resposta.codigo < 1)
                log("Erro: " + resposta.mensagem, kErro);
            else
                sucesso(resposta);
        } catch (const std::exception& e) {
            log("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + romaneio +
                    ". Erro: " + e.what(),
                kErro);
        }
    }
    q.Close();
}

}  // namespace

// A load whose status is null is also sent, since the query reads null as "P". The status is not
// changed here: as long as it still reads "P", a later run takes the load again.
void EnviarXMLViagensMonitoramento(db::Query& romaneios, const LogIntegracao& log,
                                   const OperaViagemMonitoramento& envia) {
    PercorreMonitoramento(
        romaneios, log,
        [](db::Query& q) { return q.FieldByName("STATUS_MONITORAMENTO").AsString() == "P"; },
        [&log](const std::string& romaneio) {
            log(" ", kPadrao);
            log("Iniciando o envio do XML da Viagem... Romaneio: " + romaneio, kPadrao);
        },
        envia,
        [&log](const RespostaViagemMonitoramento& r) {
            log("Envio do XML Concluído!", kSucesso);
            log(r.mensagem, kSucesso);
        });
}

void CancelarViagensMonitoramento(db::Query& romaneios, const LogIntegracao& log,
                                  const OperaViagemMonitoramento& cancela) {
    PercorreMonitoramento(
        romaneios, log,
        [](db::Query& q) {
            const std::string status = q.FieldByName("STATUS_MONITORAMENTO").AsString();
            // The shared loop has already dropped loads with pending notes, so this leaves loads
            // whose notes are neither pending nor authorised. With one note cancelled and another
            // in 'I' the count is 1 and the trip stays; once both are cancelled it is 0 and the
            // trip is cancelled.
            return (status == "A" || status == "M") &&
                   q.FieldByName("POSSUI_NOTA_APROVADAS").AsInteger() <= 0;
        },
        [&log](const std::string&) {
            log("", kPadrao);
            log("Iniciando o cancelamento da Integração da Viagem...", kPadrao);
        },
        cancela,
        [&log](const RespostaViagemMonitoramento& r) {
            log("Integração Viagem Cancelada! " + r.mensagem, kSucesso);
            log(r.mensagem, kSucesso);
        });
}

void EnviarRomaneiosSafeTrace(db::Query& q, const LogIntegracao& log,
                              const EnviaRomaneioRastreabilidade& envia) {
    q.Close();
    // DISTINCT makes one send per load and company: three authorised invoices of load 10 in one
    // company give one row. One authorised invoice of an active client is enough to list the load,
    // and pending notes do not hold it back as they do in the monitoring hooks.
    q.SQL().SetText(
        SqlLines({"SELECT /*9038*/ DISTINCT NS.SEQUENCIAL_ROMANEIO, NS.CODIGO_EMPRESA",
                  "  FROM VELTA_MAT.NOTA_SAIDA NS",
                  "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
                  " WHERE NS.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI",
                  "                              WHERE CI.CHAVE = 1)", "   AND NS.SITUACAO = 'I'",
                  "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1", " ORDER BY NS.SEQUENCIAL_ROMANEIO"}));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        try {
            log(" ", kPadrao);
            log("Iniciando o envio do XML da Safe Trace... Romaneio: " + romaneio, kPadrao);
            if (!envia)
                SemIntegracao("de rastreabilidade");
            // The sender returns nothing, so coming back from it is the only sign of success; it
            // has to raise to get the failure line.
            envia(q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat(),
                  q.FieldByName("CODIGO_EMPRESA").AsFloat());
            log("Envio do XML Concluído!", kSucesso);
        } catch (const std::exception& e) {
            log("Falha ao enviar o XML da Safe Trace do Romaneio: " + romaneio +
                    ". Erro: " + e.what(),
                kErro);
        }
    }
    q.Close();
}

void IntegrarMonitoramentoViagens(db::Query& q, const LogIntegracao& log, double codigoEmpresa,
                                  const EnviaViagemConsole& envia) {
    q.Close();
    // The loads come straight from key 14, not through the selected invoices. For a cargo transfer
    // the row carries the master load's number, which is then both the number logged and the one
    // sent.
    q.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,",
         "       R.CODIGO_EMPRESA,",
         "       CASE WHEN NVL(R.TRANSBORDO_CARGA, 0) = 1 THEN R.SEQUENCIAL_ROMANEIO_MESTRE",
         "            ELSE R.SEQUENCIAL_ROMANEIO END SEQUENCIAL_ROMANEIO,",
         "       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_ROMANEIO_TRANSBORDO,",
         "       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA NS",
         "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "           AND (NS.SITUACAO = 'G' OR NS.SITUACAO IS NULL)) POSSUI_NOTA_PENDENTES,",
         "       (SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA NS",
         "         WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO",
         "           AND NS.SITUACAO = 'I') POSSUI_NOTA_APROVADAS,",
         "       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO",
         "  FROM VELTA_VEN.ROMANEIO R",
         "  JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = R.CODIGO_EMPRESA",
         " WHERE R.SEQUENCIAL_ROMANEIO IN",
         "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 14)",
         "   AND P.UTILIZA_MONITORAMENTO_VIAGEM = 1", "   AND P.LAYOUT_INTEGRACAO IN ('T', 'A')",
         " ORDER BY R.SEQUENCIAL_ROMANEIO"}));
    q.Open();
    if (!q.IsEmpty())
        log("Iniciando Integração", kPadrao);
    for (; !q.Eof(); q.Next()) {
        const std::string status = q.FieldByName("STATUS_MONITORAMENTO").AsString();
        // Only loads not yet integrated go on: "P", which also stands for null, or a text worth
        // zero. "0" converts to 0 and passes, "3" converts to 3 and is skipped, and "A" is no
        // number, falls back to -1 and is skipped too. Skipped loads leave no line in the log.
        if (q.FieldByName("UTILIZA_MONITORAMENTO_VIAGEM").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsFloat() > 0 ||
            (status != "P" && rtl::StrToFloatDef(status, -1) != 0))
            continue;
        log("", kPadrao);
        const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        if (!envia) {
            // The trip-monitoring console is not reached from this caller:
            // the load is reported as not sent, never as sent.
            log("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + romaneio +
                    ". Erro: A integração de Monitoramento de Viagens não está disponível "
                    "nesta instalação.",
                kErro);
            continue;
        }
        try {
            // The company of the caller's list; without one, the load's own.
            const double empresa =
                codigoEmpresa != 0 ? codigoEmpresa : q.FieldByName("CODIGO_EMPRESA").AsFloat();
            const EnvioViagemMonitoramento envio =
                envia(empresa, q.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat());
            // The verdict picks the colour and the wording, while the console's own text is logged
            // either way, so the provider's reason stays visible on a refusal.
            if (envio.viagemFaturada) {
                log("Envio da Integração Concluída!", kSucesso);
                log(envio.log, kSucesso);
            } else {
                log("Erro: " + envio.log, kErro);
            }
        } catch (const std::exception& e) {
            log("Falha ao enviar o integração da Viagem Monitoramento do Romaneio: " + romaneio +
                    ". Erro: " + e.what(),
                kErro);
        }
    }
    q.Close();
}

std::string LayoutIntegracaoMonitoramento(double codigoEmpresa) {
    db::Params p;
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(codigoEmpresa);
    const auto linha = framework::FirstRow(
        "SELECT /*9038*/ NVL(P.UTILIZA_MONITORAMENTO_VIAGEM, 0) UTILIZA_MONITORAMENTO_VIAGEM,"
        " P.LAYOUT_INTEGRACAO FROM VELTA_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = "
        ":CODIGO_EMPRESA",
        p);
    // A company without a parameter row and one with the monitoring off both give the empty text,
    // so the caller cannot tell them apart by the result.
    if (!linha || linha->Field("UTILIZA_MONITORAMENTO_VIAGEM").AsFloat() != 1)
        return {};
    return rtl::VarToStr(linha->Field("LAYOUT_INTEGRACAO"));
}

// Has the signature of OperaViagemMonitoramento, so it can be passed as `cancela`. The service
// fills the message and the code of `r` by reference; `retorno` only receives its remaining output
// and is dropped. The protocol is kept as text and goes to the service as a whole number.
RespostaViagemMonitoramento CancelaViagemNoMonitoramento(double romaneio, double empresa,
                                                         const std::string& protocolo) {
    RespostaViagemMonitoramento r;
    std::string retorno;
    CancelaViagemMonitoramento(static_cast<int>(TextoParaValor(protocolo, 0)),
                               rtl::FloatToStr(romaneio), "", r.mensagem, true, r.codigo, retorno,
                               empresa);
    return r;
}

// The protocol is accepted only to match OperaViagemMonitoramento; a send does not use it. The
// code and message come back by reference, and the two texts in `envio` and `retorno` are
// discarded.
RespostaViagemMonitoramento EnviaViagemNoMonitoramento(double romaneio, double empresa,
                                                       const std::string& /*protocolo*/) {
    RespostaViagemMonitoramento r;
    std::string envio, retorno;
    EnviaViagemMonitoramento(envio, retorno, r.codigo, r.mensagem, true, romaneio, empresa);
    return r;
}

// The text the sender fills is dropped, so a failure reaches EnviarRomaneiosSafeTrace only as an
// exception.
void EnviaRomaneioNoSafeTrace(double romaneio, double codigoEmpresa) {
    std::string texto;
    EnviaRomaneioSafeTrace(texto, true, romaneio, codigoEmpresa);
}

EnviaViagemConsole ConsoleMonitoramentoViagens(ui::Component* dono) {
    // The returned function keeps the bare pointer, so `dono` has to outlive it. Each call creates
    // a new console form with `dono` as its owner.
    return [dono](double codigoEmpresa, double romaneio) {
        auto* tela = ui::Create<TF_IntegracaoMonitoramentoViagens>(dono);
        // The order matters: company and load are set first because the handlers called next work
        // on the form's state. FormShow is called by hand since the form is never displayed, and
        // it precedes the click just as it would on screen.
        tela->vCodigoEmpresa = static_cast<int>(codigoEmpresa);
        tela->vSequencialRomaneio = romaneio;
        tela->FormShow(dono);
        tela->btn_EnviaClick(dono);
        // Read only after the send handler has returned; the flag is what
        // IntegrarMonitoramentoViagens takes as success or failure.
        return EnvioViagemMonitoramento{tela->vViagemFaturada, tela->memoRetorno.Text()};
    };
}
