// The header's look-up fields: the company (refused when unknown or not
// allowed to the user), the currency index and the requester (refused when
// inactive) filled on leaving, or chosen by the search button and F3; the
// expense contract with its pending value, the open instalment and its due
// date.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class LookupTest : public InboundTest {
protected:
    LookupTest() {
        global.reset(ui::Create<TF_PesquisaGlobal>(nullptr));
        global5.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal = global.get();
        F_PesquisaGlobal5 = global5.get();
    }
    ~LookupTest() override {
        F_PesquisaGlobal = nullptr;
        F_PesquisaGlobal5 = nullptr;
    }
    // The search's first column of every row, and the row whose first
    // column is `escolhe` chosen (and whose second is `segunda`, when given:
    // rows of the same first column come in no set order).
    template <class Dialogo>
    void Escolhe(const char* forma, Dialogo& d, const std::string& escolhe, std::string& listados,
                 const std::string& segunda = {}) {
        ui->ExpectModal(forma, [&d, escolhe, segunda, &listados](ui::Form&) {
            for (d.Query.First(); !d.Query.Eof(); d.Query.Next())
                listados += d.Query.Fields(0).AsString() + " ";
            d.Query.First();
            while (!d.Query.Eof() &&
                   (d.Query.Fields(0).AsString() != escolhe ||
                    (!segunda.empty() && d.Query.Fields(1).AsString() != segunda)))
                d.Query.Next();
            ASSERT_FALSE(d.Query.Eof()) << escolhe << " " << segunda;
            Click(d.B_OK);
        });
    }
    std::string Texto(TF_Nota_Entrada_Detalhe_Novo& d, const char* campo) {
        return d.MainTable->FieldByName(campo).AsString();
    }
    ui::Owned<TF_PesquisaGlobal> global;
    ui::Owned<TF_PesquisaGlobal5> global5;
};

TEST_F(LookupTest, LeavingALookupFieldFillsItsNameOrRefusesTheKey) {
    struct Caso {
        const char* nome;
        ui::DBEdit TF_Nota_Entrada_Detalhe_Novo::*campo;
        const char* digitado;
        const char* mensagem;  // nullptr: none
        const char* coluna;
        const char* esperado;
        const char* corrigido;  // typed after a refusal
    };
    const Caso casos[] = {
        {"empresa", &TF_Nota_Entrada_Detalhe_Novo::DBEdit5, "1", nullptr, "CODIGO_EMPRESA", "1",
         ""},
        {"empresa inexistente", &TF_Nota_Entrada_Detalhe_Novo::DBEdit5, "9999",
         "Empresa não permitida ou não cadastrada!", "CODIGO_EMPRESA", "", "1"},
        {"índice", &TF_Nota_Entrada_Detalhe_Novo::DBEdit31, "13001", nullptr, "DESCRICAO_INDICE",
         "Real", ""},
        {"índice inexistente", &TF_Nota_Entrada_Detalhe_Novo::DBEdit31, "99999", nullptr,
         "DESCRICAO_INDICE", "", ""},
        {"solicitante", &TF_Nota_Entrada_Detalhe_Novo::DBEdit11, "13001", nullptr, "NOME",
         "Paulo Requisitante", ""},
        {"solicitante inexistente", &TF_Nota_Entrada_Detalhe_Novo::DBEdit11, "99999", nullptr,
         "NOME", "", ""},
        {"solicitante inativo", &TF_Nota_Entrada_Detalhe_Novo::DBEdit11, "13002",
         "Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         "NOME", "Rita Afastada", "13001"},
    };
    AbreNota(11001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        d.panel_Solicitante.SetVisible(true);
        for (const Caso& c : casos) {
            SCOPED_TRACE(c.nome);
            if (c.mensagem != nullptr)
                ui->ExpectMessage(c.mensagem);
            ui::DBEdit& campo = d.*c.campo;
            Fill(campo, c.digitado);
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_EQ(Texto(d, c.coluna), c.esperado);
            // A refused key keeps the focus in its field.
            EXPECT_EQ(d.ActiveControl() == &campo, c.mensagem != nullptr);
            EXPECT_EQ(d.MainTable->State(), db::DatasetState::Edit);
            if (c.mensagem != nullptr) {
                Fill(campo, c.corrigido);
                Focus(d.DBEdit_ChaveAcessoNFe);
            }
        }
        EXPECT_FALSE(Texto(d, "RAZAO_SOCIAL_EMPRESA").empty());
        d.Cancela();
    });
}

