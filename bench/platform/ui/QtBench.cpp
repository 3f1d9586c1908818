// The Qt backend on Qt's offscreen platform: showing a form of 100 controls
// (laid out by the UI layer, synced and painted), and the preview painting a
// page at 100 % against the report layer's own page-to-picture time (PNG,
// and the undecoded picture the preview shows), the floor, in the same run.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "../../support/PisoDeclarado.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/ui/Application.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/QtBackend.h"
#include "platform/ui/qt/QtWindows.h"

using namespace velta;
using namespace velta::ui;

namespace {

ui::qt::QtBackend& Backend() {
    static ui::qt::QtBackend* backend = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        App();
        auto* b = new ui::qt::QtBackend();
        App().SetBackend(b);
        return b;
    }();
    return *backend;
}

// Ten group boxes of a label, an edit, a combo, a check box, a button and
// four more label/edit pairs: 100 controls, none placed by the form.
class HundredForm : public Form {
public:
    explicit HundredForm(Component* owner) : Form(owner, "HundredForm") {
        SetCaption("Cem controles");
        for (int g = 0; g < 10; ++g) {
            auto* box = Create<GroupBox>(this, "Grupo" + std::to_string(g));
            box->SetParent(this);
            box->SetCaption("Grupo " + std::to_string(g));
            for (int i = 0; i < 4; ++i) {
                auto* label = Create<Label>(this, "L" + std::to_string(g) + std::to_string(i));
                label->SetParent(box);
                label->SetCaption("Campo " + std::to_string(i));
                auto* edit = Create<Edit>(this, "E" + std::to_string(g) + std::to_string(i));
                edit->SetParent(box);
            }
            auto* check = Create<CheckBox>(this, "C" + std::to_string(g));
            check->SetParent(box);
            check->SetCaption("Ativo");
        }
    }
};

void BM_ShowFormOf100ControlsInQt(benchmark::State& state) {
    ui::qt::QtBackend& backend = Backend();
    for (auto _ : state) {
        auto* form = Create<HundredForm>(&App());
        form->Show();
        QWidget* window = ui::qt::WindowOf(backend, *form);
        window->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        Free(form);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetLabel("target: < 50 ms");
}
BENCHMARK(BM_ShowFormOf100ControlsInQt)->Unit(benchmark::kMillisecond);

std::unique_ptr<report::Report> Numbers() {
    auto r = std::make_unique<report::Report>("Numeros");
    auto rows = std::make_unique<report::MemoryPipeline>(
        "ppNumeros", std::vector<report::FieldInfo>{{"N", "N", report::FieldType::Integer}});
    for (int i = 1; i <= 50; ++i)
        rows->AddRow({rtl::Variant(i)});
    r->DataPipeline = "ppNumeros";
    r->AddPipeline(std::move(rows));
    auto& band = r->AddBand(report::BandKind::Detail, "Detalhe", 10);
    band.Add<report::DBText>("N").DataField = "N";
    return r;
}

// The floor: the report layer draws a page into a picture at 96 dpi.
void BM_ReportPageToPicture(benchmark::State& state) {
    auto report = Numbers();
    const report::Document document = report->Generate();
    int page = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.Png(page, 96));
        page = 1 - page;
    }
}
BENCHMARK(BM_ReportPageToPicture)->Unit(benchmark::kMillisecond);

// The same page drawn into memory undecoded (what the preview asks for).
void BM_ReportPageToBitmap(benchmark::State& state) {
    auto report = Numbers();
    const report::Document document = report->Generate();
    int page = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(document.Bitmap(page, 96));
        page = 1 - page;
    }
}
BENCHMARK(BM_ReportPageToBitmap)->Unit(benchmark::kMillisecond);

// The preview at 100 %: each iteration shows the other page, so the viewer
// draws a new picture every time.
void BM_PreviewPaintsAPageAt100Percent(benchmark::State& state) {
    ui::qt::QtBackend& backend = Backend();
    auto report = Numbers();
    auto* preview = Create<TF_Preview>(&App());
    preview->ppViewer1.SetReport(report.get());
    preview->ppViewer1.GeneratePages();
    preview->Show();
    QCoreApplication::processEvents();
    // After showing: the window opens at the page's width.
    preview->ppViewer1.SetZoomPercentage(100);
    int page = 1;
    for (auto _ : state) {
        page = 3 - page;
        preview->ppViewer1.GotoPage(page);
        benchmark::DoNotOptimize(ui::qt::Grab(backend, *preview));
    }
    state.SetLabel("target: < 30 ms");
    Free(preview);
    QCoreApplication::processEvents();
}
BENCHMARK(BM_PreviewPaintsAPageAt100Percent)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_PreviewPaintsAPageAt100Percent", "BM_ReportPageToBitmap");

}  // namespace
