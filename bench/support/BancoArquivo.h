// A file database with the schema in a private temporary folder, logged in as
// its owner account, for the benchmarks that measure screens' queries.
#pragma once

#include <memory>
#include <string>

#include "PastaTemporaria.h"
#include "database/Accounts.h"
#include "database/schema/Schema.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"

namespace velta::bench {

class BancoArquivo {
public:
    BancoArquivo() : db_(std::make_unique<velta::db::Database>("Data_Base")) {
        db_->Params().SetValue("SERVER NAME", Arquivo());
        db_->Params().SetValue("USER NAME", "BENCH");
        db_->Params().SetValue("PASSWORD", "bench");
        db_->Create();
        velta::database::ApplySchema(*db_);
        velta::database::CreateAccount(*db_, "BENCH", "bench", 1000);
        db_->ExecSQL("BEGIN VELTA.SET_NLS_PARAMETERS; END;");
        db_->ExecSQL("BEGIN VELTA.PKG_VELTA.SET_EMPRESA(1); END;");
    }
    velta::db::Database& Db() { return *db_; }
    // The company the console benchmarks bill for.
    void InsereEmpresa() {
        db_->ExecSQL(
            "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CGC, UF) VALUES (1, "
            "'Frigorífico', '11.222.333/0001-81', 'SP')");
    }
    // Billed order `n` of load 1 with its outbound note `n` (number `n`,
    // value 10) pointing at NF-e `n`.
    void InserePedidoENota(int n) {
        velta::db::Params p;
        p.CreateParam("N").SetAsInteger(n);
        db_->ExecSQL(
            "INSERT INTO VELTA_VEN.PEDIDO (SEQUENCIAL_PEDIDO, CODIGO_EMPRESA, NUMERO_PEDIDO, "
            "SEQUENCIAL_ROMANEIO, SITUACAO) VALUES (:N, 1, :N, 1, 'F')",
            p);
        db_->ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NOTA_SAIDA, "
            "ID_NOTA_FISCAL, SEQUENCIAL_PEDIDO, SEQUENCIAL_ROMANEIO, VALOR_TOTAL) VALUES (:N, 1, "
            ":N, :N, :N, 1, 10)",
            p);
    }
    std::string Arquivo() const { return pasta_ / "velta.db"; }

private:
    // The folder outlives the connection to the file in it.
    PastaTemporaria pasta_;
    std::unique_ptr<velta::db::Database> db_;
};

}  // namespace velta::bench
