// The load detail's remittance on behalf of an acquirer (the sale keys, the
// closing and its undo) and the items without reader of the branch "OUTR".

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "DetalheFixture.h"
#include "framework/global/Lookups.h"
#include "platform/db/Statement.h"
#include "platform/db/dialect/Translator.h"
#include "support/db/ServerDatabases.h"

using namespace velta;
using namespace velta::test;

namespace {

// Access keys of the published samples: issuers 34.128.745/0001-52 and
// 75.335.849/0001-15.
const std::string kChaveA = "35180834128745000152550010000474281920007498";
const std::string kChaveB = "26180875335849000115550010000016871192213331";

class ContaOrdemTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        Exec(
            "INSERT INTO VELTA_VEN.CATEGORIA_PEDIDO (SEQUENCIAL_CATEGORIA_PEDIDO, DESCRICAO, "
            "EXIGIR_CHAVE_ADIQUIRENTE_ROMAN) VALUES (2, 'Conta e Ordem', 1)");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES "
            "(501, 'Adquirente A', '34.128.745/0001-52')");
        Exec(
            "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, CGC) VALUES "
            "(502, 'Adquirente B', '75.335.849/0001-15')");
        Exec(
            "UPDATE VELTA_VEN.PEDIDO SET SEQUENCIAL_CATEGORIA_PEDIDO = 2, "
            "CODIGO_CLIENTE_REMESSA = 501 WHERE SEQUENCIAL_PEDIDO = 3001");
        Pedido(3002, kRomaneio, "A",
               "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 2, CODIGO_CLIENTE_REMESSA = "
               "502");
        Pedido(3003, kRomaneio, "C", "CODIGO_CLIENTE = 500, SEQUENCIAL_CATEGORIA_PEDIDO = 2");
        // The remittance invoices of the two orders, not yet sent.
        Nota(9001, 3001, kRomaneio, "G", "G");
        Nota(9002, 3002, kRomaneio, "G", "G");
        // The acquirers' sale invoices.
        for (auto [id, chave] : {std::pair{9101, kChaveA}, std::pair{9102, kChaveB}})
            Exec(
                "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CHAVE_ACESSO, SITUACAO) "
                "VALUES (" +
                std::to_string(id) + ", '" + chave + "', 'A')");
    }
    // The first column of every row, joined by ",".
    std::string Lista(const std::string& sql) {
        db::Statement s = Db().Prepare(sql);
        s.Bind(db::Params());
        std::string lista;
        while (s.Step())
            lista += (lista.empty() ? "" : ",") + rtl::VarToStr(s.Value(0));
        s.Reset();
        return lista;
    }
    std::string Chaves() {
        return Lista(
            "SELECT SEQUENCIAL_PEDIDO || ':' || NVL(CHAVE_ACESSO_NOTA_VENDA, '-') FROM "
            "VELTA_VEN.NOTA_VENDA_ADQUIRENTE WHERE SEQUENCIAL_ROMANEIO = 300 ORDER BY 1");
    }
    std::string Referencias() {
        return Scalar(
                   "SELECT COUNT(1) || '/' || NVL(SUM(ID_NOTA_FISCAL_REFERENCIADA), 0) FROM "
                   "VELTA_MAT.NOTA_SAIDA_DOCUMENTOS")
            .AsString();
    }
    void Chave(TF_Faturamento_Detalhe_Romaneio& d, int pedido, const std::string& chave) {
        db::Query& q = d.Q_NotaVendaAdquirente;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_PEDIDO", pedido));
        q.Edit();
        q.FieldByName("CHAVE_ACESSO_NOTA_VENDA").SetAsString(chave);
        q.Post();
    }
    rtl::Variant Fechamento() {
        return Scalar(
            "SELECT DATA_FECHAMENTO_REMESSA FROM VELTA_VEN.ROMANEIO WHERE "
            "SEQUENCIAL_ROMANEIO = 300");
    }
    void Fecha(TF_Faturamento_Detalhe_Romaneio& d, const std::string& mensagem) {
        ui->ExpectMessage("Confirma o fechamento da Remessa por Conta e Ordem desse romaneio?")
            .Answer(ui::mrYes);
        if (!mensagem.empty())
            ui->ExpectMessage(mensagem);
        d.b_FecharRemessa.Click();
    }
};

TEST_F(ContaOrdemTest, RowsAreMadeOncePerOpenOrderAndKeysAreStoredAsTheirDigits) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.tabRemessaContaOrdem.TabVisible());
        EXPECT_EQ(Chaves(), "3001:-,3002:-");
        d.AtivaRemessaContaOrdem();
        EXPECT_EQ(Chaves(), "3001:-,3002:-");
        EXPECT_TRUE(d.b_FecharRemessa.Enabled());
        EXPECT_EQ(d.b_FecharRemessa.Caption(), "Fechar");
        Chave(d, 3001, "35-1808-34.128.745/0001-52-55-001-000047428-192000749-8");
        Chave(d, 3002, kChaveB);
        EXPECT_EQ(Chaves(), "3001:" + kChaveA + ",3002:" + kChaveB);
        Chave(d, 3002, " -./ ");
        EXPECT_EQ(Chaves(), "3001:" + kChaveA + ",3002:-");
        // Rows never come or go from the grid.
        EXPECT_THROW(d.Q_NotaVendaAdquirente.Append(), rtl::EAbort);
        EXPECT_THROW(d.Q_NotaVendaAdquirente.Delete(), rtl::EAbort);
        d.B_Sair.Click();
    });
}

