// The NF-e TX2 text: the builder both consoles share on an invoice of 500
// items, and the kit console's text of one invoice of 200 items
// (TF_eDoc_Nativo.gerarTX2NFe: the header query, about seven queries per
// item, the record's parts, the stored copy) on a file database, against
// the floor of the same run: the header query, the item query and each
// item's six part queries, translated and prepared once, stepped through
// sqlite3_step on the same connection. The console's first text, which
// prepares its statements, runs before the clock. Counters: "ms", "raw_ms",
// "ratio" (target: at most 100 ms and at most twice the floor), "first_ms"
// (the first text).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../../../support/BancoArquivo.h"
#include "../../../support/ConsultaBruta.h"
#include "../../../support/Cronometro.h"
#include "edoc/common/TX2NFe.h"
#include "edoc/kit/U_eDoc_Nativo.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNota = 1;

void Fill(db::Database& d, int itens) {
    const char* linhas[] = {
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, CEP, "
        "TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, TELEFONE) VALUES (1, "
        "'Frigorifico', 'FRIGO', '12.345.678/0001-95', 'SP', '01310-100', 'J', '110042490114', "
        "'Avenida Paulista', '1000', 'Bela Vista', 'SAO PAULO', '1133334444')",
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, VERSAO_PROCEDIMENTO, "
        "IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 'VELTA 1.0', 2)",
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (1, 'SAO PAULO', 'SP', 3550308)",
        "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310-100', 1)",
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (1, 'Cliente')",
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, "
        "NUMERO, BAIRRO, CIDADE, UF, CEP, ID_ENTIDADE, INSCRICAO_ESTADUAL) VALUES (1, 'Acougue "
        "Ltda', 'J', '11.222.333/0001-81', 'Rua A', '1', 'Centro', 'SAO PAULO', 'SP', "
        "'01310-100', 1, '110042490114')",
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES "
        "(1, 'Venda')",
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, "
        "UF_PLACA) VALUES (1, 1, 'ABC1D23', 'SP')",
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES "
        "(1, '0201.30.00')",
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (1, 1, 1, 1, 1)",
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM) VALUES (1, 1, 1, '1', "
        "'55', 'P', 1, 1, 'F')",
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
        "ID_NOTA_FISCAL, TIPO_FRETE, VALOR_PRODUTOS, VALOR_TOTAL) VALUES (1, 1, 1, '1', SYSDATE, "
        "SYSDATE, 1, 1, 1, 1, 'C', 20000, 20000)",
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (1, 1, 5101, 1, 1, 20000, 12, 2400, 'D')",
    };
    for (const char* l : linhas)
        d.ExecSQL(l);
    d.StartTransaction();
    db::Statement produto = d.Prepare(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "UNIDADE, TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (:P, :P, 'CORTE BOVINO', 'KG', "
        "'P', 1)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, "
        "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
        "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES (:P, 1, :P, 2, "
        "10, 10, 100, 5101, '000', 3, 100, 12, 12, '07', '07')");
    db::Params p;
    for (int i = 1; i <= itens; ++i) {
        p.CreateParam("P").SetAsInteger(i);
        produto.Execute(p);
        item.Execute(p);
    }
    d.Commit();
}

using Bruto = velta::bench::ConsultaBruta;

// The floor: the texts of the console's own queries, prepared before the
// clock starts.
[[gnu::noinline]] double RawMs(db::Database& d, TX2NFe& t, int quantos, int nota = kNota,
                               int primeiroItem = 1) {
    Bruto cabecalho(d, t.Q_TagsNFe.SQL().Text());
    Bruto itens(d, t.Q_TagsNFeItem.SQL().Text());
    std::vector<std::unique_ptr<Bruto>> partes;
    for (db::Query* q :
         {&t.Q_TagsNFeItemDI, &t.Q_TagsNFeItemCredPresumido, &t.Q_TagsNFeItemExportacao,
          &t.Q_DetExportIndireta, &t.Q_buscaDrawBack, &t.Q_TagsNFeItemIndicadorOrigemCombustivel})
        partes.push_back(std::make_unique<Bruto>(d, q->SQL().Text()));
    const auto inicio = std::chrono::steady_clock::now();
    db::Params p;
    p.CreateParam("id_nota").SetAsFloat(nota);
    p.CreateParam("id_nota_fiscal").SetAsFloat(nota);
    p.CreateParam("existeCST900").SetAsFloat(0);
    p.CreateParam("existeCSTMonofasica").SetAsFloat(0);
    p.CreateParam("NAO_ENVIA_TRANSP").SetAsFloat(0);
    p.CreateParam("AMBIENTE").SetAsString("P");
    p.CreateParam("MODELO_DOC").SetAsString("55");
    p.CreateParam("EMPRESA").SetAsFloat(1);
    p.CreateParam("hashCSRT").SetAsString("");
    cabecalho.Passos(p);
    itens.Passos(p);
    for (int i = primeiroItem; i < primeiroItem + quantos; ++i) {
        p.CreateParam("id_item_nota").SetAsFloat(i);
        for (auto& parte : partes)
            parte->Passos(p);
    }
    return Ms(inicio);
}

