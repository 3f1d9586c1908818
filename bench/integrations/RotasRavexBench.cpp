// The route planner's routes back, 50 routes of 40 stops each, from the
// recorded replies the monitoring peer serves on 127.0.0.1.
// - BM_ImportaRotasRavex: "Processa Retorno" of the trip console on the
//   demo database: the token, the route list, each route's stops, the loads,
//   return rows, order links and log rows. Target: <= 1 s.
// - BM_FloorImportaRotasRavex: the same requests through the same HTTP
//   client, a raw nlohmann-json parse of each reply and raw sqlite3 prepared
//   statements writing the same rows (one savepoint per route). Target:
//   BM_ImportaRotasRavex at most 2 x this (argument 0).
//   With argument 1 each log row is first committed on its own in a file
//   beside the database, as a log row that must outlive the route's
//   rollback is kept (and the file emptied when the route ends): the floor
//   of the same rows written with the durability the import gives them.
// Both start every iteration from the same rows (reset outside the timing).
#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "../support/BancoDemo.h"
#include "../support/ConsultaBruta.h"
#include "../support/PisoDeclarado.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "peers/monitoring/MonitoringPeer.h"
#include "platform/db/Params.h"
#include "platform/net/Http.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

constexpr int kRotas = 50;
constexpr int kParadas = 40;
constexpr int kEmpresa = 86;
constexpr int kPrimeiroPedido = 700000;
constexpr const char* kSenha = "Ravex-S3gr3do!";

struct CenarioRotas {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    peers::MonitoringPeer peer{{"OP-86", "velta", kSenha, "386"}};

    CenarioRotas() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        peer.Start();
        db::Params api;
        api.CreateParam("URL").SetAsString(peer.BaseUrl());
        api.CreateParam("SENHA").SetAsString(kSenha);
        d.StartTransaction();
        d.ExecSQL(
            "UPDATE VELTA_MAT.INTEGRACAO_API SET URL = :URL, USUARIO = 'velta', SENHA = :SENHA "
            "WHERE ID_INTEGRACAO_API = 45600",
            api);
        for (int r = 0; r < kRotas; ++r) {
            peers::MonitoringPeer::RavexRoute rota;
            rota.id = std::to_string(9000 + r);
            rota.plate = "ABC-1234";
            rota.meters = 12345 + r;
            for (int s = 0; s < kParadas; ++s) {
                const int pedido = kPrimeiroPedido + r * kParadas + s;
                rota.stops.push_back({static_cast<double>(pedido), s + 1});
                db::Params p;
                p.CreateParam("PEDIDO").SetAsInteger(pedido);
                d.ExecSQL(
                    "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, SITUACAO, "
                    "CODIGO_CLIENTE) VALUES (:PEDIDO, 86, 'F', 45600)",
                    p);
            }
            peer.AddRoute(std::move(rota));
        }
        d.Commit();
        Reinicia();
    }
    ~CenarioRotas() { peer.Stop(); }

    // The orders free again and no route imported; the pointer at today.
    void Reinicia() {
        db::Database& d = banco.Db();
        d.StartTransaction();
        db::Params p;
        p.CreateParam("DE").SetAsInteger(kPrimeiroPedido);
        p.CreateParam("ATE").SetAsInteger(kPrimeiroPedido + kRotas * kParadas);
        d.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = NULL WHERE SEQUENCIAL_PEDIDO "
            "BETWEEN :DE AND :ATE",
            p);
        d.ExecSQL("DELETE FROM VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO WHERE CODIGO_EMPRESA = 86");
        d.ExecSQL("DELETE FROM VELTA_VEN.RETORNO_ROTEIRIZADOR WHERE CODIGO_EMPRESA = 86");
        d.ExecSQL("DELETE FROM VELTA_VEN.ROMANEIO WHERE CODIGO_EMPRESA = 86");
        d.ExecSQL(
            "DELETE FROM VELTA_MAT.INTEGRACAO_LOG WHERE ID_INTEGRACAO_RECURSO IN (SELECT "
            "ID_INTEGRACAO_RECURSO FROM VELTA_MAT.INTEGRACAO_RECURSO WHERE ID_INTEGRACAO_API = "
            "45600)");
        d.ExecSQL(
            "UPDATE VELTA_MAT.INTEGRACAO_RECURSO SET PONTEIRO_INTEGRACAO = TO_CHAR(TRUNC(SYSDATE), "
            "'DD/MM/YYYY HH24:MI:SS') WHERE ID_INTEGRACAO_RECURSO = 45608");
        d.Commit();
    }
};

int Conta(db::Database& d, const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(d.Handle(), sql, -1, &s, nullptr);
    const int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    return n;
}

CenarioRotas& Cenario() {
    static CenarioRotas c;
    return c;
}

