// "Inutiliza" and "Exporta XML" of the visible page: the voiding dialog for
// NF-e and NFS-e ranges (CT-e voiding is no longer offered by SEFAZ), the two
// voiding operations of the kit, and the export of the stored CT-e XML to a
// folder.

#include <cctype>
#include <fstream>

#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/utilities/U_Inutilizacao_eDoc.h"
#include "framework/global/DataBaseAccess.h"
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

namespace {

// Voids ranges of document numbers and exports stored XML to a folder. inutilizarFacade turns the
// MDF-e and CT-e pages away and opens the modal dialog for the others, while the two voiding
// operations call the kit and have its reply parsed into a TRetornoManager. exportarXmlFacade
// selects, checks, confirms and asks for the folder, in that order, before gerenciaExportacao
// writes anything. Failures travel upwards as exceptions, so the success lines appear only when
// the export returned normally.
const char* const kAvisoInutilizacaoCTe =
    "A partir de 24/04/2023 para ambientes de homologação e 26/06/2023 para ambientes de "
    "produção o serviço de Inutilização de CT-e será desativado pela SEFAZ conforme Norma "
    "Técnica 2023.001";

}  // namespace

// ---- voiding ------------------------------------------------------------------

void TF_eDoc_Nativo::btnInutilizaClick(Component* /*Sender*/) {
    inutilizarFacade();
}

void TF_eDoc_Nativo::inutilizarFacade() {
    if (TabSheetMDFe.TabVisible() && PageControl1.ActivePage() == &TabSheetMDFe) {
        MessageDlg("Falta Desenvolver!", MsgDlgType::mtWarning, mbOK);
        return;
    }
    if (telaCTeAtiva()) {
        MessageDlg(kAvisoInutilizacaoCTe, MsgDlgType::mtError, mbOK);
        return;
    }
    F_Inutilizacao_eDoc = Create<TF_Inutilizacao_eDoc>(this);
    try {
        // Set before ShowModal, which does not return until the dialog closes: 1 for NFS-e, 0 for
        // NF-e.
        F_Inutilizacao_eDoc->setarTipoInutilizacao(telaNFSeAtiva() ? 1 : 0);
        F_Inutilizacao_eDoc->ShowModal();
    } catch (...) {
        // The form is freed on both ways out; the exception then goes on to the caller.
        Free(F_Inutilizacao_eDoc);
        throw;
    }
    Free(F_Inutilizacao_eDoc);
}

TRetornoManager TF_eDoc_Nativo::InutilizarNFe(const std::string& aAno, const std::string& aCNPJCPF,
                                              const std::string& aModelo, const std::string& aSerie,
                                              const std::string& aNFIni, const std::string& aNFFin,
                                              const std::string& aJustificativa) {
    // Filled in place from the kit's reply. An exception from the kit is not caught here and
    // reaches the caller.
    TRetornoManager resultado;
    lerRetornoInutilizacao(
        spdNFe->InutilizarNF(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa),
        resultado);
    return resultado;
}

// The same steps as InutilizarNFe on the CT-e component, with the result written into the caller's
// pRetorno. inutilizarFacade does not lead here, as it stops on the CT-e page.
void TF_eDoc_Nativo::prcInutilizarCTe(Component* /*sender*/, const std::string& aAno,
                                      const std::string& aCNPJCPF, const std::string& aModelo,
                                      const std::string& aSerie, const std::string& aNFIni,
                                      const std::string& aNFFin, const std::string& aJustificativa,
                                      TRetornoManager& pRetorno) {
    lerRetornoInutilizacao(
        spdCTe->InutilizarCT(aAno, aCNPJCPF, aModelo, aSerie, aNFIni, aNFFin, aJustificativa),
        pRetorno);
}

// ---- XML export ---------------------------------------------------------------

void TF_eDoc_Nativo::btnExportaClick(Component* /*Sender*/) {
    exportarXmlFacade();
}

