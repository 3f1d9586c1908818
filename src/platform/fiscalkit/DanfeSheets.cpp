/*
 * Lays one note out on numbered sheets in three passes. Measuring breaks texts into lines and
 * fixes the boxes at the foot of the first sheet; pagination then assigns items and leftover
 * additional data to plans, one per sheet; drawing turns each plan into a report band. The order
 * matters, since pagination needs the measured heights and the "x/y" number needs the final count
 * of plans. Pagination and drawing take the top and bottom of the table's body from the same
 * functions, so what was counted is what is printed.
 */
#include "platform/fiscalkit/DanfeSheets.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/fiscalkit/DanfeBlocks.h"
#include "platform/fiscalkit/DanfeDraw.h"
#include "platform/fiscalkit/DanfeNote.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit::danfe {

namespace {

using report::Alignment;

struct Column {
    const char* caption;
    double width;
    Alignment align;
};

// Cells() and kTable share one column order, and Measure() and Products() address code,
// description and CST by the indexes 0, 1 and 3, so moving a column means changing them together.
// The widths add up to 200, and a column starts where the sum of those before it ends: the NCM at
// 16 + 51.5 = 67.5.
constexpr std::size_t kColumns = 14;
// The products table; the fourth caption is CST or CSOSN by the issuer's regime.
constexpr std::array<Column, kColumns> kTable{{
    {"CÓDIGO PRODUTO", 16, Alignment::Left},
    {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 51.5, Alignment::Left},
    {"NCM/SH", 12, Alignment::Center},
    {"CST", 7.5, Alignment::Center},
    {"CFOP", 7, Alignment::Center},
    {"UN", 7, Alignment::Center},
    {"QUANT.", 16, Alignment::Right},
    {"VALOR UNIT.", 14, Alignment::Right},
    {"VALOR TOTAL", 15, Alignment::Right},
    {"B.CÁLC. ICMS", 14, Alignment::Right},
    {"VALOR ICMS", 12, Alignment::Right},
    {"VALOR IPI", 11, Alignment::Right},
    {"ALÍQ. ICMS", 8.5, Alignment::Right},
    {"ALÍQ. IPI", 8.5, Alignment::Right},
}};

constexpr double kItemSize = 6;
constexpr double kInfoSize = 6;
constexpr double kTableHead = 6;                // the captions' row of the products table
// Pagination counts on this value while drawing goes on from what Header() returns, so the two
// have to agree.
constexpr double kFurtherTop = 48;              // below the header of a further sheet
constexpr double kMinInfo = 24, kMaxInfo = 50;  // the additional data box
constexpr double kInfoCaption = 2.6, kInfoPad = 0.6;
constexpr double kContingencyRow = 4.5;

std::array<std::string, kColumns> Cells(const Item& it) {
    return {it.code,      it.description, it.ncm,      it.cst,  it.cfop, it.unit,     it.quantity,
            it.unitValue, it.total,       it.icmsBase, it.icms, it.ipi,  it.icmsRate, it.ipiRate};
}

// One item as the table prints it: its cells, code and description broken
// into lines.
struct Row {
    std::array<std::string, kColumns> cells;
    std::vector<std::string> code, description;
    double height = 0;
};

// What one sheet carries below its header.
struct Plan {
    std::vector<std::size_t> rows;
    std::vector<std::string> info;  // continued additional data
};

class Layout {
public:
    Layout(report::Report& r, const Note& n, const std::string& logo, bool first)
        : report_(r), note_(n), logo_(logo), first_(first) {}

    void Run() {
        Measure();
        Paginate();
        for (std::size_t k = 0; k < plans_.size(); ++k)
            Draw(k);
    }

private:
    double LineOfItems() { return fit_.LineHeight(kItemSize, false); }
    double LineOfInfo() { return fit_.LineHeight(kInfoSize, false); }

