#include <gtest/gtest.h>

#include <string>

#include "RecordingService.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;
using namespace std::string_literals;

namespace {

const std::string ESC = "\x1b";
const std::string CRLF = "\r\n";

}  // namespace

TEST(Escp, TwoPageJobGivesTheExpectedBytes) {
    test::RecordingService service;
    TextPrinter p;
    p.TamanhoQteLinhas = 4;
    p.TamanhoQteColunas = 30;
    p.TamanhoQteLPP = LinesPerInch::Seis;
    p.FonteTamanhoPadrao = Pitch::S10cpp;
    p.Abrir();
    p.Imp(1, 1, "NOTA");
    p.ImpF(1, 10, "123", Style::negrito);
    p.ImpF(2, 3, "ação", Style::comp17);
    p.Imp(2, 20, "Z");  // after a condensed text: positioned absolutely
    p.ImpF(4, 1, "FIM", Style::sublinhado);
    p.TamanhoQteLPP = LinesPerInch::Oito;
    p.FonteTamanhoPadrao = Pitch::S12cpp;
    p.Novapagina();
    p.ImpF(2, 5, "XX", Style::expandido);
    p.Fechar();

    const std::string expected =
        ESC + "@" +                                                    // reset
        ESC + "2" + ESC + "C\x04" +                                    // 1/6", 4 lines, 10 cpi
        "NOTA     " + ESC + "E" + "123" + ESC + "F" + CRLF +           // bold on / off
        "  " + "\x0f" + "a\xe7\xe3o" +                                 // condensed, Windows-1252
        ESC + "$" + "\x72\x00"s + "\x12" + "Z" + CRLF +                // column 20 = 114/60"
        CRLF +                                                         // empty row
        ESC + "-1" + "FIM" + ESC + "-0" + CRLF + "\f" +                // underline, form feed
        ESC + "0" + ESC + "C\x04" + ESC + "M" +                        // 1/8", 4 lines, 12 cpi
        CRLF + "    " + ESC + "W1" + "XX" + ESC + "W0" + CRLF + "\f";  // double width
    EXPECT_EQ(service.log().printed, expected);
    EXPECT_EQ(p.RawData(), expected);
}

TEST(Escp, PitchesAndCharacterSets) {
    struct Case {
        const char* name;
        Pitch pitch;
        Styles styles;
        Accents accents;
        std::string text;
        std::string bytes;  // of the one-row page, after the reset and the page set-up
    };
    const Case cases[] = {
        {"5 cpi", Pitch::S05cpp, {}, Accents::Transliterate, "A", ESC + "W1" + "A"},
        {"15 cpi", Pitch::S15cpp, {}, Accents::Transliterate, "A", ESC + "g" + "A"},
        {"17 cpi",
         Pitch::S17cpp,
         {},
         Accents::Transliterate,
         "A",
         "\x0f"
         "A"},
        {"20 cpi", Pitch::S20cpp, {}, Accents::Transliterate, "A", ESC + "M" + "\x0f" + "A"},
        {"comp12 on 10 cpi", Pitch::S10cpp, Style::comp12, Accents::Transliterate, "A",
         ESC + "M" + "A" + ESC + "P"},
        {"normal on 20 cpi", Pitch::S20cpp, Style::normal, Accents::Transliterate, "A",
         ESC + "M" + "\x0f" + ESC + "P" + "\x12" + "A" + ESC + "M" + "\x0f"},
        {"narrowest of several",
         Pitch::S10cpp,
         {Style::comp12, Style::comp20},
         Accents::Transliterate,
         "A",
         ESC + "M" + "\x0f" + "A" + ESC + "P" + "\x12"},
        {"bold italic",
         Pitch::S10cpp,
         {Style::negrito, Style::italico},
         Accents::Transliterate,
         "A",
         ESC + "E" + ESC + "4" + "A" + ESC + "F" + ESC + "5"},
        {"windows-1252", Pitch::S10cpp, {}, Accents::Transliterate, "Ç€º", "\xc7\x80\xba"},
        {"no such character", Pitch::S10cpp, {}, Accents::Transliterate, "a中b", "a?b"},
        {"accents removed", Pitch::S10cpp, {}, Accents::SemAcento, "AÇÃO é", "ACAO e"},
        {"control characters",
         Pitch::S10cpp,
         {},
         Accents::Transliterate,
         "a\r\nb\f\x1b@",
         "a  b  @"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingService service;
        TextPrinter p;
        p.TamanhoQteLinhas = 1;
        p.TamanhoQteColunas = 10;
        p.FonteTamanhoPadrao = c.pitch;
        p.Acentuacao = c.accents;
        p.Abrir();
        p.ImpF(1, 1, c.text, c.styles);
        const std::string start = ESC + "@" + ESC + "2" + ESC + "C\x01";
        EXPECT_EQ(p.RawData(), start + c.bytes + CRLF + "\f");
    }
}

// Rows of a spacing of their own set it for the feed after them; a counted
// condensed text leaves the next text positioned absolutely.
TEST(Escp, RowSpacingAndCountedPitch) {
    test::RecordingService service;
    TextPrinter p;
    p.TamanhoQteLinhas = 3;
    p.TamanhoQteColunas = 10;
    p.ContaPassoFonte = true;
    p.Abrir();
    p.ImpF(1, 1, "AB", Style::comp17);
    p.Imp(1, 2, "Z");
    p.Imp(2, 1, "B");
    p.Imp(3, 1, "C");
    p.EspacoLinhas(2, 2, LinesPerInch::Oito);
    const std::string expected = ESC + "@" + ESC + "2" + ESC + "C\x03" +                   //
                                 "\x0f" + "AB" + ESC + "$" + "\x06\x00"s + "\x12" + "Z" +  //
                                 CRLF + "B" + ESC + "0" + CRLF + "C" + ESC + "2" + CRLF + "\f";
    EXPECT_EQ(p.RawData(), expected);
    EXPECT_EQ(p.Pages()[0].RowLinesPerInch(2), LinesPerInch::Oito);
    EXPECT_EQ(p.Pages()[0].RowLinesPerInch(3), LinesPerInch::Seis);
}
