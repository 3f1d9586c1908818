#pragma once

// "RELATÓRIO DE DIVERGENCIAS DA IMPORTAÇÃO DO XML DA NFe - ENTRADA": the
// answers of the tax authority that did not match the documents a company
// imported on one day (VELTA_MAT.DIVERGENCIA_XML, with the answer's text and
// the company's name), as the XML import screens show it in the preview
// window. The screen keeps the query (Q_Divergencia) and one report, whose
// logo is loaded the first time it prints.

#include <memory>

#include "platform/rtl/DateTime.h"

namespace velta::db {
class Dataset;
class Query;
}  // namespace velta::db
namespace velta::report {
class Image;
class Label;
class Report;
}  // namespace velta::report

namespace velta::inbound {

// The SQL of the screens' Q_Divergencia: parameters CODIGO_EMPRESA and
// DATA_IMPORTACAO (a day; rows stamped with a time of that day count).
extern const char* const kSqlDivergenciaXml;

class RelatorioDivergenciaXml {
public:
    // The report over the rows of `dados` (the screen's Q_Divergencia).
    explicit RelatorioDivergenciaXml(db::Dataset& dados);
    ~RelatorioDivergenciaXml();
    RelatorioDivergenciaXml(const RelatorioDivergenciaXml&) = delete;
    RelatorioDivergenciaXml& operator=(const RelatorioDivergenciaXml&) = delete;

    report::Report& Relatorio() { return *relatorio_; }
    // Before each print: the company logo the first time (a failure leaves
    // it out) and "Usuário: " with the database user beside "Usuário:".
    void AntesDeImprimir();

private:
    std::unique_ptr<report::Report> relatorio_;
    report::Image* logo_ = nullptr;
    report::Label* usuario_ = nullptr;
};

// Opens `consulta` for the company's rows of `dia`, shows the report in the
// preview window and closes the query afterwards (also on error).
void MostraDivergenciasXml(db::Query& consulta, RelatorioDivergenciaXml& relatorio, double empresa,
                           rtl::TDateTime dia);

}  // namespace velta::inbound
