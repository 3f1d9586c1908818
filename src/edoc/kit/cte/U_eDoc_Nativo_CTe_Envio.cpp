// "Envia" on the CT-e and trip pages: the selection checks, then each marked
// CT-e on its own: the pre-send checks, the emission form, the processing
// mark, its TX2, the kit's XML, signature and synchronous send, the answer
// applied to the CT-e and its result line.

#include <fstream>
#include <iterator>
#include <set>

#include "edoc/common/SelecaoCTe.h"
#include "edoc/common/SituacaoCTe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

// Runs the whole "Envia" action: checks, sending, then the insurance endorsement over the same
// selection. An exception from any of them ends the action here, with the marks put back on the
// list and the message logged, and is not passed on to the caller.
void TF_eDoc_Nativo::gerenciarEnvioCTe(db::Query& query) {
    try {
        if (!validarSelecaoCTe("E"))
            return;
        RichProgresso.Clear();
        TRetornoManager retorno;
        enviarCTe(query, retorno);
        delete retorno.XML;
        exibirLog("", kCorLogPadrao);
        processarAverbacaoCTe(query);
    } catch (const std::exception& e) {
        remarcarSelecao(query);
        exibirLog(e.what(), kCorLogErro);
    }
}

// The operation letter is "E" for sending and "R" for resolve. The checks read Q_CTeSelecionado,
// so selecionarCTe must have filled it before this is called.
bool TF_eDoc_Nativo::validarSelecaoCTe(const std::string& operacao) {
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    std::string motivo;
    motivoContingencia(motivo);
    return SelecaoCTePermitida(Q_CTeSelecionado, Q_VerificaFat_NFe_CTe, Q_buscaNotaporCte, operacao,
                               forma, motivo);
}

