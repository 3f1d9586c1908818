#pragma once

// The floor's merge of PDF files into one: raw qpdf, every page of each file
// in turn, as a preview of several documents joins them.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace velta::bench {

// Each file read whole and parsed from memory, as the preview's merge does:
// qpdf reading a file itself seeks and reads for every token.
inline void MesclaPdfsBruto(const std::vector<std::string>& arquivos, const std::string& destino) {
    QPDF mesclado;
    mesclado.emptyPDF();
    QPDFPageDocumentHelper paginas(mesclado);
    struct Origem {
        std::string bytes;
        QPDF pdf;
    };
    std::vector<std::unique_ptr<Origem>> origens;
    for (const std::string& a : arquivos) {
        auto origem = std::make_unique<Origem>();
        std::ifstream in(a, std::ios::binary | std::ios::ate);
        origem->bytes.resize(static_cast<std::size_t>(in.tellg()));
        in.seekg(0).read(origem->bytes.data(), static_cast<std::streamsize>(origem->bytes.size()));
        origem->pdf.processMemoryFile(a.c_str(), origem->bytes.data(), origem->bytes.size());
        for (auto& pagina : QPDFPageDocumentHelper(origem->pdf).getAllPages())
            paginas.addPage(pagina, false);
        origens.push_back(std::move(origem));
    }
    QPDFWriter escritor(mesclado, destino.c_str());
    escritor.write();
}

}  // namespace velta::bench
