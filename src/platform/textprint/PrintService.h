#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/report/support/PreviewFile.h"
#include "platform/report/support/PrintFolder.h"
#include "platform/textprint/Page.h"

namespace velta::report {
struct SpoolTarget;
}

namespace velta::textprint {

class TextPrinter;

// Where a text-printing job meets the person and the machine: the set-up
// dialog, the preview window and the hand-off of the printer data. The
// process has one; the user interface installs its own (dialogs and a preview
// window), tests install one that records. The default has no dialog (Setup
// confirms the settings as they are), writes the preview as a PDF file in the
// run's private folder of preview files and shows the pages in the user
// interface's preview window (the file removed when the window closes; with
// no window, kept until the service goes or the program ends), and spools
// the data.
class PrintService {
public:
    virtual ~PrintService() = default;

    // The component's set-up dialog; may change the printer's settings
    // (preview on or off, queue, copies). False when the person cancels.
    virtual bool Setup(TextPrinter& printer);
    // Shows the closed job's pages.
    virtual void Preview(const TextPrinter& printer);
    // Asked once the pages were shown, when the preview window offers its
    // print button (OpcoesPreview.BotaoImprimir Ativo): true when the person
    // printed the job from the window. The default asks the user interface's
    // preview window (the scripted UI in tests); a window closed without
    // printing answers false.
    virtual bool PrintedFromPreview(const TextPrinter& printer);
    // Hears of the faults of every job as it ends (texts outside their page
    // or covering another text; none for a sound job); the default logs
    // them on the standard error.
    virtual void Faults(const TextPrinter& printer, const std::vector<PageFault>& faults);
    // Sends the closed job's printer data.
    virtual void Print(std::string_view data, const report::SpoolTarget& target);

    // The preview files the default preview wrote, the last one last.
    const std::vector<report::PreviewFile>& PreviewFiles() const { return previews_; }

private:
    std::vector<report::PreviewFile> previews_;
    // The folder printer's last name for this service's jobs.
    report::PrintFolderNames folderNames_;
    // The file of the preview whose window is open.
    std::optional<report::PreviewFile> showing_;
};

// The process's service.
PrintService& CurrentPrintService();
// Installs a service (nullptr restores the default) and returns the previous one.
std::unique_ptr<PrintService> SetPrintService(std::unique_ptr<PrintService> service);

}  // namespace velta::textprint
