#pragma once

// The top-level window of a shown form: its main menu, when it has one, and
// the client area where the form's controls are placed at their bounds.
// Closing it from the title bar asks the form to close, as Alt+F4 does.

#include <QWidget>

#include <string>

namespace velta::ui {
class Form;
class MainMenu;
}  // namespace velta::ui

class QMenuBar;

namespace velta::ui::qt {

class Session;

class FormWindow : public QWidget {
public:
    FormWindow(Session& session, Form& form);
    ~FormWindow() override;

    Form& form() const { return form_; }
    QWidget* content() const { return content_; }

    // Caption, bounds, border, state and menu from the form.
    void Sync();
    // A menu item was freed: the menu bar is built again on the next Sync.
    void InvalidateMenu() { menuSignature_ = "\x01"; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    void SyncMenu();
    int MenuHeight() const;

    Session& session_;
    Form& form_;
    QWidget* content_;
    QMenuBar* menuBar_ = nullptr;
    std::string menuSignature_;
    bool applying_ = false;
};

}  // namespace velta::ui::qt