    void Measure() {
        const double lh = LineOfItems();
        for (const Item& it : note_.items) {
            // Broken at the size and width that Products() prints with, 0.6 being left free at
            // each side; with other values the row heights would no longer match the text.
            Row row{Cells(it), fit_.Lines(it.code, kItemSize, false, kTable[0].width - 1.2),
                    fit_.Lines(it.description, kItemSize, false, kTable[1].width - 1.2), 0};
            // The longer of code and description sets the height, and the extra 1 is the space
            // around the text: three lines of description and one of code give 3 * lh + 1. The
            // other cells have no say in it.
            row.height =
                static_cast<double>(std::max(row.code.size(), row.description.size())) * lh + 1;
            rows_.push_back(std::move(row));
        }
        std::string text = note_.contingencyEntry.empty()
                               ? std::string()
                               : "Entrada em contingência: " + note_.contingencyEntry;
        for (const std::string* part : {&note_.fiscoInfo, &note_.complementaryInfo})
            if (!part->empty())
                text += (text.empty() ? "" : "\n") + *part;
        std::vector<std::string> lines = text.empty()
                                             ? std::vector<std::string>{}
                                             : fit_.Lines(text, kInfoSize, false, kInfoWidth);
        const double li = LineOfInfo();
        // Caption and padding take 3.2 of the box, so a note without text still gets the minimum
        // of 24, and a box at the maximum of 50 has 46.8 left for lines. Lines beyond that go to
        // rest_, which Paginate() spreads over further sheets.
        infoHeight_ = std::clamp(kInfoCaption + static_cast<double>(lines.size()) * li + kInfoPad,
                                 kMinInfo, kMaxInfo);
        const auto fits =
            static_cast<std::size_t>(std::floor((infoHeight_ - kInfoCaption - kInfoPad) / li));
        if (lines.size() > fits) {
            rest_.assign(lines.begin() + static_cast<std::ptrdiff_t>(fits), lines.end());
            lines.resize(fits);
        }
        info_ = std::move(lines);
        // The foot of the first sheet is built upwards from kHeight, so a taller box or the ISSQN
        // block leaves less room for items.
        bottomTop_ = kHeight - 3 - infoHeight_ - (note_.hasIssqn ? kIssqnHeight : 0);
    }

    // Where the first sheet's products table starts: below every block, as
    // a sheet that only measures gives it.
    double FirstTableTop() {
        Sheet s(fit_);
        // These calls mirror those of Draw(0); a block added in one place only would shift the
        // items against their frame. The number of sheets is not known yet, so 1 of 1 is passed,
        // and the header's height must not depend on it. The 3 added at the end is the title row
        // that Products() leaves above the table.
        double y = Stub(s, note_, 0);
        y = Header(s, note_, logo_, 1, 1, y);
        y = Recipient(s, note_, y);
        y = Invoice(s, note_, y);
        y = Taxes(s, note_, y);
        y = Transport(s, note_, y);
        return y + 3;
    }

    // The contingency statement: a row of its own at the top of the
    // products on every sheet ("" in normal emission).
    std::string Contingency() const {
        // Emission forms other than 2, 4 and 5 give "", which makes ContingencyRow() 0, so no
        // space is kept for the row.
        if (note_.tpEmis == "2" || note_.tpEmis == "5")
            return "DANFE EM CONTINGÊNCIA - IMPRESSO EM DECORRÊNCIA DE PROBLEMAS TÉCNICOS";
        if (note_.tpEmis == "4")
            return "DANFE IMPRESSO EM CONTINGÊNCIA - EPEC REGULARMENTE RECEBIDA PELA RECEITA "
                   "FEDERAL DO BRASIL";
        return {};
    }
    double ContingencyRow() const { return Contingency().empty() ? 0 : kContingencyRow; }

    double TableTop(std::size_t k) const { return k == 0 ? firstTableTop_ : kFurtherTop + 3; }
    // On a further sheet the table starts at 48 + 3 = 51 and the items at 57, or at 61.5 with the
    // contingency row.
    double BodyTop(std::size_t k) const { return TableTop(k) + kTableHead + ContingencyRow(); }
    // The first sheet stops 1 above the blocks at its foot; the others may use the full height.
    double BodyBottom(std::size_t k) const { return k == 0 ? bottomTop_ - 1 : kHeight; }

