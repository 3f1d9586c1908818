// What one keystroke costs in a numeric edit (CurrencyEdit, a bound kit
// currency edit) against the floor of the same keystroke in a plain text
// edit, measured in the same run: the field is entered (its text selected),
// "1000" typed and the field left, per iteration; the counter is per key.
#include <benchmark/benchmark.h>

#include <functional>

#include "platform/db/dataset/MemTable.h"
#include "platform/ui/Application.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/Form.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/StdCtrls.h"

using namespace velta;

namespace {

constexpr int kKeys = 4;  // "1000"

// A form with the edit under test and another control to leave it for.
template <class EditKind>
void TypeInto(benchmark::State& state, const std::function<void(EditKind&)>& bind = {}) {
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    {
        ui::Form form(nullptr, "F_Bench");
        EditKind edit(&form, "edtValor");
        ui::Edit other(&form, "edtOutro");
        edit.SetParent(&form);
        other.SetParent(&form);
        if (bind)
            bind(edit);
        form.Show();
        for (auto _ : state) {
            edit.SetFocus();
            form.TypeText("1000");
            other.SetFocus();
        }
        state.counters["per_key"] =
            benchmark::Counter(static_cast<double>(state.iterations()) * kKeys,
                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        form.Hide();
    }
    ui::App().SetBackend(nullptr);
}

void BM_PlainEditKeystroke(benchmark::State& state) {
    TypeInto<ui::Edit>(state);
}
BENCHMARK(BM_PlainEditKeystroke);

void BM_CurrencyEditKeystroke(benchmark::State& state) {
    TypeInto<ui::CurrencyEdit>(state);
}
BENCHMARK(BM_CurrencyEditKeystroke);

void BM_BoundCurrencyEditKeystroke(benchmark::State& state) {
    db::MemTable table("Q_Titulo");
    table.AddFieldDef("VALOR", db::FieldType::Float);
    table.Open();
    table.Append();
    table.FieldByName("VALOR").SetAsFloat(0);
    table.Post();
    table.FieldByName("VALOR").SetDigits(13);  // a NUMBER(15,2) column
    db::DataSource source(&table);
    TypeInto<ui::KitDBCurrencyEdit>(state, [&source](ui::KitDBCurrencyEdit& edit) {
        edit.SetDataSource(&source);
        edit.SetDataField("VALOR");
    });
}
BENCHMARK(BM_BoundCurrencyEditKeystroke);

}  // namespace
