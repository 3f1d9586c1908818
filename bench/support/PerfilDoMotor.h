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
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

#include "ComandosCapturados.h"
#include "Cronometro.h"

namespace velta::bench {

// The engine's time in every statement the connection runs while it lives,
// from the start of its run to its end, on the steady clock (the engine's
// own profile time counts whole milliseconds). A statement run by a routine
// inside another statement counts in both; `TopMs` counts the outermost
// statements alone.
class PerfilDoMotor {
public:
    // `soExternos`: only the outermost statements are timed (Ms() counts
    // them alone). While one runs the engine is not asked for the start of
    // the others, so that it does not write out the text of every statement
    // a routine runs inside it for a listener that ignores them.
    explicit PerfilDoMotor(sqlite3* h, bool soExternos = false) : h_(h), soExternos_(soExternos) {
        Escuta(SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE);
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

    // Whether the statement starts with one of `verbos`.
    static bool Comeca(void* stmt, std::initializer_list<const char*> verbos) {
        return ComecaCom(stmt, verbos);
    }

private:
    struct EmCurso {
        void* stmt;
        Relogio::time_point inicio;
        bool escrita;
    };
    static bool Escreve(void* stmt) {
        return Comeca(
            stmt, {"UPDATE", "INSERT", "DELETE", "BEGIN", "COMMIT", "END", "SAVEPOINT", "RELEASE"});
    }
    static int Cb(unsigned tipo, void* ctx, void* stmt, void*) {
        auto* p = static_cast<PerfilDoMotor*>(ctx);
        // The clock is read only for a statement that is timed.
        if (tipo == SQLITE_TRACE_STMT) {
            // A statement already under way starts again only after its end.
            for (const EmCurso& e : p->emCurso_)
                if (e.stmt == stmt)
                    return 0;
            p->emCurso_.push_back({stmt, Relogio::now(), Escreve(stmt)});
            if (p->soExternos_)
                p->Escuta(SQLITE_TRACE_PROFILE);
            return 0;
        }
        for (std::size_t i = 0; i < p->emCurso_.size(); ++i) {
            if (p->emCurso_[i].stmt != stmt)
                continue;
            const auto agora = Relogio::now();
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
            if (p->soExternos_ && p->emCurso_.empty())
                p->Escuta(SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE);
            break;
        }
        return 0;
    }
    void Escuta(unsigned eventos) { sqlite3_trace_v2(h_, eventos, &PerfilDoMotor::Cb, this); }
    sqlite3* h_;
    bool soExternos_;
    std::vector<EmCurso> emCurso_;
    std::int64_t ns_ = 0, topNs_ = 0, escritaNs_ = 0;
    int comandos_ = 0;
};

// The changes (no transaction statements) a run made as outermost
// statements on its connection, with their bound values as the engine gave
// them, run again raw in one transaction on that connection: the floor of a
// run's marks where no hand-written set of updates stands for them.
class EscritasCapturadas {
public:
    EscritasCapturadas(sqlite3* h, const std::function<void()>& corrida) : h_(h) {
        std::vector<std::string> textos;
        {
            ComandosCapturados captura(h_, true);
            corrida();
            captura.Para();
            textos = captura.Textos();
        }
        for (const std::string& t : textos) {
            sqlite3_stmt* s = nullptr;
            if (sqlite3_prepare_v2(h_, t.c_str(), -1, &s, nullptr) != SQLITE_OK || s == nullptr)
                throw std::runtime_error("the captured change does not prepare: " +
                                         std::string(sqlite3_errmsg(h_)) + ": " + t);
            preparados_.push_back(s);
        }
        if (preparados_.empty())
            throw std::runtime_error("the run made no change to capture");
    }
    ~EscritasCapturadas() {
        for (sqlite3_stmt* s : preparados_)
            sqlite3_finalize(s);
    }
    EscritasCapturadas(const EscritasCapturadas&) = delete;
    EscritasCapturadas& operator=(const EscritasCapturadas&) = delete;

