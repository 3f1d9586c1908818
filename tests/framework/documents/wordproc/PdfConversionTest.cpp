// Conversion of merged documents to PDF by LibreOffice in headless mode: the
// real program where it is installed, and a clear refusal where it is not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/forms/basesupport/PdfText.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/office/OfficeError.h"
#include "platform/office/PdfConversion.h"
#include "platform/office/Programs.h"

namespace docs = velta::testdocs;
using velta::office::ConvertToPdf;
using velta::office::EOfficeError;

namespace {

TEST(PdfConversion, WithoutLibreOfficeTheDocumentIsRefusedWithAClearMessage) {
    docs::TempFolder pasta;
    docs::WriteFile(pasta / "termo.odt", docs::Odt({{"Termo"}}));
    // Programs() is shared by the whole process, so a copy is kept and put back at the end. The
    // checks in between are non-fatal ones, because an ASSERT would return early and leave the
    // missing program set for later tests.
    const velta::office::OfficePrograms saved = velta::office::Programs();
    // The folder is new and holds just termo.odt, so this path cannot exist.
    velta::office::Programs().libreoffice = pasta / "nao-instalado";
    EXPECT_FALSE(velta::office::LibreOfficeAvailable());
    try {
        ConvertToPdf(pasta / "termo.odt");
        ADD_FAILURE() << "converted without LibreOffice";
    } catch (const EOfficeError& e) {
        EXPECT_EQ(e.Message(),
                  "O LibreOffice não está instalado: o documento não pode ser convertido em PDF.");
    }
    velta::office::Programs() = saved;
}

// Runs the real converter on both sample formats, which also shows that the hand-written packages
// are complete enough for a word processor to open.
TEST(PdfConversion, TheInstalledLibreOfficeWritesARealPdf) {
    if (!velta::office::LibreOfficeAvailable())
        GTEST_SKIP() << "LibreOffice is not installed (scripts/install-deps installs "
                        "libreoffice-writer-nogui)";
    docs::TempFolder pasta;
    for (const char* nome : {"termo.odt", "termo.docx"}) {
        docs::WriteFile(pasta / nome, std::string(nome).ends_with(".odt")
                                          ? docs::Odt({{"Termo de compromisso"}})
                                          : docs::Docx({{"Termo de compromisso"}}));
        const std::string pdf = ConvertToPdf(pasta / nome);
        // A PDF file starts with "%PDF"; rfind at position 0 tests for that prefix.
        EXPECT_EQ(pdf.rfind("%PDF", 0), 0u) << nome;
        const std::vector<std::string> paginas = basesupport::PaginasPdf(pdf);
        // Fatal on purpose: the next line reads paginas[0], which an empty result would not have.
        ASSERT_EQ(paginas.size(), 1u) << nome;
        EXPECT_NE(paginas[0].find("Termo de compromisso"), std::string::npos) << paginas[0];
    }
}

}  // namespace
