#pragma once

#include <functional>
#include <string>
#include <vector>

namespace velta::i18n {

class Translation;

// The interface languages.
enum Language : int { Portuguese = 1, Spanish = 2, English = 3 };

// The language dispatcher (siLangDispatcher_Main): the active language of
// the library; setting it switches every translation table attached to it.
class LangDispatcher {
public:
    LangDispatcher() = default;
    LangDispatcher(const LangDispatcher&) = delete;
    LangDispatcher& operator=(const LangDispatcher&) = delete;
    ~LangDispatcher();

    int ActiveLanguage() const { return active_; }
    // A number other than 1, 2 or 3 selects Portuguese.
    void SetActiveLanguage(int language);
    // "Portuguese", "Spanish", "English".
    static const std::vector<std::string>& LanguageNames();

    void Attach(Translation* translation);
    void Detach(Translation* translation);
    const std::vector<Translation*>& Translations() const { return translations_; }

    // After a change of language, once every table is switched.
    std::function<void(int language)> OnChangeLanguage;

private:
    int active_ = Portuguese;
    std::vector<Translation*> translations_;
};

// The library's dispatcher.
LangDispatcher& Dispatcher();

}  // namespace velta::i18n
