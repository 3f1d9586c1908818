#include "platform/textprint/ReleaseBatch.h"

#include <utility>

#include "platform/report/support/PrintError.h"
#include "platform/textprint/TextPrinter.h"

namespace velta::textprint {

ReleaseBatch::ReleaseBatch(std::initializer_list<TextPrinter*> printers) : printers_(printers) {
    for (TextPrinter* p : printers_) {
        previous_.push_back(p->batch_);
        p->batch_ = this;
    }
}

ReleaseBatch::~ReleaseBatch() {
    for (std::size_t i = 0; i < printers_.size(); ++i)
        printers_[i]->batch_ = previous_[i];
    try {
        Release();
    } catch (...) {
    }
}

void ReleaseBatch::Add(SpoolJob job, std::string papers, std::function<void()> makeDurable) {
    const auto now = std::chrono::steady_clock::now();
    if (jobs_.empty())
        first_ = now;
    jobs_.push_back({std::move(job), std::move(papers)});
    if (makeDurable)
        makeDurable_ = std::move(makeDurable);
    if (jobs_.size() >= kJobs || now - first_ >= kWait)
        Release();
}

void ReleaseBatch::Release() {
    if (jobs_.empty())
        return;
    std::vector<Held_> jobs = std::move(jobs_);
    jobs_.clear();
    std::size_t released = 0;
    try {
        if (makeDurable_)
            makeDurable_();
        for (; released < jobs.size(); ++released)
            jobs[released].job.Release();
    } catch (const std::exception& e) {
        std::string papers;
        for (std::size_t i = released; i < jobs.size(); ++i)
            papers += (papers.empty() ? "" : ", ") + jobs[i].papers;
        std::rethrow_exception(NotReleased(e.what(), papers));
    }
}

void RunInReleaseBatch(std::initializer_list<TextPrinter*> printers,
                       const std::function<void()>& run) {
    ReleaseBatch batch(printers);
    try {
        run();
    } catch (...) {
        batch.Release();
        throw;
    }
    batch.Release();
}

std::exception_ptr NotReleased(const std::string& why, const std::string& papers) {
    return std::make_exception_ptr(
        report::EPrintError("A impressora não recebeu o trabalho: " + why +
                            ". Ficaram gravados como impressos, com seus números: " + papers +
                            "; na reimpressão os números são os mesmos."));
}

}  // namespace velta::textprint
