#pragma once

// What the trade-bill layouts share: the selection of the bills of the
// chosen notes, the amount in words cut into printed lines, the text file
// with the printer's control codes handed to the printer through the
// spool, and the marking of the printed titles.
//
// A title goes from "G" to "I" once its paper was rendered (the printer's
// file written; for the component's jobs, the set-up accepted and no
// preview), all titles of one job in one transaction committed before the
// job is released to the printer (EntregaNumerada): a failure before the
// commit marks and prints nothing; a release that fails after it leaves the
// titles "I" and says so.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Currency.h"
#include "platform/textprint/Page.h"
#include "printing/EntregaNumerada.h"

class TF_Nota_Faturada;

namespace velta::db {
class Database;
class Dataset;
}  // namespace velta::db

namespace velta::textprint {
class SpoolJob;
class TextPrinter;
}  // namespace velta::textprint

namespace velta::printing {

// The bills of the notes under key 0 on sql_impressao_duplicata, in the
// order of the notes' numbers; when there are none and the load of the
// screen's note has marchant orders, the bills of its notes without titles.
void SelecionaDuplicatasChave0(TF_Nota_Faturada& tela);

// The amount in words of `valor` (the screen's Extenso1) in tela.extenso,
// and its three printed lines of `largura` characters in texto1..texto3.
void ValorPorExtenso(TF_Nota_Faturada& tela, rtl::Currency valor, int largura);

// The amount in words of a bill printed on the component: the words, a
// blank and 135 asterisks, trimmed, in three lines of 43 characters
// (accents removed, upper case) from (linha, coluna) down.
void ImprimeExtenso(textprint::TextPrinter& rd, TF_Nota_Faturada& tela, rtl::Currency valor,
                    int linha, int coluna);

// The file of a text-file trade-bill run: one line per bill line, ended by
// CR LF, text in the printer's character set (control characters in the
// data become blanks); the control codes are added by the layout.
class ArquivoDuplicatas {
public:
    static constexpr std::string_view kCondensado = "\x1b\x0f";     // ESC SI
    static constexpr std::string_view kFimCondensado = "\x1b\x12";  // ESC DC2

    // A line of text (converted to the printer's character set).
    void Linha(std::string_view texto);
    // A line of printer control codes, as given.
    void Controle(std::string_view codigos);
    const std::string& Bytes() const { return bytes_; }
    // The bills as the printer prints them, one page a bill (each starts at
    // its condensed code), for the folder printer's picture of the job:
    // made when asked, from the lines kept as they were given.
    std::vector<textprint::Page> Paginas() const;

    // Writes the bytes into a file created exclusively (mode 0600) in the
    // folder of the setting PASTA_DUPLICATAS (default: the session's
    // private temporary folder), its path in tela.F, and returns them as a
    // job for the printer of the screen's RDPrintDup, held until released.
    // A failure of either raises the error.
    textprint::SpoolJob Retem(TF_Nota_Faturada& tela) const;
    // Writes the bytes into a new file of the folder (O_EXCL, mode 0600);
    // returns its path.
    std::string Grava(const std::string& pasta) const;

private:
    // A line of a page: its text in textos_.
    struct LinhaDaFolha {
        std::size_t inicio, tamanho;
        int folha, linha;
    };
    void NovaFolha();

    std::string bytes_;
    std::string textos_;
    std::vector<LinhaDaFolha> linhas_;
    int folhas_ = 0;
    int linha_ = 0;
    std::u32string caracteres_;
};

// The 36 lines of one bill of a text-file layout (index 1 to 36; line 1
// is the ESC SI of the bill and is written by the run).
using LinhasDuplicata = std::array<std::string, 37>;

// A text-file run over the rows of Q_Impressao_Duplicata as they stand:
// per bill its amount in words (lines of 90) and its lines, ESC DC2 after
// the last, the file written and, with `marca`, the bills' titles marked
// printed before the file is released to the printer.
void ImprimeDuplicatasTexto(TF_Nota_Faturada& tela,
                            const std::function<void(const db::Dataset&, LinhasDuplicata&)>& linhas,
                            bool marca);

// The values line of the text-file bills after `recuo` blanks: the note
// number ("000000"), 17 blanks, the value, 17 blanks, the title number,
// `antesVencimento` blanks and the due date.
std::string LinhaValores(const db::Dataset& d, int recuo, int antesVencimento);
// The three lines of the amount in words (tela.texto1..texto3, upper
// case) from line `primeira` down, after `recuo` blanks.
void LinhasExtenso(LinhasDuplicata& l, const TF_Nota_Faturada& tela, int primeira, int recuo);
// The amounts of the component's bills (",0.00").
std::string ValorDuplicata(rtl::Currency valor);
// The due date, or "C/Apresen." when it is the emission date.
std::string VencimentoOuApresentacao(const db::Dataset& d);

// n blanks.
std::string Brancos(int n);

// What a job of bills records (EntregaNumerada): the titles (their keys)
// marked printed ("G" -> "I"; titles in another state keep it), named by
// their numbers; nothing for no titles.
Numeracao NumeracaoDasDuplicatas(db::Database& base, std::vector<double> titulos,
                                 const std::vector<std::string>& numeros);

// The document masks of the bills: the digits of the text as 14 (CNPJ) or
// 11 (CPF) digits with leading zeros, masked; a text without digits comes
// back as it stands.
std::string FormataCnpjDuplicata(std::string_view texto);
std::string FormataCpfDuplicata(std::string_view texto);

// "DD DE <MONTH> DE YYYY" of a date.
std::string DataPorExtenso(double data);

}  // namespace velta::printing
