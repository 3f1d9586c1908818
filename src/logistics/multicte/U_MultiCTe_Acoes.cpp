// "Resolve" and "Cancela" of the MultiCTe console, and the CT-e and MDF-e
// PDFs merged into one file to view or print.

#include "framework/global/DataBaseAccess.h"
#include "framework/global/FilesShell.h"
#include "logistics/multicte/U_MultiCTe.h"
#include "logistics/multicte/U_MultiCTeMotivoCancelamento.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"

using namespace velta;
using namespace velta::ui;
using velta::framework::SqlLines;

// The Enabled test makes a call from code obey the button's state, just as a click does.
void TF_MultiCTe::btnResolveNFeClick(Component* Sender) {
    (void)Sender;
    if (!btnResolveNFe.Enabled())
        return;
    ResolveCarga();
}

// Works in two ways, chosen by the cancellation situation: either it sends the invoice XMLs still
// pending and then fetches the CT-es and the MDF-es, or, for "E", it asks the service about the
// cancellation.
void TF_MultiCTe::ResolveCarga() {
    try {
        if (SituacaoCancelamentoAtual() != "E") {
            // Close and Open run the query again, so the loop judges the stored INTEGRADO flags
            // and protocols, not those last shown on the screen.
            Q_NotasFiscais.Close();
            Q_NotasFiscais.Open();
            for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
                const std::string s = Q_NotasFiscais.FieldByName("SITUACAO").AsString();
                const db::Field& integrado = Q_NotasFiscais.FieldByName("INTEGRADO");
                // An invoice goes on only with situation "A" or "T", a live ITEM_MULTICTE row and
                // no integration yet. INTEGRADO null or 0 is sent, 1 is skipped; a null
                // ID_ITEM_MULTICTE means the left join found no live sending.
                if ((s != "A" && s != "T") ||
                    Q_NotasFiscais.FieldByName("ID_ITEM_MULTICTE").IsNull() ||
                    (!integrado.IsNull() && integrado.AsInteger() != 0))
                    continue;
                const double pedido = Q_NotasFiscais.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
                const std::string token =
                    EnviaXMLNFe(pedido, Q_NotasFiscais.FieldByName("ID_NOTA_FISCAL").AsFloat());
                // The token returned by EnviaXMLNFe ties the uploaded XML to this call, so the
                // upload has to come first. The load's protocol goes before the order's, and both
                // are doubles, so swapping them would still compile.
                IntegraNotasFiscais(
                    Q_NotasFiscais.FieldByName("PROTOCOLO_INTEGRACAO_CARGA").AsFloat(),
                    Q_NotasFiscais.FieldByName("PROTOCOLO_INTEGRACAO").AsFloat(), token, pedido);
            }
            try {
                // The screen is reloaded whether the fetch succeeds or fails. The rethrow takes
                // the same exception to the outer catch, so a failure with the CT-es also skips
                // the MDF-es.
                BuscaCTesCarga();
            } catch (...) {
                B_LocalizaClick(nullptr);
                throw;
            }
            B_LocalizaClick(nullptr);
            try {
                BuscaMDFesCarga();
            } catch (...) {
                B_LocalizaClick(nullptr);
                throw;
            }
            B_LocalizaClick(nullptr);
        } else {
            ConsultaCancelamentoCarga(ProtocoloCargaAtual());
        }
    } catch (const std::exception& e) {
        FalhaOperacao("Erro ao resolver a Carga. (", e.what(), true);
    }
    // These calls stand after the try block: an exception raised here leaves the method instead of
    // reaching the catch above.
    B_LocalizaClick(nullptr);
    ImportaCTes();
    AtualizaELocaliza();
}

void TF_MultiCTe::btnCancelaNFeClick(Component* Sender) {
    (void)Sender;
    if (!btnCancelaNFe.Enabled())
        return;
    Owned<TF_MultiCTeMotivoCancelamento> dialogo = Make<TF_MultiCTeMotivoCancelamento>();
    // Any other modal result skips the cancellation but still reaches the refresh at the end.
    if (dialogo->ShowModal() == mrOk) {
        try {
            CancelaCarga(ProtocoloCargaAtual(), dialogo->Motivo(),
                         framework::DataBase().SessionUser());
        } catch (const std::exception& e) {
            FalhaOperacao("Erro no cancelamento da Carga. (", e.what(), true);
        }
    }
    AtualizaELocaliza();
}

// ---- the PDFs ---------------------------------------------------------------

void TF_MultiCTe::btnVisualizaCTeClick(Component* Sender) {
    (void)Sender;
    if (!btnVisualizaCTe.Enabled())
        return;
    try {
        ImprimeDocumentos(true, TDocumento::CTe);
    } catch (const std::exception& e) {
        FalhaOperacao("Erro ao Visualizar CTe. (", e.what(), true);
    }
}

void TF_MultiCTe::btnImprimeCTeClick(Component* Sender) {
    (void)Sender;
    if (!btnImprimeCTe.Enabled())
        return;
    try {
        ImprimeDocumentos(false, TDocumento::CTe);
    } catch (const std::exception& e) {
        FalhaOperacao("Erro ao Imprimir CTe. (", e.what(), true);
    }
}

void TF_MultiCTe::btnVisualizaMDFeClick(Component* Sender) {
    (void)Sender;
    if (!btnVisualizaMDFe.Enabled())
        return;
    try {
        ImprimeDocumentos(true, TDocumento::MDFe);
    } catch (const std::exception& e) {
        FalhaOperacao("Erro ao Visualizar MDFe. (", e.what(), true);
    }
}

