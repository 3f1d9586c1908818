#pragma once

// Menus of the model as Qt menus: the main menu as a menu bar, a pop-up menu
// as a context menu. Choosing an item clicks it through the session.

#include <string>

class QMenuBar;
class QMenu;

namespace velta::ui {
class MenuItem;
}

namespace velta::ui::qt {

class Session;

// Captions and states of a tree of items, to tell when a menu bar is stale.
std::string MenuSignature(const MenuItem& root);
void FillMenu(Session& session, QMenuBar& bar, const MenuItem& root);
void FillMenu(Session& session, QMenu& menu, const MenuItem& root);

}  // namespace velta::ui::qt
