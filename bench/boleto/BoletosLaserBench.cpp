// The laser print of a load's slips: 250 titles of the chosen invoice
// numbered, filled, laid out and handed to the printer's queue as PDF pages
// by the slip dialog (target under 5 s, each slip under 20 ms and 60 KB; the
// first slip is counted apart: it also opens the run).
//
// Against its floor measured in the same run: the same filled page (texts,
// boxes, pictures) drawn 250 times on a raw cairo PDF surface with the bars
// zint encodes for the same 44 digits.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/Cronometro.h"
#include "BaseTitulos.h"
#include "PisoBoleto.h"
#include "billing/invoiced_notes/U_Nota_Faturada_Detalhe_Impressao.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/ui/Application.h"
#include "platform/ui/Component.h"
#include "platform/ui/HeadlessBackend.h"

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

// The printer's queue: each page's PDF as the spool would send it, with the
// time it was handed over.
class Fila : public velta::report::ReportService {
public:
    std::vector<std::size_t> tamanhos;
    std::vector<Relogio::time_point> entregas;
    void Print(const velta::report::Document& documento,
               const velta::report::SpoolTarget&) override {
        const std::string pdf = documento.Pdf();
        tamanhos.push_back(pdf.size());
        entregas.push_back(Relogio::now());
    }
};

// Headless: the dialog runs what the benchmark gives it; any other modal (the
// nosso-número range warning) is closed.
class Bancada : public velta::ui::HeadlessBackend {
public:
    std::function<void(velta::ui::Form&)> acao;
    void RunModal(velta::ui::Form& form) override {
        if (acao && dynamic_cast<TF_Nota_Faturada_Detalhe_Impressao*>(&form) != nullptr)
            acao(form);
        if (!form.ModalCloseAccepted()) {
            form.SetModalResult(velta::ui::mrOk);
            form.TryCloseModal();
        }
    }
};

void BM_BoletosLaser250(benchmark::State& state) {
    Base& base = Demo();
    base.Zerar();
    base.Db().ExecSQL("UPDATE VELTA_FIN.PARAMETROS SET IMPRIME_BOLETO_LASER = 1");
    base.Db().ExecSQL(
        "UPDATE VELTA_FIN.CONTA_CORRENTE SET NOSSO_NUMERO_FIM = 99999999 WHERE"
        " SEQUENCIAL_CONTA_CORRENTE = 5002");
    Bancada backend;
    velta::ui::App().SetBackend(&backend);
    auto* fila = new Fila;
    auto anterior = velta::report::SetReportService(std::unique_ptr<Fila>(fila));

    double total = 0, piso = 0, maiorSlip = 0, primeiro = 0;
    std::size_t maiorPdf = 0, maiorPiso = 0, slips = 0;
    velta::ui::Owned<TF_Nota_Faturada_Detalhe_Impressao> f(
        velta::ui::Create<TF_Nota_Faturada_Detalhe_Impressao>(nullptr));
    f->Empresa = 1;
    velta::db::Statement r = base.Db().Prepare(
        "SELECT SEQUENCIAL_ROMANEIO FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = 2012");
    r.Bind(velta::db::Params());
    f->Q_Nota.ParamByName("romaneio").SetAsFloat(r.Step() ? r.AsDouble(0) : 0);
    r.Reset();
    f->Q_Nota.Open();
    backend.acao = [&](velta::ui::Form&) {
        f->AdrockDateTimeEdit1.SetEnabled(false);
        for (f->Q_Nota.First(); !f->Q_Nota.Eof(); f->Q_Nota.Next())
            f->DBGrid1.SetCurrentRowSelected(
                f->Q_Nota.FieldByName("SEQUENCIAL_NOTA_SAIDA").AsInteger() == 2012);
        f->CurrencyEdit1.SetValue(237);
        for (auto _ : state) {
            fila->tamanhos.clear();
            fila->entregas.clear();
            const auto inicio = Relogio::now();
            f->B_ImpressaoLaserClick(&f->B_ImpressaoLaser);
            total += Ms(Relogio::now() - inicio);
            state.PauseTiming();
            if (fila->tamanhos.size() < static_cast<std::size_t>(kTitulos))
                state.SkipWithError("the dialog printed fewer slips than titles");
            slips = fila->tamanhos.size();
            // The first slip also carries the opening of the run (the titles'
            // query, the parameters); each later one is its own time.
            if (!fila->entregas.empty())
                primeiro = std::max(primeiro, Ms(fila->entregas.front() - inicio));
            for (std::size_t i = 1; i < fila->entregas.size(); ++i)
                maiorSlip = std::max(maiorSlip, Ms(fila->entregas[i] - fila->entregas[i - 1]));
            for (std::size_t t : fila->tamanhos)
                maiorPdf = std::max(maiorPdf, t);
            // The floor: the last slip's page, drawn raw as many times.
            piso::Pagina p = piso::Conteudo(f->qzBoleto);
            piso::BarrasZint(p, f->qzBoleto.CodigoBarra()->Codigo);
            const auto inicioPiso = Relogio::now();
            for (std::size_t i = 0; i < slips; ++i) {
                const std::string pdf = piso::Desenhar(p);
                maiorPiso = std::max(maiorPiso, pdf.size());
                benchmark::DoNotOptimize(pdf.data());
            }
            piso += Ms(Relogio::now() - inicioPiso);
            piso::Liberar(p);
            state.ResumeTiming();
        }
        f->Close();
    };
    f->ShowModal();
    backend.acao = nullptr;
    const double n = static_cast<double>(state.iterations());
    state.counters["slips"] = static_cast<double>(slips);
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
    state.counters["max_slip_ms"] = maiorSlip;
    state.counters["first_slip_ms"] = primeiro;
    state.counters["max_pdf_bytes"] = static_cast<double>(maiorPdf);
    state.counters["raw_pdf_bytes"] = static_cast<double>(maiorPiso);
    velta::report::SetReportService(std::move(anterior));
    velta::ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_BoletosLaser250)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
