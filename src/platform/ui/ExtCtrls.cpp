#include "platform/ui/ExtCtrls.h"

#include <fstream>
#include <iterator>

namespace velta::ui {

CustomPanel::CustomPanel(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(185, 41);
}

ScrollBox::ScrollBox(Component* owner, std::string name) : WinControl(owner, std::move(name)) {
    SetDefaultSize(185, 41);
}

Bevel::Bevel(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(50, 50);
}

Shape::Shape(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(65, 65);
}

void Shape::SetBrushColor(ui::Color v) {
    brushColor_ = v;
    Changed("Brush");
}

void Shape::SetPenColor(ui::Color v) {
    penColor_ = v;
    Changed("Pen");
}

ComLed::ComLed(Component* owner, std::string name) : Shape(owner, std::move(name)) {
    SetDefaultSize(14, 14);
    SetShapeKind(ShapeType::stCircle);
    SetBrushColor(clGreen);
    SetPenColor(clGray);
}

void ComLed::SetState(bool on) {
    if (on == state_)
        return;
    state_ = on;
    SetBrushColor(on ? clLime : clGreen);
    if (OnChange)
        OnChange(this, on);
}

Image::Image(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(105, 105);
}

void Image::SetPicture(std::string bytes) {
    picture_ = std::move(bytes);
    Changed("Picture");
}

void Image::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw EInvalidOperation("Cannot open file \"" + path + "\"");
    SetPicture(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
}

Splitter::Splitter(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(3, 100);
}

SpeedButton::SpeedButton(Component* owner, std::string name) : Control(owner, std::move(name)) {
    SetDefaultSize(23, 22);
}

void SpeedButton::SetDown(bool v) {
    if (v == down_)
        return;
    down_ = v;
    Changed("Down");
    if (v && groupIndex_ != 0 && Parent() != nullptr) {
        for (Control* sibling : Parent()->ControlList()) {
            auto* other = dynamic_cast<SpeedButton*>(sibling);
            if (other != nullptr && other != this && other->groupIndex_ == groupIndex_)
                other->SetDown(false);
        }
    }
}

bool SpeedButton::Accelerator(KeyChar key) {
    if (!HasAccelerator(key))
        return false;
    MouseClick();
    return true;
}

void SpeedButton::MouseClick() {
    if (groupIndex_ != 0)
        SetDown(allowAllUp_ ? !down_ : true);
    Click();
}

}  // namespace velta::ui
