// Printing invoiced notes on the Galvorim form against its floors, measured in
// the same run, on a file database:
// - the print loop: 100 notes of 12 items each built, numbered and marked
//   from the invoiced-notes screen (target under 0,5 s), against the same
//   updates on raw sqlite3 (one transaction per note) plus the same texts
//   placed on TextPrinter directly;
// - the same print loop to the folder printer: every note's job a file of
//   printer codes with its PDF picture beside it, against the same floors
//   plus the job's picture drawn and its printer codes and picture written
//   raw to two files per note (target at most 1.5x);
// - page building: the 100 pages built as a preview (nothing numbered or
//   marked) against the same texts placed on TextPrinter directly (target at
//   most 2x): once whole, and once with the time the database engine spent
//   in the note's statements (profiled on the connection, each outermost
//   statement from the start of its run to its end) taken apart, which
//   leaves the layout's own work: reading the fields, formatting and placing
//   the texts (the first run, which also translates and prepares the run's
//   texts on the connection, is counted apart too: "first_pages_ms", and
//   the runs after it against their floors, "later_ratio");
// - the continuous Velunor form: 100 notes of 60 lines (three pages each)
//   built as a preview against the same texts placed on TextPrinter directly
//   (target under 0,3 s);
// - the price-list lookup of that form, one prepared query rebound per item
//   row, against one joined query over each note's items (target at most
//   1.5x);
// - the Tessadino form of the Camdex family: 100 notes of 12 items numbered
//   at print time under the lock and marked, one transaction each (target
//   under 0,5 s), against the same updates on raw sqlite3 plus the same
//   texts placed on TextPrinter; and its pages built as a preview against
//   the same texts placed (target at most 2x);
// - standalone notes on the Ortivane form, 100 of 20 items in one job and
//   one transaction: numbered and marked (target under 0,5 s) against the
//   same updates on raw sqlite3 plus the same texts placed; and the pages
//   built as a preview against the same texts placed (target at most 2x),
//   and the whole preview against those texts and its reads stepped raw;
// - the Aldroveno form: 100 notes of 15 body lines in one job, numbered
//   under the lock, marked and stamped on their orders' lots in one
//   transaction (target under 0,5 s), its pages against the same texts
//   placed in one job (target at most 2x) and its writes against the same
//   updates on raw sqlite3;
// - the check of page bounds and overprints (target under 5 % of a job),
//   counted beside the Ortivane job (printed, and as a preview) and the
//   continuous Velunor preview: the texts of the job's pages placed again on
//   new pages of the same size (each text kept, the cells it takes marked,
//   its bounds and what it covers checked), less the same texts only copied
//   (what a page keeps of them without the check), against the job's time.
// The floors of the print runs and previews of the Galvorim, Velunor,
// Tessadino and Aldroveno forms also read what the layout reads: the
// statements of one run that only read, stepped raw (PisoLeituras).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../support/Cronometro.h"
#include "../support/PastaTemporaria.h"
#include "../support/PerfilDoMotor.h"
#include "../support/VariavelTrocada.h"
#include "NotasBase.h"
#include "billing/console/U_Faturamento.h"
#include "billing/invoiced_notes/U_nota_faturada.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/ReadSnapshot.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "platform/textprint/Page.h"
#include "platform/textprint/PrintService.h"
#include "platform/textprint/RowRuns.h"
#include "platform/textprint/TextPrinter.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "printing/nota_avulsa/TelaNotaAvulsa.h"
#include "printing/nota_avulsa/U_Impressao_Nota_Avulsa_Ortivane.h"
#include "printing/nota_saida/PautaFiscal.h"
#include "printing/nota_saida/U_ImpressaoNotaSaidaGalvorim.h"
#include "printing/nota_saida/U_Impressao_Nota_Saida_Velunor_Continuo.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Aldroveno.h"
#include "printing/nota_saida_camdex/U_Impressao_Nota_Saida_Tessadino.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Partes;
using velta::bench::PerfilDoMotor;

// The layout is reached by name among the program's exports: keep it linked.
[[gnu::used]] void (*const galvorim)(void*) = &ex_ImpressaoNotaSaidaGalvorim;
[[gnu::used]] void (*const continuo)(void*) = &ex_impressao_nota_saida_velunor_continuo;
[[gnu::used]] void (*const tessadino)(void*) = &ex_impressao_nota_saida_tessadino;
[[gnu::used]] void (*const aldroveno)(void*) = &ex_impressao_nota_saida_aldroveno;

