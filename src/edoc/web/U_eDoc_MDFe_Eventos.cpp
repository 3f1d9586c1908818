// The web-API console's operations on sent manifests: the resolve of those
// left in processing, the cancellation (committed only on the server's
// 135) and the closing ("E" only when the consult after it says so).
//
// A resolve that cannot reach a verdict (time-out, refused connection, a
// paused SEFAZ service) leaves the manifest in processing and discards
// nothing; only the server's own refusal discards it.

#include <filesystem>
#include <fstream>

#include "edoc/common/CondutorMDFe.h"
#include "edoc/common/SituacaoMDFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Colours given to exibirLog as its second argument; lines that need neither pass 0.
constexpr int kCorErroMDFe = 255;
constexpr int kCorSucessoMDFe = 32768;

// The manifest as its cancellation and closing read it; the event's
// date-time carries the emitter state's zone.
std::optional<framework::Row> MDFeParaEvento(double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    // The closing date falls back to the database's current day when the manifest has none,
    // written as year, month and day, such as 2024-03-05. No row for the id gives an empty
    // optional, which both callers test.
    return framework::FirstRow(
        framework::SqlLines(
            {"SELECT /*9038*/ M.ID_MDFE, M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.NUMERO_PROTOCOLO,",
             "       M.EMITENTE_CNPJ CNPJ, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO,",
             "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO, SYSDATE), 'YYYY-MM-DD') "
             "DATA_ENCERRAMENTO_MDFE,",
             std::string("       ") + kDataHoraEventoMDFeEmitente, "  FROM VELTA_FIS.MDFE M",
             " WHERE M.ID_MDFE = :ID_MDFE"}),
        p);
}

// The manifest's own number (the resolve's log line names it).
std::string NumeroDoMDFe(double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    const auto linha =
        framework::FirstRow("SELECT NUMERO_MDFE FROM VELTA_FIS.MDFE WHERE ID_MDFE = :ID_MDFE", p);
    // A missing manifest gives an empty text, so the log entry is written without a number and the
    // resolve is not stopped.
    return linha ? rtl::VarToStr(linha->Field("NUMERO_MDFE")) : std::string();
}

// Trimmed so that padding in a column neither upsets the comparison with "A" nor travels to the
// server.
std::string CampoEventoMDFe(const framework::Row& r, const char* campo) {
    return rtl::Trim(rtl::VarToStr(r.Field(campo)));
}

}  // namespace

// ---- resolve ----------------------------------------------------------------------

void TF_eDoc::resolverMDFeSelecionados(db::Query& query) {
    RichProgresso.Clear();
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    // Contingency is refused before the selection is even looked at, and nothing has been changed
    // by then.
    if (forma.codigo != 1) {
        MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    // "R" asks for manifests in processing, the situation a send leaves behind when its result did
    // not arrive.
    if (!verificaSelecaoEnvioResolveMDFe("R"))
        return;
    try {
        if (query.Active() && !query.IsEmpty())
            atualizarStatusMDFe();
        // resolverMDFe logs its own errors, so one manifest that fails does not keep the rest from
        // being resolved; only an abort breaks the loop.
        for (query.First(); !query.Eof(); query.Next()) {
            TRetornoManager r;
            resolverMDFe(query.FieldByName("ID_MDFE").AsInteger(),
                         rtl::Trim(query.FieldByName("CHAVE_ACESSO").AsString()), r);
            exibirLog("", 0);
        }
        remarcarMDFeSelecionados(query);
    } catch (const rtl::EAbort&) {
        remarcarMDFeSelecionados(query);
        throw;
    } catch (const std::exception& e) {
        remarcarMDFeSelecionados(query);
        exibirLog(e.what(), kCorErroMDFe);
    }
}

// Consults first and asks the server to resolve only if the manifest has no final situation there.
// The result of either way is then applied and shown. Errors other than an abort are logged here
// and not passed on, and in that case retorno keeps what the caller gave it.
void TF_eDoc::resolverMDFe(int id_mdfe, const std::string& chave, TRetornoManager& retorno) {
    try {
        exibirLog("Consultando MDFe ...", 0);
        TRetornoManager r;
        consultarMDFe(chave, r, id_mdfe);
        const std::string& s = r.situacao;
        // These situations, and an empty one, still need the resolve. A manifest the consult
        // already reports as "A", for example, skips the post and is recorded as authorised
        // directly.
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            exibirLog("Setando parâmetros ...", 0);
            exibirLog("Resolvendo MDFe...", 0);
            const std::string resposta = IdHTTP1->post("mdfe", "resolve", {{"chaveNota", chave}});
            // The reply is logged before it is judged, so refusals are kept as well; it is cut to
            // its first 1800 characters.
            Registra_Log_Retorno("F_eDoc", "insert",
                                 "Resolve MDFE - " + NumeroDoMDFe(id_mdfe) + " - " +
                                     rtl::Trim(resposta.substr(0, 1800)));
            // A paused service gives no verdict: the return comes before any write, and the
            // manifest stays in processing for another try.
            if (servicoSefazParalisado(resposta))
                return;
            try {
                validaException(resposta);
            } catch (const EManagerEdoc& e) {
                // The server refused the manifest, so it returns to editing, where it can be
                // corrected and sent again.
                SetarMDFeDigitacao(id_mdfe);
                // When the refusal says the document was not found, the server has nothing to
                // discard and the request is spared.
                if ((e.Classe() + " " + e.what()).find("HandleNotFoundException") ==
                    std::string::npos)
                    descartarMDFe(chave);
                // Rethrown to the outer handler, which logs it; the result below is not applied
                // over the situation just written.
                throw;
            }
            interpretarRetorno(id_mdfe, chave, r, true, "", resposta);
        } else if (r.descricaoRetorno.empty()) {
            r.descricaoRetorno = "MDFe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", 0);
        // With true, a result of "D" also puts the manifest back in editing and discards it on the
        // server.
        aplicarSituacaoMDFe(r, true);
        exibirRetornoMDFe(r);
        retorno = r;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorErroMDFe);
    }
}

