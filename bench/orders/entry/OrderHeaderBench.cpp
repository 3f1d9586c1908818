// The order header on a file database:
//   BM_RegrasCabecalho: one post of an order header through the rule chain
//   that runs before every post (MainTableBeforePost), against the same
//   look-ups run as raw prepared sqlite3 statements. The look-ups are the
//   statements the chain itself ran (traced once, with their values), so the
//   floor is exactly "its lookups"; statements run inside a package function
//   are left to their caller.
//   BM_GradeDistribuicao: the chain-store grid of an order with 500 items
//   over 50 stores rebuilt (montaGradeDistribuicaoRede), against the raw
//   select of its rows.
// Each iteration times both, so the counters carry the floor of the same run
// ("raw_ms", "ratio").
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "platform/rtl/DateTime.h"

using namespace velta;

namespace {

using velta::bench::BancoArquivo;
using velta::bench::Ms;

constexpr int kItens = 500;
constexpr int kLojas = 50;

void Fill(db::Database& d) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, RAMO_ATIVIDADE)"
             " VALUES (1, 'Frigorífico', 'FRIG')",
             "INSERT INTO VELTA_VEN.PARAMETROS (CODIGO_EMPRESA, FILTRO_DIGITACAO_PEDIDO)"
             " VALUES (1, 'R')",
             "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO)"
             " VALUES (1, 'Venda')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF,"
             " CEP) VALUES (1, 100, 'Mercado', '11.111.111/0001-11', 'SP', '01001-000')",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, UF, CEP)"
             " VALUES (2, 200, 'Agente', 'SP', '01001-000')",
             "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA,"
             " ID_ENTIDADE, UF, TIPO_PESSOA, CEP, SEQUENCIAL_REGIAO_VENDA, ID_SITUACAO_CLIENTE,"
             " CGC, CGC_MATRIZ) VALUES (10, 'Mercado Ltda', 'Mercado', 1, 'SP', 'J', '01001-000',"
             " 1, 1, '11.111.111/0001-11', '11.111.111/0001-11')",
             "INSERT INTO VELTA_FIN.REPRESENTANTE (SEQUENCIAL_REPRESENTANTE, CODIGO_REPRESENTANTE,"
             " NOME, FANTASIA, ID_ENTIDADE) VALUES (20, 20, 'Agente', 'Agente', 2)",
             "INSERT INTO VELTA_VEN.TABELA_PRECO (SEQUENCIAL_TABELA_PRECO, NUMERO_TABELA,"
             " CODIGO_EMPRESA, DESCRICAO, TIPO_PRECO) VALUES (30, 3, 1, 'Tabela', 'UN')",
             "INSERT INTO VELTA_FIN.CONDICAO_PAGAMENTO (SEQUENCIAL_CONDICAO_PAGAMENTO,"
             " CODIGO_CONDICAO_PAGAMENTO, DESCRICAO) VALUES (40, 4, '28 dias')",
             "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA (ID_ESPECIE_COBRANCA, DESCRICAO, TIPO)"
             " VALUES (50, 'Boleto', 'CO')",
             "INSERT INTO VELTA_FIN.ESPECIE_COBRANCA_REPRES (ID_ESPECIE_COBRANCA,"
             " CODIGO_REPRESENTANTE, PEDIDO_MINIMO) VALUES (50, 20, 100)",
             "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
             " VISUALIZAR_PEDIDOS) VALUES (1, 'Bench', 'BENCH', 1)",
             "INSERT INTO VELTA_FIN.CIDADE (CODIGO_CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO_IBGE)"
             " VALUES (1, 'São Paulo', 'SP', 3550308)",
             "INSERT INTO VELTA_FIN.CEP (CEP, CODIGO_CIDADE) VALUES ('01001-000', 1)",
             "INSERT INTO VELTA_FIN.REGIAO_VENDA (ID_REGIAO_VENDA, NOME) VALUES (1, 'Capital')",
             "INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (1, 'BENCH')",
             "INSERT INTO VELTA_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA,"
             " SEQUENCIAL_REPRESENTANTE) VALUES (1, 20)",
             "INSERT INTO VELTA_FIN.CLIENTE_REPRESENTANTE (CODIGO_CLIENTE, CODIGO_REPRESENTANTE)"
             " VALUES (10, 20)",
             "INSERT INTO VELTA_FIN.CONDICAO_SITUACAO (SEQUENCIAL_SITUACAO_CLIENTE,"
             " SEQUENCIAL_CONDICAO_PAGAMENTO) VALUES (1, 40)",
             "INSERT INTO VELTA_VEN.PARCELA_CONDICAO (SEQUENCIAL_PARCELA_CONDICAO,"
             " SEQUENCIAL_CONDICAO_PAGAMENTO, DIAS) VALUES (1, 40, 28)",
             "INSERT INTO VELTA_VEN.TABELA_PRECO_REPRESENTANTE (SEQUENCIAL_TABELA_PRECO,"
             " CODIGO_REPRESENTANTE) VALUES (30, 20)",
             "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE (SEQUENCIAL_CATEGORIA_PEDIDO,"
             " CODIGO_REPRESENTANTE) VALUES (1, 20)",
             "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, NOME,"
             " CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (1, '1', 'Caixa', 'CX', 20)",
             "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, NUMERO_PEDIDO, CODIGO_EMPRESA,"
             " DATA_EMISSAO, SEQUENCIAL_CATEGORIA_PEDIDO, CODIGO_CLIENTE, CODIGO_REPRESENTANTE,"
             " SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO, ID_ESPECIE_COBRANCA,"
             " SITUACAO, FECHADO, USUARIO_DIGITACAO, SITUACAO_SINTEGRA, PEDIDO_CLIENTE,"
             " DISTRIBUICAO_REDE, SEQUENCIAL_REGIAO_VENDA) VALUES (1, 1, 1, TRUNC(SYSDATE), 1,"
             " 10, 20, 30, 40, 50, 'A', 0, 'BENCH', 'H', 'S/N', 1, 1)",
         })
        d.ExecSQL(sql);
    d.StartTransaction();
    db::Statement item = d.Prepare(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, EXPEDIDO)"
        " VALUES (:I, 1, 1, 100, 'U', 12.5, 0)");
    db::Statement loja = d.Prepare(
        "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, NOME_FANTAZIA, UF,"
        " CGC_MATRIZ) VALUES (:C, 'Loja', 'Loja ' || :C, 'SP', '11.111.111/0001-11')");
    db::Statement distribuicao = d.Prepare(
        "INSERT INTO VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE,"
        " SEQUENCIAL_PEDIDO, SEQUENCIAL_ITEM_PEDIDO, CODIGO_CLIENTE, QUANTIDADE, COLUNA)"
        " VALUES (:I * 100 + :N, 1, :I, :C, 1, :N)");
    db::Params p;
    for (int n = 1; n <= kLojas; ++n) {
        p.CreateParam("C").SetAsInteger(1000 + n);
        loja.Execute(p);
    }
    for (int i = 1; i <= kItens; ++i) {
        p.CreateParam("I").SetAsInteger(i);
        item.Execute(p);
        for (int n = 1; n <= kLojas; ++n) {
            p.CreateParam("C").SetAsInteger(1000 + n);
            p.CreateParam("N").SetAsInteger(n);
            distribuicao.Execute(p);
        }
    }
    d.Commit();
}

