#include <gtest/gtest.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fstream>

#include "TestEnvironment.h"
#include "platform/os/Files.h"
#include "platform/os/PdfMerge.h"
#include "platform/rtl/Exceptions.h"

namespace {

using namespace velta::os;

// Writes a PDF whose pages have the given widths, so that a merged file
// shows where each page came from.
void writePdf(const std::string& path, const std::vector<int>& widths) {
    QPDF pdf;
    pdf.emptyPDF();
    QPDFPageDocumentHelper pages(pdf);
    for (int width : widths) {
        auto page = pdf.makeIndirectObject(QPDFObjectHandle::parse(
            "<< /Type /Page /MediaBox [0 0 " + std::to_string(width) + " 100] >>"));
        pages.addPage(QPDFPageObjectHelper(page), false);
    }
    QPDFWriter writer(pdf, path.c_str());
    writer.write();
}

std::vector<int> pageWidths(const std::string& path) {
    QPDF pdf;
    pdf.processFile(path.c_str());
    std::vector<int> widths;
    for (auto& page : QPDFPageDocumentHelper(pdf).getAllPages())
        widths.push_back(
            page.getObjectHandle().getKey("/MediaBox").getArrayItem(2).getIntValueAsInt());
    return widths;
}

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
