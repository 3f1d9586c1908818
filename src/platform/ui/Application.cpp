#include "platform/ui/Application.h"

#include <algorithm>

#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessBackend.h"

namespace velta::ui {

namespace {

template <class V, class T>
void EraseValue(V& list, const T& value) {
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

}  // namespace

Application::Application()
    : Component(nullptr, "Application"), defaultBackend_(std::make_unique<HeadlessBackend>()) {}

Application::~Application() {
    DestroyOwned();
}

Backend& Application::Backend() {
    return backend_ != nullptr ? *backend_ : *defaultBackend_;
}

void Application::SetBackend(ui::Backend* backend) {
    backend_ = backend;
}

void Application::HandleException(const std::exception& error, Component* sender) {
    if (dynamic_cast<const rtl::EAbort*>(&error) != nullptr)
        return;
    if (OnException)
        OnException(sender, error);
    else
        ShowException(error);
}

void Application::ShowException(const std::exception& error) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::Exception;
    request.type = MsgDlgType::mtError;
    request.caption = title_;
    request.buttons = mbOK;
    const auto* own = dynamic_cast<const rtl::Exception*>(&error);
    request.text = own != nullptr ? own->Message() : std::string(error.what());
    Backend().ShowMessageBox(request);
}

void Application::Dispatch(const std::function<void()>& act, Component* sender) {
    try {
        act();
    } catch (const InteractionFailure&) {
        throw;
    } catch (const std::exception& error) {
        HandleException(error, sender);
    }
}

void Application::ProcessMessages() {
    Backend().ProcessMessages();
    if (!modalForms_.empty()) {
        Form* innermost = modalForms_.back();
        if (innermost->ModalResult() != mrNone && !innermost->ModalCloseAccepted())
            innermost->TryCloseModal();
    }
    FreeReleased();
}

void Application::FreeReleased() {
    while (!released_.empty()) {
        Form* form = released_.front();
        released_.erase(released_.begin());
        if (std::find(modalForms_.begin(), modalForms_.end(), form) != modalForms_.end()) {
            released_.push_back(form);  // still in its modal loop: freed afterwards
            return;
        }
        Free(form);
    }
}

Form* Application::ActiveForm() const {
    return openForms_.empty() ? nullptr : openForms_.back();
}

void Application::FormCreated(Form* form) {
    allForms_.push_back(form);
}

void Application::FormDestroyed(Form* form) {
    EraseValue(allForms_, form);
    EraseValue(openForms_, form);
    EraseValue(modalForms_, form);
    EraseValue(released_, form);
}

void Application::FormShown(Form* form) {
    EraseValue(openForms_, form);
    openForms_.push_back(form);
}

void Application::FormHidden(Form* form) {
    EraseValue(openForms_, form);
}

void Application::ModalStarted(Form* form) {
    modalForms_.push_back(form);
}

void Application::ModalEnded(Form* form) {
    EraseValue(modalForms_, form);
}

void Application::QueueRelease(Form* form) {
    if (std::find(released_.begin(), released_.end(), form) == released_.end())
        released_.push_back(form);
}

Application& App() {
    static Application application;
    return application;
}

int ScreenInfo::Width() const {
    return App().Backend().ScreenWidth();
}
int ScreenInfo::Height() const {
    return App().Backend().ScreenHeight();
}

void ScreenInfo::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
    App().Backend().SetCursor(cursor);
}

Form* ScreenInfo::ActiveForm() const {
    return App().ActiveForm();
}

ScreenInfo& Screen() {
    static ScreenInfo screen;
    return screen;
}

ScopedCursor::ScopedCursor(ui::Cursor cursor) {
    Screen().SetCursor(cursor);
}
ScopedCursor::~ScopedCursor() {
    Screen().SetCursor(crDefault);
}

void Beep() {
    App().Backend().Beep();
}
void SetClipboardText(const std::string& text) {
    App().Backend().SetClipboardText(text);
}
std::string ClipboardText() {
    return App().Backend().ClipboardText();
}

}  // namespace velta::ui
