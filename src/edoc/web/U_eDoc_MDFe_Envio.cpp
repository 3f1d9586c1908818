// The web-API console's cargo-manifest transmission: the "Envia" branch of
// the MDF-e page, the checks of the selection and of the load's invoices,
// the TX2 of each manifest through the shared builder, one batch to the
// document server, each manifest consulted by its key and its result
// applied; the situation writes, the XML kept, the discard and the result
// line; the MDF-e service status.

#include <memory>

#include "edoc/common/SelecaoMDFe.h"
#include "edoc/common/SituacaoMDFe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "framework/global/RetornoSefaz.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"
#include "platform/rtl/WholeNumber.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Fields asked for when a sent batch is consulted. The reply is read by position, so chave must
// stay second: enviarLoteMDFe takes the key from index 1 of each returned line.
constexpr const char* kCamposEnvioMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,"
    "serie,nprotcanc,dtEncerramento,nprotenc,nlote";
// Fields consultarMDFe asks for: the same ones in the same order as above, but without the closing
// nlote.
constexpr const char* kCamposChaveMDFe =
    "nprotenvio,chave,cstat,motivo,situacao,envemail,email,dtCancelamento,dtAutorizacao,nmdf,"
    "serie,nprotcanc,dtencerramento,nprotenc";

void AvisoMDFe(const std::string& texto) {
    MessageDlg(texto, MsgDlgType::mtWarning, mbOK);
}

}  // namespace

// The builder is made on first use and kept by the console, so later manifests share one instance;
// the reference is valid as long as the console holds it.
TX2MDFe& TF_eDoc::construtorTX2MDFe() {
    if (!ConstrutorTX2MDFe)
        ConstrutorTX2MDFe = std::make_unique<TX2MDFe>();
    return *ConstrutorTX2MDFe;
}

// Both tests are needed: the tab may be visible without being the active page, and the active page
// may have been hidden.
bool TF_eDoc::documentoMDFeAtivo() {
    return TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe;
}

// Only position 1 means contingency. Any other position, including a combo with nothing chosen,
// falls to normal emission.
void TF_eDoc::formaEmissaoMDFe(TFormaEmissao& emissao) {
    if (comboModo.ItemIndex() == 1) {
        emissao.codigo = 2;
        emissao.descricao = "CONTINGENCIA";
    } else {
        emissao.codigo = 1;
        emissao.descricao = "NORMAL";
    }
}

void TF_eDoc::setarFormaEmissaoMDFe(TMDFe& rMDFe) {
    TFormaEmissao forma;
    formaEmissaoMDFe(forma);
    SetarFormaEmissaoMDFe(rMDFe, forma, motivoContingencia());
}

// The number comes from a database sequence. enviarLoteMDFe draws it once per batch and gives it
// to each manifest in that batch.
double TF_eDoc::gerarNumeroLoteMDFe() {
    return ProximoValorSequencia("velta_fis.sq_mdfe_numero_lote");
}

// Tells whether a technical note is in force for the manifest's company, model and environment.
// The date must be later than 1 January 2021 and not later than the server's clock: a date of
// exactly 1 January 2021 gives false, one equal to the present moment gives true.
bool TF_eDoc::notaTecnicaVigenteMDFe(const std::string& codigo, const std::string& versao,
                                     double id_mdfe) {
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(id_mdfe);
    // A manifest without a model code is looked up as model 58.
    const auto mdfe = framework::FirstRow(
        "SELECT CODIGO_EMPRESA, NVL(MODELO_CODIGO_DOCUMENTO, '58') MODELO FROM VELTA_FIS.MDFE"
        " WHERE ID_MDFE = :ID_MDFE",
        p);
    // No such manifest means that no note applies.
    if (!mdfe)
        return false;
    // The environment is the console's current one, so the same manifest may give different
    // answers in test and in production.
    const rtl::TDateTime vigencia =
        DataVigenciaNotaTecnica(codigo, rtl::VarToStr(mdfe->Field("MODELO")), ambienteTX2(), versao,
                                mdfe->Field("CODIGO_EMPRESA").AsFloat());
    return vigencia > rtl::EncodeDate(2021, 1, 1) && !(vigencia > DataHoraServidor());
}

