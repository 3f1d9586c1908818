// The load detail of a load of 40 orders and 1 500 items: its opening
// (target under 150 ms), an item's post with its checks (under 5 ms), the
// orders' weights files of 10 000 boxes (under 0.5 s), a warehouse return
// file of 20 000 lines (under 1.5 s) and the refresh of the "Frete" page in
// freight-closing mode (under 50 ms).
//
// Each against its floor measured in the same run: the statements that the
// screen ran to read (traced on the connection) stepped raw through sqlite3,
// and for the imports a prepared INSERT loop of the same rows (target: at
// most twice that).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../../support/Cronometro.h"
#include "../../support/PastaTemporaria.h"
#include "../../support/VariavelTrocada.h"
#include "billing/console/U_Faturamento.h"
#include "billing/load_detail/ArquivoRetornoArmazem.h"
#include "billing/load_detail/U_Faturamento_Detalhe_Romaneio.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "platform/ui/KitEditors.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kRomaneio = 1;
constexpr int kPedidos = 40;
constexpr int kItens = 1500;  // 37 or 38 per order
constexpr int kCaixas = 10000;
constexpr int kLinhasRetorno = 20000;

// Headless, with every message answered: "No" to the save question, OK to
// the rest; the modal detail runs what the benchmark gives it.
class Bancada : public ui::HeadlessBackend {
public:
    std::function<void(ui::Form&)> acao;
    void RunModal(ui::Form& form) override {
        if (acao)
            acao(form);
        if (!form.ModalCloseAccepted()) {
            form.SetModalResult(ui::mrCancel);
            form.TryCloseModal();
        }
    }
    ui::ModalResult ShowMessageBox(const ui::MessageRequest& r) override {
        return r.text.rfind("Dados alterados", 0) == 0 ? ui::mrNo : ui::mrOk;
    }
};

// The read statements the connection steps while a piece of work runs.
class Rastro {
public:
    explicit Rastro(sqlite3* h) : h_(h) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT, &Rastro::Cb, this);
    }
    ~Rastro() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    std::vector<std::string> sql;

private:
    static int Cb(unsigned, void* ctx, void* p, void* x) {
        const char* texto = static_cast<const char*>(x);
        if (texto != nullptr && texto[0] == '-' && texto[1] == '-')
            return 0;  // a trigger's own statements
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        if (!sqlite3_stmt_readonly(stmt))
            return 0;
        if (char* e = sqlite3_expanded_sql(stmt)) {
            static_cast<Rastro*>(ctx)->sql.emplace_back(e);
            sqlite3_free(e);
        }
        return 0;
    }
    sqlite3* h_;
};

// The traced statements stepped raw: prepared, every row and column read.
double Bruto(sqlite3* h, const std::vector<std::string>& sqls) {
    const auto inicio = Relogio::now();
    for (const std::string& s : sqls) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(h, s.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
            continue;
        while (sqlite3_step(stmt) == SQLITE_ROW)
            for (int c = 0; c < sqlite3_column_count(stmt); ++c)
                (void)sqlite3_column_value(stmt, c);
        sqlite3_finalize(stmt);
    }
    return Ms(inicio);
}

std::string Zeros(long long v, int largura) {
    std::string s = std::to_string(v);
    return s.size() < static_cast<size_t>(largura) ? std::string(largura - s.size(), '0') + s : s;
}

struct Ambiente {
    db::Database db{"Data_Base"};
    Bancada backend;
    TF_Faturamento* console = nullptr;
    // The folder of the loads' weights files.
    bench::PastaTemporaria pasta{"detalhe"};
    bench::VariavelTrocada pesos{"VELTA_PASTA_ARQUIVOS_PESOS", pasta.Caminho()};

    void Exec(const std::string& sql) { db.ExecSQL(sql); }

