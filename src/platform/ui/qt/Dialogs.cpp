// Message boxes and the file, input and printer dialogs, as Qt's own.

#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTranslator>

#include "platform/ui/Application.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/FileFilter.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

namespace {

struct ButtonMap {
    MsgDlgButton button;
    QMessageBox::StandardButton qt;
    ModalResult result;
};

// In the order a message box of the model lists its buttons.
constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, mrYes},
    {mbNo, QMessageBox::No, mrNo},
    {mbOK, QMessageBox::Ok, mrOk},
    {mbCancel, QMessageBox::Cancel, mrCancel},
    {mbAbort, QMessageBox::Abort, mrAbort},
    {mbRetry, QMessageBox::Retry, mrRetry},
    {mbIgnore, QMessageBox::Ignore, mrIgnore},
    {mbAll, QMessageBox::YesToAll, mrAll},
    {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
    {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
    {mbHelp, QMessageBox::Help, mrNone},
    {mbClose, QMessageBox::Close, mrClose},
};

QMessageBox::Icon IconOf(MsgDlgType type) {
    switch (type) {
        case MsgDlgType::mtWarning:
            return QMessageBox::Warning;
        case MsgDlgType::mtError:
            return QMessageBox::Critical;
        case MsgDlgType::mtInformation:
            return QMessageBox::Information;
        case MsgDlgType::mtConfirmation:
            return QMessageBox::Question;
        case MsgDlgType::mtCustom:
            break;
    }
    return QMessageBox::NoIcon;
}

// Qt's translation file of a dialog language; empty for English.
QString QtTranslation(int language) {
    switch (language) {
        case 1:
            return QStringLiteral("qtbase_pt_BR");
        case 2:
            return QStringLiteral("qtbase_es");
        default:
            return {};
    }
}

// The "All" button, which Qt has no standard text for.
QString AllText(int language) {
    return language == 3 ? QStringLiteral("All") : QStringLiteral("Todos");
}

}  // namespace

void Session::FollowLanguage() {
    const int language = App().Language();
    if (language == translatedLanguage_)
        return;
    translatedLanguage_ = language;
    if (translator_) {
        QCoreApplication::removeTranslator(translator_.get());
        translator_.reset();
    }
    const QString file = QtTranslation(language);
    if (file.isEmpty())
        return;
    auto translator = std::make_unique<QTranslator>();
    // Without Qt's translations installed the texts stay Qt's English ones.
    if (!translator->load(file, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(translator.get());
    translator_ = std::move(translator);
}

ModalResult Session::ShowMessageBox(const MessageRequest& request) {
    SyncAll();
    FollowLanguage();
    QMessageBox box(IconOf(request.type), ToQ(request.caption), ToQ(request.text),
                    QMessageBox::NoButton, ActiveWindowWidget());
    std::vector<std::pair<QAbstractButton*, ModalResult>> buttons;
    QAbstractButton* first = nullptr;
    for (const ButtonMap& entry : kButtons) {
        if ((request.buttons & entry.button) == 0)
            continue;
        QAbstractButton* button = nullptr;
        if (entry.button == mbAll)
            button = box.addButton(AllText(App().Language()), QMessageBox::AcceptRole);
        else
            button = box.addButton(entry.qt);
        buttons.emplace_back(button, entry.result);
        if (first == nullptr)
            first = button;
        if (request.defaultButton != mrNone && entry.result == request.defaultButton)
            box.setDefaultButton(qobject_cast<QPushButton*>(button));
    }
    if (first == nullptr)
        first = box.addButton(QMessageBox::Ok);
    if (box.defaultButton() == nullptr)
        box.setDefaultButton(qobject_cast<QPushButton*>(first));
    const ModalResult cancel = CancelAnswer(request.buttons);
    for (const auto& [button, result] : buttons) {
        if (result == cancel)
            box.setEscapeButton(button);
    }
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    for (const auto& [button, result] : buttons) {
        if (button == clicked)
            return result;
    }
    // Closed from the title bar: as Escape, else the first button.
    if (cancel != mrNone)
        return cancel;
    return buttons.empty() ? mrOk : buttons.front().second;
}

std::optional<std::string> Session::InputQuery(const InputRequest& request) {
    SyncAll();
    FollowLanguage();
    bool ok = false;
    const QString text =
        QInputDialog::getText(ActiveWindowWidget(), ToQ(request.caption), ToQ(request.prompt),
                              QLineEdit::Normal, ToQ(request.value), &ok);
    if (!ok)
        return std::nullopt;
    return FromQ(text);
}

std::optional<std::vector<std::string>> Session::FileDialog(const FileDialogRequest& request) {
    SyncAll();
    FollowLanguage();
    QWidget* parent = ActiveWindowWidget();
    const QString title = ToQ(request.title);
    QString start = ToQ(request.initialDir);
    if (!request.fileName.empty())
        start = QDir(start).filePath(ToQ(request.fileName));
    const QString filter = ToQ(QtFileFilter(request.filter));
    std::vector<std::string> chosen;
    switch (request.kind) {
        case FileDialogRequest::Kind::Folder: {
            const QString folder = QFileDialog::getExistingDirectory(parent, title, start);
            if (!folder.isEmpty())
                chosen.push_back(FromQ(folder));
            break;
        }
        case FileDialogRequest::Kind::Save: {
            const QString file = QFileDialog::getSaveFileName(parent, title, start, filter);
            if (!file.isEmpty())
                chosen.push_back(FromQ(file));
            break;
        }
        case FileDialogRequest::Kind::Open:
            if (request.multiSelect) {
                for (const QString& file :
                     QFileDialog::getOpenFileNames(parent, title, start, filter))
                    chosen.push_back(FromQ(file));
            } else {
                const QString file = QFileDialog::getOpenFileName(parent, title, start, filter);
                if (!file.isEmpty())
                    chosen.push_back(FromQ(file));
            }
            break;
    }
    if (chosen.empty())
        return std::nullopt;
    return chosen;
}

std::optional<std::string> Session::ChoosePrinter(const PrinterRequest& request) {
    SyncAll();
    FollowLanguage();
    QPrinter printer;
    printer.setCopyCount(std::max(1, request.copies));
    QPrintDialog dialog(&printer, ActiveWindowWidget());
    if (!request.title.empty())
        dialog.setWindowTitle(ToQ(request.title));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQ(printer.printerName());
}

}  // namespace velta::ui::qt
