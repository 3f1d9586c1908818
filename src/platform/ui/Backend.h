#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace velta::ui {

class Form;
class Timer;

// Message dialog kinds and button sets (Delphi's TMsgDlgType, TMsgDlgButtons).
enum class MsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum MsgDlgButton : unsigned {
    mbYes = 1 << 0,
    mbNo = 1 << 1,
    mbOK = 1 << 2,
    mbCancel = 1 << 3,
    mbAbort = 1 << 4,
    mbRetry = 1 << 5,
    mbIgnore = 1 << 6,
    mbAll = 1 << 7,
    mbNoToAll = 1 << 8,
    mbYesToAll = 1 << 9,
    mbHelp = 1 << 10,
    mbClose = 1 << 11,
};
using MsgDlgButtons = unsigned;
constexpr MsgDlgButtons mbYesNo = mbYes | mbNo;
constexpr MsgDlgButtons mbYesNoCancel = mbYes | mbNo | mbCancel;
constexpr MsgDlgButtons mbOKCancel = mbOK | mbCancel;
constexpr MsgDlgButtons mbAbortRetryIgnore = mbAbort | mbRetry | mbIgnore;

// One message put before the person: a message box, a message dialog,
// ShowMessage or an error shown by the application.
struct MessageRequest {
    enum class Kind { MessageBox, MessageDlg, ShowMessage, Exception };
    Kind kind = Kind::MessageBox;
    std::string text;
    std::string caption;
    MsgDlgType type = MsgDlgType::mtCustom;
    MsgDlgButtons buttons = mbOK;
    ModalResult defaultButton = mrNone;  // mrNone: the first button
};

// The button of a set that answers `result` (0 for none).
MsgDlgButtons ButtonOf(ModalResult result);
// What a message answers to the keyboard: Return presses its default button
// (the first when none is named), Escape its cancel button (Cancel, else
// No, else its only button; mrNone when it has none).
ModalResult DefaultAnswer(const MessageRequest& request);
ModalResult CancelAnswer(MsgDlgButtons buttons);

struct InputRequest {
    std::string caption;
    std::string prompt;
    std::string value;  // the initial text
};

struct FileDialogRequest {
    enum class Kind { Open, Save, Folder };
    Kind kind = Kind::Open;
    std::string title;
    std::string filter;      // "Excel XLSX (*.xlsx)|*.XLSX|..."
    std::string defaultExt;  // without the dot
    std::string initialDir;
    std::string fileName;
    bool multiSelect = false;
};

struct PrinterRequest {
    std::string title;
    int copies = 1;
};

// The preview window of a print job: its pages, one at a time, with a print
// button when `canPrint` (else the window only shows them).
struct PreviewRequest {
    std::string caption;
    int pages = 0;
    // The text of each page, as the printer prints it.
    std::vector<std::string> pageTexts;
    bool canPrint = true;
};

// A scripted run met an act the script did not foresee (a headless backend
// raises it). It is never handed to the application's exception handler.
class InteractionFailure : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Every act that faces a person passes through one backend: forms shown and
// hidden, the modal loop, message boxes, input queries, file and printer
// dialogs, timers, the cursor, the clipboard and the beep. The headless
// backend serves tests; a windowing backend renders the same component tree.
class Backend {
public:
    virtual ~Backend() = default;

    // Forms and controls. RunModal returns once the form accepted a close
    // (Form::TryCloseModal returned true).
    virtual void FormShown(Form& form) { (void)form; }
    virtual void FormHidden(Form& form) { (void)form; }
    virtual void FormDestroyed(Form& form) { (void)form; }
    virtual void RunModal(Form& form) = 0;
    virtual void ModalResultSet(Form& form) { (void)form; }
    virtual void PropertyChanged(Component& component, const char* property) {
        (void)component;
        (void)property;
    }

    // Messages and dialogs. A file dialog answers the chosen paths (one
    // unless multi-select), nothing on cancel.
    virtual ModalResult ShowMessageBox(const MessageRequest& request) = 0;
    virtual std::optional<std::string> InputQuery(const InputRequest& request) = 0;
    virtual std::optional<std::vector<std::string>> FileDialog(
        const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> ChoosePrinter(const PrinterRequest& request) = 0;
    // A print job's preview window: true when the person printed the job
    // from it, false when the window was closed without printing (what a
    // backend without such a window answers, and a window without its print
    // button). A window closed without printing says that nothing went to
    // the printer.
    virtual bool PrintFromPreview(const PreviewRequest& request) {
        (void)request;
        return false;
    }
    // True when PrintFromPreview shows a window a person sees.
    virtual bool HasPreviewWindow() const { return false; }

    // The message loop and timers.
    virtual void ProcessMessages() {}
    virtual void TimerStarted(Timer& timer) = 0;
    virtual void TimerStopped(Timer& timer) = 0;

    // Desktop services.
    virtual void SetCursor(Cursor cursor) { (void)cursor; }
    virtual void Beep() {}
    virtual void SetClipboardText(const std::string& text) = 0;
    virtual std::string ClipboardText() = 0;
    virtual int ScreenWidth() const { return 1366; }
    virtual int ScreenHeight() const { return 768; }
};

}  // namespace velta::ui
