#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Backend.h"

namespace velta::ui {

// The backend of tests and scripted runs. The test scripts, in order, what
// the person does: answer the next message box, act on a form when it is
// shown modally (fill controls, click the button whose handler closes it),
// answer an input query or a file or printer dialog. Any message box, modal
// form or dialog that the script did not foresee is a failure: it is recorded
// and raised as InteractionFailure. Every message shown is recorded. Timers
// fire when the test advances the clock.
class HeadlessBackend : public Backend {
public:
    using ModalAction = std::function<void(Form& form)>;

    // One scripted act; the builders refine what is expected and answered.
    class Step {
    public:
        enum class Kind { Message, Modal, Input, FileDialog, Printer, Preview };
        explicit Step(Kind kind) : kind_(kind) {}

        // Message: the caption that must be shown; the button pressed.
        Step& WithCaption(std::string caption);
        Step& WithType(MsgDlgType type);
        Step& Answer(ModalResult result);
        // Message: the person answers with Return (the default button) or
        // Escape (the cancel button).
        Step& PressKey(Word key);
        // Input and dialogs: the text typed or the path chosen.
        Step& Answer(std::string text);
        Step& AnswerPaths(std::vector<std::string> paths);
        // Input and dialogs: the person cancels.
        Step& Cancel();
        Step& WithTitle(std::string title);

        std::string Describe() const;

    private:
        friend class HeadlessBackend;
        Kind kind_;
        std::string text_;  // message text, form class or name, input prompt
        std::optional<std::string> caption_;
        std::optional<MsgDlgType> type_;
        std::optional<ModalResult> result_;
        Word key_ = 0;
        std::optional<std::vector<std::string>> answer_ = std::vector<std::string>{};
        FileDialogRequest::Kind fileKind_ = FileDialogRequest::Kind::Open;
        std::optional<std::string> title_;
        ModalAction action_;
        bool partial_ = false;
    };

    HeadlessBackend();
    ~HeadlessBackend() override;

    // ---- the script, in the order the acts happen
    // The next message (box, dialog, ShowMessage or error) has exactly this text.
    Step& ExpectMessage(std::string text);
    // The next message contains this text (a database error's wording ...).
    Step& ExpectMessageContaining(std::string text);
    // The next modal form is of this class (ClassName) or has this name; the
    // action runs while it is shown and must leave it closing.
    Step& ExpectModal(std::string formClassOrName, ModalAction action);
    // The next input query shows this prompt; answer with Answer(text) or Cancel().
    Step& ExpectInput(std::string prompt);
    Step& ExpectFileDialog(FileDialogRequest::Kind kind);
    Step& ExpectPrinterDialog();
    // The next print preview window that offers its print button: closed
    // without printing, or printed from it with Answer(mrOk). A preview the
    // script does not name is closed without printing.
    Step& ExpectPreview();

    bool ScriptDone() const { return script_.empty(); }
    std::vector<std::string> PendingSteps() const;
    const std::vector<std::string>& Failures() const { return failures_; }
    void ClearFailures() { failures_.clear(); }
    void ClearScript() { script_.clear(); }

    // ---- what was shown
    const std::vector<MessageRequest>& Messages() const { return messages_; }
    // "show NAME", "modal NAME", "hide NAME", "destroy NAME" in order.
    const std::vector<std::string>& FormLog() const { return formLog_; }
    int Beeps() const { return beeps_; }
    // How often the message loop was let run (Application::ProcessMessages).
    int MessageLoopTurns() const { return loopTurns_; }
    ui::Cursor CurrentCursor() const { return cursor_; }
    const std::vector<ui::Cursor>& CursorLog() const { return cursorLog_; }

    // ---- the fake clock
    // Moves the clock on; every timer due on the way fires, in time order.
    void AdvanceClock(std::int64_t milliseconds);
    std::int64_t ClockMs() const { return clock_; }
    bool TimerActive(const Timer& timer) const;

    // ---- Backend
    void FormShown(Form& form) override;
    void FormHidden(Form& form) override;
    void FormDestroyed(Form& form) override;
    void RunModal(Form& form) override;
    ModalResult ShowMessageBox(const MessageRequest& request) override;
    std::optional<std::string> InputQuery(const InputRequest& request) override;
    std::optional<std::vector<std::string>> FileDialog(const FileDialogRequest& request) override;
    std::optional<std::string> ChoosePrinter(const PrinterRequest& request) override;
    bool PrintFromPreview(const PreviewRequest& request) override;
    void TimerStarted(Timer& timer) override;
    void TimerStopped(Timer& timer) override;
    void SetCursor(ui::Cursor cursor) override;
    void Beep() override { ++beeps_; }
    void ProcessMessages() override { ++loopTurns_; }
    void SetClipboardText(const std::string& text) override { clipboard_ = text; }
    std::string ClipboardText() override { return clipboard_; }

private:
    Step& Push(std::unique_ptr<Step> step);
    // Takes the next step, which must be of `kind`; fails otherwise.
    std::unique_ptr<Step> Next(Step::Kind kind, const std::string& what);
    [[noreturn]] void Fail(const std::string& message);

    struct TimerEntry {
        Timer* timer;
        std::int64_t due;
    };

    std::deque<std::unique_ptr<Step>> script_;
    std::vector<std::string> failures_;
    std::vector<MessageRequest> messages_;
    std::vector<std::string> formLog_;
    std::vector<TimerEntry> timers_;
    std::int64_t clock_ = 0;
    int beeps_ = 0;
    int loopTurns_ = 0;
    ui::Cursor cursor_ = crDefault;
    std::vector<ui::Cursor> cursorLog_;
    std::string clipboard_;
};

// Describes a message for failure texts: "message box 'text' (caption)".
std::string DescribeMessage(const MessageRequest& request);

}  // namespace velta::ui
