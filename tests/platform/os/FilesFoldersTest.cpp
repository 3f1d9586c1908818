#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TestEnvironment.h"
#include "platform/os/Files.h"
#include "platform/os/Folders.h"

namespace {

using namespace velta::os;

std::string readAll(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(Files, ForceDirectoriesCreatesEveryMissingParent) {
    TempFolder temp;
    const std::string deep = temp.Path("a/b/c");
    EXPECT_TRUE(ForceDirectories(deep));
    EXPECT_TRUE(DirectoryExists(deep));
    EXPECT_FALSE(FileExists(deep));
    EXPECT_TRUE(ForceDirectories(deep));  // already there

    writeFile(temp.Path("plain"), "x");
    EXPECT_FALSE(ForceDirectories(temp.Path("plain/below")));
    EXPECT_FALSE(ForceDirectories(""));
}

TEST(Files, CopyKeepsAnExistingTargetWhenAsked) {
    TempFolder temp;
    writeFile(temp.Path("first"), "first");
    writeFile(temp.Path("second"), "second");

    EXPECT_TRUE(CopyFile(temp.Path("first"), temp.Path("copy"), true));
    EXPECT_EQ(readAll(temp.Path("copy")), "first");
    EXPECT_FALSE(CopyFile(temp.Path("second"), temp.Path("copy"), true));
    EXPECT_EQ(readAll(temp.Path("copy")), "first");
    EXPECT_TRUE(CopyFile(temp.Path("second"), temp.Path("copy"), false));
    EXPECT_EQ(readAll(temp.Path("copy")), "second");

    EXPECT_FALSE(CopyFile(temp.Path("missing"), temp.Path("other"), false));
    EXPECT_FALSE(FileExists(temp.Path("other")));
}

TEST(Files, ExecutableFolderHoldsTheRunningProgram) {
    const std::string program = ExecutablePath();
    EXPECT_TRUE(FileExists(program));
    EXPECT_EQ(program.rfind(ExecutableFolder() + "/", 0), 0u);
}

TEST(Folders, TheTemporaryFolderIsPrivateToTheUserAndMadeForTheSession) {
    namespace fs = std::filesystem;
    TempFolder temp;
    ScopedEnvironment env;
    env.Unset("XDG_RUNTIME_DIR");
    env.Set("TMPDIR", temp.Path() + "//");
    const std::string folder = TemporaryFolder();
    EXPECT_EQ(folder.rfind(temp.Path() + "/velta-", 0), 0u) << folder;
    EXPECT_EQ(folder.back(), '/');
    EXPECT_FALSE(fs::is_symlink(folder.substr(0, folder.size() - 1)));
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(TemporaryFolder(), folder);  // one per session

    // A runtime folder of this user (0700) comes first; one others may enter does not.
    ForceDirectories(temp.Path("run"));
    fs::permissions(temp.Path("run"), fs::perms::owner_all);
    env.Set("XDG_RUNTIME_DIR", temp.Path("run"));
    const std::string runtime = TemporaryFolder();
    EXPECT_EQ(runtime.rfind(temp.Path("run") + "/velta-", 0), 0u) << runtime;
    fs::permissions(temp.Path("run"), fs::perms::owner_all | fs::perms::group_exec);
    EXPECT_EQ(TemporaryFolder(), folder);

    // A folder that vanished is made again; the session's folders go at the end.
    fs::remove_all(folder);
    const std::string again = TemporaryFolder();
    EXPECT_TRUE(DirectoryExists(again));
    RemoveTemporaryFolder();
    EXPECT_FALSE(DirectoryExists(again));
    EXPECT_FALSE(DirectoryExists(runtime));

    env.Set("TMPDIR", "relative");  // not a usable folder
    env.Unset("XDG_RUNTIME_DIR");
    EXPECT_EQ(TemporaryFolder().rfind("/tmp/velta-", 0), 0u);
    RemoveTemporaryFolder();
}

TEST(Files, WriteNewFileNeverWritesThroughALink) {
    namespace fs = std::filesystem;
    TempFolder temp;
    writeFile(temp.Path("victim"), "kept");
    fs::create_symlink(temp.Path("victim"), temp.Path("model.odt"));
    EXPECT_TRUE(WriteNewFile(temp.Path("model.odt"), "new bytes"));
    EXPECT_FALSE(fs::is_symlink(temp.Path("model.odt")));
    EXPECT_EQ(readAll(temp.Path("model.odt")), "new bytes");
    EXPECT_EQ(readAll(temp.Path("victim")), "kept");
    EXPECT_EQ(fs::status(temp.Path("model.odt")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(WriteNewFile(temp.Path("model.odt"), "again"));  // an old copy is replaced
    EXPECT_EQ(readAll(temp.Path("model.odt")), "again");
    ForceDirectories(temp.Path("folder"));
    EXPECT_FALSE(WriteNewFile(temp.Path("folder"), "x"));
    EXPECT_FALSE(WriteNewFile(temp.Path("missing/file"), "x"));
}

TEST(Folders, SpecialFoldersFollowTheXdgLocations) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("HOME", temp.Path("home"));
    env.Set("XDG_CONFIG_HOME", temp.Path("config"));
    env.Set("XDG_DATA_DIRS", temp.Path("shared") + "/:/usr/share");
    env.Unset("XDG_DATA_HOME");
    env.Unset("XDG_CACHE_HOME");
    ForceDirectories(temp.Path("config"));
    writeFile(temp.Path("config/user-dirs.dirs"),
              "# written by xdg-user-dirs-update\n"
              "XDG_DESKTOP_DIR=\"$HOME/Área de trabalho\"\n"
              "XDG_DOCUMENTS_DIR=\"/srv/docs/\"\n");

    const std::string home = temp.Path("home");
    const struct {
        int id;
        std::string expected;
    } cases[] = {
        {shellfolder::kDesktop, home + "/Área de trabalho"},
        {shellfolder::kDesktopDirectory, home + "/Área de trabalho"},
        {shellfolder::kPersonal, "/srv/docs"},
        {shellfolder::kMyPictures, home},  // no entry: the home folder
        {shellfolder::kAppData, temp.Path("config")},
        {shellfolder::kLocalAppData, home + "/.local/share"},
        {shellfolder::kInternetCache, home + "/.cache"},
        {shellfolder::kCommonAppData, temp.Path("shared")},
        {shellfolder::kSystem, "/usr/bin"},
        {shellfolder::kProfile, home},
        {0x0007, ""},  // the start-up folder has no counterpart
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpecialFolderPath(c.id), c.expected) << "id " << c.id;

    env.Unset("XDG_DATA_DIRS");
    EXPECT_EQ(SpecialFolderPath(shellfolder::kCommonAppData), "/usr/local/share");
    std::filesystem::remove(temp.Path("config/user-dirs.dirs"));
    EXPECT_EQ(SpecialFolderPath(shellfolder::kDesktop), home + "/Desktop");
}

}  // namespace

namespace {

// Another OS user of the same machine, with the same $TMPDIR: run in a child
// process switched to the "nobody" account (needs root; skipped otherwise).
TEST(Folders, ASecondUserGetsAFolderOfItsOwnAndCannotReadTheFirstOnes) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "switching to a second user needs root";
    namespace fs = std::filesystem;
    TempFolder temp;
    fs::permissions(temp.Path(), fs::perms::all | fs::perms::sticky_bit);  // like /tmp
    ScopedEnvironment env;
    env.Unset("XDG_RUNTIME_DIR");
    env.Set("TMPDIR", temp.Path());
    const std::string mine = TemporaryFolder();
    ASSERT_TRUE(WriteNewFile(mine + "merged.odt", "private"));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        int code = 0;
        if (::setgid(65534) != 0 || ::setuid(65534) != 0)
            _exit(10);
        try {
            const std::string theirs = TemporaryFolder();
            if (theirs == mine)
                code = 11;
            else if (!WriteNewFile(theirs + "merged.odt", "theirs"))
                code = 12;
            else if (std::ifstream(mine + "merged.odt").good())
                code = 13;
        } catch (...) {
            code = 14;
        }
        RemoveTemporaryFolder();
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    RemoveTemporaryFolder();
}

}  // namespace
