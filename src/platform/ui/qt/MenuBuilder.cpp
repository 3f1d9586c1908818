#include "platform/ui/qt/MenuBuilder.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include "platform/ui/Menus.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"

namespace velta::ui::qt {

namespace {

template <class Target>
void AddItems(Session& session, Target& target, const MenuItem& root) {
    for (int i = 0; i < root.Count(); ++i) {
        MenuItem* item = root.Items(i);
        if (!item->Visible())
            continue;
        if (item->IsLine()) {
            target.addSeparator();
            continue;
        }
        if (item->Count() > 0) {
            QMenu* sub = target.addMenu(ToQ(item->Caption()));
            sub->setEnabled(item->Enabled());
            AddItems(session, *sub, *item);
            continue;
        }
        QAction* action = target.addAction(ToQ(item->Caption()));
        action->setEnabled(item->Enabled());
        action->setCheckable(item->Checked());
        action->setChecked(item->Checked());
        if (item->ShortCut() != 0)
            action->setText(action->text() + u'\t' + ToQ(ShortCutToText(item->ShortCut())));
        // The shortcut itself is the model's: the form's key dispatch finds it.
        QObject::connect(action, &QAction::triggered, &target,
                         [&session, item] { session.ClickMenuItem(item); });
        session.WatchItem(*item);
    }
}

}  // namespace

std::string MenuSignature(const MenuItem& root) {
    std::string out;
    for (int i = 0; i < root.Count(); ++i) {
        const MenuItem* item = root.Items(i);
        out += item->Caption();
        out += item->Enabled() ? '1' : '0';
        out += item->Visible() ? '1' : '0';
        out += item->Checked() ? '1' : '0';
        out += '[' + MenuSignature(*item) + ']';
    }
    return out;
}

void FillMenu(Session& session, QMenuBar& bar, const MenuItem& root) {
    AddItems(session, bar, root);
}

void FillMenu(Session& session, QMenu& menu, const MenuItem& root) {
    AddItems(session, menu, root);
}

}  // namespace velta::ui::qt