    Ambiente() {
        ui::App().SetBackend(&backend);
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Create();
        database::ApplySchema(db);
        Exec("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        Exec("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");

        db.StartTransaction();
        Exec(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE, CGC, "
            "UF, CODIGO_PAIS) VALUES (1, 'Frigorífico', 'FRIG', '11.111.111/0001-11', 'SP', "
            "1058)");
        Exec("INSERT INTO VELTA_FIS.PAIS (CODIGO_PAIS, NOME) VALUES (1058, 'Brasil')");
        Exec("INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA) VALUES (1)");
        Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (900, 'A', 1)");
        Exec(
            "INSERT INTO VELTA_VEN.TRANSPORTADORA (SEQUENCIAL_TRANSPORTADORA, RAZAO_SOCIAL, "
            "ID_ENTIDADE, CGC) VALUES (1, 'Transportes', 900, '22.222.222/0001-22')");
        Exec(
            "INSERT INTO VELTA_FRO.EQUIPAMENTO (CODIGO_EQUIPAMENTO, DESCRICAO, PLACA, "
            "CAPACIDADE_CARGA, ATIVO_INATIVO) VALUES (10, 'Truck', 'ABC1D23', 30000, 'A')");
        Exec(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, ID_ENTIDADE, USERNAME, "
            "PERMITE_FECHAMENTO_FRETE_VENDA) SELECT 20, 'Motorista', 900, USER, 1 FROM DUAL");
        for (int m : {0, 9})
            Exec(
                "INSERT INTO VELTA_FIS.MODALIDADE_FRETE_NFE (CODIGO_MODALIDADE_FRETE, DESCRICAO) "
                "VALUES (" +
                std::to_string(m) + ", 'M')");
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) "
            "VALUES (1, 'Venda')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE) "
            "VALUES (500, 'Cliente', 900)");
        for (int p = 1; p <= 38; ++p)
            Exec(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO, "
                "UNIDADE, CODIGO_MATERIAL) VALUES (" +
                std::to_string(p) + ", '" + std::to_string(100 + p) + "', 'Produto " +
                std::to_string(p) + "', 'KG', " + std::to_string(1000 + p) + ")");
        Exec(
            "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, DATA, SITUACAO, "
            "SEQUENCIAL_TRANSPORTADORA, CODIGO_MODALIDADE_FRETE, CODIGO_VEICULO, "
            "CODIGO_MOTORISTA, PLACA_VEICULO, UF_PLACA) VALUES (1, 1, TRUNC(SYSDATE) + 0.5, 'F', "
            "1, 0, 10, 20, 'ABC1D23', 'SP')");
        int item = 0;
        for (int p = 1; p <= kPedidos; ++p) {
            const std::string ped = std::to_string(p);
            Exec(
                "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
                "SEQUENCIAL_ROMANEIO, SITUACAO, CODIGO_CLIENTE, SEQUENCIAL_CATEGORIA_PEDIDO, "
                "EXPEDIDO, DATA_EMISSAO) VALUES (" +
                ped + ", 1, " + ped + ", 1, 'A', 500, 1, 1, TRUNC(SYSDATE))");
            const int n = p <= 20 ? 38 : 37;
            for (int k = 1; k <= n; ++k) {
                ++item;
                Exec(
                    "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, "
                    "SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, QUANTIDADE_ORIGINAL, "
                    "QUANTIDADE_FATURAR, QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO, EXPEDIDO, "
                    "TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, MODO_EMBARQUE) VALUES (" +
                    std::to_string(p * 100 + k) + ", " + ped + ", " + std::to_string(k) +
                    ", 10, 10, 10, 10, 10.5, 1, 'K', 20, 'B')");
            }
        }
        if (item != kItens)
            throw std::runtime_error("the load has " + std::to_string(item) + " items");

        // The warehouse of the return file, its layout and return note.
        Exec("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, ATIVA) VALUES (902, 'W', 1)");
        Exec("INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE) VALUES (7, 902)");
        Exec(
            "INSERT INTO VELTA_VEN.ARMAZEM_EXPORTACAO (ID_ARMAZEM_EXPORTACAO, NOME, ID_ENTIDADE, "
            "ID_LAYOUT_INTEGRACAO_RET_FAT) VALUES (1, 'Porto', 902, 5)");
        Exec(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
            "NOTA_ENTRADA, CODIGO_FORNECEDOR) VALUES (70, 1, 7070, 7)");
        for (int k = 1; k <= 38; ++k)
            Exec(
                "INSERT INTO VELTA_MAT.ITEM_ENTRADA (SEQUENCIAL_ITEM_ENTRADA, "
                "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, QUANTIDADE) VALUES (" +
                std::to_string(k) + ", 70, " + std::to_string(1000 + k) + ", 400)");
        Exec(
            "UPDATE VELTA_VEN.ROMANEIO SET LOCAL_EXPEDICAO = 'A', ID_ARMAZEM_EXPORTACAO = 1, "
            "SEQUENCIAL_NOTA_ENTRADA = 70");
        db.Commit();