using namespace velta::bench::notas;

// The run's time against its floor: each iteration's time taken as the
// benchmark's, their means and ratio as counters. The floor of the run's
// reads (PisoLeituras), when given, is part of the floor and counted apart
// too ("reads_floor_ms"; "ratio_without_reads" the run against the rest).
// The floor of the folder printer's pictures (PisoFiguras), when given, is
// part of the floor too and counted apart ("picture_floor_ms";
// "ratio_without_picture" the run against the rest).
class Medida {
public:
    void Soma(benchmark::State& state, double ms, double msPiso, double msLeituras = 0,
              double msFiguras = 0) {
        state.SetIterationTime(ms / 1000.0);
        total_ += ms;
        piso_ += msPiso + msLeituras + msFiguras;
        leituras_ += msLeituras;
        figuras_ += msFiguras;
    }
    void Conta(benchmark::State& state) const {
        const double n = static_cast<double>(state.iterations());
        state.counters["ms"] = total_ / n;
        state.counters["floor_ms"] = piso_ / n;
        state.counters["ratio"] = total_ / piso_;
        if (leituras_ > 0) {
            state.counters["reads_floor_ms"] = leituras_ / n;
            state.counters["ratio_without_reads"] = total_ / (piso_ - leituras_);
        }
        if (figuras_ > 0) {
            state.counters["picture_floor_ms"] = figuras_ / n;
            state.counters["ratio_without_picture"] = total_ / (piso_ - figuras_);
        }
    }

private:
    double total_ = 0, piso_ = 0, leituras_ = 0, figuras_ = 0;
};

// The check of pages like `paginas`, `vezes` over: every text placed again
// on a new page of the same set-up (bounds and overprints checked as the job
// placed it), less the same texts only copied.
double MsDaVerificacao(const std::vector<textprint::Page>& paginas, int vezes = 1) {
    auto inicio = std::chrono::steady_clock::now();
    std::size_t falhas = 0;
    for (int n = 0; n < vezes; ++n)
        for (const textprint::Page& p : paginas) {
            textprint::Page nova(p.Number(), p.Setup());
            for (const textprint::PlacedText& t : p.Texts())
                nova.Place(t.row, t.column, t.text, t.styles, t.overprint, t.padded);
            falhas += nova.Faults().size();
        }
    benchmark::DoNotOptimize(falhas);
    const double verificadas = Ms(inicio);
    inicio = std::chrono::steady_clock::now();
    for (int n = 0; n < vezes; ++n)
        for (const textprint::Page& p : paginas) {
            std::vector<textprint::PlacedText> textos;
            for (const textprint::PlacedText& t : p.Texts())
                textos.push_back(t);
            benchmark::DoNotOptimize(textos.data());
        }
    return std::max(0.0, verificadas - Ms(inicio));
}

// The check's share of a job: its time per iteration and per cent of the
// job's as counters.
void ContaVerificacao(benchmark::State& state, double msVerificacao, double msTrabalho) {
    const double n = static_cast<double>(state.iterations());
    state.counters["check_ms"] = msVerificacao / n;
    state.counters["check_pct"] = 100.0 * msVerificacao / msTrabalho;
}

// A print run of every note of the screen on the layout `rotina`, against the
// same marks on raw sqlite3 and the same texts placed on the page.
void ImpressaoDasNotas(benchmark::State& state, const char* rotina) {
    Base base(rotina);
    Tela tela;
    base.Zera();
    tela.SelecionaTodas();
    PisoLeituras leituras(base.Db().Handle(), [&] { tela.Imprime(); });
    Medida medida;
    Partes partes;
    for (auto _ : state) {
        base.Zera();
        tela.SelecionaTodas();
        tela.servico->trabalhos = 0;
        const double ms = partes.Mede(base.Db().Handle(), [&] { tela.Imprime(); });
        if (tela.servico->trabalhos != kNotas)
            state.SkipWithError("not every note was printed");
        const auto textos = TextosDaPagina(F_Nota_Faturada->RDprint);
        base.Zera();
        const double pisoMarcas = PisoMarcas(base.Arquivo());
        const double pisoTextos = PisoPaginas(textos);
        medida.Soma(state, ms, pisoMarcas + pisoTextos, leituras.Ms());
        partes.Soma(pisoTextos, pisoMarcas);
    }
    medida.Conta(state);
    partes.Conta(state);
}