// Sends in the order of the grid, using the query only to look each CT-e up. A failure up to the
// receipt of the answer ends the batch, while a failure in handling an answer is logged and the
// next CT-e follows. The result handed back is that of the last CT-e whose answer was handled,
// without its XML.
void TF_eDoc_Nativo::enviarCTe(db::Query& query, TRetornoManager& resultado) {
    GridDBTableView& grade =
        PageControl1.ActivePage() == &TabSheetViagem ? cxGridDBTViagem : cxGridDBTCTeAvulso;
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    // Each CT-e goes once, however often the grid shows it.
    std::set<double> enviados;
    query.First();
    for (const double id : IdsDaGrade(grade, "ID_CTE")) {
        // Locate also positions the query on the CT-e, so the number and key read below are its
        // own; an id that is not in the selection is skipped.
        if (enviados.count(id) || !query.Locate("ID_CTE", rtl::Variant(id)))
            continue;
        enviados.insert(id);
        const std::string numero = query.FieldByName("NUMERO_DOCUMENTO").AsString();
        const std::string chave = query.FieldByName("CHAVE_ACESSO").AsString();
        TCTe rCTe;
        rCTe.id_cte = static_cast<int>(id);
        rCTe.chave_acesso = chave;
        std::string resposta;
        try {
            // A CT-e whose values SEFAZ would reject is left as it is; the
            // batch goes on with the next one.
            if (!validarTagsCTe(numero, id))
                continue;
            setarFormaEmissaoCTe(rCTe);
            // The mark is written before the TX2 is built and sent, so a CT-e whose answer never
            // arrives is found in processing and can be settled by resolverCTe.
            setarCTeProcessamento(id);
            gerarTX2CTe(rCTe);
            const std::string tx2 = "Formato=tx2\r\n" + rCTe.CTe->Text();
            exibirLog("CTe " + numero + " enviado a SEFAZ.", kCorLogPadrao);
            exibirLog("CTe " + numero + " aguardando retorno da SEFAZ", kCorLogPadrao);
            const std::string xml = spdCTe->GerarXMLporTX(tx2);
            const std::string assinado = spdCTe->AssinarCT(xml);
            resposta = spdCTe->EnviarCTSincrono(assinado);
            validaException(resposta);
        } catch (const std::exception& e) {
            // Leaves the loop as well: the remaining CT-e are not sent, and gerenciarEnvioCTe logs
            // the message.
            throw rtl::Exception(e.what());
        }
        TRetornoManager bruto;
        struct Libera {
            // Held by reference, so the destructor frees whichever list bruto.XML points to at the
            // end, including the one that replaces it below.
            TRetornoManager& r;
            ~Libera() { delete r.XML; }
        } libera{bruto};
        TRetornoManager r;
        try {
            lerRetornoReciboCTeMDFe(resposta, bruto);
            // An answer without a key takes the one in rCTe; the file name and the comparison
            // below both depend on it.
            if (rtl::Trim(bruto.chaveAcesso).empty())
                bruto.chaveAcesso = rCTe.chave_acesso;
            // The service taker's folder has preference and the recipient's is the fallback. A
            // folder "xml" and a key K give "xml/K-cte.xml".
            std::string pasta = spdCTe->DiretorioXmlTomadorServico.empty()
                                    ? spdCTe->DiretorioXmlDestinatario
                                    : spdCTe->DiretorioXmlTomadorServico;
            if (!pasta.empty() && pasta.back() != '/')
                pasta += '/';
            const std::string arquivo = pasta + bruto.chaveAcesso + "-cte.xml";
            // The file is used only when the answer is about the key that was sent, so another
            // document's XML is not stored on this CT-e.
            if (bruto.chaveAcesso == rCTe.chave_acesso && !pasta.empty() &&
                os::FileExists(arquivo)) {
                std::ifstream in(arquivo, std::ios::binary);
                const std::string texto((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
                gravarXmlCTe(texto, id);
                // The old list is freed before the pointer is replaced, since the guard frees only
                // the last one.
                delete bruto.XML;
                bruto.XML = new rtl::TStringList();
                bruto.XML->SetText(texto);
            }
            tratarRetornoContingencia(static_cast<int>(id), bruto, r, rCTe.descricaoFormaEmissao);
            // With false, an answer "D" does not put the CT-e back in typing; only a resolve does
            // that.
            setarSituacaoCTe(r, false);
            exibirResultadoCTe(r);
            exibirLog("", kCorLogPadrao);
        } catch (const std::exception& e) {
            // The CT-e has already been sent at this point, so the error is logged and the batch
            // goes on.
            exibirLog(e.what(), kCorLogErro);
        }
        delete resultado.XML;
        resultado = r;
        // The caller receives no list, so its own delete acts on a null pointer.
        resultado.XML = nullptr;
    }
    // The authorised CT-e go to their service takers by e-mail, silently.
    db::Query& selecao = *selecionarCTe();
    // The selection was read again just above because the answers have changed the situations this
    // check looks at.
    if (verificaSelecaoReenviarEmailCTe(selecao, true))
        gerenciaReenvioEmailsCte(selecao, true);
}

void TF_eDoc_Nativo::setarFormaEmissaoCTe(TCTe& rCTe) {
    TFormaEmissao forma;
    formaEmissaoCTe(forma);
    std::string motivo;
    motivoContingencia(motivo);
    SetarFormaEmissaoCTe(rCTe, forma, motivo);
}

void TF_eDoc_Nativo::setarCTeProcessamento(double id_cte) {
    SetarCTeProcessamento(id_cte);
}

// An empty text leaves the stored XML untouched. A database error is raised again with a message
// that tells which step failed.
void TF_eDoc_Nativo::gravarXmlCTe(const std::string& xml, double id_cte) {
    if (xml.empty())
        return;
    try {
        db::Params p;
        p.CreateParam("XML").SetAsMemo(xml);
        p.CreateParam("ID_CTE").SetAsFloat(id_cte);
        framework::Execute("UPDATE VELTA_FIS.CTE SET ARQUIVO_CTE = :XML WHERE ID_CTE = :ID_CTE", p);
    } catch (const std::exception& e) {
        throw rtl::Exception("Problemas ao setar o XML no CTe!\r" + std::string(e.what()));
    }
}

void TF_eDoc_Nativo::exibirResultadoCTe(const TRetornoManager& resultado) {
    // The colour is passed to LinhaResultadoCTe along with the result, and the log line uses
    // whatever value it holds afterwards.
    int cor = kCorLogPadrao;
    const std::string linha = LinhaResultadoCTe(resultado, cor);
    exibirLog(linha, cor);
}

// Puts the marks back after the list has been reloaded. The ids are collected first because the
// query is only a source and the list is closed and reopened; those no longer in the list are
// skipped. Errors are logged and not raised, since callers run this inside their own exception
// handlers, where a second exception would hide the first.
void TF_eDoc_Nativo::remarcarSelecao(db::Dataset& query) {
    try {
        std::vector<rtl::Variant> ids;
        if (query.Active())
            for (query.First(); !query.Eof(); query.Next())
                ids.push_back(query.FieldByName("ID_CTE").Value());
        db::Query* lista = listaDocumentosAtiva();
        if (lista == nullptr)
            return;
        lista->Close();
        lista->Open();
        for (const rtl::Variant& id : ids) {
            if (!lista->Locate("ID_CTE", id))
                continue;
            lista->Edit();
            lista->FieldByName("SEL").SetAsInteger(1);
            lista->Post();
        }
        lista->First();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogPadrao);
    }
}