TEST_F(LookupTest, ACompanyTheUserMayNotUseIsRefused) {
    AbreNota(11001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // The user loses the company once the invoice is open (the list
        // shows only the companies the user may use).
        Exec(
            "INSERT INTO VELTA.USUARIO_EMPRESA (USERNAME, CODIGO_EMPRESA) SELECT USER, 9999 FROM "
            "DUAL");
        d.MainTable->Edit();
        ui->ExpectMessage("Empresa não permitida ou não cadastrada!");
        Fill(d.DBEdit5, "1");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.MainTable->FieldByName("CODIGO_EMPRESA").IsNull());
        d.Cancela();
    });
}

TEST_F(LookupTest, TheSearchButtonsAndF3WriteTheChoiceAndLeaveTheField) {
    AbreNota(11001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        std::string empresas;
        Escolhe("TF_PesquisaGlobal", *global, "1", empresas);
        Click(d.b_empresa);
        EXPECT_EQ(empresas.rfind("1 ", 0), 0u) << empresas;
        EXPECT_FALSE(Texto(d, "RAZAO_SOCIAL_EMPRESA").empty());

        d.panel_Solicitante.SetVisible(true);
        std::string nomes;
        Escolhe("TF_PesquisaGlobal", *global, "Paulo Requisitante", nomes);
        Focus(d.DBEdit11);
        PressKey(d, ui::VK_F3);
        EXPECT_EQ(Texto(d, "CODIGO_FUNCIONARIO"), "13001");
        EXPECT_EQ(Texto(d, "NOME"), "Paulo Requisitante");
        d.Cancela();
    });
}

// The carrier of the transport tab: F3 searches by name and the exit
// copies its plate and name; no carrier (0) empties the name.
TEST_F(LookupTest, TheCarrierIsSearchedAndItsNameAndPlateCopied) {
    AbreNota(11001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        d.tbsTransporte.SetTabVisible(true);
        d.pnlPageControl2.SetVisible(true);
        d.PageControl2.SetActivePage(&d.tbsTransporte);
        std::string transportadoras;
        // The demo's other carrier of that name (7961) has no plate.
        Escolhe("TF_PesquisaGlobal", *global, "Transportes Serra Azul Ltda", transportadoras,
                "11005");
        Focus(d.DBEdit13);
        PressKey(d, ui::VK_F3);
        EXPECT_EQ(Texto(d, "SEQUENCIAL_TRANSPORTADORA"), "11005");
        EXPECT_EQ(Texto(d, "RAZAO_SOCIAL"), "Transportes Serra Azul Ltda");
        EXPECT_EQ(Texto(d, "PLACA_VEICULO"), "SRA1A23");
        Fill(d.DBEdit13, "0");
        Focus(d.DBEdit14);
        EXPECT_EQ(Texto(d, "RAZAO_SOCIAL"), "");
        d.Cancela();
    });
}

