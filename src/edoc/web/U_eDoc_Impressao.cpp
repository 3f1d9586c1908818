// "Imprime" and "Preview" of the web-API console: the documents the fiscal
// document server renders (authorised, or issued in contingency) printed by
// the server or fetched as PDF files (each checked, named by its checked key
// or number, in a private folder), merged and handed to the print queue or
// the desktop's viewer; the others through the conference reports the kit
// console shares. Errors inside the download and print loops are logged in
// red and the loop goes on.

#include <string>

#include "edoc/common/ConferenciaConsoles.h"
#include "edoc/common/ConferenciaNFSe.h"
#include "edoc/common/ImpressaoConsoles.h"
#include "edoc/factory/ManagerEdoc.h"
#include "edoc/kit/U_eDoc_Nativo_Comum.h"
#include "edoc/web/U_eDoc.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"

using namespace velta;
using namespace velta::ui;

namespace {

constexpr int kCorErroImpressao = 255;
constexpr int kCorProgressoImpressao = 0;
const char* const kNadaParaImprimir = "Nenhum Documento Selecionado para ser Impresso!";

struct ReabilitaImpressao {
    TF_eDoc& f;
    ~ReabilitaImpressao() { f.habilitarBotoes(true, false); }
};

// Returns the trimmed key or throws, so callers must use the result and not the text they passed
// in. The same checked value goes into the request and, for PDFs, into the file name.
std::string ChaveConferida(const std::string& chave) {
    const std::string c = rtl::Trim(chave);
    if (!fiscalkit::IsValidAccessKey(c))
        throw rtl::Exception("Chave de acesso inválida: " + c);
    return c;
}

}  // namespace

// ---- the buttons -------------------------------------------------------------

void TF_eDoc::btnImprimeClick(Component* /*Sender*/) {
    imprimeFacade();
}

void TF_eDoc::btnPreviewClick(Component* /*Sender*/) {
    previewFacade();
}

// The report object is created on first use and then kept, so later calls get the same one.
RelatorioConferenciaNFSe& TF_eDoc::conferenciaNFSe() {
    if (!ConferenciaNFSe)
        ConferenciaNFSe = std::make_unique<RelatorioConferenciaNFSe>();
    return *ConferenciaNFSe;
}

// Also created once and reused. State set on it, such as paginaDacte, therefore survives from one
// preview to the next until somebody resets it.
RelatoriosConferencia& TF_eDoc::conferencia() {
    if (!Conferencia)
        Conferencia = std::make_unique<RelatoriosConferencia>();
    return *Conferencia;
}

// ---- the server's files ------------------------------------------------------

std::string TF_eDoc::pdfNFeServidor(const std::string& chave) {
    // Checked before the request, so a bad key throws without reaching the server or naming a
    // file.
    const std::string c = ChaveConferida(chave);
    const std::string endereco =
        IdHTTP1->get("nfe", "imprime", {{"ChaveNota", c}, {"url", "1"}, {"ModoImpressao", "PDF"}});
    // The reply has to pass this check before it is used as the download address; a reply that
    // fails it must not reach BaixarPdfServidor.
    validaException(endereco);
    return BaixarPdfServidor(*IdHTTP1, endereco, c + ".pdf");
}

std::string TF_eDoc::pdfCTeServidor(const std::string& chave) {
    const std::string c = ChaveConferida(chave);
    const std::string endereco = IdHTTP1->get("cte", "imprime", {{"ChaveNota", c}, {"url", "1"}});
    validaException(endereco);
    return BaixarPdfServidor(*IdHTTP1, endereco, c + ".pdf");
}

// Identifies a service invoice by city, number, series and key together. The city comes from the
// form and the rest from the current row, so the cursor must already stand on the wanted invoice.
// The key is only trimmed here, not passed through ChaveConferida. Both the PDF download and the
// server printing start from this list.
std::vector<std::pair<std::string, std::string>> TF_eDoc::camposNFSeImpressao(db::Dataset& nota) {
    return {{"NomeCidade", cidadeNFSe()},
            {"NumRPS", rtl::Trim(nota.FieldByName("NUMERO_DOCUMENTO").AsString())},
            {"SerieRPS", rtl::Trim(nota.FieldByName("SERIE").AsString())},
            {"ChaveNota", rtl::Trim(nota.FieldByName("CHAVE_ACESSO").AsString())}};
}

