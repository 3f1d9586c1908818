#pragma once

// A modal satellite screen of the console for one action: created with its
// owner into its global instance, cleared and freed in every case.

#include "platform/ui/Component.h"

template <class T>
class DialogoGlobal {
public:
    DialogoGlobal(T*& global, velta::ui::Component* owner)
        : global_(global), form_(velta::ui::Create<T>(owner)) {
        global_ = form_.get();
    }
    ~DialogoGlobal() { global_ = nullptr; }
    DialogoGlobal(const DialogoGlobal&) = delete;
    DialogoGlobal& operator=(const DialogoGlobal&) = delete;
    T* operator->() { return form_.get(); }
    T& operator*() { return *form_; }

private:
    T*& global_;
    velta::ui::Owned<T> form_;
};