TEST_F(ContaOrdemTest, ARefusedRowUndoesTheEarlierRowsOfTheClosing) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        Chave(d, 3001, kChaveA);
        Fecha(d,
              "É necessário informar a chave de acesso para todos os pedidos na Remessa por "
              "Conta e Ordem!");
        // Row 2 names the issuer of row 1's key: its remittance client differs.
        Chave(d, 3002, kChaveA);
        Fecha(d, "CNPJ/CPF da Chave de Acesso " + kChaveA +
                     " não confere com o CNPJ/CPF do cliente do Pedido 3002!");
        EXPECT_EQ(Referencias(), "0/0");
        EXPECT_TRUE(Fechamento().IsNull());
        EXPECT_TRUE(Scalar("SELECT DATA_GERACAO_NFE FROM VELTA_NFE.NOTA_FISCAL WHERE "
                           "ID_NOTA_FISCAL = 9001")
                        .IsNull());
        // A key of the right issuer whose sale invoice is not in the system.
        Exec("DELETE FROM VELTA_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = 9102");
        Chave(d, 3002, kChaveB);
        Fecha(d, "Não foi encontrado uma Nota Fiscal com a chave de acesso " + kChaveB +
                     " para ser referenciada!");
        EXPECT_EQ(Referencias(), "0/0");
        // An order cancelled after its row was made.
        Exec("UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'R' WHERE SEQUENCIAL_PEDIDO = 3001");
        Fecha(d, "O Pedido 3001 está com situação CANCELADO!");
        EXPECT_EQ(d.b_FecharRemessa.Caption(), "Fechar");
        d.B_Sair.Click();
    });
}

TEST_F(ContaOrdemTest, ClosingReferencesTheSaleInvoicesAndUndoTakesOnlyTheLoadsBack) {
    // Another invoice referencing the same key stays through the undo.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_SAIDA_DOCUMENTOS (ID_NOTA_SAIDA_DOCUMENTOS, "
        "SEQUENCIAL_NOTA_SAIDA, CHAVE_ACESSO) VALUES (99999, 7777, '" +
        kChaveA + "')");
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        Chave(d, 3001, kChaveA);
        Chave(d, 3002, kChaveB);
        Fecha(d, "");
        EXPECT_EQ(Lista("SELECT SEQUENCIAL_NOTA_SAIDA || '>' || ID_NOTA_FISCAL_REFERENCIADA "
                        "FROM VELTA_MAT.NOTA_SAIDA_DOCUMENTOS WHERE SEQUENCIAL_NOTA_SAIDA <> 7777 "
                        "ORDER BY 1"),
                  "9001>9101,9002>9102");
        EXPECT_EQ(Scalar("SELECT COUNT(DATA_GERACAO_NFE) FROM VELTA_NFE.NOTA_FISCAL WHERE "
                         "ID_NOTA_FISCAL IN (9001, 9002)")
                      .AsInteger(),
                  2);
        EXPECT_FALSE(Fechamento().IsNull());
        EXPECT_EQ(Scalar("SELECT USUARIO_FECHAMENTO_REMESSA FROM VELTA_VEN.ROMANEIO WHERE "
                         "SEQUENCIAL_ROMANEIO = 300")
                      .AsString(),
                  UsuarioBanco());
        EXPECT_EQ(d.b_FecharRemessa.Caption(), "Desfazer Fechar");
        EXPECT_EQ(d.b_FecharRemessa.Hint(), "Desfazer Fechamento Remessa");
        EXPECT_FALSE(
            d.view_NotaVendaAdquirente.ColumnByFieldName("CHAVE_ACESSO_NOTA_VENDA")->Editing());

        ui->ExpectMessage(
              "Deseja desfazer o fechamento da Remessa por Conta e Ordem desse romaneio?")
            .Answer(ui::mrYes);
        d.b_FecharRemessa.Click();
        EXPECT_EQ(Referencias(), "1/0");
        EXPECT_TRUE(Fechamento().IsNull());
        EXPECT_EQ(d.b_FecharRemessa.Caption(), "Fechar");
        EXPECT_TRUE(
            d.view_NotaVendaAdquirente.ColumnByFieldName("CHAVE_ACESSO_NOTA_VENDA")->Editing());
        // The load row shows the stamps; they are already stored.
        ui->ExpectMessage("Dados alterados. Deseja gravar o registro?").Answer(ui::mrNo);
        d.B_Sair.Click();
    });
}