    int Quantas() const { return static_cast<int>(preparados_.size()); }
    // Every change once, in order, in one transaction whose commit syncs the
    // log (the run's numbers are on the disk before its papers go to the
    // printer); answers its time.
    double Executa() {
        return Cronometra([&] {
            Exec("PRAGMA synchronous = FULL");
            Exec("BEGIN IMMEDIATE");
            for (sqlite3_stmt* s : preparados_) {
                sqlite3_reset(s);
                while (true) {
                    const int rc = sqlite3_step(s);
                    if (rc == SQLITE_DONE)
                        break;
                    if (rc != SQLITE_ROW) {
                        const std::string erro = sqlite3_errmsg(h_);
                        sqlite3_exec(h_, "ROLLBACK; PRAGMA synchronous = NORMAL", nullptr, nullptr,
                                     nullptr);
                        throw std::runtime_error("a captured change failed: " + erro);
                    }
                }
            }
            Exec("COMMIT");
            Exec("PRAGMA synchronous = NORMAL");
        });
    }

private:
    void Exec(const char* sql) {
        if (sqlite3_exec(h_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sql) + ": " + sqlite3_errmsg(h_));
    }
    sqlite3* h_;
    std::vector<sqlite3_stmt*> preparados_;
};

// A run split as the targets are set: its pages (the run less the engine's
// outermost statements) against the same texts placed on TextPrinter, its
// marks (the engine's writing statements) against the same updates on raw
// sqlite3 and, where given, its reads against the same reads stepped raw
// (PisoLeituras).
class Partes {
public:
    // Runs `corrida` under the engine's profile and returns its time.
    double Mede(sqlite3* h, const std::function<void()>& corrida) {
        PerfilDoMotor perfil(h, true);
        const double ms = Cronometra(corrida);
        ultimaPaginas_ = ms - perfil.TopMs();
        ultimaEscrita_ = perfil.EscritaMs();
        ultimaCorrida_ = ms;
        return ms;
    }
    // The last run measured against its floors.
    void Soma(double pisoTextos, double pisoMarcas = 0, double pisoLeituras = 0) {
        corridas_ += ultimaCorrida_;
        paginas_ += ultimaPaginas_;
        escrita_ += ultimaEscrita_;
        pisoTextos_ += pisoTextos;
        pisoMarcas_ += pisoMarcas;
        pisoLeituras_ += pisoLeituras;
    }
    void Conta(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["pages_ms"] = paginas_ / n;
        state.counters["pages_ratio"] = paginas_ / pisoTextos_;
        // The engine's outermost reads.
        const double leituras = corridas_ - paginas_ - escrita_;
        state.counters["reads_ms"] = leituras / n;
        if (pisoLeituras_ > 0) {
            state.counters["reads_floor_ms"] = pisoLeituras_ / n;
            state.counters["reads_ratio"] = leituras / pisoLeituras_;
        }
        if (pisoMarcas_ > 0) {
            state.counters["writes_ms"] = escrita_ / n;
            state.counters["writes_ratio"] = escrita_ / pisoMarcas_;
        }
    }
    // The whole run against the sum of its floors, in one ratio.
    void ContaInteira(benchmark::State& state) const {
        Conta(state);
        const double n = static_cast<double>(state.iterations());
        state.counters["ours_ms"] = corridas_ / n;
        const double piso = pisoTextos_ + pisoMarcas_ + pisoLeituras_;
        state.counters["floor_ms"] = piso / n;
        state.counters["ratio"] = corridas_ / piso;
        if (pisoLeituras_ > 0)
            state.counters["ratio_without_reads"] = corridas_ / (piso - pisoLeituras_);
    }

private:
    double corridas_ = 0, paginas_ = 0, escrita_ = 0, pisoTextos_ = 0, pisoMarcas_ = 0,
           pisoLeituras_ = 0;
    double ultimaCorrida_ = 0, ultimaPaginas_ = 0, ultimaEscrita_ = 0;
};

}  // namespace velta::bench
