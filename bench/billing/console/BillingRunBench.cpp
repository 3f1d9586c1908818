// The billing run's heavy parts against their floor, measured in the same
// run: FATURAMENTO of a load of 50 orders x 40 items (target under 1 s, at
// most 3x the same rows (invoices, billed order items, taxed product lines,
// titles, NF-e rows) inserted with raw sqlite3 prepared statements in one
// transaction plus the raw reads), the merge of 500 orders into a master
// load (under 100 ms) and 500 XML files zipped (under 1 s, at most 2x raw
// zlib deflate of the same bytes).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "../../support/CargaFaturamento.h"
#include "../../support/Cronometro.h"
#include "../../support/PastaTemporaria.h"
#include "billing/console/ArquivoZip.h"
#include "billing/console/U_Faturamento_Agrupar_Romaneios.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "framework/global/KeyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using velta::bench::Ms;

class BancoArquivo {
public:
    BancoArquivo() : db_(std::make_unique<db::Database>("Data_Base")) {
        db_->Params().SetValue("SERVER NAME", pasta_ / "velta.db");
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", "bench");
        db_->Create();
        database::ApplySchema(*db_);
        database::CreateAccount(*db_, "BENCH", "bench", 1000);
    }
    db::Database& Db() { return *db_; }
    const std::string& Pasta() const { return pasta_.Caminho(); }

private:
    // The folder outlives the connection to the file in it.
    bench::PastaTemporaria pasta_;
    std::unique_ptr<db::Database> db_;
};

