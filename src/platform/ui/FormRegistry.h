#pragma once

// The form classes of the library, each registered by its own unit, so that
// whatever must see every form (the guard test that shows them all in a real
// window) finds them without a hand-kept list. A form's .cpp registers it
// once, at namespace scope:
//
//     VELTA_REGISTER_FORM(TF_Banco)
//
// or, where the form needs more than an owner to be created:
//
//     VELTA_REGISTER_FORM_WITH(TF_Banco, [](velta::ui::Component* owner) {
//         return velta::ui::Create<TF_Banco>(owner, ...);
//     })
//
// A program that wants every registered form links the libraries whole
// (libvelta.so does; a test links them with --whole-archive).

#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace velta::ui {

class Form;

using FormFactory = Form* (*)(Component* owner);

struct FormClass {
    std::string name;
    FormFactory create = nullptr;
};

// Adds a form class (a name given twice keeps the first). Answers true, so
// that a unit can register itself while its statics start.
bool RegisterFormClass(const char* name, FormFactory create);
// Every registered form class, by name.
std::vector<FormClass> RegisteredFormClasses();

}  // namespace velta::ui

#define VELTA_REGISTER_FORM_CONCAT2(a, b) a##b
#define VELTA_REGISTER_FORM_CONCAT(a, b) VELTA_REGISTER_FORM_CONCAT2(a, b)

#define VELTA_REGISTER_FORM_WITH(Class, factory)                                               \
    namespace {                                                                                \
    [[maybe_unused]] const bool VELTA_REGISTER_FORM_CONCAT(velta_form_registered_, __LINE__) = \
        ::velta::ui::RegisterFormClass(#Class, factory);                                       \
    }

#define VELTA_REGISTER_FORM(Class)                                                            \
    VELTA_REGISTER_FORM_WITH(Class, [](::velta::ui::Component* owner) -> ::velta::ui::Form* { \
        return ::velta::ui::Create<Class>(owner);                                             \
    })
