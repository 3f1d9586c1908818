#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/textprint/Page.h"
#include "platform/textprint/PrinterCharset.h"
#include "platform/textprint/SpoolJob.h"
#include "platform/textprint/Style.h"

namespace velta::textprint {

class ReleaseBatch;

enum class ButtonState { Ativo, Inativo };

// The preview options of the component (OpcoesPreview).
struct PreviewOptions {
    bool Preview = false;                            // Fechar shows the pages instead of printing
    ButtonState BotaoImprimir = ButtonState::Ativo;  // the preview window's print button
    ButtonState BotaoSetup = ButtonState::Ativo;     // the preview window's set-up button
    std::string CaptionPreview = "Visualização";
};

// The dot-matrix printing component of the print layouts: a job of pages of
// TamanhoQteLinhas rows by TamanhoQteColunas columns, texts placed at (row,
// column) counted from 1 in characters of the default pitch.
//
//   printer.TamanhoQteLinhas = 66;  ... ;  printer.Abrir();
//   if (!printer.Setup()) ...;
//   printer.ImpF(3, 70, "000123", Style::expandido);
//   printer.Novapagina();  ...  printer.Fechar();
//
// The page settings are taken when a page starts (Abrir, Novapagina). A text
// that does not fit (past the right margin, left of column 1, outside the
// rows) stays in the page model whole and is reported through Overflows() and
// OnOverflow; the part outside the page is not printed. Fechar prints the job
// (raw ESC/P data through the print manager or to the port's device file) or,
// with OpcoesPreview.Preview on, hands it to the preview, from whose window
// the person may print it; the pages stay
// readable until the next Abrir. A job whose papers record something stored
// (form numbers, "printed" marks) ends with Hold instead: rendered and held,
// it is released once that is committed.
class TextPrinter {
public:
    // Page settings.
    int TamanhoQteLinhas = 66;
    int TamanhoQteColunas = 80;
    LinesPerInch TamanhoQteLPP = LinesPerInch::Seis;
    Pitch FonteTamanhoPadrao = Pitch::S10cpp;
    // A text in a narrower pitch takes the columns its printed width covers
    // instead of one per character (PageSetup::countsPitch).
    bool ContaPassoFonte = false;

    // Output settings.
    bool UsaGerenciadorImpr = true;  // through the print manager (lp) or straight to the port
    std::string PortaComunicacao = "LPT1";  // LPT1..LPT9 are /dev/lp0..8; or a device path
    Accents Acentuacao = Accents::Transliterate;
    int NumerodeCopias = 1;
    std::string TitulodoRelatorio;  // the job's title in the queue and the preview
    std::string CaptionSetup = "Configuração da Impressora";
    PreviewOptions OpcoesPreview;
    std::string Queue;                 // print-manager queue; empty: the default destination
    std::string SubmitProgram = "lp";  // the print manager's submit program
    std::string PreviewFont = "DejaVu Sans Mono";
    // Free for the caller (the component's Tag).
    int Tag = 0;

    // Called for each text that does not fit, when it is placed.
    std::function<void(const Overflow&)> OnOverflow;

    // Starts a job with its first page (an unfinished job is discarded).
    void Abrir();
    // The set-up dialog (printer, preview on or off); false when cancelled.
    bool Setup();
    void Imp(int row, int column, std::string_view text);
    void ImpF(int row, int column, std::string_view text, Styles styles);
    // Right-aligned: the text ends at `column`.
    void ImpD(int row, int column, std::string_view text, Styles styles = {});
    // Centred: the text's middle character (left of the middle for an even
    // length) is at `column`.
    void ImpC(int row, int column, std::string_view text, Styles styles = {});
    // A field padded on the left to its width (AlinhaDireita, a right-aligned
    // format), placed at `column` as Imp places it, but only its characters
    // take cells: the padding never blanks the last characters of the field
    // before it.
    void ImpCampo(int row, int column, std::string_view field, Styles styles = {});
    // Places a text over what its row already holds on purpose (a mark struck
    // over a printed text): not an overprint fault.
    void Sobrepor(int row, int column, std::string_view text, Styles styles = {});
    // A horizontal rule of '-' from column `from` to column `to`.
    void LinhaH(int row, int from, int to);
    // Rows `first` to `last` of the current page at `lpp` lines per inch
    // instead of TamanhoQteLPP (the rows keep their numbers).
    void EspacoLinhas(int first, int last, LinesPerInch lpp);
    // Ends the page and starts the next.
    void Novapagina();
    // Ends the job: prints it or shows its preview. Nothing when no job is open.
    void Fechar();
    // Ends the job without printing it: returns the job rendered to its
    // printer data, its destination checked, for the caller to release.
    // With OpcoesPreview.Preview on it shows the preview instead and returns
    // the job only when the person printed it from the preview window (whose
    // print button is there only with OpcoesPreview.BotaoImprimir Ativo);
    // otherwise nothing. Nothing when no job is open.
    std::optional<SpoolJob> Hold();
    // Ends the job with nothing printed or shown (a job that failed before
    // its end). Nothing when no job is open. Abortar is the component's name
    // for it.
    void Discard();
    void Abortar() { Discard(); }

    bool Aberto() const { return open_; }
    const std::vector<Page>& Pages() const { return pages_; }
    // Every text that did not fit, in the order placed.
    std::vector<Overflow> Overflows() const;
    bool HasOverflow() const;
    // Every fault of the job (a text outside its page or covering another
    // text), in the order placed; the print service hears of them when the
    // job ends (Fechar, Hold) and logs them.
    std::vector<PageFault> Faults() const;
    // The faults as lines of text ("page 1 row 40 column 143: ...").
    std::vector<std::string> FaultTexts() const;

    // The pages as text: rows joined by "\n", pages separated by "\f\n".
    std::string Text() const;
    void SaveAsText(const std::string& path) const;
    // The job's raw printer data (one copy).
    std::string RawData() const;
    // The job as a PDF in the preview font.
    std::string PreviewPdf() const;
    void SavePreviewPdf(const std::string& path) const;
    // The job as the folder printer's picture: a plain PDF in the standard
    // Courier faces, the cells where the preview puts them.
    std::string FolderPicture() const;
    // Where Fechar sends the data when it prints.
    report::SpoolTarget Target() const;
    // The batch its numbered jobs are held in until their numbers are on
    // the disk (ReleaseBatch); none when no batch is open on it.
    ReleaseBatch* Batch() const { return batch_; }

private:
    friend class ReleaseBatch;

    // The closed job rendered for its destination (Target).
    SpoolJob Job() const;
    // Target without the picture.
    report::SpoolTarget Destination() const;
    Page& Current(const char* operation);
    void Place(int row, int column, std::string_view text, Styles styles, bool overprint = false,
               bool padded = false);
    void StartPage();

    bool open_ = false;
    std::vector<Page> pages_;
    ReleaseBatch* batch_ = nullptr;
};

}  // namespace velta::textprint
