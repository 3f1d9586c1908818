// The console's outside hooks of a load: the trip sent to the carrier's
// monitoring service once none of its notes is pending, and cancelled when
// none is left authorised; the loads of clients on the traceability
// service; the reclassification webhook told when a load's billing is
// undone. The monitoring and traceability senders are not part of this
// installation: a load that asks for them gets the failure line in red,
// never a success.

#include <functional>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/Rotinas.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::SqlLines;

namespace {

// The outside senders of trips and loads (a later integration).
[[noreturn]] void SemIntegracao(const char* servico) {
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
       NVL(R.STATUS_MONITORAMENTO, 'P') STATUS_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI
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

}  // namespace

namespace {

// Each load of the selection that `escolhe` takes: its start lines, then the
// monitoring service's answer (the failure line while there is none).
void PercorreMonitoramento(TF_eDoc_Nativo& f, const std::function<bool(db::Query&)>& escolhe,
                           const std::function<void(const std::string&)>& inicio) {
    db::Query& q = f.Q_RomaneioEnvioXMLMonitoramento;
    q.Close();
    q.SQL().SetText(kSqlMonitoramento);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        if (q.FieldByName("UTILIZA_SISTEMA_MONITORAMENTO").AsInteger() != 1 ||
            q.FieldByName("POSSUI_NOTA_PENDENTES").AsInteger() > 0 || !escolhe(q))
            continue;
        const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        try {
            inicio(romaneio);
            SemIntegracao("de monitoramento de viagens");
        } catch (const std::exception& e) {
            f.exibirLog("Falha ao enviar o XML da Viagem Monitoramento do Romaneio: " + romaneio +
                            ". Erro: " + e.what(),
                        kCorLogErro);
        }
    }
    q.Close();
}

}  // namespace

void TF_eDoc_Nativo::enviarXMLViagensMonitoramento() {
    PercorreMonitoramento(
        *this, [](db::Query& q) { return q.FieldByName("STATUS_MONITORAMENTO").AsString() == "P"; },
        [this](const std::string& romaneio) {
            exibirLog(" ", kCorLogPadrao);
            exibirLog("Iniciando o envio do XML da Viagem... Romaneio: " + romaneio, kCorLogPadrao);
        });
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
    PercorreMonitoramento(
        *this,
        [](db::Query& q) {
            const std::string status = q.FieldByName("STATUS_MONITORAMENTO").AsString();
            return (status == "A" || status == "M") &&
                   q.FieldByName("POSSUI_NOTA_APROVADAS").AsInteger() <= 0;
        },
        [this](const std::string&) {
            exibirLog("", kCorLogPadrao);
            exibirLog("Iniciando o cancelamento da Integração da Viagem...", kCorLogPadrao);
        });
}

void TF_eDoc_Nativo::enviarRomaneiosSafeTrace() {
    Q_RomaneioXMLSafeTrace.Close();
    Q_RomaneioXMLSafeTrace.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ DISTINCT NS.SEQUENCIAL_ROMANEIO", "  FROM VELTA_MAT.NOTA_SAIDA NS",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
         " WHERE NS.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI",
         "                              WHERE CI.CHAVE = 1)", "   AND NS.SITUACAO = 'I'",
         "   AND NVL(C.ATIVO_SAFE_TRACE, 0) = 1", " ORDER BY NS.SEQUENCIAL_ROMANEIO"}));
    Q_RomaneioXMLSafeTrace.Open();
    db::Query& q = Q_RomaneioXMLSafeTrace;
    for (; !q.Eof(); q.Next()) {
        const std::string romaneio = q.FieldByName("SEQUENCIAL_ROMANEIO").AsString();
        try {
            exibirLog(" ", kCorLogPadrao);
            exibirLog("Iniciando o envio do XML da Safe Trace... Romaneio: " + romaneio,
                      kCorLogPadrao);
            SemIntegracao("de rastreabilidade");
        } catch (const std::exception& e) {
            exibirLog("Falha ao enviar o XML da Safe Trace do Romaneio: " + romaneio +
                          ". Erro: " + e.what(),
                      kCorLogErro);
        }
    }
    q.Close();
}

void TF_eDoc_Nativo::enviarReclassificacaoWebhook(const std::string& id,
                                                  const std::string& operacao) {
    if (!romaneioComPedidoLote(TextoParaValor(id, 0)) ||
        !RecursoIntegracaoConfigurado("TavoroniWebhooks", "Reclassificacao"))
        return;
    try {
        Owned<TReclassificacao> reclassificacao = Make<TReclassificacao>();
        const std::string retorno = reclassificacao->Post_Reclassificacao(id, operacao, "FAT", "N");
        if (retorno != "OK")
            throw rtl::Exception(retorno);
    } catch (const std::exception& erro) {
        throw rtl::Exception("Erro ao comunicar com o WebHooks \r" + std::string(erro.what()));
    }
}
