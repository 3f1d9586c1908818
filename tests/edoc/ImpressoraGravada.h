#pragma once

// The print queue of a test: the documents handed to it, the previews shown
// through the report service and the print dialogs asked; installed for the
// life of the object.

#include <memory>
#include <vector>

#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "support/report/ServicoDeRelatorio.h"

namespace velta::test {

class ImpressoraGravada {
public:
    ImpressoraGravada() : anterior_(report::SetReportService(std::make_unique<Servico>(*this))) {}
    ~ImpressoraGravada() { report::SetReportService(std::move(anterior_)); }
    ImpressoraGravada(const ImpressoraGravada&) = delete;
    ImpressoraGravada& operator=(const ImpressoraGravada&) = delete;

    std::vector<report::Document> documentos;
    int previas = 0;

private:
    class Servico : public ServicoDeRelatorio {
    public:
        explicit Servico(ImpressoraGravada& dono) : dono_(dono) {}
        bool PrintDialog(report::Report&) override { return true; }
        void Preview(report::Report&, const report::Document&) override { ++dono_.previas; }
        void Print(const report::Document& documento, const report::SpoolTarget&) override {
            dono_.documentos.push_back(documento);
        }

    private:
        ImpressoraGravada& dono_;
    };
    std::unique_ptr<report::ReportService> anterior_;
};

}  // namespace velta::test
