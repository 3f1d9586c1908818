#include "platform/ui/Types.h"

#include <cctype>
#include <utility>

namespace velta::ui {

namespace {

struct KeyName {
    Word key;
    const char* name;
};

constexpr KeyName kKeyNames[] = {
    {VK_BACK, "BkSp"},   {VK_TAB, "Tab"},    {VK_RETURN, "Enter"}, {VK_ESCAPE, "Esc"},
    {VK_SPACE, "Space"}, {VK_PRIOR, "PgUp"}, {VK_NEXT, "PgDn"},    {VK_END, "End"},
    {VK_HOME, "Home"},   {VK_LEFT, "Left"},  {VK_UP, "Up"},        {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},   {VK_INSERT, "Ins"}, {VK_DELETE, "Del"},
};

std::string KeyText(Word key) {
    for (const auto& k : kKeyNames) {
        if (k.key == key)
            return k.name;
    }
    if (key >= VK_F1 && key <= VK_F12)
        return "F" + std::to_string(key - VK_F1 + 1);
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'))
        return std::string(1, static_cast<char>(key));
    return {};
}

bool SameText(const std::string& a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return i == a.size() && b[i] == '\0';
}

}  // namespace

ShortCutValue ShortCut(Word key, ShiftState shift) {
    if ((key & 0xFF00) != 0 || key == 0)
        return 0;
    ShortCutValue result = key;
    if (shift & ssShift)
        result |= scShift;
    if (shift & ssCtrl)
        result |= scCtrl;
    if (shift & ssAlt)
        result |= scAlt;
    return result;
}

ShortCutValue TextToShortCut(const std::string& text) {
    ShortCutValue mods = 0;
    std::string rest = text;
    const std::pair<const char*, ShortCutValue> prefixes[] = {
        {"Shift+", scShift}, {"Ctrl+", scCtrl}, {"Alt+", scAlt}};
    for (bool again = true; again;) {
        again = false;
        for (const auto& [prefix, bit] : prefixes) {
            const std::string p = prefix;
            if (rest.size() > p.size() && SameText(rest.substr(0, p.size()), prefix)) {
                mods |= bit;
                rest = rest.substr(p.size());
                again = true;
            }
        }
    }
    for (const auto& k : kKeyNames) {
        if (SameText(rest, k.name))
            return mods | k.key;
    }
    if (SameText(rest, "Return"))
        return mods | VK_RETURN;
    if (SameText(rest, "Escape"))
        return mods | VK_ESCAPE;
    if (SameText(rest, "Delete"))
        return mods | VK_DELETE;
    if (SameText(rest, "Insert"))
        return mods | VK_INSERT;
    if (rest.size() >= 2 && (rest[0] == 'F' || rest[0] == 'f')) {
        int n = 0;
        for (std::size_t i = 1; i < rest.size(); ++i) {
            if (!std::isdigit(static_cast<unsigned char>(rest[i])))
                return 0;
            n = n * 10 + (rest[i] - '0');
        }
        if (n >= 1 && n <= 12)
            return mods | static_cast<Word>(VK_F1 + n - 1);
        return 0;
    }
    if (rest.size() == 1 && std::isalnum(static_cast<unsigned char>(rest[0])))
        return mods | static_cast<Word>(std::toupper(static_cast<unsigned char>(rest[0])));
    return 0;
}

std::string ShortCutToText(ShortCutValue shortCut) {
    const std::string key = KeyText(shortCut & 0xFF);
    if (key.empty())
        return {};
    std::string result;
    if (shortCut & scShift)
        result += "Shift+";
    if (shortCut & scCtrl)
        result += "Ctrl+";
    if (shortCut & scAlt)
        result += "Alt+";
    return result + key;
}

}  // namespace velta::ui
