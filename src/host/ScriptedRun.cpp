#include "host/ScriptedRun.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "platform/ui/Application.h"
#include "platform/ui/Backend.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessBackend.h"

namespace velta::host {

namespace {

const char* KindName(ui::MsgDlgType type) {
    switch (type) {
        case ui::MsgDlgType::mtWarning:
            return "warning";
        case ui::MsgDlgType::mtError:
            return "error";
        case ui::MsgDlgType::mtInformation:
            return "information";
        case ui::MsgDlgType::mtConfirmation:
            return "confirmation";
        case ui::MsgDlgType::mtCustom:
            break;
    }
    return "custom";
}

// The first button of a set, in the order of the message boxes.
ui::ModalResult FirstButton(ui::MsgDlgButtons buttons) {
    const std::pair<ui::MsgDlgButton, ui::ModalResult> order[] = {
        {ui::mbYes, ui::mrYes},       {ui::mbNo, ui::mrNo},       {ui::mbOK, ui::mrOk},
        {ui::mbCancel, ui::mrCancel}, {ui::mbAbort, ui::mrAbort}, {ui::mbRetry, ui::mrRetry},
        {ui::mbIgnore, ui::mrIgnore}, {ui::mbAll, ui::mrAll},     {ui::mbClose, ui::mrClose}};
    for (const auto& [button, result] : order) {
        if (buttons & button)
            return result;
    }
    return ui::mrOk;
}

class ScriptedRunBackend : public ui::Backend {
public:
    explicit ScriptedRunBackend(std::string path) : out_(path, std::ios::app) {}

    void FormShown(ui::Form& form) override {
        Write((form.Modal() ? "modal " : "show ") + Describe(form));
    }
    void FormHidden(ui::Form& form) override { Write("hide " + form.Name()); }

    void RunModal(ui::Form& form) override {
        form.SetModalResult(ui::mrCancel);
        form.TryCloseModal();
    }

    ui::ModalResult ShowMessageBox(const ui::MessageRequest& request) override {
        Write(std::string("message ") + KindName(request.type) + " '" + request.text +
              "' (caption '" + request.caption + "')");
        return request.defaultButton != ui::mrNone ? request.defaultButton
                                                   : FirstButton(request.buttons);
    }
    std::optional<std::string> InputQuery(const ui::InputRequest& request) override {
        Write("dialog input '" + request.prompt + "'");
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> FileDialog(
        const ui::FileDialogRequest& request) override {
        Write("dialog file '" + request.title + "'");
        return std::nullopt;
    }
    std::optional<std::string> ChoosePrinter(const ui::PrinterRequest& request) override {
        Write("dialog printer '" + request.title + "'");
        return std::nullopt;
    }
    bool PrintFromPreview(const ui::PreviewRequest& request) override {
        Write("preview '" + request.caption + "' (" + std::to_string(request.pages) + " pages)");
        return false;
    }

    void TimerStarted(ui::Timer&) override {}
    void TimerStopped(ui::Timer&) override {}
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string ClipboardText() override { return clipboard_; }

private:
    static std::string Describe(ui::Form& form) {
        return form.Name() + " " + form.ClassName() + " '" + form.Caption() + "'";
    }
    void Write(const std::string& line) {
        out_ << line << '\n';
        out_.flush();
    }

    std::ofstream out_;
    std::string clipboard_;
};

}  // namespace

bool InstallScriptedRunBackend() {
    const char* path = std::getenv("VELTA_UI_TRANSCRIPT");
    if (path == nullptr || *path == '\0')
        return false;
    // Lives as long as the library: the application object may still talk
    // to it while it is freed at unload.
    static std::unique_ptr<ui::Backend> backend;
    backend = std::make_unique<ScriptedRunBackend>(path);
    ui::App().SetBackend(backend.get());
    return true;
}

}  // namespace velta::host