std::string TF_eDoc::pdfNFSeServidor(db::Dataset& nota) {
    const std::string numero = rtl::Trim(nota.FieldByName("NUMERO_DOCUMENTO").AsString());
    // The number names the file: digits only.
    if (numero.empty() || numero.find_first_not_of("0123456789") != std::string::npos)
        throw rtl::Exception("Número de NFS-e inválido: " + numero);
    // The number names only the local file; the request itself carries the shared fields plus url.
    TManagerEdoc::Campos campos = camposNFSeImpressao(nota);
    campos.emplace_back("url", "1");
    const std::string endereco = IdHTTP1->get("nfse", "imprime", campos);
    validaException(endereco);
    return BaixarPdfServidor(*IdHTTP1, endereco, numero + ".pdf");
}

// Prints the current row of documento on the server, with tipo ("cte", "nfse", "nfe" or "mdfe")
// serving both as the request's target and as the choice of fields. It throws on a bad key or a
// refused reply; whether that ends the batch is up to the caller: the CT-e and MDF-e loop lets it
// through, while the invoice loop logs it and goes on.
void TF_eDoc::imprimirNoServidor(const std::string& tipo, db::Dataset& documento) {
    std::string impressora;
    impressoraEdocSelecionada(impressora);
    TManagerEdoc::Campos campos;
    // CT-e has its own complete field list: the printer goes out empty, so the one selected above
    // is not used for it, and Url and ModoImpressao differ from the other kinds.
    if (tipo == "cte") {
        campos = {{"ChaveNota", ChaveConferida(documento.FieldByName("CHAVE_ACESSO").AsString())},
                  {"Url", "2"},
                  {"Impressora", ""},
                  {"ModoImpressao", "impressora"},
                  {"quantidade", "1"}};
    } else {
        // Only the identifying fields depend on the kind here; NF-e and MDF-e are both identified
        // by the checked key alone.
        if (tipo == "nfse")
            campos = camposNFSeImpressao(documento);
        else
            campos = {
                {"ChaveNota", ChaveConferida(documento.FieldByName("CHAVE_ACESSO").AsString())}};
        // Appended after either list, so these printing fields stay the same for the three kinds.
        campos.insert(campos.end(), {{"Impressora", impressora},
                                     {"ModoImpressao", "Impressora"},
                                     {"quantidade", "1"},
                                     {"Url", "0"}});
    }
    validaException(IdHTTP1->get(tipo, "imprime", campos));
}

// Sets a printing mode on the server for the whole selection, not per invoice, and so runs before
// the first document is requested. The query reads the invoice ids stored in CLAUSULA_IN under key
// 1, which must be filled by then. One differing item is enough: a line sold in "CX" and taxed in
// "UN" gives "1" for all. NVL turns a null unit into a blank, so two nulls count as equal and a
// null against "UN" counts as different.
void TF_eDoc::configurarImpressaoUnidadeTributada() {
    const bool unidadeDiferente =
        framework::FirstRow(
            framework::SqlLines(
                {"SELECT /*9038*/ 1 FROM VELTA_NFE.ITEM_NOTA I", " WHERE I.ID_NOTA_FISCAL IN",
                 "       (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)",
                 "   AND NVL(I.UNIDADE_MEDIDA, ' ') <> NVL(I.UNIDADE_TRIBUTAVEL, ' ')"}))
            .has_value();
    // The || binds tighter than the ?:, so either condition alone gives "1"; the installation
    // named here gets it whatever its items say.
    const std::string valor =
        unidadeDiferente || rtl::UpperCase(NomeInstalacao()) == "KROSTEVAN" ? "1" : "0";
    validaException(IdHTTP1->get("nfe", "modo", {{"ImprimirUnidadeTributada", valor}}));
}

// ---- Imprime -----------------------------------------------------------------

