// The legacy import's save: one transaction writes the header, items,
// links, conversions, DE-PARA rows, titles and the whole XML; the checks
// refuse in order with their texts and write nothing; a failing write at
// any table, or a commit the database refuses, leaves nothing of the save
// (and no success is told) and the screen keeps its data; inside
// a caller's transaction the save is a savepoint of it.

#include <gtest/gtest.h>

#include "LegadoFixture.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "support/db/WriteRefusals.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kContagensLegado[] = {"VELTA_MAT.NOTA_ENTRADA",
                                        "VELTA_MAT.ITEM_ENTRADA",
                                        "VELTA_MAT.MATERIAL_FORNECEDOR",
                                        "VELTA_MAT.CONVERSAO_UNIDADE",
                                        "VELTA_MAT.DEPARA_NATUREZA_OPERACAO",
                                        "VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA",
                                        "VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI",
                                        "VELTA_MAT.DEPARA_ST_PIS_COFINS",
                                        "VELTA_FIN.TITULO_PAGAR",
                                        "VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS",
                                        "VELTA_MAT.PARAMETRO_IMPORT_XML_CTE",
                                        "VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA"};

class GravacaoLegadoTest : public LegadoTest {
public:
    using LegadoTest::Exec;
    std::string Estado() {
        std::string e;
        for (const char* t : kContagensLegado)
            e += std::string(t) + "=" +
                 std::to_string(Conta(std::string("SELECT COUNT(*) FROM ") + t)) + " ";
        e += "fatores=" + rtl::VarToStr(Scalar("SELECT SUM(FATOR_CONVERSAO) FROM "
                                               "VELTA_MAT.CONVERSAO_UNIDADE"));
        return e;
    }
    void Edita(const char* campoBusca, const std::string& valor, const char* campo,
               const rtl::Variant& novo) {
        db::MemTable& t = LinhaLegada(*legado_, campoBusca, valor);
        t.Edit();
        t.FieldByName(campo).SetValue(novo);
        t.Post();
    }
    // The CT-e 1.04 loaded in category 43001 on 25/01/2012, both freight
    // lines mapped by hand to the freight material.
    TF_Nota_Entrada_DE_PARA_Produtos& CteLegadoMapeado() {
        auto& f = Abre(DocumentoLegado("cte_v1.04.xml"), true);
        Categoria(f, "25/01/2012", "43001");
        for (const char* linha : {"FRETE PESO", "PEDAGIO"}) {
            Edita("ProdutoDescricao", linha, "ProdutoPara", rtl::Variant(std::string("43002")));
            Edita("ProdutoDescricao", linha, "CofinsPara", rtl::Variant(std::string("50")));
            Edita("ProdutoDescricao", linha, "FatorConversao", rtl::Variant(1.0));
        }
        return f;
    }

protected:
    double Numero(const std::string& sql) { return Scalar(sql).AsFloat(); }
};

