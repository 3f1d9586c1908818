#include "platform/textprint/PlainPdf.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/rtl/Utf8.h"
#include "platform/textprint/RowRuns.h"

namespace velta::textprint {
namespace {

constexpr double kPointsPerInch = 72.0;
// Every glyph of the Courier faces is 600 units of a 1000-unit em wide.
constexpr double kCourierAdvance = 0.6;
// Blanks in a row that end a stretch of text: a shorter gap is written as
// blanks inside the texts around it.
constexpr int kLongGap = 8;

// Objects 1 to 8 are fixed, and the texts below name them by number: the
// catalog, the page tree, the four faces, the resources every page shares and
// the document's information. Each page then takes two: the page and its
// content.
constexpr int kFirstPage = 9;

constexpr std::string_view kFaceNames[] = {"Courier", "Courier-Bold", "Courier-Oblique",
                                           "Courier-BoldOblique"};

// The characters WinAnsi places in 0x80..0x9F, with their codes; below and
// above those it is ASCII and Latin-1.
constexpr std::pair<char32_t, unsigned char> kWinAnsiExtra[] = {
    {U'\u20AC', 0x80}, {U'\u201A', 0x82}, {U'\u0192', 0x83}, {U'\u201E', 0x84}, {U'\u2026', 0x85},
    {U'\u2020', 0x86}, {U'\u2021', 0x87}, {U'\u02C6', 0x88}, {U'\u2030', 0x89}, {U'\u0160', 0x8A},
    {U'\u2039', 0x8B}, {U'\u0152', 0x8C}, {U'\u017D', 0x8E}, {U'\u2018', 0x91}, {U'\u2019', 0x92},
    {U'\u201C', 0x93}, {U'\u201D', 0x94}, {U'\u2022', 0x95}, {U'\u2013', 0x96}, {U'\u2014', 0x97},
    {U'\u02DC', 0x98}, {U'\u2122', 0x99}, {U'\u0161', 0x9A}, {U'\u203A', 0x9B}, {U'\u0153', 0x9C},
    {U'\u017E', 0x9E}, {U'\u0178', 0x9F},
};

// The WinAnsi code of a character; 0 when the encoding lacks it.
unsigned char WinAnsi(char32_t c) {
    if ((c >= 0x20 && c < 0x7F) || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<unsigned char>(c);
    }
    for (const auto& [character, code] : kWinAnsiExtra) {
        if (character == c) {
            return code;
        }
    }
    return 0;
}

// Appends a character to a PDF string, escaped, in WinAnsi.
void AppendEncoded(std::string& out, char32_t c) {
    unsigned char code = WinAnsi(c);
    if (code == 0) {
        code = '?';
    }
    if (code == '\\' || code == '(' || code == ')') {
        out.push_back('\\');
    }
    out.push_back(static_cast<char>(code));
}

void AppendInteger(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Appends thousandths as a decimal number, without trailing zeros.
void AppendThousandths(std::string& out, long long milli) {
    if (milli < 0) {
        out.push_back('-');
        milli = -milli;
    }
    AppendInteger(out, milli / 1000);
    int fraction = static_cast<int>(milli % 1000);
    if (fraction != 0) {
        char digits[4] = {'.', static_cast<char>('0' + fraction / 100),
                          static_cast<char>('0' + fraction / 10 % 10),
                          static_cast<char>('0' + fraction % 10)};
        int length = 4;
        while (digits[length - 1] == '0') {
            --length;
        }
        out.append(digits, static_cast<std::size_t>(length));
    }
}

long long Thousandths(double value) {
    return std::llround(value * 1000.0);
}

void AppendNumber(std::string& out, double value) {
    AppendThousandths(out, Thousandths(value));
}

// The text operations of one page: a face and size set when they change, each
// stretch placed by a move from the one before in whole thousandths of a
// point, so that the moves add up to exactly the place of each.
class PageContent {
public:
    explicit PageContent(double height) : height_(height) {}

    void Text(int face, double size, double scale, double x, double baseline,
              const std::string& encoded) {
        if (face != face_ || size != size_) {
            face_ = face;
            size_ = size;
            out_ += "/F";
            AppendInteger(out_, face + 1);
            out_.push_back(' ');
            AppendNumber(out_, size);
            out_ += " Tf\n";
        }
        const long long tz = std::llround(scale * 1000.0);
        if (tz != scale_) {
            scale_ = tz;
            AppendThousandths(out_, tz);
            out_ += " Tz\n";
        }
        const long long px = Thousandths(x);
        const long long py = Thousandths(height_ - baseline);
        AppendThousandths(out_, px - x_);
        out_.push_back(' ');
        AppendThousandths(out_, py - y_);
        out_ += " Td(";
        out_ += encoded;
        out_ += ")Tj\n";
        x_ = px;
        y_ = py;
    }

    // A rule under a text, drawn once the texts are written.
    void Underline(double x, double y, double width, double thickness) {
        AppendNumber(rules_, thickness);
        rules_ += " w ";
        AppendNumber(rules_, x);
        rules_.push_back(' ');
        AppendNumber(rules_, height_ - y);
        rules_ += " m ";
        AppendNumber(rules_, x + width);
        rules_.push_back(' ');
        AppendNumber(rules_, height_ - y);
        rules_ += " l S\n";
    }

    std::string Finish() {
        std::string stream;
        if (!out_.empty()) {
            stream.reserve(out_.size() + rules_.size() + 8);
            stream += "BT\n";
            stream += out_;
            stream += "ET\n";
        }
        stream += rules_;
        return stream;
    }

private:
    double height_;
    std::string out_;
    std::string rules_;
    int face_ = -1;
    double size_ = 0;
    long long scale_ = 100000;
    long long x_ = 0;
    long long y_ = 0;
};

std::pair<double, double> PageSize(const PageSetup& s) {
    return {s.columns * kPointsPerInch / ColumnsPerInch(s.pitch),
            s.rows * kPointsPerInch / LinesPerInchValue(s.linesPerInch)};
}

// The page's content from the cells its texts reach.
std::string PageStream(const Page& page, double height, const FilledPage& cells) {
    const PageSetup& setup = page.Setup();
    const double cellWidth = kPointsPerInch / ColumnsPerInch(setup.pitch);
    PageContent content(height);
    std::string encoded;
    double top = 0;
    for (int r = 1; r <= setup.rows; ++r) {
        const double lineHeight = kPointsPerInch / LinesPerInchValue(page.RowLinesPerInch(r));
        const double baseline = top + lineHeight * 0.78;
        const double size = lineHeight * 0.82;
        top += lineHeight;
        // Past its end the row is blank.
        ForEachRun(cells.Row(r), cells.ends[static_cast<std::size_t>(r - 1)], [&](const Run& run) {
            const PrintFont font = ResolveFont(run.styles, setup.pitch);
            const double advance = kPointsPerInch / font.CharactersPerInch();
            const double scale = 100.0 * advance / (kCourierAdvance * size);
            const int face = (font.bold ? 1 : 0) | (font.italic ? 2 : 0);
            const double x = (run.column - 1) * cellWidth;
            ForEachStretch(run, kLongGap, [&](int first, int end, int before) {
                encoded.clear();
                int characters = 0;
                for (int k = first; k < end; ++k) {
                    const Cell& cell = run.cells[k];
                    AppendEncoded(encoded, cell.character);
                    for (int m = 0; m < cell.extra; ++m) {
                        AppendEncoded(encoded, cell.more[static_cast<std::size_t>(m)]);
                    }
                    characters += 1 + cell.extra;
                }
                const double left = x + before * advance;
                content.Text(face, size, scale, left, baseline, encoded);
                if (font.underline) {
                    content.Underline(left, baseline + lineHeight * 0.1, advance * characters,
                                      lineHeight * 0.05);
                }
            });
        });
    }
    return content.Finish();
}

// A text string of the document's information, in UTF-16 with its mark.
void AppendInfoText(std::string& out, const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    auto unit = [&](unsigned u) {
        for (int shift = 12; shift >= 0; shift -= 4) {
            out.push_back(kHex[(u >> shift) & 0xF]);
        }
    };
    out += "<FEFF";
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = rtl::DecodeUtf8(text, pos);
        if (c >= 0x10000) {
            const unsigned v = static_cast<unsigned>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<unsigned>(c));
        }
    }
    out.push_back('>');
}

// The file: objects written in order of their numbers, each one's offset
// kept for the cross-reference table.
class PdfFile {
public:
    explicit PdfFile(int objects) {
        offsets_.reserve(static_cast<std::size_t>(objects));
        out_ = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    }

