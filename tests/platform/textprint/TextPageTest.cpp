#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "RecordingService.h"
#include "platform/report/support/PrintError.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Utf8.h"
#include "platform/textprint/TextPrinter.h"

using namespace velta::textprint;

namespace {

using Rows = std::vector<std::string>;

TextPrinter SmallForm(int rows, int columns) {
    TextPrinter p;
    p.TamanhoQteLinhas = rows;
    p.TamanhoQteColunas = columns;
    return p;
}

}  // namespace

TEST(TextPage, StyledAndAlignedTextsLandInTheirCells) {
    test::RecordingService service;
    TextPrinter p = SmallForm(6, 24);
    p.Abrir();
    p.Imp(1, 1, "NOTA FISCAL");
    p.ImpF(1, 19, "000123", Style::expandido);
    p.ImpF(2, 3, "Ação Ltda", {Style::negrito, Style::comp17});
    p.ImpD(3, 24, "1.234,56");  // ends at the last column
    p.ImpC(4, 12, "MEIO");      // middle (left of centre for even length) at column 12
    p.ImpC(5, 12, "ABC");
    p.Imp(6, 1, "XXXXXX");
    p.ImpF(6, 3, "ab", Style::sublinhado);  // a later text overwrites the cells
    p.LinhaH(6, 20, 22);

    const Page& page = p.Pages().at(0);
    EXPECT_EQ(page.Rows(),
              (Rows{"NOTA FISCAL       000123", "  Ação Ltda", "                1.234,56",
                    "          MEIO", "          ABC", "XXabXX             ---"}));

    struct Expect {
        int row, column;
        char32_t character;
        Styles styles;
        bool written;
    };
    const Expect cells[] = {
        {1, 1, U'N', {}, true},
        {1, 12, U' ', {}, false},
        {1, 19, U'0', Style::expandido, true},
        {1, 24, U'3', Style::expandido, true},
        {2, 4, U'ç', {Style::negrito, Style::comp17}, true},
        {2, 11, U'a', {Style::negrito, Style::comp17}, true},
        {2, 12, U' ', {}, false},
        {3, 17, U'1', {}, true},
        {4, 11, U'M', {}, true},
        {5, 11, U'A', {}, true},
        {6, 3, U'a', Style::sublinhado, true},
        {6, 5, U'X', {}, true},
    };
    for (const Expect& e : cells) {
        SCOPED_TRACE("cell " + std::to_string(e.row) + "," + std::to_string(e.column));
        const Cell& c = page.At(e.row, e.column);
        EXPECT_EQ(c.character, e.character);
        EXPECT_EQ(c.styles, e.styles);
        EXPECT_EQ(c.written, e.written);
    }
    EXPECT_FALSE(p.HasOverflow());
    EXPECT_THROW(page.At(7, 1), velta::rtl::Exception);
    EXPECT_THROW(page.At(1, 25), velta::rtl::Exception);
}

