// A grid bound to a 100 000-row dataset: opening it and scrolling through
// every row. The grid walks the dataset; the heap it adds on opening is
// reported per row to show that no row is copied.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include "platform/db/dataset/MemTable.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitGrid.h"

using namespace velta;

namespace {

constexpr int kRows = 100000;

db::MemTable& Table() {
    static db::MemTable* table = [] {
        auto* t = new db::MemTable("Q_Romaneio");
        t->AddFieldDef("SEQUENCIAL_ROMANEIO", db::FieldType::Integer);
        t->AddFieldDef("PLACA_VEICULO", db::FieldType::String, 8);
        t->AddFieldDef("PESO", db::FieldType::Float);
        t->AddFieldDef("SELECAO_EDOC", db::FieldType::Integer);
        t->Open();
        for (int i = 0; i < kRows; ++i) {
            t->Append();
            t->FieldByName("SEQUENCIAL_ROMANEIO").SetAsInteger(i + 1);
            t->FieldByName("PLACA_VEICULO").SetAsString("ABC" + std::to_string(1000 + i % 9000));
            t->FieldByName("PESO").SetAsFloat(i * 0.5);
            t->FieldByName("SELECAO_EDOC").SetAsInteger(0);
            t->Post();
        }
        t->First();
        return t;
    }();
    return *table;
}

std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}

void BM_KitGridOpen(benchmark::State& state) {
    db::MemTable& table = Table();
    db::DataSource source(&table);
    std::size_t added = 0;
    for (auto _ : state) {
        ui::Component owner(nullptr, "F");
        ui::GridDBTableView view(&owner, "view");
        for (const char* field : {"SELECAO_EDOC", "SEQUENCIAL_ROMANEIO", "PLACA_VEICULO", "PESO"})
            view.CreateColumn().SetFieldName(field);
        view.Columns(0).SetCheckBox(1, 0);
        const std::size_t before = HeapInUse();
        view.SetDataSource(&source);
        benchmark::DoNotOptimize(view.RowCount());
        benchmark::DoNotOptimize(view.DisplayText(0, view.Columns(1)));
        added = HeapInUse() - before;
    }
    state.counters["heap_bytes_per_row"] = static_cast<double>(added) / kRows;
}
BENCHMARK(BM_KitGridOpen)->Unit(benchmark::kMicrosecond);

void BM_KitGridFullScroll(benchmark::State& state) {
    db::MemTable& table = Table();
    db::DataSource source(&table);
    ui::Component owner(nullptr, "F");
    ui::GridDBTableView view(&owner, "view");
    for (const char* field : {"SEQUENCIAL_ROMANEIO", "PLACA_VEICULO", "PESO"})
        view.CreateColumn().SetFieldName(field);
    view.SetDataSource(&source);
    for (auto _ : state) {
        const int rows = view.RowCount();
        for (int row = 0; row < rows; ++row) {
            view.SetFocusedRowIndex(row);
            benchmark::DoNotOptimize(view.DisplayText(row, view.Columns(1)));
            benchmark::DoNotOptimize(view.DisplayText(row, view.Columns(2)));
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_KitGridFullScroll)->Unit(benchmark::kMillisecond);

void BM_KitGridGroupAndExpandAll(benchmark::State& state) {
    db::MemTable& table = Table();
    db::DataSource source(&table);
    ui::Component owner(nullptr, "F");
    ui::GridDBTableView view(&owner, "view");
    view.CreateColumn().SetFieldName("PLACA_VEICULO");
    view.CreateColumn().SetFieldName("PESO");
    view.SetDataSource(&source);
    for (auto _ : state) {
        view.Columns(0).SetGroupIndex(0);
        view.ExpandAll();
        benchmark::DoNotOptimize(view.RowCount());
        view.Columns(0).SetGroupIndex(-1);
    }
}
BENCHMARK(BM_KitGridGroupAndExpandAll)->Unit(benchmark::kMillisecond);

void BM_DBGridFullScroll(benchmark::State& state) {
    db::MemTable& table = Table();
    db::DataSource source(&table);
    ui::Component owner(nullptr, "F");
    ui::DBGrid grid(&owner, "DBGrid1");
    grid.SetDataSource(&source);
    for (auto _ : state) {
        table.First();
        while (!table.Eof()) {
            benchmark::DoNotOptimize(grid.CellText(1));
            table.Next();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DBGridFullScroll)->Unit(benchmark::kMillisecond);

}  // namespace
