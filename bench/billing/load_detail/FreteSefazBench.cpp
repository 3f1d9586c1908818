// The SEFAZ check of a load of 200 orders (200 clients, none cached) against
// a document server on 127.0.0.1 that answers at once, against its floor in
// the same run: 200 raw curl_easy_perform GETs of the same address plus raw
// sqlite3 inserts and updates of the same rows. Target: under 2 s.
//
// The freight of 200 orders of a load (the orders' gross weights read and
// FretePedido applied to each), against the same SQL stepped raw. Target:
// under 20 ms.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "../../support/Cronometro.h"
#include "billing/load_detail/FreteRomaneio.h"
#include "billing/sefaz_check/U_FaturamentoConsultaClienteSefaz.h"
#include "database/schema/Schema.h"
#include "peers/common/HttpPeer.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dialect/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kPedidos = 200;

const char* const kResposta =
    "<retConsCad><infCons><cStat>111</cStat><xMotivo>ok</xMotivo><infCad><IE>1</IE>"
    "<CNPJ>1</CNPJ><UF>SP</UF><cSit>1</cSit><xNome>X</xNome></infCad></infCons></retConsCad>";

struct Ambiente {
    db::Database db{"Data_Base"};
    peers::HttpPeer servidor;
    ui::HeadlessBackend backend;

    Ambiente() {
        servidor.On("GET", "/ManagerAPIWeb/nfe/conscad", [](const peers::RecordedRequest&) {
            peers::Reply r;
            r.contentType = "application/xml";
            r.body = kResposta;
            return r;
        });
        servidor.Start();
        ui::App().SetBackend(&backend);
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Open();
        database::ApplySchema(db);
        db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        db.ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
        db.StartTransaction();
        db.ExecSQL(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, 'E', "
            "'99888777000166', 'SP')");
        db.ExecSQL(
            "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, MENSAGEIRO, EDOC_HOST, EDOC_PORTA, "
            "EDOC_GRUPO, EDOC_USUARIO, EDOC_SENHA) VALUES (1, 'M', '127.0.0.1', '" +
            std::to_string(servidor.Port()) + "', 'g', 'u', 's')");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
            "VALUES (1, 'Venda')");
        db.ExecSQL(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA) VALUES (1, 1)");
        for (int i = 1; i <= kPedidos; ++i) {
            const std::string n = std::to_string(i);
            db.ExecSQL(
                "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC, UF, "
                "TIPO_PESSOA, NOME_FANTAZIA) VALUES (" +
                n + ", 'C', '" + std::to_string(11000000000000LL + i) + "', 'SP', 'J', 'CLIENTE " +
                n + "')");
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, "
                "SEQUENCIAL_ROMANEIO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE) VALUES (" +
                n + ", 1, 1, 1, " + n + ")");
            db.ExecSQL(
                "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                "SEQUENCIAL_PEDIDO, PESO_BRUTO) VALUES (" +
                n + ", " + n + ", " + std::to_string(50 + i) + ")");
        }
        db.Commit();
    }
    ~Ambiente() { ui::App().SetBackend(nullptr); }
};

Ambiente& Banco() {
    static Ambiente a;
    return a;
}

size_t Descarta(char*, size_t size, size_t n, void*) {
    return size * n;
}

