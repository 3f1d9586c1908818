// The kit console's TX2 texts of the freight documents on the demo database:
// CT-e 32001 grown to 50 documents (TF_eDoc_Nativo.gerarTX2CTe: the hash
// lookup, the main record, its six group queries, the stored copy) and
// manifest 32001 grown to 200 documents in four unloading municipalities
// (gerarTX2MDFe: the main record, the technical notes, the municipality
// groups with their four document queries each, the road modal groups, the
// stored copy). The floor of the same run: the console's own record and
// group queries, translated and prepared once, stepped through sqlite3_step
// on the same connection (for the CT-e also its hash lookup and stored
// copy); both sides measured with their statements prepared. Counters: "ms", "raw_ms", "ratio"
// (target: the CT-e at most 20 ms, each at most twice its floor).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../../support/BancoDemo.h"
#include "../../../support/ConsultaBruta.h"
#include "edoc/common/TX2CTe.h"
#include "edoc/common/TX2MDFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/rtl/StringList.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

constexpr int kCTe = 32001;
constexpr int kMDFe = 32001;
constexpr int kDocumentosCTe = 50;
constexpr int kDocumentosMDFe = 200;

// The key of NF-e `numero` of the demo company (December 2026, series 1).
std::string ChaveNFe(int numero) {
    char resto[32];
    std::snprintf(resto, sizeof resto, "%09d1%08d", numero, numero);
    const std::string chave = "3526121122233300018155001" + std::string(resto);
    return chave + fiscalkit::AccessKeyDigit(chave);
}

// The demo's CT-e with 50 NF-e documents in all.
void CresceCTe(db::Database& d) {
    d.StartTransaction();
    db::Statement s = d.Prepare(
        "INSERT INTO VELTA_FIS.CTE_DOCUMENTO (ID_CTE_DOCUMENTO, ID_CTE, MODELO, "
        "NFE_CHAVE_ACESSO) VALUES (:ID, :CTE, 55, :CHAVE)");
    db::Params p;
    p.CreateParam("CTE").SetAsInteger(kCTe);
    for (int i = 1; i < kDocumentosCTe; ++i) {
        p.CreateParam("ID").SetAsInteger(3200000 + i);
        p.CreateParam("CHAVE").SetAsString(ChaveNFe(320000 + i));
        s.Execute(p);
    }
    d.Commit();
}

// The demo's manifest with 200 documents: its CT-e and 199 NF-e of invoices
// of the company, unloaded in Belo Horizonte, Goiânia, Cuiabá and Campinas.
void CresceMDFe(db::Database& d) {
    d.StartTransaction();
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, CHAVE_ACESSO) VALUES (:ID, 1, :ID, "
        "'1', '55', 'NFE', 'A', 1, :CHAVE)");
    db::Statement documento = d.Prepare(
        "INSERT INTO VELTA_FIS.MDFE_DOCUMENTO (ID_MDFE_DOCUMENTO, ID_MDFE, MODELO_TIPO, "
        "MUNICIPIO_DESCARREGAMENTO_ID, ID_NOTA_FISCAL) VALUES (:ID, :MDFE, 3, :CIDADE, :ID)");
    const int cidades[] = {32001, 6203, 6204, 4300};
    db::Params p;
    p.CreateParam("MDFE").SetAsInteger(kMDFe);
    for (int i = 1; i < kDocumentosMDFe; ++i) {
        p.CreateParam("ID").SetAsInteger(3210000 + i);
        p.CreateParam("CHAVE").SetAsString(ChaveNFe(3210000 + i));
        p.CreateParam("CIDADE").SetAsInteger(cidades[i % 4]);
        nota.Execute(p);
        documento.Execute(p);
    }
    d.Commit();
}

using Bruto = velta::bench::ConsultaBruta;

