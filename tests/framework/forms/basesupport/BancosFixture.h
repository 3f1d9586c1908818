#pragma once

// The real bank table under the base-form tests: the owner's list query of
// banks (cached, with its update object) and a fixture with the test
// database, two banks and the error form installed as the application's
// exception handler.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/U_Erro.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace basesupport {

// The owner's list of banks: cached, with its update object.
struct ListaBancos {
    ListaBancos() {
        Q_Banco.SQL().Add("SELECT CODIGO_BANCO, NOME FROM VELTA_FIN.BANCO");
        Q_Banco.SQL().Add("/* Clausula ORDER BY */");
        Q_Banco.SQL().Add("ORDER BY CODIGO_BANCO");
        UPD_Banco.ModifySQL().Add(
            "UPDATE VELTA_FIN.BANCO SET CODIGO_BANCO = :CODIGO_BANCO, NOME = :NOME "
            "WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
        UPD_Banco.InsertSQL().Add(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (:CODIGO_BANCO, :NOME)");
        UPD_Banco.DeleteSQL().Add(
            "DELETE FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :OLD_CODIGO_BANCO");
        Q_Banco.SetUpdateObject(&UPD_Banco);
        Q_Banco.SetCachedUpdates(true);
        Q_Banco.Open();
    }
    velta::db::Query Q_Banco{"Q_Banco"};
    velta::db::UpdateSQL UPD_Banco{"UPD_Banco"};
    velta::db::DataSource DS_Banco{&Q_Banco, "DS_Banco"};
};

class BancosTest : public velta::test::UiTest {
protected:
    void SetUp() override {
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (1, 'BANCO UM')");
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (2, 'BANCO DOIS')");
        F_Erro = velta::ui::Create<TF_Erro>(&velta::ui::App());
        velta::ui::App().OnException = [](velta::ui::Component* s, const std::exception& e) {
            F_Erro->Translate(s, e);
        };
        for (const char* linha : {"3, 'O''BRIEN /* BANCO */ -- SA'", "4, 'BANCO QUATRO'"}) {
            if (comQuatroBancos)
                banco.Db().ExecSQL(
                    std::string("INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME) VALUES (") +
                    linha + ")");
        }
        lista = std::make_unique<ListaBancos>();
    }
    void TearDown() override {
        lista.reset();
        velta::ui::Free(F_Erro);
        F_Erro = nullptr;
        UiTest::TearDown();
    }
    // The error form shows `texto`, and the person closes it.
    void EsperaErro(const std::string& texto) {
        ui->ExpectModal("F_Erro", [texto](velta::ui::Form&) {
            EXPECT_EQ(F_Erro->Memo1.Text(), texto);
            velta::test::Click(F_Erro->SpeedButton1);
        });
    }
    // The session user may not insert, update or delete (1) or may (0).
    void Restringe(int noInsert, int noUpdate, int noDelete) {
        banco.Db().ExecSQL(
            "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, USERNAME, NO_INSERT, "
            "NO_UPDATE, NO_DELETE) VALUES (99, 'TESTE', " +
            std::to_string(noInsert) + ", " + std::to_string(noUpdate) + ", " +
            std::to_string(noDelete) + ")");
    }
    std::string Nome(int codigo) {
        velta::db::Query q;
        q.SQL().Add("SELECT NOME FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = " +
                    std::to_string(codigo));
        q.Open();
        return q.IsEmpty() ? "<nenhum>" : q.FieldByName("NOME").AsString();
    }
    int Bancos() {
        velta::db::Query q;
        q.SQL().Add("SELECT COUNT(*) N FROM VELTA_FIN.BANCO");
        q.Open();
        return static_cast<int>(q.FieldByName("N").AsInteger());
    }

    velta::testing::TestDatabase banco;
    std::unique_ptr<ListaBancos> lista;
    // Banks 3 (a name with a quote and comment markers) and 4 too.
    bool comQuatroBancos = false;
};

}  // namespace basesupport
