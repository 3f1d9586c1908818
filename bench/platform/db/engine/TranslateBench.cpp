// Translating a load list's Oracle text (derived tables three deep, R.*, Y.*,
// X.*, scalar sub-queries, CASE and DECODE) with the tables' column kinds,
// against splitting the same text into tokens, the floor of any translation.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "../../../support/PisoDeclarado.h"
#include "platform/db/dialect/Translator.h"

namespace {

using velta::db::DeclaredType;
using velta::db::FieldType;

class Tables : public velta::db::dialect::SchemaInfo {
public:
    Tables() {
        add("VELTA_VEN__ROMANEIO", {{"SEQUENCIAL_ROMANEIO", FieldType::Float},
                                    {"DATA", FieldType::DateTime},
                                    {"CODIGO_EMPRESA", FieldType::Float},
                                    {"SITUACAO", FieldType::String},
                                    {"OBSERVACOES", FieldType::String},
                                    {"PLACA_VEICULO", FieldType::String},
                                    {"UF_PLACA", FieldType::String},
                                    {"NUMERO_LACRE", FieldType::String},
                                    {"CODIGO_VEICULO", FieldType::Float},
                                    {"SEQUENCIAL_TRANSPORTADORA", FieldType::Float}});
        add("VELTA_VEN__PEDIDO", {{"SEQUENCIAL_PEDIDO", FieldType::Float},
                                  {"SEQUENCIAL_ROMANEIO", FieldType::Float},
                                  {"SITUACAO", FieldType::String},
                                  {"CODIGO_CLIENTE", FieldType::Float},
                                  {"DATA_SAIDA", FieldType::DateTime}});
        add("VELTA_VEN__TRANSPORTADORA", {{"SEQUENCIAL_TRANSPORTADORA", FieldType::Float},
                                          {"RAZAO_SOCIAL", FieldType::String},
                                          {"GERA_MDFE_AUTOMATICO", FieldType::Float}});
        add("VELTA_FIN__CLIENTE",
            {{"CODIGO_CLIENTE", FieldType::Float}, {"RAZAO_SOCIAL", FieldType::String}});
    }
    const std::map<std::string, DeclaredType>* Columns(const std::string& table) override {
        auto it = columns_.find(table);
        return it == columns_.end() ? nullptr : &it->second;
    }
    std::vector<std::string> ColumnOrder(const std::string& table) override {
        auto it = order_.find(table);
        return it == order_.end() ? std::vector<std::string>{} : it->second;
    }

private:
    void add(const std::string& table, std::vector<std::pair<std::string, FieldType>> cols) {
        for (const auto& [name, type] : cols) {
            columns_[table][name] = DeclaredType{type, type == FieldType::String ? 40 : 0};
            order_[table].push_back(name);
        }
    }
    std::map<std::string, std::map<std::string, DeclaredType>> columns_;
    std::map<std::string, std::vector<std::string>> order_;
};

const std::string& loadList() {
    static const std::string sql =
        "SELECT X.*, NVL(X.POSSUI_TRANSBORDO, 0) POSSUI, 0 SELECAO_EDOC,"
        "       DECODE(X.MULTI_CTE, 'I', 'Integrado', 'Pendente') SITUACAO_MULTI_CTE"
        "  FROM (SELECT Y.*,"
        "               CASE WHEN (Y.PEDIDOS_FATURADOS < Y.PEDIDOS AND Y.PLACA_VEICULO IS NOT NULL"
        "                          AND Y.UF_PLACA IS NOT NULL AND Y.NUMERO_LACRE IS NOT NULL)"
        "                    THEN 'A'"
        "                    WHEN Y.PEDIDOS_FATURADOS >= Y.PEDIDOS THEN 'F' ELSE 'P' END "
        "TIPO_ROMANEIO"
        "          FROM (SELECT R.*, A.PEDIDOS, A.PEDIDOS_FATURADOS,"
        "                       CASE WHEN R.SITUACAO = 'X' THEN"
        "                              (SELECT MAX(CLI.RAZAO_SOCIAL) FROM VELTA_VEN.PEDIDO PC"
        "                                 JOIN VELTA_FIN.CLIENTE CLI"
        "                                   ON CLI.CODIGO_CLIENTE = PC.CODIGO_CLIENTE"
        "                                WHERE PC.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)"
        "                            ELSE SUBSTR(R.OBSERVACOES, 1, 1024) END OBSERVACOES_ROMANEIO,"
        "                       TRUNC(R.DATA) DATA_ROMANEIO,"
        "                       TRIM(R.PLACA_VEICULO) || ' - ' || TO_CHAR(R.DATA, 'DD/MM/YYYY') "
        "DESCRICAO,"
        "                       (SELECT CASE WHEN COUNT(1) > 0 THEN 'I' ELSE 'P' END"
        "                          FROM VELTA_VEN.PEDIDO IM"
        "                         WHERE IM.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MULTI_CTE,"
        "                       (SELECT MAX(NSF.DATA_SAIDA) FROM VELTA_VEN.PEDIDO NSF"
        "                         WHERE NSF.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) "
        "DATA_FATURAMENTO,"
        "                       CASE WHEN R.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ''"
        "                            WHEN COALESCE(T.GERA_MDFE_AUTOMATICO, 0) = 1 THEN 'Sim'"
        "                            ELSE 'Não' END GERA_MDFE_AUTOMATICO,"
        "                       CASE WHEN EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO RF"
        "                                          WHERE RF.SEQUENCIAL_ROMANEIO = 0)"
        "                            THEN 1 ELSE 0 END POSSUI_TRANSBORDO, T.RAZAO_SOCIAL"
        "                  FROM VELTA_VEN.ROMANEIO R"
        "                  JOIN (SELECT P.SEQUENCIAL_ROMANEIO, COUNT(1) PEDIDOS,"
        "                               SUM(CASE WHEN P.SITUACAO = 'F' THEN 1 ELSE 0 END) "
        "PEDIDOS_FATURADOS"
        "                          FROM VELTA_VEN.PEDIDO P GROUP BY P.SEQUENCIAL_ROMANEIO) A"
        "                    ON A.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO"
        "                  LEFT JOIN VELTA_VEN.TRANSPORTADORA T"
        "                         ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA"
        "                 WHERE NVL(R.SITUACAO, 'A') <> 'C'"
        "                   AND R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL"
        "                   AND R.CODIGO_EMPRESA = DECODE(:CODIGO_EMPRESA, 0, "
        "R.CODIGO_EMPRESA, :CODIGO_EMPRESA)"
        "                   AND A.PEDIDOS > 0) Y) X"
        " WHERE (:PENDENTES = 1 AND X.TIPO_ROMANEIO = 'P') OR (:APTOS = 1 AND X.TIPO_ROMANEIO = "
        "'A')"
        " ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC";
    return sql;
}

void BM_TranslateLoadList(benchmark::State& state) {
    Tables tables;
    for (auto _ : state) {
        auto t = velta::db::dialect::Translate(loadList(), &tables);
        benchmark::DoNotOptimize(t.sql.data());
    }
}
BENCHMARK(BM_TranslateLoadList)->Unit(benchmark::kMicrosecond);

// The floor: the text split into tokens, nothing translated.
void BM_TokenizeLoadList(benchmark::State& state) {
    for (auto _ : state) {
        auto tokens = velta::db::dialect::Tokenize(loadList());
        benchmark::DoNotOptimize(tokens.data());
    }
}
BENCHMARK(BM_TokenizeLoadList)->Unit(benchmark::kMicrosecond);
VELTA_BENCH_FLOOR("BM_TranslateLoadList", "BM_TokenizeLoadList");

}  // namespace
