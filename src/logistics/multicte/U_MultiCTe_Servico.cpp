// The MultiCTe service as the console calls it: one connection per call,
// the reply test, the integration log, the situation refresh, the invoice
// XML upload and integration, the CT-e and MDF-e fetches and the
// cancellation with its consultation.

#include "framework/global/DataBaseAccess.h"
#include "integrations/IntegracaoComum.h"
#include "logistics/multicte/GravaMultiCte.h"
#include "logistics/multicte/MultiCteServico.h"
#include "logistics/multicte/MultiCteSituacoes.h"
#include "logistics/multicte/RespostaMultiCte.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "logistics/multicte/XmlMultiCte.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/rtl/Base64.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
using namespace velta::logistics::multicte;
using velta::framework::SqlLines;

namespace {

// A plain std::to_string of the double 1234 would give "1234.000000"; the cast leaves "1234".
// Fractions are cut, not rounded, and the value must fit a long long.
std::string Inteiro(double numero) {
    return std::to_string(static_cast<long long>(numero));
}

}  // namespace

// Wraps the namespace function of the same name, hence the full qualification in the call. It
// keeps both envelopes in FXMLRequest and FXMLResponse, where the log writer picks them up. A
// reply with a refusal code is returned like any other: judging it is left to the caller, mostly
// through TestaResposta. A null log means that a failed call is not recorded.
TResposta TF_MultiCTe::Chama(const TServico& servico, const std::string& operacao,
                             const std::string& argumentos, const TLogChamada* log) {
    TConexao conexao;
    conexao.url = Q_DadosAPI.FieldByName("URL").AsString();
    conexao.token = Q_DadosAPI.FieldByName("TOKEN").AsString();
    conexao.tempoConexao =
        integrations::TempoConfigurado("VELTA_MULTICTE_CONNECT_TIMEOUT_MS", conexao.tempoConexao);
    conexao.tempoTotal =
        integrations::TempoConfigurado("VELTA_MULTICTE_TIMEOUT_MS", conexao.tempoTotal);
    net::HttpClient cliente;
    // Emptied first, so that a call failing on the way is not logged with the envelopes of the
    // call before it.
    FXMLRequest.clear();
    FXMLResponse.clear();
    try {
        // The request text is handed over by address, so whatever was written to it before a
        // failure is still there for the log.
        TResposta r = velta::logistics::multicte::Chama(cliente, conexao, servico, operacao,
                                                        argumentos, &FXMLRequest);
        FXMLResponse = r.envelope;
        return r;
    } catch (const std::exception& e) {
        // A call that failed on the way is logged as pending, with its text.
        if (log != nullptr)
            GravaLogIntegracaoMultiCTe(log->recurso, log->chave, false, e.what(),
                                       log->identificador);
        // Rethrown unchanged after the logging: AtualizaSituacaoCarga swallows it, the other
        // callers here let it go further up.
        throw;
    }
}

// The caller decides what counts as accepted, since the ranges differ: 0 to 299 for the upload and
// the fetches, 200 to 299 for the cancellation and its consultation, and 500 as well for
// IntegraNotasFiscais. A refusal is logged as pending and thrown, so the code after this call runs
// for accepted replies only. It must follow its own Chama directly, because the log takes the
// envelopes that call left.
void TF_MultiCTe::TestaResposta(const TResposta& r, bool aceito, const TLogChamada* log) {
    const std::string codigo = std::to_string(r.codigo);
    if (!aceito) {
        // The two texts differ: code 300 with message "X" is thrown as "Código Retorno: 300
        // Mensagem: X" and logged as "300 - X".
        const std::string texto = "Código Retorno: " + codigo + " Mensagem: " + r.mensagem;
        if (log != nullptr)
            GravaLogIntegracaoMultiCTe(log->recurso, log->chave, false, codigo + " - " + r.mensagem,
                                       log->identificador);
        throw rtl::Exception(texto);
    }
    // An accepted reply without a message gets a standard one: code 200 is logged as "200 -
    // Integração realizada com sucesso!".
    if (log != nullptr)
        GravaLogIntegracaoMultiCTe(
            log->recurso, log->chave, true,
            codigo + " - " +
                (r.mensagem.empty() ? "Integração realizada com sucesso!" : r.mensagem),
            log->identificador);
}

