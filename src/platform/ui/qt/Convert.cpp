#include "platform/ui/qt/Convert.h"

#include <algorithm>

#include "platform/rtl/Utf8.h"

namespace velta::ui::qt {

QString PlainCaption(const std::string& caption) {
    QString out;
    const QString text = ToQ(caption);
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QColor ToQColor(Color color) {
    if (color == clNone || color == clDefault)
        return {};
    const auto bits = static_cast<std::uint32_t>(color);
    if ((bits & 0xFF000000u) == 0xFF000000u) {
        switch (bits & 0xFF) {
            case 1:  // background
                return QColor(0x3A, 0x6E, 0xA5);
            case 5:  // window
                return QColor(Qt::white);
            case 6:  // window frame
            case 7:  // menu text
            case 8:  // window text
                return QColor(Qt::black);
            case 13:  // highlight
                return QColor(0x00, 0x78, 0xD7);
            case 14:  // highlight text
                return QColor(Qt::white);
            case 17:  // gray text
                return QColor(0x6D, 0x6D, 0x6D);
            case 24:  // info background
                return QColor(0xFF, 0xFF, 0xE1);
            default:  // button face, menu, scroll bar ...
                return QColor(0xF0, 0xF0, 0xF0);
        }
    }
    return QColor(static_cast<int>(bits & 0xFF), static_cast<int>((bits >> 8) & 0xFF),
                  static_cast<int>((bits >> 16) & 0xFF));
}

QFont ToQFont(const Font& font) {
    QFont out(ToQ(font.Name));
    out.setPointSize(std::max(1, font.Size));
    out.setBold((font.Style & fsBold) != 0);
    out.setItalic((font.Style & fsItalic) != 0);
    out.setUnderline((font.Style & fsUnderline) != 0);
    out.setStrikeOut((font.Style & fsStrikeOut) != 0);
    return out;
}

QColor FontColor(const Font& font) {
    const QColor color = ToQColor(font.FontColor);
    return color.isValid() ? color : QColor(Qt::black);
}

QString LinesToQ(const std::string& text) {
    QString out = ToQ(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out;
}

std::string LinesFromQ(const QString& text) {
    QString out = text;
    out.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return FromQ(out);
}

namespace {

// The model's characters (code points) of `text`, with CR marked.
std::vector<bool> CarriageReturns(const std::string& text) {
    std::vector<bool> marks;
    for (std::size_t i = 0; i < text.size();) {
        const char32_t ch = rtl::DecodeUtf8(text, i);
        marks.push_back(ch == U'\r');
    }
    return marks;
}

}  // namespace

int CaretToQ(const std::string& modelText, int modelPos) {
    const std::vector<bool> cr = CarriageReturns(modelText);
    int pos = 0;
    for (int i = 0; i < modelPos && i < static_cast<int>(cr.size()); ++i) {
        if (!cr[i])
            ++pos;
    }
    return pos;
}

int CaretFromQ(const std::string& modelText, int qtPos) {
    const std::vector<bool> cr = CarriageReturns(modelText);
    int seen = 0, i = 0;
    for (; i < static_cast<int>(cr.size()) && seen < qtPos; ++i) {
        if (!cr[i])
            ++seen;
    }
    return i;
}

Keystroke TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
    Keystroke out;
    if (modifiers & Qt::ShiftModifier)
        out.shift |= ssShift;
    if (modifiers & Qt::ControlModifier)
        out.shift |= ssCtrl;
    if (modifiers & Qt::AltModifier)
        out.shift |= ssAlt;
    const bool ctrl = (out.shift & ssCtrl) != 0, alt = (out.shift & ssAlt) != 0;

    struct Pair {
        int qt;
        Word vk;
    };
    static const Pair named[] = {
        {Qt::Key_Return, VK_RETURN},   {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Escape, VK_ESCAPE},
        {Qt::Key_Tab, VK_TAB},         {Qt::Key_Backtab, VK_TAB},   {Qt::Key_Backspace, VK_BACK},
        {Qt::Key_Delete, VK_DELETE},   {Qt::Key_Insert, VK_INSERT}, {Qt::Key_Home, VK_HOME},
        {Qt::Key_End, VK_END},         {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Left, VK_LEFT},       {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Up, VK_UP},
        {Qt::Key_Down, VK_DOWN},       {Qt::Key_Space, VK_SPACE},   {Qt::Key_Shift, VK_SHIFT},
        {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU}};
    for (const Pair& p : named) {
        if (p.qt == qtKey)
            out.key = p.vk;
    }
    if (qtKey == Qt::Key_Backtab)
        out.shift |= ssShift;
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12)
        out.key = static_cast<Word>(VK_F1 + (qtKey - Qt::Key_F1));
    if ((qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) || (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9))
        out.key = static_cast<Word>(qtKey);

    if (out.key == VK_RETURN || out.key == VK_ESCAPE || out.key == VK_BACK) {
        out.ch = alt ? 0 : out.key;
    } else if (ctrl && !alt && qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) {
        out.ch = static_cast<KeyChar>(qtKey - Qt::Key_A + 1);
    } else if (!ctrl && !alt && out.key != VK_TAB && !text.isEmpty()) {
        const char32_t ch = text.toUcs4().value(0);
        if (ch >= 32 && ch != 127)
            out.ch = ch;
    }
    return out;
}

bool IsNavigationKey(Word key) {
    switch (key) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_HOME:
        case VK_END:
        case VK_PRIOR:
        case VK_NEXT:
            return true;
        default:
            return false;
    }
}

}  // namespace velta::ui::qt
