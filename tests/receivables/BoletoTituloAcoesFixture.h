#pragma once

// The demo database as the slip actions of the title screens find it (the
// slip engine's fixture: private temporary folder, desktop opener and print
// queue that only write down their files), with engine-ready titles on a
// homologated account of bank 237 shown in the title list.

#include <functional>
#include <string>
#include <vector>

#include "../boleto/SlipsFixture.h"
#include "platform/db/dataset/Field.h"
#include "receivables/U_Titulo_Receber_Novo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

namespace velta::test {

class BoletoTituloAcoesTest : public SlipsTest {
protected:
    void SetUp() override {
        SlipsTest::SetUp();
        Exec(
            "UPDATE VELTA_RH.FUNCIONARIO SET VISUALIZAR_TITULO_RECEBER = 1, ALTERAR_TITULO = '1'"
            " WHERE USERNAME = 'TESTE'");
        Conta(237, 8301);
        lista = ui::App().CreateForm<TF_Titulo_Receber_Novo>();
    }
    void TearDown() override {
        ui::Free(lista);
        SlipsTest::TearDown();
    }
    // An open title `id` of the account 8301, shown in the list.
    void Novo(int id) {
        Titulo(id, 237, 8301);
        Exec(
            "UPDATE VELTA_FIN.TITULO_RECEBER SET CODIGO_EMPENHO = 7600,"
            " SEQUENCIAL_ESPECIE_TITULO = 7601, CODIGO_INDICE = 7600, ORIGEM = 'D',"
            " DATA_VENCIMENTO_ORIGINAL = DATA_VENCIMENTO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(id));
    }
    // The account's slip settings recorded under homologation (by a slip
    // of title 8300, then removed) and the account homologated.
    void Homologada() {
        Exec(
            "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA,"
            " SEQUENCIAL_CONTA_CORRENTE, ID_HOMOLOGACAO_BOLETO) VALUES (8301, 8301, 8301)");
        Novo(8300);
        Tela().ImpressaoBoletoPelaTelaTituloReceber = true;
        ui->ExpectMessage("ATENÇÃO! Conta Corrente em Homologação!");
        ASSERT_TRUE(GerarTitulos({8300}));
        Tela().ImpressaoBoletoPelaTelaTituloReceber = false;
        Exec("DELETE FROM VELTA_FIN.TITULO_RECEBER_BOLETO");
        Exec("UPDATE VELTA_FIN.HOMOLOGACAO_BOLETO SET HOMOLOGADO = '1'");
    }

    std::vector<std::string> Boletos(int titulo) {
        return Linhas(
            "SELECT NOME_ARQUIVO || '|' || NVL(JUSTIFICATIVA, '-') FROM"
            " VELTA_FIN.TITULO_RECEBER_BOLETO WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo) + " ORDER BY ID_TITULO_RECEBER_BOLETO");
    }
    std::vector<std::string> Inconsistencias(int titulo) {
        return Linhas(
            "SELECT MENSAGEM FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA"
            " WHERE SEQUENCIAL_TITULO_RECEBER = " +
            std::to_string(titulo) + " ORDER BY SEQUENCIAL_INCONSISTENCIA");
    }
    // The detail of title `chave`, with `acao` run while it is shown.
    void Detalhe(double chave, const std::function<void(TF_Titulo_Receber_Novo_Detalhe&)>& acao) {
        if (!lista->Visible())
            lista->Show();
        lista->AbreTitulo(1, chave);
        ui->ExpectModal("TF_Titulo_Receber_Novo_Detalhe", [&](ui::Form& f) {
            auto& d = static_cast<TF_Titulo_Receber_Novo_Detalhe&>(f);
            acao(d);
            d.Cancela();
            d.Close();
        });
        Click(lista->B_Altera);
    }
    // The list shows the open titles; `marcados` get the "Gerar" mark.
    void Marca(const std::vector<int>& marcados) {
        if (!lista->Visible())
            lista->Show();
        for (ui::CheckBox* caixa : {&lista->CheckBox1, &lista->CheckBox2, &lista->CheckBox3})
            caixa->SetChecked(true);
        Click(lista->B_Pesquisa);
        db::Query& q = lista->Q_Titulo_Receber;
        for (int id : marcados) {
            ASSERT_TRUE(q.Locate("CHAVE", rtl::Variant(static_cast<double>(id)))) << id;
            q.Edit();
            q.FieldByName("check").SetAsInteger(1);
            q.Post();
        }
    }

    TF_Titulo_Receber_Novo* lista = nullptr;
};

}  // namespace velta::test
