#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "platform/i18n/LangDispatcher.h"
#include "platform/ui/Component.h"

namespace velta::i18n {

// A text in the three languages (Portuguese, Spanish, English); an empty
// Spanish or English text falls back to the Portuguese one.
struct Texts {
    std::string pt;
    std::string es;
    std::string en;
    const std::string& In(int language) const;
};

// A form's translation table (TsiLang): captions, hints and item lists of
// the form's components by component name (the form itself by its own name
// or by ""), and message texts by id ("IDS_0"). Attached to a dispatcher, it
// follows the dispatcher's language and switches the form's texts when the
// language changes; it applies itself once the form is constructed.
class Translation : public ui::Component {
    VELTA_UI_CLASS("TsiLang")
public:
    explicit Translation(ui::Component* owner, std::string name = {},
                         LangDispatcher* dispatcher = &i18n::Dispatcher());
    ~Translation() override;

    void AddCaption(const std::string& componentName, Texts texts);
    void AddHint(const std::string& componentName, Texts texts);
    void AddItems(const std::string& componentName, std::array<std::vector<std::string>, 3> items);
    void AddMessage(const std::string& id, Texts texts);

    // The message in the active language ("" for an unknown id).
    std::string GetText(const std::string& id) const;
    // The message in the active language, or `fallback` for an unknown id.
    std::string GetTextOrDefault(const std::string& id, const std::string& fallback = {}) const;

    // The dispatcher's language while attached; the table's own otherwise.
    int ActiveLanguage() const;
    void SetActiveLanguage(int language);
    LangDispatcher* Dispatcher() const { return dispatcher_; }
    void SetDispatcher(LangDispatcher* dispatcher);

    // Sets the texts of the active language on the owner's components.
    // Components that are not found are passed by.
    void Translate();
    void Loaded() override { Translate(); }

private:
    friend class LangDispatcher;
    ui::Component* Target(const std::string& componentName) const;

    LangDispatcher* dispatcher_ = nullptr;
    int language_ = Portuguese;
    std::vector<std::pair<std::string, Texts>> captions_;
    std::vector<std::pair<std::string, Texts>> hints_;
    std::vector<std::pair<std::string, std::array<std::vector<std::string>, 3>>> items_;
    std::map<std::string, Texts> messages_;
};

// The translator of the grid and editor kit's own texts (cxLocalizer): reads
// a translation file of sections, one per language ("[Language]" followed by
// "NAME=text" lines), and, once active, answers the text of the chosen
// language for a resource name.
class KitLocalizer {
public:
    // Reads the file; false (and nothing changes) when it cannot be read.
    bool LoadFromFile(const std::string& path);
    int LanguageCount() const { return static_cast<int>(sections_.size()); }
    const std::string& LanguageName(int index) const { return sections_.at(index).first; }
    // 0-based index of the file's language in use.
    int Language() const { return language_; }
    void SetLanguage(int index) { language_ = index; }
    bool Active() const { return active_; }
    void SetActive(bool active) { active_ = active; }
    // The translated text, or `fallback` while inactive or when missing.
    std::string Text(const std::string& resourceName, const std::string& fallback) const;

private:
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> sections_;
    int language_ = 0;
    bool active_ = false;
};

}  // namespace velta::i18n
