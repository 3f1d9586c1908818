#include "platform/textprint/TextPrinter.h"

#include "platform/os/Files.h"
#include "platform/report/support/PrintError.h"
#include "platform/report/support/Spooler.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/EscpWriter.h"
#include "platform/textprint/PlainPdf.h"
#include "platform/textprint/PreviewPdf.h"
#include "platform/textprint/PrintService.h"

namespace velta::textprint {
namespace {

// A new file readable by its owner only, never written through a link.
void WriteFile(const std::string& path, const std::string& bytes, const char* what) {
    if (!os::WriteNewFile(path, bytes)) {
        throw report::EPrintError(std::string("could not write the ") + what + " to '" + path +
                                  "'");
    }
}

std::string DevicePath(const std::string& port) {
    if (!port.empty() && port.front() == '/') {
        return port;
    }
    if (port.size() == 4 && (port.compare(0, 3, "LPT") == 0 || port.compare(0, 3, "lpt") == 0) &&
        port[3] >= '1' && port[3] <= '9') {
        return "/dev/lp" + std::to_string(port[3] - '1');
    }
    return {};
}

}  // namespace

void TextPrinter::StartPage() {
    if (TamanhoQteLinhas < 1 || TamanhoQteColunas < 1) {
        throw rtl::Exception("page of " + std::to_string(TamanhoQteLinhas) + " x " +
                             std::to_string(TamanhoQteColunas) + " cells cannot be printed");
    }
    PageSetup setup{TamanhoQteLinhas, TamanhoQteColunas, TamanhoQteLPP, FonteTamanhoPadrao,
                    ContaPassoFonte};
    pages_.emplace_back(static_cast<int>(pages_.size()) + 1, setup);
}

void TextPrinter::Abrir() {
    pages_.clear();
    open_ = true;
    StartPage();
}

bool TextPrinter::Setup() {
    return CurrentPrintService().Setup(*this);
}

Page& TextPrinter::Current(const char* operation) {
    if (!open_) {
        throw rtl::Exception(std::string(operation) + ": no print job is open (Abrir)");
    }
    return pages_.back();
}

void TextPrinter::Place(int row, int column, std::string_view text, Styles styles, bool overprint,
                        bool padded) {
    Page& page = Current("Imp");
    if (!page.Place(row, column, text, styles, overprint, padded) && OnOverflow) {
        OnOverflow(page.Overflows().back());
    }
}

void TextPrinter::Imp(int row, int column, std::string_view text) {
    Place(row, column, text, {});
}

void TextPrinter::ImpF(int row, int column, std::string_view text, Styles styles) {
    Place(row, column, text, styles);
}

void TextPrinter::ImpD(int row, int column, std::string_view text, Styles styles) {
    const int length = Current("ImpD").Columns(text, styles);
    Place(row, column - length + 1, text, styles);
}

void TextPrinter::ImpC(int row, int column, std::string_view text, Styles styles) {
    const int length = Current("ImpC").Columns(text, styles);
    Place(row, column - (length - 1) / 2, text, styles);
}

void TextPrinter::ImpCampo(int row, int column, std::string_view field, Styles styles) {
    Place(row, column, field, styles, false, true);
}

void TextPrinter::Sobrepor(int row, int column, std::string_view text, Styles styles) {
    Place(row, column, text, styles, true);
}

void TextPrinter::LinhaH(int row, int from, int to) {
    if (to < from) {
        std::swap(from, to);
    }
    Place(row, from, std::string(static_cast<std::size_t>(to - from + 1), '-'), {});
}

void TextPrinter::EspacoLinhas(int first, int last, LinesPerInch lpp) {
    Current("EspacoLinhas").SetLinesPerInch(first, last, lpp);
}

void TextPrinter::Novapagina() {
    Current("Novapagina");
    StartPage();
}

void TextPrinter::Fechar() {
    if (std::optional<SpoolJob> job = Hold()) {
        job->Release();
    }
}

std::optional<SpoolJob> TextPrinter::Hold() {
    if (!open_) {
        return std::nullopt;
    }
    open_ = false;
    PrintService& service = CurrentPrintService();
    service.Faults(*this, Faults());
    if (OpcoesPreview.Preview) {
        service.Preview(*this);
        if (OpcoesPreview.BotaoImprimir == ButtonState::Ativo && service.PrintedFromPreview(*this))
            return Job();
        return std::nullopt;
    }
    return Job();
}

SpoolJob TextPrinter::Job() const {
    report::SpoolTarget target = Destination();
    if (!report::LandsInPrintFolder(target))
        return SpoolJob(RawData(), std::move(target));
    // The printer codes and the picture drawn from one filling of the cells.
    const std::vector<FilledPage> filled = Page::Fill(pages_);
    target.picture = RenderPlainPdf(pages_, TitulodoRelatorio, &filled);
    return SpoolJob(WriteEscp(pages_, Acentuacao, &filled), std::move(target));
}

void TextPrinter::Discard() {
    open_ = false;
}

std::vector<Overflow> TextPrinter::Overflows() const {
    std::vector<Overflow> all;
    for (const Page& p : pages_) {
        all.insert(all.end(), p.Overflows().begin(), p.Overflows().end());
    }
    return all;
}

bool TextPrinter::HasOverflow() const {
    for (const Page& p : pages_) {
        if (!p.Overflows().empty()) {
            return true;
        }
    }
    return false;
}

std::vector<PageFault> TextPrinter::Faults() const {
    std::vector<PageFault> all;
    for (const Page& p : pages_) {
        all.insert(all.end(), p.Faults().begin(), p.Faults().end());
    }
    return all;
}

std::vector<std::string> TextPrinter::FaultTexts() const {
    std::vector<std::string> texts;
    for (const Page& p : pages_) {
        for (const PageFault& f : p.Faults()) {
            texts.push_back(f.Describe(p.Setup()));
        }
    }
    return texts;
}

std::string TextPrinter::Text() const {
    std::string text;
    for (const Page& p : pages_) {
        if (p.Number() > 1) {
            text += "\f\n";
        }
        for (const std::string& row : p.Rows()) {
            text += row;
            text += '\n';
        }
    }
    return text;
}

void TextPrinter::SaveAsText(const std::string& path) const {
    WriteFile(path, Text(), "text");
}

std::string TextPrinter::RawData() const {
    return WriteEscp(pages_, Acentuacao);
}

std::string TextPrinter::PreviewPdf() const {
    return RenderPreviewPdf(
        pages_, PreviewFont,
        TitulodoRelatorio.empty() ? OpcoesPreview.CaptionPreview : TitulodoRelatorio);
}

std::string TextPrinter::FolderPicture() const {
    return RenderPlainPdf(pages_, TitulodoRelatorio);
}

void TextPrinter::SavePreviewPdf(const std::string& path) const {
    WriteFile(path, PreviewPdf(), "preview");
}

report::SpoolTarget TextPrinter::Target() const {
    report::SpoolTarget t = Destination();
    // A folder printer keeps the pages' picture beside the printer codes; a
    // job for a queue or a device has no use for one.
    if (report::LandsInPrintFolder(t))
        t.picture = FolderPicture();
    return t;
}

report::SpoolTarget TextPrinter::Destination() const {
    report::SpoolTarget t;
    t.printManager = UsaGerenciadorImpr;
    t.queue = Queue;
    t.program = SubmitProgram;
    t.raw = true;
    t.copies = NumerodeCopias;
    t.title = TitulodoRelatorio;
    if (!UsaGerenciadorImpr) {
        t.device = DevicePath(PortaComunicacao);
        if (t.device.empty()) {
            throw report::EPrintError("port '" + PortaComunicacao + "' is not a printer device");
        }
    }
    return t;
}

}  // namespace velta::textprint
