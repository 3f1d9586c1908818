#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

std::unique_ptr<View> MakeView(Session& session, Control& control) {
    using Family = std::unique_ptr<View> (*)(Session&, Control&);
    // The most specific kinds first: a grid or a memo before the edits they
    // derive from, the kit's editors before the standard ones.
    static const Family families[] = {MakePageView,  MakeGridView,   MakeTextView,
                                      MakeListView,  MakeButtonView, MakeContainerView,
                                      MakeStaticView};
    for (Family family : families) {
        if (std::unique_ptr<View> view = family(session, control))
            return view;
    }
    return MakePlainView(session, control);
}

}  // namespace velta::ui::qt