double Ms(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

// The CT-e's floor also holds the company lookup of the hash and the stored
// copy, plain statements of gerarTX2CTe (`texto` is the text stored).
double RawCTe(db::Database& d, TF_eDoc_Nativo& c, const std::string& texto) {
    std::vector<std::unique_ptr<Bruto>> consultas;
    consultas.push_back(std::make_unique<Bruto>(
        d,
        "SELECT C.CODIGO_EMPRESA, NVL(P.ENVIA_HASH_RESP_TECNICO, 0) ENVIA_HASH\n"
        "  FROM VELTA_FIS.CTE C\n"
        "  LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
        " WHERE C.ID_CTE = :ID_CTE"));
    TX2CTe& t = c.construtorTX2CTe();
    for (db::Query* q :
         {&t.Q_TagsCTe, &t.Q_TagsCTeInfNFe, &t.Q_TagsCTeInfOutros, &t.Q_TagsCTeCompPrest,
          &t.Q_TagsCTeCarga, &t.Q_TagsCTeSeguro, &t.Q_CTeDocAnteeriorEmissor,
          &t.Q_TagsCTeDocMultimodal, &t.Q_TagsCTeComplemento, &t.Q_TagsCTeValePedagio,
          &t.Q_TagsCTeVeiculos, &t.Q_TagsCTeMotoristas})
        consultas.push_back(std::make_unique<Bruto>(d, q->SQL().Text()));
    consultas.push_back(std::make_unique<Bruto>(
        d, "UPDATE VELTA_FIS.CTE SET ARQUIVO_TX2 = :TX2 WHERE ID_CTE = :ID_CTE"));
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("id_cte").SetAsFloat(kCTe);
    p.CreateParam("hashCSRT").SetAsString("");
    p.CreateParam("TX2").SetAsString(texto);
    for (auto& q : consultas)
        q->Passos(p);
    return Ms(inicio);
}

// The manifest's floor: its record and group queries (its lookups of the
// hash and the technical notes run the engine's routines).
double RawMDFe(db::Database& d, TF_eDoc_Nativo& c, const std::string&) {
    TX2MDFe& m = c.construtorTX2MDFe();
    Bruto municipios(d, m.Q_TagsMunicipioDescarga.SQL().Text());
    std::vector<std::unique_ptr<Bruto>> porMunicipio, demais;
    for (db::Query* q : {&m.Q_TagsMDFeCTe, &m.Q_TagsMDFeCT, &m.Q_TagsMDFeNFe, &m.Q_TagsMDFeNF})
        porMunicipio.push_back(std::make_unique<Bruto>(d, q->SQL().Text()));
    for (db::Query* q : {&m.Q_TagsMDFe, &m.Q_TagsMDFeMunicipioCarregamento, &m.Q_TagsMDFePercurso,
                         &m.Q_TagsMDFeLacre, &m.Q_TagsMDFeModalRodoviario,
                         &m.Q_TagsMDFeCiotRodoviario, &m.Q_TagsMDFeCondutor, &m.Q_TagsMDFeReboque,
                         &m.Q_TagsMDFeValePedagio, &m.Q_TagsMDFeContratante, &m.Q_TagsMDFeSeguro,
                         &m.Q_TagsMDFeInfPag, &m.Q_TagsMDFeComp, &m.Q_TagsMDFeInfPrazo})
        demais.push_back(std::make_unique<Bruto>(d, q->SQL().Text()));
    const int codigos[] = {3106200, 5208707, 5103403, 3509502};
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("ID_MDFE").SetAsFloat(kMDFe);
    for (const char* nota : {"NT_2021_001", "NT_2021_002", "NT_2022_001"})
        p.CreateParam(nota).SetAsFloat(0);
    for (auto& q : demais)
        q->Passos(p);
    municipios.Passos(p);
    for (const int codigo : codigos) {
        p.CreateParam("CODIGO_MUNICIPIO_IBGE").SetAsFloat(codigo);
        for (auto& q : porMunicipio)
            q->Passos(p);
    }
    return Ms(inicio);
}

// One document kind's run: the console on the demo, the text built per
// iteration with the floor measured between iterations.
template <typename Gerar, typename Piso>
void Mede(benchmark::State& state, velta::bench::BancoDemo& base, Gerar gerar, Piso piso) {
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(criarGerenciadorEdoc(0, 1));
    if (console == nullptr) {
        state.SkipWithError("no kit console");
        return;
    }
    // One text before the clock: the console's statements prepared once, as
    // the floor's are.
    std::shared_ptr<rtl::TStringList> texto = gerar(*console);
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        texto = gerar(*console);
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += piso(base.Db(), *console, texto->Text());
        state.ResumeTiming();
        ++iteracoes;
    }
    ui::App().ProcessMessages();
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    state.counters["lines"] = texto->Count();
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

void BM_GerarTX2CTe50Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    CresceCTe(base.Db());
    Mede(
        state, base,
        [](TF_eDoc_Nativo& c) {
            TCTe cte;
            cte.id_cte = kCTe;
            cte.chave_acesso = "35261211222333000181570010000320011000320010";
            c.gerarTX2CTe(cte);
            return cte.CTe;
        },
        RawCTe);
}

void BM_GerarTX2MDFe200Documentos(benchmark::State& state) {
    velta::bench::BancoDemo base;
    CresceMDFe(base.Db());
    Mede(
        state, base,
        [](TF_eDoc_Nativo& c) {
            TMDFe mdfe;
            mdfe.id_mdfe = kMDFe;
            c.gerarTX2MDFe(mdfe, 1);
            return mdfe.MDFe;
        },
        RawMDFe);
}

}  // namespace

BENCHMARK(BM_GerarTX2CTe50Documentos)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_GerarTX2MDFe200Documentos)->Unit(benchmark::kMillisecond)->Iterations(100);