    void Paginate() {
        firstTableTop_ = FirstTableTop();
        plans_.emplace_back();
        double y = BodyTop(0);
        for (std::size_t i = 0; i < rows_.size(); ++i) {
            // An item that does not fit in what is left opens a new sheet, but a sheet without
            // items takes it whatever its height; otherwise an item taller than a whole sheet
            // would leave an empty one before it.
            if (y + rows_[i].height > BodyBottom(plans_.size() - 1) &&
                !plans_.back().rows.empty()) {
                plans_.emplace_back();
                y = BodyTop(plans_.size() - 1);
            }
            plans_.back().rows.push_back(i);
            y += rows_[i].height;
        }
        // Additional data that did not fit its box goes on after the last item,
        // on the sheets after the first.
        std::size_t at = 0;
        while (at < rest_.size()) {
            // The first sheet has its own box for this text, so the continuation needs a second
            // sheet even when the items do not.
            if (plans_.size() == 1) {
                plans_.emplace_back();
                y = kFurtherTop;
            }
            // With rows on the sheet, y still holds the end of the last item. The 1 and the 3 are
            // the gap and the title that Continued() puts above its frame, so both places must
            // change together.
            const double top = (plans_.back().rows.empty() ? kFurtherTop : y) + 1;
            const double room = kHeight - top - 3 - kInfoCaption - kInfoPad;
            auto n = static_cast<std::size_t>(std::max(0.0, std::floor(room / LineOfInfo())));
            if (n == 0) {
                plans_.emplace_back();
                y = kFurtherTop;
                continue;
            }
            n = std::min(n, rest_.size() - at);
            plans_.back().info.assign(rest_.begin() + static_cast<std::ptrdiff_t>(at),
                                      rest_.begin() + static_cast<std::ptrdiff_t>(at + n));
            at += n;
            if (at < rest_.size()) {
                plans_.emplace_back();
                y = kFurtherTop;
            }
        }
    }

    void Draw(std::size_t k) {
        const auto sheets = static_cast<int>(plans_.size());
        const int number = static_cast<int>(k) + 1;
        report::Band& band =
            report_.AddBand(report::BandKind::Detail,
                            "Danfe" + note_.key + "_" + std::to_string(number), kHeight - 0.5);
        // Only the very first sheet of the report goes without a page break; a later note, with
        // first_ false, breaks before its first sheet too.
        band.NewPage = !(first_ && k == 0);
        Sheet s(band, fit_);
        double y = 0;
        if (k == 0)
            y = Stub(s, note_, y);
        y = Header(s, note_, logo_, number, sheets, y);
        if (k == 0) {
            y = Recipient(s, note_, y);
            y = Invoice(s, note_, y);
            y = Taxes(s, note_, y);
            y = Transport(s, note_, y);
        }
        const Plan& plan = plans_[k];
        // The first sheet gets its table even for a note without items; a later sheet that carries
        // only text skips it, and y stays where the header ended for Continued().
        if (k == 0 || !plan.rows.empty())
            y = Products(s, plan, k, y);
        if (!plan.info.empty())
            Continued(s, plan.info, y);
        if (k == 0) {
            // These blocks hang from bottomTop_ and not from y, because the table's frame is
            // stretched down to 1 above them.
            double b = bottomTop_;
            if (note_.hasIssqn)
                b = Issqn(s, note_, b);
            Additional(s, info_, b, infoHeight_);
        }
    }

