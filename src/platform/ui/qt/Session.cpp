#include "platform/ui/qt/Session.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/Timer.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/GridModel.h"
#include "platform/ui/qt/MenuBuilder.h"

namespace velta::ui::qt {

// Hears of every watched component that is freed, so that no view, window
// or menu action outlives what it shows.
class Session::Tracker : public Component {
public:
    explicit Tracker(Session& session) : Component(nullptr, {}), session_(session) {}

protected:
    void Notification(Component* removed) override { session_.Forget(removed); }

private:
    Session& session_;
};

Session::Session() : tracker_(std::make_unique<Tracker>(*this)) {
    if (QCoreApplication::instance() == nullptr) {
        ownApplication_ = std::make_unique<QApplication>(argc_, argv_);
    } else if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        throw rtl::Exception("The Qt backend needs a widget application");
    }
    QApplication::setQuitOnLastWindowClosed(false);
    qApp->installEventFilter(this);
}

Session::~Session() {
    if (qApp != nullptr)
        qApp->removeEventFilter(this);
    for (auto& [timer, qtimer] : timers_)
        delete qtimer.data();
    timers_.clear();
    views_.clear();
    windows_.clear();
    tracker_.reset();
    if (ownApplication_) {
        // Windows go before the application: their backing stores belong to
        // the platform plug-in that the application unloads.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        qDeleteAll(QApplication::topLevelWidgets());
    }
}

// ---- forms -----------------------------------------------------------------

void Session::FormShown(Form& form) {
    FollowLanguage();
    auto& slot = windows_[&form];
    if (!slot) {
        form.FreeNotification(tracker_.get());
        slot = std::make_unique<FormWindow>(*this, form);
    }
    SyncForm(form);
    FormWindow& window = *slot;
    if (form.WindowState() == WindowState::wsMaximized) {
        // Without a window manager nobody else makes it fill the screen.
        if (QScreen* screen = window.screen())
            window.setGeometry(screen->availableGeometry());
        window.showMaximized();
    } else if (form.WindowState() == WindowState::wsMinimized)
        window.showMinimized();
    else
        window.show();
    window.raise();
    window.activateWindow();
    ScheduleSync();
}

void Session::FormHidden(Form& form) {
    if (FormWindow* window = WindowOf(&form))
        window->hide();
    QuitWhenNoWindowLeft();
}

void Session::FormDestroyed(Form& form) {
    Forget(&form);
}

void Session::QuitWhenNoWindowLeft() {
    if (!modalLoops_.empty())
        return;
    for (const auto& [form, window] : windows_) {
        if (window->isVisible())
            return;
    }
    // Ends the host's message loop of a modeless console; no loop runs
    // otherwise and nothing happens.
    QTimer::singleShot(0, this, [this] {
        if (!modalLoops_.empty())
            return;
        for (const auto& [form, window] : windows_) {
            if (window->isVisible())
                return;
        }
        QCoreApplication::quit();
    });
}

void Session::RunModal(Form& form) {
    QEventLoop loop;
    modalLoops_.push_back({&form, &loop});
    const std::size_t depth = modalLoops_.size();
    SyncForm(form);
    SyncFocus(form);
    while (!modalLoops_[depth - 1].gone && !form.ModalCloseAccepted())
        loop.exec();
    modalLoops_.erase(modalLoops_.begin() + static_cast<std::ptrdiff_t>(depth - 1));
}

void Session::ModalResultSet(Form& form) {
    (void)form;
    // The close attempt runs once the current event has finished, as the
    // modal loop of the application checks the modal result.
    if (idlePosted_)
        return;
    idlePosted_ = true;
    QTimer::singleShot(0, this, [this] { Idle(); });
}

void Session::Idle() {
    idlePosted_ = false;
    inIdle_ = true;
    try {
        App().ProcessMessages();
    } catch (const std::exception& error) {
        ShowPlainError(error);
    }
    inIdle_ = false;
    CheckModalLoops();
    SyncAll();
}

