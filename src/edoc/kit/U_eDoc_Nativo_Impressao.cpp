// "Imprime" and "Preview" of the console's pages: the official documents
// (DANFE, DACTE, DAMDFE, the NFS-e's PDF) made by the kit or fetched from the
// document server, several merged into one PDF opened with the desktop's
// program, the kit's print on the console's printer, and the documents not
// yet authorised sent to the conference reports.

#include <fstream>

#include "edoc/common/ImpressaoConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "framework/global/FilesShell.h"
#include "framework/global/KeyLists.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Shell.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

// Prints or previews the documents selected on the active page. Both facades first hand an
// imported destined note to gerenciarNotaDestinada; otherwise a query is walked and its rows go to
// the kit or the document server, or are set aside. Paths of finished PDFs collect in the member
// sDanfes, which is emptied before a walk and merged after it. Invoices and CT-e set aside go into
// clause list 5, or 25 for manual CT-e, emptied beforehand so that no id of an earlier run stays
// in it. The buttons are off meanwhile and come back through Habilita.
const char* const kNadaSelecionado = "Nenhum Documento Selecionado para ser Impresso!";

// The buttons come back however the action ends.
struct Habilita {
    TF_eDoc_Nativo& f;
    // Runs on an early return and on an exception alike. The second argument changes nothing here,
    // because enabling with true already covers the auxiliary buttons.
    ~Habilita() { f.habilitarBotoesEdoc(true, false); }
};

// The temporary folder's file of a checked access key.
std::string PdfDaChave(TF_eDoc_Nativo& c, const std::string& chave) {
    // The key is checked before it becomes part of a file name, so a malformed one never reaches
    // the disk.
    if (!fiscalkit::IsValidAccessKey(chave))
        throw rtl::Exception("Chave de acesso inválida: " + chave);
    // No separator is added, so the folder name has to end with one.
    return c.GetNomeDiretorioTemp() + chave + ".pdf";
}

}  // namespace

// Fetches the server's PDF to a local file and returns its path; a reply that is not a PDF ends in
// an exception, which the callers log per document.
std::string BaixarPdfServidor(TManagerEdoc& manager, const std::string& endereco,
                              const std::string& nomeArquivo) {
    net::DownloadedFile arquivo = manager.baixar(rtl::Trim(endereco), nomeArquivo);
    std::ifstream in(arquivo.Path(), std::ios::binary);
    // Zero-filled, so a file shorter than four bytes leaves zeros behind and fails the comparison
    // below.
    char inicio[4] = {};
    in.read(inicio, 4);
    if (std::string(inicio, 4) != "%PDF")
        throw rtl::Exception("O endereço informado pelo Manager eDoc não é de um PDF.");
    // Reached only after the signature matched, so a rejected download is not kept.
    arquivo.Keep();
    return arquivo.Path();
}

// ---- the buttons -------------------------------------------------------------

void TF_eDoc_Nativo::btnImprimeClick(Component*) {
    imprimeFacade();
}

void TF_eDoc_Nativo::btnPreviewClick(Component*) {
    previewFacade();
}

// Also decides the diversion in exportarXmlFacade. The order of the tests matters: the dataset
// must be open and have a row before a field is read, and FindField makes a query without the
// IMPORTADA column answer false instead of failing in FieldByName.
bool TF_eDoc_Nativo::notaDestinadaImportada() {
    return vIdentificador == "Ex_F_Nota_Entrada_Novo" && Q_NotasDestinadas.Active() &&
           !Q_NotasDestinadas.IsEmpty() && Q_NotasDestinadas.FindField("IMPORTADA") != nullptr &&
           Q_NotasDestinadas.FieldByName("IMPORTADA").AsInteger() == 1;
}

// ---- the official PDFs -------------------------------------------------------