TEST_F(LookupTest, TheContractAndItsOpenInstalment) {
    AbreNota(13001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_TRUE(d.grbContratoDespesas.Visible());
        EXPECT_TRUE(d.edtContrato.Enabled());
        d.MainTable->Edit();
        // Only the supplier's contracts with something pending; the value
        // leaves out settled titles and those of other invoices.
        std::string contratos;
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            for (global5->Query.First(); !global5->Query.Eof(); global5->Query.Next())
                contratos += global5->Query.Fields(0).AsString() + "=" +
                             global5->Query.FieldByName("Valor Pendente").AsString() + " ";
            global5->Query.First();
            Click(global5->B_OK);
        });
        Click(d.btnContrato);
        EXPECT_EQ(contratos, "13001=3.000,00 ");
        EXPECT_EQ(Texto(d, "DESCRICAO_CONTRATO"), "Manutenção das câmaras frias");

        std::string parcelas;
        Escolhe("TF_PesquisaGlobal5", *global5, "13001", parcelas);
        Click(d.btnParcela);
        EXPECT_EQ(parcelas, "13002 13001 ");
        EXPECT_EQ(Texto(d, "SEQUENCIAL_TITULO_PAGAR"), "13001");
        EXPECT_EQ(Texto(d, "NUMERO_TITULO"), "CT13001-1");
        EXPECT_EQ(d.MainTable->FieldByName("VALOR_TITULO").AsFloat(), 1500);
        EXPECT_FALSE(d.MainTable->FieldByName("VENCIMENTO_PARCELA").IsNull());
        Focus(d.edtDataVencimento);
        Focus(d.DBEdit_ChaveAcessoNFe);

        // Typed by hand: any supplier's contract with a pending value; an
        // instalment another invoice pays changes nothing.
        struct Caso {
            const char* contrato;
            const char* descricao;
        } const contratosDigitados[] = {{"13002", "Limpeza da sala de desossa"}, {"13003", ""}};
        for (const Caso& c : contratosDigitados) {
            Fill(d.edtContrato, c.contrato);
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_EQ(Texto(d, "DESCRICAO_CONTRATO"), c.descricao) << c.contrato;
        }
        Fill(d.edtContrato, "13001");
        Focus(d.DBEdit_ChaveAcessoNFe);
        d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").Clear();
        Fill(d.edtParcela, "CT13001-3");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(d.MainTable->FieldByName("SEQUENCIAL_TITULO_PAGAR").IsNull());
        Fill(d.edtParcela, "CT13001-2");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_EQ(Texto(d, "SEQUENCIAL_TITULO_PAGAR"), "13002");
        d.Cancela();
    });
}

TEST_F(LookupTest, TheContractRefusals) {
    AbreNota(13001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        d.MainTable->Edit();
        db::Dataset& n = *d.MainTable;
        // An instalment needs its contract.
        n.FieldByName("ID_CONTRATO").Clear();
        ui->ExpectMessage("É necessário informar o contrato!");
        Fill(d.edtParcela, "CT13001-1");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(n.FieldByName("NUMERO_TITULO").IsNull());
        ui->ExpectMessage("É necessário informar o contrato antes de pesquisar a parcela!");
        Click(d.btnParcela);
        // A contract needs the supplier.
        n.FieldByName("CODIGO_FORNECEDOR").Clear();
        ui->ExpectMessage("É necessário informar o fornecedor!");
        Fill(d.edtContrato, "13001");
        Focus(d.DBEdit_ChaveAcessoNFe);
        EXPECT_TRUE(n.FieldByName("ID_CONTRATO").IsNull());
        // The due date may not be before the entry, nor empty.
        const char* const data =
            "Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da "
            "parcela do título do contrato!";
        for (const double dias : {-1.0, 0.0, 1.0}) {
            SCOPED_TRACE(dias);
            const db::Field& entrada = n.FieldByName("DATA_ENTRADA");
            if (dias == 0)
                n.FieldByName("VENCIMENTO_PARCELA").Clear();
            else
                n.FieldByName("VENCIMENTO_PARCELA").SetAsDateTime(entrada.AsDateTime() + dias);
            if (dias <= 0)
                ui->ExpectMessage(data);
            Focus(d.edtDataVencimento);
            Focus(d.DBEdit_ChaveAcessoNFe);
            EXPECT_EQ(d.ActiveControl() == &d.edtDataVencimento, dias <= 0);
        }
        d.Cancela();
    });
}

}  // namespace
