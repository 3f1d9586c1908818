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

#include "platform/report/Document.h"

inline void ComparaPaginasPagar(const velta::report::Document& paginas, const std::string& nome) {
    ASSERT_GE(paginas.PageCount(), 1);
    const std::regex data(R"(\d\d/\d\d/\d\d\d\d( \d\d?:\d\d(:\d\d)?)?)");
    std::string texto;
    for (const std::string& t : paginas.Texts(0))
        texto += std::regex_replace(t, data, "<data>") + "\n";
    const std::string caminho = std::string(VELTA_PAYABLES_GOLDEN) + "/" + nome;
    if (std::getenv("VELTA_UPDATE_GOLDEN"))
        std::ofstream(caminho, std::ios::binary) << texto;
    std::ifstream arquivo(caminho, std::ios::binary);
    std::stringstream esperado;
    esperado << arquivo.rdbuf();
    EXPECT_EQ(texto, esperado.str());
}
