#include "platform/ui/Dialogs.h"

#include "platform/ui/Application.h"

namespace velta::ui {

MsgDlgButtons ButtonOf(ModalResult result) {
    switch (result) {
        case mrYes:
            return mbYes;
        case mrNo:
            return mbNo;
        case mrOk:
            return mbOK;
        case mrCancel:
            return mbCancel;
        case mrAbort:
            return mbAbort;
        case mrRetry:
            return mbRetry;
        case mrIgnore:
            return mbIgnore;
        case mrAll:
            return mbAll;
        case mrNoToAll:
            return mbNoToAll;
        case mrYesToAll:
            return mbYesToAll;
        case mrClose:
            return mbClose;
        default:
            return 0;
    }
}

ModalResult DefaultAnswer(const MessageRequest& request) {
    if (request.defaultButton != mrNone)
        return request.defaultButton;
    const MsgDlgButtons buttons = request.buttons;
    const ModalResult order[] = {mrYes,    mrNo,  mrOk,      mrCancel,   mrAbort, mrRetry,
                                 mrIgnore, mrAll, mrNoToAll, mrYesToAll, mrClose};
    for (ModalResult r : order) {
        if (buttons & ButtonOf(r))
            return r;
    }
    return mrOk;
}

ModalResult CancelAnswer(MsgDlgButtons buttons) {
    if (buttons & mbCancel)
        return mrCancel;
    if (buttons & mbNo)
        return mrNo;
    MessageRequest only;
    only.buttons = buttons;
    const ModalResult first = DefaultAnswer(only);
    return buttons == ButtonOf(first) ? first : mrNone;
}

namespace {

MsgDlgButtons ButtonsOfFlags(int flags) {
    switch (flags & 0xF) {
        case MB_OKCANCEL:
            return mbOKCancel;
        case MB_ABORTRETRYIGNORE:
            return mbAbortRetryIgnore;
        case MB_YESNOCANCEL:
            return mbYesNoCancel;
        case MB_YESNO:
            return mbYesNo;
        case MB_RETRYCANCEL:
            return mbRetry | mbCancel;
        default:
            return mbOK;
    }
}

// The buttons of a set in the order a message box shows them.
std::vector<ModalResult> ButtonOrder(MsgDlgButtons buttons) {
    const std::pair<MsgDlgButtons, ModalResult> order[] = {
        {mbYes, mrYes},           {mbNo, mrNo},       {mbOK, mrOk},
        {mbCancel, mrCancel},     {mbAbort, mrAbort}, {mbRetry, mrRetry},
        {mbIgnore, mrIgnore},     {mbAll, mrAll},     {mbNoToAll, mrNoToAll},
        {mbYesToAll, mrYesToAll}, {mbClose, mrClose}};
    std::vector<ModalResult> result;
    for (const auto& [bit, r] : order) {
        if (buttons & bit)
            result.push_back(r);
    }
    return result;
}

MsgDlgType TypeOfFlags(int flags) {
    switch (flags & 0xF0) {
        case MB_ICONERROR:
            return MsgDlgType::mtError;
        case MB_ICONQUESTION:
            return MsgDlgType::mtConfirmation;
        case MB_ICONWARNING:
            return MsgDlgType::mtWarning;
        case MB_ICONINFORMATION:
            return MsgDlgType::mtInformation;
        default:
            return MsgDlgType::mtCustom;
    }
}

// The standard titles of message dialogs in the dialogs' language.
std::string CaptionOf(MsgDlgType type) {
    struct Titles {
        const char* warning;
        const char* error;
        const char* information;
        const char* confirmation;
    };
    static const Titles kTitles[] = {
        {"Aviso", "Erro", "Informação", "Confirmação"},
        {"Advertencia", "Error", "Información", "Confirmación"},
        {"Warning", "Error", "Information", "Confirm"},
    };
    const Titles& t = kTitles[App().Language() - 1];
    switch (type) {
        case MsgDlgType::mtWarning:
            return t.warning;
        case MsgDlgType::mtError:
            return t.error;
        case MsgDlgType::mtInformation:
            return t.information;
        case MsgDlgType::mtConfirmation:
            return t.confirmation;
        case MsgDlgType::mtCustom:
            break;
    }
    return App().Title();
}

}  // namespace

int MessageBox(const std::string& text, const std::string& caption, int flags) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::MessageBox;
    request.text = text;
    request.caption = caption;
    request.type = TypeOfFlags(flags);
    request.buttons = ButtonsOfFlags(flags);
    const auto order = ButtonOrder(request.buttons);
    const std::size_t defaultIndex = (flags & 0xF00) >> 8;
    request.defaultButton = defaultIndex < order.size() ? order[defaultIndex] : order.front();
    return App().Backend().ShowMessageBox(request);
}

ModalResult MessageDlg(const std::string& message, MsgDlgType type, MsgDlgButtons buttons,
                       int helpContext, ModalResult defaultButton) {
    (void)helpContext;
    MessageRequest request;
    request.kind = MessageRequest::Kind::MessageDlg;
    request.text = message;
    request.caption = CaptionOf(type);
    request.type = type;
    request.buttons = buttons & ~static_cast<MsgDlgButtons>(mbHelp);
    if (request.buttons == 0)
        request.buttons = mbOK;
    request.defaultButton = defaultButton;
    return App().Backend().ShowMessageBox(request);
}

void ShowMessage(const std::string& message) {
    MessageRequest request;
    request.kind = MessageRequest::Kind::ShowMessage;
    request.text = message;
    request.caption = App().Title();
    request.buttons = mbOK;
    App().Backend().ShowMessageBox(request);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
    auto answer = App().Backend().InputQuery({caption, prompt, value});
    if (!answer)
        return false;
    value = *answer;
    return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue) {
    std::string value = defaultValue;
    return InputQuery(caption, prompt, value) ? value : defaultValue;
}

bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory) {
    FileDialogRequest request;
    request.kind = FileDialogRequest::Kind::Folder;
    request.title = caption;
    request.initialDir = directory.empty() ? root : directory;
    auto answer = App().Backend().FileDialog(request);
    if (!answer || answer->empty())
        return false;
    directory = answer->front();
    return true;
}

std::string ApplyDefaultExt(const std::string& path, const std::string& defaultExt) {
    if (defaultExt.empty() || path.empty())
        return path;
    const std::size_t slash = path.find_last_of("/\\");
    const std::size_t dot = path.find_last_of('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path;
    return path + "." + defaultExt;
}

OpenDialog::OpenDialog(Component* owner, std::string name) : Component(owner, std::move(name)) {}

bool OpenDialog::Execute() {
    FileDialogRequest request;
    request.kind = DialogKind();
    request.title = Title;
    request.filter = Filter;
    request.defaultExt = DefaultExt;
    request.initialDir = InitialDir;
    request.fileName = FileName;
    request.multiSelect = AllowMultiSelect;
    auto answer = App().Backend().FileDialog(request);
    if (!answer || answer->empty())
        return false;
    Files.clear();
    for (const std::string& path : *answer)
        Files.push_back(ApplyDefaultExt(path, DefaultExt));
    FileName = Files.front();
    return true;
}

PrintDialog::PrintDialog(Component* owner, std::string name) : Component(owner, std::move(name)) {}

bool PrintDialog::Execute() {
    auto answer = App().Backend().ChoosePrinter({"", Copies});
    if (!answer)
        return false;
    PrinterName = *answer;
    return true;
}

}  // namespace velta::ui