// 200 GETs of the registry address and the rows of 200 answers, raw.
double PisoSefazMs(Ambiente& a) {
    const auto inicio = std::chrono::steady_clock::now();
    CURL* curl = curl_easy_init();
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Descarta);
    sqlite3* h = a.db.Handle();
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_FIN__OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, "
                       "CODIGO_CLIENTE, HISTORICO, ARQUIVO) VALUES (?1, ?2, 'x', ?3)",
                       -1, &ins, nullptr);
    sqlite3_stmt* upd = nullptr;
    sqlite3_prepare_v2(h,
                       "UPDATE VELTA_VEN__PEDIDO SET SITUACAO_SEFAZ_FATURAMENTO = 'H' WHERE "
                       "SEQUENCIAL_PEDIDO = ?1",
                       -1, &upd, nullptr);
    for (int i = 1; i <= kPedidos; ++i) {
        const std::string url = "http://127.0.0.1:" + std::to_string(a.servidor.Port()) +
                                "/ManagerAPIWeb/nfe/conscad?grupo=g&cnpj=99888777000166&"
                                "CNPJConsCad=" +
                                std::to_string(11000000000000LL + i) + "&UF=SP";
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_perform(curl);
        sqlite3_bind_int(ins, 1, 1000000 + i);
        sqlite3_bind_int(ins, 2, i);
        sqlite3_bind_text(ins, 3, kResposta, -1, SQLITE_STATIC);
        sqlite3_step(ins);
        sqlite3_reset(ins);
        sqlite3_bind_int(upd, 1, i);
        sqlite3_step(upd);
        sqlite3_reset(upd);
    }
    sqlite3_finalize(ins);
    sqlite3_finalize(upd);
    curl_easy_cleanup(curl);
    sqlite3_exec(h,
                 "DELETE FROM VELTA_FIN__OCORRENCIA_CLIENTE WHERE SEQUENCIAL_OCORRENCIA_CLIENTE "
                 ">= 1000000",
                 nullptr, nullptr, nullptr);
    return Ms(inicio);
}

void BM_ConsultaSefaz200Pedidos(benchmark::State& state) {
    Ambiente& a = Banco();
    auto* dialogo = ui::Create<TF_FaturamentoConsultaClienteSefaz>(&ui::App());
    dialogo->romaneioConsulta = 1;
    double piso = 0, total = 0;
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        a.db.ExecSQL("DELETE FROM VELTA.CACHE_CADASTRO");
        a.db.ExecSQL("DELETE FROM VELTA_FIN.OCORRENCIA_CLIENTE");
        state.ResumeTiming();
        const auto inicio = std::chrono::steady_clock::now();
        dialogo->executaConsultaSefaz();
        total += Ms(inicio);
        state.PauseTiming();
        piso += PisoSefazMs(a);
        ++n;
        state.ResumeTiming();
    }
    if (dialogo->qtdeNaoConsultado != 0 || dialogo->bloqueado)
        state.SkipWithError("the check did not consult every client");
    ui::Free(dialogo);
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_ConsultaSefaz200Pedidos)->Unit(benchmark::kMillisecond)->Iterations(3);

const char* const kPesos =
    "SELECT /*PRG# 4405*/ P.SEQUENCIAL_PEDIDO, NVL(P.DESPESA_ADICIONAL, 0) DESPESA,\n"
    "       NVL((SELECT SUM(NVL(I.PESO_BRUTO, 0)) FROM VELTA_VEN.ITEM_PEDIDO I\n"
    "             WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0) PESO_BRUTO\n"
    "  FROM VELTA_VEN.PEDIDO P\n"
    " WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
    " ORDER BY P.SEQUENCIAL_PEDIDO\n";

void BM_FretePedidos200(benchmark::State& state) {
    Banco();
    db::Query q{"Q_PedidoFrete"};
    q.SQL().SetText(kPesos);
    const db::dialect::Translation t = db::dialect::Translate(kPesos, nullptr);
    double total = 0, piso = 0;
    velta::rtl::Currency soma;
    int n = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        q.Close();
        q.ParamByName("SEQUENCIAL_ROMANEIO").SetAsFloat(1);
        q.Open();
        double pesoTotal = 0;
        for (q.First(); !q.Eof(); q.Next())
            pesoTotal += q.FieldByName("PESO_BRUTO").AsFloat();
        for (q.First(); !q.Eof(); q.Next())
            soma += FretePedido(velta::rtl::Currency::FromCents(20),
                                velta::rtl::Currency::FromCents(200000), pesoTotal, 30000,
                                q.FieldByName("PESO_BRUTO").AsFloat(),
                                velta::rtl::CurrencyOf(q.FieldByName("DESPESA").Value()));
        total += Ms(inicio);
        const auto raw = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(Banco().db.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
        sqlite3_bind_double(stmt, 1, 1);
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                (void)sqlite3_column_value(stmt, c);
        sqlite3_finalize(stmt);
        piso += Ms(raw);
        ++n;
    }
    benchmark::DoNotOptimize(soma);
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}
BENCHMARK(BM_FretePedidos200)->Unit(benchmark::kMillisecond);

}  // namespace
