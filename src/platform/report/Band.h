#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/report/Element.h"

namespace velta::report {

class Properties;

enum class BandKind {
    Title,         // once, at the top of the first page (below the page header)
    PageHeader,    // at the top of every page
    ColumnHeader,  // below the page header (and the title) on every page
    Detail,        // once for each row of the report's pipeline
    GroupHeader,   // when a group's break value changes, before its rows
    GroupFooter,   // after the last row of a group
    Summary,       // once, after the last row
    PageFooter,    // at the bottom of every page
    Child,         // right after its parent band; with a pipeline, once per row of it
};

const char* KindName(BandKind kind);

// A horizontal strip of a report holding elements. Its height grows when a
// stretching element needs more; a band that does not fit on the page goes
// to the next one.
class Band {
public:
    Band(BandKind kind, std::string name) : Name(std::move(name)), kind_(kind) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    BandKind Kind() const { return kind_; }

    std::string Name;
    double Height = 10;  // millimetres
    bool Visible = true;
    bool NewPage = false;  // starts on a new page (not on the first one)
    int Tag = 0;
    std::string Group;         // group header and footer: the group's name
    std::string ParentBand;    // child band: the band it follows
    std::string DataPipeline;  // child band: repeats for each row of this pipeline

    // BeforePrint may hide the band or change it; AfterPrint runs once it is placed.
    std::function<void(Band&)> BeforePrint;
    std::function<void(Band&)> AfterPrint;

    template <class E>
    E& Add(std::string name) {
        auto element = std::make_unique<E>(std::move(name));
        E& ref = *element;
        Add(std::move(element));
        return ref;
    }
    Element& Add(std::unique_ptr<Element> element);
    const std::vector<std::unique_ptr<Element>>& Elements() const { return elements_; }
    Element* Find(const std::string& name) const;

    void Describe(Properties& p);

private:
    BandKind kind_;
    std::vector<std::unique_ptr<Element>> elements_;
};

// A break of the report's rows on the value of a field: the group header
// prints before the first row of each value, the footer after its last row.
class Group {
public:
    explicit Group(std::string name) : Name(std::move(name)) {}
    std::string Name;
    std::string DataPipeline;  // empty: the report's own pipeline
    std::string BreakField;
    bool NewPage = false;  // each group after the first starts a page
    Band* Header = nullptr;
    Band* Footer = nullptr;

    void Describe(Properties& p);
};

}  // namespace velta::report
