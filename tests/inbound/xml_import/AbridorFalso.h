#pragma once

// The desktop's opener replaced for a test: a PATH whose "xdg-open" only
// writes down the file it was given.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "support/fiscal/TestPki.h"

namespace velta::test {

class AbridorFalso {
public:
    AbridorFalso() {
        const std::string bin = pasta_ / "bin";
        std::filesystem::create_directories(bin);
        std::ofstream(bin + "/xdg-open")
            << "#!/bin/sh\necho \"$1\" >> " << pasta_.Path() << "/aberto.log\n";
        std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
        anterior_ = getenv("PATH") ? getenv("PATH") : "";
        setenv("PATH", (bin + ":" + anterior_).c_str(), 1);
    }
    ~AbridorFalso() { setenv("PATH", anterior_.c_str(), 1); }
    std::string Aberto() const {
        for (int i = 0; i < 200; ++i) {
            std::ifstream log(pasta_ / "aberto.log");
            std::string linha;
            if (std::getline(log, linha))
                return linha;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return {};
    }

private:
    velta::testing::TempFolder pasta_;
    std::string anterior_;
};

}  // namespace velta::test
