// The NFS-e batch text both consoles send (TX2NFSe::gerar for each RPS,
// the lines joined into one batch) of 50 service invoices of 5 items each,
// on a file database, against the floor of the same run: the printing-data,
// RPS and e-mail queries, translated and prepared once, stepped through
// sqlite3_step on the same connection with the same rows, and the same line
// joins. Counters: "ms", "raw_ms", "ratio" (target: at most 50 ms and at
// most twice the floor).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>

#include "../../support/BancoArquivo.h"
#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "edoc/common/TX2NFSe.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/StringList.h"

using namespace velta;

namespace {

using velta::bench::Ms;

constexpr int kNotas = 50;
constexpr int kItens = 5;

void Preenche(db::Database& d) {
    for (const char* l : {
             "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE) "
             "VALUES (1, 'SAO PAULO', 'SP', 3550308)",
             "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01310100', 1)",
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CEP, CIDADE, UF, "
             "INSCRICAO_MUNICIPAL) VALUES (1, 'FRIGORIFICO VELTA', '01310100', 'SAO PAULO', "
             "'SP', '4455667')",
             "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, UF, CGC, ENDERECO, "
             "NUMERO, BAIRRO, CIDADE, CEP, TELEFONE) VALUES (900, 'CLINICA BOM PASTO', 'SP', "
             "'12.345.678/0001-95', 'RUA DAS PALMEIRAS', '120', 'CENTRO', 'SAO PAULO', "
             "'01310-100', '(11) 3232-1010')",
         })
        d.ExecSQL(l);
    d.StartTransaction();
    db::Statement nota = d.Prepare(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, MODELO, ESPECIE, SITUACAO, FORMA_EMISSAO, TIPO_DOCUMENTO, ORIGEM, DATA_EMISSAO, "
        "VALOR_TOTAL) VALUES (:ID, 1, :ID, '1', 'SE', 'NFSE', 'D', 1, 1, 'A', SYSDATE, 500)");
    db::Statement saida = d.Prepare(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ID_NOTA_FISCAL, CODIGO_CLIENTE, CODIGO_ATIVIDADE_SERVICO, OBSERVACOES_CORPO, "
        "VALOR_TOTAL, DATA_EMISSAO) VALUES (:ID, 1, :ID, :ID, 900, '0501', 'Servico', 500, "
        "SYSDATE)");
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_MAT.ITEM_NOTA_SERVICO (ID_ITEM_NOTA_SERVICO, SEQUENCIAL_NOTA_SAIDA, "
        "DESCRICAO, QUANTIDADE, VALOR_UNITARIO, VALOR_TOTAL, CODIGO_ATIVIDADE, ALIQUOTA_ISSQN, "
        "BASE_PIS, ALIQUOTA_PIS, BASE_COFINS, ALIQUOTA_COFINS, ALIQUOTA_IR) VALUES (:ITEM, :ID, "
        "'CLASSIFICACAO DE CARCACAS', 1, 100, 100, '0501', 2, 100, 0.65, 100, 3, 1.5)");
    db::Statement titulo = d.Prepare(
        "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA, "
        "NUMERO_TITULO, CODIGO_CLIENTE, VALOR, DATA_VENCIMENTO) VALUES (:ID, 1, :ID, 900, 500, "
        "SYSDATE + 30)");
    db::Statement relacao = d.Prepare(
        "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, "
        "SEQUENCIAL_NOTA_SAIDA) VALUES (:ID, :ID)");
    for (int n = 1; n <= kNotas; ++n) {
        db::Params p;
        p.CreateParam("ID").SetAsInteger(n);
        nota.Execute(p);
        saida.Execute(p);
        titulo.Execute(p);
        relacao.Execute(p);
        for (int i = 1; i <= kItens; ++i) {
            p.CreateParam("ITEM").SetAsInteger(n * 100 + i);
            item.Execute(p);
        }
    }
    d.Commit();
}

using Bruto = velta::bench::ConsultaBruta;

// The same rows through raw statements, each row's columns joined into
// lines as the text joins them.
double RawMs(db::Database& d, TX2NFSe& t) {
    Bruto dados(d, t.Q_DadosImpressaoNFSe.SQL().Text());
    Bruto tags(d, t.Q_TagsNFSe.SQL().Text());
    // The taker's and carrier's billing addresses of each RPS.
    Bruto emails(
        d,
        "SELECT TRIM(e.email) email, 'D' Destinatario, n.numero_documento\n"
        "  FROM VELTA_NFE.VW_NFE2 n, VELTA_VEN.ENTIDADE_EMAIL e\n"
        " WHERE n.id_nota = :id_nota AND n.id_entidade_dest = e.id_entidade\n"
        "   AND e.tipo_mail = 'FA'\n"
        "UNION ALL\n"
        "SELECT TRIM(e.email) email, 'T' Destinatario, n.numero_documento\n"
        "  FROM VELTA_NFE.VW_NFE2 n, VELTA_VEN.TRANSPORTADORA t, VELTA_VEN.ENTIDADE_EMAIL e\n"
        " WHERE n.id_nota = :id_nota\n"
        "   AND n.sequencial_transportadora = t.sequencial_transportadora\n"
        "   AND e.id_entidade = t.id_entidade AND e.tipo_mail = 'FA'\n");
    const auto inicio = std::chrono::steady_clock::now();
    rtl::TStringList lote;
    for (int n = 1; n <= kNotas; ++n) {
        db::Params p;
        p.CreateParam("ID_NOTA_FISCAL").SetAsInteger(n);
        p.CreateParam("DADOS_IMPRESSAO").SetAsString(" ");
        dados.Passos(p);
        sqlite3_reset(tags.stmt);
        for (std::size_t i = 0; i < tags.t.slots.size(); ++i) {
            const int n1 = static_cast<int>(i) + 1;
            if (tags.t.slots[i].name == "DADOS_IMPRESSAO")
                sqlite3_bind_text(tags.stmt, n1, " ", -1, SQLITE_STATIC);
            else
                sqlite3_bind_int(tags.stmt, n1, n);
        }
        lote.Add("INCLUIRRPS");
        while (sqlite3_step(tags.stmt) == SQLITE_ROW)
            for (int c = 0; c + 1 < sqlite3_column_count(tags.stmt); ++c) {
                const unsigned char* v = sqlite3_column_text(tags.stmt, c);
                if (v != nullptr)
                    lote.Add(std::string(sqlite3_column_name(tags.stmt, c)) + "=" +
                             reinterpret_cast<const char*>(v));
            }
        db::Params e;
        e.CreateParam("id_nota").SetAsInteger(n);
        emails.Passos(e);
        lote.Add("SALVARRPS");
    }
    const std::string texto = lote.Text();
    benchmark::DoNotOptimize(texto);
    return Ms(inicio);
}

void BM_LoteNFSe_50Rps5Itens(benchmark::State& state) {
    velta::bench::BancoArquivo base;
    Preenche(base.Db());
    TX2NFSe construtor;
    auto gera = [&construtor] {
        rtl::TStringList lote;
        TX2NFSe::iniciarLote("SAO PAULO", lote);
        for (int n = 1; n <= kNotas; ++n)
            construtor.gerar(n, "SAO PAULO", "", lote);
        return lote.Text();
    };
    // The first batch prepares the builder's statements, as the floor
    // prepares its own before its clock: not timed.
    gera();
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    std::size_t tamanho = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        tamanho = gera().size();
        nosso += Ms(inicio);
        state.PauseTiming();
        raw += RawMs(base.Db(), construtor);
        state.ResumeTiming();
        ++iteracoes;
    }
    state.counters["bytes"] = static_cast<double>(tamanho);
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_LoteNFSe_50Rps5Itens)->Unit(benchmark::kMillisecond)->Iterations(20);