TEST_F(GravacaoLegadoTest, TheMappedNFeBecomesOneInvoiceWithEverythingInOneTransaction) {
    auto& f = NfeLegadaMapeada();
    origem_.ChaveAcesso = "35120334128745000152550010000012341432187654";
    ui->ExpectMessage("Dados Importados com sucesso.");
    EXPECT_EQ(Grava(f), "");
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(origem_.ChaveAcesso, "");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE SITUACAO = 'A' AND "
                    "IMPORTADA = 1 AND CONFERIDA = 'N' AND CODIGO_FORNECEDOR = 43001 AND "
                    "CODIGO_CLIENTE IS NULL AND ESPECIE = 'NFe' AND TIPO_FRETE = 'F' AND "
                    "NOTA_ENTRADA = '1234' AND ORIGEM = 'M' AND CHAVE_ACESSO_NFE = "
                    "'35120334128745000152550010000012341432187654'"),
              1);
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR_TOTAL FROM VELTA_MAT.NOTA_ENTRADA"), 1234.56);
    EXPECT_DOUBLE_EQ(Numero("SELECT PESO_BRUTO FROM VELTA_MAT.NOTA_ENTRADA"), 31.5);
    EXPECT_EQ(rtl::VarToStr(Scalar("SELECT ARQUIVO_XML FROM VELTA_MAT.NOTA_ENTRADA")),
              f.XMLDocument1.Texto());
    // Lines of one material: one item of 15 at 10,00 with the second line's rates.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA"), 2);
    EXPECT_DOUBLE_EQ(Numero("SELECT QUANTIDADE FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                            "CODIGO_MATERIAL = 43001"),
                     15);
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR_TOTAL FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                            "CODIGO_MATERIAL = 43001"),
                     150);
    EXPECT_DOUBLE_EQ(Numero("SELECT VALOR_UNITARIO_ITEM FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                            "CODIGO_MATERIAL = 43001"),
                     10);
    EXPECT_DOUBLE_EQ(Numero("SELECT ICMS FROM VELTA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = "
                            "43001"),
                     12);
    EXPECT_DOUBLE_EQ(Numero("SELECT IPI FROM VELTA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = "
                            "43001"),
                     4);
    // Goods 150 less the credited IPI 6,00, ICMS 18,00, PIS 2,48 and COFINS 11,40.
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                       "CODIGO_MATERIAL = 43001"),
                112.12 / 15, 1e-9);
    // The last material's group is written first, with the smaller key; no
    // credit: its cost is the goods and freight, its bases fall back.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA A JOIN VELTA_MAT.ITEM_ENTRADA "
                    "B ON A.SEQUENCIAL_ITEM_ENTRADA < B.SEQUENCIAL_ITEM_ENTRADA WHERE "
                    "A.CODIGO_MATERIAL = 44001 AND B.CODIGO_MATERIAL = 43001"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA WHERE CODIGO_MATERIAL = 44001 "
                    "AND QUANTIDADE = 1 AND QUANTIDADE_CONVERSAO = 3 AND CREDITA_ICMS = 0 AND "
                    "CREDITA_IPI = 0 AND CREDITA_PIS = 0 AND BASE_CALCULO_ICMS = 1094.56 AND "
                    "BASE_CALCULO_IPI = 1084.56"),
              1);
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                       "CODIGO_MATERIAL = 44001"),
                1094.56, 1e-9);
    // What the next import finds: the codes as given, the DE-PARA pairs.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.MATERIAL_FORNECEDOR"), 2);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE "
                    "CODIGO_SITUACAO_IPI_DE = '050' AND CODIGO_SITUACAO_IPI_PARA = '000'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_ST_PIS_COFINS WHERE "
                    "CODIGO_ST_PIS_COFINS_DE = '01' AND CODIGO_ST_PIS_COFINS_PARA = '50'"),
              1);
    EXPECT_DOUBLE_EQ(Numero("SELECT FATOR_CONVERSAO FROM VELTA_MAT.CONVERSAO_UNIDADE WHERE "
                            "CODIGO_MATERIAL = 43001 AND UNIDADE_MEDIDA_CONVERSAO = 'KG'"),
                     1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_FIN.TITULO_PAGAR WHERE NUMERO_TITULO = "
                    "'1234-1' AND VALOR = 1234.56 AND CODIGO_FORNECEDOR = 43001 AND ORIGEM = 'M'"),
              1);
}

// The items' average unit cost takes each item's share of the invoice's
// discount and expenses (the share cut to hundredths).
TEST_F(GravacaoLegadoTest, TheInvoicesDiscountAndExpensesReachEachItemsUnitCostByItsShare) {
    auto& f = Abre(DocumentoLegado(
        "nfe_v2.00.xml", {{"<vDesc>0.00</vDesc><vII>", "<vDesc>123.46</vDesc><vII>"},
                          {"<vOutro>0.00</vOutro><vNF>", "<vOutro>100.00</vOutro><vNF>"}}));
    Categoria(f, "20/03/2012", "43001");
    ui->ExpectMessage("Dados Importados com sucesso.");
    EXPECT_EQ(Grava(f), "");
    // 150,00 of 1 234,56: share 12,15, discount 15,00 (the ICMS credit on
    // 135,00 is 16,20), expenses 12,15.
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                       "CODIGO_MATERIAL = 43001"),
                111.07 / 15, 1e-9);
    // 1 084,56: share 87,84, discount 108,45, expenses 87,84, freight 10,00.
    EXPECT_NEAR(Numero("SELECT VALOR_UNITARIO FROM VELTA_MAT.ITEM_ENTRADA WHERE "
                       "CODIGO_MATERIAL = 44001"),
                1073.95, 1e-9);
}

