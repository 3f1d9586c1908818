// The bank register's screens driven headless on the real schema: a new
// bank with its defaults, the homologated-account lock, the histories'
// checks, the default barcode type, the field-name check and the copy of a
// type to another bank.

#include <gtest/gtest.h>

#include <string>

#include "payables/banks/U_Banco.h"
#include "payables/banks/U_Banco_Detalhe.h"
#include "payables/banks/U_Banco_Detalhe_Cheque.h"
#include "payables/banks/U_Banco_Detalhe_Extrato_Bancario.h"
#include "payables/banks/U_Copia_Config_Boleto.h"
#include "payables/banks/U_TipoCodBar.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta;
using namespace velta::test;

namespace {

class BancoTelaTest : public UiTest {
protected:
    BancoTelaTest() {
        for (const char* sql : {
                 "INSERT INTO VELTA_FIN.BANCO (CODIGO_BANCO, NOME, HOME_PAGE) VALUES (237,"
                 " 'Bradesco', 'www.bradesco.com.br'), (341, 'Itau', NULL)",
                 "INSERT INTO VELTA_FIN.AGENCIA (SEQUENCIAL_AGENCIA, CODIGO_BANCO) VALUES (1, 237)",
                 "INSERT INTO VELTA_FIN.CONTA_CORRENTE (SEQUENCIAL_CONTA_CORRENTE,"
                 " SEQUENCIAL_AGENCIA) VALUES (10, 1)",
                 "INSERT INTO VELTA_FIN.HOMOLOGACAO_BOLETO (ID_ESPECIE_COBRANCA,"
                 " SEQUENCIAL_CONTA_CORRENTE) VALUES (1, 10)",
                 "INSERT INTO VELTA_FIN.ESPECIE_MOVIMENTO (CODIGO_ESPECIE_MOVIMENTO, TIPO)"
                 " VALUES ('CR', 'C'), ('DB', 'D')",
                 "INSERT INTO VELTA_FIN.HISTORICO_BANCARIO (CODIGO_HISTORICO_BANCARIO,"
                 " DESCRICAO, CODIGO_ESPECIE_MOVIMENTO) VALUES (5, 'Deposito', 'CR'),"
                 " (6, 'Tarifa', 'DB')",
                 "INSERT INTO VELTA_FIN.TIPO_CODBAR (ID_TIPO_CODBAR, CODIGO_BANCO, DESCRICAO,"
                 " CODIGO_BARRA_PADRAO) VALUES (900, 237, 'Boleto', 1), (901, 237, 'Convênio', 0)",
                 "INSERT INTO VELTA_FIN.CONFIG_BOLETO (SEQUENCIAL_CONFIG_BOLETO,"
                 " ID_TIPO_CODBAR, TIPO, ORDEM, NOME_CAMPO, POSICAO, TAMANHO) VALUES"
                 " (901, 900, 0, 1, 'VALOR_DOCUMENTO', 10, 10), (902, 900, 1, 1,"
                 " 'VALOR_DOCUMENTO', 38, 10)",
             })
            base_.Db().ExecSQL(sql);
        lista = ui::App().CreateForm<TF_Banco>();
        lista->Q_Banco.Open();
    }
    void TearDown() override {
        ui::Free(lista);
        UiTest::TearDown();
    }
    // "&Altera" on bank `codigo`; `acao` runs inside the detail.
    void AlteraBanco(double codigo, const std::function<void(TF_Banco_Detalhe&)>& acao) {
        ASSERT_TRUE(lista->Q_Banco.Locate("CODIGO_BANCO", rtl::Variant(codigo)));
        ui->ExpectModal("TF_Banco_Detalhe", [acao](ui::Form&) {
            acao(*F_Banco_Detalhe);
            F_Banco_Detalhe->Cancela();
            F_Banco_Detalhe->Close();
        });
        lista->B_AlteraClick(&lista->B_Altera);
    }
    double Numero(const std::string& sql) {
        auto s = base_.Db().Prepare(sql);
        return s.Step() ? s.AsDouble(0) : -1;
    }

