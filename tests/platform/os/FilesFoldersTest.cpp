#include <gtest/gtest.h>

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

TEST(Folders, TemporaryFolderEndsWithASeparator) {
    ScopedEnvironment env;
    env.Set("TMPDIR", "/var/tmp//");
    EXPECT_EQ(TemporaryFolder(), "/var/tmp/");
    env.Unset("TMPDIR");
    EXPECT_EQ(TemporaryFolder(), "/tmp/");
    env.Set("TMPDIR", "relative");  // not a usable folder
    EXPECT_EQ(TemporaryFolder(), "/tmp/");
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
