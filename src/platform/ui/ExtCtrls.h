#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/ui/Control.h"

namespace velta::ui {

enum class BevelCut { bvNone, bvLowered, bvRaised, bvSpace };

// Delphi's TCustomPanel / TPanel.
class CustomPanel : public WinControl {
    VELTA_UI_CLASS("TCustomPanel")
public:
    explicit CustomPanel(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::Color;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetColor;
    using Control::SetFont;
    BevelCut BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(BevelCut v) { bevelOuter_ = v; }
    BevelCut BevelInner() const { return bevelInner_; }
    void SetBevelInner(BevelCut v) { bevelInner_ = v; }
    ui::Alignment Alignment() const { return alignment_; }
    void SetAlignment(ui::Alignment v) { alignment_ = v; }

private:
    BevelCut bevelOuter_ = BevelCut::bvRaised;
    BevelCut bevelInner_ = BevelCut::bvNone;
    ui::Alignment alignment_ = ui::Alignment::taCenter;
};

class Panel : public CustomPanel {
    VELTA_UI_CLASS("TPanel")
public:
    using CustomPanel::CustomPanel;
};

// Delphi's TScrollBox.
class ScrollBox : public WinControl {
    VELTA_UI_CLASS("TScrollBox")
public:
    explicit ScrollBox(Component* owner, std::string name = {});
    using Control::Color;
    using Control::SetColor;
};

enum class BevelShape {
    bsBox,
    bsFrame,
    bsTopLine,
    bsBottomLine,
    bsLeftLine,
    bsRightLine,
    bsSpacer
};
enum class BevelStyle { bsLowered, bsRaised };

// Delphi's TBevel: a line or frame; no caption, colour or font.
class Bevel : public Control {
    VELTA_UI_CLASS("TBevel")
public:
    explicit Bevel(Component* owner, std::string name = {});
    BevelShape Shape() const { return shape_; }
    void SetShape(BevelShape v) { shape_ = v; }
    BevelStyle Style() const { return style_; }
    void SetStyle(BevelStyle v) { style_ = v; }

protected:
    bool HasText() const override { return false; }

private:
    BevelShape shape_ = BevelShape::bsBox;
    BevelStyle style_ = BevelStyle::bsLowered;
};

enum class ShapeType { stRectangle, stSquare, stRoundRect, stRoundSquare, stEllipse, stCircle };

// Delphi's TShape: a figure filled with the brush colour.
class Shape : public Control {
    VELTA_UI_CLASS("TShape")
public:
    explicit Shape(Component* owner, std::string name = {});
    ShapeType ShapeKind() const { return shape_; }
    void SetShapeKind(ShapeType v) { shape_ = v; }
    ui::Color BrushColor() const { return brushColor_; }
    void SetBrushColor(ui::Color v);
    ui::Color PenColor() const { return penColor_; }
    void SetPenColor(ui::Color v);

protected:
    bool HasText() const override { return false; }

private:
    ShapeType shape_ = ShapeType::stRectangle;
    ui::Color brushColor_ = clWhite;
    ui::Color penColor_ = clBlack;
};

// A connection lamp (the serial-port kit's TComLed): a small circle, lit
// green while the signal it follows is on, dark otherwise; OnChange runs on
// every change of its state with the new state.
class ComLed : public Shape {
    VELTA_UI_CLASS("TComLed")
public:
    explicit ComLed(Component* owner, std::string name = {});
    bool State() const { return state_; }
    void SetState(bool on);

    std::function<void(Component* Sender, bool State)> OnChange;

private:
    bool state_ = false;
};

// Delphi's TImage: a picture kept as the bytes of its file.
class Image : public Control {
    VELTA_UI_CLASS("TImage")
public:
    explicit Image(Component* owner, std::string name = {});
    const std::string& Picture() const { return picture_; }
    void SetPicture(std::string bytes);
    // Reads the picture file; raises when it cannot be read.
    void LoadFromFile(const std::string& path);
    void ClearPicture() { SetPicture({}); }
    bool HasPicture() const { return !picture_.empty(); }
    bool Stretch() const { return stretch_; }
    void SetStretch(bool v) { stretch_ = v; }
    bool Center() const { return center_; }
    void SetCenter(bool v) { center_ = v; }
    bool Proportional() const { return proportional_; }
    void SetProportional(bool v) { proportional_ = v; }

protected:
    bool HasText() const override { return false; }

private:
    std::string picture_;
    bool stretch_ = false;
    bool center_ = false;
    bool proportional_ = false;
};

// Delphi's TSplitter.
class Splitter : public Control {
    VELTA_UI_CLASS("TSplitter")
public:
    explicit Splitter(Component* owner, std::string name = {});
    using Control::Color;
    using Control::SetColor;
    int MinSize() const { return minSize_; }
    void SetMinSize(int v) { minSize_ = v; }

protected:
    bool HasText() const override { return false; }

private:
    int minSize_ = 30;
};

// Delphi's TSpeedButton: a flat button with a glyph; a graphic control, so
// it never takes the focus. With a GroupIndex it stays down like a switch.
class SpeedButton : public Control {
    VELTA_UI_CLASS("TSpeedButton")
public:
    explicit SpeedButton(Component* owner, std::string name = {});
    using Control::Caption;
    using Control::Font;
    using Control::SetCaption;
    using Control::SetFont;
    bool Flat() const { return flat_; }
    void SetFlat(bool v) { flat_ = v; }
    // The glyph's picture name (an image of the library's image lists).
    const std::string& Glyph() const { return glyph_; }
    void SetGlyph(std::string v) { glyph_ = std::move(v); }
    int GroupIndex() const { return groupIndex_; }
    void SetGroupIndex(int v) { groupIndex_ = v; }
    bool Down() const { return down_; }
    void SetDown(bool v);
    bool AllowAllUp() const { return allowAllUp_; }
    void SetAllowAllUp(bool v) { allowAllUp_ = v; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool v) { transparent_ = v; }

    void MouseClick() override;
    bool Accelerator(KeyChar key) override;

private:
    bool flat_ = false;
    std::string glyph_;
    int groupIndex_ = 0;
    bool down_ = false;
    bool allowAllUp_ = false;
    bool transparent_ = true;
};

}  // namespace velta::ui