    velta::testing::TestDatabase base_;
    TF_Banco* lista = nullptr;
};

TEST_F(BancoTelaTest, ANewBankTakesItsDefaultsAndTheFirstRemittanceIsAtLeastOne) {
    ui->ExpectModal("TF_Banco_Detalhe", [](ui::Form&) {
        TF_Banco_Detalhe& d = *F_Banco_Detalhe;
        db::Query& q = F_Banco->Q_Banco;
        EXPECT_EQ(d.cbLeiaute.Text(), "CNAB 240");
        EXPECT_EQ(q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").AsInteger(), 1);
        EXPECT_EQ(q.FieldByName("ANO_QUANTIDADE_CASAS").AsInteger(), 4);
        EXPECT_EQ(q.FieldByName("DESCRICAO_VENCIMENTO").AsString(), "BOM PARA ");
        EXPECT_FALSE(d.DBEdit1.ReadOnly());
        // "Codigo ISPB" takes digits and backspace only.
        ui::KeyChar tecla = 'x';
        d.edtCodigoISPBKeyPress(&d.edtCodigoISPB, tecla);
        EXPECT_EQ(tecla, 0);
        tecla = '7';
        d.edtCodigoISPBKeyPress(&d.edtCodigoISPB, tecla);
        EXPECT_EQ(tecla, '7');
        // The code of a stored bank brings its name and page.
        Fill(d.DBEdit1, "237");
        Focus(d.DBEdit3);
        EXPECT_EQ(q.FieldByName("HOME_PAGE").AsString(), "www.bradesco.com.br");
        Fill(d.DBEdit1, "77");
        Focus(d.DBEdit3);
        EXPECT_TRUE(q.FieldByName("NOME").IsNull());
        Fill(d.DBEdit2, "Banco Setenta e Sete");
        q.FieldByName("NUMERO_INICIAL_REMESSA_PAGFOR").Clear();
        Click(d.B_Grava);
    });
    lista->B_NovoClick(&lista->B_Novo);
    EXPECT_EQ(Numero("SELECT NUMERO_INICIAL_REMESSA_PAGFOR FROM VELTA_FIN.BANCO WHERE"
                     " CODIGO_BANCO = 77"),
              1);
}

TEST_F(BancoTelaTest, AChequePositionBeingTypedReachesTheBankRow) {
    AlteraBanco(341, [this](TF_Banco_Detalhe& d) {
        d.PageControl1.ClickTab(&d.TabCheque);
        ui->ExpectModal("TF_Detalhe_Banco_Cheque_Ano", [](ui::Form& f) {
            auto& ano = dynamic_cast<TF_Detalhe_Banco_Cheque_Ano&>(f);
            EXPECT_TRUE(ano.edtLinha.Focused());
            Fill(ano.edtLinha, "12");
            Click(ano.B_Sair);
        });
        Click(d.b_ano);
        EXPECT_EQ(F_Banco->Q_Banco.FieldByName("LINHA_ANO").AsInteger(), 12);
    });
}

TEST_F(BancoTelaTest, AHomologatedBankKeepsItsCodeAndTheHistoriesAreChecked) {
    AlteraBanco(237, [this](TF_Banco_Detalhe& d) {
        d.PageControl1.ClickTab(&d.TabExtrato);
        EXPECT_TRUE(d.DBEdit1.ReadOnly());
        EXPECT_FALSE(d.DBCheckBox1.Enabled());
        TF_Banco_Detalhe_Extrato_Bancario& h = *F_Banco_Detalhe_Extrato_Bancario;
        ui->ExpectModal("TF_Banco_Detalhe_Extrato_Bancario", [&](ui::Form&) {
            ui->ExpectMessage("Campo descrição precisa ser preenchido.");
            Click(h.B_Grava);
            Fill(h.DBEdit1, "tarifa pacote");
            for (auto [codigo, texto] :
                 {std::pair{"99", "Histórico Bancário Inexistente."},
                  std::pair{"6", "Histórico Bancário não é do tipo 'Crédito'."}}) {
                Fill(h.DBEdit2, codigo);
                ui->ExpectMessage(texto);
                Focus(h.DBEdit3);
                EXPECT_TRUE(h.DBEdit2.Focused()) << codigo;
            }
            Fill(h.DBEdit2, "5");
            Fill(h.DBEdit3, "6");
            Focus(h.DBEdit1);
            Click(h.B_Grava);
        });
        Click(d.b_adiciona);
    });
    auto s = base_.Db().Prepare(
        "SELECT HISTORICO_CORRESPONDENTE, CODIGO_HISTORICO_BANCARIO,"
        " CODIGO_HISTORICO_BANCARIO_DEB, ATUALIZA_EXTRATO FROM"
        " VELTA_FIN.HISTORICO_CONCILIACAO_EXTRATO");
    ASSERT_TRUE(s.Step());
    EXPECT_EQ(std::string(s.TextOf(0)), "TARIFA PACOTE");
    EXPECT_EQ(s.AsDouble(1), 5);
    EXPECT_EQ(s.AsDouble(2), 6);
    EXPECT_EQ(s.AsDouble(3), 1);
}

TEST_F(BancoTelaTest, BarcodeTypesTheirFieldsAndTheCopyToAnotherBank) {
    AlteraBanco(237, [this](TF_Banco_Detalhe& d) {
        TF_TipoCodBar& t = *F_TipoCodBar;
        d.PageControl1.ClickTab(&d.TabTipos);
        ASSERT_TRUE(d.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", rtl::Variant(901.0)));
        ui->ExpectModal("TF_TipoCodBar", [&](ui::Form&) {
            Click(t.Chk_Padrao);
            ui->ExpectMessage(
                "Operação não permitida! Já existe um Tipo de Codigo de Barras "
                "Padrão para este Banco.");
            Click(t.B_Grava);
            Click(t.Chk_Padrao);
            TF_Config_Boleto& c = *F_Config_Boleto;
            ui->ExpectModal("TF_Config_Boleto", [&](ui::Form&) {
                EXPECT_EQ(d.Q_TipoCodBar.FieldByName("ID_TIPO_CODBAR").AsInteger(), 901);
                EXPECT_EQ(t.Q_Config_Boleto.FieldByName("ORDEM").AsInteger(), 1);
                Fill(c.DBEdit2, "valor_documento");
                ui->ExpectMessage("Nome de Campo Inválido!");
                Focus(c.DBEdit4);
                ui->ExpectMessage("Nome de Campo Inválido!");
                Click(c.B_Grava);
                Fill(c.DBEdit2, "VALOR_DOCUMENTO");
                Focus(c.DBEdit4);
                EXPECT_EQ(t.Q_Config_Boleto.FieldByName("DESCRICAO").AsString(), "VALOR_DOCUMENTO");
                Fill(c.DBEdit4, "10");
                Fill(c.DBEdit5, "10");
                Click(c.B_Grava);
            });
            Click(t.bt_Adiciona);
            EXPECT_EQ(t.Q_Config_Boleto.RecordCount(), 1);
            Click(t.B_Grava);
        });
        Click(d.bt_ModificaTpCodBar);
        // The copy: to a code that is no bank nothing is copied.
        ASSERT_TRUE(d.Q_TipoCodBar.Locate("ID_TIPO_CODBAR", rtl::Variant(900.0)));
        for (const char* destino : {"555", "341"}) {
            ui->ExpectModal("TF_Copia_Config_Boleto", [&](ui::Form& f) {
                auto& copia = dynamic_cast<TF_Copia_Config_Boleto&>(f);
                EXPECT_EQ(copia.L_BancoOrigem.Caption(), "237 - Bradesco");
                Fill(copia.edtBanco, destino);
                if (std::string(destino) == "555")
                    ui->ExpectMessage(
                        "Banco Destino informado (555) não encontrado !\rInforme um Banco "
                        "válido!");
                Click(copia.B_OK);
            });
            Click(d.b_copiaTpCodBar);
        }
    });
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.TIPO_CODBAR WHERE CODIGO_BANCO = 341 AND"
                     " NVL(CODIGO_BARRA_PADRAO, 0) = 0"),
              1);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CONFIG_BOLETO WHERE CODIGO_BANCO = 341"), 2);
    EXPECT_EQ(Numero("SELECT COUNT(*) FROM VELTA_FIN.CONFIG_BOLETO WHERE ID_TIPO_CODBAR = 901"), 1);
}

}  // namespace
