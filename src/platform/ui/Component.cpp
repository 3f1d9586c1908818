#include "platform/ui/Component.h"

#include <algorithm>
#include <cctype>

namespace velta::ui {

namespace {

bool SameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

template <class V, class T>
void EraseValue(V& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Component::Component(Component* owner, std::string name) : owner_(owner) {
    SetName(std::move(name));
    if (owner_ != nullptr)
        owner_->components_.push_back(this);
}

Component::~Component() {
    destroying_ = true;
    DestroyOwned();
    for (Component* watcher : std::vector<Component*>(watchers_)) {
        EraseValue(watcher->watched_, this);
        watcher->Notification(this);
    }
    for (Component* target : watched_)
        EraseValue(target->watchers_, this);
    if (owner_ != nullptr)
        owner_->Unregister(this);
}

void Component::SetName(std::string name) {
    if (name == name_)
        return;
    if (!name.empty() && owner_ != nullptr) {
        for (const Component* c : owner_->components_) {
            if (c != this && SameTextAscii(c->name_, name))
                throw EComponentError("A component named " + name + " already exists");
        }
    }
    name_ = std::move(name);
}

Component* Component::FindComponent(std::string_view name) const {
    if (name.empty())
        return nullptr;
    for (Component* c : components_) {
        if (c->name_ == name)
            return c;
    }
    return nullptr;
}

Component* Component::Adopt(std::unique_ptr<Component> child) {
    if (!child || child->owner_ != this)
        throw EInvalidOperation("Adopt: the component is not owned by " + name_);
    owned_.push_back(std::move(child));
    return owned_.back().get();
}

std::unique_ptr<Component> Component::Disown(Component* child) {
    auto it = std::find_if(owned_.begin(), owned_.end(),
                           [child](const auto& p) { return p.get() == child; });
    if (it == owned_.end())
        return nullptr;
    std::unique_ptr<Component> result = std::move(*it);
    owned_.erase(it);
    return result;
}

bool Component::OwnsHeap(const Component* child) const {
    return std::any_of(owned_.begin(), owned_.end(),
                       [child](const auto& p) { return p.get() == child; });
}

void Component::DestroyOwned() {
    while (!owned_.empty()) {
        std::unique_ptr<Component> last = std::move(owned_.back());
        owned_.pop_back();
        last->BeforeDestruction();
        last.reset();
    }
}

void Component::Unregister(Component* child) {
    EraseValue(components_, child);
}

void Component::FreeNotification(Component* watcher) {
    if (watcher == nullptr || watcher == this)
        return;
    if (std::find(watchers_.begin(), watchers_.end(), watcher) == watchers_.end()) {
        watchers_.push_back(watcher);
        watcher->watched_.push_back(this);
    }
}

void Component::RemoveFreeNotification(Component* watcher) {
    if (watcher == nullptr)
        return;
    EraseValue(watchers_, watcher);
    EraseValue(watcher->watched_, this);
}

bool Component::SetTranslatedText(TextProperty, const std::string&) {
    return false;
}

void Free(Component* component) {
    if (component == nullptr || component->destroying_)
        return;
    Component* owner = component->owner_;
    if (owner != nullptr) {
        std::unique_ptr<Component> held = owner->Disown(component);
        if (!held)
            throw EInvalidOperation("Free: " + component->Name() +
                                    " is a member of its owner and is freed with it");
        held->BeforeDestruction();
        held.reset();
        return;
    }
    component->BeforeDestruction();
    delete component;
}

}  // namespace velta::ui