struct Fixture {
    std::unique_ptr<BancoArquivo> base;
    TF_DigitacaoPedido* lista = nullptr;
    TF_DigitacaoPedidoDetalhe* detalhe = nullptr;
};

Fixture& TheFixture() {
    static Fixture f = [] {
        Fixture x;
        x.base = std::make_unique<BancoArquivo>();
        Fill(x.base->Db());
        x.lista = new TF_DigitacaoPedido(nullptr);
        F_DigitacaoPedido = x.lista;
        x.lista->FormCreate(x.lista);
        x.lista->ComboPeriodo.SetItemIndex(6);
        x.lista->Data.SetDate(rtl::Date() - 1);
        x.lista->DataFinal.SetDate(rtl::Date() + 1);
        x.lista->Pesquisa();
        x.lista->MainTable.Locate("SEQUENCIAL_PEDIDO", 1);
        x.detalhe = new TF_DigitacaoPedidoDetalhe(nullptr);
        return x;
    }();
    return f;
}

// The statements a connection runs, with their values, outside any other
// statement (those inside a package function belong to its caller).
class Rastro {
public:
    explicit Rastro(sqlite3* banco) : banco_(banco) {
        sqlite3_trace_v2(banco_, SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &Rastro::Evento, this);
    }
    ~Rastro() { sqlite3_trace_v2(banco_, 0, nullptr, nullptr); }
    const std::vector<std::string>& Textos() const { return textos_; }

private:
    static int Evento(unsigned tipo, void* contexto, void* p, void* x) {
        auto* r = static_cast<Rastro*>(contexto);
        auto* stmt = static_cast<sqlite3_stmt*>(p);
        if (tipo == SQLITE_TRACE_STMT) {
            const char* texto = static_cast<const char*>(x);
            if (texto != nullptr && texto[0] == '-' && texto[1] == '-')
                return 0;  // a trigger's program
            if (r->abertos_.empty()) {
                if (char* expandido = sqlite3_expanded_sql(stmt)) {
                    r->textos_.emplace_back(expandido);
                    sqlite3_free(expandido);
                }
            }
            r->abertos_.push_back(stmt);
        } else if (tipo == SQLITE_TRACE_PROFILE) {
            for (auto i = r->abertos_.size(); i-- > 0;)
                if (r->abertos_[i] == stmt) {
                    r->abertos_.erase(r->abertos_.begin() + static_cast<long>(i));
                    break;
                }
        }
        return 0;
    }
    sqlite3* banco_;
    std::vector<std::string> textos_;
    std::vector<sqlite3_stmt*> abertos_;
};

