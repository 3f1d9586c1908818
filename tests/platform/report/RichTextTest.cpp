#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTestSupport.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Report.h"
#include "platform/report/RichTextParser.h"
#include "platform/report/TextElements.h"

using namespace velta::report;

namespace {

const char* kRtf =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
    "{\\colortbl;\\red200\\green0\\blue0;}"
    "\\pard\\qc\\f0\\fs20 Nota \\b fiscal\\b0  de \\i sa\\'edda\\i0\\par "
    "\\cf1\\fs28 Vermelho\\cf0  \\u231?a\\line\\pard fim{\\*\\generator Riched20;}\\par}";

}  // namespace

TEST(RichText, RunsParagraphsAndCharacters) {
    const std::vector<RichParagraph> p = ParseRichText(kRtf);
    ASSERT_EQ(p.size(), 3u);
    struct Span {
        const char* text;
        bool bold, italic;
        double size;
        bool red;
    };
    const std::vector<std::vector<Span>> expected = {
        {{"Nota ", false, false, 10, false},
         {"fiscal", true, false, 10, false},
         {" de ", false, false, 10, false},
         {"saída", false, true, 10, false}},
        {{"Vermelho", false, false, 14, true}, {" ça", false, false, 14, false}},
        {{"fim", false, false, 14, false}},
    };
    const Alignment alignments[] = {Alignment::Center, Alignment::Center, Alignment::Left};
    for (std::size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("paragraph " + std::to_string(i));
        EXPECT_EQ(p[i].alignment, alignments[i]);
        ASSERT_EQ(p[i].spans.size(), expected[i].size());
        for (std::size_t j = 0; j < p[i].spans.size(); ++j) {
            const RichSpan& s = p[i].spans[j];
            const Span& e = expected[i][j];
            EXPECT_EQ(s.text, e.text);
            EXPECT_EQ(s.bold, e.bold);
            EXPECT_EQ(s.italic, e.italic);
            EXPECT_EQ(s.size, e.size);
            EXPECT_EQ(s.hasColor, e.red);
            if (e.red) {
                EXPECT_EQ(s.color, (Color{200, 0, 0}));
            }
        }
    }
    // Text that is not RTF is plain text, a paragraph per line.
    const auto plain = ParseRichText("linha 1\r\nlinha {2}");
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_EQ(plain[1].spans.at(0).text, "linha {2}");
}

TEST(RichText, WrapsAndStretchesOnThePage) {
    Report r("Rico");
    Band& band = r.AddBand(BandKind::Detail, "Detalhe", 5);
    auto& rich = band.Add<RichText>("rtObs");
    rich.RichTextData = kRtf;
    rich.Width = 30;  // "Nota fiscal de saída" does not fit on one line
    rich.Stretch = true;
    r.AddBand(BandKind::Summary, "Resumo", 5).Add<Label>("lblFim").Caption = "ACABOU";

    const std::string text = test::PdfPages(r.Generate().Pdf()).at(0);
    const auto at = [&](const char* s) { return text.find(s); };
    EXPECT_NE(at("Nota fiscal"), std::string::npos) << text;
    EXPECT_NE(at("saída"), std::string::npos);
    EXPECT_LT(at("Vermelho"), at("ça")) << text;
    EXPECT_LT(at("fim"), at("ACABOU"));  // the band grew: the summary comes after every line
}
