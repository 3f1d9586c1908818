#pragma once

// Jobs whose papers carry numbers already committed (printing::EntregaNumerada)
// reach the printer only once those commits are on the disk: a database that
// commits without syncing (WAL, synchronous = NORMAL) could lose them in a
// power cut and give a number already on paper again. One sync for every job
// costs a flush of the disk per note; a print run instead holds its numbered
// jobs in a batch and, a batch at a time, syncs once and releases them in the
// order they were held.
//
//   textprint::RunInReleaseBatch({&RDprint}, [&] { /* the run of notes */ });

#include <chrono>
#include <cstddef>
#include <exception>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/textprint/SpoolJob.h"

namespace velta::textprint {

class TextPrinter;

class ReleaseBatch {
public:
    // A batch goes once it holds this many jobs, or when its first job has
    // waited this long as the next one is held (the printer is not kept
    // idle through a long run).
    static constexpr std::size_t kJobs = 50;
    static constexpr std::chrono::milliseconds kWait{250};

    // While it lives, the jobs of these printers that end numbered are held
    // in it (TextPrinter::Batch).
    explicit ReleaseBatch(std::initializer_list<TextPrinter*> printers);
    // Releases what is still held; a failure then is not heard of (call
    // Release at the run's end, or use RunInReleaseBatch).
    ~ReleaseBatch();
    ReleaseBatch(const ReleaseBatch&) = delete;
    ReleaseBatch& operator=(const ReleaseBatch&) = delete;

    // Holds `job`, whose papers (`papers`, as the error of a failed release
    // names them) are stored; `makeDurable` returns once its commit is on
    // the disk (db::Database::SyncCommits). May release the batch (above).
    void Add(SpoolJob job, std::string papers, std::function<void()> makeDurable);
    // Makes the commits durable once, then releases every held job in order.
    // On a failure the jobs not yet released are dropped and EPrintError
    // names their papers (NotReleased).
    void Release();
    std::size_t Held() const { return jobs_.size(); }

private:
    struct Held_ {
        SpoolJob job;
        std::string papers;
    };
    std::vector<TextPrinter*> printers_;
    std::vector<ReleaseBatch*> previous_;
    std::vector<Held_> jobs_;
    std::function<void()> makeDurable_;
    std::chrono::steady_clock::time_point first_;
};

// Runs `run` with a batch open on `printers` and releases what it holds at
// the end, also when `run` fails: a failure of that release is raised then
// in place of `run`'s (the stored papers it names did not print).
void RunInReleaseBatch(std::initializer_list<TextPrinter*> printers,
                       const std::function<void()>& run);

// The error of papers stored as printed that did not reach the printer
// (`why`), named by `papers`: their reprint prints the stored numbers.
std::exception_ptr NotReleased(const std::string& why, const std::string& papers);

}  // namespace velta::textprint
