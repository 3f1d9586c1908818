#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/Component.h"
#include "platform/ui/Types.h"

namespace velta::ui {

class Backend;
class Form;

using ExceptionEvent = std::function<void(Component* Sender, const std::exception& E)>;

// The library's own application object (Delphi's TApplication): the owner of
// application-wide forms, the exception handler hook, the message loop, the
// open forms and the backend through which every person-facing act passes.
class Application : public Component {
    VELTA_UI_CLASS("TApplication")
public:
    Application();
    ~Application() override;

    // The backend in force; without one installed, a headless backend with
    // an empty script (every message or modal form is a failure).
    ui::Backend& Backend();
    // Installs a backend (not owned); null puts the default one back.
    void SetBackend(ui::Backend* backend);

    const std::string& Title() const { return title_; }
    void SetTitle(std::string title) { title_ = std::move(title); }

    // The language of the standard texts of dialogs (buttons, titles): 1
    // Portuguese (the default), 2 Spanish, 3 English; any other number is
    // Portuguese. The library sets it from the host's language at start.
    int Language() const { return language_; }
    void SetLanguage(int language) { language_ = language >= 1 && language <= 3 ? language : 1; }

    // Errors that reach the message loop: EAbort is silent; otherwise
    // OnException when assigned, else ShowException.
    void HandleException(const std::exception& error, Component* sender = nullptr);
    // Shows the error's message in an error box captioned with the title.
    void ShowException(const std::exception& error);
    ExceptionEvent OnException;

    // Runs a person's act (a click, a key, a timer tick) the way the message
    // loop does: an error goes to HandleException instead of the caller. A
    // scripted-run failure (InteractionFailure) is passed on.
    void Dispatch(const std::function<void()>& act, Component* sender = nullptr);

    // Lets pending messages run: the backend's loop, the close attempts of
    // modal forms whose modal result was set, and the forms released.
    void ProcessMessages();

    // Forms shown and not yet hidden, oldest first; every live form.
    const std::vector<Form*>& OpenForms() const { return openForms_; }
    const std::vector<Form*>& AllForms() const { return allForms_; }
    // The form shown last that is still open, or null.
    Form* ActiveForm() const;
    // The modal forms, outermost first.
    const std::vector<Form*>& ModalForms() const { return modalForms_; }

    // A form owned by the application (Application.CreateForm).
    template <class T, class... Args>
    T* CreateForm(Args&&... args) {
        return Create<T>(this, std::forward<Args>(args)...);
    }

    // Called by forms.
    void FormCreated(Form* form);
    void FormDestroyed(Form* form);
    void FormShown(Form* form);
    void FormHidden(Form* form);
    void ModalStarted(Form* form);
    void ModalEnded(Form* form);
    void QueueRelease(Form* form);

private:
    void FreeReleased();

    std::unique_ptr<ui::Backend> defaultBackend_;
    ui::Backend* backend_ = nullptr;
    std::string title_ = "VELTA";
    int language_ = 1;
    std::vector<Form*> openForms_;
    std::vector<Form*> allForms_;
    std::vector<Form*> modalForms_;
    std::vector<Form*> released_;
};

// The process-wide application object.
Application& App();

// Delphi's Screen: size, the cursor and the active form.
class ScreenInfo {
public:
    int Width() const;
    int Height() const;
    ui::Cursor Cursor() const { return cursor_; }
    void SetCursor(ui::Cursor cursor);
    Form* ActiveForm() const;

private:
    ui::Cursor cursor_ = crDefault;
};
ScreenInfo& Screen();

// Shows a cursor (the hour-glass) for the lifetime of the object and puts the
// default cursor back afterwards, also when an error leaves the scope.
class ScopedCursor {
public:
    explicit ScopedCursor(ui::Cursor cursor = crHourGlass);
    ~ScopedCursor();
    ScopedCursor(const ScopedCursor&) = delete;
    ScopedCursor& operator=(const ScopedCursor&) = delete;
};

// The system beep and the clipboard, through the backend.
void Beep();
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace velta::ui
