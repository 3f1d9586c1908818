// The order of a re-invoicing return, on the demo database:
// - the header checks of one post of the return order (the wizard's checks
//   before a post) against the same look-ups as raw prepared sqlite3
//   statements;
// - "&Adiciona Itens" of 200 returned items against 200 raw prepared
//   inserts of the same rows.
// Each iteration times both sides, so the counters carry the floor of the
// same run ("raw_ms", "ratio"). Targets: checks under 10 ms and at most 2x
// the floor; the copy under 0.5 s and at most 2x the floor.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "../../support/BancoDemo.h"
#include "../../support/ConsultaBruta.h"
#include "../../support/Cronometro.h"
#include "logistics/returns/ContextoDevolucao.h"
#include "logistics/returns/U_DevolucaoDigitacaoPedido.h"
#include "logistics/returns/U_DevolucaoMercadoriaAssistente.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dialect/Translator.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kItens = 200;
constexpr int kPrimeiroProduto = 950000;

// The demo with 200 more products in the order table, and the return
// context of the screens.
struct Cenario {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    db::MemTable itens{"Itens"};
    ContextoDevolucao contexto;
    TF_DevolucaoMercadoriaAssistente* assistente = nullptr;
    TF_DevolucaoDigitacaoPedido* tela = nullptr;

    Cenario() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        d.ExecSQL(
            "INSERT INTO VELTA_FIN.REGIAO_USUARIO (ID_REGIAO_VENDA, USERNAME) VALUES (2001,"
            " 'BENCH')");
        for (int i = 0; i < kItens; ++i) {
            db::Params p;
            p.CreateParam("P").SetAsInteger(kPrimeiroProduto + i);
            d.ExecSQL(
                "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO,"
                " NOME, CODIGO_UNIDADE_MEDIDA, PESO_LIQUIDO) VALUES (:P, TO_CHAR(:P),"
                " 'Corte ' || :P, 'Corte ' || :P, 'KG', 20)",
                p);
        }
        d.Commit();
        using velta::db::FieldType;
        for (const char* f :
             {"SEQUENCIAL_PRODUTO", "QUANTIDADE", "DESCONTO", "QUANTIDADE_CAIXAS", "valor_unitario",
              "QUANTIDADE_FATURAMENTO", "VALOR_UNITARIO_FATURAMENTO", "VALOR_UNITARIO_TABELA"})
            itens.AddFieldDef(f, FieldType::Float);
        itens.AddFieldDef("TIPO_UNIDADE_MEDIDA", FieldType::String, 1);
        itens.AddFieldDef("UNIDADE_MEDIDA_FATURAMENTO", FieldType::String, 6);
        itens.CreateDataSet();
        for (int i = 0; i < kItens; ++i) {
            itens.Append();
            itens.FieldByName("SEQUENCIAL_PRODUTO").SetAsFloat(kPrimeiroProduto + i);
            itens.FieldByName("QUANTIDADE").SetAsFloat(10 + i);
            itens.FieldByName("QUANTIDADE_CAIXAS").SetAsFloat(1);
            itens.FieldByName("valor_unitario").SetAsFloat(38.9);
            itens.FieldByName("TIPO_UNIDADE_MEDIDA").SetAsString("P");
            itens.FieldByName("UNIDADE_MEDIDA_FATURAMENTO").SetAsString("KG");
            itens.FieldByName("QUANTIDADE_FATURAMENTO").SetAsFloat(10 + i);
            itens.FieldByName("VALOR_UNITARIO_FATURAMENTO").SetAsFloat(38.9);
            itens.FieldByName("VALOR_UNITARIO_TABELA").SetAsFloat(39.9);
            itens.Post();
        }
        contexto.operacaoDevolucao = 1;
        contexto.empresa = rtl::Variant(1);
        contexto.pedidoDevolvido = 6007;
        contexto.itensDevolvidos = &itens;
        contexto.idDevolucaoPedido = 1;
        assistente = ui::App().CreateForm<TF_DevolucaoMercadoriaAssistente>();
        F_DevolucaoMercadoriaAssistente = assistente;
        assistente->contexto = &contexto;
        tela = ui::App().CreateForm<TF_DevolucaoDigitacaoPedido>();
        F_DevolucaoDigitacaoPedido = tela;
        tela->vFiltro_digitacao_pedido = "R";
        tela->MainTable = &assistente->Q_Pedido;
    }
    ~Cenario() {
        F_DevolucaoDigitacaoPedido = nullptr;
        ui::Free(tela);
        F_DevolucaoMercadoriaAssistente = nullptr;
        ui::Free(assistente);
        ui::App().SetBackend(nullptr);
    }
};

Cenario& Base() {
    static auto* c = new Cenario();
    return *c;
}

