/*
 * Moves a report's layout between the report object and the text kept in the database, turning a
 * failed load into a message that names the layout.
 */
#include "framework/reports/ReportTemplate.h"

#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

void CarregaTemplate(velta::report::Report& report, std::string_view layout,
                     const std::string& nome) {
    if (!layout.empty()) {
        try {
            report.LoadFromJson(layout);  // all or nothing
        } catch (const std::exception& e) {
            throw velta::rtl::Exception("O layout \"" + nome +
                                        "\" gravado no banco de dados está danificado e não pode "
                                        "ser carregado: " +
                                        e.what());
        }
    } else {
        report.Clear();
    }
    // Reached only after a successful load or a clear, so a failed load keeps the previous name
    // too.
    report.Name = nome;
}

std::string TemplateGravado(const velta::report::Report& report) {
    return report.SaveToJson();
}
