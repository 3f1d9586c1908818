#pragma once

#include <string>
#include <vector>

namespace velta::os {

// Merges the pages of the PDF files, in list order, into one PDF at
// `output` (replaced when it exists). The output appears only when the merge
// succeeded. Raises velta::rtl::Exception naming the fault: an empty list,
// a missing or damaged input, an output that cannot be written.
void MergePdfFiles(const std::vector<std::string>& inputs, const std::string& output);

}  // namespace velta::os
