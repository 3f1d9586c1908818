// The inbound invoice's attachments and receipt of materials on the demo
// database. A 20 MB attachment stored (its row, then its bytes) and read
// back through the engine the screens use, against the same blob written
// and read through raw sqlite3 in the same run (target ratio at most 1.5);
// the receipt page of an invoice of 300 items laid out and written as a
// PDF, against raw cairo drawing the same texts (target ratio at most 2).
#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "../support/PaginaCairo.h"
#include "inbound/related/U_Relatorio_Recibo_Nota.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/report/Document.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

void BM_InboundAttachment20MB(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    const std::string bytes(20 * 1024 * 1024, '\x5a');
    d.ExecSQL("CREATE TABLE BRUTO_ANEXO (ID INTEGER PRIMARY KEY, ARQUIVO BLOB)");
    sqlite3* bruto = d.Handle();
    double motor = 0, cru = 0;
    int id = 960000;
    for (auto _ : state) {
        ++id;
        auto inicio = Relogio::now();
        d.StartTransaction();
        db::Params linha;
        linha.CreateParam("ID").SetAsInteger(id);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA_ANEXOS (ID_NOTA_ENTRADA_ANEXOS,"
            " SEQUENCIAL_NOTA_ENTRADA, DESCRICAO, NOME_ARQUIVO) VALUES (:ID, 56500, 'Planilha',"
            " 'planilha.xlsx')",
            linha);
        db::Params p;
        p.CreateParam("ARQUIVO").SetAsBlob(bytes);
        p.CreateParam("ID").SetAsInteger(id);
        d.ExecSQL(
            "UPDATE VELTA_MAT.NOTA_ENTRADA_ANEXOS SET ARQUIVO = :ARQUIVO"
            " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID",
            p);
        d.Commit();
        db::Statement s = d.Prepare(
            "SELECT NOME_ARQUIVO, ARQUIVO FROM VELTA_MAT.NOTA_ENTRADA_ANEXOS"
            " WHERE ID_NOTA_ENTRADA_ANEXOS = :ID");
        s.Bind(linha);
        std::string lido;
        if (s.Step())
            lido = rtl::VarToStr(s.Value(1));
        s.Reset();
        benchmark::DoNotOptimize(lido);
        motor += Ms(inicio);

        inicio = Relogio::now();
        sqlite3_exec(bruto, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* w = nullptr;
        sqlite3_prepare_v2(bruto, "INSERT INTO BRUTO_ANEXO (ID, ARQUIVO) VALUES (?, ?)", -1, &w,
                           nullptr);
        sqlite3_bind_int(w, 1, id);
        sqlite3_bind_blob(w, 2, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        sqlite3_step(w);
        sqlite3_finalize(w);
        sqlite3_exec(bruto, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_stmt* r = nullptr;
        sqlite3_prepare_v2(bruto, "SELECT ARQUIVO FROM BRUTO_ANEXO WHERE ID = ?", -1, &r, nullptr);
        sqlite3_bind_int(r, 1, id);
        std::string lidoBruto;
        if (sqlite3_step(r) == SQLITE_ROW)
            lidoBruto.assign(static_cast<const char*>(sqlite3_column_blob(r, 0)),
                             static_cast<std::size_t>(sqlite3_column_bytes(r, 0)));
        sqlite3_finalize(r);
        benchmark::DoNotOptimize(lidoBruto);
        cru += Ms(inicio);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["store_read_ms"] = motor / n;
    state.counters["raw_ms"] = cru / n;
    state.counters["ratio"] = cru > 0 ? motor / cru : 0;
}
BENCHMARK(BM_InboundAttachment20MB)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InboundReceiptOf300Items(benchmark::State& state) {
    bench::BancoDemo banco;
    db::Database& d = banco.Db();
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    d.StartTransaction();
    for (int i = 0; i < 300; ++i) {
        db::Params p;
        p.CreateParam("K").SetAsInteger(960000 + i);
        p.CreateParam("Q").SetAsInteger(1 + i % 17);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, SEQUENCIAL_NOTA_ENTRADA,"
            " CODIGO_MATERIAL, UNIDADE_ENTRADA, QUANTIDADE_UND, QUANTIDADE_CONFERIDA)"
            " VALUES (:K, 56511, 11001, 'KG', :Q, :Q)",
            p);
    }
    d.Commit();
    auto* recibo = ui::App().CreateForm<TF_Relatorio_Recibo_Nota>();
    double pdf = 0, bruta = 0;
    for (auto _ : state) {
        auto inicio = Relogio::now();
        for (db::Query* q : {&recibo->Q_Recibo, &recibo->Q_Ordem_Compra, &recibo->Q_Executor,
                             &recibo->Q_Autorizante}) {
            q->Close();
            q->ParamByName("sequencial_nota").SetAsInteger(56511);
            q->Open();
        }
        const report::Document documento = recibo->QuickRep1.Generate();
        const std::string bytes = documento.Pdf();
        pdf = Ms(inicio);
        std::vector<std::vector<std::string>> textos;
        for (int p = 0; p < documento.PageCount(); ++p)
            textos.push_back(documento.Texts(p));
        inicio = Relogio::now();
        const std::string cru = piso::TextosPorLinha(textos, 8);
        bruta = Ms(inicio);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(cru);
    }
    state.counters["pdf_ms"] = pdf;
    state.counters["raw_ms"] = bruta;
    state.counters["ratio"] = bruta > 0 ? pdf / bruta : 0;
    ui::Free(recibo);
    ui::App().SetBackend(nullptr);
}
BENCHMARK(BM_InboundReceiptOf300Items)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