void BM_ImportaRotasRavex(benchmark::State& state) {
    CenarioRotas& c = Cenario();
    auto* tela = ui::App().CreateForm<TF_IntegracaoMonitoramentoViagens>();
    tela->vCodigoEmpresa = kEmpresa;
    tela->vForm = TF_IntegracaoMonitoramentoViagens::kFormRoteirizacao;
    tela->vFretePadrao = "1";
    tela->Show();
    for (auto _ : state) {
        state.PauseTiming();
        c.Reinicia();
        state.ResumeTiming();
        tela->btnProcessaRetorno.Click();
    }
    if (Conta(c.banco.Db(),
              "SELECT COUNT(1) FROM VELTA_VEN__RETORNO_ROTEIRIZADOR_PEDIDO WHERE "
              "CODIGO_EMPRESA = 86") != kRotas * kParadas)
        state.SkipWithError("the import did not link every stop");
    ui::Free(tela);
}
BENCHMARK(BM_ImportaRotasRavex)->Unit(benchmark::kMillisecond)->Iterations(5);

// ---- the floor ---------------------------------------------------------------------------

nlohmann::json Pede(net::HttpClient& http, const std::string& endereco, const std::string& token) {
    net::HttpRequest pedido = net::HttpRequest::WithBody("GET", endereco, "{}", "application/json");
    pedido.Header("Accept", "application/json");
    pedido.auth = net::HttpAuth::Bearer(token);
    return nlohmann::json::parse(http.Send(pedido).body);
}