void Session::CheckModalLoops() {
    for (ModalLoop& entry : modalLoops_) {
        if (entry.gone || entry.form->ModalCloseAccepted())
            entry.loop->quit();
    }
}

void Session::ProcessMessages() {
    SyncAll();
    if (!inIdle_)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

void Session::PropertyChanged(Component& component, const char* property) {
    (void)component;
    (void)property;
    ScheduleSync();
}

// ---- acts ------------------------------------------------------------------

void Session::Act(const std::function<void()>& act, Component* sender) {
    try {
        App().Dispatch(act, sender);
    } catch (const std::exception& error) {
        // The application's handler (the error form) could not word it:
        // a plain error box, since nothing may unwind through Qt's event
        // handling.
        ShowPlainError(error);
    }
    SyncAll();
    if (!idlePosted_) {
        idlePosted_ = true;
        QTimer::singleShot(0, this, [this] { Idle(); });
    }
}

void Session::ShowPlainError(const std::exception& error) {
    std::fprintf(stderr, "velta: %s\n", error.what());
    try {
        App().ShowException(error);
    } catch (const std::exception& again) {
        std::fprintf(stderr, "velta: %s\n", again.what());
    }
}

void Session::RegisterInnerWidget(QWidget* widget, Control* control) {
    widgetControls_[widget] = control;
    QObject::connect(widget, &QObject::destroyed, this,
                     [this, widget] { widgetControls_.erase(widget); });
}

void Session::WatchItem(MenuItem& item) {
    if (watchedItems_.emplace(&item, true).second)
        item.FreeNotification(tracker_.get());
}

void Session::ClickMenuItem(MenuItem* item) {
    if (watchedItems_.count(item) == 0)
        return;
    Act([item] { item->Click(); }, item);
}

bool Session::PopupMenuFor(Control& control, const QPoint& globalPos) {
    for (Control* c = &control; c != nullptr; c = c->Parent()) {
        PopupMenu* menu = c->GetPopupMenu();
        if (menu == nullptr)
            continue;
        QMenu qmenu;
        FillMenu(*this, qmenu, menu->Items());
        if (qmenu.isEmpty())
            return false;
        Act([menu, c] {
            if (menu->OnPopup)
                menu->OnPopup(menu);
            (void)c;
        });
        qmenu.exec(globalPos);
        return true;
    }
    return false;
}

// ---- the model's controls as widgets ---------------------------------------

void Session::ScheduleSync() {
    if (syncPosted_)
        return;
    syncPosted_ = true;
    QTimer::singleShot(0, this, [this] {
        syncPosted_ = false;
        SyncAll();
    });
}

void Session::SyncAll() {
    if (syncing_)
        return;
    std::vector<Form*> shown;
    for (const auto& [form, window] : windows_) {
        if (window->form().Visible())
            shown.push_back(&window->form());
    }
    for (Form* form : shown) {
        SyncForm(*form);
        SyncFocus(*form);
    }
}

void Session::SyncForm(Form& form) {
    FormWindow* window = WindowOf(&form);
    if (window == nullptr || syncing_)
        return;
    syncing_ = true;
    try {
        LayOutForm(form, false);
        window->Sync();
        for (Control* child : form.ControlList()) {
            View& view = ViewFor(*child);
            QWidget* widget = view.Widget(window->content());
            if (widget->parentWidget() != window->content())
                widget->setParent(window->content());
            view.Sync();
            if (auto* win = dynamic_cast<WinControl*>(child))
                SyncChildren(*win, view);
        }
    } catch (...) {
        syncing_ = false;
        throw;
    }
    syncing_ = false;
}

void Session::SyncChildren(WinControl& parent, View& parentView) {
    QWidget* area = parentView.ChildArea();
    for (Control* child : parent.ControlList()) {
        View& view = ViewFor(*child);
        QWidget* widget = view.Widget(area);
        if (!view.placedByParent && widget->parentWidget() != area)
            widget->setParent(area);
        view.Sync();
        if (auto* win = dynamic_cast<WinControl*>(child))
            SyncChildren(*win, view);
    }
    parentView.ChildrenSynced();
}

View& Session::ViewFor(Control& control) {
    auto& slot = views_[&control];
    if (!slot) {
        control.FreeNotification(tracker_.get());
        slot = MakeView(*this, control);
    }
    return *slot;
}

View* Session::ViewOf(const Control* control) const {
    auto it = views_.find(control);
    return it == views_.end() ? nullptr : it->second.get();
}

FormWindow* Session::WindowOf(const Form* form) const {
    auto it = windows_.find(form);
    return it == windows_.end() ? nullptr : it->second.get();
}

Control* Session::ControlOf(const QObject* object) const {
    for (const QObject* o = object; o != nullptr; o = o->parent()) {
        auto it = widgetControls_.find(o);
        if (it != widgetControls_.end())
            return it->second;
        if (auto* window = dynamic_cast<const FormWindow*>(o))
            return &window->form();
    }
    return nullptr;
}

void Session::Forget(Component* component) {
    watchedItems_.erase(component);
    if (dynamic_cast<MenuItem*>(component) != nullptr) {
        for (auto& [form, window] : windows_)
            window->InvalidateMenu();
    }
    if (auto it = views_.find(component); it != views_.end()) {
        std::unique_ptr<View> view = std::move(it->second);
        views_.erase(it);
        view.reset();
    }
    if (auto it = windows_.find(component); it != windows_.end()) {
        for (ModalLoop& entry : modalLoops_) {
            if (entry.form == component) {
                entry.gone = true;
                entry.loop->quit();
            }
        }
        std::unique_ptr<FormWindow> window = std::move(it->second);
        windows_.erase(it);
        window->hide();
        window.release()->deleteLater();
        QuitWhenNoWindowLeft();
    }
}

void Session::SyncFocus(Form& form) {
    FormWindow* window = WindowOf(&form);
    if (window == nullptr || !window->isVisible())
        return;
    WinControl* active = form.ActiveControl();
    View* view = ViewOf(active);
    QWidget* widget = view != nullptr ? view->FocusWidget() : nullptr;
    if (widget == nullptr || !widget->isVisibleTo(window))
        return;
    if (QWidget* proxy = widget->focusProxy())
        widget = proxy;
    QWidget* focused = window->focusWidget();
    if (focused != nullptr && (focused == widget || widget->isAncestorOf(focused)))
        return;
    focusing_ = true;
    widget->setFocus(Qt::OtherFocusReason);
    focusing_ = false;
}

// ---- timers ----------------------------------------------------------------

void Session::TimerStarted(Timer& timer) {
    QPointer<QTimer>& slot = timers_[&timer];
    if (slot.isNull()) {
        slot = new QTimer(this);
        QObject::connect(slot.data(), &QTimer::timeout, this, [this, &timer] {
            if (timers_.count(&timer) != 0)
                Act([&timer] { timer.Fire(); }, &timer);
        });
    }
    slot->start(std::max(1, timer.Interval()));
}

void Session::TimerStopped(Timer& timer) {
    auto it = timers_.find(&timer);
    if (it == timers_.end())
        return;
    if (QTimer* qtimer = it->second.data()) {
        qtimer->stop();
        qtimer->disconnect();
        qtimer->deleteLater();
    }
    timers_.erase(it);
}

// ---- the person's keyboard and focus ---------------------------------------

bool Session::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn &&
        type != QEvent::ContextMenu)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (widget == nullptr)
        return false;
    // An open cell editor takes its keys itself; what it enters reaches the
    // grid when it closes.
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && IsCellEditor(widget))
        return false;
    auto* window = dynamic_cast<FormWindow*>(widget->window());
    if (window == nullptr || WindowOf(&window->form()) != window)
        return false;
    switch (type) {
        case QEvent::KeyPress:
            return RouteKey(*window, watched, static_cast<QKeyEvent*>(event));
        case QEvent::KeyRelease:
            KeyUp(*window, watched, static_cast<QKeyEvent*>(event));
            return true;
        case QEvent::FocusIn:
            FocusEntered(*window, watched);
            return false;
        case QEvent::ContextMenu: {
            Control* control = ControlOf(watched);
            return control != nullptr &&
                   PopupMenuFor(*control, static_cast<QContextMenuEvent*>(event)->globalPos());
        }
        default:
            return false;
    }
}

