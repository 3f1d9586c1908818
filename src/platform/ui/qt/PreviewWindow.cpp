// The preview window of a print job: its pages one at a time, as the
// printer prints them, with the page's number, the previous and next page,
// the print button (when the job may be printed from it) and close.

#include <QDialog>
#include <QFont>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

namespace {

QPushButton* PreviewButton(QDialog& window, QHBoxLayout& row, const char* name,
                           const QString& text) {
    auto* button = new QPushButton(text, &window);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    row.addWidget(button);
    return button;
}

}  // namespace

bool Session::PrintFromPreview(const PreviewRequest& request) {
    SyncAll();
    FollowLanguage();
    QDialog window(ActiveWindowWidget());
    window.setObjectName(QStringLiteral("PreviewWindow"));
    window.setWindowTitle(ToQ(request.caption));
    window.resize(900, 700);
    auto* layout = new QVBoxLayout(&window);
    auto* page = new QPlainTextEdit(&window);
    page->setObjectName(QStringLiteral("Page"));
    page->setReadOnly(true);
    page->setLineWrapMode(QPlainTextEdit::NoWrap);
    page->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(page);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    QPushButton* previous =
        PreviewButton(window, *buttons, "Previous", QStringLiteral("< Anterior"));
    auto* number = new QLabel(&window);
    number->setObjectName(QStringLiteral("PageNumber"));
    buttons->addWidget(number);
    QPushButton* next = PreviewButton(window, *buttons, "Next", QStringLiteral("Próxima >"));
    buttons->addStretch();
    QPushButton* print = nullptr;
    if (request.canPrint)
        print = PreviewButton(window, *buttons, "Print", QStringLiteral("Imprimir"));
    QPushButton* close = PreviewButton(window, *buttons, "Close", QStringLiteral("Fechar"));

    const int pages = static_cast<int>(request.pageTexts.size());
    int current = 0;
    const auto show = [&] {
        page->setPlainText(pages == 0 ? QString() : ToQ(request.pageTexts[current]));
        number->setText(
            QStringLiteral("Página %1 de %2").arg(pages == 0 ? 0 : current + 1).arg(pages));
        previous->setEnabled(current > 0);
        next->setEnabled(current + 1 < pages);
    };
    show();
    QObject::connect(previous, &QPushButton::clicked, &window, [&] {
        if (current > 0) {
            --current;
            show();
        }
    });
    QObject::connect(next, &QPushButton::clicked, &window, [&] {
        if (current + 1 < pages) {
            ++current;
            show();
        }
    });
    if (print != nullptr)
        QObject::connect(print, &QPushButton::clicked, &window, &QDialog::accept);
    QObject::connect(close, &QPushButton::clicked, &window, &QDialog::reject);
    const bool printed = window.exec() == QDialog::Accepted && request.canPrint;
    if (request.canPrint && !printed) {
        QMessageBox box(QMessageBox::Information, ToQ(request.caption),
                        QStringLiteral("Nada foi enviado à impressora."), QMessageBox::Ok,
                        ActiveWindowWidget());
        box.exec();
    }
    return printed;
}

}  // namespace velta::ui::qt
