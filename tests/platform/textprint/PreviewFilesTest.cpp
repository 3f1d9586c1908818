// The preview files of a run: in a private folder of the session (0700),
// each file new (0600), removed with its owner and at the end of the
// program; a folder others may enter is refused.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/os/Folders.h"
#include "platform/report/support/PreviewFile.h"
#include "platform/report/support/PrintError.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta;

namespace {

unsigned Mode(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

// The session's folders under a base of the test's own, the environment
// as it was afterwards.
class PreviewFiles : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "velta-previews-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        if (const char* v = std::getenv("XDG_RUNTIME_DIR"))
            runtime_ = v;
        ::setenv("XDG_RUNTIME_DIR", base_.c_str(), 1);
    }
    void TearDown() override {
        os::RemoveTemporaryFolder();
        if (runtime_)
            ::setenv("XDG_RUNTIME_DIR", runtime_->c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::remove_all(base_);
    }
    bool Empty() const { return std::filesystem::is_empty(base_); }

    std::string base_;
    std::optional<std::string> runtime_;
};

TEST_F(PreviewFiles, ThePreviewOfAJobIsAPrivateFileRemovedWithItsService) {
    auto previous = textprint::SetPrintService(std::make_unique<textprint::PrintService>());
    textprint::TextPrinter p;
    p.OpcoesPreview.Preview = true;
    p.OpcoesPreview.BotaoImprimir = textprint::ButtonState::Inativo;
    p.Abrir();
    p.Imp(1, 1, "NOTA 000123");
    p.Fechar();
    const auto& files = textprint::CurrentPrintService().PreviewFiles();
    ASSERT_EQ(files.size(), 1u);
    const std::string path = files[0].Path();
    const std::string folder = report::PreviewFolder();
    EXPECT_EQ(path.rfind(folder, 0), 0u) << path;
    EXPECT_EQ(path.rfind(base_ + "/", 0), 0u) << path;
    EXPECT_EQ(Mode(folder), 0700u);
    EXPECT_EQ(Mode(path), 0600u);
    std::ifstream in(path, std::ios::binary);
    std::string head(4, '\0');
    in.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    // Gone with the service, and nothing of the session left at its end.
    textprint::SetPrintService(std::move(previous));
    EXPECT_FALSE(std::filesystem::exists(path));
    os::RemoveTemporaryFolder();
    EXPECT_TRUE(Empty());
}

TEST_F(PreviewFiles, EachFileIsNewAndGoesWithItsOwner) {
    std::string first, second;
    {
        report::PreviewFile a("velta-preview", ".pdf", "A");
        report::PreviewFile b("velta-preview", ".pdf", "B");
        first = a.Path();
        second = b.Path();
        EXPECT_NE(first, second);
        // Moved, the file stays once, with its new owner.
        report::PreviewFile moved = std::move(a);
        EXPECT_EQ(moved.Path(), first);
        EXPECT_TRUE(std::filesystem::exists(first));
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    // A folder of previews others may enter is not used.
    ASSERT_EQ(::chmod(report::PreviewFolder().c_str(), 0755), 0);
    EXPECT_THROW(report::PreviewFile("velta-preview", ".pdf", "C"), report::EPrintError);
    // A link put in the folder's place is not followed.
    const std::string folder = os::TemporaryFolder() + "previews";
    std::filesystem::remove(folder);
    std::filesystem::create_directory(base_ + "/elsewhere");
    std::filesystem::create_directory_symlink(base_ + "/elsewhere", folder);
    EXPECT_THROW(report::PreviewFile("velta-preview", ".pdf", "D"), report::EPrintError);
    EXPECT_TRUE(std::filesystem::is_empty(base_ + "/elsewhere"));
}

}  // namespace