        // The weights files: 250 boxes an order over its first ten products.
        for (int p = 1; p <= kPedidos; ++p) {
            std::ofstream f(pasta / (Zeros(p, 6) + ".EXP"), std::ios::binary);
            for (int c = 0; c < kCaixas / kPedidos; ++c) {
                const int produto = 101 + c % 10;
                f << Zeros(p, 6) << " " << Zeros(p * 1000 + c, 8) << " 001" << std::string(9, '0')
                  << Zeros(produto, 4) << std::string(6, ' ') << "0012.345 000.250 001"
                  << std::string(4, ' ') << "20261215 0830\r\n";
            }
        }

        console = ui::App().CreateForm<TF_Faturamento>();
        F_Faturamento = console;
        console->Show();
        for (ui::KitCheckBox* c : {&console->cbPendentes, &console->cbAptosFaturar,
                                   &console->cbFaturados, &console->cbAutorizados})
            c->SetChecked(true);
        console->B_Localiza.Click();
        if (!console->Q_Romaneio.Locate("SEQUENCIAL_ROMANEIO", rtl::Variant(1.0)))
            throw std::runtime_error("the load is not listed");
    }
    ~Ambiente() {
        if (console != nullptr) {
            F_Faturamento = nullptr;
            ui::Free(console);
        }
        ui::App().SetBackend(nullptr);
    }

    // Opens the detail on the load; `acao` runs while it is shown. Answers
    // the opening's time in milliseconds.
    double Detalhe(const std::function<void(TF_Faturamento_Detalhe_Romaneio&)>& acao,
                   bool frete = false, std::vector<std::string>* lidas = nullptr) {
        console->frete = frete;
        console->grava_romaneio = !frete;
        auto* d = ui::Create<TF_Faturamento_Detalhe_Romaneio>(console);
        F_Faturamento_Detalhe_Romaneio = d;
        double abertura = 0;
        Relogio::time_point inicio;
        std::unique_ptr<Rastro> rastro;
        backend.acao = [&](ui::Form&) {
            abertura = Ms(inicio);
            if (lidas != nullptr)
                *lidas = rastro->sql;
            rastro.reset();
            if (acao)
                acao(*d);
        };
        if (lidas != nullptr)
            rastro = std::make_unique<Rastro>(db.Handle());
        inicio = Relogio::now();
        d->AlteraRegistro(console->Q_Romaneio);
        backend.acao = nullptr;
        ui::Free(d);
        F_Faturamento_Detalhe_Romaneio = nullptr;
        console->frete = false;
        if (console->Q_Romaneio.State() != db::DatasetState::Browse)
            console->Q_Romaneio.Cancel();
        console->Q_Romaneio.CancelUpdates();
        return abertura;
    }
};

Ambiente& Banco() {
    static Ambiente a;
    return a;
}

void Contadores(benchmark::State& state, double total, double piso, int n) {
    state.counters["ms"] = total / n;
    state.counters["raw_ms"] = piso / n;
    state.counters["ratio"] = piso > 0 ? total / piso : 0;
}

void BM_AberturaDetalhe40Pedidos(benchmark::State& state) {
    Ambiente& a = Banco();
    double total = 0, piso = 0;
    int n = 0;
    size_t consultas = 0;
    for (auto _ : state) {
        std::vector<std::string> lidas;
        total += a.Detalhe({}, false, &lidas);
        piso += Bruto(a.db.Handle(), lidas);
        consultas = lidas.size();
        ++n;
    }
    Contadores(state, total, piso, n);
    state.counters["statements"] = static_cast<double>(consultas);
}
BENCHMARK(BM_AberturaDetalhe40Pedidos)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_PostDeItem(benchmark::State& state) {
    Ambiente& a = Banco();
    double total = 0, piso = 0;
    int n = 0;
    a.Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        db::Query& itens = d.Q_Item_Pedido;
        for (auto _ : state) {
            itens.Edit();
            itens.FieldByName("QUANTIDADE_PESO").SetAsFloat(n % 2 == 0 ? 11 : 10);
            std::vector<std::string> lidas;
            double ms = 0;
            {
                Rastro rastro(a.db.Handle());
                const auto inicio = Relogio::now();
                itens.Post();
                ms = Ms(inicio);
                lidas = rastro.sql;
            }
            total += ms;
            piso += Bruto(a.db.Handle(), lidas);
            ++n;
        }
    });
    Contadores(state, total, piso, n);
}
BENCHMARK(BM_PostDeItem)->Unit(benchmark::kMillisecond)->Iterations(50);