// Collects what the shared builder cannot know by itself, the notes in force for this manifest and
// a way to write to the log, then has it fill rMDFe. The manifest's id must already be set, as it
// drives the three lookups.
void TF_eDoc::gerarTX2MDFe(TMDFe& rMDFe, double lote) {
    const double id = rMDFe.id_mdfe;
    OpcoesTX2MDFe opcoes;
    opcoes.nt2021001 = notaTecnicaVigenteMDFe("2021.001", "1.01", id);
    opcoes.nt2021002 = notaTecnicaVigenteMDFe("2021.002", "1.02", id);
    opcoes.nt2022001 = notaTecnicaVigenteMDFe("2022.001", "1", id);
    opcoes.log = [this](const std::string& texto, int cor) { exibirLog(texto, cor); };
    construtorTX2MDFe().gerar(rMDFe, lote, opcoes);
}

// ---- the send ----------------------------------------------------------------------

void TF_eDoc::enviarMDFeSelecionados(db::Query& query) {
    // The invoices are checked before anything is written. An empty selection skips this test and
    // gets its warning from verificaSelecaoEnvioResolveMDFe below.
    if (query.Active() && !query.IsEmpty())
        if (const auto numero =
                MDFeComNotasPendentes(query.FieldByName("ID_MDFE").AsFloat(),
                                      query.FieldByName("SEQUENCIAL_ROMANEIO").AsFloat())) {
            AvisoMDFe("Atenção! Não foi possível transmitir MDFe: Documento " + *numero +
                      "\rPossui nota(s) em que a situação não está Autorizada, Cancelada ou "
                      "Contingência.");
            // The user has already been told, so the abort only stops the caller's flow.
            throw rtl::EAbort();
        }
    // The check has shown its own dialogs, so a plain return is enough.
    if (!verificaSelecaoEnvioResolveMDFe("E"))
        return;
    // Each way out puts the marks back, because the list is reopened and loses them. An abort goes
    // on to the caller, while any other error ends here as a line in the log.
    try {
        if (query.Active() && !query.IsEmpty())
            atualizarStatusMDFe();
        RichProgresso.Clear();
        TRetornoManager retorno;
        enviarLoteMDFe(query, retorno);
        exibirLog("", 0);
        remarcarMDFeSelecionados(query);
    } catch (const rtl::EAbort&) {
        remarcarMDFeSelecionados(query);
        throw;
    } catch (const std::exception& e) {
        remarcarMDFeSelecionados(query);
        exibirLog(e.what(), 255);
    }
}

// Checks the selection for a send ("E") or, with any other letter, for a resolve. A send needs
// manifests in "D" and a resolve needs them in "P". The checks do not stop at the first failure,
// so the user may see more than one warning before false is returned.
bool TF_eDoc::verificaSelecaoEnvioResolveMDFe(const std::string& operacao) {
    bool resultado = true;
    if (!Q_MDFeSelecionado.Active() || Q_MDFeSelecionado.IsEmpty()) {
        AvisoMDFe("Atenção! Selecione um MDFe para prosseguir! ");
        resultado = false;
    }
    const bool envio = operacao == "E";
    if (MDFeSelecionadoForaDaSituacao(envio ? "D" : "P")) {
        AvisoMDFe(envio ? "Atenção! Somente é permitido enviar MDFe em Digitação!\rUtilize o "
                          "botão resolver caso tenha MDFe em Processamento."
                        : "Atenção! Somente é permitido resolver MDFe em Processamento!\rUtilize "
                          "o botão enviar caso tenha MDFe em Digitação.");
        resultado = false;
    }
    // The reason matters only for a send, as resolverMDFeSelecionados refuses to run outside
    // normal mode. A reason made of blanks counts as missing.
    if (envio) {
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        if (forma.codigo == 2 && rtl::Trim(motivoContingencia()).empty()) {
            AvisoMDFe("Atenção! Informe o motivo da Contingência para prosseguir! ");
            resultado = false;
        }
    }
    return resultado;
}

