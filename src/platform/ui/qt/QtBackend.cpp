#include "platform/ui/qt/QtBackend.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QScreen>

#include "platform/ui/Application.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

QtBackend::QtBackend() = default;

QtBackend::~QtBackend() {
    if (&App().Backend() == this)
        App().SetBackend(nullptr);
}

Session& QtBackend::session() {
    if (!session_)
        session_ = std::make_unique<Session>();
    return *session_;
}

void QtBackend::FormShown(Form& form) {
    session().FormShown(form);
}
void QtBackend::FormHidden(Form& form) {
    if (session_)
        session_->FormHidden(form);
}
void QtBackend::FormDestroyed(Form& form) {
    if (session_)
        session_->FormDestroyed(form);
}
void QtBackend::RunModal(Form& form) {
    session().RunModal(form);
}
void QtBackend::ModalResultSet(Form& form) {
    session().ModalResultSet(form);
}
void QtBackend::PropertyChanged(Component& component, const char* property) {
    if (session_)
        session_->PropertyChanged(component, property);
}

ModalResult QtBackend::ShowMessageBox(const MessageRequest& request) {
    return session().ShowMessageBox(request);
}
std::optional<std::string> QtBackend::InputQuery(const InputRequest& request) {
    return session().InputQuery(request);
}
std::optional<std::vector<std::string>> QtBackend::FileDialog(const FileDialogRequest& request) {
    return session().FileDialog(request);
}
std::optional<std::string> QtBackend::ChoosePrinter(const PrinterRequest& request) {
    return session().ChoosePrinter(request);
}

bool QtBackend::PrintFromPreview(const PreviewRequest& request) {
    return session().PrintFromPreview(request);
}

void QtBackend::ProcessMessages() {
    session().ProcessMessages();
}
void QtBackend::TimerStarted(Timer& timer) {
    session().TimerStarted(timer);
}
void QtBackend::TimerStopped(Timer& timer) {
    if (session_)
        session_->TimerStopped(timer);
}

void QtBackend::SetCursor(Cursor cursor) {
    session().SetCursor(cursor);
}
void QtBackend::Beep() {
    session();
    QApplication::beep();
}
void QtBackend::SetClipboardText(const std::string& text) {
    session();
    QGuiApplication::clipboard()->setText(ToQ(text));
}
std::string QtBackend::ClipboardText() {
    session();
    return FromQ(QGuiApplication::clipboard()->text());
}

int QtBackend::ScreenWidth() const {
    QScreen* screen = session_ ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->geometry().width() : Backend::ScreenWidth();
}
int QtBackend::ScreenHeight() const {
    QScreen* screen = session_ ? QGuiApplication::primaryScreen() : nullptr;
    return screen != nullptr ? screen->geometry().height() : Backend::ScreenHeight();
}

}  // namespace velta::ui::qt
