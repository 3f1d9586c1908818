#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "FakeDesktop.h"
#include "TestEnvironment.h"
#include "platform/os/Process.h"
#include "platform/os/Shell.h"

namespace {

using namespace velta::os;

TEST_F(FakeDesktop, OpenAndPrintPassThePathAsOneArgument) {
    const std::string tricky = temp_.Path("nota $(id); rm -rf x 'a' \"b\".pdf");
    ASSERT_TRUE(ShellOpen(tricky));
    EXPECT_EQ(recorded(), (std::vector<std::string>{bin_ + "/xdg-open", tricky}));

    std::filesystem::remove(temp_.Path("record"));
    ASSERT_TRUE(ShellPrint(tricky));
    EXPECT_EQ(recorded(), (std::vector<std::string>{bin_ + "/lp", tricky}));
}

TEST_F(FakeDesktop, APathThatLooksLikeAnOptionStaysAFileName) {
    ASSERT_TRUE(ShellOpen("-n.pdf"));
    EXPECT_EQ(recorded(), (std::vector<std::string>{bin_ + "/xdg-open", "./-n.pdf"}));
}

TEST_F(FakeDesktop, AMissingProgramAnswersFalse) {
    env_.Set("PATH", temp_.Path());  // a folder without the programs
    EXPECT_FALSE(ShellOpen(temp_.Path("a.pdf")));
    EXPECT_FALSE(ShellPrint(temp_.Path("a.pdf")));
    EXPECT_EQ(FindProgram(kOpenProgram), "");
}

TEST(Process, FindProgramLooksOnThePath) {
    TempFolder temp;
    std::ofstream(temp.Path("data")) << "text";
    chmod(temp.Path("data").c_str(), 0644);
    ScopedEnvironment env;
    env.Set("PATH", "/nowhere:/bin");
    EXPECT_EQ(FindProgram("sh"), "/bin/sh");
    EXPECT_EQ(FindProgram("/bin/sh"), "/bin/sh");
    EXPECT_EQ(FindProgram(temp.Path("data")), "");  // not executable
    EXPECT_EQ(FindProgram(temp.Path()), "");        // a folder
    EXPECT_EQ(FindProgram(""), "");
}

TEST(Process, WaitForProcessAnswersTheExitCode) {
    const auto failing = StartProcess("/bin/sh", {"-c", "exit 7"});
    ASSERT_TRUE(failing);
    EXPECT_EQ(WaitForProcess(*failing, nullptr), 7);

    const auto killed = StartProcess("/bin/sh", {"-c", "kill -9 $$"});
    ASSERT_TRUE(killed);
    EXPECT_EQ(WaitForProcess(*killed, nullptr), 128 + 9);
}

TEST(Process, TheWaitEndsWhenTheCallerStopsIt) {
    const auto sleeper = StartProcess("/bin/sleep", {"0.3"});
    ASSERT_TRUE(sleeper);
    int polls = 0;
    EXPECT_EQ(WaitForProcess(*sleeper, [&] { return ++polls < 3; }), std::nullopt);
    EXPECT_EQ(polls, 3);
}

}  // namespace