// The lot rows of 10 000 boxes inserted by a prepared statement, raw: with
// literal keys, or (`sequencia`) with each key drawn from the lots' sequence
// in the statement as the import does (its ?1 then unused).
double PisoLotes(sqlite3* h, bool sequencia = false) {
    const auto inicio = Relogio::now();
    sqlite3_exec(h, "SAVEPOINT piso", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       sequencia ? "INSERT INTO VELTA_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                                   "SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, "
                                   "DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                   "DATA_MOVIMENTACAO, PESO_EMBALAGEM) VALUES "
                                   "(VELTA_NEXTVAL('VELTA_VEN.SQ_ITEM_PEDIDO_LOTE'), "
                                   "?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)"
                                 : "INSERT INTO VELTA_VEN__ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, "
                                   "SEQUENCIAL_ITEM_PEDIDO, ID_LOTE, PESO, NUMERO_CAIXA, "
                                   "DATA_PRODUCAO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
                                   "DATA_MOVIMENTACAO, PESO_EMBALAGEM) "
                                   "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                       -1, &ins, nullptr);
    if (ins == nullptr) {
        sqlite3_exec(h, "ROLLBACK TO piso", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "RELEASE piso", nullptr, nullptr, nullptr);
        return 0;
    }
    for (int i = 0; i < kCaixas; ++i) {
        sqlite3_bind_int(ins, 1, 10000000 + i);
        sqlite3_bind_int(ins, 2, (1 + i % kPedidos) * 100 + 1 + i % 10);
        sqlite3_bind_text(ins, 3, "001", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 4, 12.345);
        const std::string caixa = Zeros(i, 8);
        sqlite3_bind_text(ins, 5, caixa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(ins, 6, "2026-12-15 08:30:00", -1, SQLITE_STATIC);
        sqlite3_bind_int(ins, 7, 1 + i % 10);
        sqlite3_bind_double(ins, 8, 1);
        sqlite3_bind_text(ins, 9, "2026-12-17 10:00:00", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 10, 0.25);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "RELEASE piso", nullptr, nullptr, nullptr);
    const double ms = Ms(inicio);
    sqlite3_exec(h, "DELETE FROM VELTA_VEN__ITEM_PEDIDO_LOTE", nullptr, nullptr, nullptr);
    return ms;
}

// Besides the floor of the prepared INSERT loop: `raw_seq_ms`, the same loop
// drawing each key from the sequence, and its ratio `ratio_seq`.
void BM_ArquivoPesos10000Caixas(benchmark::State& state) {
    Ambiente& a = Banco();
    double total = 0, piso = 0, pisoSequencia = 0;
    int n = 0;
    a.Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        for (auto _ : state) {
            const auto inicio = Relogio::now();
            d.b_ImportaPesosClick(nullptr);
            total += Ms(inicio);
            state.PauseTiming();
            a.Exec("DELETE FROM VELTA_VEN.ITEM_PEDIDO_LOTE");
            piso += PisoLotes(a.db.Handle());
            pisoSequencia += PisoLotes(a.db.Handle(), true);
            ++n;
            state.ResumeTiming();
        }
    });
    Contadores(state, total, piso, n);
    state.counters["raw_seq_ms"] = pisoSequencia / n;
    state.counters["ratio_seq"] = pisoSequencia > 0 ? total / pisoSequencia : 0;
}
BENCHMARK(BM_ArquivoPesos10000Caixas)->Unit(benchmark::kMillisecond)->Iterations(3);

