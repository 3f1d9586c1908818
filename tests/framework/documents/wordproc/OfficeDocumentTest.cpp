// Word-processor files as the document models merge them: the text found
// paragraph by paragraph across runs of formatting, replaced in the file
// itself, written back as a file the word processors read; damaged files
// refused with a message that names them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/office/OfficeDocument.h"
#include "platform/office/OfficeError.h"
#include "platform/office/ZipArchive.h"

using velta::office::DocumentKind;
using velta::office::EOfficeError;
using velta::office::OfficeDocument;
using velta::office::ZipArchive;
namespace docs = velta::testdocs;

namespace {

// One file format under test: the maker of its sample file and the kind the reader must detect.
// Both makers take body and header paragraphs, so the same test body serves both formats.
struct Sample {
    const char* name;
    std::string (*make)(const docs::Paragraphs&, const docs::Paragraphs&);
    DocumentKind kind;
};

const Sample kSamples[] = {
    {"docx", docs::Docx, DocumentKind::WordprocessingML},
    {"odt", docs::Odt, DocumentKind::OpenDocumentText},
};

class BothKinds : public ::testing::TestWithParam<Sample> {};

// The first paragraph splits <<NOME>> into "<<NO" and "ME>>", which the makers put in runs of
// different formatting, so a search within single runs would miss it.
TEST_P(BothKinds, FieldsSplitOverRunsAreReplacedEverywhereIgnoringCase) {
    const Sample& s = GetParam();
    OfficeDocument doc = OfficeDocument::FromBytes(
        s.make({{"Prezado ", "<<NO", "ME>>", ", valor <<valor>>."}, {"<<NOME>> assina."}},
               {{"Contrato nº <<NUMERO>>"}}),
        "modelo");
    EXPECT_EQ(doc.Kind(), s.kind);
    // Fields come in order of first appearance, body before header, with the spelling of the file:
    // <<valor>> stays in lower case, and the second <<NOME>> adds nothing.
    EXPECT_EQ(doc.MergeFields(), (std::vector<std::string>{"<<NOME>>", "<<valor>>", "<<NUMERO>>"}));

    // The count covers the split field and the whole one. The value holds &, < and >, which have
    // to be escaped in the XML and come back unchanged when the written file is read below.
    EXPECT_EQ(doc.ReplaceAll("<<NOME>>", "AÇOUGUE & CIA <SP>"), 2);
    EXPECT_EQ(doc.ReplaceAll("<<VALOR>>", "1.234,50"), 1);
    EXPECT_EQ(doc.ReplaceAll("<<NUMERO>>", "  7"), 1);  // blanks kept
    EXPECT_EQ(doc.ReplaceAll("<<CIDADE>>", "x"), 0);

    // What a word processor reads back from the written file.
    OfficeDocument back = OfficeDocument::FromBytes(doc.Bytes(), "copia");
    // Text() ends each paragraph with a newline and puts the header after the body.
    EXPECT_EQ(back.Text(),
              "Prezado AÇOUGUE & CIA <SP>, valor 1.234,50.\nAÇOUGUE & CIA <SP> assina.\n"
              "Contrato nº   7\n");
    EXPECT_TRUE(back.MergeFields().empty());
}

TEST_P(BothKinds, AValueHoldingItsOwnFieldIsNotReplacedAgain) {
    OfficeDocument doc = OfficeDocument::FromBytes(GetParam().make({{"<<A>>-<<a>>"}}, {}), "m");
    // Two matches, since <<a>> also counts when case is ignored. Searching the inserted text again
    // would find the field anew each time and never finish.
    EXPECT_EQ(doc.ReplaceAll("<<A>>", "<<A>><<A>>"), 2);
    EXPECT_EQ(doc.Text(), "<<A>><<A>>-<<A>><<A>>\n");
    // After the replacement the four fields left are all <<A>>, so an exact search for <<a>> finds
    // none.
    EXPECT_EQ(doc.ReplaceAll("<<a>>", "z", true), 0);  // letter case counts when asked
}

// The generator ends the test names in docx or odt, so a failure shows which format broke.
INSTANTIATE_TEST_SUITE_P(Kinds, BothKinds, ::testing::ValuesIn(kSamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OfficeDocument, MergeFieldsAreListedOnceAndOnlyWhenWellFormed) {
    OfficeDocument doc = OfficeDocument::FromBytes(
        docs::Odt({{"<<CIDADE>> - <<UF>>", " a << b"}, {"<<CIDADE>>", " <<>> <<x"}}, {}), "m");
    // The lone "<<" in " a << b", the empty "<<>>" and the unclosed "<<x" are left out, and
    // <<CIDADE>>, present in two paragraphs, is listed once.
    EXPECT_EQ(doc.MergeFields(), (std::vector<std::string>{"<<CIDADE>>", "<<UF>>"}));
}

TEST(OfficeDocument, AnOpenDocumentKeepsItsStoredMimetypeFirstAndUntouchedPartsAsTheyWere) {
    const std::string original = docs::Odt({{"<<X>>"}}, {{"cabeçalho"}});
    OfficeDocument doc = OfficeDocument::FromBytes(original, "m");
    doc.ReplaceAll("<<X>>", "1");
    const ZipArchive before = ZipArchive::Read(original, "antes");
    const ZipArchive after = ZipArchive::Read(doc.Bytes(), "depois");
    ASSERT_EQ(after.Entries().size(), before.Entries().size());
    // OpenDocument files are recognised by an uncompressed mimetype entry at the very start of the
    // archive, so rewriting must keep both its place and its storage.
    EXPECT_EQ(after.Entries()[0].name, "mimetype");
    EXPECT_TRUE(after.Entries()[0].stored);
    EXPECT_EQ(after.Find("styles.xml")->data, before.Find("styles.xml")->data);
    EXPECT_EQ(after.Find("META-INF/manifest.xml")->data,
              before.Find("META-INF/manifest.xml")->data);
    // Shows that the merge did change the file; without it the equalities above would also hold
    // for a document written back untouched.
    EXPECT_NE(after.Find("content.xml")->data, before.Find("content.xml")->data);
}

TEST(OfficeDocument, DamagedFilesAreRefusedNamingTheFile) {
    // A readable archive with a mimetype and a content part, but of a spreadsheet, so the refusal
    // must come from the kind and not from the zip.
    ZipArchive notAText;
    notAText.Add({"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true});
    notAText.Add({"content.xml", "<a/>"});
    ZipArchive brokenXml = ZipArchive::Read(docs::Odt({{"x"}}, {}), "m");
    // The elements are never closed, so the archive and its kind are accepted and the failure
    // comes from parsing the part.
    brokenXml.Replace("content.xml", "<office:document-content><text:p>");
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"PK\x03\x04 not really", "contrato.odt não é um arquivo zip válido"},
        {"", "contrato.odt não é um documento de texto"},  // an empty archive
        {notAText.Write(),
         "contrato.odt não é um documento de texto do OpenOffice (.odt) nem do Word (.docx)"},
        {brokenXml.Write(), "contrato.odt, parte content.xml: "},
    };
    for (const auto& c : cases) {
        try {
            OfficeDocument::FromBytes(c.bytes, "contrato.odt");
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const EOfficeError& e) {
            // rfind with position 0 is a prefix test: for the broken XML the parser's own words
            // follow the file and part names, and they are not fixed here.
            EXPECT_EQ(e.Message().rfind(c.message, 0), 0u) << e.Message();
        }
    }
}

}  // namespace