// The look-ups of the header checks of order 6003, as raw statements.
struct ChecagensBrutas {
    std::vector<std::unique_ptr<bench::ConsultaBruta>> consultas;
    db::Params valores;
    explicit ChecagensBrutas(db::Database& d) {
        for (const char* sql : {
                 "SELECT VENDA_PADRAO FROM VELTA_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = "
                 ":AGENTE",
                 "SELECT TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = "
                 ":CLIENTE ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
                 "SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE WHERE CODIGO_CLIENTE = :CLIENTE"
                 " AND CODIGO_REPRESENTANTE = :AGENTE",
                 "SELECT FILTRO_CATEGORIA_PEDIDO FROM VELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA ="
                 " :EMPRESA",
                 "SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO C WHERE C.SEQUENCIAL_CATEGORIA_PEDIDO ="
                 " :CATEGORIA AND EXISTS (SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R"
                 " WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO AND"
                 " R.CODIGO_REPRESENTANTE = :AGENTE)",
                 "SELECT TABELA_PRECO_DESCENTRALIZADA FROM VELTA_VEN.PARAMETROS WHERE"
                 " CODIGO_EMPRESA = :EMPRESA",
                 "SELECT SEQUENCIAL_TABELA_PRECO FROM VELTA_VEN.TABELA_PRECO WHERE NUMERO_TABELA ="
                 " :NUMERO ORDER BY SEQUENCIAL_TABELA_PRECO",
                 "SELECT 1 FROM VELTA_VEN.TABELA_PRECO_REPRESENTANTE WHERE SEQUENCIAL_TABELA_PRECO"
                 " = :TABELA AND CODIGO_REPRESENTANTE = :AGENTE",
                 "SELECT SEQUENCIAL_CONDICAO_PAGAMENTO FROM VELTA_FIN.CONDICAO_PAGAMENTO WHERE"
                 " CODIGO_CONDICAO_PAGAMENTO = :CODIGO",
                 "SELECT 1 FROM VELTA_FIN.CONDICAO_SITUACAO CS JOIN VELTA_FIN.CLIENTE C ON"
                 " C.ID_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE WHERE C.CODIGO_CLIENTE"
                 " = :CLIENTE AND CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO",
                 "SELECT 1 FROM VELTA_FIN.ESPECIE_COBRANCA_REPRES WHERE ID_ESPECIE_COBRANCA ="
                 " :ESPECIE AND CODIGO_REPRESENTANTE = :AGENTE",
                 "SELECT 1 FROM VELTA_FIN.REPRESENTANTE R JOIN VELTA_VEN.ENTIDADE E ON"
                 " E.ID_ENTIDADE = R.ID_ENTIDADE JOIN VELTA_FIN.REGIAO_REPRESENTANTE RR ON"
                 " RR.SEQUENCIAL_REPRESENTANTE = R.SEQUENCIAL_REPRESENTANTE WHERE"
                 " E.CODIGO_ENTIDADE = :ENTIDADE_AGENTE AND RR.SEQUENCIAL_REGIAO_VENDA = :REGIAO",
                 "SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR JOIN VELTA_FIN.CLIENTE C ON"
                 " C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE JOIN VELTA_VEN.ENTIDADE E ON"
                 " E.ID_ENTIDADE = C.ID_ENTIDADE WHERE E.CODIGO_ENTIDADE = :ENTIDADE_CLIENTE AND"
                 " CR.CODIGO_REPRESENTANTE = :AGENTE",
                 "SELECT 1 FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
             })
            consultas.push_back(std::make_unique<bench::ConsultaBruta>(d, sql));
        for (const auto& [nome, valor] : {std::pair{"AGENTE", 6001.0},
                                          {"CLIENTE", 1003.0},
                                          {"EMPRESA", 1.0},
                                          {"CATEGORIA", 1.0},
                                          {"NUMERO", 1.0},
                                          {"TABELA", 6001.0},
                                          {"CODIGO", 28.0},
                                          {"CONDICAO", 6001.0},
                                          {"ESPECIE", 2001.0},
                                          {"ENTIDADE_AGENTE", 6001.0},
                                          {"REGIAO", 2001.0},
                                          {"ENTIDADE_CLIENTE", 1003.0}})
            valores.CreateParam(nome).SetAsFloat(valor);
    }
    double Ms(db::Database& d) {
        const auto inicio = Relogio::now();
        for (auto& c : consultas)
            c->Passos(valores);
        // The order's key into key 0.
        sqlite3_exec(d.Handle(), "INSERT INTO VELTA__CLAUSULA_IN (CHAVE, NUMERO) VALUES (0, 6003)",
                     nullptr, nullptr, nullptr);
        return ::Ms(inicio);
    }
};

