/*
 * Seeds a test database, builds the payable-title list and gives tests short ways to open a title,
 * work in its detail and read the tables back. The constructor does the seeding before it creates
 * the form, and a derived fixture's constructor body runs after both, so its rows must be in
 * before a test opens the query. NaAbaDoTitulo goes through AbreTitulo, then scripts the modal
 * detail and presses the button that opens it. Numero and Texto query the same database past the
 * forms.
 */
#pragma once

// The payable-title list with its detail, driven headless on the real
// schema: company 1, species "TIT" granted to the test user, supplier 10
// and title 1 of 1000.00 ("M1", an expense due in 20 days). A fixture adds
// its own rows in its constructor.

#include <functional>
#include <string>

#include "payables/U_Titulo_Pagar.h"
#include "payables/U_Titulo_Pagar_Detalhe.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

class TituloPagarUi : public velta::test::UiTest {
protected:
    TituloPagarUi() {
        // Each string is one statement run on its own. Adjacent literals join, so a comma missing
        // between two statements would send them as one.
        for (const char* sql : {
                 "INSERT INTO VELTA_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_INDICE)"
                 " VALUES (1, 'Frigorifico Um', 1)",
                 "INSERT INTO VELTA_FIN.INDICE (CODIGO_INDICE, DESCRICAO, CIFRA) VALUES (1,"
                 " 'Real', 'R$')",
                 "UPDATE VELTA.CONFIG_VELTA SET MOEDA_NACIONAL = 1, PLANO_CONTAS_UNIFICADO = 0,"
                 " VALIDAR_CNPJ_CPF = 0",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO (SEQUENCIAL_ESPECIE_TITULO, CODIGO_ESPECIE,"
                 " DESCRICAO) VALUES (2, 'TIT', 'Titulo')",
                 "INSERT INTO VELTA_FIN.ESPECIE_TITULO_USUARIO (ID_ESPECIE_TITULO, USUARIO)"
                 " VALUES (2, 'TESTE')",
                 "INSERT INTO VELTA_FIN.PARAMETROS (CODIGO_EMPRESA, ALTERA_TITULO_PAGAR,"
                 " QTDE_APROVACAO_FINANCEIRA) VALUES (1, 0, 1)",
                 "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, RAZAO_SOCIAL, SITUACAO,"
                 " ID_ENTIDADE) VALUES (10, 'Fornecedor Ativo', 'A', 100)",
                 "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, ATIVA) VALUES (100, 1)",
                 "INSERT INTO VELTA_RH.FUNCIONARIO (CODIGO_FUNCIONARIO, NOME, USERNAME,"
                 " VISUALIZAR_TITULO_PAGAR) VALUES (1, 'Teste', 'TESTE', 1)",
                 "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA,"
                 " CODIGO_EMPRESA_LOCAL, NUMERO_TITULO, CODIGO_FORNECEDOR,"
                 " SEQUENCIAL_ESPECIE_TITULO, VALOR, DATA_EMISSAO, DATA_VENCIMENTO,"
                 " DATA_VENCIMENTO_ORIGINAL, USUARIO_CRIACAO, ORIGEM, CODIGO_INDICE,"
                 " SITUACAO_APROVACAO) VALUES (1, 1, 1, 'M1', 10, 2, 1000, TRUNC(SYSDATE) - 10,"
                 " TRUNC(SYSDATE) + 20, TRUNC(SYSDATE) + 20, 'TESTE', 'D', 1, 'N')",
             })
            base_.Db().ExecSQL(sql);
        // Title 1 was inserted with a literal key, so one value is drawn from the sequence and
        // dropped.
        base_.Db().Prepare("SELECT VELTA_FIN.SQ_TITULO_PAGAR.NEXTVAL FROM DUAL").Step();
        lista = velta::ui::App().CreateForm<TF_Titulo_Pagar>();
        // Borrowed from the global form pointer; TearDown frees only the list.
        detalhe = F_Titulo_Pagar_Detalhe;
    }
    void TearDown() override {
        // The form goes first, while base_ is still alive: members are destroyed only after
        // TearDown.
        velta::ui::Free(lista);
        velta::test::UiTest::TearDown();
    }
    // The list on one title, as other screens open it.
    void AbreTitulo(double chave) {
        // Closed before the parameters change, so that Open runs the query with the new key.
        velta::db::Query& q = lista->Q_TituloPagar;
        q.Close();
        q.ParamByName("EMPRESA").SetAsFloat(0);
        q.ParamByName("CHAVE").SetAsFloat(chave);
        q.Open();
    }
    // "&Altera" on title 1 with the tab `aba` clicked; `acao` runs inside the
    // detail, which is then closed with nothing pending.
    void NaAbaDoTitulo(velta::ui::TabSheet TF_Titulo_Pagar_Detalhe::*aba,
                       const std::function<void(TF_Titulo_Pagar_Detalhe&)>& acao) {
        AbreTitulo(1);
        // The expectation is set before the click below, because the click opens the modal form
        // and the script runs inside it.
        ui->ExpectModal("TF_Titulo_Pagar_Detalhe", [this, aba, acao](velta::ui::Form&) {
            detalhe->PageControl1.ClickTab(&(detalhe->*aba));
            acao(*detalhe);
            detalhe->Cancela();
            detalhe->Close();
        });
        lista->B_AlteraClick(&lista->B_Altera);
    }
    double Numero(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        // -1 means no row came back, so a count of 0 stays distinct from an empty result.
        return s.Step() ? s.AsDouble(0) : -1;
    }
    std::string Texto(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        // "-" marks a missing row, which an empty text could not.
        return s.Step() ? std::string(s.TextOf(0)) : "-";
    }

    velta::testing::TestDatabase base_;
    TF_Titulo_Pagar* lista = nullptr;
    TF_Titulo_Pagar_Detalhe* detalhe = nullptr;
};