// The counters of a run of texts: "first_ms" (the first text), "lines",
// "ms" and "raw_ms" (an iteration's, ours and the floor's) and "ratio".
void Relata(benchmark::State& state, double primeiraMs, int linhas, double nosso, double raw,
            int iteracoes) {
    state.counters["first_ms"] = primeiraMs;
    state.counters["lines"] = linhas;
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

void BM_GerarTX2NFe_200Itens(benchmark::State& state) {
    constexpr int kItens = 200;
    velta::bench::BancoArquivo base;
    Fill(base.Db(), kItens);
    ui::HeadlessBackend backend;
    ui::App().SetBackend(&backend);
    IImplementsEdoc* gerenciador = criarGerenciadorEdoc(0, 1);
    auto* console = dynamic_cast<TF_eDoc_Nativo*>(gerenciador);
    if (console == nullptr) {
        state.SkipWithError("no kit console");
        return;
    }
    // The first text translates and prepares the console's statements once,
    // as the floor prepares its own before its clock: not timed.
    const auto antes = std::chrono::steady_clock::now();
    {
        TNFe primeira;
        primeira.id_nota = kNota;
        console->gerarTX2NFe(primeira);
    }
    const double primeiraMs = Ms(antes);
    double nosso = 0, raw = 0;
    int iteracoes = 0, linhas = 0;
    for (auto _ : state) {
        TNFe nfe;
        nfe.id_nota = kNota;
        const auto inicio = std::chrono::steady_clock::now();
        console->gerarTX2NFe(nfe);
        nosso += Ms(inicio);
        linhas = nfe.NFe->Count();
        state.PauseTiming();
        raw += RawMs(base.Db(), console->construtorTX2NFe(), kItens);
        state.ResumeTiming();
        ++iteracoes;
    }
    ui::App().ProcessMessages();
    if (F_eDoc_Nativo != nullptr)
        ui::Free(F_eDoc_Nativo);
    Relata(state, primeiraMs, linhas, nosso, raw, iteracoes);
}

// The builder both consoles share, alone, on 500 items (target: at most
// 50 ms and at most twice the floor).
void BM_TX2NFeCompartilhado_500Itens(benchmark::State& state) {
    constexpr int kItens = 500;
    velta::bench::BancoArquivo base;
    Fill(base.Db(), kItens);
    TX2NFe construtor;
    OpcoesTX2NFe opcoes;
    opcoes.nomesMaiusculos = true;
    const auto antes = std::chrono::steady_clock::now();
    {
        TNFe primeira;
        primeira.id_nota = kNota;
        construtor.gerar(primeira, opcoes);
    }
    const double primeiraMs = Ms(antes);
    double nosso = 0, raw = 0;
    int iteracoes = 0, linhas = 0;
    for (auto _ : state) {
        TNFe nfe;
        nfe.id_nota = kNota;
        const auto inicio = std::chrono::steady_clock::now();
        construtor.gerar(nfe, opcoes);
        nosso += Ms(inicio);
        linhas = nfe.NFe->Count();
        state.PauseTiming();
        raw += RawMs(base.Db(), construtor, kItens);
        state.ResumeTiming();
        ++iteracoes;
    }
    Relata(state, primeiraMs, linhas, nosso, raw, iteracoes);
}

// A plant's master data: the country's cities (about 5 570; the postal
// codes the plant has looked up name few of them), 5 000 entities each with
// its client, and 50 invoices of 20 items, each to another client of the
// company's state whose postal code is not on file, so the municipality is
// found by the city's name.
constexpr int kCidadesPlanta = 5570, kClientesPlanta = 5000, kNotasPlanta = 50, kItensPlanta = 20;

void FillPlanta(db::Database& d) {
    const char* linhas[] = {
        "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, NOME_FANTASIA, CGC, UF, CEP, "
        "TIPO_PESSOA, INSCRICAO_ESTADUAL, ENDERECO, NUMERO, BAIRRO, CIDADE, TELEFONE) VALUES (1, "
        "'Frigorifico', 'FRIGO', '12.345.678/0001-95', 'SP', '01310-100', 'J', '110042490114', "
        "'Avenida Paulista', '1000', 'Bela Vista', 'SAO PAULO', '1133334444')",
        "INSERT INTO VELTA_NFE.PARAMETROS (CODIGO_EMPRESA, VERSAO_XML, VERSAO_PROCEDIMENTO, "
        "IDENTIFICACAO_AMBIENTE_NFE) VALUES (1, '4.00', 'VELTA 1.0', 2)",
        "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310-100', 1)",
        "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO) VALUES "
        "(1, 'Venda')",
        "INSERT INTO VELTA_VEN.ROMANEIO (SEQUENCIAL_ROMANEIO, CODIGO_EMPRESA, PLACA_VEICULO, "
        "UF_PLACA) VALUES (1, 1, 'ABC1D23', 'SP')",
        "INSERT INTO VELTA_FIS.CLASSIFICACAO_FISCAL (ID_CLASSIFICACAO_FISCAL, CODIGO_NCM) VALUES "
        "(1, '0201.30.00')",
    };
    for (const char* l : linhas)
        d.ExecSQL(l);
    static const char* const kUfs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                       "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                       "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "TO"};
    d.StartTransaction();
    db::Params p;
    // São Paulo has 645 municipalities, the other states share the rest.
    db::Statement cidade = d.Prepare(
        "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
        "VALUES (:C, :D, :U, :I)");
    for (int c = 1; c <= kCidadesPlanta; ++c) {
        p.CreateParam("C").SetAsInteger(c);
        p.CreateParam("D").SetAsString(c == 1 ? "SAO PAULO" : "MUNICÍPIO " + std::to_string(c));
        p.CreateParam("U").SetAsString(c <= 645 ? "SP" : kUfs[c % 26]);
        p.CreateParam("I").SetAsInteger(c == 1 ? 3550308 : 1000000 + c);
        cidade.Execute(p);
    }
    db::Statement entidade =
        d.Prepare("INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME) VALUES (:E, 'Cliente')");
    db::Statement cliente = d.Prepare(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, TIPO_PESSOA, CGC, ENDERECO, "
        "NUMERO, BAIRRO, CIDADE, UF, CEP, ID_ENTIDADE, INSCRICAO_ESTADUAL) VALUES (:E, 'Acougue "
        "Ltda', 'J', '11.222.333/0001-81', 'Rua A', '1', 'Centro', :D, 'SP', '13000-000', :E, "
        "'110042490114')");
    for (int e = 1; e <= kClientesPlanta; ++e) {
        p.CreateParam("E").SetAsInteger(e);
        p.CreateParam("D").SetAsString("Município " + std::to_string(2 + e % 640));
        entidade.Execute(p);
        cliente.Execute(p);
    }
    db::Statement produto = d.Prepare(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_FATURAMENTO, "
        "UNIDADE, TIPO_UNIDADE, ID_CLASSIFICACAO_FISCAL) VALUES (:P, :P, 'CORTE BOVINO', 'KG', "
        "'P', 1)");
    for (int i = 1; i <= kItensPlanta; ++i) {
        p.CreateParam("P").SetAsInteger(i);
        produto.Execute(p);
    }
    const char* nota[] = {
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, CODIGO_CLIENTE, "
        "NUMERO_PEDIDO, SEQUENCIAL_CATEGORIA_PEDIDO) VALUES (:N, 1, :E, :N, 1)",
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM) VALUES (:N, 1, :N, '1', "
        "'55', 'P', 1, 1, 'F')",
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "SERIE, DATA_EMISSAO, DATA_SAIDA, CODIGO_CLIENTE, SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO, "
        "ID_NOTA_FISCAL, TIPO_FRETE, VALOR_PRODUTOS, VALOR_TOTAL) VALUES (:N, 1, :N, '1', SYSDATE, "
        "SYSDATE, :E, 1, :N, :N, 'C', 2000, 2000)",
        "INSERT INTO VELTA_FIS.TRIBUTACAO_SAIDA (ID_TRIBUTACAO_SAIDA, SEQUENCIAL_NOTA_SAIDA, "
        "CODIGO_NATUREZA_OPERACAO, TIPO_IMPOSTO, TIPO_TRIBUTACAO, BASE_CALCULO, ALIQUOTA, "
        "VALOR_IMPOSTO, DEBITO_CREDITO) VALUES (:N, :N, 5101, 1, 1, 2000, 12, 240, 'D')",
    };
    std::vector<db::Statement> notas;
    for (const char* n : nota)
        notas.push_back(d.Prepare(n));
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA_PRODUTO, "
        "SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, QUANTIDADE, PESO, VALOR_UNITARIO, "
        "VALOR_TOTAL, CODIGO_NATUREZA_OPERACAO, SITUACAO_TRIBUTARIA, MODALIDADE_BC, BASE_ICMS, "
        "ALIQUOTA_ICMS_NFE, VALOR_ICMS_NFE, SITUACAO_PIS, SITUACAO_COFINS) VALUES (:I, :N, :P, 2, "
        "10, 10, 100, 5101, '000', 3, 100, 12, 12, '07', '07')");
    for (int n = 1; n <= kNotasPlanta; ++n) {
        p.CreateParam("N").SetAsInteger(n);
        p.CreateParam("E").SetAsInteger(n * (kClientesPlanta / kNotasPlanta));
        for (db::Statement& s : notas)
            s.Execute(p);
        for (int i = 1; i <= kItensPlanta; ++i) {
            p.CreateParam("I").SetAsInteger((n - 1) * kItensPlanta + i);
            p.CreateParam("P").SetAsInteger(i);
            item.Execute(p);
        }
    }
    d.Commit();
}