std::string TF_eDoc_Nativo::pdfNFe(db::Dataset& nota) {
    const double id = nota.FieldByName("ID_NOTA_FISCAL").AsFloat();
    const std::string chave = rtl::Trim(nota.FieldByName("CHAVE_ACESSO").AsString());
    // Not const, because lerXmlDestinatario fills it in place when the stored text is blank; the
    // text is written back to the invoice only if that call reports success.
    std::string xml = nota.FieldByName("ARQUIVO_NFE").AsString();
    // The kit's distribution file of an invoice whose XML was not stored.
    if (rtl::Trim(xml).empty() && lerXmlDestinatario(chave, xml))
        gravarXmlNFe(static_cast<int>(id), xml);
    // Outside the try, so an invalid key keeps its own message and is not reported as a DANFE
    // failure.
    const std::string pdf = PdfDaChave(*this, chave);
    try {
        // The NFC-e route needs both the flag and the component; if either is lacking, the NF-e
        // component makes the document.
        if (FIs_NFCe && spdNFCe)
            spdNFCe->ExportarDanfce("1", xml, spdNFCe->DiretorioTemplates + "Danfce/retrato.rtm", 1,
                                    pdf);
        else
            spdNFe->ExportarDanfe("1", xml, modeloDanfe(), 1, pdf);
    } catch (const std::exception& e) {
        throw rtl::Exception(" Falha ao obter a DANFE da NFe!\r" + std::string(e.what()));
    }
    // Returned only when the export did not throw, so callers never add the path of a failed
    // export to sDanfes.
    return pdf;
}

// A configured template wins over the kit's portrait one. A value of blanks counts as not
// configured, but a real one is returned untrimmed.
std::string TF_eDoc_Nativo::modeloDanfe() {
    if (!rtl::Trim(Caminho_RTM).empty())
        return Caminho_RTM;
    return spdNFe->DiretorioTemplates + "Danfe/retrato.rtm";
}

// Asks the server for an address ("url" is "1") and downloads the PDF from it. The city goes out
// empty when Q_Parametros is closed, so this method does not depend on that dataset being open.
std::string TF_eDoc_Nativo::pdfNFSeServidor(db::Dataset& nota) {
    const std::string numero = rtl::Trim(nota.FieldByName("NUMERO_DOCUMENTO").AsString());
    const std::string endereco = IdHTTP1->get(
        "nfse", "imprime",
        {{"NomeCidade", Q_Parametros.Active() ? Q_Parametros.FieldByName("CIDADE").AsString() : ""},
         {"NumRPS", numero},
         {"SerieRPS", rtl::Trim(nota.FieldByName("SERIE").AsString())},
         {"ChaveNota", rtl::Trim(nota.FieldByName("CHAVE_ACESSO").AsString())},
         {"url", "1"}});
    // Must come before the reply is used as an address, since an error arrives in the same string.
    validaException(endereco);
    // The number names the file: digits only.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos)
        throw rtl::Exception("Número de NFS-e inválido: " + numero);
    return BaixarPdfServidor(*IdHTTP1, endereco, numero + ".pdf");
}

std::string TF_eDoc_Nativo::pdfNFeServidor(const std::string& chave) {
    const std::string endereco = IdHTTP1->get(
        "nfe", "imprime", {{"ChaveNota", chave}, {"url", "1"}, {"ModoImpressao", "PDF"}});
    validaException(endereco);
    // Called for its key check alone; the path is discarded. It has to stand before the key names
    // the downloaded file.
    PdfDaChave(*this, chave);
    return BaixarPdfServidor(*IdHTTP1, endereco, chave + ".pdf");
}

// Works on the member list, so sDanfes must hold the current selection; the callers here test that
// it is not empty first.
std::string TF_eDoc_Nativo::mesclarPdfs(const std::string& prefixo) {
    return MesclarPdfs(sDanfes, prefixo);
}

// ---- Imprime -----------------------------------------------------------------

