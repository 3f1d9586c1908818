// The choice of the backend at start-up, and the translation of the screens'
// file-dialog filters.

#include <gtest/gtest.h>

#include "platform/ui/qt/BackendSelector.h"
#include "platform/ui/qt/FileFilter.h"

namespace velta::ui::qt {
namespace {

TEST(BackendSelectorTest, QtWhenThereIsAScreenHeadlessOtherwise) {
    struct Case {
        UiEnvironment environment;
        BackendChoice expected;
    };
    const Case cases[] = {
        {{"", "", "", ""}, BackendChoice::Headless},
        {{":0", "", "", ""}, BackendChoice::Qt},
        {{"", "wayland-0", "", ""}, BackendChoice::Qt},
        {{"", "", "offscreen", ""}, BackendChoice::Qt},
        {{":0", "", "offscreen", "headless"}, BackendChoice::Headless},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseBackend(c.environment), c.expected)
            << c.environment.display << "|" << c.environment.qpaPlatform;
}

TEST(BackendSelectorTest, ADisplayThatCannotBeReachedIsSeenAsSuch) {
    EXPECT_FALSE(XDisplayReachable(":97"));
    EXPECT_FALSE(XDisplayReachable("nowhere.invalid:0"));
}

TEST(FileFilterTest, ScreensFiltersBecomeQtFilters) {
    struct Case {
        const char* screen;
        const char* qt;
    };
    const Case cases[] = {
        {"", ""},
        {"Excel XLSX (*.xlsx)|*.XLSX", "Excel XLSX (*.XLSX)"},
        {"Arquivos XML|*.xml;*.XML|Todos|*.*", "Arquivos XML (*.xml *.XML);;Todos (*.*)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtFileFilter(c.screen), c.qt) << c.screen;
}

}  // namespace
}  // namespace velta::ui::qt