// The shared builder's texts of 50 invoices on a plant's master data, with
// the indexes of the clients by entity and of the cities by state and
// capitalised name (argument 1) and without them (0); the floor steps the
// same queries of each invoice on the same database. Counters: "ms" (the 50
// texts), "raw_ms", "ratio", "first_ms" (the first invoice's text).
void BM_TX2NFe_50Notas_Planta(benchmark::State& state) {
    velta::bench::BancoArquivo base;
    FillPlanta(base.Db());
    if (state.range(0) == 0)
        for (const char* indice :
             {"VELTA_FIN__IX_CLIENTE_ENTIDADE", "VELTA_FIN__IX_CIDADE_UF_DESCRICAO_MAIUSC"})
            if (sqlite3_exec(base.Db().Handle(), ("DROP INDEX " + std::string(indice)).c_str(),
                             nullptr, nullptr, nullptr) != SQLITE_OK) {
                state.SkipWithError(sqlite3_errmsg(base.Db().Handle()));
                return;
            }
    TX2NFe construtor;
    OpcoesTX2NFe opcoes;
    opcoes.nomesMaiusculos = true;
    const auto antes = std::chrono::steady_clock::now();
    {
        TNFe primeira;
        primeira.id_nota = 1;
        construtor.gerar(primeira, opcoes);
    }
    const double primeiraMs = Ms(antes);
    double nosso = 0, raw = 0;
    int iteracoes = 0, linhas = 0;
    for (auto _ : state) {
        linhas = 0;
        const auto inicio = std::chrono::steady_clock::now();
        for (int n = 1; n <= kNotasPlanta; ++n) {
            TNFe nfe;
            nfe.id_nota = n;
            construtor.gerar(nfe, opcoes);
            linhas += nfe.NFe->Count();
        }
        nosso += Ms(inicio);
        state.PauseTiming();
        for (int n = 1; n <= kNotasPlanta; ++n)
            raw += RawMs(base.Db(), construtor, kItensPlanta, n, (n - 1) * kItensPlanta + 1);
        state.ResumeTiming();
        ++iteracoes;
    }
    Relata(state, primeiraMs, linhas, nosso, raw, iteracoes);
}

}  // namespace

BENCHMARK(BM_TX2NFeCompartilhado_500Itens)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_GerarTX2NFe_200Itens)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TX2NFe_50Notas_Planta)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);
