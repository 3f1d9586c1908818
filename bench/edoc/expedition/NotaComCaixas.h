// The expedition files' benchmark data: invoice 1 (number 4711, order 31415)
// of one product whose item holds the boxes the loading reader read, a
// layout of given fields, and the layout's data query; the file database
// holding them, and the measurement of a file against its floor.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

#include "../../support/BancoArquivo.h"
#include "../../support/Cronometro.h"
#include "edoc/expedition/ExpedicaoArquivo.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Query.h"

namespace velta::bench {

// The invoice with `caixas` boxes of `peso` kg (lots L0 to L6, produced two
// days ago, read now).
inline void InsereNotaComCaixas(BancoArquivo& base, int caixas, const std::string& peso) {
    db::Database& d = base.Db();
    base.InsereEmpresa();
    d.ExecSQL(
        "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, NUMERO_DOCUMENTO, "
        "SERIE, CHAVE_ACESSO, DATA_EMISSAO) VALUES (1, 1, 4711, '1', "
        "'35240511222333000181550010000047111000047110', TRUNC(SYSDATE))");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO) VALUES "
        "(10, 1, 31415)");
    d.ExecSQL(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
        "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO) VALUES (1, 1, 4711, 1, 10)");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.PRODUTO (SEQUENCIAL_PRODUTO, CODIGO_MATERIAL, DESCRICAO) VALUES "
        "(1, 100, 'PICANHA BOVINA RESFRIADA')");
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, "
        "SEQUENCIAL_PRODUTO) VALUES (101, 10, 1)");
    d.StartTransaction();
    for (int i = 1; i <= caixas; ++i) {
        const std::string n = std::to_string(i);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, "
            "SEQUENCIAL_PRODUTO, PESO, PESO_EMBALAGEM, QUANTIDADE, NUMERO_CAIXA, ID_LOTE, "
            "DATA_PRODUCAO, DATA_MOVIMENTACAO) VALUES (" +
            n + ", 101, 1, " + peso + ", 0.6, 1, 'CX" + n + "', 'L" + std::to_string(i % 7) +
            "', TRUNC(SYSDATE) - 2, SYSDATE)");
    }
    d.Commit();
}

// A layout of that kind ("F", "E", "J") with its fields (column, format) in
// order.
template <typename Campos>
void InsereLayout(db::Database& d, int layout, const char* tipo, const Campos& campos) {
    db::Params l;
    l.CreateParam("LAYOUT").SetAsInteger(layout);
    l.CreateParam("TIPO").SetAsString(tipo);
    d.ExecSQL(
        "INSERT INTO VELTA_VEN.LAYOUT_ARQUIVO_EXP_REC (ID_LAYOUT_ARQUIVO_EXP_REC, FORMATO) "
        "VALUES (:LAYOUT, :TIPO)",
        l);
    int ordem = 0;
    for (const auto& [campo, formato] : campos) {
        ++ordem;
        db::Params p;
        p.CreateParam("ID").SetAsInteger(layout * 100 + ordem);
        p.CreateParam("LAYOUT").SetAsInteger(layout);
        p.CreateParam("ORDEM").SetAsInteger(ordem);
        p.CreateParam("CAMPO").SetAsString(campo);
        p.CreateParam("FORMATO").SetAsString(formato);
        d.ExecSQL(
            "INSERT INTO VELTA_VEN.LAYOUT_EXP_REC_CAMPOS (ID_LAYOUT_EXP_REC_CAMPOS, "
            "ID_LAYOUT_ARQUIVO_EXP_REC, CAMPO, FORMATO, ORDEM) VALUES (:ID, :LAYOUT, "
            ":CAMPO, :FORMATO, :ORDEM)",
            p);
    }
}

// The layout's data query, as the expedition file builds it.
inline std::string ConsultaDadosLayout(db::Database& d, int layout) {
    db::Query campos("Q_LayoutArquivoCampos");
    campos.SQL().SetText(
        "SELECT A.CAMPO, D.DESCRICAO, A.FORMATO FROM VELTA_VEN.V_ARQUIVO_EXPEDICAO A JOIN "
        "VELTA_VEN.V_EXP_EXPEDICAO_CAMPOS_DISP D ON D.CAMPO = A.CAMPO WHERE "
        "A.ID_LAYOUT_ARQUIVO_EXP_REC = " +
        std::to_string(layout) + " ORDER BY A.ORDEM");
    campos.Open();
    std::string campo;
    return edoc::montarConsultaDadosExpedicao(d, campos, campo);
}

// A file database with the invoice of `caixas` boxes and the layouts given
// (number, kind) of the same fields, and the folder the files are written to.
struct BaseExpedicao {
    template <typename Campos>
    BaseExpedicao(int caixas, const std::string& peso,
                  std::initializer_list<std::pair<int, const char*>> layouts, const Campos& campos)
        : pasta(std::filesystem::path(base.Arquivo()).parent_path().string()) {
        InsereNotaComCaixas(base, caixas, peso);
        for (const auto& [layout, tipo] : layouts)
            InsereLayout(base.Db(), layout, tipo, campos);
    }
    BancoArquivo base;
    std::string pasta;
};

// The file of the layout written by `gera(dados, campo)` from its data query,
// each iteration against its floor `piso(sqlDados)` (milliseconds). Counters
// "ms", "raw_ms", "ratio", "target_ms" and the file's "bytes".
template <typename Gera, typename Piso>
void MedeArquivoExpedicao(benchmark::State& state, db::Database& d, int layout,
                          const std::string& arquivo, double alvoMs, Gera&& gera, Piso&& piso) {
    double nosso = 0, raw = 0;
    int iteracoes = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        db::Query dados("Q_Dados");
        dados.SQL().SetText(ConsultaDadosLayout(d, layout));
        dados.ParamByName("ID_NOTA_FISCAL").SetAsFloat(1);
        dados.Open();
        std::string campo;
        gera(dados, campo);
        dados.Close();
        nosso += Ms(inicio);
        bytes = std::filesystem::file_size(arquivo);
        raw += piso(ConsultaDadosLayout(d, layout));
        ++iteracoes;
    }
    state.counters["ms"] = nosso / iteracoes;
    state.counters["raw_ms"] = raw / iteracoes;
    state.counters["ratio"] = raw > 0 ? nosso / raw : 0;
    state.counters["target_ms"] = alvoMs;
    state.counters["bytes"] = static_cast<double>(bytes);
}

}  // namespace velta::bench