void TF_eDoc_Nativo::imprimeFacade() {
    if (notaDestinadaImportada()) {
        // gerenciarNotaDestinada takes no argument, so the action is set here beforehand:
        // "Imprimir", against "Visualizar" in previewFacade and "Exportar" in exportarXmlFacade.
        vTipo = "Imprimir";
        try {
            // An EAbort ends the action without a log line; other failures are logged.
            gerenciarNotaDestinada();
        } catch (const rtl::EAbort&) {
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
        }
        return;
    }
    // Also covers imprimirNFe, which switches the buttons off but has no guard of its own. The
    // destined-note path above returns before this and leaves the buttons alone.
    Habilita habilita{*this};
    if (telaMDFeAtiva() || telaCTeAtiva()) {
        const bool mdfe = telaMDFeAtiva();
        habilitarBotoesEdoc(false, false);
        db::Query& q = mdfe ? *selecionarMDFe() : *selecionarCTe();
        if (q.IsEmpty()) {
            MessageDlg(kNadaSelecionado, MsgDlgType::mtWarning, mbOK);
            return;
        }
        // Two separate outcomes: numbers refused because of their status go here, while documents
        // whose printing threw go into falhas with their error.
        std::string naoImpressos;
        FalhasImpressao falhas;
        bool algumImpresso = false;
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string numero =
                q.FieldByName(mdfe ? "NUMERO_MDFE" : "NUMERO_DOCUMENTO").AsString();
            // The MDF-e query has its own status column, so both the kind and the column name must
            // change together.
            if (!DocumentoImprimivel(mdfe ? TipoImpressao::MDFe : TipoImpressao::CTe, q,
                                     mdfe ? "SITUACAO_MDFE" : "SITUACAO")) {
                AcrescentaNumero(naoImpressos, numero);
                continue;
            }
            try {
                if (mdfe)
                    spdMDFe->ImprimirMDFe(q.FieldByName("ARQUIVO_MDFE").AsString(),
                                          FNomeImpressora);
                else
                    spdCTe->ImprimirDACTE(q.FieldByName("ARQUIVO_CTE").AsString(), FNomeImpressora);
                // Set after the kit call returned, so a document that threw does not count as
                // printed.
                algumImpresso = true;
            } catch (const std::exception& e) {
                // A failed document is named with its failure; the others still print.
                exibirLog(e.what(), kCorLogErro);
                falhas.Acrescenta(numero, e);
            }
        }
        // The success message needs both lists empty. With five selected and one refused it is
        // skipped, and the notice below gets that number with algumImpresso true.
        if (naoImpressos.empty() && falhas.documentos.empty())
            MessageDlg("Documentos impressos na impressora padrão!", MsgDlgType::mtInformation,
                       mbOK);
        AvisoNaoImpressos(naoImpressos, algumImpresso);
        falhas.Avisa();
        return;
    }
    imprimirNFe();
}

// Prints NF-e, NFC-e and NFS-e by one of two routes: a merged PDF for the whole selection, or
// document by document on the printer. It must be called under a Habilita guard.
void TF_eDoc_Nativo::imprimirNFe() {
    // Emptied even before the selection is known, so ids of an earlier run cannot reach the
    // conference report.
    LimpaClausulaIn(5);
    habilitarBotoesEdoc(false, false);
    const bool nfse = telaNFSeAtiva();
    db::Query& q = nfse ? *selecionarNFSe() : *selecionarNFe();
    if (q.IsEmpty()) {
        MessageDlg(kNadaSelecionado, MsgDlgType::mtWarning, mbOK);
        return;
    }
    q.First();
    std::string naoImpressos;
    FalhasImpressao falhas;
    bool algumImpresso = false;
    bool tarjaCancelada = false;
    try {
        // The first row's flag decides for the whole selection: if it is 1, a second row holding 0
        // is merged as well. The cursor must therefore stand on the first row here, and both loops
        // below start from it without another First().
        if (q.FieldByName("IMPRIME_DOCUMENTO_PDF").AsInteger() != 0) {
            // The PDFs of the selection, merged and handed to the print queue.
            sDanfes.clear();
            for (; !q.Eof(); q.Next()) {
                try {
                    if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO"))
                        InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                    else
                        sDanfes.push_back(nfse ? pdfNFSeServidor(q) : pdfNFe(q));
                } catch (const std::exception& e) {
                    exibirLog(e.what(), kCorLogErro);
                }
            }
            if (sDanfes.empty())
                return;
            try {
                // Merging sits in the same try as printing, so a failure of either shows the same
                // dialog.
                ImprimePdf(mesclarPdfs("Danfe"));
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorLogErro);
                MessageDlg(
                    "Os Documentos selecionados não foram impressos: falha na "
                    "impressão.\r" +
                        std::string(e.what()),
                    MsgDlgType::mtError, mbOK);
            }
            return;
        }
        for (; !q.Eof(); q.Next()) {
            const std::string numero = q.FieldByName("NUMERO_DOCUMENTO").AsString();
            const std::string situacao = rtl::Trim(q.FieldByName("SITUACAO").AsString());
            if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO")) {
                // A cancelled invoice with the stamp prints as the conference copy.
                if (situacao == "C" && q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1) {
                    // Listed for conferenciaNFe and counted as printed, so it is left out of the
                    // not-printed notice although its copy is made only after the loop.
                    InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                    tarjaCancelada = true;
                    algumImpresso = true;
                } else {
                    AcrescentaNumero(naoImpressos, numero);
                }
                continue;
            }
            try {
                const std::string chave = rtl::Trim(q.FieldByName("CHAVE_ACESSO").AsString());
                // The server prints the NFS-e itself: "Url" is "0" and the mode is "Impressora",
                // so the reply is only checked for an error and nothing is downloaded.
                if (nfse) {
                    const std::string resposta =
                        IdHTTP1->get("nfse", "imprime",
                                     {{"NomeCidade", Q_Parametros.FieldByName("CIDADE").AsString()},
                                      {"NumRPS", rtl::Trim(numero)},
                                      {"SerieRPS", rtl::Trim(q.FieldByName("SERIE").AsString())},
                                      {"ChaveNota", chave},
                                      {"Impressora", ""},
                                      {"ModoImpressao", "Impressora"},
                                      {"quantidade", "1"},
                                      {"Url", "0"}});
                    validaException(resposta);
                } else if (FIs_NFCe && spdNFCe) {
                    spdNFCe->ImprimirDanfce("1", q.FieldByName("ARQUIVO_NFE").AsString(),
                                            spdNFCe->DiretorioTemplates + "Danfce/retrato.rtm",
                                            FNomeImpressora);
                } else {
                    spdNFe->ImprimirDanfe("1", q.FieldByName("ARQUIVO_NFE").AsString(),
                                          modeloDanfe(), FNomeImpressora);
                }
                algumImpresso = true;
            } catch (const std::exception& e) {
                // Caught per invoice, so the loop goes on and the failure is told at the end.
                exibirLog(e.what(), kCorLogErro);
                falhas.Acrescenta(numero, e);
            }
        }
        if (naoImpressos.empty() && falhas.documentos.empty())
            MessageDlg("Documentos impressos na impressora padrão!", MsgDlgType::mtInformation,
                       mbOK);
        AvisoNaoImpressos(naoImpressos, algumImpresso);
        falhas.Avisa();
        // One call after the loop serves all stamped invoices, since their ids are together in
        // list 5. The preview passes false instead.
        if (tarjaCancelada)
            conferenciaNFe(true);
    } catch (const std::exception& e) {
        // The print's failures are told, never raised past the console.
        exibirLog(e.what(), kCorLogErro);
    }
}

