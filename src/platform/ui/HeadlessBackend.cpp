#include "platform/ui/HeadlessBackend.h"

#include <algorithm>

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/Timer.h"

namespace velta::ui {

namespace {

const char* KindName(HeadlessBackend::Step::Kind kind) {
    switch (kind) {
        case HeadlessBackend::Step::Kind::Message:
            return "message";
        case HeadlessBackend::Step::Kind::Modal:
            return "modal form";
        case HeadlessBackend::Step::Kind::Input:
            return "input query";
        case HeadlessBackend::Step::Kind::FileDialog:
            return "file dialog";
        case HeadlessBackend::Step::Kind::Printer:
            return "printer dialog";
        case HeadlessBackend::Step::Kind::Preview:
            return "print preview";
    }
    return "step";
}

const char* TypeName(MsgDlgType type) {
    switch (type) {
        case MsgDlgType::mtWarning:
            return "warning";
        case MsgDlgType::mtError:
            return "error";
        case MsgDlgType::mtInformation:
            return "information";
        case MsgDlgType::mtConfirmation:
            return "confirmation";
        case MsgDlgType::mtCustom:
            return "custom";
    }
    return "";
}

std::string FileKindName(FileDialogRequest::Kind kind) {
    switch (kind) {
        case FileDialogRequest::Kind::Open:
            return "open dialog";
        case FileDialogRequest::Kind::Save:
            return "save dialog";
        case FileDialogRequest::Kind::Folder:
            return "folder dialog";
    }
    return "file dialog";
}

}  // namespace

std::string DescribeMessage(const MessageRequest& request) {
    return std::string(TypeName(request.type)) + " message '" + request.text + "' (caption '" +
           request.caption + "')";
}

// ---- Step ------------------------------------------------------------------

HeadlessBackend::Step& HeadlessBackend::Step::WithCaption(std::string caption) {
    caption_ = std::move(caption);
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::WithType(MsgDlgType type) {
    type_ = type;
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::Answer(ModalResult result) {
    result_ = result;
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::PressKey(Word key) {
    key_ = key;
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::Answer(std::string text) {
    answer_ = std::vector<std::string>{std::move(text)};
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::AnswerPaths(std::vector<std::string> paths) {
    answer_ = std::move(paths);
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::Cancel() {
    answer_.reset();
    result_ = mrCancel;
    return *this;
}

HeadlessBackend::Step& HeadlessBackend::Step::WithTitle(std::string title) {
    title_ = std::move(title);
    return *this;
}

std::string HeadlessBackend::Step::Describe() const {
    std::string d = KindName(kind_);
    if (kind_ == Kind::FileDialog)
        d = FileKindName(fileKind_);
    if (!text_.empty())
        d += " '" + text_ + "'";
    if (caption_)
        d += " (caption '" + *caption_ + "')";
    if (title_)
        d += " (title '" + *title_ + "')";
    return d;
}

// ---- HeadlessBackend -------------------------------------------------------

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend::Step& HeadlessBackend::Push(std::unique_ptr<Step> step) {
    script_.push_back(std::move(step));
    return *script_.back();
}

HeadlessBackend::Step& HeadlessBackend::ExpectMessage(std::string text) {
    auto step = std::make_unique<Step>(Step::Kind::Message);
    step->text_ = std::move(text);
    return Push(std::move(step));
}

HeadlessBackend::Step& HeadlessBackend::ExpectMessageContaining(std::string text) {
    Step& step = ExpectMessage(std::move(text));
    step.partial_ = true;
    return step;
}

HeadlessBackend::Step& HeadlessBackend::ExpectModal(std::string formClassOrName,
                                                    ModalAction action) {
    auto step = std::make_unique<Step>(Step::Kind::Modal);
    step->text_ = std::move(formClassOrName);
    step->action_ = std::move(action);
    return Push(std::move(step));
}

HeadlessBackend::Step& HeadlessBackend::ExpectInput(std::string prompt) {
    auto step = std::make_unique<Step>(Step::Kind::Input);
    step->text_ = std::move(prompt);
    return Push(std::move(step));
}

HeadlessBackend::Step& HeadlessBackend::ExpectFileDialog(FileDialogRequest::Kind kind) {
    auto step = std::make_unique<Step>(Step::Kind::FileDialog);
    step->fileKind_ = kind;
    return Push(std::move(step));
}

HeadlessBackend::Step& HeadlessBackend::ExpectPrinterDialog() {
    return Push(std::make_unique<Step>(Step::Kind::Printer));
}

HeadlessBackend::Step& HeadlessBackend::ExpectPreview() {
    return Push(std::make_unique<Step>(Step::Kind::Preview));
}

std::vector<std::string> HeadlessBackend::PendingSteps() const {
    std::vector<std::string> result;
    for (const auto& step : script_)
        result.push_back(step->Describe());
    return result;
}

void HeadlessBackend::Fail(const std::string& message) {
    failures_.push_back(message);
    throw InteractionFailure(message);
}

std::unique_ptr<HeadlessBackend::Step> HeadlessBackend::Next(Step::Kind kind,
                                                             const std::string& what) {
    if (script_.empty())
        Fail("unexpected " + what + ": the script expected nothing more");
    if (script_.front()->kind_ != kind)
        Fail("unexpected " + what + ": the script expected " + script_.front()->Describe());
    std::unique_ptr<Step> step = std::move(script_.front());
    script_.pop_front();
    return step;
}

void HeadlessBackend::FormShown(Form& form) {
    formLog_.push_back((form.Modal() ? "modal " : "show ") + form.Name());
}

void HeadlessBackend::FormHidden(Form& form) {
    formLog_.push_back("hide " + form.Name());
}

void HeadlessBackend::FormDestroyed(Form& form) {
    formLog_.push_back("destroy " + form.Name());
}

void HeadlessBackend::RunModal(Form& form) {
    const std::string what = "modal form " + form.ClassName() + " '" + form.Name() + "'";
    if (script_.empty() || script_.front()->kind_ != Step::Kind::Modal ||
        (script_.front()->text_ != form.ClassName() && script_.front()->text_ != form.Name()))
        Fail("unexpected " + what + ": the script expected " +
             (script_.empty() ? std::string("nothing more") : script_.front()->Describe()));
    std::unique_ptr<Step> step = Next(Step::Kind::Modal, what);
    if (step->action_)
        step->action_(form);
    if (form.ModalCloseAccepted())
        return;
    if (form.ModalResult() == mrNone)
        Fail(what + " was left open by its script step");
    if (!form.TryCloseModal())
        Fail(what + " refused to close");
}

ModalResult HeadlessBackend::ShowMessageBox(const MessageRequest& request) {
    messages_.push_back(request);
    const std::string what = DescribeMessage(request);
    std::unique_ptr<Step> step = Next(Step::Kind::Message, what);
    const bool matches = step->partial_ ? request.text.find(step->text_) != std::string::npos
                                        : step->text_ == request.text;
    if (!matches)
        Fail("unexpected " + what + ": the script expected " + step->Describe());
    if (step->caption_ && *step->caption_ != request.caption)
        Fail("caption of " + what + " differs: the script expected '" + *step->caption_ + "'");
    if (step->type_ && *step->type_ != request.type)
        Fail("kind of " + what + " differs: the script expected " + TypeName(*step->type_));
    ModalResult answer = step->result_.value_or(DefaultAnswer(request));
    if (step->key_ == VK_ESCAPE)
        answer = CancelAnswer(request.buttons);
    if (answer == mrNone)
        Fail("Esc answers nothing on " + what + ": it has no cancel button");
    if ((request.buttons & ButtonOf(answer)) == 0)
        Fail("answer " + std::to_string(answer) + " is not a button of " + what);
    return answer;
}

std::optional<std::string> HeadlessBackend::InputQuery(const InputRequest& request) {
    const std::string what =
        "input query '" + request.prompt + "' (caption '" + request.caption + "')";
    std::unique_ptr<Step> step = Next(Step::Kind::Input, what);
    if (step->text_ != request.prompt)
        Fail("unexpected " + what + ": the script expected " + step->Describe());
    if (step->caption_ && *step->caption_ != request.caption)
        Fail("caption of " + what + " differs: the script expected '" + *step->caption_ + "'");
    if (!step->answer_)
        return std::nullopt;
    return step->answer_->empty() ? request.value : step->answer_->front();
}

std::optional<std::vector<std::string>> HeadlessBackend::FileDialog(
    const FileDialogRequest& request) {
    const std::string what = FileKindName(request.kind) + " '" + request.title + "'";
    std::unique_ptr<Step> step = Next(Step::Kind::FileDialog, what);
    if (step->fileKind_ != request.kind)
        Fail("unexpected " + what + ": the script expected " + step->Describe());
    if (step->title_ && *step->title_ != request.title)
        Fail("title of " + what + " differs: the script expected '" + *step->title_ + "'");
    if (!step->answer_ || step->answer_->empty())
        return std::nullopt;
    return step->answer_;
}

std::optional<std::string> HeadlessBackend::ChoosePrinter(const PrinterRequest& request) {
    std::unique_ptr<Step> step =
        Next(Step::Kind::Printer, "printer dialog '" + request.title + "'");
    if (!step->answer_)
        return std::nullopt;
    return step->answer_->empty() ? std::string("Default") : step->answer_->front();
}

bool HeadlessBackend::PrintFromPreview(const PreviewRequest& request) {
    if (script_.empty() || script_.front()->kind_ != Step::Kind::Preview)
        return false;
    std::unique_ptr<Step> step =
        Next(Step::Kind::Preview, "print preview '" + request.caption + "'");
    return step->result_ == mrOk;
}

void HeadlessBackend::TimerStarted(Timer& timer) {
    TimerStopped(timer);
    timers_.push_back({&timer, clock_ + timer.Interval()});
}

void HeadlessBackend::TimerStopped(Timer& timer) {
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(),
                                 [&timer](const TimerEntry& e) { return e.timer == &timer; }),
                  timers_.end());
}

bool HeadlessBackend::TimerActive(const Timer& timer) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&timer](const TimerEntry& e) { return e.timer == &timer; });
}

void HeadlessBackend::AdvanceClock(std::int64_t milliseconds) {
    const std::int64_t target = clock_ + milliseconds;
    for (;;) {
        auto due = std::min_element(
            timers_.begin(), timers_.end(),
            [](const TimerEntry& a, const TimerEntry& b) { return a.due < b.due; });
        if (due == timers_.end() || due->due > target)
            break;
        clock_ = due->due;
        Timer* timer = due->timer;
        due->due += std::max(1, timer->Interval());
        App().Dispatch([timer] { timer->Fire(); }, timer);
    }
    clock_ = target;
}

void HeadlessBackend::SetCursor(ui::Cursor cursor) {
    cursor_ = cursor;
    cursorLog_.push_back(cursor);
}

}  // namespace velta::ui
