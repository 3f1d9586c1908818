#include "platform/i18n/Translation.h"

#include <fstream>

#include "platform/rtl/StrUtils.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"

namespace velta::i18n {

const std::string& Texts::In(int language) const {
    if (language == Spanish && !es.empty())
        return es;
    if (language == English && !en.empty())
        return en;
    return pt;
}

Translation::Translation(ui::Component* owner, std::string name, LangDispatcher* dispatcher)
    : ui::Component(owner, std::move(name)) {
    SetDispatcher(dispatcher);
}

Translation::~Translation() {
    SetDispatcher(nullptr);
}

void Translation::SetDispatcher(LangDispatcher* dispatcher) {
    if (dispatcher_ != nullptr)
        dispatcher_->Detach(this);
    dispatcher_ = dispatcher;
    if (dispatcher_ != nullptr)
        dispatcher_->Attach(this);
}

int Translation::ActiveLanguage() const {
    return dispatcher_ != nullptr ? dispatcher_->ActiveLanguage() : language_;
}

void Translation::SetActiveLanguage(int language) {
    if (dispatcher_ != nullptr) {
        dispatcher_->SetActiveLanguage(language);
        return;
    }
    language_ = language >= Portuguese && language <= English ? language : Portuguese;
    Translate();
}

void Translation::AddCaption(const std::string& componentName, Texts texts) {
    captions_.emplace_back(componentName, std::move(texts));
}

void Translation::AddHint(const std::string& componentName, Texts texts) {
    hints_.emplace_back(componentName, std::move(texts));
}

void Translation::AddItems(const std::string& componentName,
                           std::array<std::vector<std::string>, 3> items) {
    items_.emplace_back(componentName, std::move(items));
}

void Translation::AddMessage(const std::string& id, Texts texts) {
    messages_[id] = std::move(texts);
}

std::string Translation::GetText(const std::string& id) const {
    return GetTextOrDefault(id);
}

std::string Translation::GetTextOrDefault(const std::string& id,
                                          const std::string& fallback) const {
    auto it = messages_.find(id);
    return it == messages_.end() ? fallback : it->second.In(ActiveLanguage());
}

ui::Component* Translation::Target(const std::string& componentName) const {
    ui::Component* form = Owner();
    if (form == nullptr)
        return nullptr;
    if (componentName.empty() || componentName == form->Name())
        return form;
    return form->FindComponent(componentName);
}

void Translation::Translate() {
    const int language = ActiveLanguage();
    for (const auto& [name, texts] : captions_) {
        if (ui::Component* c = Target(name))
            c->SetTranslatedText(ui::TextProperty::Caption, texts.In(language));
    }
    for (const auto& [name, texts] : hints_) {
        if (ui::Component* c = Target(name))
            c->SetTranslatedText(ui::TextProperty::Hint, texts.In(language));
    }
    for (const auto& [name, lists] : items_) {
        ui::Component* c = Target(name);
        const std::vector<std::string>& chosen =
            lists[language - 1].empty() ? lists[0] : lists[language - 1];
        if (auto* radio = dynamic_cast<ui::CustomRadioGroup*>(c)) {
            const int index = radio->ItemIndex();
            radio->Items().Assign(chosen);
            radio->SetItemIndex(index);
        } else if (auto* combo = dynamic_cast<ui::CustomComboBox*>(c)) {
            const int index = combo->ItemIndex();
            combo->Items().Assign(chosen);
            combo->SetItemIndex(index);
        } else if (auto* list = dynamic_cast<ui::CustomListBox*>(c)) {
            const int index = list->ItemIndex();
            list->Items().Assign(chosen);
            list->SetItemIndex(index);
        } else if (auto* kit = dynamic_cast<ui::KitCustomRadioGroup*>(c)) {
            for (std::size_t i = 0; i < kit->Items().size() && i < chosen.size(); ++i)
                kit->Items()[i].Caption = chosen[i];
        }
    }
}

// ---- KitLocalizer ----------------------------------------------------------

bool KitLocalizer::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    decltype(sections_) sections;
    std::string line;
    while (std::getline(in, line)) {
        line = rtl::Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            sections.emplace_back(line.substr(1, line.size() - 2),
                                  std::map<std::string, std::string>{});
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos || sections.empty())
            continue;
        sections.back().second[rtl::Trim(line.substr(0, eq))] = line.substr(eq + 1);
    }
    sections_ = std::move(sections);
    return true;
}

std::string KitLocalizer::Text(const std::string& resourceName, const std::string& fallback) const {
    if (!active_ || language_ < 0 || language_ >= LanguageCount())
        return fallback;
    const auto& texts = sections_[language_].second;
    auto it = texts.find(resourceName);
    return it == texts.end() ? fallback : it->second;
}

}  // namespace velta::i18n
