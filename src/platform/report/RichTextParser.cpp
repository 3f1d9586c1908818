#include "platform/report/RichTextParser.h"

#include <cctype>
#include <cstdlib>

#include "platform/rtl/Encoding.h"
#include "platform/rtl/Utf8.h"

namespace velta::report {
namespace {

struct CharFormat {
    bool bold = false, italic = false, underline = false;
    double size = 0;
    int color = 0;  // index into the colour table; 0 is the default
    bool operator==(const CharFormat&) const = default;
};

struct GroupState {
    CharFormat format;
    bool skip = false;  // an ignored destination
    bool colorTable = false;
    int unicodeSkip = 1;  // \uc
};

class RtfReader {
public:
    explicit RtfReader(std::string_view rtf) : rtf_(rtf) { paragraphs_.emplace_back(); }

    std::vector<RichParagraph> Read() {
        std::vector<GroupState> stack{GroupState{}};
        while (pos_ < rtf_.size()) {
            char c = rtf_[pos_++];
            if (c == '{') {
                stack.push_back(stack.back());
            } else if (c == '}') {
                if (stack.size() > 1) {
                    stack.pop_back();
                }
            } else if (c == '\\') {
                Control(stack);
            } else if (c != '\r' && c != '\n') {
                Text(stack.back(), std::string(1, c));
            }
        }
        return std::move(paragraphs_);
    }

private:
    void Control(std::vector<GroupState>& stack) {
        GroupState& state = stack.back();
        if (pos_ >= rtf_.size()) {
            return;
        }
        char c = rtf_[pos_];
        if (!std::isalpha(static_cast<unsigned char>(c))) {
            ++pos_;
            switch (c) {
                case '\'': {
                    std::string hex(rtf_.substr(pos_, 2));
                    pos_ += hex.size();
                    char byte = static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
                    Text(state, rtl::Win1252ToUtf8(std::string_view(&byte, 1)));
                    break;
                }
                case '*':
                    state.skip = true;
                    break;
                case '~':
                    Text(state, " ");
                    break;
                case '_':
                    Text(state, "-");
                    break;
                case '\r':
                case '\n':
                    Paragraph();
                    break;
                case '\\':
                case '{':
                case '}':
                    Text(state, std::string(1, c));
                    break;
                default:
                    break;  // optional hyphen and other symbols print nothing
            }
            return;
        }
        std::size_t start = pos_;
        while (pos_ < rtf_.size() && std::isalpha(static_cast<unsigned char>(rtf_[pos_]))) {
            ++pos_;
        }
        const std::string_view word = rtf_.substr(start, pos_ - start);
        bool hasParam = false;
        long param = 0;
        std::size_t digits = pos_;
        if (digits < rtf_.size() && rtf_[digits] == '-') {
            ++digits;
        }
        if (digits < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[digits]))) {
            while (digits < rtf_.size() && std::isdigit(static_cast<unsigned char>(rtf_[digits]))) {
                ++digits;
            }
            param = std::strtol(std::string(rtf_.substr(pos_, digits - pos_)).c_str(), nullptr, 10);
            hasParam = true;
            pos_ = digits;
        }
        if (pos_ < rtf_.size() && rtf_[pos_] == ' ') {
            ++pos_;
        }
        Word(state, word, hasParam, param);
    }

