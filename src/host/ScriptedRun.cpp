#include "host/ScriptedRun.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// The descriptor of this process that `path` names (/dev/stderr,
// /dev/stdout, /dev/fd/N, /proc/self/fd/N); none for any other path.
std::optional<int> OwnDescriptor(std::string_view path) {
    if (path == "/dev/stdout")
        return STDOUT_FILENO;
    if (path == "/dev/stderr")
        return STDERR_FILENO;
    for (const std::string_view folder : {"/dev/fd/", "/proc/self/fd/"}) {
        if (path.substr(0, folder.size()) != folder)
            continue;
        const std::string_view digits = path.substr(folder.size());
        if (digits.empty() || digits.size() > 4 ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        return std::stoi(std::string(digits));
    }
    return std::nullopt;
}

// Where the transcript goes: a file of its own, appended to, or one of the
// process's descriptors written through as it stands. Opening /dev/stderr
// again would make a second file position: with both outputs sent to one
// file (run > run.log 2>&1), the host's own lines would overwrite the
// transcript.
class TranscriptSink {
public:
    explicit TranscriptSink(const std::string& path) {
        if (const auto fd = OwnDescriptor(path))
            fd_ = *fd;
        else
            file_.open(path, std::ios::app);
    }
    void WriteLine(const std::string& line) {
        if (fd_ < 0) {
            file_ << line << '\n';
            file_.flush();
            return;
        }
        const std::string text = line + '\n';
        std::string_view left = text;
        while (!left.empty()) {
            const ssize_t n = ::write(fd_, left.data(), left.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;  // the descriptor is closed: nothing to tell it
            left.remove_prefix(static_cast<std::size_t>(n));
        }
    }

private:
    int fd_ = -1;
    std::ofstream file_;
};

class ScriptedRunBackend : public ui::Backend {
public:
    explicit ScriptedRunBackend(const std::string& path) : out_(path) {}

    void FormShown(ui::Form& form) override {
        Write((form.Modal() ? "modal " : "show ") + Describe(form));
    }
    void FormHidden(ui::Form& form) override { Write("hide " + form.Name()); }

    void RunModal(ui::Form& form) override {
        if (respostas_) {
            if (const std::optional<std::string> feito = respostas_(form)) {
                Write("answer " + form.Name() + " " + *feito);
                form.TryCloseModal();
                return;
            }
        }
        refusal_ = "the form " + form.Name() + " '" + form.Caption() + "' was closed with Cancel";
        form.SetModalResult(ui::mrCancel);
        form.TryCloseModal();
    }

    ui::ModalResult ShowMessageBox(const ui::MessageRequest& request) override {
        Write(std::string("message ") + KindName(request.type) + " '" + request.text +
              "' (caption '" + request.caption + "')");
        if (request.type == ui::MsgDlgType::mtWarning || request.type == ui::MsgDlgType::mtError)
            refusal_ = std::string(KindName(request.type)) + " '" + request.text + "'";
        else if (request.type == ui::MsgDlgType::mtInformation && refusal_.empty())
            // A layout that refuses a note may only inform ("A nota possui
            // mais itens que o permitido!"): the reason when nothing else is.
            refusal_ = std::string(KindName(request.type)) + " '" + request.text + "'";
        return request.defaultButton != ui::mrNone ? request.defaultButton
                                                   : FirstButton(request.buttons);
    }
    std::optional<std::string> InputQuery(const ui::InputRequest& request) override {
        Write("dialog input '" + request.prompt + "'");
        refusal_ = "the input '" + request.prompt + "' was cancelled";
        return std::nullopt;
    }
    std::optional<std::vector<std::string>> FileDialog(
        const ui::FileDialogRequest& request) override {
        Write("dialog file '" + request.title + "'");
        refusal_ = "the file dialog '" + request.title + "' was cancelled";
        return std::nullopt;
    }
    std::optional<std::string> ChoosePrinter(const ui::PrinterRequest& request) override {
        if (respostas_) {
            Write("dialog printer '" + request.title + "' accepted (the default destination)");
            return std::string();
        }
        Write("dialog printer '" + request.title + "'");
        refusal_ = "the printer dialog " +
                   (request.title.empty() ? std::string() : "'" + request.title + "' ") +
                   "was cancelled";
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

    // What the person last turned down or was warned of; empty when nothing.
    std::string& Refusal() { return refusal_; }
    // The answers of a print under way; empty: none.
    AtendeImpressao::Resposta& Respostas() { return respostas_; }

private:
    static std::string Describe(ui::Form& form) {
        return form.Name() + " " + form.ClassName() + " '" + form.Caption() + "'";
    }
    void Write(const std::string& line) { out_.WriteLine(line); }

    TranscriptSink out_;
    std::string clipboard_;
    std::string refusal_;
    AtendeImpressao::Resposta respostas_;
};

// Lives as long as the library: the application object may still talk to it
// while it is freed at unload.
std::unique_ptr<ScriptedRunBackend>& InstalledScriptedRun() {
    static std::unique_ptr<ScriptedRunBackend> backend;
    return backend;
}

}  // namespace

bool InstallScriptedRunBackend() {
    const char* path = std::getenv("VELTA_UI_TRANSCRIPT");
    if (path == nullptr || *path == '\0')
        return false;
    std::unique_ptr<ScriptedRunBackend>& backend = InstalledScriptedRun();
    backend = std::make_unique<ScriptedRunBackend>(path);
    ui::App().SetBackend(backend.get());
    return true;
}

std::string ScriptedRunRefusal() {
    const auto& backend = InstalledScriptedRun();
    return backend ? backend->Refusal() : std::string();
}

void ClearScriptedRunRefusal() {
    if (auto& backend = InstalledScriptedRun())
        backend->Refusal().clear();
}

AtendeImpressao::AtendeImpressao(Resposta responde) {
    if (auto& backend = InstalledScriptedRun())
        backend->Respostas() = std::move(responde);
}

AtendeImpressao::~AtendeImpressao() {
    if (auto& backend = InstalledScriptedRun())
        backend->Respostas() = nullptr;
}

}  // namespace velta::host