void BM_LoopDeImpressao100x12(benchmark::State& state) {
    ImpressaoDasNotas(state, "ex_ImpressaoNotaSaidaGalvorim");
}
BENCHMARK(BM_LoopDeImpressao100x12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The same print run to the folder printer: every note's job written as a
// file of printer codes (with the PDF picture of its pages beside it), in a
// new folder each run, against the same marks on raw sqlite3, the same texts
// placed on TextPrinter, the job's picture drawn and its printer codes and
// picture written raw to two files once for each note. The run's reads are
// also set against their raw steps (reads_ratio).
void NotasNaPasta(benchmark::State& state, int notas) {
    Base base("ex_ImpressaoNotaSaidaGalvorim", kItens, 0, notas);
    const bench::PastaTemporaria pasta("impressora");
    Tela tela(false);
    std::optional<PisoLeituras> leituras;
    {
        const bench::VariavelTrocada impressora("VELTA_PRINT_FOLDER", pasta / "leituras");
        base.Zera();
        tela.SelecionaTodas();
        leituras.emplace(base.Db().Handle(), [&] { tela.Imprime(); });
    }
    Medida medida;
    Partes partes;
    int corrida = 0;
    for (auto _ : state) {
        const std::string saida = pasta / std::to_string(++corrida);
        const std::string piso = saida + "-piso";
        std::filesystem::create_directories(piso);
        const bench::VariavelTrocada impressora("VELTA_PRINT_FOLDER", saida);
        base.Zera();
        tela.SelecionaTodas();
        const double ms = partes.Mede(base.Db().Handle(), [&] { tela.Imprime(); });
        int trabalhos = 0;
        for (const auto& e : std::filesystem::directory_iterator(saida))
            trabalhos += e.path().extension() == ".prn";
        if (trabalhos != notas)
            state.SkipWithError("not every note was written to the folder printer");
        const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint;
        const auto textos = TextosDaPagina(rd);
        const std::string codigos = rd.RawData();
        const std::string figura = rd.FolderPicture();
        base.Zera();
        const double pisoMarcas = PisoMarcas(base.Arquivo(), notas);
        const double pisoTextos =
            PisoPaginas(textos, notas) + PisoArquivos(piso, codigos, figura, notas);
        const double pisoFiguras = PisoFiguras(textos, notas);
        const double pisoLeituras = leituras->Ms();
        medida.Soma(state, ms, pisoMarcas + pisoTextos, pisoLeituras, pisoFiguras);
        partes.Soma(pisoTextos + pisoFiguras, pisoMarcas, pisoLeituras);
    }
    medida.Conta(state);
    partes.Conta(state);
}

void BM_NotasNaPastaDaImpressora100x12(benchmark::State& state) {
    NotasNaPasta(state, kNotas);
}
BENCHMARK(BM_NotasNaPastaDaImpressora100x12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The same at the size of a plant's day (the forms step of the day's
// bench): 1 500 notes in one run.
void BM_NotasNaPastaDaImpressora1500x12(benchmark::State& state) {
    NotasNaPasta(state, 1500);
}
BENCHMARK(BM_NotasNaPastaDaImpressora1500x12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

void BM_PaginasEmPreview100x12(benchmark::State& state) {
    Base base;
    Tela tela;
    tela.servico->preview = true;
    tela.SelecionaTodas();
    PisoLeituras leituras(base.Db().Handle(), [&] { tela.Imprime(); });
    Medida medida;
    for (auto _ : state) {
        tela.SelecionaTodas();
        const auto inicio = std::chrono::steady_clock::now();
        tela.Imprime();
        const double ms = Ms(inicio);
        const double msPiso = PisoPaginas(TextosDaPagina(F_Nota_Faturada->RDprint));
        medida.Soma(state, ms, msPiso, leituras.Ms());
    }
    medida.Conta(state);
}
BENCHMARK(BM_PaginasEmPreview100x12)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

constexpr int kLinhasContinuo = 60;
constexpr int kTabelaPauta = 7;

void BM_ContinuoEmPreview100x60(benchmark::State& state) {
    Base base("ex_impressao_nota_saida_velunor_continuo", kLinhasContinuo, kTabelaPauta);
    Tela tela;
    tela.servico->preview = true;
    tela.SelecionaTodas();
    PisoLeituras leituras(base.Db().Handle(), [&] { tela.Imprime(); });
    Medida medida;
    double verificacao = 0, trabalho = 0;
    for (auto _ : state) {
        tela.SelecionaTodas();
        tela.servico->trabalhos = 0;
        const auto inicio = std::chrono::steady_clock::now();
        tela.Imprime();
        const double ms = Ms(inicio);
        const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint;
        if (tela.servico->trabalhos != kNotas || rd.Pages().size() != 3)
            state.SkipWithError("not every note was previewed on three pages");
        const double msPiso =
            PisoPaginas(TextosDasPaginas(rd), rd.TamanhoQteLinhas, rd.TamanhoQteColunas);
        medida.Soma(state, ms, msPiso, leituras.Ms());
        // The check of a note's three pages, once for each note.
        verificacao += MsDaVerificacao(rd.Pages(), kNotas);
        trabalho += ms;
    }
    medida.Conta(state);
    ContaVerificacao(state, verificacao, trabalho);
}
BENCHMARK(BM_ContinuoEmPreview100x60)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_MontagemDasPaginas100x12(benchmark::State& state) {
    Base base;
    Tela tela;
    tela.servico->preview = true;
    double total = 0, motor = 0, motorTopo = 0, piso = 0;
    // The first run apart: it also translates and prepares the run's texts
    // on the connection, which the runs after it find kept.
    double primeira = 0, pisoPrimeira = 0;
    int comandos = 0;
    for (auto _ : state) {
        tela.SelecionaTodas();
        double msMotor = 0, msTopo = 0;
        const auto inicio = std::chrono::steady_clock::now();
        {
            PerfilDoMotor perfil(base.Db().Handle());
            tela.Imprime();
            msMotor = perfil.Ms();
            msTopo = perfil.TopMs();
            comandos = perfil.Comandos();
        }
        const double ms = Ms(inicio);
        const double msPiso = PisoPaginas(TextosDaPagina(F_Nota_Faturada->RDprint));
        state.SetIterationTime((ms - msTopo) / 1000.0);
        if (primeira == 0) {
            primeira = ms - msTopo;
            pisoPrimeira = msPiso;
        }
        total += ms;
        motor += msMotor;
        motorTopo += msTopo;
        piso += msPiso;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["whole_ms"] = total / n;
    state.counters["engine_ms"] = motor / n;
    state.counters["engine_top_ms"] = motorTopo / n;
    state.counters["statements"] = comandos;
    state.counters["pages_ms"] = (total - motorTopo) / n;
    state.counters["floor_ms"] = piso / n;
    state.counters["ratio"] = (total - motorTopo) / piso;
    state.counters["first_pages_ms"] = primeira;
    if (n > 1)
        state.counters["later_ratio"] = (total - motorTopo - primeira) / (piso - pisoPrimeira);
}
BENCHMARK(BM_MontagemDasPaginas100x12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The price list of every note's items as the continuous form reads it: the
// layout's price lookup (the screen's price query prepared once and rebound
// per item row, taken per note) in one read snapshot per note, against one
// joined query over the note's items. Both read their columns through fields
// found once per open.
[[gnu::noinline]] int PautaPorLinha(db::Database& base, db::Query& itens,
                                    const db::Query& consulta) {
    int acima = 0;
    for (int n = 1; n <= kNotas; ++n) {
        itens.Close();
        itens.ParamByName("n").SetValue(rtl::Variant(4000 + n));
        itens.Open();
        // As the layout: per note, in its snapshot (the connection keeps the
        // prepared query: taking it again is a look-up).
        db::ReadSnapshot leitura(base);
        printing::PautaFiscal pauta(base, consulta, rtl::Variant(kTabelaPauta));
        const db::Field& produto = itens.FieldByName("SEQUENCIAL_PRODUTO");
        const db::Field& unitario = itens.FieldByName("VALOR_UNITARIO");
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const std::optional<rtl::Currency> preco = pauta.Preco(produto.Value());
            if (preco && *preco > rtl::CurrencyOf(unitario.Value()))
                ++acima;
        }
    }
    return acima;
}
[[gnu::noinline]] int PautaJunta(db::Query& juntas) {
    int acima = 0;
    for (int n = 1; n <= kNotas; ++n) {
        juntas.Close();
        juntas.ParamByName("t").SetValue(rtl::Variant(kTabelaPauta));
        juntas.ParamByName("n").SetValue(rtl::Variant(4000 + n));
        juntas.Open();
        const db::Field& preco = juntas.FieldByName("PRECO");
        const db::Field& unitario = juntas.FieldByName("VALOR_UNITARIO");
        for (juntas.First(); !juntas.Eof(); juntas.Next())
            if (preco.AsFloat() > unitario.AsFloat())
                ++acima;
    }
    return acima;
}
void BM_PautaPorLinha100x60(benchmark::State& state) {
    Base base("ex_impressao_nota_saida_velunor_continuo", kLinhasContinuo, kTabelaPauta);
    Tela tela;
    db::Query itens("Q_Itens");
    itens.SetDatabaseName("Data_Base");
    itens.SQL().SetText(
        "SELECT SEQUENCIAL_PRODUTO, VALOR_UNITARIO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE "
        "SEQUENCIAL_NOTA_SAIDA = :n ORDER BY SEQUENCIAL_ITEM_SAIDA_PRODUTO");
    db::Query juntas("Q_Juntas");
    juntas.SetDatabaseName("Data_Base");
    juntas.SQL().SetText(
        "SELECT I.SEQUENCIAL_PRODUTO, I.VALOR_UNITARIO, IP.PRECO FROM "
        "VELTA_VEN.ITEM_SAIDA_PRODUTO I JOIN VELTA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_PRODUTO = "
        "I.SEQUENCIAL_PRODUTO AND IP.SEQUENCIAL_TABELA_PRECO = :t AND IP.PRECO > 0 WHERE "
        "I.SEQUENCIAL_NOTA_SAIDA = :n ORDER BY I.SEQUENCIAL_ITEM_SAIDA_PRODUTO");
    const db::Query& consulta = F_Nota_Faturada->Q_VerificaPauta;
    Medida medida;
    std::int64_t preparos = 0;
    for (auto _ : state) {
        const auto antes = base.Db().Stats();
        auto inicio = std::chrono::steady_clock::now();
        const int acima = PautaPorLinha(base.Db(), itens, consulta);
        const double ms = Ms(inicio);
        preparos += base.Db().Stats().prepares - antes.prepares;
        inicio = std::chrono::steady_clock::now();
        const int acimaPiso = PautaJunta(juntas);
        const double msPiso = Ms(inicio);
        if (acima != kNotas * kLinhasContinuo / 2 || acima != acimaPiso)
            state.SkipWithError("the lookups disagree");
        medida.Soma(state, ms, msPiso);
    }
    medida.Conta(state);
    // Engine prepares during the lookups: the price query is prepared once.
    state.counters["prepares"] = static_cast<double>(preparos) / state.iterations();
}
BENCHMARK(BM_PautaPorLinha100x60)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// Standalone notes on the Ortivane form: 100 notes of 20 service items,
// numbered from the company's sequence under the lock and marked in one
// transaction once the job was handed off (target under 0,5 s), against the
// same texts placed on TextPrinter directly.
class TelaAvulsa : public ui::Component, public TelaNotaAvulsa {
public:
    rtl::Variant IdPropriedadeRural() const override { return rtl::Variant::Null(); }
    bool ConfirmaImpressora() override { return true; }
};

void NotasAvulsas(db::Database& d) {
    d.StartTransaction();
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
        "RG_INSCRICAO, ENDERECO, NUMERO, BAIRRO, CEP, CIDADE) VALUES (7, 70, 'ACOUGUE BOM "
        "CORTE', '11222333000181', 'SP', '110042490114', 'RUA DAS PALMEIRAS', '120', 'CENTRO', "
        "'13010-000', 'CAMPINAS')");
    d.ExecSQL("UPDATE VELTA_FIN.CLIENTE SET ID_ENTIDADE = 7");
    d.ExecSQL("UPDATE VELTA.CONFIG_VELTA SET CONTROLA_FORMULARIO = 1");
    for (int n = 1; n <= kNotas; ++n) {
        const std::string nota = std::to_string(8000 + n);
        d.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ORIGEM, SITUACAO, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, TIPO_FRETE, "
            "SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_NATUREZA_OPERACAO, VALOR_TOTAL) VALUES (" +
            nota + ", 1, 0, 'M', 'G', TRUNC(SYSDATE), TRUNC(SYSDATE), 10, 'C', 1, 5101, 200)");
        for (int i = 1; i <= 20; ++i)
            d.ExecSQL(
                "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, "
                "SEQUENCIAL_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, CODIGO_PRODUTO, DESCRICAO, "
                "CODIGO_UNIDADE_MEDIDA, QUANTIDADE, PESO, VALOR_UNITARIO, VALOR_TOTAL, ICMS) "
                "VALUES (" +
                std::to_string((8000 + n) * 100 + i) + ", " + std::to_string(i) + ", " + nota +
                ", " + std::to_string(200 + i) + ", 'DESOSSA DO LOTE " + std::to_string(i) +
                "', 'UN', 1, 2.5, 10, 10, 12)");
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
            "NUMERO_TITULO, CODIGO_CLIENTE, DATA_VENCIMENTO, VALOR) VALUES (" +
            nota + ", 1, '" + nota + "-1', 10, TRUNC(SYSDATE) + 30, 200)");
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
            "SEQUENCIAL_NOTA_SAIDA) VALUES (" +
            nota + ", " + nota + ")");
    }
    d.ExecSQL(
        "INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) SELECT 0, SEQUENCIAL_NOTA_SAIDA FROM "
        "VELTA_MAT.NOTA_SAIDA WHERE ORIGEM = 'M'");
    d.Commit();
}

