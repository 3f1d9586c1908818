// The table scripts/bench prints from the benchmark programs' JSON outputs:
// each row one run (the run of the median ratio), ours against the floor the
// benchmark gives or names, the worst first, and a failed benchmark making
// the table fail.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class BenchTable : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "velta-bench-table-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override { fs::remove_all(folder_); }

    // One run of one program: its context and its benchmarks, as Google
    // Benchmark writes them.
    void Run(const std::string& program, int run, const std::string& context,
             const std::vector<std::string>& benchmarks) {
        std::ofstream out(folder_ / (program + "." + std::to_string(run) + ".json"));
        out << R"({"context": {)" << context << R"(}, "benchmarks": [)";
        for (std::size_t i = 0; i < benchmarks.size(); ++i)
            out << (i ? "," : "") << "{" << benchmarks[i] << "}";
        out << "]}";
    }

    // The table's lines and the script's exit status.
    std::vector<std::string> Table(int& status) {
        const std::string command =
            "python3 '" VELTA_SOURCE_DIR "/scripts/bench-table.py' '" + folder_.string() + "' 2>&1";
        FILE* pipe = ::popen(command.c_str(), "r");
        EXPECT_NE(pipe, nullptr);
        std::string text;
        char buffer[4096];
        for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            text.append(buffer, n);
        status = pipe ? WEXITSTATUS(::pclose(pipe)) : -1;
        std::vector<std::string> lines;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            std::string squeezed;
            for (char c : line)
                if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' '))
                    squeezed += c;
            lines.push_back(squeezed);
        }
        return lines;
    }

    fs::path folder_;
};

std::string Entry(const std::string& name, double real_ms, const std::string& counters = "") {
    return R"("name": ")" + name + R"(", "run_type": "iteration", "time_unit": "ms", )" +
           R"("real_time": )" + std::to_string(real_ms) + (counters.empty() ? "" : ", ") + counters;
}

TEST_F(BenchTable, EachRowIsTheRunOfTheMedianRatioAgainstItsFloorTheWorstFirst) {
    // Three runs of a benchmark with its floor in counters: the row is the
    // second-best run whole, not medians of each column from different runs.
    const char* runs[] = {R"("ms": 10, "raw_ms": 5, "ratio": 2)",
                          R"("ms": 30, "raw_ms": 10, "ratio": 3)",
                          R"("ms": 8, "raw_ms": 8, "ratio": 1)"};
    for (int run = 1; run <= 3; ++run) {
        Run("velta_a_bench", run, "",
            {Entry("BM_Counters/iterations:5/manual_time", 99, runs[run - 1]),
             // The ratio of a counter of its own over the floor.
             Entry("BM_RunCounter/iterations:3", 20, R"("run_ms": 6, "raw_ms": 2, "ratio": 3)"),
             // A ratio of figures other than the two shown.
             Entry("BM_OtherRatio", 3, R"("ms": 3, "raw_ms": 3, "ratio": 5)")});
        // A floor timed as its own benchmark, named in the program's context.
        Run("velta_b_bench", run, R"("floor:BM_Client": "BM_Raw/0")",
            {Entry("BM_Client", 4), Entry("BM_Raw/0/iterations:5", 2), Entry("BM_Raw/1", 1),
             Entry("BM_NoFloor", 1)});
    }
    int status = -1;
    const auto lines = Table(status);
    EXPECT_EQ(status, 0);
    const std::vector<std::string> expected = {
        "path | ours ms | floor ms | ratio",
        "velta_a_bench/BM_OtherRatio | 3.00 | 3.00 | 5.00*",
        "velta_a_bench/BM_RunCounter | 6.00 | 2.00 | 3.00",
        "velta_a_bench/BM_Counters | 10.00 | 5.00 | 2.00",
        "velta_b_bench/BM_Client | 4.00 | 2.00 | 2.00",
        "velta_b_bench/BM_NoFloor | 1.00 | - | -",
        "velta_b_bench/BM_Raw/1 | 1.00 | - | -",
        "* the benchmark's own ratio, of counters other than the two figures shown"};
    ASSERT_EQ(lines.size(), expected.size() + 1) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], expected[0]);
    for (std::size_t i = 1; i < expected.size(); ++i)
        EXPECT_EQ(lines[i + 1], expected[i]);
}

TEST_F(BenchTable, AFailedBenchmarkFailsTheTableAndASkippedOneDoesNot) {
    struct Case {
        std::string context, entry, row;
        int status;
    };
    const std::vector<Case> cases = {
        {"",
         R"("name": "BM_Set", "run_type": "iteration", "error_occurred": true, )"
         R"("error_message": "set-up: no demo database")",
         "velta_x_bench/BM_Set | error: set-up: no demo database", 1},
        {"",
         R"("name": "BM_Pg", "run_type": "iteration", "error_occurred": true, )"
         R"("error_message": "skipped: no server")",
         "velta_x_bench/BM_Pg | skipped: no server", 0},
        {R"("floor:BM_Set": "BM_Gone")", Entry("BM_Set", 1),
         "velta_x_bench/BM_Set | error: its floor BM_Gone did not run", 1},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        Run("velta_x_bench", 1, c.context, {c.entry});
        int status = -1;
        const auto lines = Table(status);
        EXPECT_EQ(status, c.status) << c.row;
        ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(lines);
        EXPECT_EQ(lines[2], c.row);
    }
}

}  // namespace
