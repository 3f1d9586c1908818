#include "QtUi.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <vector>

#include "platform/ui/Application.h"

namespace velta::test {

namespace {

// One Qt backend for the whole test program (Qt starts once per process),
// stopped before the program ends, while Qt's platform plug-in still lives.
class QtEnvironment : public ::testing::Environment {
public:
    static ui::qt::QtBackend& Backend() {
        if (!backend_) {
            setenv("QT_QPA_PLATFORM", "offscreen", 0);
            ui::App();
            backend_ = std::make_unique<ui::qt::QtBackend>();
            backend_->session();
        }
        return *backend_;
    }
    void TearDown() override { backend_.reset(); }

private:
    static inline std::unique_ptr<ui::qt::QtBackend> backend_;
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

ui::qt::QtBackend& SharedBackend() {
    return QtEnvironment::Backend();
}

}  // namespace

QtUiTest::QtUiTest() {
    previous_ = &ui::App().Backend();
    ui::App().SetBackend(&SharedBackend());
}

QtUiTest::~QtUiTest() {
    for (ui::Form* form : std::vector<ui::Form*>(ui::App().AllForms())) {
        // A form freed with its owner on the way is gone from the list.
        const std::vector<ui::Form*>& vivos = ui::App().AllForms();
        if (std::find(vivos.begin(), vivos.end(), form) == vivos.end())
            continue;
        if (form->Owner() == &ui::App())
            ui::Free(form);
    }
    Settle();
    ui::App().SetBackend(previous_ == &SharedBackend() ? nullptr : previous_);
}

ui::qt::QtBackend& QtUiTest::backend() {
    return SharedBackend();
}

QWidget* QtUiTest::Window(const ui::Form& form) {
    return ui::qt::WindowOf(backend(), form);
}

QWidget* QtUiTest::Widget(const ui::Control& control) {
    Settle();
    return ui::qt::WidgetOf(backend(), control);
}

QImage QtUiTest::GrabTo(const ui::Form& form, const std::string& name) {
    Settle();
    QImage image = ui::qt::Grab(backend(), form);
    const QString folder = QStringLiteral(VELTA_BINARY_DIR "/test-output/ui-qt");
    QDir().mkpath(folder);
    image.save(folder + u'/' + QString::fromStdString(name) + QStringLiteral(".png"));
    return image;
}

void QtUiTest::WhenModal(std::function<void()> act) {
    // Runs inside the next nested loop, once its modal window is up (or
    // after 5 s, to fail where the window is missing).
    auto* poll = new QTimer(qApp);
    auto started = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, started, act = std::move(act)] {
        if (QApplication::activeModalWidget() == nullptr && ++*started < 250)
            return;
        poll->stop();
        poll->deleteLater();
        QTimer::singleShot(20, qApp, act);
    });
    poll->start(20);
}

void QtUiTest::Settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

int DistinctColors(const QImage& image) {
    std::set<QRgb> colors;
    for (int y = 0; y < image.height(); y += 2) {
        for (int x = 0; x < image.width(); x += 2)
            colors.insert(image.pixel(x, y));
    }
    return static_cast<int>(colors.size());
}

}  // namespace velta::test
