#include "platform/textprint/PrintService.h"

#include <iostream>

#include "platform/report/support/PreviewFile.h"
#include "platform/report/support/PrintError.h"
#include "platform/report/support/Spooler.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"

namespace velta::textprint {
namespace {

std::unique_ptr<PrintService>& Installed() {
    static std::unique_ptr<PrintService> service = std::make_unique<PrintService>();
    return service;
}

}  // namespace

bool PrintService::Setup(TextPrinter&) {
    return true;
}

namespace {

ui::PreviewRequest Request(const TextPrinter& printer, bool canPrint) {
    ui::PreviewRequest request;
    request.caption = printer.TitulodoRelatorio.empty() ? printer.OpcoesPreview.CaptionPreview
                                                        : printer.TitulodoRelatorio;
    request.pages = static_cast<int>(printer.Pages().size());
    request.pageTexts.reserve(printer.Pages().size());
    for (const Page& page : printer.Pages())
        request.pageTexts.push_back(page.Text());
    request.canPrint = canPrint;
    return request;
}

}  // namespace

void PrintService::Preview(const TextPrinter& printer) {
    report::PreviewFile file("velta-preview", ".pdf", printer.PreviewPdf());
    ui::Backend& backend = ui::App().Backend();
    if (!backend.HasPreviewWindow()) {
        // No window to show it: the file is the preview, kept for the run.
        previews_.push_back(std::move(file));
        return;
    }
    if (printer.OpcoesPreview.BotaoImprimir == ButtonState::Ativo) {
        // Shown by PrintedFromPreview, the file removed once it closes.
        showing_ = std::move(file);
        return;
    }
    backend.PrintFromPreview(Request(printer, false));
}

bool PrintService::PrintedFromPreview(const TextPrinter& printer) {
    const bool printed = ui::App().Backend().PrintFromPreview(Request(printer, true));
    showing_.reset();
    return printed;
}

void PrintService::Faults(const TextPrinter& printer, const std::vector<PageFault>& faults) {
    const std::string title = printer.TitulodoRelatorio.empty()
                                  ? printer.OpcoesPreview.CaptionPreview
                                  : printer.TitulodoRelatorio;
    for (const PageFault& fault : faults) {
        const PageSetup& setup =
            printer.Pages().at(static_cast<std::size_t>(fault.page - 1)).Setup();
        std::cerr << "velta: print job '" << title << "': " << fault.Describe(setup) << "\n";
    }
}

void PrintService::Print(std::string_view data, const report::SpoolTarget& target) {
    report::Spool(data, target, &folderNames_);
}

PrintService& CurrentPrintService() {
    return *Installed();
}

std::unique_ptr<PrintService> SetPrintService(std::unique_ptr<PrintService> service) {
    std::unique_ptr<PrintService> previous = std::move(Installed());
    Installed() = service ? std::move(service) : std::make_unique<PrintService>();
    return previous;
}

}  // namespace velta::textprint