// Works in two passes: all selected manifests go out in a single post, then each key in the reply
// is consulted and its result applied. Errors before the results stop the whole batch; errors
// while a result is applied touch only that manifest.
void TF_eDoc::enviarLoteMDFe(db::Query& query, TRetornoManager& retorno) {
    try {
        // The TX2 carries numbers given by this program, so the send is refused while the server
        // is set to number the manifests itself.
        if (rtl::Trim(retornaNumeracaoAutomatica("MDFE")) == "1")
            throw rtl::Exception(
                "Atenção! Operação não permitida!\r    O ducumento MDF-e está com numeração\r      "
                "automática ativa no ManagerEdoc.");
        exibirLog("Montando lote de envio MDFe...", 0);
        rtl::TStringList lote;
        const double numeroLote = gerarNumeroLoteMDFe();
        // The format line must head the batch, before the lines of the first manifest.
        lote.Add("Formato=tx2");
        TMDFe rMDFe;
        std::string numero;
        for (query.First(); !query.Eof(); query.Next()) {
            rMDFe.id_mdfe = query.FieldByName("ID_MDFE").AsInteger();
            numero = query.FieldByName("NUMERO_MDFE").AsString();
            setarFormaEmissaoMDFe(rMDFe);
            // Marked as in processing before the post. If the reply never arrives, the manifest is
            // then in the situation the resolve accepts and a second send refuses.
            SetarMDFeProcessamento(rMDFe.id_mdfe);
            gerarTX2MDFe(rMDFe, numeroLote);
            // The lines of each manifest are appended to the same text, so three manifests make
            // one file with one format line.
            for (int i = 0; i < rMDFe.MDFe->Count(); ++i)
                lote.Add((*rMDFe.MDFe)[i]);
            exibirLog("MDFe " + numero + " adicionado ao lote.", 0);
        }
        exibirLog("Enviando Lote...aguardando retorno da SEFAZ", 0);
        const std::string resposta = IdHTTP1->post("mdfe", "envia", {{"arquivo", lote.Text()}});
        // An error reply for the batch throws here, before any line of it is taken for a manifest.
        validaException(resposta);
        TFormaEmissao forma;
        formaEmissaoMDFe(forma);
        // Each manifest of the reply consulted by its key.
        std::vector<std::string> consultas;
        for (const std::string& linha : TManagerEdoc::linhas(resposta)) {
            const bool contingencia =
                linha.find("999") != std::string::npos ||
                rtl::UpperCase(linha).find("CONTINGÊNCIA") != std::string::npos;
            const std::vector<std::string> campos = IdHTTP1->campos(linha, 2);
            // A contingency line has the key in its first field, an ordinary one in its second.
            // Lines without a key are passed over.
            const std::string chave = rtl::Trim(contingencia ? campos[0] : campos[1]);
            if (chave.empty())
                continue;
            // The consult gives the full field list that the reply to the send does not, and its
            // lines are gathered first and applied afterwards.
            for (const std::string& l : TManagerEdoc::linhas(
                     IdHTTP1->get("mdfe", "consulta",
                                  {{"Campos", kCamposEnvioMDFe}, {"Filtro", "chave=" + chave}})))
                consultas.push_back(l);
        }
        // Reopened so that Locate searches the rows as they are after the TX2 was generated, with
        // their current access keys.
        query.Close();
        query.Open();
        for (const std::string& linha : consultas) {
            const std::string chave = rtl::Trim(IdHTTP1->campos(linha, 2)[1]);
            // A result whose key is not in the selection is ignored; on a match the cursor stands
            // on the manifest whose id and number are read below.
            if (chave.empty() || !query.Locate("CHAVE_ACESSO", rtl::Variant(chave)))
                continue;
            const double id = query.FieldByName("ID_MDFE").AsFloat();
            // One manifest's failure is logged and the loop goes on to the next; only an abort
            // leaves the loop.
            try {
                TRetornoManager r;
                interpretarRetorno(id, chave, r, false, forma.descricao, linha);
                // The log line needs a number, so the one in the database stands in when the
                // server returned none.
                if (r.numero_documento.empty())
                    r.numero_documento = query.FieldByName("NUMERO_MDFE").AsString();
                r.descricaoFormaEmissao = forma.descricao;
                // With false, a result of "D" neither resets the manifest nor discards it on the
                // server; that is kept for the resolve.
                aplicarSituacaoMDFe(r, false);
                exibirRetornoMDFe(r);
                // After several manifests the caller receives the last one applied.
                retorno = r;
            } catch (const rtl::EAbort&) {
                throw;
            } catch (const std::exception& e) {
                try {
                    TMDFe de;
                    de.id_mdfe = static_cast<int>(id);
                    setarFormaEmissaoMDFe(de);
                } catch (const std::exception&) {
                }
                exibirLog(e.what(), 255);
            }
        }
    } catch (const rtl::EAbort&) {
        // Aborts pass unchanged, so enviarMDFeSelecionados can tell them from real errors, which
        // it logs.
        throw;
    } catch (const std::exception& e) {
        throw rtl::Exception(e.what());
    }
}

