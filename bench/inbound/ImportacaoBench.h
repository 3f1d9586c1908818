// What the XML import forms' benchmarks share: the importing company and the
// issuing supplier, a large NF-e made from a small one, and the measurement
// of a form's save.
#pragma once

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "../support/ComandosCapturados.h"
#include "platform/db/Database.h"
#include "platform/ui/Component.h"

namespace velta::bench {

// Company 1 (SP) under the unified inbound invoice, and the issuer of the
// NF-e samples (CNPJ 34128745000152, SP) as entity 1 and supplier 1.
inline void EmpresaEFornecedor(db::Database& d) {
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
             "'FRIGORIFICO VELTA', '37148260000119', 'SP')",
             "INSERT INTO VELTA.CONFIG_VELTA (ATIVA_NOTA_ENTRADA_UNIFICADA) VALUES (1)",
             "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) VALUES (1, "
             "'Alimentos Ltda.', '34128745000152', 'SP', 1)",
             "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, CGC) "
             "VALUES (1, 1, 'Alimentos Ltda.', '34128745000152')",
         })
        d.ExecSQL(sql);
}

// The NF-e of the file grown to `itens` items: its first det repeated, each
// with its own nItem and the product code `codigo` replaced by "P0", "P1"...
inline std::string NfeComItens(const std::string& arquivo, const std::string& codigo, int itens) {
    std::ifstream entrada(arquivo, std::ios::binary);
    std::stringstream lido;
    lido << entrada.rdbuf();
    std::string nfe = lido.str();
    const std::size_t inicio = nfe.find("<det ");
    const std::size_t fim = nfe.rfind("</det>") + 6;
    const std::size_t fimPrimeiro = nfe.find("</det>") + 6;
    const std::string det = nfe.substr(inicio, fimPrimeiro - inicio);
    const std::string cProd = "<cProd>" + codigo + "</cProd>";
    std::string todos;
    for (int i = 1; i <= itens; ++i) {
        std::string d = det;
        d.replace(d.find("nItem=\"1\""), 9, "nItem=\"" + std::to_string(i) + "\"");
        d.replace(d.find(cProd), cProd.size(), "<cProd>P" + std::to_string(i - 1) + "</cProd>");
        todos += d;
    }
    nfe.replace(inicio, fim - inicio, todos);
    return nfe;
}

// The save of an import form against its floor: each save runs inside a
// transaction rolled back after it (the save is then a savepoint of it), so
// every iteration saves into the same database. The form comes from
// `prepara` (loaded and mapped, its messages scripted), which is not timed;
// the floor is the statements one save ran (the BEGIN and ROLLBACK around
// it too), captured with their values and run again raw on sqlite3.

template <typename Prepara>
void MedeGravacaoImportacao(benchmark::State& state, db::Database& d, Prepara&& prepara) {
    const auto salva = [&d](auto* f) {
        d.StartTransaction();
        f->B_GravaClick(&f->B_Grava);
        d.Rollback();
    };
    {
        auto* f = prepara();
        salva(f);
        ui::Free(f);
    }
    auto* f = prepara();
    ComandosCapturados captura(d.Handle());
    salva(f);
    captura.Para();
    ui::Free(f);
    MedeContraPiso(
        state, captura,
        [&] {
            auto* form = prepara();
            const double ms = Cronometra([&] { salva(form); });
            ui::Free(form);
            return ms;
        },
        [] {});
}

}  // namespace velta::bench