void ZeraAvulsas(db::Database& d) {
    d.StartTransaction();
    d.ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'G', NOTA_SAIDA = 0 WHERE ORIGEM = 'M'");
    d.ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO = SEQUENCIAL_TITULO_RECEBER || '-1' "
        "WHERE SEQUENCIAL_TITULO_RECEBER > 8000");
    d.ExecSQL("UPDATE VELTA_MAT.NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = 1499");
    d.Commit();
    d.SyncCommits();  // the run or floor timed next syncs its own commits alone
}

// The floor of the standalone marks: in one transaction, per note, the note
// numbered and printed, its titles (found through the note's links)
// renumbered and the company's sequence moved or made.
double PisoMarcasAvulsas(const std::string& arquivo) {
    return PisoUpdatesBrutos(
        arquivo,
        {"UPDATE VELTA_MAT__NOTA_SAIDA SET SITUACAO = 'I', NOTA_SAIDA = ?1 WHERE "
         "SEQUENCIAL_NOTA_SAIDA = ?2",
         "UPDATE VELTA_FIN__TITULO_RECEBER SET NUMERO_TITULO = ?1 || '-1' WHERE "
         "SEQUENCIAL_TITULO_RECEBER IN (SELECT R.SEQUENCIAL_TITULO_RECEBER FROM "
         "VELTA_FIN__RELACIONAMENTO_TITULO_RECEBER R WHERE R.SEQUENCIAL_NOTA_SAIDA = ?2)",
         "UPDATE VELTA_MAT__NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = MAX(IFNULL(SEQUENCIA_NOTA, "
         "0), ?1) WHERE CODIGO_EMPRESA = 1",
         "INSERT INTO VELTA_MAT__NOTA_SAIDA_SEQUENCIA (CODIGO_EMPRESA, SEQUENCIA_NOTA) SELECT 1, "
         "?1 WHERE NOT EXISTS (SELECT 1 FROM VELTA_MAT__NOTA_SAIDA_SEQUENCIA WHERE "
         "CODIGO_EMPRESA = 1)"},
        false, [](int n) {
            return std::vector<int>{1499 + n, 8000 + n};
        });
}