// ---- Preview -----------------------------------------------------------------

void TF_eDoc_Nativo::previewFacade() {
    // One handler for all pages. previewMDFe relies on it, having no handler of its own, so its
    // first failed export ends that preview here.
    try {
        if (notaDestinadaImportada()) {
            vTipo = "Visualizar";
            gerenciarNotaDestinada();
        } else if (telaCTeAtiva()) {
            previewCTe();
        } else if (telaMDFeAtiva()) {
            previewMDFe();
        } else if (telaNFSeAtiva()) {
            previewNFSe();
        } else {
            previewNFe();
        }
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorLogErro);
    }
}

void TF_eDoc_Nativo::previewCTe() {
    // Both lists are emptied, because the walk below may fill either one.
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    Conferencia.paginaDacte = 0;
    {
        // The inner block ends the guard's life before the conference calls, so the buttons are
        // back by then. The return for an empty selection leaves the whole method, skipping those
        // calls too.
        Habilita habilita{*this};
        habilitarBotoesEdoc(false, false);
        db::Query& q = *selecionarCTe();
        if (q.IsEmpty()) {
            MessageDlg(kNadaSelecionado, MsgDlgType::mtWarning, mbOK);
            return;
        }
        sDanfes.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string situacao = rtl::Trim(q.FieldByName("SITUACAO").AsString());
            try {
                // Form 5 is FS-DA, as in formaEmissaoCTe. Such a CT-e gets its official PDF
                // whatever its status, while one with form 1 that is neither "A" nor "C" is set
                // aside.
                if (situacao == "A" || situacao == "C" ||
                    q.FieldByName("FORMA_EMISSAO").AsInteger() == 5) {
                    const std::string pdf =
                        PdfDaChave(*this, rtl::Trim(q.FieldByName("CHAVE_ACESSO").AsString()));
                    spdCTe->ExportarDACTEParaPDF(q.FieldByName("ARQUIVO_CTE").AsString(), pdf);
                    // Added after the export, so a CT-e that threw is left out of the merge and
                    // the others still open.
                    sDanfes.push_back(pdf);
                } else {
                    // A manual CT-e goes to list 25 and any other to list 5.
                    InsereClausulaIn(q.FieldByName("DOCUMENTO_MANUAL").AsInteger() != 0 ? 25 : 5,
                                     q.FieldByName("ID_CTE").Value());
                }
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorLogErro);
            }
        }
        try {
            if (!sDanfes.empty())
                AbrePdf(mesclarPdfs("Dactes"));
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
        }
    }
    Conferencia.paginaDacte = 0;
    // Both calls are made even when no CT-e was set aside, unlike in previewNotas, so the lists
    // can be empty at this point.
    conferenciaCTe(0);
    conferenciaCTe(1);
}