    void Word(GroupState& state, std::string_view word, bool hasParam, long param) {
        CharFormat& f = state.format;
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl" || word == "stylesheet" || word == "info" || word == "pict" ||
            word == "header" || word == "footer" || word == "object" || word == "filetbl") {
            state.skip = true;
        } else if (word == "colortbl") {
            state.colorTable = true;
            colors_.clear();  // entry 0, before the first ";", is the default colour
        } else if (word == "red" || word == "green" || word == "blue") {
            if (state.colorTable) {
                auto v = static_cast<std::uint8_t>(param);
                Color& c = pending_;
                (word == "red" ? c.r : word == "green" ? c.g : c.b) = v;
            }
        } else if (word == "b") {
            f.bold = on;
        } else if (word == "i") {
            f.italic = on;
        } else if (word == "ul") {
            f.underline = on;
        } else if (word == "ulnone") {
            f.underline = false;
        } else if (word == "plain") {
            f = CharFormat{};
        } else if (word == "fs") {
            f.size = static_cast<double>(param) / 2.0;
        } else if (word == "cf") {
            f.color = static_cast<int>(param);
        } else if (word == "par" || word == "line") {
            if (!state.skip) {
                Paragraph();
            }
        } else if (word == "tab") {
            Text(state, "    ");
        } else if (word == "pard" || word == "ql" || word == "qj") {
            alignment_ = Alignment::Left;
            paragraphs_.back().alignment = alignment_;
        } else if (word == "qc" || word == "qr") {
            alignment_ = word == "qc" ? Alignment::Center : Alignment::Right;
            paragraphs_.back().alignment = alignment_;
        } else if (word == "uc") {
            state.unicodeSkip = static_cast<int>(param);
        } else if (word == "u") {
            std::string utf8;
            rtl::AppendUtf8(utf8, static_cast<char32_t>(param < 0 ? param + 65536 : param));
            Text(state, utf8);
            SkipReplacement(state.unicodeSkip);
        }
    }

    // The characters that stand in for a \u character in older readers.
    void SkipReplacement(int count) {
        for (int i = 0; i < count && pos_ < rtf_.size(); ++i) {
            if (rtf_[pos_] == '\\' && pos_ + 1 < rtf_.size() && rtf_[pos_ + 1] == '\'') {
                pos_ += 4;
            } else if (rtf_[pos_] == '{' || rtf_[pos_] == '}' || rtf_[pos_] == '\\') {
                break;
            } else {
                ++pos_;
            }
        }
    }

    void Text(GroupState& state, const std::string& text) {
        if (state.colorTable) {
            if (text == ";") {
                colors_.push_back(pending_);
                pending_ = Color{};
            }
            return;
        }
        if (state.skip) {
            return;
        }
        RichParagraph& p = paragraphs_.back();
        if (p.spans.empty() || !(format_ == state.format)) {
            RichSpan span;
            span.bold = state.format.bold;
            span.italic = state.format.italic;
            span.underline = state.format.underline;
            span.size = state.format.size;
            if (state.format.color > 0 &&
                static_cast<std::size_t>(state.format.color) < colors_.size()) {
                span.hasColor = true;
                span.color = colors_[static_cast<std::size_t>(state.format.color)];
            }
            p.spans.push_back(std::move(span));
            format_ = state.format;
        }
        p.spans.back().text += text;
    }

    void Paragraph() {
        paragraphs_.emplace_back();
        paragraphs_.back().alignment = alignment_;
        format_ = CharFormat{};
    }

    std::string_view rtf_;
    std::size_t pos_ = 0;
    std::vector<RichParagraph> paragraphs_;
    std::vector<Color> colors_{Color{}};
    Color pending_;
    CharFormat format_;
    Alignment alignment_ = Alignment::Left;
};

}  // namespace

std::vector<RichParagraph> ParseRichText(std::string_view source) {
    if (source.substr(0, 5) == "{\\rtf") {
        std::vector<RichParagraph> paragraphs = RtfReader(source).Read();
        // The closing \par of most writers leaves an empty last paragraph.
        if (paragraphs.size() > 1 && paragraphs.back().spans.empty()) {
            paragraphs.pop_back();
        }
        return paragraphs;
    }
    std::vector<RichParagraph> paragraphs;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = source.find('\n', start);
        std::string_view line =
            source.substr(start, end == std::string_view::npos ? end : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        RichParagraph p;
        p.spans.emplace_back();
        p.spans.back().text = std::string(line);
        paragraphs.push_back(std::move(p));
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    return paragraphs;
}

}  // namespace velta::report
