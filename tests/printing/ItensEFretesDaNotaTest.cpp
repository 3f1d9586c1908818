// What the invoiced-notes screen reads for the item area of a note (the
// order's delivery place, the export description of a client abroad) and
// its freight-bill button with the choice dialog.

#include <gtest/gtest.h>

#include "NotasFixture.h"
#include "billing/invoiced_notes/TF_Nota_Faturada_CTRC.h"

using namespace velta;
using namespace velta::test;

namespace {

class ItensEFretesDaNotaTest : public NotasTest {
protected:
    // "TIPO:text" of each row of an item query of note `nota`.
    std::string Linhas(db::Query& q, int nota, const std::string& coluna) {
        q.Close();
        q.ParamByName("SEQUENCIAL_NOTA_SAIDA").SetAsFloat(nota);
        q.Open();
        std::string s;
        for (q.First(); !q.Eof(); q.Next())
            s += (q.FindField("TIPO") ? q.FieldByName("TIPO").AsString() + ":" : std::string()) +
                 q.FieldByName(coluna).AsString() + "|";
        return s;
    }
    void FreteCTRC(int id, int nota) {
        Exec(
            "INSERT INTO VELTA_PEC.FRETE_CTRC (ID_FRETE_CTRC, SEQUENCIAL_NOTA_SAIDA, SITUACAO, "
            "NUMERO_CTRC, CODIGO_EMPRESA, DATA_EMISSAO) VALUES (" +
            std::to_string(id) + ", " + std::to_string(nota) + ", 'P', " + std::to_string(id) +
            ", 1, TO_DATE('02/12/2026', 'DD/MM/YYYY'))");
    }
    TF_Nota_Faturada& Reabre() {
        F_Nota_Faturada->Close();
        F_Nota_Faturada->Show();
        return *F_Nota_Faturada;
    }
};

TEST_F(ItensEFretesDaNotaTest, LocalDeEntregaDoPedidoNaAreaDosItens) {
    NotaGerada(4001, 3001, 2);
    NotaGerada(4002, 3002, 1);
    Exec(
        "INSERT INTO VELTA_VEN.LOCAL_ENTREGA (SEQUENCIAL_LOCAL_ENTREGA, CODIGO_CLIENTE, NOME, "
        "ENDERECO, NUMERO, BAIRRO, CIDADE, CEP, UF) VALUES (9, 10, 'Filial Centro', 'Rua Sete', "
        "'45', 'Vila Nova', 'Campinas', '13010-100', 'SP')");
    Exec("UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_LOCAL_ENTREGA = 9 WHERE SEQUENCIAL_PEDIDO = 3001");
    Exec("UPDATE VELTA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = 'ENTREGAR NO LOCAL ABAIXO'");
    TF_Nota_Faturada& f = AbreNotas();
    const std::string local =
        "7:ENTREGAR NO LOCAL ABAIXO|8:Local de Entrega: Filial Centro Endereco: Rua Sete 45|"
        "9:Bairro: Vila Nova Cidade: Campinas Cep: 13010-100 UF: SP|";
    EXPECT_EQ(Linhas(f.Q_Item_Nota_Frig, 4001, "OBSERVACAO_CORPO"), "1:|1:|" + local);
    EXPECT_EQ(f.Q_Item_Nota_Frig.FieldByName("QUANTIDADE_REGISTROS").AsInteger(), 5);
    // An order without a delivery place has none of these lines.
    EXPECT_EQ(Linhas(f.Q_Item_Nota_Frig, 4002, "OBSERVACAO_CORPO"), "1:|");

    // The form prints them in the item area, under the products.
    registro->ligaPreview = true;
    Seleciona({4001});
    Click(f.b_imprime_nota);
    ASSERT_EQ(registro->previews, 1);
    const std::string& pagina = registro->paginas.back();
    const auto produto = pagina.find("CORTE BOVINO 2");
    const auto lugar = pagina.find("Local de Entrega: Filial Centro Endereco: Rua Sete 45");
    ASSERT_NE(produto, std::string::npos);
    ASSERT_NE(lugar, std::string::npos);
    EXPECT_LT(produto, lugar);
    EXPECT_NE(pagina.find("ENTREGAR NO LOCAL ABAIXO"), std::string::npos);

    // Without the company's note only the place itself.
    Exec("UPDATE VELTA_VEN.PARAMETROS SET OBSERVACAO_LOCAL_ENTREGA = NULL");
    EXPECT_EQ(Linhas(f.Q_Item_Nota_Frig, 4001, "OBSERVACAO_CORPO"),
              "1:|1:|" + local.substr(local.find("8:")));
}

TEST_F(ItensEFretesDaNotaTest, ClienteDoExteriorLeADescricaoDeExportacao) {
    NotaGerada(4001, 3001, 2);
    Exec(
        "UPDATE VELTA_VEN.PRODUTO SET DESCRICAO_FATURAMENTO = 'CONTRAFILE BOVINO', "
        "DESCRICAO_EXPORTACAO = 'BEEF STRIPLOIN' WHERE SEQUENCIAL_PRODUTO = 1");
    Exec(
        "INSERT INTO VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE (ID_ITEM_SAIDA_PRODUTO_LOTE, "
        "SEQUENCIAL_ITEM_SAIDA_PRODUTO, LOTE, PESO) VALUES (1, 400101, 'L1', 4), "
        "(2, 400101, 'L2', 5.5)");
    TF_Nota_Faturada& f = AbreNotas();
    // The product without a billing description shows its own.
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "DESCRICAO"),
              "CONTRAFILE BOVINO|CORTE BOVINO 2 RESFRIADO|");
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "ALIQUOTA_ICMS"), "12|12|");
    // Net weight: the item's batches, the total that weight at the unit
    // value; an item without batches keeps its own weight and value.
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "PESO_LIQUIDO"), "9,5|10|");
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "TOTAL_ITEM"), "118,75|125|");
    // The lines add up to the products' total the layouts print.
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "TOTAL_PRODUTOS"), "243,75|243,75|");

    Exec("UPDATE VELTA_FIN.CLIENTE SET UF = 'EX' WHERE CODIGO_CLIENTE = 10");
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "DESCRICAO"), "BEEF STRIPLOIN|CORTE BOVINO 2 RESFRIADO|");
    // No ICMS group row for a client abroad: rate 0.
    EXPECT_EQ(Linhas(f.Q_Item_Nota, 4001, "ALIQUOTA_ICMS"), "0|0|");
}

