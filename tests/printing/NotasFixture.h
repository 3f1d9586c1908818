#pragma once

// The invoiced-notes screen of a Galvorim company on the real schema: a
// FRIG company with its client, category, operation, ICMS group, carrier
// and a billed load whose notes can be printed; a print service that
// records set-ups, previews and the spooled bytes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ConsoleFixture.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "platform/textprint/PrintService.h"

namespace velta::test {

// What the print jobs handed over.
struct RegistroImpressao {
    int setups = 0;
    int previews = 0;
    int impressoes = 0;
    std::string bytes;
    // The print-manager queue of the last job spooled.
    std::string fila;
    bool cancelaSetup = false;
    bool ligaPreview = false;
    // The set-up switches the preview off (the job goes to the printer).
    bool desligaPreview = false;
    // When set, the printer refuses every job with this reason.
    std::string recusaImpressao;
    // The text of every job's pages, and of their styled runs, as closed.
    std::vector<std::string> paginas;
    std::vector<std::string> estilos;
    // The faults of every job as it ended (texts past the page's edges or
    // over another text): the fixture fails on any left at its end; a test
    // that prints such a job on purpose takes them (clears the list).
    std::vector<std::string> falhas;
    // The PDF picture of the last job's pages (only with a folder printer).
    std::string figura;
    // Called as each job reaches the printer, before it is counted.
    std::function<void()> aoImprimir;
};

// A job of numbered or marked forms and what it stores, for the failures of
// its end (NotasTest::FalhasDaEntrega).
struct EntregaComFalhas {
    // The table (as the engine names it, "VELTA_MAT__NOTA_SAIDA") and the
    // condition of the row whose update stores the job's papers.
    std::string tabela, quando;
    // The stored state, before and after the papers are stored.
    std::function<std::string()> estado;
    std::string antes, depois;
    // The number on the paper, and the papers as the error of a failed
    // release names them.
    std::string numero, formularios;
    // Runs the print, the failure's text expected from it (empty: none).
    std::function<void(const std::string& erro)> imprime;
};

class NotasTest : public ConsoleTest {
protected:
    // `arquivo`: the database on a file.
    explicit NotasTest(bool arquivo = false) : ConsoleTest(arquivo) {}
    void SetUp() override;
    void TearDown() override;

    // A note of load 300 (order `pedido`) with `itens` product items of 10 kg
    // at 12,50, freight `frete`, in situation `situacao`, and a receivable
    // title "<pedido>-1".
    void NotaGerada(int id, int pedido, int itens, double frete = 0,
                    const std::string& situacao = "G");
    // More products like the fixture's fourteen, up to product `ate`.
    void MaisProdutos(int ate);
    // The number of a receivable title.
    std::string NumeroTitulo(int id);
    // Opens the console on load 300 and shows the invoiced notes.
    TF_Nota_Faturada& AbreNotas();
    // Selects the notes (their keys) in the grid; the current row ends on
    // the last one.
    void Seleciona(const std::vector<int>& notas);
    // The stored number and situation of a note ("1500 I").
    std::string Estado(int nota);
    // The company's last printed number.
    std::string UltimoNumero(int empresa = 1);
    // The job under the failures of its end, in turn: its store refused (the
    // error shown, nothing printed, nothing stored); the printer refusing
    // the job once stored (the papers stored under their numbers, the error
    // naming them); the printer back, the reprint printing the stored
    // number with nothing new drawn.
    void FalhasDaEntrega(const EntregaComFalhas& c);

    // Runs a print called directly, the failure's text expected from it
    // (empty: none).
    static void EsperaErro(const std::function<void()>& impressao, const std::string& erro);

    std::shared_ptr<RegistroImpressao> registro = std::make_shared<RegistroImpressao>();

private:
    std::unique_ptr<textprint::PrintService> anterior_;
    int produtos_ = 0;
};

// The file's bytes.
std::string LeArquivo(const std::string& caminho);
// The text of a PDF, as pdftotext reads it keeping the layout.
std::string TextoDoPdf(const std::string& pdf);
// Compares a text with the golden file `nome` beside the printing tests;
// with VELTA_UPDATE_GOLDEN set it rewrites the file instead.
void ComparaGolden(const std::string& nome, const std::string& atual);
// The same with the golden file in `pasta`.
void ComparaGolden(const std::string& pasta, const std::string& nome, const std::string& atual);

// The styled runs of a job's pages: one line per run that is not plain,
// "page row column length styles".
std::string EstilosDasPaginas(const textprint::TextPrinter& impressora);

}  // namespace velta::test
