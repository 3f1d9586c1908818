#pragma once

// The rules of "Imprime" and "Preview" both electronic-document consoles
// share: which documents print as official ones, the closing messages, the
// merge of the fetched PDFs and their hand-off to the print queue or the
// desktop's viewer.

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace velta::db {
class Dataset;
}

enum class TipoImpressao { NFe, CTe, MDFe };

// The document prints as an official one: a contingency form, or a
// situation SEFAZ has answered for (NF-e "A"; CT-e "A", "C"; MDF-e "E",
// "A", "C").
bool DocumentoImprimivel(TipoImpressao tipo, const std::string& situacao, int forma);
bool DocumentoImprimivel(TipoImpressao tipo, velta::db::Dataset& q, const char* campoSituacao);

// "Os Documentos N não serão impressos ..." (with the line of the others
// printed when some were); nothing when none was skipped.
void AvisoNaoImpressos(const std::string& naoImpressos, bool algumImpresso);
// Appends a number to a list joined by ", ".
void AcrescentaNumero(std::string& lista, const std::string& numero);

// Documents that could print but whose print failed, with the last failure.
struct FalhasImpressao {
    std::string documentos;
    std::string erro;
    void Acrescenta(const std::string& numero, const std::exception& e);
    // The closing message of the failures; nothing when there was none.
    void Avisa() const;
};

// The file handed to the print queue (never a shell); raises when the queue
// did not take it.
void ImprimePdf(const std::string& caminho);
// The file shown with the desktop's viewer; raises with the path and the
// reason when the viewer cannot open it. `aberto` runs once it has (the
// consoles' "abrindo arquivo" line is written only then).
void AbrePdf(const std::string& caminho, const std::function<void()>& aberto = nullptr);
// The files merged, in order, into the temporary folder's prefixo +
// ddmmyyyyhhmmss + ".pdf"; answers its path.
std::string MesclarPdfs(const std::vector<std::string>& arquivos, const std::string& prefixo);
