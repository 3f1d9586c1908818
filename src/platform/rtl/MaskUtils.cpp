#include "platform/rtl/MaskUtils.h"

#include <vector>

#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Utf8.h"

namespace velta::rtl {
namespace {

struct MaskItem {
    bool literal = false;
    std::string text;    // the literal
    int caseChange = 0;  // 1 upper, -1 lower
};

bool IsMaskCharacter(char c) {
    return std::string_view("09#LlAaCc&").find(c) != std::string_view::npos;
}

std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t start = pos;
        DecodeUtf8(text, pos);
        out.emplace_back(text.substr(start, pos - start));
    }
    return out;
}

}  // namespace

std::string FormatMaskText(std::string_view mask, std::string_view value) {
    // The three fields: the mask, whether literals are saved, the blank.
    std::string_view edit = mask;
    bool literalsSaved = true;
    std::string blank = " ";
    if (const auto first = mask.find(';'); first != std::string_view::npos) {
        edit = mask.substr(0, first);
        std::string_view rest = mask.substr(first + 1);
        const auto second = rest.find(';');
        const std::string_view saved = rest.substr(0, second);
        literalsSaved = saved != "0";
        if (second != std::string_view::npos && second + 1 < rest.size())
            blank = std::string(rest.substr(second + 1, 1));
    }
    bool reverse = false;
    std::vector<MaskItem> items;
    int caseChange = 0;
    for (std::size_t i = 0; i < edit.size(); ++i) {
        const char c = edit[i];
        if (c == '!') {
            reverse = true;
        } else if (c == '>') {
            caseChange = 1;
        } else if (c == '<') {
            caseChange = (i + 1 < edit.size() && edit[i + 1] == '>') ? 0 : -1;
            if (caseChange == 0)
                ++i;
        } else if (c == '\\' && i + 1 < edit.size()) {
            items.push_back({true, std::string(1, edit[++i]), 0});
        } else if (IsMaskCharacter(c)) {
            items.push_back({false, {}, caseChange});
        } else {
            items.push_back({true, std::string(1, c), 0});
        }
    }
    std::vector<std::string> chars = Characters(value);
    if (literalsSaved) {
        // The value carries the literals: keep only what fills a position.
        std::vector<std::string> typed;
        std::size_t k = 0;
        for (const MaskItem& item : items) {
            if (k >= chars.size())
                break;
            if (item.literal) {
                if (chars[k] == item.text)
                    ++k;
            } else {
                typed.push_back(chars[k++]);
            }
        }
        chars = std::move(typed);
    }
    std::size_t positions = 0;
    for (const MaskItem& item : items)
        if (!item.literal)
            ++positions;
    std::vector<std::string> fill(positions, blank);
    if (reverse) {
        const std::size_t n = std::min(positions, chars.size());
        for (std::size_t i = 0; i < n; ++i)
            fill[positions - n + i] = chars[chars.size() - n + i];
    } else {
        for (std::size_t i = 0; i < positions && i < chars.size(); ++i)
            fill[i] = chars[i];
    }
    std::string out;
    std::size_t k = 0;
    for (const MaskItem& item : items) {
        if (item.literal) {
            out += item.text;
            continue;
        }
        const std::string& c = fill[k++];
        out += item.caseChange > 0 ? AnsiUpperCase(c) : item.caseChange < 0 ? AnsiLowerCase(c) : c;
    }
    return out;
}

}  // namespace velta::rtl
