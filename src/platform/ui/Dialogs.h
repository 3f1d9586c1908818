#pragma once

#include <string>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/Component.h"

namespace velta::ui {

// Application.MessageBox flags (the Windows MB_ values).
constexpr int MB_OK = 0x0;
constexpr int MB_OKCANCEL = 0x1;
constexpr int MB_ABORTRETRYIGNORE = 0x2;
constexpr int MB_YESNOCANCEL = 0x3;
constexpr int MB_YESNO = 0x4;
constexpr int MB_RETRYCANCEL = 0x5;
constexpr int MB_ICONHAND = 0x10;
constexpr int MB_ICONERROR = 0x10;
constexpr int MB_ICONSTOP = 0x10;
constexpr int MB_ICONQUESTION = 0x20;
constexpr int MB_ICONEXCLAMATION = 0x30;
constexpr int MB_ICONWARNING = 0x30;
constexpr int MB_ICONINFORMATION = 0x40;
constexpr int MB_ICONASTERISK = 0x40;
constexpr int MB_DEFBUTTON1 = 0x000;
constexpr int MB_DEFBUTTON2 = 0x100;
constexpr int MB_DEFBUTTON3 = 0x200;

// Application.MessageBox: answers the Windows id of the button (IDYES ...).
int MessageBox(const std::string& text, const std::string& caption, int flags = MB_OK);
// Delphi's MessageDlg: the caption follows the kind ("Warning", "Error",
// "Information", "Confirm", the application title for custom); answers the
// modal result of the button.
ModalResult MessageDlg(const std::string& message, MsgDlgType type, MsgDlgButtons buttons,
                       int helpContext = 0, ModalResult defaultButton = mrNone);
// A plain message with OK, captioned with the application title.
void ShowMessage(const std::string& message);
// Delphi's InputQuery: true and the typed text in `value` on OK.
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
// Delphi's InputBox: the typed text, or `defaultValue` on cancel.
std::string InputBox(const std::string& caption, const std::string& prompt,
                     const std::string& defaultValue);
// The folder dialog: true and the chosen folder in `directory`.
bool SelectDirectory(const std::string& caption, const std::string& root, std::string& directory);

// Delphi's TOpenDialog.
class OpenDialog : public Component {
    VELTA_UI_CLASS("TOpenDialog")
public:
    explicit OpenDialog(Component* owner, std::string name = {});

    std::string FileName;
    std::string Filter;
    std::string DefaultExt;  // without the dot; added to a chosen name without extension
    std::string InitialDir;
    std::string Title;
    int FilterIndex = 1;
    bool AllowMultiSelect = false;
    std::vector<std::string> Files;

    // Asks the person; true with FileName (and Files) set, false on cancel.
    bool Execute();

protected:
    virtual FileDialogRequest::Kind DialogKind() const { return FileDialogRequest::Kind::Open; }
};

// Delphi's TSaveDialog.
class SaveDialog : public OpenDialog {
    VELTA_UI_CLASS("TSaveDialog")
public:
    using OpenDialog::OpenDialog;

protected:
    FileDialogRequest::Kind DialogKind() const override { return FileDialogRequest::Kind::Save; }
};

// Delphi's TPrintDialog: the printer choice.
class PrintDialog : public Component {
    VELTA_UI_CLASS("TPrintDialog")
public:
    explicit PrintDialog(Component* owner, std::string name = {});
    int Copies = 1;
    std::string PrinterName;
    bool Execute();
};

// Adds ".ext" to a path whose file name has no extension.
std::string ApplyDefaultExt(const std::string& path, const std::string& defaultExt);

}  // namespace velta::ui