// The closing finds each sale invoice by its key through the key's index,
// not by a pass over every invoice the plant issued.
TEST_F(ContaOrdemTest, TheClosingFindsTheSaleInvoiceByItsKeyThroughAnIndex) {
    if (velta::testing::OnServer())
        GTEST_SKIP() << "the embedded engine's query plans (EXPLAIN QUERY PLAN of the file)";
    const db::dialect::Translation t = db::dialect::Translate(
        "SELECT ID_NOTA_FISCAL FROM VELTA_NFE.NOTA_FISCAL WHERE CHAVE_ACESSO = :CHAVE", nullptr);
    sqlite3_stmt* plano = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(Db().Handle(), ("EXPLAIN QUERY PLAN " + t.sql).c_str(), -1, &plano,
                                 nullptr),
              SQLITE_OK);
    std::string passos;
    while (sqlite3_step(plano) == SQLITE_ROW)
        passos += reinterpret_cast<const char*>(sqlite3_column_text(plano, 3)) + std::string("\n");
    sqlite3_finalize(plano);
    EXPECT_NE(passos.find("IX_NOTA_FISCAL_CHAVE_ACESSO (CHAVE_ACESSO=?)"), std::string::npos)
        << passos;
}

class SemLeitorOutrTest : public DetalheTest {
protected:
    void SetUp() override {
        DetalheTest::SetUp();
        Exec("UPDATE VELTA_FIS.EMPRESA SET RAMO_ATIVIDADE = 'OUTR' WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_VEN.EMBALAGEM (ID_EMBALAGEM, DESCRICAO, PESO) VALUES (1, 'Caixa', "
            "0.5)");
        Exec("UPDATE VELTA_VEN.PRODUTO SET ID_EMBALAGEM = 1 WHERE SEQUENCIAL_PRODUTO = 200");
        Exec(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 1, EXPEDIDO = 0 WHERE "
            "SEQUENCIAL_ITEM_PEDIDO = 30012");
    }
    std::string Item(int item) {
        return Scalar(
                   "SELECT QUANTIDADE_EXPEDIDO || ' ' || TO_CHAR(QUANTIDADE_PESO, 'FM990.000') "
                   "|| ' ' || TO_CHAR(QUANTIDADE_PESO_BRUTO, 'FM990.000') || ' ' || "
                   "QUANTIDADE_FATURAR FROM VELTA_VEN.ITEM_PEDIDO WHERE "
                   "SEQUENCIAL_ITEM_PEDIDO = " +
                   std::to_string(item))
            .AsString();
    }
    static void Digita(TF_Faturamento_Detalhe_Romaneio& d, int item, double quantidade,
                       double peso) {
        db::Query& q = d.Q_ItensSemLeitorLomberica;
        ASSERT_TRUE(q.Locate("SEQUENCIAL_ITEM_PEDIDO", item));
        q.Edit();
        q.FieldByName("QUANTIDADE_EXPEDIDA").SetAsFloat(quantidade);
        q.FieldByName("PESO_BRUTO").SetAsFloat(peso);
        q.Post();
    }
};

TEST_F(SemLeitorOutrTest, TypedItemsStoreNetAndGrossWeightAndTheOrderShipsWithAllItems) {
    Detalhe([this](TF_Faturamento_Detalhe_Romaneio& d) {
        EXPECT_TRUE(d.TabPedidoSemLeitorLomberica.TabVisible());
        EXPECT_FALSE(d.TabPedidoSemLeitor.TabVisible());
        // 10 boxes of 0.5 kg packaging typed with 120 kg.
        Digita(d, kItemCaixa, 10, 120);
        EXPECT_EQ(Item(kItemCaixa), "10 115.000 120.000 10");
        EXPECT_EQ(d.Q_ItensSemLeitorLomberica.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsInteger(),
                  kItemCaixa);
        // No weight: the quantity is the net and gross weight.
        Digita(d, kItemOsso, 7, 0);
        EXPECT_EQ(Item(kItemOsso), "7 7.000 7.000 7");
        // One item of the order is not flagged shipped.
        EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3001")
                      .AsInteger(),
                  0);
        Exec("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 WHERE SEQUENCIAL_ITEM_PEDIDO = 30012");
        Digita(d, kItemOsso, 8, 0);
        EXPECT_EQ(Scalar("SELECT EXPEDIDO FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = 3001")
                      .AsInteger(),
                  1);
        // No quantity is refused and nothing is written.
        ui->ExpectMessage(
            "Atenção! Quantidade não pode ser menor ou igual a zero. Por favor, verifique!");
        EXPECT_THROW(Digita(d, kItemOsso, 0, 50), rtl::EAbort);
        d.Q_ItensSemLeitorLomberica.Cancel();
        EXPECT_EQ(Item(kItemOsso), "8 8.000 8.000 8");
        d.B_Sair.Click();
    });
}

}  // namespace
