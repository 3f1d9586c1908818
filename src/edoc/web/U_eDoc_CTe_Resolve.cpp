// The web-API console's CT-e results: the consult by key, the situation a
// result gives and the XML kept with it, the discard, the resolve of CT-e
// left in processing, the cancellation event as the server holds it, and
// the CT-e service status and emission mode.
//
// A resolve that cannot reach a verdict (time-out, refused connection, a
// paused SEFAZ service) leaves the CT-e in processing and discards nothing;
// only the server's own refusal discards it and returns it to typing.

#include "edoc/common/SituacaoCTe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Reads a CT-e's state from the server and brings the database into line with it. A consult fills
// a TRetornoManager, and aplicarSituacaoCTe stores the XML and then acts on the situation letter;
// send and resolve share that step. The resolve posts a request only when the consult shows no
// final state, and it logs its errors so that the next CT-e still gets its turn. The last
// functions turn the service status into the mode shown on screen and request a change of mode.
constexpr const char* kCamposChaveCTe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,emailtomador,dtCancelamento,dtAutorizacao,"
    "numero,serie";

bool ContemCTe(const std::string& texto, const char* parte) {
    return texto.find(parte) != std::string::npos;
}

}  // namespace

void TF_eDoc::consultarCTe(const std::string& chave, TRetornoManager& retorno, double id_cte) {
    const std::string consulta =
        IdHTTP1->get("cte", "consulta",
                     {{"limite", "1"}, {"Campos", kCamposChaveCTe}, {"Filtro", "chave=" + chave}});
    // A consult that failed says nothing of the CT-e.
    validaException(consulta);
    const std::vector<std::string> linhas = TManagerEdoc::linhas(consulta);
    // A reply without lines is passed on as an empty string, not as an error. The resolve counts
    // an empty situation among those that need a request.
    lerRetornoManager(linhas.empty() ? std::string() : linhas.front(), retorno, id_cte);
}

void TF_eDoc::consultarDocumentoPorChave(const std::string& chave, TRetornoManager& retorno,
                                         double id) {
    if (documentoMDFeAtivo())
        consultarMDFe(chave, retorno, id);
    else if (documentoCTeAtivo())
        consultarCTe(chave, retorno, id);
    else
        consultarNFe(chave, retorno, id);
}

void TF_eDoc::aplicarSituacaoCTe(const TRetornoManager& retorno, bool resolvendo) {
    // The XML comes first: if storing it throws, the situation stays as it was. Letters not listed
    // below change nothing but the XML.
    gravarXMLCTe(retorno);
    const std::string& letra = retorno.situacao;
    const double id = retorno.id_documento;
    if (letra == "A") {
        setarSituacaoCTeAutorizada(retorno);
    } else if (letra == "G") {
        setarSituacaoCTeDenegado(id);
    } else if (letra == "C") {
        // "R" marks a cancellation learned from a result, where cancelarCTe passes "N" for one it
        // has just made.
        setarSituacaoCTeCancelado(retorno.chaveAcesso, "R", id);
    } else if (letra == "P") {
        setarSituacaoCTeProcessamento(id);
    } else if (letra == "D" && resolvendo) {
        descartarCTe(retorno.chaveAcesso);
        setarSituacaoCTeDigitacao(id);
    }
}

void TF_eDoc::descartarCTe(const std::string& chave) {
    // Declared outside the try so that the handler can search both texts. When the request itself
    // fails, this one is empty and only the exception's message is searched.
    std::string resposta;
    try {
        resposta = IdHTTP1->post("cte", "descarta", {{"chaveNota", chave}});
        validaException(resposta);
    } catch (const std::exception& e) {
        // A CT-e the server does not know has nothing to discard.
        if (ContemCTe(resposta, "não foi encontrad") || ContemCTe(e.what(), "não foi encontrad"))
            return;
        throw rtl::Exception("Problemas ao descartar CTe do Manager e-Doc!" +
                             std::string(e.what()));
    }
}