// The floor of one job's pages: the same texts placed on a printer of that
// size directly, in one job.
double PisoPaginasUmTrabalho(const std::vector<std::vector<Texto>>& paginas, int linhas,
                             int colunas) {
    textprint::TextPrinter piso;
    piso.TamanhoQteLinhas = linhas;
    piso.TamanhoQteColunas = colunas;
    const auto inicio = std::chrono::steady_clock::now();
    piso.Abrir();
    for (std::size_t p = 0; p < paginas.size(); ++p) {
        if (p > 0)
            piso.Novapagina();
        for (const Texto& t : paginas[p])
            piso.ImpF(t.linha, t.coluna, t.texto, t.estilos);
    }
    benchmark::DoNotOptimize(piso.RawData());
    return Ms(inicio);
}

void BM_NotaAvulsaOrtivane100x20(benchmark::State& state) {
    Base base;
    NotasAvulsas(base.Db());
    ServicoMudo* servico = new ServicoMudo;
    auto anterior = textprint::SetPrintService(std::unique_ptr<textprint::PrintService>(servico));
    TelaAvulsa tela;
    Medida medida;
    Partes partes;
    double verificacao = 0, trabalho = 0;
    for (auto _ : state) {
        ZeraAvulsas(base.Db());
        servico->trabalhos = 0;
        textprint::TextPrinter rd;
        const double ms = partes.Mede(base.Db().Handle(), [&] {
            ex_impressao_nota_avulsa_ortivane(static_cast<ui::Component*>(&tela), &rd);
        });
        if (servico->trabalhos != 1 || rd.Pages().size() != 2 * kNotas)
            state.SkipWithError("the job does not hold every note");
        const double msTextos = PisoPaginasUmTrabalho(TextosDasPaginas(rd), 66, 96);
        ZeraAvulsas(base.Db());
        const double msMarcas = PisoMarcasAvulsas(base.Arquivo());
        medida.Soma(state, ms, msTextos + msMarcas);
        partes.Soma(msTextos, msMarcas);
        verificacao += MsDaVerificacao(rd.Pages());
        trabalho += ms;
    }
    medida.Conta(state);
    partes.Conta(state);
    ContaVerificacao(state, verificacao, trabalho);
    textprint::SetPrintService(std::move(anterior));
}
BENCHMARK(BM_NotaAvulsaOrtivane100x20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The standalone pages alone: the run shown as a preview (nothing numbered
// or marked) against the same texts placed on TextPrinter.
void BM_NotaAvulsaOrtivanePaginas100x20(benchmark::State& state) {
    Base base;
    NotasAvulsas(base.Db());
    ServicoMudo* servico = new ServicoMudo;
    auto anterior = textprint::SetPrintService(std::unique_ptr<textprint::PrintService>(servico));
    TelaAvulsa tela;
    Medida medida;
    Partes partes;
    double verificacao = 0, trabalho = 0, pisoTextos = 0;
    for (auto _ : state) {
        textprint::TextPrinter rd;
        rd.OpcoesPreview.Preview = true;
        const double ms = partes.Mede(base.Db().Handle(), [&] {
            ex_impressao_nota_avulsa_ortivane(static_cast<ui::Component*>(&tela), &rd);
        });
        if (rd.Pages().size() != 2 * kNotas)
            state.SkipWithError("the preview does not hold every note");
        const double piso = PisoPaginasUmTrabalho(TextosDasPaginas(rd), 66, 96);
        medida.Soma(state, ms, piso);
        partes.Soma(piso);
        pisoTextos += piso;
        verificacao += MsDaVerificacao(rd.Pages());
        trabalho += ms;
    }
    medida.Conta(state);
    partes.Conta(state);
    ContaVerificacao(state, verificacao, trabalho);
    // The reads of a run stepped raw (PisoLeituras), captured after the timed
    // runs so that they find nothing ready: the whole run against its texts
    // and its reads.
    textprint::TextPrinter rd;
    rd.OpcoesPreview.Preview = true;
    PisoLeituras leituras(base.Db().Handle(), [&] {
        ex_impressao_nota_avulsa_ortivane(static_cast<ui::Component*>(&tela), &rd);
    });
    const double n = static_cast<double>(state.iterations());
    double msLeituras = 0;
    for (int i = 0; i < state.iterations(); ++i)
        msLeituras += leituras.Ms();
    state.counters["reads_floor_ms"] = msLeituras / n;
    state.counters["ratio_with_reads_floor"] = trabalho / (pisoTextos + msLeituras);
    textprint::SetPrintService(std::move(anterior));
}
BENCHMARK(BM_NotaAvulsaOrtivanePaginas100x20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The Tessadino form: each note numbered at print time from the company's
// sequence under the lock, its title renumbered and the note marked, one
// transaction per note once its job was handed off.
void BM_TessadinoNumerada100x12(benchmark::State& state) {
    ImpressaoDasNotas(state, "ex_impressao_nota_saida_tessadino");
}
BENCHMARK(BM_TessadinoNumerada100x12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_TessadinoPaginasEmPreview100x12(benchmark::State& state) {
    Base base("ex_impressao_nota_saida_tessadino");
    Tela tela;
    tela.servico->preview = true;
    tela.SelecionaTodas();
    PisoLeituras leituras(base.Db().Handle(), [&] { tela.Imprime(); });
    Medida medida;
    Partes partes;
    for (auto _ : state) {
        tela.SelecionaTodas();
        tela.servico->trabalhos = 0;
        const double ms = partes.Mede(base.Db().Handle(), [&] { tela.Imprime(); });
        if (tela.servico->trabalhos != kNotas)
            state.SkipWithError("not every note was shown");
        const double piso = PisoPaginas(TextosDaPagina(F_Nota_Faturada->RDprint));
        medida.Soma(state, ms, piso, leituras.Ms());
        partes.Soma(piso);
    }
    medida.Conta(state);
    partes.Conta(state);
}
BENCHMARK(BM_TessadinoPaginasEmPreview100x12)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The Aldroveno form: the notes of a plant outside FRIG and SOAP (the
// screen's text list), each with its load item and one lot movement of its
// order; every note numbered under the lock, marked and stamped in the run's
// one transaction once the job was handed off.
void NotasAldroveno(db::Database& d) {
    d.StartTransaction();
    d.ExecSQL("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'AGRI'");
    for (int n = 1; n <= kNotas; ++n) {
        const std::string nota = std::to_string(4000 + n), pedido = std::to_string(3000 + n);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_ROMANEIO (ID_ITEM_ROMANEIO, SEQUENCIAL_ROMANEIO, "
            "SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA, TIPO_ITEM) VALUES (" +
            nota + ", 300, " + pedido + ", " + nota + ", 'GE')");
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.CONTA_CORRENTE_PRODUTO (SEQUENCIAL_CONTA_CORRENTE, "
            "SEQUENCIAL_PRODUTO) VALUES (" +
            pedido + ", 1)");
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_CONTA_CORRENTE) VALUES (" +
            pedido + ", " + pedido + ", " + pedido + ")");
    }
    d.Commit();
}

// The floor of the Aldroveno writes: in one transaction, per note, the
// note numbered and printed, its order's print date, its title renumbered,
// the company's sequence moved, the note marked again and its order's lot
// stamped.
double PisoMarcasAldroveno(const std::string& arquivo) {
    return PisoUpdatesBrutos(
        arquivo,
        {"UPDATE VELTA_MAT__NOTA_SAIDA SET SITUACAO = 'I', SERIE = '1', NOTA_SAIDA = ?1 WHERE "
         "SEQUENCIAL_NOTA_SAIDA = ?2",
         "UPDATE VELTA_VEN__PEDIDO SET DATA_IMPRESSAO_NOTA = 1 WHERE SEQUENCIAL_PEDIDO = ?3",
         "UPDATE VELTA_FIN__TITULO_RECEBER SET NUMERO_TITULO = ?1 || '-1' WHERE "
         "SEQUENCIAL_TITULO_RECEBER = ?4",
         "UPDATE VELTA_MAT__NOTA_SAIDA_SEQUENCIA SET SEQUENCIA_NOTA = ?1 WHERE CODIGO_EMPRESA = 1",
         "UPDATE VELTA_MAT__NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = ?2",
         "UPDATE VELTA_VEN__CONTA_CORRENTE_PRODUTO SET DOCUMENTO = ?1 WHERE "
         "SEQUENCIAL_CONTA_CORRENTE = ?3"},
        false, [](int n) {
            return std::vector<int>{1499 + n, 4000 + n, 3000 + n, 5000 + n};
        });
}

void BM_AldrovenoNumerada100x15(benchmark::State& state) {
    Base base("ex_impressao_nota_saida_aldroveno", 15);
    NotasAldroveno(base.Db());
    Tela tela;
    base.Zera();
    tela.SelecionaTodas();
    PisoLeituras leituras(base.Db().Handle(), [&] { tela.Imprime(); });
    Medida medida;
    Partes partes;
    for (auto _ : state) {
        base.Zera();
        tela.SelecionaTodas();
        tela.servico->trabalhos = 0;
        const double ms = partes.Mede(base.Db().Handle(), [&] { tela.Imprime(); });
        const textprint::TextPrinter& rd = F_Nota_Faturada->RDprint3;
        if (tela.servico->trabalhos != 1 || rd.Pages().size() != kNotas)
            state.SkipWithError("the job does not hold every note");
        const double msTextos = PisoPaginasUmTrabalho(TextosDasPaginas(rd), 66, 166);
        base.Zera();
        const double msMarcas = PisoMarcasAldroveno(base.Arquivo());
        medida.Soma(state, ms, msTextos + msMarcas, leituras.Ms());
        partes.Soma(msTextos, msMarcas);
    }
    medida.Conta(state);
    partes.Conta(state);
}
BENCHMARK(BM_AldrovenoNumerada100x15)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
