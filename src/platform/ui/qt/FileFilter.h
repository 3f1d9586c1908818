#pragma once

#include <string>

namespace velta::ui::qt {

// A dialog filter of the screens ("Excel XLSX (*.xlsx)|*.XLSX|Todos|*.*",
// description and patterns separated by '|', patterns by ';') in Qt's form
// ("Excel XLSX (*.XLSX);;Todos (*.*)").
std::string QtFileFilter(const std::string& filter);

}  // namespace velta::ui::qt
