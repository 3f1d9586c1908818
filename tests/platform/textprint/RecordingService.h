/*
 * Swaps a recording PrintService in for the current one, so a test can close a job without a
 * printer or a person and then read what was handed over. The service and its owner share one Log:
 * results are written to it, and the answers a test sets beforehand are read from it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/report/support/Spooler.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::textprint::test {

// Installs a print service that records what the jobs hand over, for the
// lifetime of the object.
class RecordingService {
public:
    // By default setup is accepted, preview is left as the job has it and nothing is printed from
    // the preview.
    struct Log {
        int setups = 0;
        int previews = 0;
        // Grows with each Print call, whereas target keeps only the latest.
        std::string printed;
        report::SpoolTarget target;
        bool setupAnswer = true;
        bool turnPreviewOn = false;
        // The person's answer in the preview window, and how often asked.
        bool printFromPreview = false;
        int previewQuestions = 0;
        // The faults each job reported as it ended.
        std::vector<std::string> faults;
    };

    RecordingService() : log_(std::make_shared<Log>()) {
        previous_ = SetPrintService(std::make_unique<Service>(log_));
    }
    // Restores the service found at construction, so nested recorders must end in reverse order.
    ~RecordingService() { SetPrintService(std::move(previous_)); }
    Log& log() { return *log_; }

private:
    class Service : public PrintService {
    public:
        explicit Service(std::shared_ptr<Log> log) : log_(std::move(log)) {}
        bool Setup(TextPrinter& p) override {
            ++log_->setups;
            if (log_->turnPreviewOn) {
                p.OpcoesPreview.Preview = true;
            }
            return log_->setupAnswer;
        }
        void Preview(const TextPrinter&) override { ++log_->previews; }
        void Faults(const TextPrinter& p, const std::vector<PageFault>&) override {
            for (std::string& f : p.FaultTexts()) {
                log_->faults.push_back(std::move(f));
            }
        }
        bool PrintedFromPreview(const TextPrinter&) override {
            ++log_->previewQuestions;
            return log_->printFromPreview;
        }
        void Print(std::string_view data, const report::SpoolTarget& t) override {
            log_->printed.append(data);
            log_->target = t;
        }

    private:
        std::shared_ptr<Log> log_;
    };

    std::shared_ptr<Log> log_;
    std::unique_ptr<PrintService> previous_;
};

}  // namespace velta::textprint::test