TEST_F(GravacaoLegadoTest, TheChecksRefuseInOrderAndWriteNothing) {
    struct Caso {
        const char* mensagem;
        std::function<void(GravacaoLegadoTest&, TF_Nota_Entrada_DE_PARA_Produtos&)> prepara;
    };
    const Caso casos[] = {
        {"Operação não realizada! Data Entrada deve ser informada",
         [](auto&, auto& f) { f.edt_Data.SetEditValue(rtl::Variant::Null()); }},
        {"Operação não realizada! Data Entrada não pode ser superior a data atual.",
         [](auto&, auto& f) { f.edt_Data.SetDate(rtl::Date() + 1); }},
        {"Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
         "Emissão não informada.",
         [](auto&, auto& f) { f.edt_DataEmi.SetEditValue(rtl::Variant::Null()); }},
        {"Operação não realizada! Categoria de Entrada deve ser informada.",
         [](auto&, auto& f) { f.edt_CategoriaEntrada.SetText("0"); }},
        {"Existe campo Para do produto que deve ser informado.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "ProdutoPara", rtl::Variant(std::string()));
             t.Edita("ProdutoDe", "SAL-9", "CfopPara", rtl::Variant(std::string()));
         }},
        {"Existe campo Para do CFOP que deve ser informado.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "CfopPara", rtl::Variant(std::string()));
         }},
        {"Existe campo Para do ICMS que deve ser informado.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "IcmsPara", rtl::Variant(std::string()));
         }},
        {"Existe campo Para do IPI que deve ser informado.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "IpiPara", rtl::Variant(std::string()));
         }},
        {"Existe campo Para do Pis/Cofins que deve ser informado.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "CofinsPara", rtl::Variant(std::string()));
         }},
        {"Valor dos Títulos não confere com os itens da nota.",
         [](auto&, auto& f) {
             f.RxMTitulos.First();
             f.RxMTitulos.Edit();
             f.RxMTitulos.FieldByName("Valor").SetAsFloat(1234.561);
             f.RxMTitulos.Post();
         }},
        {"Atenção! Para notas de entrada a entidade cadastrada deve ser um Fornecedor.",
         [](auto& t, auto&) {
             t.Exec(
                 "UPDATE VELTA_MAT.FORNECEDOR SET ID_ENTIDADE = 43999 WHERE ID_ENTIDADE = "
                 "43001");
         }},
        {"Atenção! Para notas de devolução a entidade cadastrada deve ser um Cliente.",
         [](auto& t, auto& f) {
             t.Exec(
                 "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 1 WHERE "
                 "SEQUENCIAL_CATEGORIA_ENTRADA = 43001");
             f.q_CategoriaEntrada.Close();
             f.q_CategoriaEntrada.Open();
         }},
        {"Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
         "Entidades! ",
         [](auto& t, auto&) {
             t.Exec("UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 0 WHERE ID_ENTIDADE = 43001");
         }},
        // Inside the transaction.
        {"Atenção! Existem itens sem quantidade informada!\r\nPara gravar o item é necessário "
         "que a quantidade esteja preenchida! Por Favor Verifique os itens!",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "QuantidadeConvertida", rtl::Variant::Null());
         }},
        {"ATENÇÃO: O almoxarifado 44002 não está permitido para o material/produto 44001!\r\n"
         "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados permitidos.",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "CodigoAlmoxarifado", rtl::Variant(44002.0));
         }},
        {"Unidade de Medida informada não existe! Por Favor verifique!",
         [](auto& t, auto&) {
             t.Edita("ProdutoDe", "SAL-9", "UnidadeMaterial", rtl::Variant(std::string("ZZ")));
         }},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        Exec("UPDATE VELTA_VEN.ENTIDADE SET ATIVA = 1");
        Exec(
            "UPDATE VELTA_MAT.FORNECEDOR SET ID_ENTIDADE = 43001 WHERE CODIGO_FORNECEDOR = "
            "43001");
        Exec(
            "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET DEVOLUCAO = 0 WHERE "
            "SEQUENCIAL_CATEGORIA_ENTRADA = 43001");
        auto& f = NfeLegadaMapeada();
        const std::string antes = Estado();
        c.prepara(*this, f);
        ui->ExpectMessage(c.mensagem);
        EXPECT_EQ(Grava(f), "Abort");
        EXPECT_FALSE(base_.Db().InTransaction());
        EXPECT_EQ(Estado(), antes);
        // The screen keeps its data.
        EXPECT_EQ(f.RxMemoryData.RecordCount(), 3);
        EXPECT_EQ(f.RxMTitulos.RecordCount(), 1);
        ui.Verify();
    }
}

