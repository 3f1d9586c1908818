#pragma once

// The text of a printed page of the payables against its golden file (the
// dates of the print run replaced by "<data>"); VELTA_UPDATE_GOLDEN
// rewrites the file.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "framework/reports/U_Preview.h"
#include "platform/report/Document.h"
#include "platform/ui/HeadlessBackend.h"

// The next preview keeps its pages in `paginas` and closes.
inline void GuardaPreviewPagar(velta::ui::HeadlessBackend& ui, velta::report::Document& paginas) {
    ui.ExpectModal("TF_Preview", [&paginas](velta::ui::Form& f) {
        auto& preview = dynamic_cast<TF_Preview&>(f);
        preview.ppViewer1.GeneratePages();
        paginas = preview.ppViewer1.Pages();
        f.SetModalResult(velta::ui::mrCancel);
    });
}

// A text against its golden file.
inline void ComparaTextoPagar(const std::string& texto, const std::string& nome) {
    const std::string caminho = std::string(VELTA_PAYABLES_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN"))
        std::ofstream(caminho, std::ios::binary) << texto;
    std::ifstream arquivo(caminho, std::ios::binary);
    std::stringstream esperado;
    esperado << arquivo.rdbuf();
    EXPECT_EQ(texto, esperado.str()) << nome;
}

inline void ComparaPaginasPagar(const velta::report::Document& paginas, const std::string& nome) {
    ASSERT_GE(paginas.PageCount(), 1);
    const std::regex data(R"(\d\d/\d\d/\d\d\d\d( \d\d?:\d\d(:\d\d)?)?)");
    std::string texto;
    for (const std::string& t : paginas.Texts(0))
        texto += std::regex_replace(t, data, "<data>") + "\n";
    ComparaTextoPagar(texto, nome);
}