void Exec(sqlite3* h, const std::string& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(h, sql.c_str(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string texto = erro ? erro : "?";
        sqlite3_free(erro);
        throw std::runtime_error(texto);
    }
}

// The same rows written with raw prepared statements, and the raw reads of
// the orders and items.
void FaturamentoBruto(sqlite3* h) {
    Exec(h, "BEGIN IMMEDIATE");
    sqlite3_stmt *pedidos, *itens, *nota, *item, *linha, *titulo, *rel, *nfe, *upd;
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_PEDIDO, CODIGO_CLIENTE FROM VELTA_VEN__PEDIDO WHERE "
                       "SEQUENCIAL_ROMANEIO = 1 AND SITUACAO = 'A' ORDER BY SEQUENCIAL_PEDIDO",
                       -1, &pedidos, nullptr);
    sqlite3_prepare_v2(h,
                       "SELECT SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE_FATURAR, "
                       "VALOR_UNITARIO FROM VELTA_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = ?1",
                       -1, &itens, nullptr);
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_MAT__NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, "
        "NOTA_SAIDA, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, CODIGO_CLIENTE, ORIGEM, "
        "SITUACAO, VALOR_TOTAL) VALUES (?1, 1, ?1, ?2, 1, ?3, 'A', 'G', ?4)",
        -1, &nota, nullptr);
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_MAT__ITEM_NOTA_SAIDA (SEQUENCIAL_ITEM_NOTA_SAIDA, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, "
        "QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
        -1, &item, nullptr);
    // The invoice's product line as it stands taxed.
    sqlite3_prepare_v2(
        h,
        "INSERT INTO VELTA_VEN__ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, "
        "TIPO_UNIDADE_MEDIDA, PESO, ALIQUOTA_ICMS, BASE_ICMS, VALOR_ICMS, VALOR_TOTAL, "
        "SITUACAO_TRIBUTARIA) VALUES (?1, ?2, ?3, ?4, ?5, 'P', ?4, 0, ?6, 0, ?6, '040')",
        -1, &linha, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_FIN__TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
                       "CODIGO_EMPRESA, NUMERO_TITULO, VALOR) VALUES (?1, 1, ?2, ?3)",
                       -1, &titulo, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_FIN__RELACIONAMENTO_TITULO_RECEBER VALUES (?1, ?1, ?2)",
                       -1, &rel, nullptr);
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_NFE__NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                       "NUMERO_DOCUMENTO, SITUACAO) VALUES (?1, 1, ?1, 'D')",
                       -1, &nfe, nullptr);
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__PEDIDO SET SITUACAO = 'F' WHERE SEQUENCIAL_PEDIDO = ?1",
                       -1, &upd, nullptr);
    int chave = 900000;
    while (sqlite3_step(pedidos) == SQLITE_ROW) {
        const int pedido = sqlite3_column_int(pedidos, 0);
        const int n = ++chave;
        double total = 0;
        sqlite3_bind_int(itens, 1, pedido);
        while (sqlite3_step(itens) == SQLITE_ROW) {
            const double q = sqlite3_column_double(itens, 2), v = sqlite3_column_double(itens, 3);
            total += q * v;
            sqlite3_bind_int(item, 1, ++chave);
            sqlite3_bind_int(item, 2, n);
            sqlite3_bind_int(item, 3, sqlite3_column_int(itens, 0));
            sqlite3_bind_int(item, 4, sqlite3_column_int(itens, 1));
            sqlite3_bind_double(item, 5, q);
            sqlite3_bind_double(item, 6, v);
            sqlite3_bind_double(item, 7, q * v);
            sqlite3_step(item);
            sqlite3_reset(item);
            sqlite3_bind_int(linha, 1, chave);
            sqlite3_bind_int(linha, 2, n);
            sqlite3_bind_int(linha, 3, sqlite3_column_int(itens, 1));
            sqlite3_bind_double(linha, 4, q);
            sqlite3_bind_double(linha, 5, v);
            sqlite3_bind_double(linha, 6, q * v);
            sqlite3_step(linha);
            sqlite3_reset(linha);
        }
        sqlite3_reset(itens);
        sqlite3_bind_int(nota, 1, n);
        sqlite3_bind_int(nota, 2, pedido);
        sqlite3_bind_int(nota, 3, sqlite3_column_int(pedidos, 1));
        sqlite3_bind_double(nota, 4, total);
        sqlite3_step(nota);
        sqlite3_reset(nota);
        sqlite3_bind_int(titulo, 1, n);
        sqlite3_bind_text(titulo, 2, (std::to_string(n) + "-1").c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(titulo, 3, total);
        sqlite3_step(titulo);
        sqlite3_reset(titulo);
        sqlite3_bind_int(rel, 1, n);
        sqlite3_bind_int(rel, 2, pedido);
        sqlite3_step(rel);
        sqlite3_reset(rel);
        sqlite3_bind_int(nfe, 1, n);
        sqlite3_step(nfe);
        sqlite3_reset(nfe);
        sqlite3_bind_int(upd, 1, pedido);
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    for (sqlite3_stmt* s : {pedidos, itens, nota, item, linha, titulo, rel, nfe, upd})
        sqlite3_finalize(s);
    Exec(h, "ROLLBACK");
}

void BM_FaturamentoDaCarga(benchmark::State& state) {
    BancoArquivo banco;
    bench::CargaFaturamento(banco.Db());
    db::Params p;
    p.CreateParam("R").SetAsFloat(1);
    p.CreateParam("D").SetAsDateTime(rtl::Date());
    double total = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        banco.Db().StartTransaction();
        banco.Db().ExecSQL("BEGIN VELTA_VEN.PKG_NOTA_SAIDA.FATURAMENTO(:R, :D); END;", p);
        banco.Db().Rollback();
        const double ms = Ms(inicio);
        inicio = std::chrono::steady_clock::now();
        FaturamentoBruto(banco.Db().Handle());
        const double msBruto = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        bruto += msBruto;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["raw_ms"] = bruto / state.iterations();
    state.counters["ratio"] = total / bruto;
}
BENCHMARK(BM_FaturamentoDaCarga)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_AgrupamentoDe500Pedidos(benchmark::State& state) {
    BancoArquivo banco;
    db::Database& db = banco.Db();
    db.StartTransaction();
    for (int r = 1; r <= 6; ++r)
        db.ExecSQL("INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (" +
                   std::to_string(r) + ", 1)");
    for (int p = 1; p <= 500; ++p)
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
            "SEQUENCIAL_ROMANEIO, SITUACAO, ORDEM_CARREGAMENTO) VALUES (" +
            std::to_string(p) + ", 1, " + std::to_string(2 + p % 5) + ", 'A', " +
            std::to_string(p) + ")");
    db.Commit();
    double total = 0;
    for (auto _ : state) {
        db.StartTransaction();
        std::vector<rtl::Variant> romaneios;
        for (int r = 1; r <= 6; ++r)
            romaneios.emplace_back(static_cast<double>(r));
        GravaClausulaIn(14, romaneios);
        const auto inicio = std::chrono::steady_clock::now();
        TF_Faturamento_Agrupar_Romaneios::AgruparRomaneios();
        const double ms = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        // The merge committed: put the orders back for the next round.
        db.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = SEQUENCIAL_ROMANEIO_ANTERIOR "
            "WHERE SEQUENCIAL_ROMANEIO_ANTERIOR IS NOT NULL");
    }
    state.counters["ms"] = total / state.iterations();
}
BENCHMARK(BM_AgrupamentoDe500Pedidos)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_ZipDe500Xml(benchmark::State& state) {
    BancoArquivo banco;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<nfeProc>";
    for (int i = 0; i < 300; ++i)
        xml += "<det nItem=\"" + std::to_string(i) + "\"><prod><xProd>PICANHA BOVINA " +
               std::to_string(i * 37) + "</xProd><vProd>" + std::to_string(i * 13.5) +
               "</vProd></prod></det>\r\n";
    xml += "</nfeProc>\r\n";
    double total = 0, bruto = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        {
            ArquivoZip zip(banco.Pasta() + "/lote.zip");
            for (int n = 0; n < 500; ++n)
                zip.Adiciona(std::to_string(35000000 + n) + ".xml", xml);
            zip.Fecha();
        }
        const double ms = Ms(inicio);
        inicio = std::chrono::steady_clock::now();
        std::string saida(compressBound(xml.size()), '\0');
        for (int n = 0; n < 500; ++n) {
            z_stream z{};
            deflateInit2(&z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
            z.next_in = reinterpret_cast<Bytef*>(xml.data());
            z.avail_in = static_cast<uInt>(xml.size());
            z.next_out = reinterpret_cast<Bytef*>(saida.data());
            z.avail_out = static_cast<uInt>(saida.size());
            deflate(&z, Z_FINISH);
            crc32(0L, reinterpret_cast<const Bytef*>(xml.data()), static_cast<uInt>(xml.size()));
            deflateEnd(&z);
            benchmark::DoNotOptimize(saida);
        }
        const double msBruto = Ms(inicio);
        state.SetIterationTime(ms / 1000.0);
        total += ms;
        bruto += msBruto;
    }
    state.counters["ms"] = total / state.iterations();
    state.counters["raw_ms"] = bruto / state.iterations();
    state.counters["ratio"] = total / bruto;
}
BENCHMARK(BM_ZipDe500Xml)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
