#include <gtest/gtest.h>

#include <fstream>

#include "PdfFixture.h"
#include "TestEnvironment.h"
#include "platform/os/Files.h"
#include "platform/os/PdfMerge.h"
#include "platform/rtl/Exceptions.h"

namespace {

using namespace velta::os;

TEST(PdfMerge, PagesFollowTheListOrder) {
    TempFolder temp;
    writePdf(temp.Path("a.pdf"), {101});
    writePdf(temp.Path("b.pdf"), {201, 202});
    MergePdfFiles({temp.Path("b.pdf"), temp.Path("a.pdf"), temp.Path("b.pdf")},
                  temp.Path("out.pdf"));
    EXPECT_EQ(pageWidths(temp.Path("out.pdf")), (std::vector<int>{201, 202, 101, 201, 202}));

    // An existing output is replaced, even when it is one of the inputs.
    MergePdfFiles({temp.Path("a.pdf"), temp.Path("out.pdf")}, temp.Path("out.pdf"));
    EXPECT_EQ(pageWidths(temp.Path("out.pdf")).size(), 6u);
}

TEST(PdfMerge, AFaultNamesItselfAndWritesNothing) {
    TempFolder temp;
    writePdf(temp.Path("a.pdf"), {101});
    std::ofstream(temp.Path("broken.pdf")) << "not a PDF at all";
    const std::string out = temp.Path("out.pdf");

    const std::vector<std::vector<std::string>> bad = {
        {},
        {temp.Path("a.pdf"), temp.Path("missing.pdf")},
        {temp.Path("broken.pdf")},
    };
    for (const auto& inputs : bad) {
        EXPECT_THROW(MergePdfFiles(inputs, out), velta::rtl::Exception);
        EXPECT_FALSE(FileExists(out));
        EXPECT_FALSE(FileExists(out + ".part"));
    }
    EXPECT_THROW(MergePdfFiles({temp.Path("a.pdf")}, temp.Path("no/such/folder/out.pdf")),
                 velta::rtl::Exception);
}

}  // namespace