// ---- cancellation -------------------------------------------------------------------

void TF_eDoc::verificaSelecaoCancelamentoMDFe(db::Query& query) {
    // Reads on from wherever the cursor stands, so the query must come on its first row, as
    // selecionarMDFe leaves it. Afterwards it is at the end, and whoever uses it next has to go
    // back to the first row.
    int linhas = 0;
    std::string numeros;
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        if (query.FieldByName("SITUACAO_MDFE").AsString() == "A")
            continue;
        // The numbers are gathered so that one message names them all, for example "12,15" when
        // two of the selected manifests are not authorised.
        numeros += (numeros.empty() ? "" : ",") + query.FieldByName("NUMERO_MDFE").AsString();
    }
    // Tested before the count of rows: a refused number implies that there was at least one row,
    // so the two messages never both appear.
    if (!numeros.empty()) {
        MessageDlg("Não é permitido o cancelamento da(s) MDFe(s) " + numeros +
                       " pois somente é permitido o cancelamento de MDFe Autorizadas! ",
                   MsgDlgType::mtWarning, mbOK);
        throw rtl::EAbort();
    }
    if (linhas == 0) {
        MessageDlg("Atenção! Selecione uma MDFe para prosseguir! ", MsgDlgType::mtWarning, mbOK);
        throw rtl::EAbort();
    }
}

void TF_eDoc::cancelarMDFeSelecionados(db::Query& query) {
    // The shared routine receives the key column and the three MDF-e steps: status update,
    // cancellation of one manifest, and marking the rows again.
    cancelarSelecionados(query, "ID_MDFE", &TF_eDoc::atualizarStatusMDFe, &TF_eDoc::cancelarMDFe,
                         &TF_eDoc::remarcarMDFeSelecionados);
}

