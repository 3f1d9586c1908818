#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace velta::ui {

class Component;
class Control;

// Delphi's TColor: 0x00BBGGRR for plain colours; system colours carry 0xFF in
// the high byte and the system colour index in the low byte.
using Color = std::int32_t;

constexpr Color RGB(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

constexpr Color clBlack = 0x000000;
constexpr Color clMaroon = 0x000080;
constexpr Color clGreen = 0x008000;
constexpr Color clOlive = 0x008080;
constexpr Color clNavy = 0x800000;
constexpr Color clPurple = 0x800080;
constexpr Color clTeal = 0x808000;
constexpr Color clGray = 0x808080;
constexpr Color clSilver = 0xC0C0C0;
constexpr Color clRed = 0x0000FF;
constexpr Color clLime = 0x00FF00;
constexpr Color clYellow = 0x00FFFF;
constexpr Color clBlue = 0xFF0000;
constexpr Color clFuchsia = 0xFF00FF;
constexpr Color clAqua = 0xFFFF00;
constexpr Color clWhite = 0xFFFFFF;
constexpr Color clNone = 0x1FFFFFFF;
constexpr Color clDefault = 0x20000000;
constexpr Color SystemColor(int index) {
    return static_cast<Color>(0xFF000000u | unsigned(index));
}
constexpr Color clScrollBar = SystemColor(0);
constexpr Color clBackground = SystemColor(1);
constexpr Color clMenu = SystemColor(4);
constexpr Color clWindow = SystemColor(5);
constexpr Color clWindowFrame = SystemColor(6);
constexpr Color clMenuText = SystemColor(7);
constexpr Color clWindowText = SystemColor(8);
constexpr Color clInactiveBorder = SystemColor(11);
constexpr Color clHighlight = SystemColor(13);
constexpr Color clHighlightText = SystemColor(14);
constexpr Color clBtnFace = SystemColor(15);
constexpr Color clGrayText = SystemColor(17);
constexpr Color clInfoBk = SystemColor(24);

// Font style bits (Delphi's TFontStyles).
enum FontStyle : unsigned { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
using FontStyles = unsigned;

struct Font {
    std::string Name = "MS Sans Serif";
    int Size = 8;
    FontStyles Style = 0;
    Color FontColor = clWindowText;
    bool operator==(const Font&) const = default;
};

enum class Align { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum class Alignment { taLeftJustify, taRightJustify, taCenter };

// Keyboard: Delphi's virtual key codes (Word) and shift state.
using Word = std::uint16_t;
// A typed character (one Unicode code point), Delphi's Char of OnKeyPress.
using KeyChar = char32_t;

enum ShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using ShiftState = unsigned;

constexpr Word VK_BACK = 0x08;
constexpr Word VK_TAB = 0x09;
constexpr Word VK_RETURN = 0x0D;
constexpr Word VK_SHIFT = 0x10;
constexpr Word VK_CONTROL = 0x11;
constexpr Word VK_MENU = 0x12;
constexpr Word VK_ESCAPE = 0x1B;
constexpr Word VK_SPACE = 0x20;
constexpr Word VK_PRIOR = 0x21;
constexpr Word VK_NEXT = 0x22;
constexpr Word VK_END = 0x23;
constexpr Word VK_HOME = 0x24;
constexpr Word VK_LEFT = 0x25;
constexpr Word VK_UP = 0x26;
constexpr Word VK_RIGHT = 0x27;
constexpr Word VK_DOWN = 0x28;
constexpr Word VK_INSERT = 0x2D;
constexpr Word VK_DELETE = 0x2E;
constexpr Word VK_F1 = 0x70;
constexpr Word VK_F2 = 0x71;
constexpr Word VK_F3 = 0x72;
constexpr Word VK_F4 = 0x73;
constexpr Word VK_F5 = 0x74;
constexpr Word VK_F6 = 0x75;
constexpr Word VK_F7 = 0x76;
constexpr Word VK_F8 = 0x77;
constexpr Word VK_F9 = 0x78;
constexpr Word VK_F10 = 0x79;
constexpr Word VK_F11 = 0x7A;
constexpr Word VK_F12 = 0x7B;

// Delphi's TShortCut: the key code in the low byte plus modifier bits.
using ShortCutValue = Word;
constexpr ShortCutValue scShift = 0x2000;
constexpr ShortCutValue scCtrl = 0x4000;
constexpr ShortCutValue scAlt = 0x8000;
ShortCutValue ShortCut(Word key, ShiftState shift);
// "Ctrl+F", "Alt+F4", "Esc", "Ins", "Ctrl+Del", "F9", "Alt+Enter"; 0 for an unknown text.
ShortCutValue TextToShortCut(const std::string& text);
std::string ShortCutToText(ShortCutValue shortCut);

// Modal results (the values equal the Windows button ids IDOK ... IDNO).
using ModalResult = int;
constexpr ModalResult mrNone = 0;
constexpr ModalResult mrOk = 1;
constexpr ModalResult mrCancel = 2;
constexpr ModalResult mrAbort = 3;
constexpr ModalResult mrRetry = 4;
constexpr ModalResult mrIgnore = 5;
constexpr ModalResult mrYes = 6;
constexpr ModalResult mrNo = 7;
constexpr ModalResult mrClose = 8;
constexpr ModalResult mrAll = 12;
constexpr ModalResult mrNoToAll = 13;
constexpr ModalResult mrYesToAll = 14;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// Cursors (Screen.Cursor).
using Cursor = int;
constexpr Cursor crDefault = 0;
constexpr Cursor crArrow = -2;
constexpr Cursor crHourGlass = -11;
constexpr Cursor crNo = -18;
constexpr Cursor crSQLWait = -17;
constexpr Cursor crHandPoint = -21;

// Events, as the screens bind them.
using NotifyEvent = std::function<void(Component* Sender)>;
using KeyEvent = std::function<void(Component* Sender, Word& Key, ShiftState Shift)>;
using KeyPressEvent = std::function<void(Component* Sender, KeyChar& Key)>;

// Binds a method of a form (or any object) as a notify event:
// B_Sair.OnClick = Bind(this, &TF_X::B_SairClick). A virtual method binds
// virtually, as a form definition binds the most derived handler.
template <class C>
NotifyEvent Bind(C* object, void (C::*method)(Component*)) {
    return [object, method](Component* sender) { (object->*method)(sender); };
}
template <class C>
KeyEvent Bind(C* object, void (C::*method)(Component*, Word&, ShiftState)) {
    return [object, method](Component* s, Word& k, ShiftState sh) { (object->*method)(s, k, sh); };
}
template <class C>
KeyPressEvent Bind(C* object, void (C::*method)(Component*, KeyChar&)) {
    return [object, method](Component* s, KeyChar& k) { (object->*method)(s, k); };
}

}  // namespace velta::ui