void TF_eDoc::imprimeFacade() {
    // Tested before the guard is declared: received documents have their own facade and the
    // buttons are not touched here.
    if (documentoRecebido()) {
        facadeDocumentoRecebido("Imprimir");
        return;
    }
    ReabilitaImpressao reabilita{*this};
    const bool mdfe = documentoMDFeAtivo();
    if (mdfe || documentoCTeAtivo()) {
        habilitarBotoes(false, false);
        // Both kinds share this loop; only the query, the status column and the number column
        // change with mdfe.
        db::Query& q = mdfe ? *selecionarMDFe() : *selecionarCTe();
        if (q.IsEmpty()) {
            MessageDlg(kNadaParaImprimir, MsgDlgType::mtWarning, mbOK);
            return;
        }
        std::string naoImpressos;
        bool algumImpresso = false;
        for (q.First(); !q.Eof(); q.Next()) {
            if (!DocumentoImprimivel(mdfe ? TipoImpressao::MDFe : TipoImpressao::CTe, q,
                                     mdfe ? "SITUACAO_MDFE" : "SITUACAO")) {
                // Documents that cannot be printed are collected by number and reported together
                // at the end, so one of them does not stop the rest.
                AcrescentaNumero(
                    naoImpressos,
                    q.FieldByName(mdfe ? "NUMERO_MDFE" : "NUMERO_DOCUMENTO").AsString());
                continue;
            }
            // A server exception ends the printing.
            imprimirNoServidor(mdfe ? "mdfe" : "cte", q);
            algumImpresso = true;
        }
        // The empty selection has already returned and a server error leaves the method, so an
        // empty list here means that each selected document was sent to print.
        if (naoImpressos.empty())
            MessageDlg("Documentos impressos na impressora padrão!", MsgDlgType::mtInformation,
                       mbOK);
        AvisoNaoImpressos(naoImpressos, algumImpresso);
        return;
    }
    // Runs while the guard above is still alive, which is why imprimirNotas can disable the
    // buttons and return early without enabling them itself.
    imprimirNotas();
}

void TF_eDoc::imprimirNotas() {
    // List 5 collects the invoices meant for the conference report; without the clearing, those of
    // an earlier run would be printed again with this one.
    LimpaClausulaIn(5);
    habilitarBotoes(false, false);
    const bool nfse = documentoNFSeAtivo();
    db::Query& q = nfse ? *selecionarNFSe() : *selecionarNFe();
    if (q.IsEmpty()) {
        MessageDlg(kNadaParaImprimir, MsgDlgType::mtWarning, mbOK);
        return;
    }
    try {
        // A failure to set the unit mode is logged and the printing carries on.
        configurarImpressaoUnidadeTributada();
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorErroImpressao);
    }
    // The PDF flag below is read from this first row and decides for the whole selection; both
    // loops then start from here without rewinding.
    q.First();
    std::string naoImpressos;
    bool algumImpresso = false;
    if (q.FieldByName("IMPRIME_DOCUMENTO_PDF").AsInteger() != 0) {
        // The PDFs of the selection, merged and handed to the print queue.
        sDanfes.clear();
        for (; !q.Eof(); q.Next()) {
            try {
                // In this branch an invoice that cannot be printed goes to list 5 for the
                // conference report and not to naoImpressos, so it does not appear in the closing
                // warning.
                if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO"))
                    InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                else
                    sDanfes.push_back(
                        nfse ? pdfNFSeServidor(q)
                             : pdfNFeServidor(q.FieldByName("CHAVE_ACESSO").AsString()));
            } catch (const std::exception& e) {
                // Caught per row: with three invoices and a bad key on the second, the first and
                // third are still merged and printed.
                exibirLog(e.what(), kCorErroImpressao);
            }
        }
        // Skipped when no download succeeded, so there is no merge of an empty list. algumImpresso
        // becomes true only once the merged file has been handed over.
        if (!sDanfes.empty()) {
            try {
                ImprimePdf(MesclarPdfs(sDanfes, "Danfe"));
                algumImpresso = true;
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
        }
    } else {
        for (; !q.Eof(); q.Next()) {
            const std::string situacao = rtl::Trim(q.FieldByName("SITUACAO").AsString());
            if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO")) {
                // A cancelled invoice with the stamp prints as the conference copy.
                if (situacao == "C" && q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1) {
                    InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                    algumImpresso = true;
                } else {
                    AcrescentaNumero(naoImpressos, q.FieldByName("NUMERO_DOCUMENTO").AsString());
                }
                continue;
            }
            try {
                imprimirNoServidor(nfse ? "nfse" : "nfe", q);
                // Set after the call, so a row whose request throws does not count as printed.
                algumImpresso = true;
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
        }
    }
    // Both conditions are needed: an empty list alone is also what remains when each row was set
    // aside or failed with a logged error.
    if (naoImpressos.empty() && algumImpresso)
        MessageDlg("Documentos impressos na impressora padrão!", MsgDlgType::mtInformation, mbOK);
    AvisoNaoImpressos(naoImpressos, algumImpresso);
    q.Last();
    if (rtl::Trim(q.FieldByName("SITUACAO").AsString()) == "C" &&
        q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1)
        conferencia().conferenciaNFe(true, impressoraTX2());
}

