#include "platform/i18n/LangDispatcher.h"

#include <algorithm>

#include "platform/i18n/Translation.h"

namespace velta::i18n {

LangDispatcher::~LangDispatcher() {
    for (Translation* t : translations_)
        t->dispatcher_ = nullptr;
}

void LangDispatcher::SetActiveLanguage(int language) {
    if (language < Portuguese || language > English)
        language = Portuguese;
    active_ = language;
    for (Translation* t : std::vector<Translation*>(translations_))
        t->Translate();
    if (OnChangeLanguage)
        OnChangeLanguage(active_);
}

const std::vector<std::string>& LangDispatcher::LanguageNames() {
    static const std::vector<std::string> names = {"Portuguese", "Spanish", "English"};
    return names;
}

void LangDispatcher::Attach(Translation* translation) {
    if (std::find(translations_.begin(), translations_.end(), translation) == translations_.end())
        translations_.push_back(translation);
}

void LangDispatcher::Detach(Translation* translation) {
    translations_.erase(std::remove(translations_.begin(), translations_.end(), translation),
                        translations_.end());
}

LangDispatcher& Dispatcher() {
    static LangDispatcher dispatcher;
    return dispatcher;
}

}  // namespace velta::i18n
