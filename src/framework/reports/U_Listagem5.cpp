/*
 * Builds the same kind of listing as TF_Listagem, but takes alignment from the kind of each
 * dataset field instead of from the grid. Each CriaRelatorio overload stops when there is no
 * dataset, connects the data, and passes its columns to Colunas.AdicionaColuna. The two kit views
 * share ColunasDoKit and differ in the column list they hand to it.
 */
#include "framework/reports/U_Listagem5.h"

#include <memory>
#include <vector>

#include "platform/db/dataset/Dataset.h"
#include "platform/report/dataset/DBPipeline.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KitGrid.h"

using velta::db::FieldType;
using velta::report::Alignment;

namespace {

// The kind of the dataset's field of that name (Unknown when missing).
FieldType TipoDoCampo(const velta::db::Dataset& dados, const std::string& campo) {
    const velta::db::Field* f = dados.FindField(campo);
    return f == nullptr ? FieldType::Unknown : f->DataType();
}

Alignment AlinhamentoGrade(FieldType tipo) {
    return tipo == FieldType::Integer || tipo == FieldType::Float ? Alignment::Right
                                                                  : Alignment::Left;
}

// Differs from AlinhamentoGrade for texts and dates: a String field goes right here and left
// there, while an Integer goes right in both. Kinds not listed, including the Unknown of a missing
// field, go left.
Alignment AlinhamentoKit(FieldType tipo) {
    switch (tipo) {
        case FieldType::String:
        case FieldType::Integer:
        case FieldType::Float:
        case FieldType::DateTime:
            return Alignment::Right;
        default:
            return Alignment::Left;
    }
}

}  // namespace

TF_Listagem5::TF_Listagem5(velta::ui::Component* AOwner, std::string name)
    : TF_Relatorio_Default5(AOwner, std::move(name)) {}

void TF_Listagem5::CriaRelatorio(velta::ui::DBGrid& Grid) {
    velta::db::Dataset* dados = Grid.DataSet();
    if (dados == nullptr)
        return;
    DefineDados(std::make_unique<velta::report::DBPipeline>("ppListagem", *dados));
    for (int i = 0; i < Grid.ColumnCount(); ++i) {
        const velta::ui::DBGridColumn& c = Grid.Columns(i);
        // Neither the column's own alignments nor its Visible flag is consulted. One alignment
        // serves both title and text, so they line up.
        const Alignment a = AlinhamentoGrade(TipoDoCampo(*dados, c.FieldName));
        Colunas.AdicionaColuna({c.Caption(), c.Width, c.FieldName, a, a});
    }
}

namespace {

void ColunasDoKit(TF_Listagem5& listagem, velta::db::Dataset& dados,
                  const std::vector<velta::ui::GridColumn*>& colunas) {
    // The order of the list is the order from left to right. The result of AdicionaColuna is
    // ignored, so a column that does not fit is skipped and the following ones are still tried.
    for (const velta::ui::GridColumn* c : colunas) {
        const Alignment a = AlinhamentoKit(TipoDoCampo(dados, c->FieldName()));
        listagem.Colunas.AdicionaColuna({c->Caption(), c->Width(), c->FieldName(), a, a});
    }
}

}  // namespace

void TF_Listagem5::CriaRelatorio(velta::ui::GridTableView& View) {
    velta::db::Dataset* dados = View.DataSet();
    if (dados == nullptr)
        return;
    DefineDados(std::make_unique<velta::report::DBPipeline>("ppListagem", *dados));
    ColunasDoKit(*this, *dados, View.ColumnList());
}

void TF_Listagem5::CriaRelatorio(velta::ui::GridBandedTableView& View) {
    velta::db::Dataset* dados = View.DataSet();
    if (dados == nullptr)
        return;
    DefineDados(std::make_unique<velta::report::DBPipeline>("ppListagem", *dados));
    ColunasDoKit(*this, *dados, View.VisibleColumns());
}

VELTA_REGISTER_FORM(TF_Listagem5)