// ---- results ----------------------------------------------------------------------

void TF_eDoc::consultarMDFe(const std::string& chave, TRetornoManager& retorno, double id_mdfe) {
    // The key identifies one manifest, so a single line is asked for.
    const std::string consulta =
        IdHTTP1->get("mdfe", "consulta",
                     {{"limite", "1"}, {"Campos", kCamposChaveMDFe}, {"Filtro", "chave=" + chave}});
    // A consult that failed says nothing of the manifest.
    validaException(consulta);
    const std::vector<std::string> linhas = TManagerEdoc::linhas(consulta);
    // When the server knows no such key, an empty line is interpreted, and resolverMDFe treats the
    // empty situation as still to be resolved.
    lerRetornoManager(linhas.empty() ? std::string() : linhas.front(), retorno, id_mdfe);
}

// Writes a result to the database: the XML first, then the situation by its letter. A letter not
// listed changes no situation, though the XML may still have been stored. aposResolver is true
// only when the call comes from the resolve.
void TF_eDoc::aplicarSituacaoMDFe(const TRetornoManager& retorno, bool aposResolver) {
    gravarXMLMDFe(retorno);
    const std::string& letra = retorno.situacao;
    const double id = retorno.id_documento;
    if (letra == "E")
        SetarMDFeEncerrada(retorno);
    else if (letra == "A")
        SetarMDFeAutorizada(retorno);
    else if (letra == "G")
        SetarMDFeDenegado(id);
    else if (letra == "C")
        setarSituacaoMDFeCancelado(id, retorno.chaveAcesso);
    else if (letra == "P")
        SetarMDFeProcessamento(id);
    else if (letra == "D" && aposResolver) {
        // After a resolve, "D" means the manifest may be corrected and sent again: it goes back to
        // editing here and its copy on the server is discarded, which clears the way for the new
        // transmission.
        SetarMDFeDigitacao(id);
        descartarMDFe(retorno.chaveAcesso);
    }
}

void TF_eDoc::gravarXMLMDFe(const TRetornoManager& retorno) {
    // The XML that came with the result is preferred; the server is asked only when there is none.
    std::string xml = retorno.xmlDestinatario;
    if (xml.empty()) {
        try {
            // The server's bytes: the consult's XML field carries the
            // manifest flattened to one line.
            const std::string resposta =
                IdHTTP1->get("mdfe", "xml", {{"ChaveNota", retorno.chaveAcesso}});
            // A reply carrying a server exception is no XML: the one stored
            // stays.
            if (!validaExceptionSemRetornarExcecao(resposta))
                xml = resposta;
        } catch (const std::exception&) {
            // Failing to fetch the XML must not stop the situation from being recorded, so the
            // error ends here with nothing to store.
            xml.clear();
        }
    }
    // A blank text never overwrites the XML already stored.
    if (!rtl::Trim(xml).empty())
        GravarXmlMDFe(retorno.id_documento, xml);
}

