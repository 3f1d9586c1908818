#pragma once

#include <memory>
#include <string>

#include "platform/report/Element.h"

namespace velta::report {

class Picture;

// A JPEG or PNG picture drawn into the box: at its natural size (96 pixels per
// inch) from the top left, centred, stretched to the box, or stretched keeping
// its proportions.
class ImageElement : public Element {
public:
    using Element::Element;
    bool Stretch = false;
    bool MaintainAspectRatio = false;
    bool Center = false;

    void Describe(Properties& p) override;

protected:
    void Draw(PaintContext& context, const Rect& box, std::shared_ptr<const Picture> picture);
};

// A picture held by the element: from a file or from bytes (a BLOB). An
// element without a picture prints nothing.
class Image : public ImageElement {
public:
    explicit Image(std::string name = {}) : ImageElement(ElementKind::Image, std::move(name)) {}

    // Throw EReportError naming the element when the file cannot be read or
    // is not a JPEG or PNG image; the element keeps its previous picture then.
    void LoadFromFile(const std::string& path);
    void LoadFromBytes(std::string bytes);
    void Clear();
    bool Empty() const { return data_.empty(); }
    const std::string& Data() const { return data_; }

    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;

private:
    std::string data_;
    std::shared_ptr<const Picture> picture_;
};

// A picture from a BLOB field of the current row.
class DBImage : public ImageElement {
public:
    explicit DBImage(std::string name = {}) : ImageElement(ElementKind::DBImage, std::move(name)) {}
    std::string DataPipeline;
    std::string DataField;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

// A line along one edge of the box.
class Line : public Element {
public:
    enum class Position { Top, Bottom, Left, Right };
    explicit Line(std::string name = {}) : Element(ElementKind::Line, std::move(name)) {}
    Position Edge = Position::Top;
    double Weight = 0.75;  // points
    Color Pen = kBlack;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

class Shape : public Element {
public:
    enum class Type { Rectangle, RoundRect, Ellipse };
    explicit Shape(std::string name = {}) : Element(ElementKind::Shape, std::move(name)) {}
    Type ShapeType = Type::Rectangle;
    double PenWidth = 0.75;  // points; 0: no outline
    Color Pen = kBlack;
    bool Filled = false;
    Color Brush = kWhite;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

// A barcode drawn to fill its box: Interleaved 2 of 5 (digits only, an odd
// count gets a leading zero), Code 128 or QR Code (kept square). ShowText
// prints the value under a linear code.
class BarcodeElement : public Element {
public:
    enum class Symbology { Interleaved2of5, Code128, QRCode };
    enum class ErrorLevel { L, M, Q, H };  // QR error correction
    using Element::Element;
    Symbology Type = Symbology::Code128;
    ErrorLevel QRErrorLevel = ErrorLevel::M;
    bool ShowText = false;
    report::Font Font;
    Color Pen = kBlack;

    void Describe(Properties& p) override;

protected:
    void Draw(PaintContext& context, const Rect& box, const std::string& value);
};

class Barcode : public BarcodeElement {
public:
    explicit Barcode(std::string name = {})
        : BarcodeElement(ElementKind::Barcode, std::move(name)) {}
    std::string Data;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

class DBBarcode : public BarcodeElement {
public:
    explicit DBBarcode(std::string name = {})
        : BarcodeElement(ElementKind::DBBarcode, std::move(name)) {}
    std::string DataPipeline;
    std::string DataField;
    void Describe(Properties& p) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

// Formatted text in Rich Text Format: bold, italic and underlined runs, font
// sizes and colours, paragraphs and line breaks; the text wraps to the box's
// width, and with Stretch the box grows to hold it.
class RichTextElement : public Element {
public:
    using Element::Element;
    bool Stretch = false;
    report::Font Font;  // the font of text the RTF does not style
    virtual std::string Source(PaintContext& context) = 0;
    void Describe(Properties& p) override;
    double NeededHeight(PaintContext& context) override;
    void Paint(PaintContext& context, const Rect& box) override;
};

class RichText : public RichTextElement {
public:
    explicit RichText(std::string name = {})
        : RichTextElement(ElementKind::RichText, std::move(name)) {}
    std::string RichTextData;  // RTF
    std::string Source(PaintContext&) override { return RichTextData; }
    void Describe(Properties& p) override;
};

class DBRichText : public RichTextElement {
public:
    explicit DBRichText(std::string name = {})
        : RichTextElement(ElementKind::DBRichText, std::move(name)) {}
    std::string DataPipeline;
    std::string DataField;
    std::string Source(PaintContext& context) override;
    void Describe(Properties& p) override;
};

}  // namespace velta::report
