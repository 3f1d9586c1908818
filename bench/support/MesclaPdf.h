#pragma once

// The floor's merge of PDF files into one: raw qpdf, every page of each file
// in turn, as a preview of several documents joins them.

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <string>
#include <vector>

namespace velta::bench {

inline void MesclaPdfsBruto(const std::vector<std::string>& arquivos, const std::string& destino) {
    QPDF mesclado;
    mesclado.emptyPDF();
    QPDFPageDocumentHelper paginas(mesclado);
    std::vector<std::unique_ptr<QPDF>> origens;
    for (const std::string& a : arquivos) {
        auto origem = std::make_unique<QPDF>();
        origem->processFile(a.c_str());
        for (auto& pagina : QPDFPageDocumentHelper(*origem).getAllPages())
            paginas.addPage(pagina, false);
        origens.push_back(std::move(origem));
    }
    QPDFWriter escritor(mesclado, destino.c_str());
    escritor.write();
}

}  // namespace velta::bench
