#pragma once

// The text of each page of a PDF, as poppler reads it back.

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-page.h>

#include <memory>
#include <string>
#include <vector>

namespace basesupport {

inline std::vector<std::string> PaginasPdf(const std::string& pdf) {
    std::unique_ptr<poppler::document> doc(
        poppler::document::load_from_raw_data(pdf.data(), static_cast<int>(pdf.size())));
    std::vector<std::string> paginas;
    if (!doc)
        return paginas;
    for (int i = 0; i < doc->pages(); ++i) {
        std::unique_ptr<poppler::page> page(doc->create_page(i));
        poppler::byte_array utf8 = page->text().to_utf8();
        paginas.emplace_back(utf8.begin(), utf8.end());
    }
    return paginas;
}

}  // namespace basesupport