    double Products(Sheet& s, const Plan& plan, std::size_t k, double top) {
        s.Title("DADOS DOS PRODUTOS / SERVIÇOS", top);
        const double tableTop = top + 3;
        double bottom = BodyBottom(k);
        // With text to follow, the frame ends at the last item instead of the sheet's foot; the
        // sum is the same y from which Paginate() worked out the room for the text.
        if (!plan.info.empty()) {
            bottom = BodyTop(k);
            for (std::size_t i : plan.rows)
                bottom += rows_[i].height;
        }
        const double bodyTop = BodyTop(k);
        Marks(s, bodyTop, bottom);
        s.Frame(0, tableTop, kWidth, bottom - tableTop);
        s.HLine(0, tableTop + kTableHead, kWidth);
        if (const std::string text = Contingency(); !text.empty()) {
            s.Put(text, 0, tableTop + kTableHead + 0.9, kWidth, 7.5, true, Alignment::Center);
            s.HLine(0, bodyTop, kWidth);
        }
        const bool csosn = note_.issuerCrt == "1" || note_.issuerCrt == "4";
        double x = 0;
        for (std::size_t c = 0; c < kColumns; ++c) {
            if (c > 0) {
                s.VLine(x, tableTop, kTableHead, 0.4);
                s.VLine(x, bodyTop, bottom - bodyTop, 0.4);
            }
            // Just the caption changes with the regime; the cell comes from the item's cst either
            // way.
            const std::string caption = c == 3 && csosn ? "CSOSN" : kTable[c].caption;
            s.PutLines(caption, x + 0.3, tableTop + 0.6, kTable[c].width - 0.6, kCaptionSize, false,
                       Alignment::Center, 2);
            x += kTable[c].width;
        }
        const double lh = LineOfItems();
        double y = BodyTop(k);
        for (std::size_t n = 0; n < plan.rows.size(); ++n) {
            const Row& row = rows_[plan.rows[n]];
            x = 0;
            for (std::size_t c = 0; c < kColumns; ++c) {
                const double w = kTable[c].width;
                if (c == 0 || c == 1) {
                    double ly = y + 0.5;
                    for (const std::string& line : c == 0 ? row.code : row.description) {
                        s.Put(line, x + 0.6, ly, w - 1.2, kItemSize);
                        ly += lh;
                    }
                } else {
                    s.Put(row.cells[c], x + 0.6, y + 0.5, w - 1.2, kItemSize, false,
                          kTable[c].align);
                }
                x += w;
            }
            y += row.height;
            // A gray line parts two items; the last one has none below it.
            if (n + 1 < plan.rows.size())
                s.HLine(0, y, kWidth, 0.2, report::Color{160, 160, 160});
        }
        return bottom;
    }

    // The additional data that did not fit the first sheet's box.
    void Continued(Sheet& s, const std::vector<std::string>& lines, double top) {
        const double y = top + 1;
        s.Title("DADOS ADICIONAIS (CONTINUAÇÃO)", y);
        const double li = LineOfInfo();
        const double h = kInfoCaption + static_cast<double>(lines.size()) * li + kInfoPad;
        s.Frame(0, y + 3, kInfoWidth + 1.4, h);
        s.Put("INFORMAÇÕES COMPLEMENTARES", 0.7, y + 3.3, kInfoWidth, kCaptionSize);
        double at = y + 3 + kInfoCaption;
        for (const std::string& line : lines) {
            s.Put(line, 0.7, at, kInfoWidth, kInfoSize);
            at += li;
        }
    }

    // The homologation mark across the products area.
    void Marks(Sheet& s, double top, double bottom) {
        if (note_.tpAmb != "2")
            return;
        const report::Color gray{215, 215, 215};
        const std::pair<const char*, double> marks[] = {
            {"SEM VALOR FISCAL", 28}, {"NF-e EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO", 11}};
        double height = 0;
        for (const auto& [text, size] : marks)
            height += fit_.LineHeight(size, true) + 1;
        // Centred when there is room; in an area lower than the two lines together the mark starts
        // at the area's top instead of above it.
        double y = top + std::max(0.0, (bottom - top - height) / 2);
        for (const auto& [text, size] : marks) {
            if (report::Label* mark = s.Put(text, 0, y, kWidth, size, true, Alignment::Center))
                mark->Font.color = gray;
            y += fit_.LineHeight(size, true) + 1;
        }
    }

    // References, not copies: report, note and logo have to outlive the layout, which AddSheets()
    // ensures by running it as a temporary within one call.
    report::Report& report_;
    const Note& note_;
    const std::string& logo_;
    bool first_;
    TextFit fit_;
    std::vector<Row> rows_;
    std::vector<std::string> info_, rest_;
    double infoHeight_ = kMinInfo, bottomTop_ = kHeight, firstTableTop_ = 0;
    std::vector<Plan> plans_;
};

}  // namespace

void AddSheets(report::Report& r, const Note& note, const std::string& logo, bool first) {
    Layout(r, note, logo, first).Run();
}

}  // namespace velta::fiscalkit::danfe
