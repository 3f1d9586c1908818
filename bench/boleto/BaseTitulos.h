// The demo database with kTitulos open titles of bank 237 on the demo's
// invoice 2012, in a private folder (TMPDIR too, until the base goes), for the
// benchmarks of a run of slips.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../support/PastaTemporaria.h"
#include "../support/VariavelTrocada.h"
#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/os/Folders.h"

namespace {

constexpr int kTitulos = 250;

class Base {
public:
    Base() {
        caminho_ = pasta_ / "demo.db";
        velta::database::demo::CreateDemoDatabase(caminho_, "TESTE", VELTA_SCHEMA_TEMPLATE);
        db_ = std::make_unique<velta::db::Database>("Data_Base");
        db_->Params().Add("SERVER NAME=" + caminho_);
        db_->Params().SetValue("USER NAME", "TESTE");
        db_->Params().SetValue("PASSWORD", velta::database::demo::kDemoPassword);
        db_->Open();
        db_->StartTransaction();
        for (int i = 0; i < kTitulos; ++i) {
            const std::string id = std::to_string(6000000 + i);
            db_->ExecSQL(
                "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                " NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_BANCO, ID_ESPECIE_COBRANCA,"
                " SEQUENCIAL_CONTA_CORRENTE, VALOR, DATA_EMISSAO, DATA_VENCIMENTO, MULTA,"
                " MORA_DIARIA) VALUES (" +
                id + ", 1, 'B" + id +
                "', 1004, 237, 5002, 5002, 1234.56, TRUNC(SYSDATE), TRUNC(SYSDATE) + 30, 2, 0.4)");
            db_->ExecSQL(
                "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
                " SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PEDIDO) VALUES (" +
                id + ", 2012, 2002)");
            db_->ExecSQL("INSERT INTO VELTA.CLAUSULA_IN (CHAVE, NUMERO) VALUES (10, " + id + ")");
        }
        db_->Commit();
    }
    Base(const Base&) = delete;
    Base& operator=(const Base&) = delete;
    velta::db::Database& Db() { return *db_; }
    // The titles as before a run: no number, no stored slip.
    void Zerar() {
        db_->ExecSQL("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        db_->ExecSQL(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = NULL,"
            " LINHA_DIGITAVEL_BOLETO = NULL WHERE SEQUENCIAL_TITULO_RECEBER >= 6000000");
        std::error_code e;
        for (const auto& f : std::filesystem::directory_iterator(velta::os::TemporaryFolder(), e))
            std::filesystem::remove(f.path(), e);
    }
    double MaiorSlip() {
        velta::db::Statement s = db_->Prepare(
            "SELECT MAX(LENGTH(BOLETO_IMPRESSO)) FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        s.Bind(velta::db::Params());
        const double n = s.Step() ? s.AsDouble(0) : 0;
        s.Reset();
        return n;
    }

private:
    // The folder outlives the connection to the file in it.
    velta::bench::PastaTemporaria pasta_{"slips"};
    velta::bench::VariavelTrocada tmpdir_{"TMPDIR", pasta_.Caminho()};
    std::string caminho_;
    std::unique_ptr<velta::db::Database> db_;
};

Base& Demo() {
    static Base base;
    return base;
}

}  // namespace