// Keeps one open entry per key and resource. The block first updates entries still pending
// (RESOLVE_INTEGRACAO = 1) and inserts only when there was none. So a failed call inserts an
// entry, a second failure overwrites it, a success closes it with 0, and the next call for that
// key inserts a new one. Exceptions end in FalhaOperacao below.
void TF_MultiCTe::GravaLogIntegracaoMultiCTe(const std::string& recurso, const std::string& chave,
                                             bool aceito, const std::string& mensagem,
                                             const std::string& identificador) {
    try {
        db::Params busca;
        busca.CreateParam("ID_INTEGRACAO_API")
            .SetAsFloat(Q_DadosAPI.FieldByName("ID_INTEGRACAO_API_MULTI_CTE").AsFloat());
        busca.CreateParam("NOME_RECURSO").SetAsString(recurso);
        const auto linha = framework::FirstRow(
            SqlLines({"SELECT /*PRG# 9512*/ MIN(ID_INTEGRACAO_RECURSO) ID_INTEGRACAO_RECURSO",
                      "  FROM VELTA_MAT.INTEGRACAO_RECURSO",
                      " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API",
                      "   AND UPPER(NOME_RECURSO) = UPPER(:NOME_RECURSO)"}),
            busca);
        // MIN without GROUP BY returns a row even when no resource matches, with a null in it, so
        // testing for a row alone is not enough. This exception is caught in this same method:
        // without a registered resource no entry is written.
        if (!linha || linha->Field("ID_INTEGRACAO_RECURSO").IsNull())
            throw rtl::Exception("Não foi possível gerar log do recurso:" + recurso +
                                 ". Verifique se está cadastrado no Console de Integração.");
        db::Params p;
        p.CreateParam("ID_INTEGRACAO_RECURSO").SetValue(linha->Field("ID_INTEGRACAO_RECURSO"));
        p.CreateParam("CHAVE").SetAsString(chave);
        p.CreateParam("IDENTIFICADOR").SetAsString(identificador);
        p.CreateParam("SITUACAO")
            .SetAsString(aceito ? "Integração Concluída" : "Integração Pendente");
        // The flag the block searches by: 1 leaves the entry open for the next call with this key
        // to overwrite, 0 closes it.
        p.CreateParam("RESOLVE_INTEGRACAO").SetAsInteger(aceito ? 0 : 1);
        p.CreateParam("MENSAGEM_RETORNO").SetAsMemo(mensagem);
        // An empty envelope goes out as one blank. That happens when the call failed before a
        // reply was stored, or when BuscaDocumentosCarga has cleared an accepted one.
        p.CreateParam("JSON_RETORNO").SetAsMemo(FXMLResponse.empty() ? " " : FXMLResponse);
        p.CreateParam("JSON_ENVIO").SetAsMemo(FXMLRequest.empty() ? " " : FXMLRequest);
        // Written apart from any transaction the caller has open.
        framework::DataBase().RunAutonomous(
            SqlLines(
                {"BEGIN", "  UPDATE /*PRG# 9513*/ VELTA_MAT.INTEGRACAO_LOG",
                 "     SET TIMESTAMP_LOG = SYSDATE, IDENTIFICADOR = :IDENTIFICADOR,",
                 "         SITUACAO = :SITUACAO, JSON_RETORNO = :JSON_RETORNO,",
                 "         MENSAGEM_RETORNO = :MENSAGEM_RETORNO,",
                 "         RESOLVE_INTEGRACAO = :RESOLVE_INTEGRACAO, JSON_ENVIO = :JSON_ENVIO",
                 "   WHERE CHAVE = :CHAVE AND ID_INTEGRACAO_RECURSO = :ID_INTEGRACAO_RECURSO",
                 "     AND RESOLVE_INTEGRACAO = 1;", "  IF SQL%ROWCOUNT = 0 THEN",
                 "    INSERT INTO VELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, "
                 "ID_INTEGRACAO_RECURSO,",
                 "           TIMESTAMP_LOG, IDENTIFICADOR, SITUACAO, CAMPO1, JSON_RETORNO,",
                 "           MENSAGEM_RETORNO, RESOLVE_INTEGRACAO, ID_RESOLVE_INTEGRACAO,",
                 "           JSON_ENVIO, CHAVE, DATA_CRIACAO_LOG)",
                 "    VALUES (VELTA_MAT.SQ_INTEGRACAO_LOG.NEXTVAL, :ID_INTEGRACAO_RECURSO,",
                 "           SYSDATE, :IDENTIFICADOR, :SITUACAO, NULL, :JSON_RETORNO,",
                 "           :MENSAGEM_RETORNO, :RESOLVE_INTEGRACAO, NULL, :JSON_ENVIO, :CHAVE,",
                 "           TRUNC(SYSDATE));", "  END IF;", "END;"}),
            p);
    } catch (const std::exception& e) {
        FalhaOperacao("Erro na Geração do Log. (", e.what(), true);
    }
}