    std::string& Begin() {
        offsets_.push_back(out_.size());
        AppendInteger(out_, static_cast<long long>(offsets_.size()));
        out_ += " 0 obj\n";
        return out_;
    }
    void End() { out_ += "\nendobj\n"; }

    void Object(std::string_view body) {
        Begin() += body;
        End();
    }

    void Stream(const std::string& data) {
        std::string& out = Begin();
        out += "<< /Length ";
        AppendInteger(out, static_cast<long long>(data.size()));
        out += " >>\nstream\n";
        out += data;
        out += "\nendstream";
        End();
    }

    std::string Finish() {
        const std::size_t xref = out_.size();
        const long long size = static_cast<long long>(offsets_.size()) + 1;
        out_ += "xref\n0 ";
        AppendInteger(out_, size);
        out_ += "\n0000000000 65535 f \n";
        for (std::size_t offset : offsets_) {
            // Each entry is 20 bytes: a ten-digit offset, the generation, the
            // mark and a two-byte end of line.
            char entry[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                              ' ', '0', '0', '0', '0', '0', ' ', 'n', ' ', '\n'};
            for (int k = 9; k >= 0 && offset != 0; --k, offset /= 10) {
                entry[k] = static_cast<char>('0' + offset % 10);
            }
            out_.append(entry, sizeof entry);
        }
        out_ += "trailer\n<< /Size ";
        AppendInteger(out_, size);
        out_ += " /Root 1 0 R /Info 8 0 R >>\nstartxref\n";
        AppendInteger(out_, static_cast<long long>(xref));
        out_ += "\n%%EOF\n";
        return std::move(out_);
    }

private:
    std::string out_;
    std::vector<std::size_t> offsets_;
};

}  // namespace

