#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "FakeDesktop.h"
#include "TestEnvironment.h"
#include "platform/os/Folders.h"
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

// An opener that answers `code` (and records, as the others do).
void Answering(const std::string& bin, const std::string& body) {
    const std::string path = bin + "/" + kOpenProgram;
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    chmod(path.c_str(), 0755);
}

TEST_F(FakeDesktop, TheOpenerIsWaitedForAndAFailureSaysWhy) {
    const struct {
        const char* body;
        bool opened;
        const char* reason;
    } cases[] = {
        {"exit 0", true, ""},
        {"exit 2", false, "o arquivo não foi encontrado"},
        {"exit 3", false, "não há programa neste computador para abrir este tipo de arquivo"},
        {"exit 4", false, "o programa deste tipo de arquivo não conseguiu abri-lo"},
        {"exit 9", false, "o programa \"xdg-open\" terminou com o código 9"},
        {"kill -9 $$", false, "o programa \"xdg-open\" terminou com o código 137"},
    };
    for (const auto& c : cases) {
        Answering(bin_, c.body);
        const ShellAnswer answer = ShellOpen(temp_.Path("a.pdf"));
        EXPECT_EQ(static_cast<bool>(answer), c.opened) << c.body;
        EXPECT_EQ(answer.Reason(), c.reason) << c.body;
    }
    env_.Set("PATH", temp_.Path());
    EXPECT_EQ(ShellOpen(temp_.Path("a.pdf")).Reason(),
              "o programa \"xdg-open\" não está instalado");
}

TEST_F(FakeDesktop, AnOpenerStillRunningTheViewerIsTakenToShowTheFile) {
    // xdg-open on a bare desktop runs the viewer itself and answers when it closes.
    Answering(bin_, "exec /bin/sleep 2 </dev/null >/dev/null 2>&1");
    int polls = 0;
    EXPECT_TRUE(ShellOpen(temp_.Path("a.pdf"), [&] { return ++polls < 2; }));
}

TEST_F(FakeDesktop, AFileOpenedFromTheSessionFolderOutlivesTheSession) {
    env_.Unset("XDG_RUNTIME_DIR");
    env_.Set("TMPDIR", temp_.Path());
    const std::string folder = TemporaryFolder();
    std::filesystem::create_directory(folder + "previa");
    const std::string shown = folder + "previa/Danfe.pdf";
    const std::string other = folder + "previa/Outro.pdf";
    std::ofstream(shown) << "%PDF";
    std::ofstream(other) << "%PDF";
    ASSERT_TRUE(ShellOpen(shown));
    KeepAfterSession(temp_.Path("elsewhere.pdf"));  // outside: nothing to keep
    RemoveTemporaryFolder();
    EXPECT_TRUE(std::filesystem::exists(shown));
    EXPECT_FALSE(std::filesystem::exists(other));

    // A day later the next session under the same base clears what was kept.
    const auto mark = std::filesystem::path(folder) / ".mantido-para-visualizacao";
    ASSERT_TRUE(std::filesystem::exists(mark));
    std::filesystem::last_write_time(
        mark, std::filesystem::file_time_type::clock::now() - std::chrono::hours(23));
    const std::string next = TemporaryFolder();
    EXPECT_TRUE(std::filesystem::exists(shown));
    RemoveTemporaryFolder();
    std::filesystem::last_write_time(
        mark, std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    (void)TemporaryFolder();
    EXPECT_FALSE(std::filesystem::exists(folder));
    RemoveTemporaryFolder();
    (void)next;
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
