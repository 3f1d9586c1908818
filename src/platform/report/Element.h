#pragma once

#include <functional>
#include <string>

#include "platform/report/Style.h"

namespace velta::report {

class Band;
class PaintContext;
class Properties;

enum class ElementKind {
    Label,
    DBText,
    Memo,
    DBMemo,
    RichText,
    DBRichText,
    Image,
    DBImage,
    Line,
    Shape,
    Barcode,
    DBBarcode,
    Variable,
    SystemVariable,
};

// The kind's name in the stored format ("label", "dbText", ...).
const char* KindName(ElementKind kind);

// Something printed on a band, placed in millimetres from the band's top left.
class Element {
public:
    Element(ElementKind kind, std::string name) : Name(std::move(name)), kind_(kind) {}
    virtual ~Element() = default;
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    ElementKind Kind() const { return kind_; }
    Band* Owner() const { return owner_; }

    std::string Name;
    double Left = 0, Top = 0, Width = 20, Height = 5;
    bool Visible = true;
    int Tag = 0;
    // Runs before the element is drawn (it may change the element, hide it ...).
    std::function<void(Element&)> OnPrint;

    Rect Bounds() const { return Rect{Left, Top, Width, Height}; }

    // The stored properties (the name is the key and is not among them).
    virtual void Describe(Properties& p);
    // The height the element needs (stretching elements grow with their text).
    virtual double NeededHeight(PaintContext&) { return Height; }
    // Draws the element into `box` (page millimetres).
    virtual void Paint(PaintContext& context, const Rect& box) = 0;

private:
    friend class Band;
    ElementKind kind_;
    Band* owner_ = nullptr;
};

}  // namespace velta::report
