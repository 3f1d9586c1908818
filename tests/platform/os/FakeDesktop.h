#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "TestEnvironment.h"
#include "platform/os/Shell.h"

// A folder on $PATH with stand-ins for the desktop's programs: each writes
// the arguments it got, one per line, into $VELTA_RECORD.
class FakeDesktop : public ::testing::Test {
protected:
    void SetUp() override {
        bin_ = temp_.Path("bin");
        std::filesystem::create_directory(bin_);
        for (const char* name : {velta::os::kOpenProgram, velta::os::kPrintProgram})
            AddProgram(name);
        env_.Set("PATH", bin_);
        env_.Set("VELTA_RECORD", temp_.Path("record"));
    }

    // One more recording program on the path.
    void AddProgram(const std::string& name) {
        const std::string path = bin_ + "/" + name;
        std::ofstream(path) << "#!/bin/sh\n"
                               "printf '%s\\n' \"$0\" \"$@\" > \"$VELTA_RECORD.part\"\n"
                               "exec /bin/mv \"$VELTA_RECORD.part\" \"$VELTA_RECORD\"\n";
        chmod(path.c_str(), 0755);
    }

    // The lines the fake program wrote, once it has finished.
    std::vector<std::string> recorded() {
        const std::string path = temp_.Path("record");
        for (int i = 0; i < 250 && !std::filesystem::exists(path); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::ifstream file(path);
        std::vector<std::string> lines;
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    TempFolder temp_;
    ScopedEnvironment env_;
    std::string bin_;
};
