// The floor of a screen action: every outermost statement the connection
// ran during one run of the action, captured with its bound values as the
// engine gave them to sqlite3, then prepared once and run again raw (every
// row stepped). Statements run by a routine inside another statement are
// left to that statement.
#pragma once

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

#include "Cronometro.h"

namespace velta::bench {

// True when the statement's text begins with one of `verbos`.
inline bool ComecaCom(void* stmt, std::initializer_list<const char*> verbos) {
    const char* sql = sqlite3_sql(static_cast<sqlite3_stmt*>(stmt));
    if (sql == nullptr)
        return false;
    while (*sql == ' ' || *sql == '\n' || *sql == '\t')
        ++sql;
    for (const char* verbo : verbos)
        if (sqlite3_strnicmp(sql, verbo, static_cast<int>(std::strlen(verbo))) == 0)
            return true;
    return false;
}

class ComandosCapturados {
public:
    // Captures while the object lives or until Para(); with `soEscritas`
    // only the statements that change rows, with `soLeituras` only those
    // that read them.
    explicit ComandosCapturados(sqlite3* h, bool soEscritas = false, bool soLeituras = false)
        : h_(h), soEscritas_(soEscritas), soLeituras_(soLeituras) {
        sqlite3_trace_v2(h_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &ComandosCapturados::Cb,
                         this);
    }
    ~ComandosCapturados() {
        Para();
        for (sqlite3_stmt* s : preparados_)
            sqlite3_finalize(s);
    }
    ComandosCapturados(const ComandosCapturados&) = delete;
    ComandosCapturados& operator=(const ComandosCapturados&) = delete;

    void Para() {
        if (capturando_)
            sqlite3_trace_v2(h_, 0, nullptr, nullptr);
        capturando_ = false;
    }
    int Quantos() const { return static_cast<int>(textos_.size()); }
    const std::vector<std::string>& Textos() const { return textos_; }
    // Drops every captured statement whose text, values included, is the
    // same as an earlier one's; answers how many it dropped.
    int SemRepeticoes() {
        Para();
        std::unordered_set<std::string> vistos;
        std::vector<std::string> unicos;
        for (std::string& t : textos_)
            if (vistos.insert(t).second)
                unicos.push_back(std::move(t));
        const int repetidos = static_cast<int>(textos_.size() - unicos.size());
        textos_ = std::move(unicos);
        return repetidos;
    }
    // Runs every captured statement once, in order; answers the rows read.
    int Executa() {
        Para();
        if (preparados_.empty())
            for (const std::string& t : textos_) {
                sqlite3_stmt* s = nullptr;
                if (sqlite3_prepare_v2(h_, t.c_str(), -1, &s, nullptr) == SQLITE_OK && s)
                    preparados_.push_back(s);
            }
        int linhas = 0;
        for (sqlite3_stmt* s : preparados_) {
            sqlite3_reset(s);
            while (sqlite3_step(s) == SQLITE_ROW) {
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    (void)sqlite3_column_value(s, c);
                ++linhas;
            }
        }
        return linhas;
    }

private:
    static int Cb(unsigned tipo, void* ctx, void* stmt, void*) {
        auto* c = static_cast<ComandosCapturados*>(ctx);
        if (tipo == SQLITE_TRACE_STMT) {
            for (void* e : c->emCurso_)
                if (e == stmt)
                    return 0;
            if (c->emCurso_.empty() &&
                (!c->soEscritas_ || ComecaCom(stmt, {"UPDATE", "INSERT", "DELETE"})) &&
                (!c->soLeituras_ || ComecaCom(stmt, {"SELECT", "WITH"}))) {
                char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
                if (sql != nullptr) {
                    c->textos_.emplace_back(sql);
                    sqlite3_free(sql);
                }
            }
            c->emCurso_.push_back(stmt);
            return 0;
        }
        for (std::size_t i = 0; i < c->emCurso_.size(); ++i)
            if (c->emCurso_[i] == stmt) {
                c->emCurso_.erase(c->emCurso_.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        return 0;
    }
    sqlite3* h_;
    bool soEscritas_;
    bool soLeituras_;
    bool capturando_ = true;
    std::vector<void*> emCurso_;
    std::vector<std::string> textos_;
    std::vector<sqlite3_stmt*> preparados_;
};

// The iterations of a screen action against its floor: `vez()` runs one
// iteration and answers the milliseconds of its timed part (what it prepares
// and frees around it stays out); the floor, timed after it, is the captured
// statements run raw and `extra()`. The counters carry the floor ("raw_ms",
// "ratio") and the statement count.
template <typename Vez, typename Extra>
void MedeContraPiso(benchmark::State& state, ComandosCapturados& captura, Vez&& vez,
                    Extra&& extra) {
    captura.Para();
    double tela = 0, bruto = 0;
    for (auto _ : state) {
        const double doAcao = vez();
        bruto += Cronometra([&] {
            benchmark::DoNotOptimize(captura.Executa());
            extra();
        });
        tela += doAcao;
        state.SetIterationTime(doAcao / 1000.0);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_ms"] = n > 0 ? bruto / n : 0;
    state.counters["ratio"] = bruto > 0 ? tela / bruto : 0;
    state.counters["statements"] = captura.Quantos();
}

// Times a screen action against its floor in the same run: the action runs
// once to build what it keeps, once while its statements are captured, then
// each iteration times the action and the captured statements run raw.
template <typename Acao>
void MedeContraCaptura(benchmark::State& state, sqlite3* h, Acao&& acao) {
    acao();
    ComandosCapturados captura(h);
    acao();
    captura.Para();
    MedeContraPiso(
        state, captura, [&] { return Cronometra(acao); }, [] {});
}

// The floor of a run's reads: every outermost statement that only reads
// which one run of the layout made, captured with the values it bound when
// the floor is made (the run itself untimed), each prepared once and then
// stepped raw, every row and column read, all in one read transaction. A
// read the run made again with the same values gives the same rows inside
// that transaction, so the floor reads it once.
class PisoLeituras {
public:
    PisoLeituras(sqlite3* h, const std::function<void()>& corrida)
        : h_(h), captura_(h, false, true) {
        corrida();
        repetidos_ = captura_.SemRepeticoes();
        Ms();  // prepares them
    }
    double Ms() {
        return Cronometra([&] {
            sqlite3_exec(h_, "BEGIN", nullptr, nullptr, nullptr);
            linhas_ = captura_.Executa();
            sqlite3_exec(h_, "COMMIT", nullptr, nullptr, nullptr);
        });
    }
    int Comandos() const { return captura_.Quantos(); }
    int Linhas() const { return linhas_; }
    // The run's reads the floor left out as repeats of an earlier one.
    int Repetidos() const { return repetidos_; }

private:
    sqlite3* h_;
    ComandosCapturados captura_;
    int linhas_ = 0;
    int repetidos_ = 0;
};

}  // namespace velta::bench
