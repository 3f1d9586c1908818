#pragma once

// The Qt backend for one test, on Qt's offscreen platform: while the
// fixture lives the backend serves the application; afterwards the forms
// left owned by the application are freed and the previous backend comes
// back. Pictures of the windows go to the build folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

#include "platform/ui/Form.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtWindows.h"

namespace velta::test {

class QtUiTest : public ::testing::Test {
protected:
    QtUiTest();
    ~QtUiTest() override;

    ui::qt::QtBackend& backend();
    QWidget* Window(const ui::Form& form);
    QWidget* Widget(const ui::Control& control);
    template <class W>
    W* WidgetAs(const ui::Control& control) {
        return dynamic_cast<W*>(Widget(control));
    }
    // Draws the window and writes it to <build>/test-output/ui-qt/<name>.png.
    QImage GrabTo(const ui::Form& form, const std::string& name);
    // Runs `act` once the next modal window (a form, a message box, a
    // dialog) is up.
    void WhenModal(std::function<void()> act);
    // Lets Qt's posted events run.
    void Settle();

private:
    ui::Backend* previous_ = nullptr;
};

// Distinct colours of a picture (a blank window has one or two).
int DistinctColors(const QImage& image);

}  // namespace velta::test