void TF_eDoc::gravarXMLCTe(const TRetornoManager& retorno) {
    // The XML that came with the result is preferred and the server is asked only when there is
    // none. A failed fetch counts as no XML, and the method then returns without touching the
    // table.
    std::string xml = retorno.xmlDestinatario;
    if (xml.empty()) {
        try {
            xml = IdHTTP1->get("cte", "xml", {{"ChaveNota", retorno.chaveAcesso}});
        } catch (const std::exception&) {
            xml.clear();
        }
    }
    // A reply carrying a server exception is no XML: the one stored stays.
    if (rtl::Trim(xml).empty() || validaExceptionSemRetornarExcecao(xml))
        return;
    try {
        db::Params p;
        p.CreateParam("XML").SetAsMemo(xml);
        p.CreateParam("ID_CTE").SetAsFloat(retorno.id_documento);
        framework::Execute("UPDATE VELTA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID_CTE", p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar o XML no CTe!\r" + std::string(e.what()));
    }
}

bool TF_eDoc::servicoSefazParalisado(const std::string& retorno) {
    // Both the word and the code are required, since "108" alone could occur inside a key or a
    // protocol number. The word is compared in upper case, so "Serviço Paralisado" with 109 counts
    // as a pause.
    const bool paralisado = ContemCTe(rtl::UpperCase(retorno), "PARALISADO");
    if (paralisado && ContemCTe(retorno, "108")) {
        exibirLog("SEFAZ: Serviço paralizado Momentaneamente", 255);
        return true;
    }
    if (paralisado && ContemCTe(retorno, "109")) {
        exibirLog("SEFAZ: Serviço paralizado sem Previsão", 255);
        return true;
    }
    return false;
}

void TF_eDoc::resolverCTe(int id_cte, const std::string& chave, TRetornoManager& retorno) {
    try {
        exibirLog("Consultando CTe ...", 0);
        TRetornoManager r;
        consultarCTe(chave, r, id_cte);
        // A reference into r, not a copy: once interpretarRetorno refills r below, s shows the new
        // situation. It is meant for the choice made here.
        const std::string& s = r.situacao;
        if (s == "P" || s.empty() || s == "REGISTRADA" || s == "ENVIADA" || s == "REJEITADA") {
            exibirLog("Setando parâmetros ...", 0);
            exibirLog("Resolvendo CTe...", 0);
            // A failed request (time-out, refused connection, HTTP error)
            // goes on as it is: the CT-e stays in processing.
            const std::string resposta = IdHTTP1->post("cte", "resolve", {{"chaveNota", chave}});
            // Returning here leaves the caller's retorno and the stored situation untouched, so
            // the same CT-e can be resolved again later.
            if (servicoSefazParalisado(resposta))
                return;
            try {
                validaException(resposta);
            } catch (const EManagerEdoc& e) {
                // The server's refusal: unless it no longer knows the CT-e,
                // the CT-e leaves the server; in typing either way.
                if (!ContemCTe(e.Classe() + " " + e.what(), "EspdManCTeHandleNotFoundException"))
                    descartarCTe(chave);
                setarSituacaoCTeDigitacao(id_cte);
                // Rethrown only as far as the outer handler, which logs it; the result steps below
                // are skipped for this CT-e.
                throw;
            }
            interpretarRetorno(id_cte, chave, r, true, "", resposta);
        } else if (r.descricaoRetorno.empty()) {
            // The consult already gave a state that needs no request. This default text is used
            // only when the server sent no description of its own.
            r.descricaoRetorno = "CTe Resolvido, faça as correções e transmita novamente";
        }
        exibirLog("Processando retorno...", 0);
        aplicarSituacaoCTe(r, true);
        exibirRetornoCTe(r);
        retorno = r;
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        exibirLog(e.what(), 255);
    }
}

void TF_eDoc::resolverCTeSelecionados(db::Query& query) {
    RichProgresso.Clear();
    TFormaEmissao forma;
    retornaFormaEmissaoCTe(forma);
    // Checked before the selection is validated, so in any other emission mode no CT-e is
    // consulted or changed.
    if (forma.codigo != 1) {
        MessageDlg("Atenção! Somente é possível utilizar o Resolve no modo Normal!",
                   MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (!validarSelecaoCTe("R"))
        return;
    try {
        if (query.Active() && !query.IsEmpty())
            atualizarStatusCTe();
        for (query.First(); !query.Eof(); query.Next()) {
            TRetornoManager r;
            // Ordinary errors are logged inside resolverCTe, so one CT-e's failure doesn't keep
            // the rest from being resolved or the endorsement from running. An EAbort ends the
            // loop, and the marks are restored before it goes on.
            resolverCTe(query.FieldByName("ID_CTE").AsInteger(),
                        rtl::Trim(query.FieldByName("CHAVE_ACESSO").AsString()), r);
            exibirLog("", 0);
        }
        gerenciaAverbacaoCTe(query, false);
    } catch (const rtl::EAbort&) {
        remarcarCTeSelecionados(query);
        throw;
    } catch (const std::exception& e) {
        remarcarCTeSelecionados(query);
        exibirLog(e.what(), 255);
    }
}

void TF_eDoc::buscarXMLCancelamentoCTe(const std::string& chave, std::string& xml) {
    try {
        const std::string resposta = IdHTTP1->get("cte", "consulta",
                                                  {{"limite", "1"},
                                                   {"Campos", "xmlctecancelamento"},
                                                   {"Visao", "TspdCTe"},
                                                   {"Filtro", "chave=" + chave}});
        validaException(resposta);
        // The event after its 9 opening characters, up to its closing tag; a
        // reply without one carries no event.
        const std::string fim = "</procEventoCTe>";
        // The length test matters because substr throws when the start lies beyond the end; a
        // reply of 9 characters or fewer becomes an empty text.
        const std::string texto = resposta.size() > 9 ? resposta.substr(9) : std::string();
        const std::size_t p = texto.find(fim);
        // xml is assigned only when the closing tag is found, and failures are swallowed below.
        // The caller must pass an empty string and take an empty one back as "no event".
        if (p != std::string::npos)
            xml = texto.substr(0, p + fim.size());
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

// ---- service status and mode ------------------------------------------------------

void TF_eDoc::atualizarStatusCTe() {
    atualizarStatusServico("cte", &TF_eDoc::validarStatusCTe);
}

void TF_eDoc::validarStatusCTe(const std::string& retorno) {
    const TStatusManager status = lerStatusManager(retorno, 4);
    lblAmbiente.SetCaption(status.Ambiente);
    // Ten characters are enough for the mode words below, and substr accepts a shorter text. The
    // word is cut from the start of this piece, so it matches only when it opens the text:
    // "Normal" gives "NORMAL" and index 0.
    const std::string inicio = rtl::UpperCase(status.ModoAtual.substr(0, 10));
    std::string palavra;
    if (ContemCTe(inicio, "NORMAL"))
        palavra = inicio.substr(0, 6);
    else if (ContemCTe(inicio, "FSDA"))
        palavra = inicio.substr(0, 4);
    else if (ContemCTe(inicio, "SVCRS") || ContemCTe(inicio, "SVCSP"))
        palavra = inicio.substr(0, 5);
    palavra = rtl::Trim(palavra);
    const char* const modos[] = {"NORMAL", "FSDA", "SVCRS", "SVCSP"};
    // The order of modos must equal the combo's item order. With no match, the combo keeps its
    // current item.
    for (int i = 0; i < 4; ++i)
        if (palavra == modos[i])
            comboModo.SetItemIndex(i);
    // Index 1 is FSDA, the one mode for which the contingency reason is shown.
    GroupBoxMotivoContingencia.SetVisible(comboModo.ItemIndex() == 1);
    lblScan.SetCaption(status.Scan);
    lblSefaz.SetCaption(status.Normal);
}

void TF_eDoc::alterarModoCTe(const std::string& modo) {
    try {
        std::string palavra;
        // The server is asked for the mode without hyphens, so "FS-DA" goes out as "FSDA". The
        // original spelling is kept in modo, and the comparison after the request relies on its
        // hyphen.
        for (char c : modo)
            if (c != '-')
                palavra += c;
        solicitarModo("cte", rtl::Trim(palavra));
        // The refresh is skipped when the combo stands on FS-DA.
        if (comboModo.ItemIndex() != 1)
            atualizarStatusCTe();
        informarModoAlterado(rtl::UpperCase(modo) == "FS-DA", modo);
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception& e) {
        avisarFalhaModo(e.what());
    }
}
