// The receivable-title list over 10 000 titles of the demo company, opened
// with all three state boxes, its per-row package columns included, against
// the same list computed by one SQL text on the raw engine, every column of
// every row read, in the same run ("raw_ms", "ratio"). Target: the list
// under 1 s. Beside it, a join of fewer tables without the computed columns
// ("raw_join_ms", "ratio_join"), the floor this bench had first.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cmath>

#include "../support/BancoDemo.h"
#include "../support/Cronometro.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/DateTime.h"
#include "platform/ui/Application.h"
#include "platform/ui/HeadlessBackend.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;

namespace {

using velta::bench::Ms;
using velta::bench::Relogio;

constexpr int kTitulos = 10000;

struct Cenario {
    bench::BancoDemo banco;
    ui::HeadlessBackend backend;
    TF_Titulo_Receber_Novo* lista = nullptr;

    Cenario() {
        ui::App().SetBackend(&backend);
        db::Database& d = banco.Db();
        d.StartTransaction();
        d.ExecSQL(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
            " VISUALIZAR_TITULO_RECEBER) VALUES (9990, 'Bench', 'BENCH', 1)");
        for (int i = 0; i < kTitulos; ++i) {
            db::Params p;
            p.CreateParam("K").SetAsInteger(100000 + i);
            p.CreateParam("C").SetAsInteger(1001 + i % 3);
            p.CreateParam("D").SetAsInteger(i % 90);
            d.ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                " SEQUENCIAL_ESPECIE_TITULO, CODIGO_INDICE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                " ORIGEM, USUARIO_CRIACAO) VALUES (:K, 1, 1, TO_CHAR(:K), :C, 7600, 7601, 7600,"
                " 100 + :D, TRUNC(SYSDATE) - :D, TRUNC(SYSDATE) + 45 - :D, 'D', 'BENCH')",
                p);
        }
        d.Commit();
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    ~Cenario() { ui::Free(lista); }
};

// Some of the list's joins, without its computed columns.
const char* const kBruta =
    "SELECT T.*, CL.RAZAO_SOCIAL, ET.CODIGO_ESPECIE, EC.DESCRICAO, IX.CIFRA"
    "  FROM VELTA_FIN.TITULO_RECEBER T"
    "  JOIN VELTA_FIS.EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    "  JOIN VELTA_FIS.EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
    "  JOIN VELTA_GER.EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
    "  JOIN VELTA_FIN.ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = "
    "T.SEQUENCIAL_ESPECIE_TITULO"
    "  LEFT JOIN VELTA_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    "  LEFT JOIN VELTA_FIN.INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
    " WHERE T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELTA.EMPRESAS_PERMITIDAS P)";

// What the list computes, in one SQL text on the raw engine: the same rows,
// joins and columns, the title's amounts (liquidated and cancelled up to
// the base day and today, open, fine and interest) from one pass over its
// dated receipts, the index values read where a title is in another
// currency; every column of every row read. ?1 the base day, ?2 today.
#define NACIONAL_BRUTO                                                             \
    "(T.CODIGO_INDICE IS NULL OR CFG.MOEDA_NACIONAL IS NULL OR T.CODIGO_INDICE = " \
    "CFG.MOEDA_NACIONAL)"
#define OUTRO_BRUTO                                                                           \
    "(T.CODIGO_INDICE IS NOT NULL AND CFG.MOEDA_NACIONAL IS NOT NULL AND T.CODIGO_INDICE <> " \
    "CFG.MOEDA_NACIONAL AND T.CODIGO_INDICE <> IFNULL(CFG.MOEDA_ESTRANGEIRA1, -1) AND "       \
    "T.CODIGO_INDICE <> IFNULL(CFG.MOEDA_ESTRANGEIRA2, -1))"
#define INDICE_BRUTO(codigo, dia)                                                           \
    "(SELECT V.VALOR FROM VELTA_FIN__VALOR_INDICE_DIA V"                                    \
    " WHERE V.CODIGO_INDICE = CAST(CAST(" codigo " AS INTEGER) AS TEXT) AND V.DATA <= " dia \
    " ORDER BY V.DATA DESC LIMIT 1)"
#define LUCRO_PERDA_BRUTO \
    "IFNULL(T.VALOR_LUCRO_PERDA, 0) <> 0 AND T.CODIGO_INDICE_LUCRO_PERDA <> T.CODIGO_INDICE"
#define VALOR_LUCRO_PERDA_BRUTO \
    "IFNULL(T.VALOR_LUCRO_PERDA * " INDICE_BRUTO(                                              \
        "T.CODIGO_INDICE_LUCRO_PERDA",                                                         \
        "CASE WHEN T.DATA_BAIXA IS NULL THEN ?1 ELSE CAST(T.DATA_BAIXA AS INTEGER) END") " / " \
        "NULLIF(" INDICE_BRUTO("T.CODIGO_INDICE_LUCRO_PERDA", "T.DATA_VENCIMENTO") ", 0),"     \
        " T.VALOR_LUCRO_PERDA)"
// A title's amounts from its receipts' sums (RB): liquidated up to a day
// (its settled value when no dated receipt is that old and it was settled by
// then), cancelled, open, and open with the fine and the days' interest.
#define LIQUIDADO_BRUTO(n, dia)                  \
    "(CASE WHEN IFNULL(RB.N" n                   \
    ", 0) = 0 AND T.DATA_BAIXA IS NOT NULL"      \
    " AND CAST(T.DATA_BAIXA AS INTEGER) <= " dia \
    " THEN IFNULL(T.VALOR_RECEBIDO, 0)"          \
    " ELSE IFNULL(RB.L" n ", 0) / 10000.0 END)"
#define CANCELADO_BRUTO(n) "(IFNULL(RB.C" n ", 0) / 10000.0)"
#define ABERTO_BRUTO                                                                     \
    "(CASE WHEN T.DATA_BAIXA IS NOT NULL AND CAST(T.DATA_BAIXA AS INTEGER) <= ?1 THEN 0" \
    " ELSE MAX(IFNULL(T.VALOR, 0) - IFNULL(T.ABATIMENTO, 0) - " LIQUIDADO_BRUTO(         \
        "1", "?1") " - " CANCELADO_BRUTO("1") ", 0) END)"
#define VENCIMENTO_BRUTO "CAST(T.DATA_VENCIMENTO AS INTEGER)"
#define ATUALIZADO_BRUTO                                                                \
    "(" ABERTO_BRUTO " + CASE WHEN " ABERTO_BRUTO                                       \
    " <> 0 AND T.DATA_VENCIMENTO IS NOT NULL"                                           \
    " AND " VENCIMENTO_BRUTO " <> 0 AND ?1 > " VENCIMENTO_BRUTO                         \
    " THEN IFNULL(T.MULTA, 0) + IFNULL(T.MORA_DIARIA, 0) * CAST(?1 - " VENCIMENTO_BRUTO \
    " AS INTEGER) ELSE 0 END)"
const char* const kListaBruta =
    "SELECT * FROM ("
    "SELECT 0 \"check\", T.SEQUENCIAL_TITULO_RECEBER CHAVE, T.*,"
    " SUBSTR(IFNULL(CL.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) DESCRICAO_TITULO,"
    " SUBSTR(IFNULL(CL.RAZAO_SOCIAL, EM.DESCRICAO), 1, 40) FAVORECIDO,"
    " EMI.RAZAO_SOCIAL EMITENTE, ET.CODIGO_ESPECIE, ET.DESCRICAO DESCRICAO_ESPECIE_TITULO,"
    " CL.NOME_FANTAZIA NOME_FANTASIA_CLIENTE, CL.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, CL.ID_ENTIDADE,"
    " CED.RAZAO_SOCIAL RAZAO_SOCIAL_CEDENTE, CID.DESCRICAO CIDADE_CLIENTE,"
    " RP.NOME RAZAO_SOCIAL_REPRESENTANTE, EM.DESCRICAO DESCRICAO_EMPENHO,"
    " E.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA, EL.RAZAO_SOCIAL RAZAO_SOCIAL_EMPRESA_ORIGEM,"
    " EC.TIPO TIPO_COBRANCA, EC.DESCRICAO DESCRICAO_ESPECIE_COBRANCA,"
    " IX.DESCRICAO DESCRICAO_INDICE, IX.MASCARA, IX.CIFRA,"
    " (SELECT N.CIFRA FROM VELTA_FIN__INDICE N WHERE N.CODIGO_INDICE = CFG.MOEDA_NACIONAL)"
    " CIFRA_MOEDA_NACIONAL,"
    " B.NOME NOME_BANCO, BC.NOME NOME_BANCO_CORRESPONDENTE, CC.NUMERO_CONTA,"
    " CC.NOME NOME_CONTA_CORRENTE, CCC.NUMERO_CONTA NUMERO_CONTA_CORRES,"
    " CCC.NOME NOME_CONTA_CORRES, OC.DESCRICAO DESCRICAO_OBJETO_CUSTO,"
    " IFNULL(T.VALOR - T.VALOR_RECEBIDO, 0) VALOR_LIQUIDO,"
    " " CANCELADO_BRUTO("2") " VALOR_CANCELADO, " LIQUIDADO_BRUTO("2", "?2") " VALOR_RECEBIDO_GRID,"
    " CASE WHEN " OUTRO_BRUTO " THEN (T.VALOR - ROUND(" LIQUIDADO_BRUTO("1", "?1") ", 2)) * "
    INDICE_BRUTO("T.CODIGO_INDICE", "?1") " ELSE " ATUALIZADO_BRUTO " END VALOR_ATUALIZADO,"
    " CASE WHEN " OUTRO_BRUTO " THEN (T.VALOR - ROUND(" LIQUIDADO_BRUTO("1", "?1") ", 2)) * "
    INDICE_BRUTO("T.CODIGO_INDICE", "?1") " ELSE " ABERTO_BRUTO " END VALOR_ABERTO,"
    " CASE WHEN " NACIONAL_BRUTO " THEN 1"
    " WHEN T.ORIGEM = 'F' AND T.VALOR_CAMBIO_FATURAMENTO IS NOT NULL"
    " THEN T.VALOR_CAMBIO_FATURAMENTO ELSE " INDICE_BRUTO("T.CODIGO_INDICE", "T.DATA_EMISSAO")
    " END VALOR_CAMBIO,"
    " CASE WHEN " NACIONAL_BRUTO " THEN 1 ELSE IFNULL(NULLIF("
    INDICE_BRUTO("T.CODIGO_INDICE", "?1") ", 0), " INDICE_BRUTO("T.CODIGO_INDICE", "?1 - 1")
    ") END COTACAO_HOJE,"
    " CASE WHEN " LUCRO_PERDA_BRUTO " THEN " VALOR_LUCRO_PERDA_BRUTO
    " ELSE T.VALOR END VALOR_TOTAL_CONVERTIDO,"
    " CASE WHEN " LUCRO_PERDA_BRUTO " THEN " VALOR_LUCRO_PERDA_BRUTO
    " WHEN " NACIONAL_BRUTO " THEN T.VALOR"
    " WHEN T.ORIGEM = 'F' AND T.VALOR_CAMBIO_FATURAMENTO IS NOT NULL"
    " THEN T.VALOR * T.VALOR_CAMBIO_FATURAMENTO"
    " ELSE T.VALOR * " INDICE_BRUTO("T.CODIGO_INDICE", "T.DATA_EMISSAO") " END VALOR_CONVERTIDO,"
    " CASE WHEN " OUTRO_BRUTO " THEN T.VALOR - ROUND(" LIQUIDADO_BRUTO("1", "?1") ", 2)"
    " WHEN " NACIONAL_BRUTO " THEN NULL ELSE " ATUALIZADO_BRUTO " * 1.0 / IFNULL("
    INDICE_BRUTO("T.CODIGO_INDICE", "IFNULL(T.DATA_EMISSAO, ?1)") ", 1) END VALOR_ATUALIZADO_DOLAR,"
    " CASE WHEN " OUTRO_BRUTO " THEN T.VALOR - ROUND(" LIQUIDADO_BRUTO("1", "?1") ", 2)"
    " WHEN " NACIONAL_BRUTO " THEN NULL ELSE " ABERTO_BRUTO " * 1.0 / IFNULL("
    INDICE_BRUTO("T.CODIGO_INDICE", "IFNULL(T.DATA_EMISSAO, ?1)") ", 1) END VALOR_ABERTO_DOLAR,"
    " CFG.MOEDA_NACIONAL,"
    " CASE T.SITUACAO_APROVACAO WHEN 'P' THEN 'Pendente' WHEN 'N' THEN 'Aguardando Aprovação'"
    " WHEN 'R' THEN 'Reprovado' ELSE 'Aprovado' END DESCRICAO_SITUACAO_APROVACAO,"
    " IFNULL(T.SITUACAO_APROVACAO, 'A') SITUACAO_APROVA,"
    " CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.DATA_CRIACAO"
    " WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL ELSE T.DATA_APROVACAO END DATA_APROVA,"
    " CASE WHEN T.SITUACAO_APROVACAO IS NULL THEN T.USUARIO_CRIACAO"
    " WHEN T.SITUACAO_APROVACAO = 'P' THEN NULL ELSE T.USUARIO_APROVACAO END USUARIO_APROVA,"
    " IFNULL(T.RETORNADO_CARTEIRA_COBRANCA, 0) RETORNADO_CARTEIRA_COBRANC,"
    " NS.NOTA_SAIDA, NS.ESPECIE ESPECIE_NOTA, NS.SERIE SERIE_NOTA,"
    " IV.NUMERO_INVOICE, OV.NUMERO_ORDEM_VENDA, OV.NUMERO_REFERENCIA_FRIGORIFICO,"
    " OV.NUMERO_REFERENCIA_CLIENTE, E.CGC EMPRESA_CNPJ, E.RAZAO_SOCIAL EMPRESA_RAZAO_SOCIAL,"
    " E.ENDERECO EMPRESA_ENDERECO, E.CEP EMPRESA_CEP, E.UF EMPRESA_UF, E.CIDADE EMPRESA_CIDADE,"
    " CL.CGC CLIENTE_CNPJ, IFNULL(INC.QTDE, 0) QTDE_INCONSISTENCIAS, IFNULL(BOL.QTDE, 0) QTDE_BOLETOS,"
    " CASE WHEN IFNULL(INC.QTDE, 0) = 0 AND IFNULL(BOL.QTDE, 0) > 0 THEN 'Sim' ELSE 'Não' END GERADO,"
    " 'S' P_ABERTO, 'S' P_VENCIDO, 'S' P_LIQUIDADO, 0.0 P_EMPRESA, 0.0 P_CHAVE, 'BENCH' P_USUARIO"
    " FROM VELTA_FIN__TITULO_RECEBER T"
    " JOIN VELTA_FIS__EMPRESA E ON E.CODIGO_EMPRESA = T.CODIGO_EMPRESA"
    " JOIN VELTA_FIS__EMPRESA EL ON EL.CODIGO_EMPRESA = T.CODIGO_EMPRESA_LOCAL"
    " JOIN VELTA_GER__EMPENHO EM ON EM.CODIGO_EMPENHO = T.CODIGO_EMPENHO"
    " JOIN VELTA_FIN__ESPECIE_TITULO ET ON ET.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO"
    " CROSS JOIN VELTA__CONFIG_VELTA CFG"
    " LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER K,"
    "            SUM(CASE WHEN IFNULL(TB.CANCELAMENTO, 0) = 0 AND CAST(R.DATA AS INTEGER) <= ?1"
    "                     THEN ROUND(IFNULL(R.VALOR_BRUTO, R.VALOR_LIQUIDO) * 10000) END) L1,"
    "            SUM(CASE WHEN IFNULL(TB.CANCELAMENTO, 0) <> 0 AND CAST(R.DATA AS INTEGER) <= ?1"
    "                     THEN ROUND(IFNULL(R.VALOR_BRUTO, R.VALOR_LIQUIDO) * 10000) END) C1,"
    "            COUNT(CASE WHEN CAST(R.DATA AS INTEGER) <= ?1 THEN 1 END) N1,"
    "            SUM(CASE WHEN IFNULL(TB.CANCELAMENTO, 0) = 0 AND CAST(R.DATA AS INTEGER) <= ?2"
    "                     THEN ROUND(IFNULL(R.VALOR_BRUTO, R.VALOR_LIQUIDO) * 10000) END) L2,"
    "            SUM(CASE WHEN IFNULL(TB.CANCELAMENTO, 0) <> 0 AND CAST(R.DATA AS INTEGER) <= ?2"
    "                     THEN ROUND(IFNULL(R.VALOR_BRUTO, R.VALOR_LIQUIDO) * 10000) END) C2,"
    "            COUNT(CASE WHEN CAST(R.DATA AS INTEGER) <= ?2 THEN 1 END) N2"
    "            FROM VELTA_FIN__RECEBIMENTO_TITULO R"
    "            LEFT JOIN VELTA_FIN__TIPO_BAIXA TB ON TB.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
    "           WHERE R.DATA IS NOT NULL GROUP BY R.SEQUENCIAL_TITULO_RECEBER) RB"
    "   ON RB.K = T.SEQUENCIAL_TITULO_RECEBER"
    " LEFT JOIN VELTA_FIN__CLIENTE CL ON CL.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
    " LEFT JOIN VELTA_FIN__CLIENTE EMI ON EMI.CODIGO_CLIENTE = T.CODIGO_CLIENTE_EMITENTE"
    " LEFT JOIN VELTA_FIN__CLIENTE CED ON CED.CODIGO_CLIENTE = T.CODIGO_CEDENTE"
    " LEFT JOIN VELTA_FIN__REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE"
    " LEFT JOIN VELTA_GER__OBJETO_CUSTO OC ON OC.CODIGO_OBJETO_CUSTO = T.CODIGO_OBJETO_CUSTO"
    " LEFT JOIN VELTA_FIN__ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA"
    " LEFT JOIN VELTA_FIN__INDICE IX ON IX.CODIGO_INDICE = T.CODIGO_INDICE"
    " LEFT JOIN VELTA_FIN__BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO"
    " LEFT JOIN VELTA_FIN__BANCO BC ON BC.CODIGO_BANCO = T.BANCO_CORRESPONDENTE"
    " LEFT JOIN VELTA_FIN__CONTA_CORRENTE CC ON CC.SEQUENCIAL_CONTA_CORRENTE = T.SEQUENCIAL_CONTA_CORRENTE"
    " LEFT JOIN VELTA_FIN__CONTA_CORRENTE CCC ON CCC.SEQUENCIAL_CONTA_CORRENTE = T.SEQ_CONTA_CORRESPONDENTE"
    " LEFT JOIN VELTA_FIN__BORDERO BD ON BD.SEQUENCIAL_BORDERO = T.SEQUENCIAL_BORDERO"
    " LEFT JOIN VELTA_FIN__CEP CP ON CP.CEP = CL.CEP"
    " LEFT JOIN VELTA_FIN__CIDADE CID ON CID.CODIGO_CIDADE = CP.CODIGO_CIDADE"
    " LEFT JOIN (SELECT R.SEQUENCIAL_TITULO_RECEBER, MAX(R.SEQUENCIAL_NOTA_SAIDA) NOTA,"
    "            MAX(R.SEQUENCIAL_PEDIDO) PEDIDO FROM VELTA_FIN__RELACIONAMENTO_TITULO_RECEBER R"
    "            GROUP BY R.SEQUENCIAL_TITULO_RECEBER) REL"
    "   ON REL.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " LEFT JOIN VELTA_MAT__NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = REL.NOTA"
    " LEFT JOIN VELTA_VEN__ORDEM_VENDA OV ON OV.SEQUENCIAL_PEDIDO = IFNULL(REL.PEDIDO, NS.SEQUENCIAL_PEDIDO)"
    " LEFT JOIN VELTA_VEN__INVOICE IV ON IV.ID_ORDEM_VENDA = OV.ID_ORDEM_VENDA"
    " LEFT JOIN (SELECT I.SEQUENCIAL_TITULO_RECEBER, COUNT(*) QTDE"
    "            FROM VELTA_FIN__TITULO_RECEB_INCONSISTENCIA I GROUP BY I.SEQUENCIAL_TITULO_RECEBER) INC"
    "   ON INC.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " LEFT JOIN (SELECT X.SEQUENCIAL_TITULO_RECEBER, COUNT(*) QTDE"
    "            FROM VELTA_FIN__TITULO_RECEBER_BOLETO X GROUP BY X.SEQUENCIAL_TITULO_RECEBER) BOL"
    "   ON BOL.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
    " WHERE T.CODIGO_EMPRESA IN (SELECT P.CODIGO_EMPRESA FROM VELTA__EMPRESAS_PERMITIDAS P)"
    ") TITULO_RECEBER";

void BM_ListaTitulos(benchmark::State& state) {
    Cenario c;
    db::Query& q = c.lista->Q_Titulo_Receber;
    double bruta = 0, tela = 0, lista = 0;
    int linhas = 0, brutas = 0;
    const double hoje = std::floor(rtl::Now());
    sqlite3* h = c.banco.Db().Handle();
    sqlite3_stmt* todas = nullptr;
    if (sqlite3_prepare_v2(h, kListaBruta, -1, &todas, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(h));
        return;
    }
    for (auto _ : state) {
        auto inicio = Relogio::now();
        db::Statement s = c.banco.Db().Prepare(kBruta);
        s.Bind(db::Params());
        int n = 0;
        while (s.Step())
            ++n;
        s.Reset();
        bruta = Ms(inicio);
        inicio = Relogio::now();
        c.lista->AbreTitulo(0, 0);
        tela = Ms(inicio);
        linhas = q.RecordCount();
        benchmark::DoNotOptimize(n);
        inicio = Relogio::now();
        sqlite3_reset(todas);
        sqlite3_bind_double(todas, 1, hoje);
        sqlite3_bind_double(todas, 2, std::floor(rtl::Now()));
        brutas = 0;
        while (sqlite3_step(todas) == SQLITE_ROW) {
            for (int i = 0; i < sqlite3_column_count(todas); ++i)
                benchmark::DoNotOptimize(sqlite3_column_value(todas, i));
            ++brutas;
        }
        lista = Ms(inicio);
    }
    sqlite3_finalize(todas);
    state.counters["rows"] = linhas;
    state.counters["list_ms"] = tela;
    state.counters["raw_rows"] = brutas;
    state.counters["raw_ms"] = lista;
    state.counters["ratio"] = lista > 0 ? tela / lista : 0;
    state.counters["raw_join_ms"] = bruta;
    state.counters["ratio_join"] = bruta > 0 ? tela / bruta : 0;
}
BENCHMARK(BM_ListaTitulos)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