void Session::FocusEntered(FormWindow& window, QObject* receiver) {
    Form& form = window.form();
    auto* control = dynamic_cast<WinControl*>(ControlOf(receiver));
    if (control != nullptr)
        control = control->FocusTarget();
    if (control == nullptr || control == &form || control == form.ActiveControl() ||
        !control->CanFocus() || focusing_)
        return;
    Act([&form, control] { form.SetActiveControl(control); }, control);
}

bool Session::RouteKey(FormWindow& window, QObject* receiver, QKeyEvent* event) {
    Form& form = window.form();
    const Keystroke stroke = TranslateKey(event->key(), event->modifiers(), event->text());
    if (stroke.key == 0 && stroke.ch == 0)
        return true;
    auto* target = dynamic_cast<WinControl*>(ControlOf(receiver));
    if (target != nullptr)
        target = target->FocusTarget();
    bool native = false;
    Act(
        [&] {
            if (target != nullptr && target != &form && target != form.ActiveControl() &&
                target->CanFocus())
                form.SetActiveControl(target);
            WinControl* active = form.ActiveControl();
            View* view = ViewOf(active);
            if (view != nullptr)
                view->BeforeKey();
            const bool navigation = IsNavigationKey(stroke.key) && view != nullptr &&
                                    view->TakesNavigationKey(stroke.key);
            const bool deletion = stroke.key == VK_DELETE && view != nullptr;
            if (!navigation && !deletion) {
                form.SendKeystroke(stroke.key, stroke.shift, stroke.ch);
                return;
            }
            // The model's shortcuts and key handlers first; what they let
            // pass moves within the widget.
            Word key = stroke.key;
            if (form.IsShortCut(key, stroke.shift))
                return;
            if (form.KeyPreview() && active != nullptr) {
                form.KeyDown(key, stroke.shift);
                if (key == 0)
                    return;
            }
            if (active != nullptr) {
                active->KeyDown(key, stroke.shift);
                if (key == 0)
                    return;
            }
            if (navigation)
                native = true;
            else
                view->DeleteForward();
        },
        target != nullptr ? static_cast<Component*>(target) : &form);
    return !native;
}