// Gives the highest protocol among the rows of the load that are not cancelled, or 0 when there is
// none; MAX then returns a null, not an absent row. The NVL is needed because in SQL a null
// compared with 'C' is not true, which would drop the rows without any cancellation. With 10
// cancelled and 12 untouched the answer is 12.
double TF_MultiCTe::ProtocoloCargaAtual() {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT /*PRG# 9514*/ MAX(PROTOCOLO_INTEGRACAO) PROTOCOLO_INTEGRACAO",
                  "  FROM VELTA_VEN.ROMANEIO_MULTICTE",
                  " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
        p);
    return linha && !linha->Field("PROTOCOLO_INTEGRACAO").IsNull()
               ? linha->Field("PROTOCOLO_INTEGRACAO").AsFloat()
               : 0;
}

// MAX skips nulls and compares letters, so "E" and "R" on two live rows give "R". The answer is
// empty both when no cancellation was asked for and when the load has no live row; a finished
// cancellation, "C", is never returned.
std::string TF_MultiCTe::SituacaoCancelamentoAtual() {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    const auto linha = framework::FirstRow(
        SqlLines({"SELECT /*PRG# 9515*/ MAX(SITUACAO_CANCELAMENTO) SITUACAO_CANCELAMENTO",
                  "  FROM VELTA_VEN.ROMANEIO_MULTICTE",
                  " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
        p);
    return linha ? linha->Field("SITUACAO_CANCELAMENTO").AsString() : std::string();
}

// The refresh comes first so that the search shows the new situation. A failed service call does
// not prevent the search, but a database error in ProtocoloCargaAtual does, as that runs outside
// the refresh's own try.
void TF_MultiCTe::AtualizaELocaliza() {
    AtualizaSituacaoCarga(ProtocoloCargaAtual());
    B_LocalizaClick(nullptr);
}

// Passes no log, so this call leaves no entry in the integration log whether it works or not. It
// does replace the envelopes kept in FXMLRequest and FXMLResponse.
void TF_MultiCTe::AtualizaSituacaoCarga(double protocoloCarga) {
    try {
        const TResposta r =
            Chama(kCargas, "BuscarSituacaoCarga",
                  "<protocolo><protocoloIntegracaoCarga>" + Inteiro(protocoloCarga) +
                      "</protocoloIntegracaoCarga></protocolo>",
                  nullptr);
        // A refusal, a reply without an object or an empty situation leaves the stored situation
        // as it was.
        if (r.codigo < 0 || r.codigo > 299 || !r.temObjeto)
            return;
        const std::string situacao = LeSituacaoCarga(r);
        if (situacao.empty())
            return;
        db::Params p;
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
        p.CreateParam("SITUACAO").SetAsString(situacao);
        // Keyed by the load and not by the protocol: each of its rows not yet cancelled takes the
        // situation.
        framework::Execute(SqlLines({"UPDATE /*PRG# 9516*/ VELTA_VEN.ROMANEIO_MULTICTE",
                                     "   SET SITUACAO_CARGA_MULTICTE = :SITUACAO",
                                     " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                     "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
                           p);
    } catch (const std::exception&) {
        // The refresh never reports anything.
    }
}

// Sends the invoice's XML and returns the token that IntegraNotasFiscais takes as tokenNF. The
// token is also stored on the order's rows, except after code 500.
std::string TF_MultiCTe::EnviaXMLNFe(double pedido, double idNotaFiscal) {
    db::Params p;
    p.CreateParam("ID_NOTA_FISCAL").SetAsFloat(idNotaFiscal);
    const auto nota = framework::FirstRow(
        SqlLines({"SELECT /*PRG# 9517*/ ARQUIVO_NFE, NUMERO_DOCUMENTO FROM VELTA_NFE.NOTA_FISCAL",
                  " WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"}),
        p);
    const std::string numero = nota ? nota->Field("NUMERO_DOCUMENTO").AsString() : std::string();
    const std::string xml = nota ? nota->Field("ARQUIVO_NFE").AsString() : std::string();
    // A missing invoice and an empty file both end here; for a missing one the number in the text
    // is blank. As this comes before Chama, no log entry is written.
    if (xml.empty())
        throw rtl::Exception("Não encontrado o Arquivo XML para a NFe: " + numero);
    const std::string romaneio = Inteiro(FSequencialRomaneio);
    const TLogChamada log{
        "EnviarArquivoXMLNFe", Inteiro(idNotaFiscal),
        "EnviarArquivoXMLNFe: Romaneio(" + romaneio + ") Nota Fiscal(" + numero + ")"};
    const TResposta r =
        Chama(kNFe, "EnviarArquivoXMLNFe", "<arquivo>" + StreamBodyUtf16(xml) + "</arquivo>", &log);
    // Read before the code is tested, because the 500 branch returns it too.
    const std::string token = r.temObjeto ? LeTextoObjeto(r) : std::string();
    // Leaves before TestaResposta: no exception, no log entry, no message and no update of
    // TOKEN_NF. The caller gets the token, or an empty text when the reply had no object.
    // IntegraNotasFiscais accepts 500 as well.
    if (r.codigo == 500)
        return token;
    TestaResposta(r, r.codigo >= 0 && r.codigo <= 299, &log);
    exibirLog("Envio do XML da NFe: " + numero + " realizado com sucesso!", clGreen);
    db::Params t;
    t.CreateParam("TOKEN_NF").SetAsString(token);
    t.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    t.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    // The NOT EXISTS leaves out rows that belong to a cancelled load. If the order was in load
    // protocol 10, now cancelled, and is again in 12, only the row of 12 gets the token. No NVL is
    // needed here: a null situation does not equal 'C', so the row stays in.
    framework::Execute(
        SqlLines(
            {"UPDATE /*PRG# 9518*/ VELTA_VEN.ITEM_MULTICTE IM SET TOKEN_NF = :TOKEN_NF",
             " WHERE IM.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND IM.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
             "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO_MULTICTE RC",
             "                    WHERE RC.SEQUENCIAL_ROMANEIO = IM.SEQUENCIAL_ROMANEIO",
             "                      AND RC.PROTOCOLO_INTEGRACAO = IM.PROTOCOLO_INTEGRACAO_CARGA",
             "                      AND RC.SITUACAO_CANCELAMENTO = 'C')"}),
        t);
    return token;
}

// Ties the uploaded invoice to its order within the load. The log key is the order, so a new
// attempt updates the entry the failed one left pending.
void TF_MultiCTe::IntegraNotasFiscais(double protocoloCarga, double protocoloPedido,
                                      const std::string& tokenNF, double pedido) {
    const TLogChamada log{"IntegrarNotasFiscais", Inteiro(pedido),
                          "IntegrarNotasFiscais: Romaneio(" + Inteiro(FSequencialRomaneio) +
                              ") Pedido(" + Inteiro(pedido) + ") Protocolo Integracao (" +
                              Inteiro(protocoloPedido) + ")"};
    const TResposta r = Chama(
        kNFe, "IntegrarNotasFiscais",
        "<protocolo><protocoloIntegracaoCarga>" + Inteiro(protocoloCarga) +
            "</protocoloIntegracaoCarga><protocoloIntegracaoPedido>" + Inteiro(protocoloPedido) +
            "</protocoloIntegracaoPedido></protocolo><TokensXMLNotasFiscais><TokenNF><Token>" +
            EscapaXml(tokenNF) +
            "</Token><TipoNotaFiscalIntegrada>Faturamento</TipoNotaFiscalIntegrada></TokenNF>"
            "</TokensXMLNotasFiscais>",
        &log);
    // Code 500 passes as accepted here: it is logged as concluded and the order is marked as
    // integrated like after a 200.
    TestaResposta(r, (r.codigo >= 200 && r.codigo <= 299) || r.codigo == 500, &log);
    exibirLog("Token NFe integrado com sucesso!", clGreen);
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    p.CreateParam("PROTOCOLO_INTEGRACAO_CARGA").SetAsFloat(protocoloCarga);
    // Reached only when TestaResposta did not throw. The load protocol in the WHERE keeps the same
    // order's rows from other loads unmarked.
    framework::Execute(
        SqlLines({"UPDATE /*PRG# 9519*/ VELTA_VEN.ITEM_MULTICTE SET INTEGRADO = 1",
                  " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                  "   AND SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
                  "   AND PROTOCOLO_INTEGRACAO_CARGA = :PROTOCOLO_INTEGRACAO_CARGA"}),
        p);
}

// The common part of both fetches: finds the load's protocol, calls, tests and logs. It returns
// only with an accepted reply, so callers need to check just whether it carries an object.
TResposta TF_MultiCTe::BuscaDocumentosCarga(const TServico& servico, const char* operacao,
                                            const char* documentos, const char* retorno) {
    exibirLog(std::string("Iniciando Busca de ") + documentos + " por Carga.", clBlack);
    exibirLog("", clBlack);
    const double protocolo = ProtocoloCargaAtual();
    const std::string romaneio = Inteiro(FSequencialRomaneio);
    const TLogChamada log{operacao, romaneio,
                          std::string(operacao) + ": Romaneio(" + romaneio +
                              ") Protocolo Integracao (" + Inteiro(protocolo) + ")"};
    // Asks for one page from 0, limited to the number of rows in Q_NotasFiscais: 12 rows ask for
    // at most 12 documents. That query must therefore already hold the load's rows.
    TResposta r = Chama(servico, operacao,
                        "<protocoloIntegracaoCarga>" + Inteiro(protocolo) +
                            "</protocoloIntegracaoCarga><tipoDocumentoRetorno>" + retorno +
                            "</tipoDocumentoRetorno><inicio>0</inicio><limite>" +
                            std::to_string(Q_NotasFiscais.RecordCount()) + "</limite>",
                        &log);
    const bool aceito = r.codigo >= 0 && r.codigo <= 299;
    // The documents are not kept in the log.
    if (aceito)
        FXMLResponse.clear();
    TestaResposta(r, aceito, &log);
    exibirLog(std::string("Busca de ") + documentos + " por Carga realizada com sucesso!", clGreen);
    exibirLog("", clBlack);
    return r;
}

// An accepted reply without an object stores nothing and is no error.
void TF_MultiCTe::BuscaCTesCarga() {
    const TResposta r = BuscaDocumentosCarga(kCTe, "BuscarCTesPorCarga", "CTEs", "Todos");
    if (r.temObjeto)
        GravaCTesRetornados(LeCTes(r));
}

// Reads the protocol itself because the shared fetch does not return the one it used, and the
// update needs it.
void TF_MultiCTe::BuscaMDFesCarga() {
    const double protocolo = ProtocoloCargaAtual();
    const TResposta r = BuscaDocumentosCarga(kMDFe, "BuscarMDFesPorCarga", "MDFes", "PDF");
    // Without an object the loop runs over an empty vector, so no row is touched.
    for (const TMDFeRetorno& m : r.temObjeto ? LeMDFes(r) : std::vector<TMDFeRetorno>()) {
        db::Params p;
        p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocolo);
        p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
        p.CreateParam("MDFE_NUMERO").SetAsFloat(static_cast<double>(m.numero));
        p.CreateParam("MDFE_SERIE").SetAsFloat(static_cast<double>(m.serie));
        p.CreateParam("MDFE_CHAVE_ACESSO").SetAsString(m.chave);
        p.CreateParam("MDFE_DATA_EMISSAO").SetValue(DataServico(m.dataEmissao, true));
        p.CreateParam("MDFE_SITUACAO").SetAsString(LetraSituacaoMDFe(m.status));
        // A PDF that cannot be decoded is stored as empty, so the number, key and situation of the
        // MDF-e are still saved.
        p.CreateParam("MDFE_PDF").SetAsBlob(rtl::DecodeBase64(m.pdfBase64).value_or(std::string()));
        // Keyed by load and protocol, not by MDF-e number: each document of the reply writes to
        // the same rows, and the values of the last one stay.
        framework::Execute(SqlLines({"UPDATE /*PRG# 9521*/ VELTA_VEN.ROMANEIO_MULTICTE",
                                     "   SET MDFE_NUMERO = :MDFE_NUMERO, MDFE_SERIE = :MDFE_SERIE,",
                                     "       MDFE_CHAVE_ACESSO = :MDFE_CHAVE_ACESSO,",
                                     "       MDFE_DATA_EMISSAO = :MDFE_DATA_EMISSAO,",
                                     "       MDFE_SITUACAO = :MDFE_SITUACAO, MDFE_PDF = :MDFE_PDF",
                                     " WHERE PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO",
                                     "   AND SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                     "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
                           p);
    }
}

// Changes each row of the load except those at "C": a finished cancellation is final and is not
// overwritten by a later request.
void TF_MultiCTe::GravaSituacaoCancelamento(const std::string& situacao) {
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("SITUACAO").SetAsString(situacao);
    framework::Execute(SqlLines({"UPDATE /*PRG# 9522*/ VELTA_VEN.ROMANEIO_MULTICTE",
                                 "   SET SITUACAO_CANCELAMENTO = :SITUACAO",
                                 " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
                                 "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
                       p);
}

// Asks for the cancellation and then consults it at once, since an accepted request does not yet
// tell the outcome. The reason and the user are escaped because they go into the XML as free text.
void TF_MultiCTe::CancelaCarga(double protocoloCarga, const std::string& motivo,
                               const std::string& usuario) {
    exibirLog("Iniciando o Cancelamento da Carga.", clBlack);
    const std::string romaneio = Inteiro(FSequencialRomaneio);
    const TLogChamada log{"SolicitarCancelamentoDaCarga", romaneio,
                          "SolicitarCancelamentoDaCarga: Romaneio(" + romaneio +
                              ") Protocolo Integracao (" + Inteiro(protocoloCarga) + ")"};
    const TResposta r =
        Chama(kCargas, "SolicitarCancelamentoDaCarga",
              "<protocoloIntegracaoCarga>" + Inteiro(protocoloCarga) +
                  "</protocoloIntegracaoCarga><motivoDoCancelamento>" + EscapaXml(motivo) +
                  "</motivoDoCancelamento><usuarioERPSolicitouCancelamento>" + EscapaXml(usuario) +
                  "</usuarioERPSolicitouCancelamento>",
              &log);
    TestaResposta(r, r.codigo >= 200 && r.codigo <= 299, &log);
    exibirLog("Cancelamento de Carga realizada com sucesso!", clGreen);
    exibirLog("", clBlack);
    // Written before the consultation: if that one throws, "E" has already been set on the load,
    // and the consultation can be called again by itself.
    GravaSituacaoCancelamento("E");
    ConsultaCancelamentoCarga(protocoloCarga);
}

// Fetches the state of a cancellation and copies it to the load's row. It asks for nothing new, so
// it can be repeated until the answer is final.
void TF_MultiCTe::ConsultaCancelamentoCarga(double protocoloCarga) {
    exibirLog("Iniciando a Consulta do Cancelamento da Carga.", clBlack);
    const std::string romaneio = Inteiro(FSequencialRomaneio);
    const TLogChamada log{"ConsultarDetalhesCancelamentoDaCarga", romaneio,
                          "ConsultarDetalhesCancelamentoDaCarga: Romaneio(" + romaneio +
                              ") Protocolo Integracao (" + Inteiro(protocoloCarga) + ")"};
    const TResposta r = Chama(
        kCargas, "ConsultarDetalhesCancelamentoDaCarga",
        "<protocoloIntegracaoCarga>" + Inteiro(protocoloCarga) + "</protocoloIntegracaoCarga>",
        &log);
    TestaResposta(r, r.codigo >= 200 && r.codigo <= 299, &log);
    exibirLog("Consulta do Cancelamento de Carga realizada com sucesso!", clGreen);
    exibirLog("", clBlack);
    // A reply without an object goes on with default values, so the update below still runs.
    const TCancelamentoRetorno c = r.temObjeto ? LeCancelamento(r) : TCancelamentoRetorno{};
    const std::string letra = LetraCancelamento(c.situacao);
    db::Params p;
    p.CreateParam("SEQUENCIAL_ROMANEIO").SetAsFloat(FSequencialRomaneio);
    p.CreateParam("PROTOCOLO_INTEGRACAO").SetAsFloat(protocoloCarga);
    p.CreateParam("DATA_CANCELAMENTO").SetValue(DataServico(c.dataCancelamento, false));
    p.CreateParam("USUARIO_CANCELAMENTO").SetAsString(c.usuario);
    p.CreateParam("MOTIVO_CANCELAMENTO").SetAsString(c.motivo);
    p.CreateParam("SITUACAO_CANCELAMENTO").SetAsString(letra);
    // The rejection reason is kept for "R" only. Any other letter writes an empty one, so the
    // reason of an earlier rejection does not stay beside a newer state.
    p.CreateParam("MOTIVO_REJEICAO_CANCELAMENTO")
        .SetAsString(letra == "R" ? c.motivoRejeicao : std::string());
    // Oracle takes an empty text as null, so the NVL keeps the stored letter when the reply gives
    // none: "E" stays "E". Once "C" is stored, the last condition shuts the row out of later
    // consultations. The protocol limits the update to the load consulted.
    framework::Execute(
        SqlLines(
            {"UPDATE /*PRG# 9523*/ VELTA_VEN.ROMANEIO_MULTICTE",
             "   SET DATA_CANCELAMENTO = :DATA_CANCELAMENTO,",
             "       USUARIO_CANCELAMENTO = :USUARIO_CANCELAMENTO,",
             "       MOTIVO_CANCELAMENTO = :MOTIVO_CANCELAMENTO,",
             "       SITUACAO_CANCELAMENTO = NVL(:SITUACAO_CANCELAMENTO, SITUACAO_CANCELAMENTO),",
             "       MOTIVO_REJEICAO_CANCELAMENTO = :MOTIVO_REJEICAO_CANCELAMENTO",
             " WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO",
             "   AND PROTOCOLO_INTEGRACAO = :PROTOCOLO_INTEGRACAO",
             "   AND NVL(SITUACAO_CANCELAMENTO, 'X') <> 'C'"}),
        p);
}
