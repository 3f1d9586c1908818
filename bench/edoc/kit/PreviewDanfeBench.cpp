// "Preview" of 50 authorised invoices of a load in the kit console: the
// selection, 50 DANFE exports from the stored XML to PDF files, one merge of
// the 50 files and the hand-off to the desktop's opener (a stand-in that does
// nothing). Target: at most 1.5 times the floor of the same run ("raw_ms",
// "ratio"): 50 renders of an equivalent page (the DANFE's texts, its boxes
// and the Code 128 bars of the key) on a raw cairo PDF surface written to
// files, plus one raw qpdf merge of the 50 files.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "../../support/PaginaCairo.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Params.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Folders.h"
#include "platform/os/Shell.h"
#include "platform/report/Document.h"
#include "platform/report/ReportService.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kNotas = 50;

std::string Ler(const std::string& caminho) {
    std::ifstream in(caminho, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The DANFE's first page as the print service gets it.
class Captura : public report::ReportService {
public:
    std::vector<std::string> textos;
    void Print(const report::Document& d, const report::SpoolTarget&) override {
        textos = d.Texts(0);
    }
};

struct Fixture {
    std::unique_ptr<bench::BancoArquivo> base;
    ui::HeadlessBackend backend;
    TF_eDoc_Nativo* console = nullptr;
    std::string bin;
    std::string xml;
    std::string chave;
};

Fixture& TheFixture() {
    static Fixture f;
    if (f.base)
        return f;
    f.base = std::make_unique<bench::BancoArquivo>();
    db::Database& d = f.base->Db();
    f.xml = Ler(std::string(VELTA_DATA_DIR) +
                "/fiscal/samples/41170706117473000150550010000463202612756525-procNFe.xml");
    f.base->InsereEmpresa();
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO) "
        "VALUES (1, 1, SYSDATE, 'F')");
    d.StartTransaction();
    for (int i = 1; i <= kNotas; ++i) {
        const std::string n = std::to_string(i);
        char resto[32];
        std::snprintf(resto, sizeof resto, "%09d1%08d", 46000 + i, i);
        const std::string base43 = std::string("4117070611747300015055001") + resto;
        f.chave = base43 + fiscalkit::AccessKeyDigit(base43);
        f.base->InserePedidoENota(i);
        db::Params p;
        p.CreateParam("CHAVE").SetAsString(f.chave);
        p.CreateParam("XML").SetAsString(f.xml);
        d.ExecSQL(
            "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
            "SERIE, MODELO, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO, ARQUIVO_NFE) VALUES (" +
                n + ", 1, " + n + ", '1', '55', 'A', 1, :CHAVE, :XML)",
            p);
    }
    d.Commit();
    // The desktop's opener: a stand-in that opens nothing.
    f.bin = os::TemporaryFolder() + "bin";
    std::filesystem::create_directories(f.bin);
    const std::string opener = f.bin + "/" + os::kOpenProgram;
    std::ofstream(opener) << "#!/bin/sh\nexit 0\n";
    chmod(opener.c_str(), 0755);
    const char* path = getenv("PATH");
    setenv("PATH", (f.bin + ":" + (path ? path : "")).c_str(), 1);

    ui::App().SetBackend(&f.backend);
    f.console = ui::Create<TF_eDoc_Nativo>(nullptr);
    for (ui::TabSheet* t :
         {&f.console->TabSheetNFe, &f.console->TabSheetCTe, &f.console->TabSheetNFSe,
          &f.console->TabSheetOrdemCompra, &f.console->TabSheetViagem, &f.console->TabSheetMDFe,
          &f.console->TabSheetDFe})
        t->SetTabVisible(false);
    f.console->PageControl1.SetActivePage(&f.console->TabSheetRomaneio);
    InsereClausulaIn(14, 1);
    f.console->Q_Romaneio.Open();
    f.console->b_SelecionarTodosClick(nullptr);
    return f;
}

// The equivalent page: the DANFE's texts in its lines, the boxes of its
// blocks and the key's bars where the DANFE draws them.
piso::Pagina PaginaEquivalente(Fixture& f) {
    auto* captura = new Captura;
    auto anterior = report::SetReportService(std::unique_ptr<Captura>(captura));
    fiscalkit::TspdNFe kit;
    kit.ImprimirDanfe("1", f.xml, "", "");
    piso::Pagina p;
    double y = 14;
    for (std::size_t i = 0; i < captura->textos.size(); ++i) {
        p.textos.push_back({i % 2 == 0 ? 12.0 : 108.0, y, 7, i < 4, captura->textos[i]});
        if (i % 2 == 1)
            y += 4.2;
    }
    report::SetReportService(std::move(anterior));
    for (const piso::Pagina::Caixa& c :
         {piso::Pagina::Caixa{10, 10, 190, 44}, piso::Pagina::Caixa{10, 60, 190, 18},
          piso::Pagina::Caixa{10, 80, 190, 14}, piso::Pagina::Caixa{10, 96, 190, 40}})
        p.caixas.push_back(c);
    p.caixaBarras = {128, 12, 70, 14};
    piso::ModulosZint(p, BARCODE_CODE128, f.chave);
    return p;
}

// 50 page renders written to files and one merge of them.
double Piso(const piso::Pagina& p, const std::string& pasta) {
    const auto inicio = Relogio::now();
    std::vector<std::string> arquivos;
    for (int i = 0; i < kNotas; ++i) {
        const std::string pdf = piso::Desenhar(p);
        arquivos.push_back(pasta + "/piso" + std::to_string(i) + ".pdf");
        std::ofstream(arquivos.back(), std::ios::binary) << pdf;
    }
    QPDF mesclado;
    mesclado.emptyPDF();
    QPDFPageDocumentHelper destino(mesclado);
    std::vector<std::unique_ptr<QPDF>> origens;
    for (const std::string& a : arquivos) {
        auto origem = std::make_unique<QPDF>();
        origem->processFile(a.c_str());
        for (auto& pagina : QPDFPageDocumentHelper(*origem).getAllPages())
            destino.addPage(pagina, false);
        origens.push_back(std::move(origem));
    }
    QPDFWriter escritor(mesclado, (pasta + "/piso.pdf").c_str());
    escritor.write();
    return Ms(Relogio::now() - inicio);
}

void BM_PreviewDanfe50(benchmark::State& state) {
    Fixture& f = TheFixture();
    piso::Pagina pagina = PaginaEquivalente(f);
    const std::string pasta = os::TemporaryFolder() + "piso";
    std::filesystem::create_directories(pasta);
    double total = 0, piso = 0;
    std::size_t arquivos = 0;
    for (auto _ : state) {
        const auto inicio = Relogio::now();
        f.console->previewNFe();
        total += Ms(Relogio::now() - inicio);
        state.PauseTiming();
        arquivos = f.console->sDanfes.size();
        if (arquivos != static_cast<std::size_t>(kNotas))
            state.SkipWithError("the preview exported fewer DANFEs than invoices");
        piso += Piso(pagina, pasta);
        state.ResumeTiming();
    }
    piso::Liberar(pagina);
    const double n = static_cast<double>(state.iterations());
    state.counters["danfes"] = static_cast<double>(arquivos);
    state.counters["ms"] = n > 0 ? total / n : 0;
    state.counters["raw_ms"] = n > 0 ? piso / n : 0;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_PreviewDanfe50)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
