#pragma once

// Word-processor documents of the document models: which word processor the
// workstation offers, the model file written to the temporary folder, one
// copy of it per row of the model's master query with every "<<COLUMN>>"
// replaced by that row's value, and the copies shown or printed.
//
// The document windows (TF_ImprimeDocumento, TF_eDocImpressaoDocumentos)
// each keep one TEditorTexto with the state below. The word processors are
// those of platform/office: the fields are filled in the document file
// itself (OpenDocument text or Office Open XML), showing hands the copies to
// the desktop, printing converts them to PDF with LibreOffice in headless
// mode and hands them to the print queue.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace velta::db {
class Dataset;
}
namespace velta::office {
class OpenDocument;
class WordProcessor;
}  // namespace velta::office

// Kinds of word processor.
inline constexpr const char* kEditorWord = "WORD";
inline constexpr const char* kEditorOpenOffice = "OPENOFFICE";
inline constexpr const char* kEditorNenhum = "NENHUM";

// A merge field of a model that its master query does not fill.
class ECampoMesclagem : public velta::rtl::Exception {
public:
    using velta::rtl::Exception::Exception;
};

// The print queue did not empty within the editor's time limit: printing
// stops there (every later copy would wait on the same queue).
class EFilaImpressao : public velta::rtl::Exception {
public:
    using velta::rtl::Exception::Exception;
};

class TEditorTexto {
public:
    TEditorTexto();
    ~TEditorTexto();
    TEditorTexto(const TEditorTexto&) = delete;
    TEditorTexto& operator=(const TEditorTexto&) = delete;

    // The temporary folder, with its trailing separator.
    std::string DiretorioTemp;
    std::unique_ptr<velta::office::WordProcessor> MSWord;      // with its Documents (DocsWord)
    std::vector<velta::office::OpenDocument*> DocWord;         // the merged copies, from 0
    std::unique_ptr<velta::office::WordProcessor> OpenOffice;  // service manager and desktop
    std::vector<velta::office::OpenDocument*> DocOpenOffice;
    // How long a printed copy waits for the print queue to empty; the screen
    // keeps answering meanwhile. Past it, EFilaImpressao.
    std::chrono::milliseconds LimiteFilaImpressao = std::chrono::minutes(5);

    // "WORD", "OPENOFFICE" or "NENHUM".
    static std::string DetectarEditorTexto();
    // The error box of a workstation without a word processor.
    static void MensagemNenhumSoftware();

    // Start the application after closing whatever a previous run left open;
    // false (after the warning) when it cannot be started.
    bool IniciarWord();
    bool IniciarOpenOffice();

    // Where the model file `nomeArquivo` (a file name from the model row) is
    // written: the temporary folder, never outside it. Raises when the name
    // holds no file name.
    std::string CaminhoModelo(const std::string& nomeArquivo) const;
    // Writes the model's bytes to `caminho`; raises when it cannot.
    static void GravarModelo(const std::string& caminho, const std::string& bytes);
    // The address OpenOffice opens a file by.
    static std::string EnderecoOpenOffice(const std::string& caminho);

    // Opens one copy of the model file per row of the master query (of the
    // model's queries, the one neither a lookup nor a detail) and replaces in
    // it every "<<" + column + ">>" by the row's value; without a master query
    // one unmerged copy. `consulta` gives the window's run-time query of a
    // model query by its NOME. A field the master query lacks raises
    // ECampoMesclagem before any copy is opened. botaoImprime: the action is
    // the window's own Imprime (OpenOffice loads the copies hidden).
    void MesclarDocumento(const std::string& caminho, const std::string& tipo, bool botaoImprime,
                          double idModelo,
                          const std::function<velta::db::Dataset*(const std::string&)>& consulta);
    // One document, copy `numero`, with the fields of the master query's first
    // row (the e-document print window makes one document per CT-e).
    void MesclarUmDocumento(const std::string& caminho, const std::string& tipo, int numero,
                            bool botaoImprime, double idModelo,
                            const std::function<velta::db::Dataset*(const std::string&)>& consulta);
    void AbrirDocumentoWord(const std::string& caminho, int numero);
    void AbrirDocumentoOpenOffice(const std::string& caminho, int numero, bool botaoImprime);

    // Word becomes visible, showing its copies.
    void MostrarWord();
    // Prints every copy on `impressora` with `copias` copies, waiting for the
    // print queue after each; Word copies are closed saving them.
    void ImprimirDocumentos(const std::string& tipo, const std::string& impressora, int copias);
    // Prints copy `numero` alone, the same way (an OpenOffice copy that fails
    // is skipped; a queue that does not empty in time raises EFilaImpressao).
    void ImprimirDocumento(const std::string& tipo, int numero, const std::string& impressora,
                           int copias);

    // Jobs in the queue of the current printer; 0 when it cannot be read.
    static int TrabalhosNaFilaImpressao();
    // Closes everything opened here.
    void FecharEditores();

private:
    void AguardarFilaImpressao();
    velta::office::OpenDocument* Abrir(const std::string& caminho, const std::string& tipo,
                                       int numero, bool botaoImprime);
    static void Substituir(velta::office::OpenDocument& copia, const velta::db::Dataset& linha);
};

// The preparation failure box of the word processor in use.
void MensagemFalhaModelo(const std::string& tipo);