void BM_ReturnOrderHeaderChecks(benchmark::State& state) {
    Cenario& c = Base();
    c.assistente->AbrePedido(6003);
    ChecagensBrutas brutas(c.banco.Db());
    double nosso = 0, raw = 0;
    int n = 0;
    const db::Database::CacheStats antes = c.banco.Db().Stats();
    for (auto _ : state) {
        c.assistente->Q_Pedido.Edit();
        const auto inicio = Relogio::now();
        c.assistente->Q_PedidoBeforePost(c.assistente->Q_Pedido);
        const double ms = Ms(inicio);
        nosso += ms;
        raw += brutas.Ms(c.banco.Db());
        state.SetIterationTime(ms / 1000.0);
        c.assistente->Q_Pedido.Cancel();
        ++n;
    }
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
    // What the cached texts and statements save: per post, once warm.
    const db::Database::CacheStats depois = c.banco.Db().Stats();
    state.counters["translations"] =
        static_cast<double>(depois.translations - antes.translations) / n;
    state.counters["prepares"] = static_cast<double>(depois.prepares - antes.prepares) / n;
}
BENCHMARK(BM_ReturnOrderHeaderChecks)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(50);

// 200 raw prepared inserts of the same item rows (with the product look-ups
// the copy makes), in one transaction, rolled back afterwards.
double RawInsertsMs(db::Database& d) {
    const db::dialect::Translation t = db::dialect::Translate(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO,"
        " SEQUENCIAL_PRODUTO, QUANTIDADE, VALOR_UNITARIO, TIPO_UNIDADE_MEDIDA, MODO_EMBARQUE,"
        " EXPEDIDO, UNIDADE_MEDIDA_FATURAMENTO, VALOR_UNITARIO_FATURAMENTO,"
        " QUANTIDADE_FATURAMENTO, VALOR_UNITARIO_TABELA) VALUES (:I, 999999, :P, :Q, 38.9, 'P',"
        " 'B', 1, 'KG', 38.9, :Q, 39.9)",
        nullptr);
    bench::ConsultaBruta produto(d,
                                 "SELECT PERMITE_CARREGAR_PRODUCAO_DIA FROM VELTA_VEN.PRODUTO"
                                 " WHERE SEQUENCIAL_PRODUTO = :P");
    bench::ConsultaBruta noPedido(d,
                                  "SELECT SEQUENCIAL_ITEM_PEDIDO FROM VELTA_VEN.ITEM_PEDIDO WHERE"
                                  " SEQUENCIAL_PRODUTO = :P AND SEQUENCIAL_PEDIDO = 999999");
    const auto inicio = Relogio::now();
    sqlite3_exec(d.Handle(), "SAVEPOINT BRUTO", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(d.Handle(), t.sql.c_str(), -1, &stmt, nullptr);
    for (int i = 0; i < kItens; ++i) {
        db::Params p;
        p.CreateParam("P").SetAsFloat(kPrimeiroProduto + i);
        produto.Passos(p);
        noPedido.Passos(p);
        for (std::size_t s = 0; s < t.slots.size(); ++s) {
            const std::string& nome = t.slots[s].name;
            const double v = nome == "I" ? 990000 + i : nome == "P" ? kPrimeiroProduto + i : 10 + i;
            sqlite3_bind_double(stmt, static_cast<int>(s) + 1, v);
        }
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(d.Handle(), "RELEASE BRUTO", nullptr, nullptr, nullptr);
    const double ms = Ms(inicio);
    sqlite3_exec(d.Handle(), "DELETE FROM VELTA_VEN__ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 999999",
                 nullptr, nullptr, nullptr);
    return ms;
}

void BM_AddTwoHundredReturnedItems(benchmark::State& state) {
    Cenario& c = Base();
    db::Database& d = c.banco.Db();
    double nosso = 0, raw = 0;
    int n = 0, itens = 0;
    for (auto _ : state) {
        // A saved order without items.
        c.assistente->AbrePedido(6003);
        c.tela->Q_Item_Pedido.Close();
        d.ExecSQL("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = 6003");
        c.tela->b_adiciona.SetEnabled(true);
        c.tela->b_adiciona.SetVisible(true);
        const auto inicio = Relogio::now();
        c.tela->b_adicionaClick(&c.tela->b_adiciona);
        const double ms = Ms(inicio);
        itens = c.tela->Q_Item_Pedido.RecordCount();
        nosso += ms;
        raw += RawInsertsMs(d);
        state.SetIterationTime(ms / 1000.0);
        ++n;
    }
    if (itens != kItens)
        state.SkipWithError("the copy lost items");
    state.counters["items"] = itens;
    state.counters["ms"] = nosso / n;
    state.counters["raw_ms"] = raw / n;
    state.counters["ratio"] = nosso / raw;
}
BENCHMARK(BM_AddTwoHundredReturnedItems)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
