#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/rtl/Exceptions.h"

namespace velta::ui {

// A fault in the use of the component model (duplicate name, focusing a
// hidden control, showing a visible form modally, ...).
class EComponentError : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};
class EInvalidOperation : public rtl::Exception {
public:
    using rtl::Exception::Exception;
};

// Texts that a translation table can set on a component.
enum class TextProperty { Caption, Hint, Text };

// Declares the Delphi class name of a component class.
#define VELTA_UI_CLASS(delphiName)           \
public:                                      \
    std::string ClassName() const override { \
        return delphiName;                   \
    }

// Delphi's TComponent: a name, an owner that frees the components it owns, a
// Tag, lookup by name and free notifications.
//
// A component registers with its owner on construction. An owner frees the
// components handed to it with Create<T>(owner, ...) (heap components); a
// component declared as a member of its owner's class is registered but not
// freed by it (its own destructor unregisters it).
class Component {
public:
    explicit Component(Component* owner = nullptr, std::string name = {});
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual std::string ClassName() const { return "TComponent"; }

    const std::string& Name() const { return name_; }
    // Raises EComponentError when the owner already has a component of that
    // name (compared without letter case, as the form loader does).
    void SetName(std::string name);
    Component* Owner() const { return owner_; }

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    int ComponentCount() const { return static_cast<int>(components_.size()); }
    Component* Components(int index) const { return components_.at(index); }
    const std::vector<Component*>& ComponentList() const { return components_; }
    // The owned component with exactly this name (letter case counts), or null.
    Component* FindComponent(std::string_view name) const;
    template <class T>
    T* Find(std::string_view name) const {
        return dynamic_cast<T*>(FindComponent(name));
    }

    // Lifetime hooks: AfterConstruction runs once the most derived
    // constructor has finished (Create<T> calls it; a form fires OnCreate),
    // BeforeDestruction before the object is deleted by Free or its owner
    // (a form fires OnDestroy).
    virtual void AfterConstruction() {}
    virtual void BeforeDestruction() {}
    // Called on every component of a form once the form's constructor has
    // finished, before OnCreate (a translation table applies itself here).
    virtual void Loaded() {}
    bool Destroying() const { return destroying_; }

    // Takes over a heap component whose owner is this component.
    Component* Adopt(std::unique_ptr<Component> child);
    // Gives up ownership without freeing (the caller takes it).
    std::unique_ptr<Component> Disown(Component* child);
    bool OwnsHeap(const Component* child) const;

    // `watcher` is told through Notification when this component is freed.
    void FreeNotification(Component* watcher);
    void RemoveFreeNotification(Component* watcher);

    // Sets a translated text; false when the component has no such text.
    virtual bool SetTranslatedText(TextProperty property, const std::string& value);

protected:
    // A component this one watches is being freed.
    virtual void Notification(Component* removed) { (void)removed; }
    // Frees the heap components this one owns (last created first).
    void DestroyOwned();

private:
    friend void Free(Component* component);
    void Unregister(Component* child);

    std::string name_;
    Component* owner_ = nullptr;
    int tag_ = 0;
    bool destroying_ = false;
    std::vector<Component*> components_;
    std::vector<std::unique_ptr<Component>> owned_;
    std::vector<Component*> watchers_;
    std::vector<Component*> watched_;
};

// Frees a heap component the way Delphi's Free does: BeforeDestruction, then
// the destructor; an owned one is taken from its owner first. Null is
// ignored; a member component (registered with an owner that does not hold
// it) raises EInvalidOperation.
void Free(Component* component);

// Creates a component on the heap. With an owner, the owner frees it; without
// one, the caller frees it (Free, or hold it in Owned<T>).
template <class T, class... Args>
T* Create(Component* owner, Args&&... args) {
    auto object = std::make_unique<T>(owner, std::forward<Args>(args)...);
    T* raw = object.get();
    if (owner != nullptr)
        owner->Adopt(std::move(object));
    else
        object.release();
    try {
        raw->AfterConstruction();
    } catch (...) {
        Free(raw);
        throw;
    }
    return raw;
}

struct ComponentDeleter {
    void operator()(Component* c) const { Free(c); }
};
template <class T>
using Owned = std::unique_ptr<T, ComponentDeleter>;

// An ownerless component held by the caller, freed like Free when dropped.
template <class T, class... Args>
Owned<T> Make(Args&&... args) {
    return Owned<T>(Create<T>(nullptr, std::forward<Args>(args)...));
}

}  // namespace velta::ui
