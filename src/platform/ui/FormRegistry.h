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

#include <cstddef>
#include <string>
#include <vector>

#include "platform/ui/Component.h"

namespace velta::ui {

class Form;

using FormFactory = Form* (*)(Component* owner);

struct FormClass {
    std::string name;
    FormFactory create = nullptr;
    // The folder of the registering unit under src/ ("billing/console"):
    // the form's subsystem and screen.
    std::string folder;
};

// Adds a form class (a name given twice keeps the first). Answers true, so
// that a unit can register itself while its statics start.
bool RegisterFormClass(const char* name, FormFactory create, const char* folder = "");
// Every registered form class, by name.
std::vector<FormClass> RegisteredFormClasses();

namespace detail {

// The folder under src/ of a source file (its path with the part up to
// "src/" and its own name taken off), worked out while compiling, so that
// the path itself stays out of the library. Empty for a file outside src/.
struct SourceFolder {
    char text[96] = {};
};

consteval SourceFolder FolderUnderSrc(const char* path) {
    std::size_t length = 0;
    while (path[length] != '\0')
        ++length;
    std::size_t start = 0;
    bool found = false;
    for (std::size_t i = 0; i + 5 <= length; ++i)
        if (path[i] == '/' && path[i + 1] == 's' && path[i + 2] == 'r' && path[i + 3] == 'c' &&
            path[i + 4] == '/') {
            start = i + 5;
            found = true;
        }
    SourceFolder folder;
    if (!found)
        return folder;
    std::size_t end = length;
    while (end > start && path[end - 1] != '/')
        --end;
    for (std::size_t i = start, j = 0; i + 1 < end && j + 1 < sizeof folder.text; ++i, ++j)
        folder.text[j] = path[i];
    return folder;
}

}  // namespace detail

}  // namespace velta::ui

#define VELTA_REGISTER_FORM_CONCAT2(a, b) a##b
#define VELTA_REGISTER_FORM_CONCAT(a, b) VELTA_REGISTER_FORM_CONCAT2(a, b)

#define VELTA_REGISTER_FORM_WITH(Class, factory)                                               \
    namespace {                                                                                \
    [[maybe_unused]] const bool VELTA_REGISTER_FORM_CONCAT(velta_form_registered_, __LINE__) = \
        ::velta::ui::RegisterFormClass(#Class, factory,                                        \
                                       ::velta::ui::detail::FolderUnderSrc(__FILE__).text);    \
    }

#define VELTA_REGISTER_FORM(Class)                                                            \
    VELTA_REGISTER_FORM_WITH(Class, [](::velta::ui::Component* owner) -> ::velta::ui::Form* { \
        return ::velta::ui::Create<Class>(owner);                                             \
    })