void TF_eDoc::exibirRetornoMDFe(const TRetornoManager& retorno) {
    int cor = 0;
    // The line is built in its own statement because the call also sets the colour; within a
    // single call to exibirLog the colour could be read before it was set.
    const std::string linha = LinhaResultadoMDFe(retorno, cor);
    exibirLog(linha, cor);
}

// A cancellation needs two requests, one for the date and one for the event's XML. The second may
// give nothing, and the manifest is still recorded as cancelled, with an empty XML.
void TF_eDoc::setarSituacaoMDFeCancelado(double id_mdfe, const std::string& chave_acesso) {
    TRetornoManager r;
    consultarMDFe(chave_acesso, r, id_mdfe);
    std::string xml;
    retornaXmlCancelamentoMDFe(chave_acesso, xml);
    SetarMDFeCancelado(id_mdfe, xml, r.dataCancelamento);
}

// Leaves xml untouched when the request fails or neither closing tag is found; apart from an
// abort, no standard exception reaches the caller.
void TF_eDoc::retornaXmlCancelamentoMDFe(const std::string& chave, std::string& xml) {
    try {
        const std::string resposta = IdHTTP1->get("mdfe", "consulta",
                                                  {{"limite", "1"},
                                                   {"Campos", "xmlcancdestinatario"},
                                                   {"Visao", "TspdMDFe"},
                                                   {"Filtro", "chave=" + chave}});
        validaException(resposta);
        const std::string texto = resposta.size() > 9 ? resposta.substr(9) : std::string();
        // The event as the server files it; either closing tag ends it.
        for (const std::string fim : {"</procCancMDFe>", "</procEventoMDFe>"}) {
            const std::size_t p = texto.find(fim);
            if (p != std::string::npos) {
                // The closing tag is kept: "</procCancMDFe>" has 15 characters, so found at
                // position 500 it gives the first 515 characters.
                xml = texto.substr(0, p + fim.size());
                return;
            }
        }
    } catch (const rtl::EAbort&) {
        throw;
    } catch (const std::exception&) {
    }
}

// The error is rethrown with a prefix that tells the user which step failed; in a resolve it ends
// as a log line.
void TF_eDoc::descartarMDFe(const std::string& chave) {
    try {
        validaException(IdHTTP1->post("mdfe", "descarta", {{"chaveNota", chave}}));
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao descartar MDFe do Manager e-Doc!" +
                             std::string(e.what()));
    }
}

// Reopens the list to show the new situations and marks again the rows that were selected. It is
// called from exception handlers, so its own errors are swallowed or logged and do not hide the
// first one.
void TF_eDoc::remarcarMDFeSelecionados(db::Query& query) {
    try {
        // The ids are copied before the list is closed, and the query is walked from its first row
        // because its cursor may be anywhere.
        std::vector<rtl::Variant> ids;
        if (query.Active())
            for (query.First(); !query.Eof(); query.Next())
                ids.push_back(query.FieldByName("ID_MDFE").Value());
        db::Query* lista = datasetAtual();
        if (lista == nullptr)
            return;
        lista->Close();
        lista->Open();
        try {
            for (const rtl::Variant& id : ids) {
                // A manifest that the reopened list no longer contains is skipped and simply loses
                // its mark.
                if (!lista->Locate("ID_MDFE", id))
                    continue;
                lista->Edit();
                // 1 is the value selecionarMDFe looks for when it reads the marks.
                lista->FieldByName("SEL").SetAsInteger(1);
                lista->Post();
            }
        } catch (const std::exception&) {
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), 0);
    }
}
