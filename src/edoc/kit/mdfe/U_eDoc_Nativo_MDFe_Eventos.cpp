// The events of an authorised manifest on the MDF-e page: its cancellation
// and its closing through the kit, the inclusion of a driver through the
// document server. An event SEFAZ accepted is recorded and committed before
// any later step; a later failure is logged and undoes nothing.

#include "edoc/common/CondutorMDFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/Components.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;
using framework::FirstRow;
using framework::SqlLines;

namespace {

void Aviso(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

// The same set serves the SELECTs, and validaRetornoCancelamentoMDFe extends it with its own
// parameters, so the name ID_MDFE must match the :ID_MDFE of each statement that uses it.
db::Params Id(double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    return p;
}

std::string Texto(const framework::Row& r, const char* campo) {
    return rtl::VarToStr(r.Field(campo));
}

// The answer owns its XML. Clearing the pointer makes a second call harmless, which matters
// because an exception raised after the normal release enters the catch block, where the same
// answer is released again.
void Libera(TRetornoManager& r) {
    delete r.XML;
    r.XML = nullptr;
}

// The SEFAZ code of an event answer.
std::string Codigo(const TRetornoManager& r) {
    // An answer without codigoRetorno carries its code in situacao: with codigoRetorno empty and
    // situacao " 135 " the result is "135". The trim is needed because callers compare the text
    // exactly with "135".
    return rtl::Trim(r.codigoRetorno.empty() ? r.situacao : r.codigoRetorno);
}

// Same fallback as Codigo, so the code and the text of an answer are each taken from whichever
// field was filled.
std::string Descricao(const TRetornoManager& r) {
    return r.descricaoRetorno.empty() ? r.descricaoSituacao : r.descricaoRetorno;
}

// The moment of an event with the session's zone.
const char* const kDataHoraEvento =
    "REPLACE(TO_CHAR(SYSDATE, 'YYYY-MM-DD HH24:MI:SS'), ' ', 'T')||SESSIONTIMEZONE "
    "DATA_HORA_EVENTO";

}  // namespace

// ---- cancellation ----------------------------------------------------------------

bool TF_eDoc_Nativo::validarSelecaoCancelamentoMDFe(db::Dataset& query) {
    // A closed manifest may still be cancelled.
    return SelecaoNasSituacoes(query, "SITUACAO_MDFE", "NUMERO_MDFE", {"A", "E"},
                               "Não é permitido o cancelamento da(s) MDFe(s) ",
                               " pois somente é permitido o cancelamento de MDFe Autorizadas! ",
                               "Atenção! Selecione uma MDFe para prosseguir! ");
}

// One confirmation and one justification serve the whole selection. An exception from cancelarMDFe
// leaves the loop, so the manifests after the failing one are not attempted; a manifest refused
// with a mere warning lets the loop go on.
void TF_eDoc_Nativo::cancelarMDFeSelecionados(db::Query& query) {
    MostraDialogoCancelamento();
    if (!CancelarConfirmado)
        return;
    for (double id : IdsDaConsulta(query, "ID_MDFE"))
        cancelarMDFe(id);
    remarcarSelecaoMDFe(query);
}

void TF_eDoc_Nativo::cancelarMDFe(double id_mdfe) {
    // The event time comes from the database clock, not the workstation's: 2024-03-05 14:07:09 in
    // a session at offset -03:00 gives 2024-03-05T14:07:09-03:00. The outer joins keep the
    // manifest's row even when its company or state is not found.
    const auto m = FirstRow(
        SqlLines(
            {"SELECT /*9038*/ M.ID_MDFE, M.JUSTIFICATIVA_CANCELAMENTO, M.DATA_CANCELAMENTO,",
             "       M.SITUACAO_MDFE, M.CHAVE_ACESSO, M.EMITENTE_CNPJ CNPJ,",
             "       NVL(M.DATA_CANCELAMENTO,SYSDATE) DATA_CANCELAMENTO_MDFE,",
             std::string("       ") + kDataHoraEvento + ",",
             "       UF.FUSO_HORARIO FUSO, M.NUMERO_PROTOCOLO PROTOCOLO", "  FROM VELTA_FIS.MDFE M",
             "  LEFT JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = M.CODIGO_EMPRESA",
             "  LEFT JOIN VELTA_MAT.ESTADO UF ON UF.UF = EM.UF", " WHERE M.ID_MDFE = :ID_MDFE"}),
        Id(id_mdfe));
    // The situation is read from the database again here, so a manifest that changed after the
    // list was loaded is caught. A missing row is treated like a wrong situation, and returning
    // instead of throwing lets the remaining manifests be processed.
    if (!m || Texto(*m, "SITUACAO_MDFE") != "A") {
        Aviso("Atenção! Somente é permitido cancelar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    setarSituacaoMDFeProcessamento(id_mdfe);
    if (!CancelarConfirmado)
        return;
    db::Database& base = framework::DataBase();
    TRetornoManager evento;
    try {
        exibirLog("Configurando Cancelamento...", kCorLogPadrao);
        // A transaction may already be open, so one is started only when there is none. The commit
        // or rollback below ends whichever is in use, including one opened before this call.
        if (!base.InTransaction())
            base.StartTransaction();
        exibirLog("Carregando dados Cancelamento...", kCorLogPadrao);
        exibirLog("Recebendo Retorno...", kCorLogPadrao);
        const std::string resposta = spdMDFe->CancelarMDFe(
            Texto(*m, "CHAVE_ACESSO"), Texto(*m, "PROTOCOLO"), Texto(*m, "FUSO"), "1",
            Texto(*m, "DATA_HORA_EVENTO"), JustificativaCancelamento);
        lerRetornoEvento(resposta, evento);
        std::string codigoSaida;
        // This call throws unless the event was accepted and the row updated, so the commit that
        // follows is reached only with the cancellation recorded.
        validaRetornoCancelamentoMDFe(evento.protocoloCancelamento, Codigo(evento), codigoSaida,
                                      evento.dataCancelamento, id_mdfe, JustificativaCancelamento,
                                      Descricao(evento));
        if (base.InTransaction())
            base.Commit();
        Libera(evento);
    } catch (const std::exception& e) {
        // The answer is released before the rethrow because nothing else frees its XML; if the
        // failure came before any answer was read, the pointer to release is expected to be null.
        Libera(evento);
        if (base.InTransaction())
            base.Rollback();
        throw rtl::Exception(e.what());
    }
}

// Turns the answer into either a recorded cancellation or an exception. Only code 135 counts as
// accepted; with another code the SEFAZ text becomes the exception message and no row changes. The
// update is not committed here: that is left to cancelarMDFe.
void TF_eDoc_Nativo::validaRetornoCancelamentoMDFe(const std::string& protocolo,
                                                   const std::string& codigo,
                                                   std::string& codigoSaida,
                                                   const std::string& dataCancelamento,
                                                   double id_mdfe, const std::string& justificativa,
                                                   const std::string& mensagem) {
    // Set before the check, so the code is handed out even when the cancellation is refused and
    // the method throws.
    codigoSaida = codigo;
    if (codigo != "135")
        throw rtl::Exception(mensagem);
    db::Params p = Id(id_mdfe);
    p.CreateParam("PROTOCOLO").SetAsString(protocolo);
    p.CreateParam("JUSTIFICATIVA").SetAsString(justificativa);
    // The date travels as text and TO_DATE in the statement parses it, so it must look like
    // 05/03/2024 14:07:09. A text in another order is rejected by Oracle or read as a different
    // day.
    p.CreateParam("DATA").SetAsString(dataCancelamento);
    try {
        // The user recorded is the Oracle session's USER, not a name passed by the program.
        // Protocol, justification, date and situation change in one statement, so a cancelled
        // manifest cannot be left with only part of them.
        framework::Execute(
            SqlLines({"BEGIN", "  UPDATE VELTA_FIS.MDFE",
                      "     SET NUMERO_PROTOCOLO_CANCELAMENTO = :PROTOCOLO,",
                      "         JUSTIFICATIVA_CANCELAMENTO = :JUSTIFICATIVA,",
                      "         USUARIO_CANCELAMENTO = TRIM(USER),",
                      "         DATA_CANCELAMENTO = TO_DATE(:DATA, "
                      "'DD/MM/YYYY HH24:MI:SS'),",
                      "         SITUACAO_MDFE = 'C'", "   WHERE ID_MDFE = :ID_MDFE;", "END;"}),
            p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar a MDFe Cancelado\r" + std::string(e.what()));
    }
    exibirLog("", kCorLogSucesso);
    exibirLog(mensagem, kCorLogSucesso);
}

// ---- closing -------------------------------------------------------------------

void TF_eDoc_Nativo::btnEncerraClick(Component* /*Sender*/) {
    encerrarFacade();
}

// Runs the closing from the question to the final marks. Failures end here: they are logged and do
// not reach the click handler, and the selection is marked again on each path that got as far as
// closing.
void TF_eDoc_Nativo::encerrarFacade() {
    if (!telaMDFeAtiva())
        return;
    if (MessageDlg("Deseja realmente Encerrar esta(s) MDFe(s)?", MsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    RichProgresso.Clear();
    // The destructor enables the buttons again however the method ends, by return or by exception.
    // It is declared before the buttons are disabled, so there is no moment when they are off
    // without the guard in place.
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
    } reabilita{*this};
    habilitarBotoesEdoc(false, false);
    db::Query* selecao = selecionarMDFe();
    try {
        // The EAbort handler must stay ahead of the general one, since the first matching handler
        // wins. An abort is silent: the marks are restored and nothing is written to the log.
        encerrarMDFeSelecionados(*selecao);
    } catch (const rtl::EAbort&) {
        remarcarSelecaoMDFe(*selecao);
    } catch (const std::exception& e) {
        remarcarSelecaoMDFe(*selecao);
        exibirLog("", kCorLogErro);
        exibirLog(e.what(), kCorLogErro);
    }
}

// The marks are redone here only when the loop completes; when a closing throws, encerrarFacade
// does it in its handlers.
void TF_eDoc_Nativo::encerrarMDFeSelecionados(db::Query& query) {
    for (double id : IdsDaConsulta(query, "ID_MDFE"))
        encerrarMDFe(id);
    remarcarSelecaoMDFe(query);
}

void TF_eDoc_Nativo::encerrarMDFe(double id_mdfe) {
    // The joins to company and state are inner ones: a manifest lacking either yields no row and
    // takes the same path as one that is not authorised. DATA_ENCERRAMENTO_MDFE falls back to
    // today's date when no closing date is stored.
    const auto m = FirstRow(
        SqlLines(
            {"SELECT /*9039*/ M.ID_MDFE, M.DATA_ENCERRAMENTO, M.SITUACAO_MDFE, M.CHAVE_ACESSO,",
             "       M.NUMERO_MDFE, M.EMITENTE_CNPJ CNPJ,",
             std::string("       ") + kDataHoraEvento + ",",
             "       TO_CHAR(NVL(M.DATA_ENCERRAMENTO,SYSDATE), 'YYYY-MM-DD') "
             "DATA_ENCERRAMENTO_MDFE,",
             "       M.NUMERO_PROTOCOLO, M.EMITENTE_UF_CODIGO_IBGE, M.EMITENTE_MUNICIPIO_CODIGO,",
             "       UF.FUSO_HORARIO", "  FROM VELTA_FIS.MDFE M",
             "  JOIN VELTA_FIS.EMPRESA EM ON EM.CODIGO_EMPRESA = M.CODIGO_EMPRESA",
             "  JOIN VELTA_MAT.ESTADO UF ON UF.UF = EM.UF", " WHERE M.ID_MDFE = :ID_MDFE"}),
        Id(id_mdfe));
    if (!m || Texto(*m, "SITUACAO_MDFE") != "A") {
        Aviso("Atenção! Somente é permitido encerrar uma MDFe na situação \"Autorizada\"!");
        return;
    }
    db::Database& base = framework::DataBase();
    // Two answers are kept apart: evento is the reply to the closing itself, consulta the later
    // query of the manifest. Each owns its XML and is released on its own.
    TRetornoManager evento;
    TRetornoManager consulta;
    // Marks the point of no return. While it is false a failure rolls back and is rethrown; once
    // it is true a failure is only logged, because SEFAZ already holds the closing.
    bool registrado = false;
    try {
        exibirLog("Configurando Encerramento...", kCorLogPadrao);
        if (!base.InTransaction())
            base.StartTransaction();
        exibirLog("Carregando dados Encerramento...", kCorLogPadrao);
        exibirLog("Recebendo Retorno...", kCorLogPadrao);
        const std::string chave = Texto(*m, "CHAVE_ACESSO");
        // The manifest is always closed at the issuer's town.
        const std::string resposta = spdMDFe->EncerrarMDFe(
            chave, Texto(*m, "NUMERO_PROTOCOLO"), "", Texto(*m, "FUSO_HORARIO"),
            Texto(*m, "EMITENTE_MUNICIPIO_CODIGO"), Texto(*m, "EMITENTE_UF_CODIGO_IBGE"),
            Texto(*m, "DATA_ENCERRAMENTO_MDFE"), "1", Texto(*m, "DATA_HORA_EVENTO"));
        validaException(resposta);
        lerRetornoEvento(resposta, evento);
        exibirLog("Processando retorno...", kCorLogPadrao);
        // A closing SEFAZ refused is reported with its own text.
        if (Codigo(evento) != "135")
            throw rtl::Exception(Descricao(evento));
        if (base.InTransaction())
            base.Commit();
        // Set right after the commit, so that no exception from the query, the local update or the
        // display can reach the rollback branch.
        registrado = true;
        try {
            consultarMDFe(chave, consulta, id_mdfe);
        } catch (const std::exception& e) {
            // The closing is registered: the event's own data records it.
            exibirLog(e.what(), kCorLogErro);
            // The failed query may have filled part of the answer. Releasing the XML first and
            // then assigning a fresh object avoids both a leak and stale fields, and leaves
            // situacao different from "E", which triggers the block below.
            Libera(consulta);
            consulta = TRetornoManager{};
        }
        // The query may fail or still show the manifest as not closed. The closing is then
        // described from the event answer, whose protocol and date sit in the fields named for
        // cancellation, since lerRetornoEvento is shared by both events.
        if (consulta.situacao != "E") {
            consulta.situacao = "E";
            consulta.protocoloEncerramento = evento.protocoloCancelamento;
            consulta.dataEncerramento = evento.dataCancelamento;
            consulta.codigoRetorno = Codigo(evento);
            consulta.descricaoRetorno = Descricao(evento);
        }
        // Filled in after the query and its possible reset, which would otherwise wipe them; the
        // values come from the row read at the start.
        consulta.id_documento = id_mdfe;
        consulta.numero_documento = Texto(*m, "NUMERO_MDFE");
        setarSituacaoMDFeEncerrada(consulta);
        exibirResultadoMDFe(consulta);
        Libera(evento);
        Libera(consulta);
    } catch (const std::exception& e) {
        Libera(evento);
        Libera(consulta);
        // The text is copied out before the dialog and the rollback, and the rethrow uses this
        // copy.
        const std::string texto = e.what();
        if (registrado) {
            // The accepted closing stays; what failed after it is logged.
            exibirLog(texto, kCorLogErro);
            // Returning normally lets encerrarMDFeSelecionados go on to the next manifest, whereas
            // the rethrow below stops the loop at this one.
            return;
        }
        exibirLog(texto, kCorLogErro);
        MessageDlg(
            "Ocorreu um erro durante o Encerramento da MDFe.\rVerifique a mensagem destacada em "
            "vermelho no campo \"Progresso\" !",
            MsgDlgType::mtError, mbOK);
        if (base.InTransaction())
            base.Rollback();
        throw rtl::Exception(texto);
    }
}

// ---- driver inclusion ------------------------------------------------------------

void TF_eDoc_Nativo::btnInserirCondutorClick(Component* /*Sender*/) {
    selecionarMDFe();
    std::string codigo;
    // A false result means no driver was chosen, and no manifest is touched.
    if (!pesquisarCondutor(codigo))
        return;
    try {
        inserirCondutorMDFe(codigo);
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
    // Reached after success, abort and logged error alike, so the marks are restored in all three
    // cases.
    remarcarSelecaoMDFe(Q_MDFeSelecionado);
}

bool TF_eDoc_Nativo::pesquisarCondutor(std::string& codigo) {
    return PesquisarCondutorMDFe(codigo);
}

void TF_eDoc_Nativo::inserirCondutorMDFe(const std::string& codigo) {
    // Closing and reopening makes the query run again, so the ids come from the current selection
    // and not from rows fetched earlier.
    Q_MDFeSelecionado.Close();
    Q_MDFeSelecionado.Open();
    std::vector<double> ids;
    for (Q_MDFeSelecionado.First(); !Q_MDFeSelecionado.Eof(); Q_MDFeSelecionado.Next())
        ids.push_back(Q_MDFeSelecionado.FieldByName("ID_MDFE").AsFloat());
    // The shared inclusion code knows nothing of this form: it reaches the log and the progress
    // box through these callbacks. They capture this, so the object must not outlive the form;
    // here it lives only for the call.
    const InclusaoCondutorMDFe inclusao{
        *IdHTTP1, [this](const std::string& texto, int cor) { exibirLog(texto, cor); },
        [this] { RichProgresso.Clear(); }, kDataHoraEvento,
        "Ocorreu um erro durante a Inserção do Condutor da MDFe.\rVerifique a mensagem destacada "
        "em vermelho no campo \"Progresso\" !"};
    IncluirCondutorMDFes(inclusao, codigo, ids);
}

void TF_eDoc_Nativo::gravarCondutorMDFe(double id_entidade, const std::string& nome,
                                        const std::string& cpf, double id_mdfe) {
    GravarCondutorMDFe(CondutorMDFe{id_entidade, nome, cpf}, id_mdfe);
}