TEST_F(GravacaoLegadoTest, AFailingWriteAtAnyTableLeavesNothingOfTheSave) {
    struct Caso {
        const char* tabela;
        const char* evento;
        bool cte;
    };
    const Caso casos[] = {
        {"VELTA_MAT__NOTA_ENTRADA", "INSERT", false},
        {"VELTA_MAT__MATERIAL_FORNECEDOR", "INSERT", false},
        {"VELTA_MAT__CONVERSAO_UNIDADE", "ANY", false},
        {"VELTA_MAT__DEPARA_NATUREZA_OPERACAO", "ANY", false},
        {"VELTA_MAT__DEPARA_SITUACAO_TRIBUTARIA", "ANY", false},
        {"VELTA_MAT__DEPARA_SITUACAO_TRIBUTARIA_IPI", "ANY", false},
        {"VELTA_MAT__DEPARA_ST_PIS_COFINS", "ANY", false},
        {"VELTA_MAT__ITEM_ENTRADA", "INSERT", false},
        {"VELTA_FIN__TITULO_PAGAR", "INSERT", false},
        {"VELTA_MAT__NOTA_ENTRADA", "UPDATE", false},
        {"VELTA_MAT__NOTA_ENTRADA_DOCUMENTOS", "INSERT", true},
        {"VELTA_MAT__PARAMETRO_IMPORT_XML_CTE", "INSERT", true},
    };
    Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = 1");
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.tabela) + " " + c.evento);
        auto& f = c.cte ? CteLegadoMapeado() : Abre(DocumentoLegado("nfe_v2.00.xml"));
        if (!c.cte) {
            Categoria(f, "20/03/2012", "43001");
            // The link of the last line is learned by this save.
            Exec("DELETE FROM VELTA_MAT.MATERIAL_FORNECEDOR WHERE CODIGO_MATERIAL = 44001");
        }
        const std::string antes = Estado();
        // Every write of that kind to the table fails (both kinds: "ANY").
        const std::string evento = c.evento;
        for (const char* tipo : {"INSERT", "UPDATE"})
            if (evento == "ANY" || evento == tipo) {
                velta::testing::RefuseWrites(
                    base_.Db(), {std::string("FALHA_LEGADO_") + tipo, c.tabela, tipo, "",
                                 "ORA-20001: falha injetada"});
            }
        const std::string erro = Grava(f);
        EXPECT_NE(erro.find("falha injetada"), std::string::npos) << erro;
        EXPECT_FALSE(base_.Db().InTransaction());
        EXPECT_EQ(Estado(), antes);
        EXPECT_GT(f.RxMemoryData.RecordCount(), 0);
        for (const char* tipo : {"INSERT", "UPDATE"})
            velta::testing::AllowWrites(
                base_.Db(), {std::string("FALHA_LEGADO_") + tipo, c.tabela, tipo, "", ""});
        // The screen kept its data: the same save goes through now.
        ui->ExpectMessage("Dados Importados com sucesso.");
        EXPECT_EQ(Grava(f), "");
        ui.Verify();
        Exec("DELETE FROM VELTA_FIN.TITULO_PAGAR");
        Exec("DELETE FROM VELTA_MAT.ITEM_ENTRADA");
        Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS");
        Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA");
        Exec("DELETE FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE");
    }
}

