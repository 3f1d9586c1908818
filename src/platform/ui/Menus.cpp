#include "platform/ui/Menus.h"

#include <algorithm>

namespace velta::ui {

MenuItem::MenuItem(Component* owner, std::string name, std::string caption, ShortCutValue shortCut)
    : Component(owner, std::move(name)), caption_(std::move(caption)), shortCut_(shortCut) {}

MenuItem::~MenuItem() {
    for (MenuItem* item : items_)
        item->parent_ = nullptr;
    if (parent_ != nullptr)
        parent_->Remove(this);
}

void MenuItem::Add(MenuItem* item) {
    if (item == nullptr || item == this)
        return;
    if (item->parent_ != nullptr)
        item->parent_->Remove(item);
    item->parent_ = this;
    items_.push_back(item);
}

void MenuItem::Remove(MenuItem* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it == items_.end())
        return;
    items_.erase(it);
    item->parent_ = nullptr;
}

void MenuItem::Click() {
    if (enabled_ && OnClick)
        OnClick(this);
}

MenuItem* MenuItem::FindShortCut(ShortCutValue shortCut) {
    if (!enabled_)
        return nullptr;
    for (MenuItem* item : items_) {
        if (!item->enabled_)
            continue;
        if (item->shortCut_ == shortCut && item->items_.empty())
            return item;
        if (MenuItem* inner = item->FindShortCut(shortCut))
            return inner;
    }
    return nullptr;
}

bool MenuItem::SetTranslatedText(TextProperty property, const std::string& value) {
    if (property == TextProperty::Caption)
        caption_ = value;
    else if (property == TextProperty::Hint)
        hint_ = value;
    else
        return false;
    return true;
}

Menu::Menu(Component* owner, std::string name)
    : Component(owner, std::move(name)), root_(nullptr) {}

bool Menu::IsShortCut(Word key, ShiftState shift) {
    const ShortCutValue sc = ShortCut(key, shift);
    if (sc == 0)
        return false;
    MenuItem* item = root_.FindShortCut(sc);
    if (item == nullptr)
        return false;
    item->Click();
    return true;
}

void PopupMenu::Popup(Component* forComponent) {
    popupComponent_ = forComponent;
    if (OnPopup)
        OnPopup(this);
}

}  // namespace velta::ui