TEST_F(ItensEFretesDaNotaTest, BotaoDeConhecimentosDeFreteEDialogoDeOpcoes) {
    NotaGerada(4001, 3001, 1);
    NotaGerada(4002, 3002, 1);
    NotaGerada(4003, 3003, 1, 0, "C");
    TF_Nota_Faturada& f = AbreNotas();
    // Neither the freight export nor an own carrier: no button.
    EXPECT_FALSE(f.b_Exportacao_Frete.Visible());

    // The load's carrier is a transport company of the group.
    Empresa(2, "Transportes Rápido Sul", "TRAN");
    Exec("UPDATE VELTA_FIS.EMPRESA SET CGC = '44555666000181' WHERE CODIGO_EMPRESA = 2");
    Reabre();
    ASSERT_TRUE(f.b_Exportacao_Frete.Visible());
    EXPECT_EQ(f.b_Exportacao_Frete.Caption(), "Gerar CTRC");

    // The freight export configured, every note not cancelled with its bill.
    Exec("DELETE FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = 2");
    Exec("UPDATE VELTA.CONFIG_VELTA SET EXPORTACAO_FRETE = 1");
    FreteCTRC(71, 4001);
    Reabre();
    ASSERT_TRUE(f.b_Exportacao_Frete.Visible());
    EXPECT_EQ(f.b_Exportacao_Frete.Caption(), "Gerar CTRC");
    FreteCTRC(72, 4002);
    Reabre();
    EXPECT_EQ(f.b_Exportacao_Frete.Caption(), "CTRC");
    ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(4003)));
    EXPECT_FALSE(f.b_Exportacao_Frete.Enabled());
    ASSERT_TRUE(f.Q_Nota_Fiscal.Locate("SEQUENCIAL_NOTA_SAIDA", rtl::Variant(4001)));
    EXPECT_TRUE(f.b_Exportacao_Frete.Enabled());

    f.DBGrid1.ClearSelection();
    ui->ExpectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    Click(f.b_Exportacao_Frete);

    // Editing (the default) reads the load's freight bills, then names the
    // freight-bill list, which this version does not have.
    Seleciona({4001});
    int bills = -1;
    ui->ExpectModal("TF_Nota_Faturada_CTRC", [&](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Faturada_CTRC&>(form);
        EXPECT_EQ(d.Caption(), "Opções");
        EXPECT_EQ(d.cxRadioGroup1.ItemIndex(), TF_Nota_Faturada_CTRC::EditarCTRC);
        Click(d.SpeedButton2);
        bills = d.Q_FreteCTRC.RecordCount();
    });
    ui->ExpectMessage(
        "A lista de conhecimentos de frete (TF_Fretes_CTRC) não está disponível nesta versão.");
    Click(f.b_Exportacao_Frete);
    EXPECT_EQ(bills, 2);
    EXPECT_EQ(F_Nota_Faturada_CTRC, nullptr);

    ui->ExpectModal("TF_Nota_Faturada_CTRC", [&](ui::Form& form) {
        auto& d = static_cast<TF_Nota_Faturada_CTRC&>(form);
        d.cxRadioGroup1.SetItemIndex(TF_Nota_Faturada_CTRC::GerarCTRC);
        Click(d.SpeedButton2);
    });
    ui->ExpectMessage(
        "A geração de conhecimentos de frete (TF_GerarFrete) não está disponível nesta versão.");
    Click(f.b_Exportacao_Frete);

    // A note without its bill again: the button generates at once.
    Exec("DELETE FROM VELTA_PEC.FRETE_CTRC WHERE ID_FRETE_CTRC = 72");
    Reabre();
    ASSERT_EQ(f.b_Exportacao_Frete.Caption(), "Gerar CTRC");
    Seleciona({4002});
    ui->ExpectMessage(
        "A geração de conhecimentos de frete (TF_GerarFrete) não está disponível nesta versão.");
    Click(f.b_Exportacao_Frete);
}

}  // namespace