// ---- Preview -----------------------------------------------------------------

void TF_eDoc::previewFacade() {
    if (documentoRecebido()) {
        facadeDocumentoRecebido("Visualizar");
        return;
    }
    // Last stop for errors of the preview methods: an EAbort ends the preview quietly, anything
    // else derived from std::exception is logged.
    try {
        if (documentoCTeAtivo())
            previewCTe();
        else if (documentoMDFeAtivo())
            previewMDFe();
        else if (documentoNFSeAtivo())
            previewNotas(true);
        else
            previewNotas(false);
    } catch (const rtl::EAbort&) {
    } catch (const std::exception& e) {
        exibirLog(e.what(), kCorErroImpressao);
    }
}

// Works in two stages. The first downloads, merges and opens the server's PDFs and puts the other
// invoices in list 5; the second shows the conference report for those. The inner block ends the
// first stage, so its guard enables the buttons before the second begins.
void TF_eDoc::previewNotas(bool nfse) {
    LimpaClausulaIn(5);
    bool ultimaComTarja = false;
    // The check copies are made only of the invoices set aside here.
    bool separadas = false;
    {
        ReabilitaImpressao reabilita{*this};
        habilitarBotoes(false, false);
        db::Query& q = nfse ? *selecionarNFSe() : *selecionarNFe();
        if (q.IsEmpty()) {
            MessageDlg(kNadaParaImprimir, MsgDlgType::mtWarning, mbOK);
            return;
        }
        // Unit mode and progress messages apply to NF-e only; for NFS-e just the errors are
        // logged.
        if (!nfse) {
            try {
                configurarImpressaoUnidadeTributada();
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
            exibirLog("Buscando documentos eletrônicos...", kCorProgressoImpressao);
        }
        sDanfes.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            try {
                // Example: of invoices 1, 2 and 3 with only 2 not printable, 1 and 3 end up in
                // sDanfes, 2 goes to list 5 and separadas becomes true.
                if (!DocumentoImprimivel(TipoImpressao::NFe, q, "SITUACAO")) {
                    InsereClausulaIn(5, q.FieldByName("ID_NOTA_FISCAL").Value());
                    separadas = true;
                    continue;
                }
                const std::string numero = q.FieldByName("NUMERO_DOCUMENTO").AsString();
                if (nfse) {
                    sDanfes.push_back(pdfNFSeServidor(q));
                } else {
                    exibirLog("Realizando download da NF-e " + numero + " ...",
                              kCorProgressoImpressao);
                    sDanfes.push_back(pdfNFeServidor(q.FieldByName("CHAVE_ACESSO").AsString()));
                }
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
            // Lets the window repaint and show the log between downloads. It also delivers pending
            // clicks, which is one reason the buttons must be disabled before this loop.
            App().ProcessMessages();
        }
        // The loop ended past the last row, so the cursor is put back on a row before the stamp
        // flag is read.
        q.Last();
        ultimaComTarja = q.FieldByName("NFE_TARJA_CANCELADA").AsInteger() == 1;
        if (!sDanfes.empty()) {
            try {
                // The callback captures by reference locals of this method, so it is valid only
                // while this call runs.
                AbrePdf(MesclarPdfs(sDanfes, "Danfe"), [&] {
                    if (!nfse)
                        exibirLog("Donwload realizado com sucesso, abrindo arquivo ...",
                                  kCorProgressoImpressao);
                });
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
        }
    }
    if (nfse) {
        // The first guard has already run, so the report receives a callback to switch the buttons
        // itself. It is called even if no invoice was set aside.
        conferenciaNFSe().visualizar(ultimaComTarja, [this](bool h) { habilitarBotoes(h, false); });
        return;
    }
    if (!separadas)
        return;
    // A second guard is needed because the first one ended with the block above.
    ReabilitaImpressao reabilita{*this};
    habilitarBotoes(false, false);
    conferencia().conferenciaNFe(false, impressoraTX2());
}

// Splits the selection three ways: PDFs from the server, list 5 and list 25. Both lists are
// cleared first, since ids left from an earlier preview would otherwise mix with the new ones.
void TF_eDoc::previewCTe() {
    LimpaClausulaIn(5);
    LimpaClausulaIn(25);
    conferencia().paginaDacte = 0;
    {
        ReabilitaImpressao reabilita{*this};
        habilitarBotoes(false, false);
        db::Query& q = *selecionarCTe();
        if (q.IsEmpty()) {
            MessageDlg(kNadaParaImprimir, MsgDlgType::mtWarning, mbOK);
            return;
        }
        sDanfes.clear();
        for (q.First(); !q.Eof(); q.Next()) {
            const std::string situacao = rtl::Trim(q.FieldByName("SITUACAO").AsString());
            try {
                // The status or the issue form sends a CT-e to the server. With status "P" and
                // form 1 it is set aside instead: DOCUMENTO_MANUAL 1 puts its id in list 25, 0
                // puts it in list 5.
                if (situacao == "A" || situacao == "C" ||
                    q.FieldByName("FORMA_EMISSAO").AsInteger() == 5)
                    sDanfes.push_back(pdfCTeServidor(q.FieldByName("CHAVE_ACESSO").AsString()));
                else
                    InsereClausulaIn(q.FieldByName("DOCUMENTO_MANUAL").AsInteger() != 0 ? 25 : 5,
                                     q.FieldByName("ID_CTE").Value());
            } catch (const std::exception& e) {
                exibirLog(e.what(), kCorErroImpressao);
            }
        }
        // A failed merge or viewer is logged here, so the conference reports below still run.
        try {
            if (!sDanfes.empty())
                AbrePdf(MesclarPdfs(sDanfes, "Dactes"));
        } catch (const std::exception& e) {
            exibirLog(e.what(), kCorErroImpressao);
        }
    }
    // Reset again so that both reports start from zero whatever happened during the downloads; the
    // object is shared and keeps its value between calls.
    conferencia().paginaDacte = 0;
    const auto habilitar = [this](bool h) { habilitarBotoes(h, false); };
    // Both passes run even when the loop set nothing aside, and they switch the buttons through
    // the callback because the guard's block has ended.
    conferencia().conferenciaCTe(0, habilitar);
    conferencia().conferenciaCTe(1, habilitar);
}

// Has no handler of its own: a bad key, a refused reply or a failed download ends the whole
// preview in previewFacade's handler, and manifests already downloaded are not opened. The guard
// still enables the buttons.
void TF_eDoc::previewMDFe() {
    ReabilitaImpressao reabilita{*this};
    habilitarBotoes(false, false);
    db::Query& q = *selecionarMDFe();
    if (q.IsEmpty()) {
        MessageDlg(kNadaParaImprimir, MsgDlgType::mtWarning, mbOK);
        return;
    }
    sDanfes.clear();
    std::string naoImpressos;
    for (q.First(); !q.Eof(); q.Next()) {
        if (!DocumentoImprimivel(TipoImpressao::MDFe, q, "SITUACAO_MDFE")) {
            AcrescentaNumero(naoImpressos, q.FieldByName("NUMERO_MDFE").AsString());
            continue;
        }
        const std::string c = ChaveConferida(q.FieldByName("CHAVE_ACESSO").AsString());
        const std::string endereco =
            IdHTTP1->get("mdfe", "imprime", {{"ChaveNota", c}, {"url", "1"}});
        validaException(endereco);
        sDanfes.push_back(BaixarPdfServidor(*IdHTTP1, endereco, c + ".pdf"));
    }
    // The warning first, then the merged manifests.
    AvisoNaoImpressos(naoImpressos, !sDanfes.empty());
    // When no manifest could be printed, the warning above is the only result and no viewer opens.
    if (!sDanfes.empty())
        AbrePdf(MesclarPdfs(sDanfes, "MDFe"));
}
