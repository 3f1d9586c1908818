#include <gtest/gtest.h>

#include "../../../platform/os/FakeDesktop.h"
#include "../../../platform/os/TestEnvironment.h"
#include "framework/global/FilesShell.h"
#include "platform/os/Files.h"
#include "platform/rtl/Exceptions.h"
#include "support/ui/ScriptedUi.h"

namespace {

using velta::ui::MsgDlgType;

class Elevation : public FakeDesktop {
protected:
    void SetUp() override {
        FakeDesktop::SetUp();
        AddProgram("pkexec");
    }
};

TEST_F(Elevation, TheProgramRunsThroughTheElevationFrontEnd) {
    velta::test::ScriptedUi ui;
    ASSERT_TRUE(ExecutaComoAdministrador("/bin/true", {"/s", "a b.dll"}));
    // The wait is over: the front end has already written its record.
    EXPECT_TRUE(std::filesystem::exists(temp_.Path("record")));
    EXPECT_EQ(recorded(),
              (std::vector<std::string>{bin_ + "/pkexec", "/bin/true", "/s", "a b.dll"}));
    ui.Verify();
}

TEST_F(Elevation, NothingStartsWithoutTheProgramOrTheFrontEnd) {
    EXPECT_FALSE(ExecutaComoAdministrador("regsvr32", {"/s", "x.dll"}));
    std::filesystem::remove(bin_ + "/pkexec");
    EXPECT_FALSE(ExecutaComoAdministrador("/bin/true", {}));
    EXPECT_FALSE(std::filesystem::exists(temp_.Path("record")));
}

TEST(RegistraDLL, ALoadedLibraryIsAnnounced) {
    velta::test::ScriptedUi ui;
    ui->ExpectMessage("DLL libc.so.6 registrada com sucesso!").WithType(MsgDlgType::mtInformation);
    RegistraDLL("", "libc.so.6", true, true);
    ui.Verify();

    // Not announced, or not a library: nothing is shown.
    RegistraDLL("", "libc.so.6", false, false);
    RegistraDLL("", "/nenhuma/biblioteca.so", true, true);
    ui.Verify();
}

TEST(InstalaComponentePDF, KeepsTheFirstCopies) {
    velta::test::ScriptedUi ui;
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("XDG_DATA_DIRS", temp.Path("shared"));
    const std::string source = velta::os::ExecutableFolder();
    const std::string component = source + "/PDFSplitMerge.DLL";
    const std::string kit = source + "/pdfkit.dll";
    struct Cleanup {
        std::vector<std::string> files;
        ~Cleanup() {
            for (const auto& file : files)
                std::filesystem::remove(file);
        }
    } cleanup{{component, kit}};
    const auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path) << text;
    };
    const auto read = [](const std::string& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };

    write(component, "first");
    write(kit, "first kit");
    InstalaComponentePDF(true);  // the copies do not load: nothing to announce
    const std::string target = temp.Path("shared/Tavoroni");
    EXPECT_EQ(read(target + "/PDFSplitMerge.DLL"), "first");
    EXPECT_EQ(read(target + "/pdfkit.DLL"), "first kit");

    write(component, "second");
    InstalaComponentePDF(false);
    EXPECT_EQ(read(target + "/PDFSplitMerge.DLL"), "first");

    env.Set("XDG_DATA_DIRS", "/proc/no-folder-here");
    EXPECT_THROW(InstalaComponentePDF(false), velta::rtl::Exception);
    ui.Verify();
}

}  // namespace