TEST(TextPage, TextsThatDoNotFitAreKeptAndReported) {
    test::RecordingService service;
    struct Case {
        const char* name;
        int row, column;
        const char* text;
        bool rightAligned;
        Overflow::Where where;
        const char* lost;
        const char* rowText;  // what the row shows afterwards ("" for rows outside)
    };
    const Case cases[] = {
        {"past right margin", 2, 8, "ABCDEFÇÃ", false, Overflow::Where::PastRightMargin, "DEFÇÃ",
         "       ABC"},
        {"right-aligned past left edge", 2, 3, "12345", true, Overflow::Where::BeforeFirstColumn,
         "12", "345"},
        {"row zero", 0, 1, "TOPO", false, Overflow::Where::OutsideRows, "TOPO", ""},
        {"below last row", 4, 1, "RODAPÉ", false, Overflow::Where::OutsideRows, "RODAPÉ", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPrinter p = SmallForm(3, 10);
        std::vector<Overflow> reported;
        p.OnOverflow = [&](const Overflow& o) { reported.push_back(o); };
        p.Abrir();
        p.Novapagina();
        if (c.rightAligned) {
            p.ImpD(c.row, c.column, c.text);
        } else {
            p.Imp(c.row, c.column, c.text);
        }
        ASSERT_TRUE(p.HasOverflow());
        const std::vector<Overflow> all = p.Overflows();
        ASSERT_EQ(all.size(), 1u);
        ASSERT_EQ(reported.size(), 1u);
        const Overflow& o = all[0];
        EXPECT_EQ(o.page, 2);
        EXPECT_EQ(o.where, c.where);
        EXPECT_EQ(o.placed.text, c.text);
        EXPECT_EQ(o.lost, c.lost);
        EXPECT_EQ(reported[0].lost, c.lost);
        // The whole text stays in the page model.
        ASSERT_EQ(p.Pages()[1].Texts().size(), 1u);
        EXPECT_EQ(p.Pages()[1].Texts()[0].text, c.text);
        if (c.row >= 1 && c.row <= 3) {
            EXPECT_EQ(p.Pages()[1].Row(c.row), c.rowText);
        }
    }
}

// A text that covers characters another text holds on its row is a fault of
// the job, reported when the job ends; blanks covered, the same character
// struck again and a declared overprint are not.
TEST(TextPage, OverprintsAreFaultsOfTheJob) {
    struct Case {
        const char* name;
        int column;
        std::string text;
        bool deliberate;
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"over letters",
         6,
         "5.101",
         false,
         {"page 1 row 1 column 6: '5.101' over 'VENDA DO ESTAB   ' (column 1) (lost 'DOE')"}},
        {"blank over a letter",
         14,
         "  X",
         false,
         {"page 1 row 1 column 14: '  X' over 'VENDA DO ESTAB   ' (column 1) (lost 'B')"}},
        {"over the padding only", 15, "UF", false, {}},
        {"the same characters", 10, "ESTAB", false, {}},
        {"declared", 1, "XXXXX", true, {}},
    };
    // The padding of a right-aligned field takes no cells: the text before
    // keeps its last characters, and the field's own characters still count.
    const std::vector<Case> fields = {
        {"padding over a letter", 13, "   9,50", false, {}},
        {"digits over a letter",
         12,
         "  9,50",
         false,
         {"page 1 row 1 column 12: '  9,50' over 'VENDA DO ESTAB   ' (column 1) (lost 'B')"}},
    };
    for (const Case& c : fields) {
        SCOPED_TRACE(c.name);
        TextPrinter p = SmallForm(3, 20);
        p.Abrir();
        p.Imp(1, 1, "VENDA DO ESTAB   ");
        p.ImpCampo(1, c.column, c.text);
        EXPECT_EQ(p.FaultTexts(), c.faults);
        if (c.faults.empty()) {
            EXPECT_EQ(p.Pages().front().Row(1), "VENDA DO ESTAB 9,50");
        }
        EXPECT_TRUE(p.Pages().front().Texts().back().padded);
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::RecordingService service;
        TextPrinter p = SmallForm(3, 20);
        p.Abrir();
        p.Imp(1, 1, "VENDA DO ESTAB   ");
        if (c.deliberate) {
            p.Sobrepor(1, c.column, c.text);
        } else {
            p.Imp(1, c.column, c.text);
        }
        p.Imp(2, 1, "OUTRA LINHA");
        EXPECT_EQ(p.FaultTexts(), c.faults);
        p.Fechar();
        EXPECT_EQ(service.log().faults, c.faults);
    }
    // Faults past the edges are listed with the overprints, in the order placed.
    test::RecordingService service;
    TextPrinter p = SmallForm(3, 10);
    p.Abrir();
    p.Imp(1, 8, "ABCD");
    p.Imp(4, 1, "FORA");
    p.Imp(1, 7, "Z");
    EXPECT_EQ(p.FaultTexts(),
              (std::vector<std::string>{
                  "page 1 row 1 column 8: 'ABCD' past the right margin of 10 columns (lost 'D')",
                  "page 1 row 4 column 1: 'FORA' outside the 3 rows of the page (lost 'FORA')"}));
    p.Imp(1, 9, "-");
    ASSERT_EQ(p.Faults().size(), 3u);
    EXPECT_EQ(p.Faults()[2].kind, PageFault::Kind::Overprint);
    EXPECT_EQ(p.Faults()[2].under.text, "ABCD");
}

