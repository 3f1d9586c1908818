// The reclassification webhook's database work, network excluded.
// - BM_Corpo2000Pares: the body of a load with 2 000 product pairs (both
//   queries, rows to JSON), against BM_Floor2000Pares, a raw sqlite3_step
//   loop over the same pairs into nlohmann objects. Target: at most 2 x.
// - BM_CorpoCargaTipica: one call for a load of 10 pairs. Target: < 2 ms.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "../support/PisoDeclarado.h"
#include "database/schema/Schema.h"
#include "integrations/Webhooks.API.Reclassificacao.h"
#include "platform/db/Database.h"

namespace {

void Load(velta::db::Database& db, int load, int pairs, int firstId) {
    db.ExecSQL("insert into velta_ven.romaneio (sequencial_romaneio, codigo_empresa) values (" +
               std::to_string(load) + ", 1)");
    db.ExecSQL(
        "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, sequencial_romaneio, "
        "data_emissao) "
        "values (" +
        std::to_string(load) + ", 1, " + std::to_string(load) + ", sysdate)");
    for (int i = 0; i < pairs; ++i) {
        const std::string id = std::to_string(firstId + i);
        db.ExecSQL(
            "insert into velta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, seq_conta_corrente_entrada) values (" +
            id + ", " + std::to_string(load) + ", 1, 1)");
        db.ExecSQL(
            "insert into velta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, "
            "sequencial_produto, peso, codigo_almoxarifado) values (" +
            id + ", " + id + ", " + std::to_string(2 + i) + ", 12.5, 1)");
    }
}

velta::db::Database& Data_Base() {
    static velta::db::Database db("Data_Base");
    static const bool ready = [] {
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Open();
        velta::database::ApplySchema(db);
        db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        db.StartTransaction();
        db.ExecSQL("insert into velta_fis.tipo_item_efd (id_tipo_item_efd) values (1)");
        db.ExecSQL(
            "insert into velta_mat.material (codigo_material, id_tipo_item_efd) values (1, 1)");
        for (int p = 1; p <= 2001; ++p)
            db.ExecSQL(
                "insert into velta_ven.produto (sequencial_produto, codigo_material, "
                "codigo_produto) values (" +
                std::to_string(p) + ", 1, 'P" + std::to_string(10000 + p) + "')");
        db.ExecSQL(
            "insert into velta_ven.conta_corrente_produto (sequencial_conta_corrente, "
            "sequencial_produto) "
            "values (1, 1)");
        Load(db, 1, 2000, 1);
        Load(db, 2, 10, 5001);
        db.Commit();
        return true;
    }();
    (void)ready;
    return db;
}

void BM_Floor2000Pares(benchmark::State& state) {
    sqlite3* handle = Data_Base().Handle();
    const char* sql =
        "select pl.CODIGO_PRODUTO, l.CODIGO_ALMOXARIFADO, ' ', pd.CODIGO_PRODUTO, "
        "l.CODIGO_ALMOXARIFADO, ' ', "
        "count(*), sum(l.PESO) "
        "from VELTA_VEN__PEDIDO pe join VELTA_VEN__ITEM_PEDIDO ip on ip.SEQUENCIAL_PEDIDO = "
        "pe.SEQUENCIAL_PEDIDO "
        "join VELTA_VEN__CONTA_CORRENTE_PRODUTO cc on cc.SEQUENCIAL_CONTA_CORRENTE = "
        "ip.SEQ_CONTA_CORRENTE_ENTRADA "
        "join VELTA_VEN__PRODUTO pd on pd.SEQUENCIAL_PRODUTO = cc.SEQUENCIAL_PRODUTO "
        "join VELTA_MAT__MATERIAL m on m.CODIGO_MATERIAL = pd.CODIGO_MATERIAL "
        "join VELTA_FIS__TIPO_ITEM_EFD te on te.ID_TIPO_ITEM_EFD = m.ID_TIPO_ITEM_EFD "
        "join VELTA_VEN__ITEM_PEDIDO_LOTE l on l.SEQUENCIAL_ITEM_PEDIDO = "
        "ip.SEQUENCIAL_ITEM_PEDIDO "
        "join VELTA_VEN__PRODUTO pl on pl.SEQUENCIAL_PRODUTO = l.SEQUENCIAL_PRODUTO "
        "where pe.SEQUENCIAL_ROMANEIO = ?1 and pl.CODIGO_PRODUTO <> pd.CODIGO_PRODUTO "
        "group by pl.CODIGO_PRODUTO, pd.CODIGO_PRODUTO, l.CODIGO_ALMOXARIFADO order by 1, 4, 2";
    static const char* names[] = {"codigo_produto_origem",
                                  "codigo_almoxarifado_origem",
                                  "id_endereco_origem",
                                  "codigo_produto_destino",
                                  "codigo_almoxarifado_destino",
                                  "id_endereco_destino",
                                  "quantidade",
                                  "peso"};
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            state.SkipWithError(sqlite3_errmsg(handle));
            break;
        }
        sqlite3_bind_int(stmt, 1, 1);
        nlohmann::ordered_json itens = nlohmann::ordered_json::array();
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            nlohmann::ordered_json row;
            for (int c = 0; c < 8; ++c) {
                if (sqlite3_column_type(stmt, c) == SQLITE_TEXT)
                    row[names[c]] = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                else
                    row[names[c]] = sqlite3_column_double(stmt, c);
            }
            itens.push_back(std::move(row));
        }
        sqlite3_finalize(stmt);
        if (itens.size() != 2000)
            state.SkipWithError("not 2000 pairs");
        benchmark::DoNotOptimize(itens);
    }
}
BENCHMARK(BM_Floor2000Pares)->Unit(benchmark::kMillisecond);

void BM_Corpo2000Pares(benchmark::State& state) {
    Data_Base();
    TReclassificacao reclassificacao;
    for (auto _ : state) {
        const auto corpo = reclassificacao.MontaCorpo("1", "I", "FAT");
        if (!corpo || (*corpo)["dados"]["itens"].size() != 2000)
            state.SkipWithError("not 2000 pairs");
        benchmark::DoNotOptimize(corpo);
    }
}
BENCHMARK(BM_Corpo2000Pares)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_Corpo2000Pares", "BM_Floor2000Pares");

void BM_CorpoCargaTipica(benchmark::State& state) {
    Data_Base();
    TReclassificacao reclassificacao;
    for (auto _ : state) {
        const auto corpo = reclassificacao.MontaCorpo("2", "I", "FAT");
        if (!corpo || (*corpo)["dados"]["itens"].size() != 10)
            state.SkipWithError("not 10 pairs");
        benchmark::DoNotOptimize(corpo);
    }
}
BENCHMARK(BM_CorpoCargaTipica)->Unit(benchmark::kMicrosecond);

}  // namespace