void Session::KeyUp(FormWindow& window, QObject* receiver, QKeyEvent* event) {
    Form& form = window.form();
    const Keystroke stroke = TranslateKey(event->key(), event->modifiers(), event->text());
    if (stroke.key == 0)
        return;
    auto* target = dynamic_cast<WinControl*>(ControlOf(receiver));
    Act([&] {
        Word key = stroke.key;
        if (form.KeyPreview() && form.OnKeyUp && target != &form) {
            form.OnKeyUp(&form, key, stroke.shift);
            if (key == 0)
                return;
        }
        WinControl* active = target != nullptr ? target : &form;
        if (active->OnKeyUp)
            active->OnKeyUp(active, key, stroke.shift);
    });
}

void Session::SetCursor(Cursor cursor) {
    if (cursorOverridden_) {
        QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
    }
    Qt::CursorShape shape = Qt::ArrowCursor;
    switch (cursor) {
        case crDefault:
            return;
        case crHourGlass:
        case crSQLWait:
            shape = Qt::WaitCursor;
            break;
        case crNo:
            shape = Qt::ForbiddenCursor;
            break;
        case crHandPoint:
            shape = Qt::PointingHandCursor;
            break;
        default:
            break;
    }
    QApplication::setOverrideCursor(QCursor(shape));
    cursorOverridden_ = true;
}

QWidget* Session::ActiveWindowWidget() const {
    if (QWidget* active = QApplication::activeWindow())
        return active;
    for (auto it = modalLoops_.rbegin(); it != modalLoops_.rend(); ++it) {
        if (FormWindow* window = WindowOf(it->form))
            return window;
    }
    return nullptr;
}

}  // namespace velta::ui::qt
