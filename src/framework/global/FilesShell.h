#pragma once

// Routines of the global unit around the workstation: opening and printing
// files with the desktop's programs, special folders, the PDF merge
// component, file-name cleaning, the workstation name and a reversible text
// scrambler. Paths use "/" as separator.

#include <string>
#include <string_view>
#include <vector>

namespace velta::rtl {
class TStringList;
}

// True when the file exists and the desktop's opener (xdg-open) took it;
// false for a missing file. When the opener is missing or answers that it
// could not open the file, the clerk is told so with the file's path (a
// warning box) and the answer is false.
bool AbreArquivo(const std::string& caminho);
// Opens the file as AbreArquivo does but tells no one: "" when the opener
// took it, else the text that says why not, with the path.
std::string FalhaAoAbrirArquivo(const std::string& caminho);
// The same with the default print queue (lp); with the folder printer on
// (platform/report/support/PrintFolder.h) the file is written into its
// folder instead, and a fault of that folder raises EPrintError.
bool ImprimeArquivo(const std::string& caminho);

// Starts the program elevated (pkexec) with an argument vector and waits,
// keeping the screens responsive, until it has ended or the application is
// terminating. False when it could not be started.
bool ExecutaComoAdministrador(const std::string& programa,
                              const std::vector<std::string>& parametros);

// Loads the library; when it exports "DllRegisterServer" runs the
// registration program elevated with "/s" (register) or "/u" (unregister)
// and the library. With anunciar set, a library that loaded is announced
// with an information box; any fault is shown in an error box, never raised.
void RegistraDLL(const std::string& registrador, const std::string& dll, bool registrar,
                 bool anunciar);

// The folder of the system's programs.
std::string PastaSistema();
// The temporary folder, with a trailing "/".
std::string PastaTemporaria();
// The path of a Windows shell folder id (XDG locations); empty when unknown.
std::string PastaEspecial(int pasta);
// The common application data folder (shell folder id 35).
std::string PastaDadosComuns();

// Copies the PDF merge component's files from the host program's folder
// into the common application data folder + "/Tavoroni" (an existing copy
// is kept) and registers it.
void InstalaComponentePDF(bool anunciar);

// True when the library can be loaded (it is released again). The PDF merge
// component ("PDFSplitMerge.DLL", "pdfkit.dll") is built into this library
// and is always available.
bool DLLDisponivel(const std::string& caminho);

// The path of "regsvr32.exe" in the system folder; empty when absent.
std::string CaminhoRegsvr32();

// Merges the PDF files of the list, in list order, into the temporary folder
// + nome and answers that path. A fault of the merge raises
// velta::rtl::Exception.
std::string MesclaPDFs(const velta::rtl::TStringList& lista, std::string_view nome);

// Backslash, slash, colon, asterisk, question mark, double quote, "<", ">"
// and "|" become "-".
std::string NomeArquivoValido(std::string_view texto);

// The terminal-services client name ($ClientName) when it is usable, else
// the computer name (at most 15 characters); upper case.
std::string NomeEstacao();

// The text without the cheque reader's control characters ! : < > ? Ç ç.
std::string LimpaLeituraCheque(std::string_view texto);

// A reversible scrambler: mode "E" turns the text into hexadecimal digits
// (a random start value, then one value per byte, each chained to the one
// before and mixed with the key prefixo + the library's key text); mode "D"
// turns that back into the text with the same prefix. Any other mode gives
// an empty text; "D" of a text that is not such hexadecimal raises
// velta::rtl::EConvertError.
std::string EmbaralhaTexto(std::string_view modo, std::string_view texto, std::string_view prefixo);
