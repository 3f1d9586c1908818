// The Trafegus trip body of a large load, network excluded.
// - BM_ViagemTrafegus: 60 stops, 200 CT-e and 600 NF-e (every query of the
//   trip, rows to JSON, the indented text). Target: <= 20 ms.
// - BM_FloorViagemTrafegus: the same queries as raw sqlite3 prepared
//   statements and a raw nlohmann-json build of the same document.
//   Target: BM_ViagemTrafegus at most 2 x this.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>
#include <string>

#include "../support/PisoDeclarado.h"
#include "database/schema/Schema.h"
#include "integrations/monitoramento/ViagemTrafegus.h"
#include "platform/db/Database.h"
#include "platform/rtl/DateTime.h"

namespace {

constexpr int kParadas = 60;
constexpr int kCtes = 200;
constexpr int kNotas = 600;

velta::db::Database& Data_Base() {
    static velta::db::Database db("Data_Base");
    static const bool ready = [] {
        db.Params().SetValue("SERVER NAME", ":memory:");
        db.Open();
        velta::database::ApplySchema(db);
        db.ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        db.StartTransaction();
        auto exec = [](const std::string& sql) { db.ExecSQL(sql); };
        exec(
            "insert into velta_fis.empresa (codigo_empresa, nome_fantasia, endereco, cep, numero, "
            "bairro, cidade, uf, cgc) values (1, 'FRIGO', 'Rodovia GO-174', '75905010', '1500', "
            "'Distrito', 'Rio Verde', 'GO', '11222333000181')");
        exec(
            "insert into velta_ven.parametros (codigo_empresa, codigo_pgr_padrao) values (1, "
            "'1450')");
        exec(
            "insert into velta_ven.transportadora (sequencial_transportadora, razao_social, cgc) "
            "values (1, 'Transportes', '33444555000181')");
        exec(
            "insert into velta_fro.equipamento (codigo_equipamento, numero_placa, uf_placa) "
            "values (1, 'RVD3C45', 'GO')");
        exec("insert into velta_ven.entidade (id_entidade, cpf_cnpj) values (1, '39053344705')");
        exec(
            "insert into velta_rh.funcionario (codigo_funcionario, nome, id_entidade) values (1, "
            "'Motorista', 1)");
        exec(
            "insert into velta_ven.romaneio (sequencial_romaneio, codigo_empresa, situacao, "
            "sequencial_transportadora, codigo_veiculo, codigo_motorista) values (1, 1, 'F', 1, "
            "1, 1)");
        exec(
            "insert into velta_fin.cidade (codigo_cidade, descricao, uf, codigo_municipio_ibge) "
            "values (1, 'Campinas', 'SP', 3509502)");
        for (int c = 1; c <= kParadas; ++c) {
            const std::string id = std::to_string(c);
            exec(
                "insert into velta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf, "
                "cgc, cidade, endereco, numero, bairro, cep, latitude, longitude) values (" +
                id + ", 'Cliente " + id + "', 'CLIENTE " + id +
                "', 'SP', '12.345.678/0001-95', 'Campinas', 'Rua das Flores " + id +
                "', '100', 'Centro', '13015-001', '-22.905600', '-47.060800')");
            exec(
                "insert into velta_ven.pedido (sequencial_pedido, codigo_empresa, "
                "sequencial_romaneio, codigo_cliente, ordem_carregamento) values (" +
                id + ", 1, 1, " + id + ", " + id + ")");
        }
        exec("insert into velta_fis.cte_viagem (id_cte_viagem, codigo_empresa) values (1, 1)");
        for (int n = 1; n <= kNotas; ++n) {
            const std::string id = std::to_string(n);
            const std::string pedido = std::to_string((n - 1) % kParadas + 1);
            const std::string cte = std::to_string((n - 1) % kCtes + 1);
            exec(
                "insert into velta_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, "
                "numero_documento, valor_total) values (" +
                id + ", 1, " + id + ", 100.5)");
            exec(
                "insert into velta_mat.nota_saida (sequencial_nota_saida, codigo_empresa, "
                "id_nota_fiscal, sequencial_pedido, sequencial_romaneio, codigo_cliente, "
                "valor_total, uf, uf_dest) values (" +
                id + ", 1, " + id + ", " + pedido + ", 1, " + pedido + ", 100.5, 'GO', 'SP')");
            exec(
                "insert into velta_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, "
                "id_cte, sequencial_pedido, sequencial_nota_saida) values (" +
                id + ", 1, " + cte + ", " + pedido + ", " + id + ")");
        }
        for (int c = 1; c <= kCtes; ++c)
            exec(
                "insert into velta_fis.cte (id_cte, codigo_empresa, numero_documento, situacao, "
                "valor_prestacao_servico_total) values (" +
                std::to_string(c) + ", 1, " + std::to_string(c) + ", 'A', 150.5)");
        db.Commit();
        return true;
    }();
    (void)ready;
    return db;
}

void BM_ViagemTrafegus(benchmark::State& state) {
    velta::db::Database& db = Data_Base();
    const velta::rtl::TDateTime agora = velta::rtl::EncodeDateTime(2026, 12, 19, 14, 5, 0, 0);
    for (auto _ : state) {
        std::string corpo =
            velta::integrations::monitoramento::ViagemTrafegus(db, 1, 1, "", agora, -180).dump(2);
        benchmark::DoNotOptimize(corpo);
    }
}
BENCHMARK(BM_ViagemTrafegus)->Unit(benchmark::kMillisecond);

// ---- the floor ---------------------------------------------------------------------------

struct Raw {
    explicit Raw(sqlite3* db, const char* sql) { sqlite3_prepare_v3(db, sql, -1, 0, &s, nullptr); }
    ~Raw() { sqlite3_finalize(s); }
    bool Step() { return sqlite3_step(s) == SQLITE_ROW; }
    void Reset() { sqlite3_reset(s); }
    void Bind(int i, sqlite3_int64 v) { sqlite3_bind_int64(s, i, v); }
    std::string Text(int i) {
        const unsigned char* t = sqlite3_column_text(s, i);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    sqlite3_stmt* s = nullptr;
};

nlohmann::ordered_json Lugar(Raw& r, int primeiro) {
    nlohmann::ordered_json l;
    for (const char* nome : {"vloc_descricao", "logradouro"})
        l[nome] = r.Text(primeiro++);
    l["complemento"] = "";
    for (const char* nome : {"cep", "numero", "bairro", "cida_descricao_ibge", "sigla_estado"})
        l[nome] = r.Text(primeiro++);
    l["pais"] = "";
    l["refe_latitude"] = r.Text(primeiro++);
    l["refe_longitude"] = r.Text(primeiro++);
    return l;
}

void BM_FloorViagemTrafegus(benchmark::State& state) {
    sqlite3* h = Data_Base().Handle();
    Raw viagem(h,
               "select r.SEQUENCIAL_ROMANEIO, case when sum(case when ns.UF_DEST <> ns.UF then 1 "
               "else 0 end) > 0 then '2' else '1' end, pa.CODIGO_PGR_PADRAO, t.CGC, "
               "round(sum(coalesce(ns.VALOR_TOTAL, 0)), 2) from VELTA_VEN__ROMANEIO r join "
               "VELTA_VEN__TRANSPORTADORA t on t.SEQUENCIAL_TRANSPORTADORA = "
               "r.SEQUENCIAL_TRANSPORTADORA join VELTA_MAT__NOTA_SAIDA ns on "
               "ns.SEQUENCIAL_ROMANEIO = r.SEQUENCIAL_ROMANEIO left join VELTA_VEN__PARAMETROS pa "
               "on pa.CODIGO_EMPRESA = r.CODIGO_EMPRESA where r.SEQUENCIAL_ROMANEIO = ?1 and "
               "coalesce(r.SITUACAO, ' ') <> 'C' group by 1, 3, 4");
    Raw veiculo(h,
                "select e.NUMERO_PLACA from VELTA_VEN__ROMANEIO r join VELTA_FRO__EQUIPAMENTO e "
                "on e.CODIGO_EQUIPAMENTO = r.CODIGO_VEICULO where r.SEQUENCIAL_ROMANEIO = ?1");
    Raw motorista(h,
                  "select en.CPF_CNPJ from VELTA_VEN__ROMANEIO r join VELTA_RH__FUNCIONARIO f on "
                  "f.CODIGO_FUNCIONARIO = r.CODIGO_MOTORISTA left join VELTA_VEN__ENTIDADE en on "
                  "en.ID_ENTIDADE = f.ID_ENTIDADE where r.SEQUENCIAL_ROMANEIO = ?1");
    Raw origem(h,
               "select e.NOME_FANTASIA, e.ENDERECO, e.CEP, e.NUMERO, e.BAIRRO, e.CIDADE, e.UF, "
               "(select min(c.LATITUDE) from VELTA_FIN__CLIENTE c where c.CGC = e.CGC), (select "
               "min(c.LONGITUDE) from VELTA_FIN__CLIENTE c where c.CGC = e.CGC) from "
               "VELTA_FIS__EMPRESA e join VELTA_VEN__ROMANEIO r on r.CODIGO_EMPRESA = "
               "e.CODIGO_EMPRESA where r.SEQUENCIAL_ROMANEIO = ?1");
    Raw locais(h,
               "select pp.CODIGO_CLIENTE, c.NOME_FANTAZIA, c.ENDERECO || ',' || c.NUMERO, c.CEP, "
               "c.NUMERO, c.BAIRRO, (select min(ci.CODIGO_MUNICIPIO_IBGE) from VELTA_FIN__CIDADE "
               "ci where ci.UF = c.UF and upper(ci.DESCRICAO) = upper(c.CIDADE)), c.UF, "
               "c.LATITUDE, c.LONGITUDE from (select coalesce(p.CODIGO_CLIENTE_REMESSA, "
               "p.CODIGO_CLIENTE) CODIGO_CLIENTE, min(coalesce(p.ORDEM_CARREGAMENTO, 0)) ORDEM "
               "from VELTA_VEN__PEDIDO p where p.SEQUENCIAL_ROMANEIO = ?1 group by 1) pp join "
               "VELTA_FIN__CLIENTE c on c.CODIGO_CLIENTE = pp.CODIGO_CLIENTE order by pp.ORDEM");
    Raw ctes(h,
             "select c.NUMERO_DOCUMENTO, c.VALOR_PRESTACAO_SERVICO_TOTAL, c.ID_CTE from "
             "VELTA_FIS__CTE c where c.SITUACAO = 'A' and c.ID_CTE in (select cvp.ID_CTE from "
             "VELTA_FIS__CTE_VIAGEM_PEDIDO cvp join VELTA_MAT__NOTA_SAIDA ns on "
             "ns.SEQUENCIAL_NOTA_SAIDA = cvp.SEQUENCIAL_NOTA_SAIDA where ns.SEQUENCIAL_ROMANEIO = "
             "?1 and ns.CODIGO_CLIENTE = ?2) order by 1, 3");
    Raw notas(h,
              "select nf.NUMERO_DOCUMENTO, ns.SEQUENCIAL_PEDIDO, nf.VALOR_TOTAL from "
              "VELTA_FIS__CTE_VIAGEM_PEDIDO cvp join VELTA_MAT__NOTA_SAIDA ns on "
              "ns.SEQUENCIAL_NOTA_SAIDA = cvp.SEQUENCIAL_NOTA_SAIDA join VELTA_NFE__NOTA_FISCAL nf "
              "on nf.ID_NOTA_FISCAL = ns.ID_NOTA_FISCAL where cvp.ID_CTE = ?1 and "
              "ns.SEQUENCIAL_ROMANEIO = ?2 order by 1, ns.SEQUENCIAL_NOTA_SAIDA");
    for (auto _ : state) {
        nlohmann::ordered_json v;
        viagem.Bind(1, 1);
        if (viagem.Step()) {
            v["viag_codigo_externo"] = viagem.Text(0);
            v["viag_ttra_codigo"] = viagem.Text(1);
            v["viag_pgpg_codigo"] = viagem.Text(2);
            v["documento_transportador"] = viagem.Text(3);
            v["viag_valor_carga"] = viagem.Text(4);
        }
        viagem.Reset();
        auto lista = [](Raw& r, const char* membro) {
            nlohmann::ordered_json a = nlohmann::ordered_json::array();
            r.Bind(1, 1);
            while (r.Step())
                a.push_back({{membro, r.Text(0)}});
            r.Reset();
            return a;
        };
        v["veiculos"] = lista(veiculo, "placa");
        v["motoristas"] = lista(motorista, "cpf_moto");
        v["viag_previsao_inicio"] = "2026-12-19T14:15:00.000-03:00";
        v["viag_previsao_fim"] = "2026-12-20T14:05:00.000-03:00";
        v["coordenadas"] = "";
        origem.Bind(1, 1);
        if (origem.Step())
            v["origem"] = Lugar(origem, 0);
        origem.Reset();
        nlohmann::ordered_json paradas = nlohmann::ordered_json::array();
        locais.Bind(1, 1);
        while (locais.Step()) {
            nlohmann::ordered_json p = Lugar(locais, 1);
            nlohmann::ordered_json cs = nlohmann::ordered_json::array();
            ctes.Bind(1, 1);
            ctes.Bind(2, sqlite3_column_int64(locais.s, 0));
            while (ctes.Step()) {
                nlohmann::ordered_json c;
                c["vlco_numero"] = ctes.Text(0);
                c["vlco_valor"] = ctes.Text(1);
                nlohmann::ordered_json nfs = nlohmann::ordered_json::array();
                notas.Bind(1, sqlite3_column_int64(ctes.s, 2));
                notas.Bind(2, 1);
                while (notas.Step())
                    nfs.push_back({{"vnfi_numero", notas.Text(0)},
                                   {"vnfi_pedido", notas.Text(1)},
                                   {"vnfi_valor", notas.Text(2)}});
                notas.Reset();
                c["notas_fiscais"] = std::move(nfs);
                cs.push_back(std::move(c));
            }
            ctes.Reset();
            if (!cs.empty())
                p["conhecimentos"] = std::move(cs);
            paradas.push_back(std::move(p));
        }
        locais.Reset();
        v["destino"] = paradas.empty() ? nlohmann::ordered_json::object() : paradas.front();
        v["locais"] = std::move(paradas);
        nlohmann::ordered_json raiz;
        raiz["viagem"] = nlohmann::ordered_json::array({std::move(v)});
        std::string corpo = raiz.dump(2);
        benchmark::DoNotOptimize(corpo);
    }
}
BENCHMARK(BM_FloorViagemTrafegus)->Unit(benchmark::kMillisecond);
VELTA_BENCH_FLOOR("BM_ViagemTrafegus", "BM_FloorViagemTrafegus");

}  // namespace
