// The commission settlement an inbound invoice pays: the search lists the
// supplier's open settlements from the configured start; a typed key that
// is unknown, paid by another invoice, too old, of another kind or of
// another supplier is cleared with its warning, and the action goes on.

#include <gtest/gtest.h>

#include <string>

#include "InboundFixture.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "platform/db/dataset/Field.h"

using namespace velta;
using namespace velta::test;

namespace {

class SettlementTest : public InboundTest {
protected:
    SettlementTest() {
        dialogo.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
        F_PesquisaGlobal5 = dialogo.get();
    }
    ~SettlementTest() override { F_PesquisaGlobal5 = nullptr; }
    // The keys the search lists (its fourth column); the first is chosen.
    std::string Pesquisa(ui::Control& botao) {
        std::string chaves;
        ui->ExpectModal("TF_PesquisaGlobal5", [&](ui::Form&) {
            for (dialogo->Query.First(); !dialogo->Query.Eof(); dialogo->Query.Next())
                chaves += dialogo->Query.Fields(3).AsString() + " ";
            dialogo->Query.First();
            Click(dialogo->B_OK);
        });
        Click(botao);
        return chaves;
    }
    ui::Owned<TF_PesquisaGlobal5> dialogo;
};

const char* const kOutroFornecedorAgente =
    "Fornecedor informado na nota diferente do representante informado no fechamento da "
    "comissão!";
const char* const kAgenteInvalido =
    "Comissão de Fechamento inválida ou não foi fechada a comissão!";
const char* const kFreteNaoLocalizado =
    "Código de Fechamento não Localizado!\rVerifique se o Frete Compra foi fechado ou \rSe este "
    "fechamento já foi relacionado a um outra Nota Entrada ou \rSe está setado a Data de Início "
    "do Processo de Fechamento de Frete Compra no Config do Sistema ou \rSe a Espécie de "
    "Comissão de Fechamento está configurada para gerar título a pagar!";

TEST_F(SettlementTest, ASettlementIsChosenOrItsKeyRefused) {
    struct Caso {
        double nota;
        const char* digitado;
        const char* mensagem;  // nullptr: taken
    };
    const Caso casos[] = {
        {13003, "13001", nullptr},
        {13003, "13002", kAgenteInvalido},  // paid by invoice 13002
        {13003, "13004", kAgenteInvalido},  // before the configured start
        {13003, "99999", kAgenteInvalido},
        {13003, "13003", kOutroFornecedorAgente},
        {13004, "13001", nullptr},
        {13004, "13002", kFreteNaoLocalizado},  // a purchase commission
        {13004, "13003", kFreteNaoLocalizado},  // its species raises a title
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.digitado) + " on " + std::to_string(c.nota));
        AbreNota(c.nota, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            const bool agente = c.nota == 13003;
            ui::DBEdit& campo = agente ? d.DBContaCorrente : d.DBE_ComissaoEntidade;
            EXPECT_TRUE(campo.Parent()->Visible());
            d.MainTable->Edit();
            if (c.mensagem != nullptr)
                ui->ExpectMessage(c.mensagem);
            Fill(campo, c.digitado);
            Focus(d.DBEdit_ChaveAcessoNFe);
            const db::Field& chave = d.MainTable->FieldByName(campo.DataField());
            EXPECT_EQ(chave.IsNull(), c.mensagem != nullptr);
            // The refusal does not stop the action: the focus goes on.
            EXPECT_EQ(d.ActiveControl(), &d.DBEdit_ChaveAcessoNFe);
            d.Cancela();
        });
    }
}

TEST_F(SettlementTest, TheSearchListsTheSuppliersOpenSettlements) {
    AbreNota(13003, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.Pnl_FechamentoComissaEntidade.Visible());
        d.MainTable->Edit();
        EXPECT_EQ(Pesquisa(d.SbtContaCorrente), "13001 ");
        EXPECT_EQ(d.MainTable->FieldByName("ID_CONTA_CORRENTE_AGENTE").AsString(), "13001");
        // Typing another supplier leaves the settlement.
        Fill(d.DBEdit1, "11002");
        EXPECT_TRUE(d.MainTable->FieldByName("ID_CONTA_CORRENTE_AGENTE").IsNull());
        d.MainTable->FieldByName("CODIGO_FORNECEDOR").Clear();
        ui->ExpectMessage("Informe o Fornecedor!");
        Click(d.SbtContaCorrente);
        d.Cancela();
    });
    AbreNota(13004, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.PnlContaCorrente.Visible());
        EXPECT_EQ(d.Lb_ComissaoEntidade.Caption(), "Fechamento Frete Compra");
        d.MainTable->Edit();
        EXPECT_EQ(Pesquisa(d.b_comissaoentidade), "13001 ");
        EXPECT_EQ(d.MainTable->FieldByName("ID_CONTA_CORRENTE_ENTIDADE").AsString(), "13001");
        d.Cancela();
    });
}

}  // namespace