void TF_eDoc::cancelarMDFe(double id_mdfe) {
    // The manifest is read again from the database, since its situation may have changed after the
    // list was opened.
    const auto mdfe = MDFeParaEvento(id_mdfe);
    if (!mdfe || CampoEventoMDFe(*mdfe, "SITUACAO_MDFE") != "A") {
        MessageDlg("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    SetarMDFeProcessamento(id_mdfe);
    // Cleared so that the text of an earlier cancellation cannot be taken for this one's.
    mensagemCancelamentoCTe.clear();
    if (!dadosCancelamentoNFe.confirmado)
        return;
    db::Database& base = framework::DataBase();
    try {
        exibirLog("Configurando Cancelamento...", 0);
        // A transaction already open is joined instead of starting a second one, and the commit
        // below then closes that one too.
        if (!base.InTransaction())
            base.StartTransaction();
        exibirLog("Carregando dados Cancelamento...", 0);
        exibirLog("Recebendo Retorno...", 0);
        const std::string resposta =
            IdHTTP1->post("mdfe", "cancela",
                          {{"ChaveNota", CampoEventoMDFe(*mdfe, "CHAVE_ACESSO")},
                           {"Justificativa", dadosCancelamentoNFe.justificativa},
                           {"DHEvento", CampoEventoMDFe(*mdfe, "DATA_HORA_EVENTO")}});
        validaException(resposta);
        std::string codigo;
        // Checks the answer and writes the cancellation in one step. Any code but 135 throws, so
        // the commit is reached only for an accepted event.
        validaRetornoCancelamentoMDFe(resposta, id_mdfe, codigo);
        if (base.InTransaction())
            base.Commit();
    } catch (const std::exception& e) {
        // The manifest stays in processing for the resolve.
        if (base.InTransaction())
            base.Rollback();
        // An abort keeps its type, so that callers can still tell it from an error with a message
        // to show.
        if (dynamic_cast<const rtl::EAbort*>(&e) != nullptr)
            throw;
        throw rtl::Exception(e.what());
    }
}

// Splits the reply into protocol, code and message, and records the cancellation when the code is
// 135. With ";" as the delimiter, "900;135;Evento registrado" gives protocol 900, code 135 and the
// rest as the message.
void TF_eDoc::validaRetornoCancelamentoMDFe(const std::string& retorno, double id_mdfe,
                                            std::string& resultado) {
    std::string resto = retorno;
    // Each call takes one field off the front of resto, so the order of the calls is the order of
    // the fields. When the delimiter is empty or not found, the whole remainder is the field and
    // nothing is left for the next call.
    auto campo = [&]() {
        const std::size_t p = delimitador.empty() ? std::string::npos : resto.find(delimitador);
        std::string valor = resto.substr(0, p);
        resto = p == std::string::npos ? std::string() : resto.substr(p + delimitador.size());
        return valor;
    };
    const std::string protocolo = campo();
    resultado = campo();
    // After two fields the remainder is kept whole, so a message that contains the delimiter
    // itself is not cut.
    mensagemCancelamentoCTe = resto;
    // The server's own message becomes the error text, and it is thrown before the UPDATE.
    if (resultado != "135")
        throw rtl::Exception(resto);
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    p.CreateParam("PROTOCOLO").SetAsString(protocolo);
    p.CreateParam("JUSTIFICATIVA").SetAsString(dadosCancelamentoNFe.justificativa);
    // Runs inside the transaction cancelarMDFe opened or joined, and is made permanent by the
    // commit there. The user recorded is the one logged in to the database.
    framework::Execute(
        "UPDATE VELTA_FIS.MDFE\n"
        "   SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,\n"
        "       JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,\n"
        "       USUARIO_CANCELAMENTO = TRIM(USER),\n"
        "       SITUACAO_MDFE = 'C'\n"
        " WHERE ID_MDFE = :ID_MDFE",
        p);
    exibirLog("", kCorSucessoMDFe);
    exibirLog(resto, kCorSucessoMDFe);
}

// ---- XML export ------------------------------------------------------------------------

void TF_eDoc::verificaSelecaoExportaXMLMDFe(db::Query& query) {
    // The two texts surround the list of refused numbers in the message the shared check builds.
    verificaSelecaoMDFeAutorizadaOuCancelada(
        query, "O(s) MDFe(s) ",
        " selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
        "Autorizados ou Cancelados! ");
}

// Accepts a selection in which each manifest is "A" or "C", and otherwise warns once and aborts.
// Like the cancellation check, it starts at the cursor's position and leaves the query at its end.
void TF_eDoc::verificaSelecaoMDFeAutorizadaOuCancelada(db::Query& query, const std::string& antes,
                                                       const std::string& depois) {
    int linhas = 0;
    std::string numeros;
    for (; !query.Eof(); query.Next()) {
        ++linhas;
        const std::string s = query.FieldByName("SITUACAO_MDFE").AsString();
        if (s != "A" && s != "C")
            numeros += (numeros.empty() ? "" : ",") + query.FieldByName("NUMERO_MDFE").AsString();
    }
    // Refused numbers come first, then the empty selection; an empty text means the selection is
    // accepted. With 7 and 9 refused, the warning is the first text, "7,9" and the last text.
    const std::string aviso = !numeros.empty() ? antes + numeros + depois
                              : linhas == 0    ? "Atenção! Selecione uma MDFe para prosseguir! "
                                               : std::string();
    if (aviso.empty())
        return;
    MessageDlg(aviso, MsgDlgType::mtWarning, mbOK);
    throw rtl::EAbort();
}

void TF_eDoc::exportarXMLMDFe(const std::string& chave, const std::string& pasta) {
    try {
        exibirLog("Recuperando XML", 0);
        // The key names the file: 44 digits, nothing else.
        if (chave.size() != 44 || chave.find_first_not_of("0123456789") != std::string::npos)
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        // Requested only after the key has passed the check, since the same key also forms the
        // file's path.
        const std::string xml = IdHTTP1->get("mdfe", "xml", {{"ChaveNota", chave}});
        // An error reply would otherwise be written to disk as if it were the manifest.
        validaException(xml);
        // Binary mode keeps the server's bytes as they came, without line-end translation.
        std::ofstream arquivo(std::filesystem::path(pasta) / (chave + ".xml"), std::ios::binary);
        arquivo << xml;
        // A stream that could not be opened is also in a failed state, so a missing folder is
        // reported by this same test.
        if (!arquivo)
            throw rtl::Exception("Não foi possível gravar " + chave + ".xml em " + pasta);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        MessageDlg("Problemas ao exportar XML!\r" + std::string(e.what()), MsgDlgType::mtError,
                   mbOK);
        // The buttons are enabled again before the error goes up, as the export stops here.
        habilitarBotoes(true, false);
        throw rtl::Exception(e.what());
    }
}

// ---- closing ---------------------------------------------------------------------------

void TF_eDoc::btnEncerraClick(Component* Sender) {
    (void)Sender;
    // On the other pages the click does nothing.
    if (documentoMDFeAtivo())
        encerrarFacade();
}

void TF_eDoc::encerrarFacade() {
    if (MessageDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    RichProgresso.Clear();
    // Disabled during the requests, so a second click cannot start another closing.
    habilitarBotoes(false, false);
    try {
        encerrarMDFeSelecionados(*selecionarMDFe());
    } catch (const rtl::EAbort&) {
        // The selection is built again from the grid's marks and then marked anew on the reopened
        // list. The abort ends here without a log line.
        remarcarMDFeSelecionados(*selecionarMDFe());
    } catch (const std::exception& e) {
        remarcarMDFeSelecionados(*selecionarMDFe());
        exibirLog("", kCorErroMDFe);
        exibirLog(e.what(), kCorErroMDFe);
    }
    // Neither handler rethrows, so the buttons come back after success, abort and error alike.
    habilitarBotoes(true, false);
}

void TF_eDoc::encerrarMDFeSelecionados(db::Query& query) {
    // Same arrangement as the cancellation, through the shared routine for plain operations, with
    // encerrarMDFe as the step for one manifest.
    executarSelecionados(query, "ID_MDFE", &TF_eDoc::atualizarStatusMDFe, &TF_eDoc::encerrarMDFe,
                         &TF_eDoc::remarcarMDFeSelecionados);
}

// Closes one authorised manifest: the event is posted, the transaction committed, and the outcome
// then read by a consult of the key. Errors show a dialog that points to the log, and the
// exception goes up to encerrarFacade, which writes it there.
void TF_eDoc::encerrarMDFe(double id_mdfe) {
    const auto mdfe = MDFeParaEvento(id_mdfe);
    // Read from the database at this moment, so a manifest already closed or cancelled elsewhere
    // is refused before anything is sent.
    if (!mdfe || CampoEventoMDFe(*mdfe, "SITUACAO_MDFE") != "A") {
        MessageDlg("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    db::Database& base = framework::DataBase();
    try {
        exibirLog("Configurando Encerramento...", 0);
        if (!base.InTransaction())
            base.StartTransaction();
        exibirLog("Carregando dados Encerramento...", 0);
        exibirLog("Recebendo Retorno...", 0);
        // The manifest closes at its emitter's state and town.
        const std::string chave = CampoEventoMDFe(*mdfe, "CHAVE_ACESSO");
        const std::string resposta = IdHTTP1->post(
            "mdfe", "encerra",
            {{"ChaveNota", chave},
             {"DHEvento", CampoEventoMDFe(*mdfe, "DATA_HORA_EVENTO")},
             {"NumProtocolo", CampoEventoMDFe(*mdfe, "NUMERO_PROTOCOLO")},
             {"SequenciaEvento", "1"},
             {"DataEncerramento", CampoEventoMDFe(*mdfe, "DATA_ENCERRAMENTO_MDFE")},
             {"CodUfEncerramento", CampoEventoMDFe(*mdfe, "EMITENTE_UF_CODIGO_IBGE")},
             {"CodMunicipioEncerramento", CampoEventoMDFe(*mdfe, "EMITENTE_MUNICIPIO_CODIGO")}});
        // A reply that carries an error throws here, so neither the commit nor the consult is
        // reached.
        validaException(resposta);
        exibirLog(resposta, kCorErroMDFe);
        exibirLog("Processando retorno...", 0);
        // Committed before the consult: the event is already with the server, and a failed consult
        // must not undo what was done up to here.
        if (base.InTransaction())
            base.Commit();
        TRetornoManager r;
        // The reply to the event is not used as the verdict; the situation, date and protocol come
        // from this consult.
        consultarMDFe(chave, r, id_mdfe);
        SetarMDFeEncerrada(r);
        exibirRetornoMDFe(r);
    } catch (const std::exception& e) {
        // The text is copied first, so the message survives the dialog and the rollback and is the
        // one rethrown.
        const std::string texto = e.what();
        MessageDlg(
            "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
            "vermelho no campo \"Progresso\" !",
            MsgDlgType::mtError, mbOK);
        // Nothing is left to roll back when the failure came after the commit, hence the test.
        if (base.InTransaction())
            base.Rollback();
        throw rtl::Exception(texto);
    }
}