// The work-table rows of 20 000 lines (the columns the import writes)
// inserted by a prepared statement, raw.
double PisoRetorno(sqlite3* h) {
    const auto inicio = Relogio::now();
    sqlite3_exec(h, "SAVEPOINT piso", nullptr, nullptr, nullptr);
    sqlite3_stmt* ins = nullptr;
    sqlite3_prepare_v2(h,
                       "INSERT INTO VELTA_VEN__TEMP_REMESSA_ARMAZENAGEM (CODIGO_PRODUTO, "
                       "QUANTIDADE, UNIDADE, PESO, CODIGO_BARRAS, CARGA, SEQUENCIAL_PEDIDO, "
                       "LINHA_ENTREGA, LINHA, QUANTIDADE_CARACTERES, NUMERO_PEDIDO) VALUES "
                       "(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)",
                       -1, &ins, nullptr);
    if (ins == nullptr) {
        sqlite3_exec(h, "ROLLBACK TO piso", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "RELEASE piso", nullptr, nullptr, nullptr);
        return 0;
    }
    for (int i = 0; i < kLinhasRetorno; ++i) {
        sqlite3_bind_text(ins, 1, "101", -1, SQLITE_STATIC);
        sqlite3_bind_double(ins, 2, 1);
        sqlite3_bind_null(ins, 3);
        sqlite3_bind_double(ins, 4, 12.5);
        const std::string barra = Zeros(i, 10);
        sqlite3_bind_text(ins, 5, barra.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_null(ins, 6);
        sqlite3_bind_text(ins, 7, "000001", -1, SQLITE_STATIC);
        sqlite3_bind_null(ins, 8);
        sqlite3_bind_int(ins, 9, i + 1);
        sqlite3_bind_int(ins, 10, 35);
        sqlite3_bind_int(ins, 11, 1);
        sqlite3_step(ins);
        sqlite3_reset(ins);
    }
    sqlite3_finalize(ins);
    sqlite3_exec(h, "ROLLBACK TO piso", nullptr, nullptr, nullptr);
    sqlite3_exec(h, "RELEASE piso", nullptr, nullptr, nullptr);
    return Ms(inicio);
}

void BM_RetornoArmazem20000Linhas(benchmark::State& state) {
    Ambiente& a = Banco();
    const std::vector<retorno_armazem::CampoLayout> layout = {{"SEQUENCIAL_PEDIDO", 1, 6},
                                                              {"CODIGO_PRODUTO", 7, 6},
                                                              {"QUANTIDADE", 13, 5},
                                                              {"PESO", 18, 8},
                                                              {"CODIGO_BARRA", 26, 10}};
    std::string conteudo;
    for (int i = 0; i < kLinhasRetorno; ++i) {
        const int pedido = 1 + i % kPedidos;
        const int produto = 101 + (i / kPedidos) % 37;
        char peso[16];
        std::snprintf(peso, sizeof peso, "%8.3f", 12.5);
        conteudo += Zeros(pedido, 6) + Zeros(produto, 6) + "00001" + peso + Zeros(i, 10) + "\r\n";
    }
    double total = 0, piso = 0;
    int n = 0;
    a.Detalhe([&](TF_Faturamento_Detalhe_Romaneio& d) {
        for (auto _ : state) {
            const auto inicio = Relogio::now();
            d.ImportaRetornoArmazem(rtl::Variant(static_cast<double>(kRomaneio)), conteudo, layout);
            total += Ms(inicio);
            state.PauseTiming();
            a.Exec("BEGIN VELTA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA(1); COMMIT; END;");
            piso += PisoRetorno(a.db.Handle());
            ++n;
            state.ResumeTiming();
        }
    });
    Contadores(state, total, piso, n);
}
BENCHMARK(BM_RetornoArmazem20000Linhas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_PaginaFrete(benchmark::State& state) {
    Ambiente& a = Banco();
    a.Exec(
        "UPDATE VELTA_VEN.PARAMETROS SET CALCULA_FRETE_AUTOMATICO = 1, "
        "FECHAMENTO_FRETE_FATURAMENTO = 1");
    double total = 0, piso = 0;
    int n = 0;
    a.Detalhe(
        [&](TF_Faturamento_Detalhe_Romaneio& d) {
            for (auto _ : state) {
                std::vector<std::string> lidas;
                {
                    Rastro rastro(a.db.Handle());
                    const auto inicio = Relogio::now();
                    d.pgc_dados_gerais.SetActivePage(&d.TBS_frete);
                    d.pgc_dados_geraisChange(&d.pgc_dados_gerais);
                    total += Ms(inicio);
                    lidas = rastro.sql;
                }
                piso += Bruto(a.db.Handle(), lidas);
                ++n;
            }
        },
        true);
    Contadores(state, total, piso, n);
}
BENCHMARK(BM_PaginaFrete)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