std::string RenderPlainPdf(const std::vector<Page>& pages, const std::string& title,
                           const std::vector<FilledPage>* filled) {
    // A job always has a page; a document without one would open as nothing.
    std::vector<Page> blank;
    if (pages.empty()) {
        blank.emplace_back(1, PageSetup{});
    }
    const std::vector<Page>& drawn = pages.empty() ? blank : pages;
    const int count = static_cast<int>(drawn.size());
    PdfFile file(kFirstPage - 1 + 2 * count);

    file.Object("<< /Type /Catalog /Pages 2 0 R >>");
    std::string& tree = file.Begin();
    tree += "<< /Type /Pages /Count ";
    AppendInteger(tree, count);
    tree += " /Kids [";
    for (int i = 0; i < count; ++i) {
        tree.push_back(' ');
        AppendInteger(tree, kFirstPage + 2 * i);
        tree += " 0 R";
    }
    tree += " ] >>";
    file.End();
    for (std::string_view name : kFaceNames) {
        std::string& font = file.Begin();
        font += "<< /Type /Font /Subtype /Type1 /BaseFont /";
        font += name;
        font += " /Encoding /WinAnsiEncoding >>";
        file.End();
    }
    file.Object("<< /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R /F4 6 0 R >> >>");
    std::string& info = file.Begin();
    info += "<< /Creator (VELTA)";
    if (!title.empty()) {
        info += " /Title ";
        AppendInfoText(info, title);
    }
    info += " >>";
    file.End();

    for (int i = 0; i < count; ++i) {
        const Page& page = drawn[static_cast<std::size_t>(i)];
        const auto [width, height] = PageSize(page.Setup());
        std::string& object = file.Begin();
        object += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 ";
        AppendNumber(object, width);
        object.push_back(' ');
        AppendNumber(object, height);
        object += "] /Resources 7 0 R /Contents ";
        AppendInteger(object, kFirstPage + 2 * i + 1);
        object += " 0 R >>";
        file.End();
        FilledPage own;
        const FilledPage& cells = filled && !pages.empty() ? (*filled)[static_cast<std::size_t>(i)]
                                                           : (own = page.Filled());
        file.Stream(PageStream(page, height, cells));
    }
    return file.Finish();
}

}  // namespace velta::textprint
