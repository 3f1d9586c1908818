#pragma once

// The Qt side of the Qt backend: the application object of Qt, one window
// per shown form, one view per control, the modal loops and the timers.
// Every act of the person on a widget runs through Act, as the message loop
// runs it, and the windows are brought up to date afterwards.

#include <QApplication>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/Backend.h"
#include "platform/ui/Component.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/View.h"

class QEventLoop;
class QTimer;
class QTranslator;
class QKeyEvent;

namespace velta::ui {
class Timer;
class MenuItem;
class Menu;
}  // namespace velta::ui

namespace velta::ui::qt {

class FormWindow;

class Session : public QObject {
public:
    Session();
    ~Session() override;

    // ---- the backend's calls
    void FormShown(Form& form);
    void FormHidden(Form& form);
    void FormDestroyed(Form& form);
    void RunModal(Form& form);
    void ModalResultSet(Form& form);
    void PropertyChanged(Component& component, const char* property);
    void ProcessMessages();
    void TimerStarted(Timer& timer);
    void TimerStopped(Timer& timer);
    ModalResult ShowMessageBox(const MessageRequest& request);
    std::optional<std::string> InputQuery(const InputRequest& request);
    std::optional<std::vector<std::string>> FileDialog(const FileDialogRequest& request);
    std::optional<std::string> ChoosePrinter(const PrinterRequest& request);
    bool PrintFromPreview(const PreviewRequest& request);
    void SetCursor(Cursor cursor);

    // ---- for the views
    // Runs a person's act on the model as the message loop does (an error
    // goes to the application's exception handler), then brings every shown
    // window up to date.
    void Act(const std::function<void()>& act, Component* sender = nullptr);
    // The control whose widget holds `object` (the nearest one up), or null.
    Control* ControlOf(const QObject* object) const;
    View* ViewOf(const Control* control) const;
    FormWindow* WindowOf(const Form* form) const;
    // Shows the pop-up menu of the control (or of the nearest parent that
    // has one) at a global position; false when none has a menu.
    bool PopupMenuFor(Control& control, const QPoint& globalPos);
    // A widget inside a view's widget that stands for another control (the
    // kit grid's table for its focus site).
    void RegisterInnerWidget(QWidget* widget, Control* control);
    // Menu items shown in a menu; a click on one that was freed meanwhile
    // does nothing.
    void WatchItem(MenuItem& item);
    void ClickMenuItem(MenuItem* item);
    // Every shown window again from the model (at once, or coalesced).
    void SyncAll();
    void ScheduleSync();
    // The widget that shows the form's focused control takes the Qt focus.
    void SyncFocus(Form& form);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Tracker;
    struct ModalLoop {
        Form* form;
        QEventLoop* loop;
        bool gone = false;
    };

    // An error that the application's handler could not show: a plain box.
    void ShowPlainError(const std::exception& error);
    void SyncForm(Form& form);
    void SyncChildren(WinControl& parent, View& parentView);
    View& ViewFor(Control& control);
    void Forget(Component* component);
    bool RouteKey(FormWindow& window, QObject* receiver, QKeyEvent* event);
    void KeyUp(FormWindow& window, QObject* receiver, QKeyEvent* event);
    void FocusEntered(FormWindow& window, QObject* receiver);
    void Idle();
    void CheckModalLoops();
    void QuitWhenNoWindowLeft();
    QWidget* ActiveWindowWidget() const;
    // Qt's own texts (standard buttons, file-dialog labels) follow the
    // application's dialog language: Qt's translation of it is installed
    // before a dialog shows (none for English, Qt's own language).
    void FollowLanguage();

    int argc_ = 1;
    char appName_[6] = "velta";
    char* argv_[2] = {appName_, nullptr};
    std::unique_ptr<QApplication> ownApplication_;
    std::unique_ptr<Tracker> tracker_;
    std::unordered_map<const Component*, std::unique_ptr<View>> views_;
    std::unordered_map<const QObject*, Control*> widgetControls_;
    std::unordered_map<const Component*, std::unique_ptr<FormWindow>> windows_;
    std::unordered_map<Timer*, QPointer<QTimer>> timers_;
    std::unordered_map<const Component*, bool> watchedItems_;
    std::vector<ModalLoop> modalLoops_;
    bool syncPosted_ = false;
    bool idlePosted_ = false;
    bool inIdle_ = false;
    bool syncing_ = false;
    bool focusing_ = false;
    bool cursorOverridden_ = false;
    std::unique_ptr<QTranslator> translator_;
    int translatedLanguage_ = 0;

    friend class View;
    friend class FormWindow;
};

}  // namespace velta::ui::qt
