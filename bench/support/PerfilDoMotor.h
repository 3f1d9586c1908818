#pragma once

// The engine's share of a run on one connection, for the benchmarks whose
// targets set a run's page building against placed texts and its marks
// against the same updates on raw sqlite3.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

#include "Cronometro.h"

namespace velta::bench {

// The engine's time in every statement the connection runs while it lives,
// from the start of its run to its end, on the steady clock (the engine's
// own profile time counts whole milliseconds). A statement run by a routine
// inside another statement counts in both; `TopMs` counts the outermost
// statements alone.
class PerfilDoMotor {
public:
    explicit PerfilDoMotor(sqlite3* h) : h_(h) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &PerfilDoMotor::Cb, this);
    }
    ~PerfilDoMotor() { sqlite3_trace_v2(h_, 0, nullptr, nullptr); }
    PerfilDoMotor(const PerfilDoMotor&) = delete;
    PerfilDoMotor& operator=(const PerfilDoMotor&) = delete;
    double Ms() const { return static_cast<double>(ns_) / 1e6; }
    double TopMs() const { return static_cast<double>(topNs_) / 1e6; }
    int Comandos() const { return comandos_; }
    // The outermost writing statements alone (changes and the transactions
    // around them): what a run of marks costs the engine.
    double EscritaMs() const { return static_cast<double>(escritaNs_) / 1e6; }

private:
    struct EmCurso {
        void* stmt;
        Relogio::time_point inicio;
        bool escrita;
    };
    static bool Escreve(void* stmt) {
        const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql == nullptr)
            return false;
        while (*sql == ' ' || *sql == '\n' || *sql == '\t')
            ++sql;
        for (const char* verbo :
             {"UPDATE", "INSERT", "DELETE", "BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE"})
            if (sqlite3_strnicmp(sql, verbo, static_cast<int>(std::strlen(verbo))) == 0)
                return true;
        return false;
    }
    static int Cb(unsigned tipo, void* ctx, void* stmt, void*) {
        auto* p = static_cast<PerfilDoMotor*>(ctx);
        const auto agora = Relogio::now();
        if (tipo == SQLITE_TRACE_STMT) {
            // A statement already under way starts again only after its end.
            for (const EmCurso& e : p->emCurso_)
                if (e.stmt == stmt)
                    return 0;
            p->emCurso_.push_back({stmt, agora, Escreve(stmt)});
            return 0;
        }
        for (std::size_t i = 0; i < p->emCurso_.size(); ++i) {
            if (p->emCurso_[i].stmt != stmt)
                continue;
            const auto ns =
                std::chrono::duration_cast<std::chrono::nanoseconds>(agora - p->emCurso_[i].inicio)
                    .count();
            p->ns_ += ns;
            if (i == 0) {
                p->topNs_ += ns;
                if (p->emCurso_[i].escrita)
                    p->escritaNs_ += ns;
            }
            p->emCurso_.erase(p->emCurso_.begin() + static_cast<std::ptrdiff_t>(i));
            ++p->comandos_;
            break;
        }
        return 0;
    }
    sqlite3* h_;
    std::vector<EmCurso> emCurso_;
    std::int64_t ns_ = 0, topNs_ = 0, escritaNs_ = 0;
    int comandos_ = 0;
};

// A run split as the targets are set: its pages (the run less the engine's
// outermost statements) against the same texts placed on TextPrinter, and
// its marks (the engine's writing statements) against the same updates on
// raw sqlite3.
class Partes {
public:
    // Runs `corrida` under the engine's profile and returns its time.
    double Mede(sqlite3* h, const std::function<void()>& corrida) {
        PerfilDoMotor perfil(h);
        const double ms = Cronometra(corrida);
        ultimaPaginas_ = ms - perfil.TopMs();
        ultimaEscrita_ = perfil.EscritaMs();
        return ms;
    }
    // The last run measured against its floors.
    void Soma(double pisoTextos, double pisoMarcas = 0) {
        paginas_ += ultimaPaginas_;
        escrita_ += ultimaEscrita_;
        pisoTextos_ += pisoTextos;
        pisoMarcas_ += pisoMarcas;
    }
    void Conta(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["pages_ms"] = paginas_ / n;
        state.counters["pages_ratio"] = paginas_ / pisoTextos_;
        if (pisoMarcas_ > 0) {
            state.counters["writes_ms"] = escrita_ / n;
            state.counters["writes_ratio"] = escrita_ / pisoMarcas_;
        }
    }

private:
    double paginas_ = 0, escrita_ = 0, pisoTextos_ = 0, pisoMarcas_ = 0;
    double ultimaPaginas_ = 0, ultimaEscrita_ = 0;
};

}  // namespace velta::bench
