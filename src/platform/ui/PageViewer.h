#pragma once

// A control that shows the pages of a document (the report preview's
// viewer): the page shown, the zoom and the scroll position are the
// control's; the picture of a page comes from the document's own renderer.
// A renderer draws the picture at the control's scroll position, or says so
// plainly when there is no page to show.

#include <string>

#include "platform/ui/Control.h"

namespace velta::ui {

class PageViewer : public WinControl {
    VELTA_UI_CLASS("TPageViewer")
public:
    using WinControl::WinControl;

    // Pages there are, and the one shown (from 0; -1 before any is).
    virtual int ViewPageCount() const = 0;
    virtual int ViewPageIndex() const = 0;
    // The scale in percent of the page's 96 dpi picture.
    virtual int ViewZoomPercentage() const = 0;
    // Where the picture starts, in its own pixels.
    virtual int ViewScrollX() const = 0;
    virtual int ViewScrollY() const = 0;
    // The page's picture (PNG) at the zoom in force.
    virtual std::string PagePicture(int index, int percentage) const = 0;
    // What shows in place of a page when there is none.
    virtual std::string EmptyText() const { return "Nenhuma página para visualizar"; }
    // The person turned the mouse wheel over the page by `notches` (positive:
    // down, or right when `sideways`).
    virtual void WheelScroll(int notches, bool sideways) = 0;

protected:
    // Tells the renderer the page, the zoom or the scroll changed.
    void ViewChanged() { Changed("Page"); }
};

}  // namespace velta::ui
