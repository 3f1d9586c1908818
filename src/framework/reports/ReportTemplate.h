#pragma once

// Report templates kept in the database (in place of the report engine's
// templates saved to a database table): the layout in the engine's stored
// text format, read from or written to a large-object column.

#include <string>
#include <string_view>

namespace velta::report {
class Report;
}

// Loads the stored layout into the report and names it `nome`. An empty
// layout starts a blank template. A layout the engine cannot read raises
// "O layout \"nome\" gravado no banco de dados está danificado e não pode
// ser carregado: ..." and leaves the report as it was.
void CarregaTemplate(velta::report::Report& report, std::string_view layout,
                     const std::string& nome);

// The report's layout in the stored format.
std::string TemplateGravado(const velta::report::Report& report);
