#include "platform/report/Band.h"

#include "platform/report/Properties.h"

namespace velta::report {

const char* KindName(BandKind kind) {
    switch (kind) {
        case BandKind::Title:
            return "title";
        case BandKind::PageHeader:
            return "pageHeader";
        case BandKind::ColumnHeader:
            return "columnHeader";
        case BandKind::Detail:
            return "detail";
        case BandKind::GroupHeader:
            return "groupHeader";
        case BandKind::GroupFooter:
            return "groupFooter";
        case BandKind::Summary:
            return "summary";
        case BandKind::PageFooter:
            return "pageFooter";
        case BandKind::Child:
            return "child";
    }
    return "?";
}

Element& Band::Add(std::unique_ptr<Element> element) {
    element->owner_ = this;
    elements_.push_back(std::move(element));
    return *elements_.back();
}

Element* Band::Find(const std::string& name) const {
    for (const auto& e : elements_) {
        if (e->Name == name) {
            return e.get();
        }
    }
    return nullptr;
}

void Band::Describe(Properties& p) {
    p.Number("height", Height);
    p.Flag("visible", Visible);
    p.Flag("newPage", NewPage);
    p.Integer("tag", Tag);
    p.Text("group", Group);
    p.Text("parentBand", ParentBand);
    p.Text("dataPipeline", DataPipeline);
}

void Group::Describe(Properties& p) {
    p.Text("dataPipeline", DataPipeline);
    p.Text("breakField", BreakField);
    p.Flag("newPage", NewPage);
}

}  // namespace velta::report