void TF_MultiCTe::btnImprimeMDFeClick(Component* Sender) {
    (void)Sender;
    if (!btnImprimeMDFe.Enabled())
        return;
    try {
        ImprimeDocumentos(false, TDocumento::MDFe);
    } catch (const std::exception& e) {
        FalhaOperacao("Erro ao Imprimir MDFe. (", e.what(), true);
    }
}

// Gathers the paths of the temporary PDFs, merges them and opens or prints the result. It reports
// problems by throwing; the four button handlers catch them and put their own text in front.
void TF_MultiCTe::ImprimeDocumentos(bool visualizar, TDocumento documento) {
    rtl::TStringList arquivos;
    if (documento == TDocumento::CTe) {
        if (QuantidadeSelecionados() == 0)
            throw rtl::Exception(
                "Não foi selecionado nenhum CTe para está operação. Por favor selecione ao menos "
                "um CTe");
        for (Q_NotasFiscais.First(); !Q_NotasFiscais.Eof(); Q_NotasFiscais.Next()) {
            // A ticked invoice without a positive CT-e number is passed over silently: of three
            // ticked ones with numbers 120, 0 and 121, two reach the merge.
            if (Q_NotasFiscais.FieldByName("SEL").AsString() != "1" ||
                !(Q_NotasFiscais.FieldByName("CTE_NUMERO").AsFloat() > 0))
                continue;
            const std::string caminho = GravaPDFTemporario(
                Q_NotasFiscais.FieldByName("ID_ITEM_MULTICTE").AsFloat(), TDocumento::CTe);
            // An empty path means that no PDF is stored for the document, which is no error here.
            // Stored content that is not a PDF throws instead and stops the whole operation.
            if (!caminho.empty())
                arquivos.Add(caminho);
        }
        Q_NotasFiscais.First();
    } else {
        // The MDF-e belongs to the load, not to an invoice, so the ticks play no part and at most
        // one file is added.
        const std::string caminho = GravaPDFTemporario(
            Q_Romaneio.FieldByName("ID_ROMANEIO_MULTICTE").AsFloat(), TDocumento::MDFe);
        if (!caminho.empty())
            arquivos.Add(caminho);
    }
    if (arquivos.Count() == 0)
        throw rtl::Exception("Nenhum arquivo pdf foi gerado.");
    // One missing DLL is enough to start the installation, which has to come before the merge.
    if (!DLLDisponivel("PDFSplitMerge.DLL") || !DLLDisponivel("pdfkit.dll")) {
        try {
            InstalaComponentePDF(false);
        } catch (const std::exception&) {
            throw rtl::Exception(
                "É necessário Registrar as Dlls PDFSplitMerge.DLL e pdfkit.dll! Por favor, "
                "contacte o Setor de T.I. ");
        }
    }
    std::string mesclado;
    try {
        mesclado = MesclaPDFs(arquivos, "Merge.pdf");
    } catch (const std::exception&) {
        // A failed merge is turned into an empty path, so it ends in the same message as a merged
        // file that is not on disk.
        mesclado.clear();
    }
    if (mesclado.empty() || !os::FileExists(mesclado))
        throw rtl::Exception("Nenhum arquivo pdf foi gerado.");
    if (visualizar)
        AbreArquivo(mesclado);
    else
        ImprimeArquivo(mesclado);
}

// Returns an empty string when the row, its PDF column or the content is missing, and throws on
// content of another kind or a failed write. CT-e 4821 gives CTe_4821.PDF in the temporary folder.
std::string TF_MultiCTe::GravaPDFTemporario(double idDocumento, TDocumento documento) {
    const bool cte = documento == TDocumento::CTe;
    db::Params p;
    p.CreateParam("ID").SetAsFloat(idDocumento);
    // Both queries name their columns NUMERO and PDF, so the code below serves the two documents
    // alike.
    const auto linha = framework::FirstRow(
        cte ? SqlLines({"SELECT /*PRG# 9524*/ CTE_NUMERO NUMERO, CTE_PDF PDF",
                        "  FROM VELTA_VEN.ITEM_MULTICTE WHERE ID_ITEM_MULTICTE = :ID"})
            : SqlLines({"SELECT /*PRG# 9525*/ MDFE_NUMERO NUMERO, MDFE_PDF PDF",
                        "  FROM VELTA_VEN.ROMANEIO_MULTICTE WHERE ID_ROMANEIO_MULTICTE = :ID"}),
        p);
    if (!linha || linha->Field("PDF").IsNull())
        return {};
    const std::string pdf = linha->Field("PDF").AsString();
    if (pdf.empty())
        return {};
    // The name is made of the document's number only.
    const std::string caminho =
        PastaTemporaria() + (cte ? "CTe_" : "MDFe_") +
        std::to_string(static_cast<long long>(linha->Field("NUMERO").AsFloat())) + ".PDF";
    // With start position 0, rfind can match only at the beginning, so this is a prefix test:
    // "%PDF-1.4" yields 0 and passes. It runs before the write, so refused content leaves no file.
    if (pdf.rfind("%PDF", 0) != 0)
        throw rtl::Exception("Falha ao gravar o arquivo PDF. O documento guardado não é um PDF.");
    if (!os::WriteNewFile(caminho, pdf))
        throw rtl::Exception("Falha ao gravar o arquivo PDF. Não foi possível gravar " + caminho +
                             ".");
    return caminho;
}