// The CT-e's referenced documents are stored only under a category that
// relates documents: the producer's note found by its parts, a paper invoice
// not found by its series, number and date, an NF-e of the company by its key.
TEST_F(GravacaoLegadoTest, TheCtesReferencedDocumentsAreStoredWhenTheCategoryRelatesThem) {
    for (const char* sql : {
             "INSERT INTO VELTA_PEC.NOTA_FISCAL_PRODUTOR (ID_NOTA_FISCAL_PRODUTOR, DATA_EMISSAO, "
             "ESPECIE, NUMERO_NOTA_FISCAL_PRODUTOR, SERIE, VALOR_TOTAL) VALUES (47001, "
             "TO_DATE('18/01/2012 09:30', 'DD/MM/YYYY HH24:MI'), 'NFP', 771, '1', 500)",
             "INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, CHAVE_ACESSO, "
             "TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (47001, 1, "
             "'35120334128745000152550010000012341432187654', 1, 47002)",
         })
        Exec(sql);
    for (const int relaciona : {0, 1}) {
        SCOPED_TRACE(relaciona);
        Exec("UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET RELACIONAR_DOCUMENTOS = " +
             std::to_string(relaciona));
        // One invoice per key: the previous pass's is cancelled first.
        Exec("UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'C'");
        auto& f = CteLegadoMapeado();
        ui->ExpectMessage("Dados Importados com sucesso.");
        ASSERT_EQ(Grava(f), "");
        const std::string desta =
            " FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS D JOIN VELTA_MAT.NOTA_ENTRADA N ON "
            "N.SEQUENCIAL_NOTA_ENTRADA = D.SEQUENCIAL_NOTA_ENTRADA WHERE N.SEQUENCIAL_NOTA_ENTRADA "
            "= (SELECT MAX(SEQUENCIAL_NOTA_ENTRADA) FROM VELTA_MAT.NOTA_ENTRADA)";
        EXPECT_EQ(Conta("SELECT COUNT(*)" + desta), relaciona * 3);
        if (relaciona == 0)
            continue;
        EXPECT_EQ(Conta("SELECT COUNT(*)" + desta +
                        " AND D.MODELO = 'NFP' AND D.TIPO = 'R' AND D.ID_NOTA_FISCAL_PRODUTOR = "
                        "47001 AND D.NUMERO_DOCUMENTO IS NULL AND D.CHAVE_ACESSO IS NULL"),
                  1);
        EXPECT_EQ(Conta("SELECT COUNT(*)" + desta +
                        " AND D.MODELO = 'NF' AND D.TIPO = 'I' AND D.SERIE = '2' AND "
                        "D.NUMERO_DOCUMENTO = 772 AND TO_CHAR(D.DATA_EMISSAO, 'DD/MM/YYYY') = "
                        "'19/01/2012' AND D.ID_NOTA_FISCAL_PRODUTOR IS NULL"),
                  1);
        EXPECT_EQ(Conta("SELECT COUNT(*)" + desta +
                        " AND D.MODELO = 'NFE' AND D.TIPO = 'S' AND D.NOTA_SAIDA_RELACIONADA = "
                        "47002 AND D.NOTA_ENTRADA_RELACIONADA IS NULL AND D.CHAVE_ACESSO = "
                        "'35120334128745000152550010000012341432187654'"),
                  1);
    }
}

// The database refusing the commit itself: no success is told, nothing stays
// and the screen keeps its data for the next try.
TEST_F(GravacaoLegadoTest, ACommitTheDatabaseRefusesTellsNoSuccessAndLeavesNothing) {
    auto& f = NfeLegadaMapeada();
    const std::string antes = Estado();
    {
        velta::testing::CommitRefusal recusa(base_.Db(), "VELTA_MAT.NOTA_ENTRADA");
        // The error of the refused COMMIT reaches the caller.
        const std::string erro = Grava(f);
        EXPECT_NE(erro, "");
        EXPECT_NE(erro, "Abort");
        ui.Verify();  // no message at all
        EXPECT_EQ(recusa.Refused(), 1);
    }
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_EQ(Estado(), antes);
    ui->ExpectMessage("Dados Importados com sucesso.");
    EXPECT_EQ(Grava(f), "");
}

TEST_F(GravacaoLegadoTest, InsideACallersTransactionTheSaveIsASavepointOfIt) {
    db::Database& base = base_.Db();
    auto& f = NfeLegadaMapeada();
    base.StartTransaction();
    Exec(
        "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES ('PC', "
        "'PECA')");
    Edita("ProdutoDe", "SAL-9", "UnidadeMaterial", rtl::Variant(std::string("ZZ")));
    ui->ExpectMessage("Unidade de Medida informada não existe! Por Favor verifique!");
    EXPECT_EQ(Grava(f), "Abort");
    ASSERT_TRUE(base.InTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA "
                    "= 'PC'"),
              1);
    Edita("ProdutoDe", "SAL-9", "UnidadeMaterial", rtl::Variant(std::string("UN")));
    ui->ExpectMessage("Dados Importados com sucesso.");
    EXPECT_EQ(Grava(f), "");
    ASSERT_TRUE(base.InTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 1);
    base.Rollback();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.UNIDADE_MEDIDA WHERE CODIGO_UNIDADE_MEDIDA "
                    "= 'PC'"),
              0);
}

}  // namespace