// A text that takes cells from several texts, or from the middle of one,
// leaves each the cells it did not take: a later text is checked against
// the characters those cells still show, wherever and in whatever order the
// texts were placed on the row.
TEST(TextPage, AnOverprintIsFoundAgainstWhatEachCellStillShows) {
    struct Text {
        int column;
        std::string text;
        Styles styles;
    };
    struct Case {
        const char* name;
        bool countsPitch;
        std::vector<Text> texts;
        std::vector<std::string> faults;
        std::string row;
    };
    const std::vector<Case> cases = {
        {"the rest of a text cut in two",
         false,
         {{1, "ABCDEFGHIJ", {}}, {4, "DE", {}}, {8, "x", {}}},
         {"page 1 row 1 column 8: 'x' over 'ABCDEFGHIJ' (column 1) (lost 'H')"},
         "ABCDEFGxIJ"},
        {"one text over three",
         false,
         {{1, "AB", {}}, {5, "CD", {}}, {9, "EF", {}}, {2, "B  ZZ   E", {}}, {11, "G", {}}},
         {"page 1 row 1 column 2: 'B  ZZ   E' over 'CD' (column 5) (lost 'CDEF')"},
         "AB  ZZ   EG"},
        {"placed right to left",
         false,
         {{10, "XYZ", {}}, {1, "ABC", {}}, {11, "Y", {}}, {3, "Q", {}}, {12, "W", {}}},
         {"page 1 row 1 column 3: 'Q' over 'ABC' (column 1) (lost 'C')",
          "page 1 row 1 column 12: 'W' over 'XYZ' (column 10) (lost 'Z')"},
         "ABQ      XYW"},
        {"a cell of a counted pitch shows its first character",
         true,
         {{1, "ABCD", Style::comp17}, {2, "C", {}}, {1, "B", {}}},
         {"page 1 row 1 column 1: 'B' over 'ABCD' (column 1) (lost 'A')"},
         "BC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TextPrinter p = SmallForm(2, 20);
        p.ContaPassoFonte = c.countsPitch;
        p.Abrir();
        p.Imp(2, 1, "OUTRA LINHA");
        for (const Text& t : c.texts) {
            p.ImpF(1, t.column, t.text, t.styles);
        }
        EXPECT_EQ(p.FaultTexts(), c.faults);
        EXPECT_EQ(p.Pages().front().Row(1), c.row);
    }
}

TEST(TextPage, JobLifecycle) {
    test::RecordingService service;
    TextPrinter p = SmallForm(2, 10);
    EXPECT_THROW(p.Imp(1, 1, "x"), velta::rtl::Exception);
    EXPECT_THROW(p.Novapagina(), velta::rtl::Exception);
    p.Fechar();  // no job: nothing happens
    EXPECT_TRUE(service.log().printed.empty());

    p.Abrir();
    p.Imp(1, 1, "old");
    p.Abrir();  // an unfinished job is discarded
    p.Imp(1, 1, "A");
    p.TamanhoQteColunas = 20;  // applies from the next page on
    p.Novapagina();
    p.Imp(2, 15, "B");
    EXPECT_EQ(p.Pages()[0].Setup().columns, 10);
    EXPECT_EQ(p.Pages()[1].Setup().columns, 20);
    EXPECT_EQ(p.Text(), "A\n\n\f\n\n              B\n");

    service.log().setupAnswer = false;
    EXPECT_FALSE(p.Setup());
    p.Fechar();
    EXPECT_FALSE(p.Aberto());
    EXPECT_EQ(service.log().printed, p.RawData());
    EXPECT_EQ(service.log().previews, 0);
    EXPECT_EQ(p.Pages().size(), 2u);  // still readable after Fechar

    // The set-up dialog may switch the preview on: the job then goes to the preview only.
    service.log().printed.clear();
    service.log().turnPreviewOn = true;
    service.log().setupAnswer = true;
    p.Abrir();
    EXPECT_TRUE(p.Setup());
    p.Fechar();
    EXPECT_EQ(service.log().previews, 1);
    EXPECT_TRUE(service.log().printed.empty());

    p.TamanhoQteLinhas = 0;
    EXPECT_THROW(p.Abrir(), velta::rtl::Exception);
}

// A held job prints only when released; a preview is shown at once and holds
// nothing; a discarded job prints and shows nothing.
TEST(TextPage, HeldJobPrintsOnlyWhenReleased) {
    test::RecordingService service;
    TextPrinter p = SmallForm(2, 10);
    EXPECT_FALSE(p.Hold());  // no job

    p.Queue = "matricial";
    p.Abrir();
    p.Imp(1, 1, "000701");
    std::optional<SpoolJob> job = p.Hold();
    ASSERT_TRUE(job);
    EXPECT_FALSE(p.Aberto());
    EXPECT_TRUE(service.log().printed.empty());
    EXPECT_EQ(job->Data(), p.RawData());
    EXPECT_EQ(job->Target().queue, "matricial");
    job->Release();
    EXPECT_EQ(service.log().printed, p.RawData());

    // A port that is no printer is refused when the job is held.
    p.UsaGerenciadorImpr = false;
    p.PortaComunicacao = "COM1";
    p.Abrir();
    EXPECT_THROW(p.Hold(), velta::report::EPrintError);
    EXPECT_FALSE(p.Aberto());

    service.log().printed.clear();
    p.Abrir();
    p.Discard();
    EXPECT_FALSE(p.Aberto());
    p.OpcoesPreview.Preview = true;
    p.Abrir();
    EXPECT_FALSE(p.Hold());
    EXPECT_EQ(service.log().previews, 1);
    EXPECT_TRUE(service.log().printed.empty());
}

// With the pitch counted, condensed texts take the columns they cover on
// paper: amounts of 17 cpi three columns apart no longer overwrite each
// other; without it every character takes a column, as before.
TEST(TextPage, ACountedPitchTakesThePrintedWidth) {
    test::RecordingService service;
    struct Case {
        bool counted;
        std::string amounts;      // row 1 from column 26
        std::string condensed20;  // row 2
    };
    const Case cases[] = {
        {true, "0,00 0,00 15,000,00", "ABCDEFGHX" + std::string(33, ' ') + "1234"},
        {false, "0,00,015,0,00", "ABCDXFGH" + std::string(28, ' ') + "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.counted ? "counted" : "one column per character");
        TextPrinter p = SmallForm(2, 40);
        p.ContaPassoFonte = c.counted;
        p.Abrir();
        p.ImpF(1, 26, "0,00", Style::comp17);
        p.ImpF(1, 29, "0,00", Style::comp17);
        p.ImpF(1, 32, "15,00", Style::comp17);
        p.ImpF(1, 35, "0,00", Style::comp17);
        p.ImpF(2, 1, "ABCDEFGH", Style::comp20);
        p.Imp(2, 5, "X");
        p.ImpD(2, 40, "1234", Style::comp20);  // ends at the last column
        const Page& page = p.Pages()[0];
        EXPECT_EQ(page.Row(1), std::string(25, ' ') + c.amounts);
        EXPECT_EQ(page.Row(2), c.condensed20);
        EXPECT_FALSE(p.HasOverflow());
        EXPECT_EQ(page.Setup().countsPitch, c.counted);
    }

    TextPrinter p = SmallForm(1, 40);
    p.ContaPassoFonte = true;
    p.Abrir();
    p.ImpF(1, 39, "ABCD", Style::comp17);  // four condensed characters in two columns
    EXPECT_FALSE(p.HasOverflow());
    EXPECT_EQ(p.Pages()[0].At(1, 39).extra, 1);
    EXPECT_EQ(p.Pages()[0].At(1, 39).more[0], U'B');
    p.ImpF(1, 39, "ABCDE", Style::comp17);
    ASSERT_TRUE(p.HasOverflow());
    EXPECT_EQ(p.Overflows()[0].lost, "E");
    EXPECT_THROW(p.EspacoLinhas(1, 2, LinesPerInch::Oito), velta::rtl::Exception);
}

// The preview window's print button: the person is asked only when the
// window has it, and a job printed from the window comes back held, to be
// released like any other; a job not printed from it holds nothing.
TEST(TextPage, APreviewAnswersWhetherThePersonPrintedFromIt) {
    test::RecordingService service;
    TextPrinter p = SmallForm(2, 10);
    p.OpcoesPreview.Preview = true;
    struct Caso {
        ButtonState botao;
        bool imprime;
        bool trabalho;
        int perguntas;
    };
    const Caso casos[] = {
        {ButtonState::Ativo, true, true, 1},
        {ButtonState::Ativo, false, false, 1},
        {ButtonState::Inativo, true, false, 0},
    };
    for (const Caso& c : casos) {
        service.log() = {};
        service.log().printFromPreview = c.imprime;
        p.OpcoesPreview.BotaoImprimir = c.botao;
        p.Abrir();
        p.Imp(1, 1, "000701");
        std::optional<SpoolJob> job = p.Hold();
        EXPECT_EQ(service.log().previews, 1);
        EXPECT_EQ(service.log().previewQuestions, c.perguntas);
        ASSERT_EQ(job.has_value(), c.trabalho);
        EXPECT_TRUE(service.log().printed.empty());
        if (job) {
            job->Release();
            EXPECT_EQ(service.log().printed, p.RawData());
        }
    }
    // Fechar prints a job printed from the preview; Abortar drops an open job.
    service.log() = {};
    service.log().printFromPreview = true;
    p.OpcoesPreview.BotaoImprimir = ButtonState::Ativo;
    p.Abrir();
    p.Fechar();
    EXPECT_EQ(service.log().printed, p.RawData());
    service.log() = {};
    p.Abrir();
    p.Abortar();
    EXPECT_FALSE(p.Aberto());
    p.Fechar();
    EXPECT_EQ(service.log().previews, 0);
    EXPECT_TRUE(service.log().printed.empty());
}

// The renderers read a row's cells only as far as its texts reach: those
// cells are the page grid's, whatever the texts (accented, in a narrower
// pitch on a page that counts pitches, right-aligned with padding, struck
// over, running past either edge), and past them the grid's row is blank.
TEST(TextPage, TheCellsTheTextsReachAreTheGridsCells) {
    for (const bool counts : {false, true}) {
        SCOPED_TRACE(counts ? "counted pitch" : "a column a character");
        Page page(1, PageSetup{6, 20, LinesPerInch::Seis, Pitch::S10cpp, counts});
        page.Place(1, 1, "NOTA 1", {});
        page.Place(1, 12, "Ação São", {Style::negrito});
        page.Place(2, 3, "CONDENSADO 17", {Style::comp17});
        page.Place(3, 14, "   12,50", {}, false, true);
        page.Place(3, 2, "XXXXXX", {});
        page.Place(3, 4, "ab", {Style::sublinhado}, true);
        page.Place(4, 17, "PASSA DA BORDA", {});
        page.Place(4, -3, "ANTES", {});
        page.Place(6, -8, "FORA", {});
        const FilledPage filled = page.Filled();
        const std::vector<Cell>& grid = page.Grid();
        ASSERT_EQ(filled.ends.size(), 6u);
        for (int row = 1; row <= 6; ++row) {
            SCOPED_TRACE("row " + std::to_string(row));
            const int end = filled.ends[static_cast<std::size_t>(row - 1)];
            const Cell* line = grid.data() + static_cast<std::size_t>(row - 1) * 20;
            for (int c = 0; c < 20; ++c) {
                const Cell& g = line[c];
                if (c >= end) {
                    EXPECT_FALSE(g.written) << "column " << c + 1;
                    continue;
                }
                const Cell& f = filled.Row(row)[c];
                EXPECT_EQ(f.character, g.character) << "column " << c + 1;
                EXPECT_EQ(f.styles, g.styles) << "column " << c + 1;
                EXPECT_EQ(f.written, g.written) << "column " << c + 1;
                EXPECT_EQ(f.extra, g.extra) << "column " << c + 1;
                EXPECT_EQ(f.more, g.more) << "column " << c + 1;
            }
        }
        EXPECT_EQ(filled.ends[4], 0);
        EXPECT_EQ(filled.ends[5], 0);
        // The page's text (what a preview shows) is its rows, each ended.
        std::string rows;
        for (const std::string& row : page.Rows())
            rows += row + "\n";
        EXPECT_EQ(page.Text(), rows);
    }
}
