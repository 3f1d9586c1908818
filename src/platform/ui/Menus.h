#pragma once

#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Types.h"

namespace velta::ui {

// Delphi's TMenuItem: caption, shortcut, states and sub-items.
class MenuItem : public Component {
    VELTA_UI_CLASS("TMenuItem")
public:
    explicit MenuItem(Component* owner, std::string name = {}, std::string caption = {},
                      ShortCutValue shortCut = 0);
    ~MenuItem() override;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }
    const std::string& Hint() const { return hint_; }
    void SetHint(std::string hint) { hint_ = std::move(hint); }
    ShortCutValue ShortCut() const { return shortCut_; }
    void SetShortCut(ShortCutValue v) { shortCut_ = v; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v) { enabled_ = v; }
    bool Visible() const { return visible_; }
    void SetVisible(bool v) { visible_ = v; }
    bool Checked() const { return checked_; }
    void SetChecked(bool v) { checked_ = v; }
    // A separator is an item whose caption is "-".
    bool IsLine() const { return caption_ == "-"; }

    MenuItem* ParentItem() const { return parent_; }
    int Count() const { return static_cast<int>(items_.size()); }
    MenuItem* Items(int index) const { return items_.at(index); }
    void Add(MenuItem* item);
    void Remove(MenuItem* item);

    // Runs OnClick when the item is enabled.
    virtual void Click();
    // The enabled item of this tree with that shortcut, or null.
    MenuItem* FindShortCut(ShortCutValue shortCut);

    bool SetTranslatedText(TextProperty property, const std::string& value) override;

    NotifyEvent OnClick;

private:
    std::string caption_;
    std::string hint_;
    ShortCutValue shortCut_ = 0;
    bool enabled_ = true;
    bool visible_ = true;
    bool checked_ = false;
    MenuItem* parent_ = nullptr;
    std::vector<MenuItem*> items_;
};

// Delphi's TMenu: the root of a tree of items.
class Menu : public Component {
    VELTA_UI_CLASS("TMenu")
public:
    explicit Menu(Component* owner, std::string name = {});
    MenuItem& Items() { return root_; }
    // Adds an item at the top level (menu.Add(&Sair1)).
    void Add(MenuItem* item) { root_.Add(item); }
    // Clicks the enabled item with that shortcut; false when none has it.
    bool IsShortCut(Word key, ShiftState shift);

private:
    MenuItem root_;
};

class MainMenu : public Menu {
    VELTA_UI_CLASS("TMainMenu")
public:
    using Menu::Menu;
};

class PopupMenu : public Menu {
    VELTA_UI_CLASS("TPopupMenu")
public:
    using Menu::Menu;
    // The control whose menu was opened last (Delphi's PopupComponent).
    Component* PopupComponent() const { return popupComponent_; }
    // Opens the menu for a control (the backend shows it; headless tests
    // then click an item).
    void Popup(Component* forComponent);
    NotifyEvent OnPopup;

private:
    Component* popupComponent_ = nullptr;
};

}  // namespace velta::ui
