#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/report/GraphicElements.h"
#include "platform/report/PaintContext.h"
#include "platform/report/Picture.h"
#include "platform/report/Properties.h"
#include "platform/report/ReportError.h"

namespace velta::report {
namespace {

constexpr double kMmPerPixel = 25.4 / 96.0;

}  // namespace

void ImageElement::Describe(Properties& p) {
    Element::Describe(p);
    p.Flag("stretch", Stretch);
    p.Flag("maintainAspectRatio", MaintainAspectRatio);
    p.Flag("center", Center);
}

void ImageElement::Draw(PaintContext& context, const Rect& box,
                        std::shared_ptr<const Picture> picture) {
    double w = picture->Width() * kMmPerPixel;
    double h = picture->Height() * kMmPerPixel;
    if (Stretch && MaintainAspectRatio) {
        const double scale = std::min(box.width / w, box.height / h);
        w *= scale;
        h *= scale;
    } else if (Stretch) {
        w = box.width;
        h = box.height;
    }
    Rect target{box.left, box.top, w, h};
    if (Center) {
        target.left = box.left + (box.width - w) / 2;
        target.top = box.top + (box.height - h) / 2;
    }
    ImageOp op;
    op.box = target;
    op.clip = box;
    op.picture = std::move(picture);
    context.Ops().emplace_back(std::move(op));
}

void Image::LoadFromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw EReportError("element '" + Name + "': the image file '" + path + "' cannot be read");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    try {
        LoadFromBytes(bytes.str());
    } catch (const EReportError& e) {
        throw EReportError(std::string(e.what()) + " ('" + path + "')");
    }
}

void Image::LoadFromBytes(std::string bytes) {
    // The same bytes again keep the picture decoded from them (a layout
    // filled title after title loads the same logo each time).
    if (picture_ && bytes == data_) {
        return;
    }
    std::shared_ptr<const Picture> picture;
    try {
        picture = Picture::Decode(bytes);
    } catch (const EPrintError& e) {
        throw EReportError("element '" + Name + "': " + e.what());
    }
    data_ = std::move(bytes);
    picture_ = std::move(picture);
}

void Image::Clear() {
    data_.clear();
    picture_.reset();
}

void Image::Describe(Properties& p) {
    ImageElement::Describe(p);
    std::string before = data_;
    p.Binary("data", data_);
    if (data_ != before) {
        picture_.reset();  // decoded when first drawn
    }
}

void Image::Paint(PaintContext& context, const Rect& box) {
    if (data_.empty()) {
        return;
    }
    if (!picture_) {
        try {
            picture_ = Picture::Decode(data_);
        } catch (const EPrintError& e) {
            context.Fail(*this, e.what());
        }
    }
    Draw(context, box, picture_);
}

void DBImage::Describe(Properties& p) {
    ImageElement::Describe(p);
    p.Text("dataPipeline", DataPipeline);
    p.Text("dataField", DataField);
}

void DBImage::Paint(PaintContext& context, const Rect& box) {
    rtl::Variant value = context.Value(*this, DataPipeline, DataField);
    if (value.IsNullOrEmpty()) {
        return;
    }
    const std::string bytes = value.AsString();
    if (bytes.empty()) {
        return;
    }
    std::shared_ptr<const Picture> picture;
    try {
        picture = Picture::Decode(bytes);
    } catch (const EPrintError& e) {
        context.Fail(*this, "field '" + DataField + "': " + e.what());
    }
    Draw(context, box, std::move(picture));
}

}  // namespace velta::report