void TF_eDoc_Nativo::exportarXmlFacade() {
    if (notaDestinadaImportada()) {
        vTipo = "Exportar";
        try {
            gerenciarNotaDestinada();
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
        }
        return;
    }
    // Created after the destined-note path has returned, so it covers the normal export alone,
    // including the returns for a refused selection, a "no" or a cancelled folder choice.
    struct Reabilita {
        TF_eDoc_Nativo& f;
        ~Reabilita() { f.habilitarBotoesEdoc(true, false); }
    } reabilita{*this};
    try {
        db::Query* selecao = nullptr;
        if (telaCTeAtiva()) {
            selecao = selecionarCTe();
            if (!verificaSelecaoExportaXMLCTe(*selecao))
                return;
        } else {
            selecao = telaNFSeAtiva() ? selecionarNFSe() : selecionarNFe();
            if (!verificaSelecaoExportaXml(*selecao))
                return;
        }
        if (MessageDlg("Deseja realmente Exportar o XML?", MsgDlgType::mtConfirmation, mbYesNo) !=
            mrYes)
            return;
        habilitarBotoesEdoc(false, false);
        std::string pasta;
        if (!SelectDirectory("Selecione a pasta", "", pasta))
            return;
        // Cleared only once a folder is chosen, so cancelling keeps the earlier log readable.
        RichProgresso.Clear();
        // Throws on failure, which skips the success lines below.
        gerenciaExportacao(*selecao, pasta);
        exibirLog("", kCorLogSucesso);
        exibirLog("Xml gerado com Sucesso no caminho: " + pasta, kCorLogSucesso);
    } catch (const rtl::EAbort&) {
        // Passed on without a log line; the guard still gives the buttons back.
        throw;
    } catch (const std::exception& e) {
        exibirLog(" ", kCorLogErro);
        exibirLog(e.what(), kCorLogErro);
    }
}

bool TF_eDoc_Nativo::verificaSelecaoExportaXMLCTe(db::Dataset& query) {
    return CTesAutorizadasOuCanceladas(
        query, "A(s) CTe(s) ",
        " selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
        "Autorizadas ou Canceladas! ");
}

// The active page, not the dataset, picks the route, so query must come from that same page's
// selection.
void TF_eDoc_Nativo::gerenciaExportacao(db::Dataset& query, const std::string& pasta) {
    if (!telaCTeAtiva()) {
        exportarXmlNFe(query, pasta);
        return;
    }
    // The first document that fails ends the loop by its exception; files written before it stay
    // in the folder.
    for (query.First(); !query.Eof(); query.Next())
        exportarXmlArquivo(query.FieldByName("CHAVE_ACESSO").AsString(), pasta,
                           query.FieldByName("ARQUIVO_CTE").AsString());
}

void TF_eDoc_Nativo::exportarXmlArquivo(const std::string& chave, const std::string& pasta,
                                        const std::string& xml) {
    try {
        exibirLog("Recuperando XML", kCorLogPadrao);
        if (!Q_Parametros.Active())
            Q_Parametros.Open();
        // A stored kit error is refused; an XML document is exported as it
        // is, whatever words its texts hold.
        const auto inicio = xml.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
        // Leading white space and a byte order mark are skipped: a mark followed by "<?xml" gives
        // position 3 and passes, while "  ERRO" stops at "E" and is refused. npos means the text
        // is blank.
        if (inicio == std::string::npos || xml[inicio] != '<') {
            // Asked first, so a stored error is raised with its own text; the throw below catches
            // whatever this call accepts.
            validaException(xml);
            throw rtl::Exception("O XML armazenado do documento " + chave +
                                 " não é um documento XML.");
        }
        // The key names the file: 44 digits only.
        if (!fiscalkit::IsValidAccessKey(chave))
            throw rtl::Exception("Chave de acesso inválida: " + chave);
        // "/dados/xml" gains a slash and "/dados/xml/" stays as it is. empty() is tested first
        // because back() on an empty string is undefined.
        std::string destino = pasta;
        if (destino.empty() || destino.back() != '/')
            destino += '/';
        if (!os::WriteNewFile(destino + chave + ".xml", xml))
            throw rtl::Exception("Não foi possível gravar " + destino + chave + ".xml");
    } catch (const std::exception& e) {
        // The same text goes to the dialog and into the new exception, so the facade also logs it
        // in red. The refusals thrown above pass through here too and get the same heading.
        const std::string texto = std::string("Problemas ao exportar XML!\r") + e.what();
        MessageDlg(texto, MsgDlgType::mtError, mbOK);
        habilitarBotoesEdoc(true, false);
        throw rtl::Exception(texto);
    }
}
