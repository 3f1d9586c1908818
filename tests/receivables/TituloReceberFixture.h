#pragma once

// The receivable-title screens over one company with a client, a budget
// item and a manual "Diversos" title (key 1, value 100, due in 10 days),
// the list created hidden; a test opens the title's detail and acts in it.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

namespace velta::test {

class TituloReceberFixture : public UiTest {
protected:
    TituloReceberFixture() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) VALUES ('TESTE', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA)"
                 " VALUES (1, 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE, "
                 "DESCRICAO) VALUES (1, 'DM', 'Duplicata')",
                 "INSERT INTO VELTA_GER.GRUPO_EMPENHO VALUES (1, 'Receitas', 'R')",
                 "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, CODIGO_GRUPO_EMPENHO)"
                 " VALUES (10, 'Vendas', 1)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (500, 1)",
                 "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE)"
                 " VALUES (100, 'C', 500)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_RECEBER) VALUES (1, 'Teste', 'TESTE', 1)",
                 "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_CLIENTE, CODIGO_EMPENHO,"
                 " SEQUENCIAL_ESPECIE_TITULO, VALOR, ABATIMENTO, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " USUARIO_CRIACAO, ORIGEM, MANUAL, CODIGO_INDICE) VALUES (1, 1, 1, 'T1', 100, 10,"
                 " 1, 100, 0, TRUNC(SYSDATE), TRUNC(SYSDATE) + 10, 'TESTE', 'D', 1, 1)",
             })
            Exec(sql);
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    void Exec(const std::string& sql) { base_.Db().ExecSQL(sql); }
    // The first column of the first row, -1 without a row.
    double Valor(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        return s.Step() ? s.AsDouble(0) : -1;
    }
    std::string Texto(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        return s.Step() ? s.Value(0).AsString() : std::string("<sem linha>");
    }
    // The list shows every title; title `chave` is the current row.
    void MostraLista(double chave = 1) {
        lista->Show();
        for (ui::CheckBox* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            caixa->SetChecked(true);
        Click(lista->B_Pesquisa);
        ASSERT_TRUE(lista->Q_Titulo_Receber.Locate("CHAVE", rtl::Variant(chave)));
    }
    // The detail of title `chave`, with `acao` run while it is shown; what
    // is left unsaved is dropped.
    void AbreTitulo(const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao,
                    double chave = 1) {
        MostraLista(chave);
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            acao(d);
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Receber_Novo* lista = nullptr;
};

}  // namespace velta::test
