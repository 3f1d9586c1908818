#pragma once

// The Qt 6 Widgets backend: the component tree rendered as real windows.
// Each shown form is a window, each control a widget of its kind; what the
// person does on a widget runs on the control as the message loop runs it,
// and the widgets follow the controls. Modal forms run a nested Qt event
// loop; message boxes and file dialogs are Qt's; timers are Qt timers.
//
// Qt is started on first use (a QApplication, unless the process has one).

#include <memory>

#include "platform/ui/Backend.h"

namespace velta::ui::qt {

class Session;

class QtBackend : public Backend {
public:
    QtBackend();
    ~QtBackend() override;

    void FormShown(Form& form) override;
    void FormHidden(Form& form) override;
    void FormDestroyed(Form& form) override;
    void RunModal(Form& form) override;
    void ModalResultSet(Form& form) override;
    void PropertyChanged(Component& component, const char* property) override;

    ModalResult ShowMessageBox(const MessageRequest& request) override;
    std::optional<std::string> InputQuery(const InputRequest& request) override;
    std::optional<std::vector<std::string>> FileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> ChoosePrinter(const PrinterRequest& request) override;
    bool PrintFromPreview(const PreviewRequest& request) override;
    bool HasPreviewWindow() const override { return true; }

    void ProcessMessages() override;
    void TimerStarted(Timer& timer) override;
    void TimerStopped(Timer& timer) override;

    void SetCursor(Cursor cursor) override;
    void Beep() override;
    void SetClipboardText(const std::string& text) override;
    std::string ClipboardText() override;
    int ScreenWidth() const override;
    int ScreenHeight() const override;

    // The Qt side (started on first use).
    Session& session();
    bool Started() const { return session_ != nullptr; }

private:
    std::unique_ptr<Session> session_;
};

}  // namespace velta::ui::qt
