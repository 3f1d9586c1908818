#pragma once

// Conversions between the component model's values and Qt's: texts,
// colours, fonts, caret positions and keys.

#include <QColor>
#include <QFont>
#include <QString>

#include <string>

#include "platform/ui/Types.h"

namespace velta::ui::qt {

inline QString ToQ(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQ(const QString& text) {
    return text.toStdString();
}

// A caption without its accelerator marks ("&Sair" -> "Sair", "&&" -> "&"),
// for widgets that show the text as it is.
QString PlainCaption(const std::string& caption);

// The colour a control paints; system colours take the classic desktop
// values. Invalid for clNone and clDefault.
QColor ToQColor(Color color);

QFont ToQFont(const Font& font);
QColor FontColor(const Font& font);

// Multi-line texts: the model separates lines with CR LF, Qt with LF.
QString LinesToQ(const std::string& text);
std::string LinesFromQ(const QString& text);
// A caret position in characters of the model's text (CR LF counted as two)
// and the same position in the Qt text (LF only), both ways.
int CaretToQ(const std::string& modelText, int modelPos);
int CaretFromQ(const std::string& modelText, int qtPos);

// One key press as the model's keyboard takes it: the virtual key code
// (0 for characters without one), the shift state and the character it
// types (0 for none).
struct Keystroke {
    Word key = 0;
    ShiftState shift = 0;
    KeyChar ch = 0;
};
Keystroke TranslateKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// Keys that move within a widget without changing its value (arrows, Home,
// End, page keys): the widget handles them once the model let them pass.
bool IsNavigationKey(Word key);

}  // namespace velta::ui::qt