// One header post through the rule chain: the change, the post (the rules
// run before it), the cached change dropped.
void PostaCabecalho(db::Query& pedido, int n) {
    pedido.Edit();
    pedido.FieldByName("OBS_CONT").SetAsString("bench " + std::to_string(n));
    pedido.Post();
    pedido.CancelUpdates();
}

void BM_RegrasCabecalho(benchmark::State& state) {
    Fixture& f = TheFixture();
    db::Query& pedido = f.lista->MainTable;
    sqlite3* banco = f.base->Db().Handle();
    PostaCabecalho(pedido, 0);  // translates and prepares the chain's statements
    std::vector<std::string> consultas;
    {
        const Rastro rastro(banco);
        PostaCabecalho(pedido, 0);
        for (const std::string& t : rastro.Textos())
            if (t.rfind("SELECT", 0) == 0 || t.rfind("WITH", 0) == 0 || t.rfind("select", 0) == 0)
                consultas.push_back(t);
    }
    std::vector<sqlite3_stmt*> preparadas;
    for (const std::string& t : consultas) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(banco, t.c_str(), -1, &s, nullptr) == SQLITE_OK && s != nullptr)
            preparadas.push_back(s);
    }
    double nosso = 0, raw = 0;
    int n = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        PostaCabecalho(pedido, ++n);
        nosso += Ms(inicio);
        state.PauseTiming();
        inicio = std::chrono::steady_clock::now();
        for (sqlite3_stmt* s : preparadas) {
            while (sqlite3_step(s) == SQLITE_ROW)
                for (int c = 0; c < sqlite3_column_count(s); ++c)
                    (void)sqlite3_column_value(s, c);
            sqlite3_reset(s);
        }
        raw += Ms(inicio);
        state.ResumeTiming();
    }
    for (sqlite3_stmt* s : preparadas)
        sqlite3_finalize(s);
    state.counters["lookups"] = static_cast<double>(preparadas.size());
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}

const char* const kLinhas =
    "SELECT D.SEQUENCIAL_ITEM_PEDIDO, D.COLUNA, D.CODIGO_CLIENTE, C.NOME_FANTAZIA, D.QUANTIDADE"
    "  FROM VELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D"
    "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = D.CODIGO_CLIENTE"
    " WHERE D.SEQUENCIAL_PEDIDO = 1 ORDER BY D.SEQUENCIAL_ITEM_PEDIDO, D.COLUNA";

void BM_GradeDistribuicao(benchmark::State& state) {
    Fixture& f = TheFixture();
    sqlite3* banco = f.base->Db().Handle();
    f.detalhe->montaGradeDistribuicaoRede();
    if (f.detalhe->Q_ItemDistribuicaoRede.RecordCount() != kItens)
        state.SkipWithError("the grid does not hold one row per item");
    const db::dialect::Translation t = db::dialect::Translate(kLinhas, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(banco, t.sql.c_str(), -1, &s, nullptr);
    double nosso = 0, raw = 0;
    int n = 0, linhas = 0;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        f.detalhe->montaGradeDistribuicaoRede();
        nosso += Ms(inicio);
        state.PauseTiming();
        inicio = std::chrono::steady_clock::now();
        linhas = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(s); ++c)
                (void)sqlite3_column_value(s, c);
            ++linhas;
        }
        sqlite3_reset(s);
        raw += Ms(inicio);
        state.ResumeTiming();
        ++n;
    }
    sqlite3_finalize(s);
    if (linhas != kItens * kLojas)
        state.SkipWithError("the floor did not read every store row");
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}

}  // namespace

BENCHMARK(BM_RegrasCabecalho)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_GradeDistribuicao)->Unit(benchmark::kMillisecond)->Iterations(10);