// An MDF-e has no conference copy here: refused ones are merely named in the closing notice. An
// export failure leaves the method before the merge, with Habilita still restoring the buttons.
void TF_eDoc_Nativo::previewMDFe() {
    Habilita habilita{*this};
    habilitarBotoesEdoc(false, false);
    db::Query& q = *selecionarMDFe();
    if (q.IsEmpty()) {
        MessageDlg(kNadaSelecionado, MsgDlgType::mtWarning, mbOK);
        return;
    }
    sDanfes.clear();
    std::string naoImpressos;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!DocumentoImprimivel(TipoImpressao::MDFe, q, "SITUACAO_MDFE")) {
            AcrescentaNumero(naoImpressos, q.FieldByName("NUMERO_MDFE").AsString());
            continue;
        }
        const std::string pdf =
            PdfDaChave(*this, rtl::Trim(q.FieldByName("CHAVE_ACESSO").AsString()));
        spdMDFe->ExportarMDFe(q.FieldByName("ARQUIVO_MDFE").AsString(), "", pdf, 1);
        sDanfes.push_back(pdf);
    }
    if (!sDanfes.empty())
        AbrePdf(mesclarPdfs("MDFe"));
    AvisoNaoImpressos(naoImpressos, !sDanfes.empty());
}

void TF_eDoc_Nativo::previewNFe() {
    // previewNotas does the walking; the lambda only turns one row into a PDF path and throws when
    // it cannot.
    previewNotas(&TF_eDoc_Nativo::selecionarNFe, [this](db::Query& q, const std::string& numero) {
        exibirLog("Realizando download da NF-e " + numero + " ...", kCorLogPadrao);
        return pdfNFe(q);
    });
}

void TF_eDoc_Nativo::previewNFSe() {
    previewNotas(&TF_eDoc_Nativo::selecionarNFSe, [this](db::Query& q, const std::string& numero) {
        const std::string modelo = rtl::Trim(q.FieldByName("MODELO").AsString());
        // Chosen by model for each row, so one selection can mix both kinds: "55" and "65" take
        // the access-key route, and the rest are asked for as service invoices.
        if (modelo == "55" || modelo == "65") {
            // An NF-e listed with the service invoices: the server's DANFE.
            exibirLog("Realizando download da NF-e " + numero + " ...", kCorLogPadrao);
            return pdfNFeServidor(rtl::Trim(q.FieldByName("CHAVE_ACESSO").AsString()));
        }
        exibirLog("Realizando download da NFS-e " + numero + " ...", kCorLogPadrao);
        return pdfNFSeServidor(q);
    });
}

// The walk shared by the two invoice pages. selecionar supplies the rows and baixar the path of
// one PDF. With three selected and one refused, two are merged and opened and the third goes to
// the conference report.
void TF_eDoc_Nativo::previewNotas(
    db::Query* (TF_eDoc_Nativo::*selecionar)(),
    const std::function<std::string(db::Query&, const std::string&)>& baixar) {
    LimpaClausulaIn(5);
    // The check copies are made only of the invoices set aside here.
    bool separadas = false;
    {
        // Scoped so that the buttons return before conferenciaNFe runs below.
        Habilita habilita{*this};
        habilitarBotoesEdoc(false, false);
        db::Query& q = *(this->*selecionar)();
        if (q.IsEmpty()) {
            MessageDlg(kNadaSelecionado, MsgDlgType::mtWarning, mbOK);
            return;
        }
        exibirLog("Buscando documentos eletrônicos...", kCorLogPadrao);
        sDanfes.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            try {
                if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO")) {
                    InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                    separadas = true;
                    continue;
                }
                // If baixar throws, nothing is added and the walk continues with the next invoice.
                sDanfes.push_back(baixar(q, q.FieldByName("NUMERO_DOCUMENTO").AsString()));
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorLogErro);
            }
        }
        try {
            if (!sDanfes.empty()) {
                // The message is handed over as a callback, leaving its moment to AbrePdf rather
                // than logging it before the merge has succeeded.
                AbrePdf(mesclarPdfs("Danfe"), [this] {
                    exibirLog("Donwload realizado com sucesso, abrindo arquivo ...", kCorLogPadrao);
                });
            }
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorLogErro);
        }
    }
    if (separadas)
        conferenciaNFe(false);
}
