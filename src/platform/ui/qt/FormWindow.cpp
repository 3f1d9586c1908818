#include "platform/ui/qt/FormWindow.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QPalette>

#include "platform/ui/Form.h"
#include "platform/ui/Menus.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/MenuBuilder.h"
#include "platform/ui/qt/ModelAccess.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

FormWindow::FormWindow(Session& session, Form& form)
    : QWidget(nullptr), session_(session), form_(form), content_(new QWidget(this)) {
    setAttribute(Qt::WA_DeleteOnClose, false);
    content_->setAutoFillBackground(true);
    setObjectName(ToQ(form.Name()));
    content_->setObjectName(ToQ(form.Name()) + QStringLiteral("_client"));
}

FormWindow::~FormWindow() = default;

int FormWindow::MenuHeight() const {
    return menuBar_ != nullptr ? menuBar_->sizeHint().height() : 0;
}

void FormWindow::Sync() {
    applying_ = true;
    setWindowTitle(ToQ(form_.Caption()));
    SyncMenu();

    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;
    if (form_.BorderStyle() == BorderStyle::bsNone)
        flags = Qt::Window | Qt::FramelessWindowHint;
    if (form_.BorderIcons() & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (form_.BorderIcons() & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if ((form_.BorderIcons() & biMaximize) && form_.BorderStyle() == BorderStyle::bsSizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (flags != windowFlags()) {
        const bool shown = isVisible();
        setWindowFlags(flags);
        if (shown)
            show();
    }

    const Qt::WindowModality modality = form_.Modal() ? Qt::ApplicationModal : Qt::NonModal;
    if (modality != windowModality()) {
        const bool shown = isVisible();
        if (shown)
            hide();
        setWindowModality(modality);
        if (shown)
            show();
    }

    QPalette palette = content_->palette();
    const QColor color = ToQColor(ModelAccess::ColorOf(form_));
    if (color.isValid() && palette.color(QPalette::Window) != color) {
        palette.setColor(QPalette::Window, color);
        content_->setPalette(palette);
    }
    const QFont font = ToQFont(ModelAccess::FontOf(form_));
    if (content_->font() != font)
        content_->setFont(font);

    const int menu = MenuHeight();
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(0, 0, form_.Width(), menu);
    const QSize client(std::max(1, form_.Width()), std::max(1, form_.Height()));
    const bool sizeable = form_.BorderStyle() == BorderStyle::bsSizeable ||
                          form_.BorderStyle() == BorderStyle::bsSizeToolWin;
    if (form_.WindowState() == WindowState::wsMaximized) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        const QSize outer(client.width(), client.height() + menu);
        if (size() != outer)
            resize(outer);
        if (!sizeable) {
            setFixedSize(outer);
        } else {
            setMinimumSize(0, 0);
            setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        }
        if (pos() != QPoint(form_.Left(), form_.Top()))
            move(form_.Left(), form_.Top());
    }
    content_->setGeometry(0, menu, client.width(), client.height());
    applying_ = false;
}

void FormWindow::SyncMenu() {
    MainMenu* menu = form_.Menu();
    const std::string signature = menu != nullptr ? MenuSignature(menu->Items()) : std::string();
    if (signature == menuSignature_ && (menu == nullptr) == (menuBar_ == nullptr))
        return;
    menuSignature_ = signature;
    delete menuBar_;
    menuBar_ = nullptr;
    if (menu == nullptr)
        return;
    menuBar_ = new QMenuBar(this);
    FillMenu(session_, *menuBar_, menu->Items());
    menuBar_->show();
}

void FormWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    session_.Act([this] { form_.Close(); }, &form_);
}

void FormWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (applying_)
        return;
    const int menu = MenuHeight();
    const int width = event->size().width(), height = event->size().height() - menu;
    if (menuBar_ != nullptr)
        menuBar_->setGeometry(0, 0, width, menu);
    content_->setGeometry(0, menu, width, height);
    if (width != form_.Width() || height != form_.Height())
        session_.Act(
            [this, width, height] { form_.SetBounds(form_.Left(), form_.Top(), width, height); });
}

void FormWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (applying_ || isMaximized())
        return;
    if (pos() != QPoint(form_.Left(), form_.Top()))
        form_.SetBounds(pos().x(), pos().y(), form_.Width(), form_.Height());
}

}  // namespace velta::ui::qt
