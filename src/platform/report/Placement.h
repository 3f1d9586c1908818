#pragma once

// Placing a caption or a field of a pipeline on a band, at millimetres from
// the band's top left, for reports built in code.

#include <string>
#include <utility>

#include "platform/report/Band.h"
#include "platform/report/TextElements.h"

namespace velta::report {

inline Label& PlaceLabel(Band& band, std::string name, std::string caption, double left, double top,
                         double width, double height, double size, bool bold) {
    Label& l = band.Add<Label>(std::move(name));
    l.Caption = std::move(caption);
    l.Left = left;
    l.Top = top;
    l.Width = width;
    l.Height = height;
    l.Font.size = size;
    l.Font.bold = bold;
    return l;
}

// `pipeline` empty: the report's own pipeline.
inline DBText& PlaceField(Band& band, std::string name, std::string pipeline, std::string field,
                          double left, double top, double width, double height, double size,
                          std::string format = {}) {
    DBText& t = band.Add<DBText>(std::move(name));
    t.DataPipeline = std::move(pipeline);
    t.DataField = std::move(field);
    t.DisplayFormat = std::move(format);
    t.Left = left;
    t.Top = top;
    t.Width = width;
    t.Height = height;
    t.Font.size = size;
    return t;
}

// A page number, date or time text ("{page} / {pages}", "{date} {time}").
inline SystemVariable& PlaceSystemVariable(Band& band, std::string name, std::string pattern,
                                           double left, double top, double width, double height,
                                           double size) {
    SystemVariable& v = band.Add<SystemVariable>(std::move(name));
    v.Pattern = std::move(pattern);
    v.Left = left;
    v.Top = top;
    v.Width = width;
    v.Height = height;
    v.Font.size = size;
    return v;
}

}  // namespace velta::report