void BM_FloorImportaRotasRavex(benchmark::State& state) {
    CenarioRotas& c = Cenario();
    db::Database& d = c.banco.Db();
    const std::string base = c.peer.BaseUrl();
    net::HttpClient http;
    auto prepara = [&](const char* sql) { return std::make_unique<bench::ConsultaBruta>(d, sql); };
    auto retorno = prepara(
        "INSERT INTO VELTA_VEN.RETORNO_ROTEIRIZADOR (ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, "
        "DATA_IMPORTACAO, NOME_ARQUIVO, SITUACAO) VALUES (:ID, :EMPRESA, :DATA, :ARQUIVO, 'F')");
    auto romaneio = prepara(
        "INSERT INTO VELTA_VEN.ROMANEIO (ID_INTEGRACAO_RAVEX, ID_RETORNO_ROTEIRIZADOR, "
        "SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, EXPORTACAO, EXPEDIDO, VALOR_FRETE, "
        "POSSUI_ROMANEIO_TRANSBORDO, KM_INICIAL, VALE, SOBRA, EM_EXPEDICAO, IMPRESSO_FATURAMENTO, "
        "IMPRESSO_ESTOQUE, NAO_POSSUI_BO, NAO_POSSUI_CHEQUE, PAGAR_DESCARGA, PAGAR_ENTREGA, "
        "DESPESA_ADICIONAL_FRETE, EXPEDICAO_PALM, VALOR_PEDAGIO, LIBERADO, TIPO_TRANSPORTE, "
        "LOCAL_EXPEDICAO, FRETE, CODIGO_MODALIDADE_FRETE, DATA, DATA_SAIDA, KM_FINAL, "
        "KM_TOTAL_VIAGEM_ROTEIRIZACAO, USUARIO_VISTO, CODIGO_VEICULO) VALUES (:ROTA, :RETORNO, "
        ":ROMANEIO, :EMPRESA, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 'PR', 'L', "
        "'E', :FRETE, :DATA, :DATA, :KM, :KM, :USUARIO, :VEICULO)");
    auto ligacao = prepara(
        "INSERT INTO VELTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO (ID_RETORNO_ROTEIRIZADOR_PEDIDO, "
        "ID_RETORNO_ROTEIRIZADOR, CODIGO_EMPRESA, PLACA, ORDEM_CARREGAMENTO, SEQUENCIAL_PEDIDO) "
        "VALUES (:ID, :RETORNO, :EMPRESA, :PLACA, :ORDEM, :PEDIDO)");
    auto pedido = prepara(
        "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_ROMANEIO = :ROMANEIO, USUARIO_INCLUSAO_ROMANEIO = "
        ":USUARIO, DATA_INCLUSAO_ROMANEIO = :DATA WHERE SEQUENCIAL_PEDIDO = :PEDIDO");
    auto log = prepara(
        "INSERT INTO VELTA_MAT.INTEGRACAO_LOG (ID_INTEGRACAO_LOG, ID_INTEGRACAO_RECURSO, "
        "TIMESTAMP_LOG, IDENTIFICADOR, CHAVE, SITUACAO, JSON_ENVIO, JSON_RETORNO, "
        "MENSAGEM_RETORNO, RESOLVE_INTEGRACAO) VALUES (:ID, 45609, :DATA, :IDENTIFICADOR, "
        ":CHAVE, 'S', '{}', :JSON, :JSON, 0)");
    const bool duravel = state.range(0) == 1;
    sqlite3* diario = nullptr;
    sqlite3_stmt* guarda = nullptr;
    if (duravel) {
        const std::string arquivo =
            std::string(sqlite3_db_filename(d.Handle(), "main")) + "-diario";
        sqlite3_open(arquivo.c_str(), &diario);
        sqlite3_exec(diario,
                     "PRAGMA page_size = 16384; PRAGMA journal_mode = WAL; PRAGMA synchronous = "
                     "NORMAL; CREATE TABLE IF NOT EXISTS DIARIO (ID INTEGER PRIMARY KEY, TEXTO "
                     "TEXT, VALORES BLOB)",
                     nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(diario, "INSERT INTO DIARIO (TEXTO, VALORES) VALUES (?1, ?2)", -1,
                           &guarda, nullptr);
    }
    double id = 800000;
    for (auto _ : state) {
        state.PauseTiming();
        c.Reinicia();
        state.ResumeTiming();
        net::HttpRequest login = net::HttpRequest::WithBody(
            "POST", base + "/ravex/token",
            std::string("password=") + kSenha + "&username=velta&grant_type=password",
            "application/x-www-form-urlencoded");
        const std::string token =
            nlohmann::json::parse(http.Send(login).body).at("access_token").get<std::string>();
        const nlohmann::json rotas = Pede(http, base + "/ravex/rotas?pDataInicial=a", token);
        const double agora = rtl::Now();
        for (const nlohmann::json& rota : rotas.at("data")) {
            const std::string idRota = rota.at("id").get<std::string>();
            const double km = rota.at("distanciaAjustadaemMetros").get<double>() / 1000.0;
            sqlite3_exec(d.Handle(), "SAVEPOINT ROTA", nullptr, nullptr, nullptr);
            db::Params r;
            const double idRetorno = ++id, numeroRomaneio = ++id;
            r.CreateParam("ID").SetAsFloat(idRetorno);
            r.CreateParam("RETORNO").SetAsFloat(idRetorno);
            r.CreateParam("ROMANEIO").SetAsFloat(numeroRomaneio);
            r.CreateParam("EMPRESA").SetAsInteger(kEmpresa);
            r.CreateParam("DATA").SetAsDateTime(agora);
            r.CreateParam("ARQUIVO").SetAsString("Retorno Integração RAVEX");
            r.CreateParam("ROTA").SetAsString(idRota);
            r.CreateParam("FRETE").SetAsString("1");
            r.CreateParam("KM").SetAsFloat(km);
            r.CreateParam("USUARIO").SetAsString("BENCH");
            r.CreateParam("VEICULO").SetAsInteger(45600);
            retorno->Passos(r);
            romaneio->Passos(r);
            const nlohmann::json itens =
                Pede(http, base + "/ravex/rotas/" + idRota + "/itens", token);
            const std::string texto = itens.dump().substr(0, 2000);
            for (const nlohmann::json& parada : itens.at("data")) {
                const nlohmann::json& ped = parada.at("pedido");
                db::Params s;
                s.CreateParam("ID").SetAsFloat(++id);
                s.CreateParam("RETORNO").SetAsFloat(idRetorno);
                s.CreateParam("EMPRESA").SetAsInteger(kEmpresa);
                s.CreateParam("PLACA").SetAsString(
                    rota.at("veiculo").at("placa").get<std::string>());
                s.CreateParam("ORDEM").SetAsFloat(ped.at("ordemCarregamento").get<double>());
                s.CreateParam("PEDIDO").SetAsFloat(ped.at("numero").get<double>());
                s.CreateParam("ROMANEIO").SetAsFloat(numeroRomaneio);
                s.CreateParam("USUARIO").SetAsString("BENCH");
                s.CreateParam("DATA").SetAsDateTime(agora);
                s.CreateParam("IDENTIFICADOR").SetAsString("Atualização de Ítens Rotas Concluído");
                s.CreateParam("CHAVE").SetAsString(idRota);
                s.CreateParam("JSON").SetAsString(texto);
                ligacao->Passos(s);
                pedido->Passos(s);
                if (duravel) {
                    const std::string valores = texto + texto;
                    sqlite3_bind_text(guarda, 1, log->t.sql.c_str(), -1, SQLITE_STATIC);
                    sqlite3_bind_blob(guarda, 2, valores.data(), static_cast<int>(valores.size()),
                                      SQLITE_STATIC);
                    sqlite3_step(guarda);
                    sqlite3_reset(guarda);
                }
                log->Passos(s);
            }
            sqlite3_exec(d.Handle(), "RELEASE ROTA", nullptr, nullptr, nullptr);
            if (duravel)
                sqlite3_exec(diario, "DELETE FROM DIARIO", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_finalize(guarda);
    sqlite3_close(diario);
}
BENCHMARK(BM_FloorImportaRotasRavex)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
VELTA_BENCH_FLOOR("BM_ImportaRotasRavex", "BM_FloorImportaRotasRavex/0");

}  // namespace

BENCHMARK_MAIN();
