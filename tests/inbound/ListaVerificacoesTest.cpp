// The checks before a post of the inbound-invoice record, on the demo: the
// rural producer's series range, the question about a duplicate that
// differs only in the case of its species, the missing physical reception
// of the inbound flow, and a model that is not electronic losing its key.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

// Edits the invoice on the list's record, writes the columns and posts;
// answers whether the post went through (the change then dropped).
bool PostaNota(TF_Nota_Entrada_Novo& l, double nota,
               std::initializer_list<std::pair<const char*, const char*>> colunas) {
    db::Query& q = l.Q_Nota_Entrada;
    EXPECT_TRUE(l.PosicionaNota(nota));
    q.Edit();
    for (const auto& [campo, valor] : colunas)
        q.FieldByName(campo).SetAsString(valor);
    try {
        q.Post();
    } catch (const rtl::EAbort&) {
        q.Cancel();
        return false;
    }
    q.CancelUpdates();
    return true;
}

const char* const kFaixaProdutor =
    "Série de NF-e Produtor Rural fora do invervalo permitido (920 a 969)! Por favor, "
    "verifique configuração nos Parametros Comerciais, aba Faturamento!";

TEST_F(InboundTest, ARuralProducersSeriesMustLieBetween920And969) {
    TF_Nota_Entrada_Novo& l = Lista();
    F_Nota_Entrada_Detalhe_Novo->vNFE_Produtor_Rural = 1;
    struct Caso {
        const char* serie;
        bool aceita;
    };
    for (const Caso c :
         {Caso{"919", false}, Caso{"920", true}, Caso{"969", true}, Caso{"970", false}}) {
        SCOPED_TRACE(c.serie);
        if (!c.aceita)
            ui->ExpectMessage(kFaixaProdutor);
        // Model 01 is not electronic: the key check stays out of the way.
        EXPECT_EQ(PostaNota(l, 11001,
                            {{"SERIE", c.serie},
                             {"CODIGO_MODELO_DOCUMENTO", "01"},
                             {"ID_MODELO_DOCUMENTO_EFD", ""}}),
                  c.aceita);
    }
}

TEST_F(InboundTest, ADuplicateDifferingOnlyInTheSpeciesCaseIsAsked) {
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, SERIE, ESPECIE, CODIGO_FORNECEDOR, ORIGEM, SITUACAO, "
        "SEQUENCIAL_CATEGORIA_ENTRADA) VALUES (43020, 1, 5101, '1', 'nfe', 11001, 'M', 'F', "
        "11001)");
    TF_Nota_Entrada_Novo& l = Lista();
    const std::string pergunta =
        "Já existe uma Nota Fiscal lançada com os dados informados, divergindo apenas caracteres "
        "em maiúsculo ou minúsculo no campo \"Espécie\".\nDeseja realmente gravar essa Nota "
        "Fiscal?";
    for (const ui::ModalResult resposta : {ui::mrNo, ui::mrYes}) {
        ui->ExpectMessage(pergunta).Answer(resposta);
        EXPECT_EQ(PostaNota(l, 11001, {{"OBSERVACOES", "conferida"}}), resposta == ui::mrYes);
    }
}

TEST_F(InboundTest, TheInboundFlowAsksForThePhysicalReception) {
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATUALIZA_ESTOQUE_ENTRADA = 'S', "
        "SOLICITA_NUMERO_RECEPCAO = 1 WHERE SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Exec(
        "INSERT INTO VELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, "
        "SERIE, ID_ENTIDADE, CODIGO_EMPRESA, DATA_RECEPCAO) VALUES (43001, 5101, '1', 11001, 1, "
        "TRUNC(SYSDATE))");
    TF_Nota_Entrada_Novo& l = Lista();
    l.vFluxoEntrada = "EN";
    ui->ExpectMessage("Não existe recepção para esta nota. É necessário recepcionar a mercadoria.");
    EXPECT_FALSE(
        PostaNota(l, 11001, {{"CODIGO_MODELO_DOCUMENTO", "01"}, {"ID_MODELO_DOCUMENTO_EFD", ""}}));
    // With the reception named the post goes on.
    EXPECT_TRUE(PostaNota(l, 11001,
                          {{"CODIGO_MODELO_DOCUMENTO", "01"},
                           {"ID_MODELO_DOCUMENTO_EFD", ""},
                           {"ID_RECEPCAO_PRODUTO", "43001"}}));
}

TEST_F(InboundTest, AModelThatIsNotElectronicLosesItsKey) {
    TF_Nota_Entrada_Novo& l = Lista();
    db::Query& q = l.Q_Nota_Entrada;
    ASSERT_TRUE(l.PosicionaNota(11001));
    q.Edit();
    q.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    q.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
    q.Post();
    EXPECT_TRUE(q.FieldByName("CHAVE_ACESSO_NFE").IsNull());
    q.CancelUpdates();
}

}  // namespace

namespace {

// A reception of the invoice's goods a day before its entry: the entry may
// take the reception's date (No refuses); a reception before the issue
// refuses outright.
TEST_F(InboundTest, AReceptionOnAnotherDayAsksToMoveTheEntryDate) {
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET POSSUI_RECEPCAO_FISICA = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = 11001");
    Exec("UPDATE VELTA_VEN.ENTIDADE SET CODIGO_ENTIDADE = 11001 WHERE ID_ENTIDADE = 11001");
    Exec(
        "INSERT INTO VELTA_VEN.RECEPCAO_PRODUTO (ID_RECEPCAO_PRODUTO, NUMERO_NOTA_ENTRADA, "
        "SERIE, ID_ENTIDADE, CODIGO_EMPRESA, DATA_RECEPCAO, TIPO_DOCUMENTO) VALUES (43002, 5101, "
        "'1', 11001, 1, TRUNC(SYSDATE) - 1, 'N')");
    TF_Nota_Entrada_Novo& l = Lista();
    const std::string recepcao = rtl::DateToStr(rtl::Int(rtl::Now()) - 1);
    const std::string pergunta =
        "Atenção! A Data Entrada da Nota está diferente da Data da Recepção Física das "
        "mercadorias! Recepção Física no. 43002 feita na data: " +
        recepcao + "! Deseja atualizar a Data Entrada da Nota? (S/N)";
    const std::initializer_list<std::pair<const char*, const char*>> modelo = {
        {"CODIGO_MODELO_DOCUMENTO", "01"}, {"ID_MODELO_DOCUMENTO_EFD", ""}};
    ui->ExpectMessage(pergunta).Answer(ui::mrNo);
    EXPECT_FALSE(PostaNota(l, 11001, modelo));
    ui.Verify();

    db::Query& q = l.Q_Nota_Entrada;
    ASSERT_TRUE(l.PosicionaNota(11001));
    q.Edit();
    q.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    q.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
    ui->ExpectMessage(pergunta).Answer(ui::mrYes);
    q.Post();
    ui.Verify();
    EXPECT_EQ(q.FieldByName("DATA_ENTRADA").AsFloat(), rtl::Int(rtl::Now()) - 1);
    q.CancelUpdates();

    ui->ExpectMessage(
        "Atenção! Existem problemas com a Data Emissão e Entrada da Nota. A Data Emissão da Nota "
        "está maior que a Data da Recepção Física das mercadorias! Recepção Física no. 43002 "
        "feita na data: " +
        recepcao + "! Verifique!");
    EXPECT_FALSE(PostaNota(l, 11001,
                           {{"CODIGO_MODELO_DOCUMENTO", "01"},
                            {"ID_MODELO_DOCUMENTO_EFD", ""},
                            {"DATA_EMISSAO", rtl::DateToStr(rtl::Int(rtl::Now())).c_str()}}));
}

// A closed invoice whose category asks for equipment: each cost share names
// its asset, and the shares of fuel its quantity and odometer.
TEST_F(InboundTest, AClosedInvoiceOfAnEquipmentCategoryNeedsAssetAndFleetData) {
    for (const char* sql : {
             "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET INFORMAR_EQUIPAMENTO_ITEM = 1 WHERE "
             "SEQUENCIAL_CATEGORIA_ENTRADA = 11001",
             "UPDATE VELTA_MAT.NOTA_ENTRADA SET SITUACAO = 'F' WHERE SEQUENCIAL_NOTA_ENTRADA = "
             "11001",
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_GRUPO = 43009, CODIGO_FAMILIA = 43009 WHERE "
             "CODIGO_MATERIAL = 11001",
             "INSERT INTO VELTA_FRO.PARAMETRO_EMPRESA (CODIGO_EMPRESA, CODIGO_GRUPO_COMBUSTIVEL, "
             "CODIGO_FAMILIA_COMBUSTIVEL) VALUES (1, 43009, 43009)",
             "INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA, "
             "SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, VALOR) VALUES (43001, 11001, 11001, 10)",
         })
        Exec(sql);
    TF_Nota_Entrada_Novo& l = Lista();
    const std::initializer_list<std::pair<const char*, const char*>> nada = {
        {"CODIGO_MODELO_DOCUMENTO", "01"}, {"ID_MODELO_DOCUMENTO_EFD", ""}};
    struct Caso {
        const char* ajuste;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"",
               "Atenção! Na Distribuição Financeira, o Patrimônio não foi informado!\r\nPor "
               "favor, verifique!"},
          Caso{"ID_BEM = 7",
               "Atenção! Na Distribuição Financeira, Favor informar em Frotas - "
               "Quantidade e KM Atual !\r\nPor favor, verifique!"},
          Caso{"QUANTIDADE_COMBUSTIVEL = 40, KM_ATUAL = 120500", nullptr}}) {
        SCOPED_TRACE(c.ajuste);
        if (*c.ajuste)
            Exec(std::string("UPDATE VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA SET ") + c.ajuste);
        if (c.mensagem != nullptr)
            ui->ExpectMessage(c.mensagem);
        EXPECT_EQ(PostaNota(l, 11001, nada), c.mensagem == nullptr);
        ui.Verify();
    }
}

// In Paraguay an invoice's stamp number must be a stamp control of its
// supplier, whose id and validity the record takes.
TEST_F(InboundTest, AStampNumberMustBeAControlOfTheSupplier) {
    Exec("UPDATE VELTA.CONFIG_VELTA SET CODIGO_PAIS_EMPRESA = 5860");
    TF_Nota_Entrada_Novo& l = Lista();
    ui->ExpectMessage("Número Timbrado inválido ou não cadastrado! Por favor, verifique!");
    EXPECT_FALSE(PostaNota(l, 11001,
                           {{"CODIGO_MODELO_DOCUMENTO", "01"},
                            {"ID_MODELO_DOCUMENTO_EFD", ""},
                            {"NUMERO_TIMBRADO", "12345678"}}));
    ui.Verify();
    Exec(
        "INSERT INTO VELTA_FIS.CONTROLE_TIMBRADO (ID_CONTROLE_TIMBRADO, NUMERO_TIMBRADO, "
        "CODIGO_FORNECEDOR, DATA_VALIDADE) VALUES (43001, '12345678', 11001, "
        "TO_DATE('31/12/2030', 'DD/MM/YYYY'))");
    db::Query& q = l.Q_Nota_Entrada;
    ASSERT_TRUE(l.PosicionaNota(11001));
    q.Edit();
    q.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    q.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
    q.FieldByName("NUMERO_TIMBRADO").SetAsString("12345678");
    q.Post();
    EXPECT_EQ(q.FieldByName("ID_CONTROLE_TIMBRADO").AsInteger(), 43001);
    EXPECT_EQ(q.FieldByName("DATA_VALIDADE_TIMBRADO").AsFloat(), rtl::StrToDate("31/12/2030"));
    q.CancelUpdates();
}

// A category that forbids purchase orders issued after the invoice refuses
// an invoice with a delivered order of a later issue date; one of the same
// day passes.
TEST_F(InboundTest, APurchaseOrderIssuedAfterTheInvoiceIsRefusedWhenTheCategorySaysSo) {
    for (const char* sql : {
             "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET VALIDAR_EMISSAO_ORDEM_COMPRA = 1 "
             "WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM "
             "VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 11001)",
             "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
             "CODIGO_EMPRESA, DATA_EMISSAO) SELECT 2026, 43901, CODIGO_EMPRESA, DATA_EMISSAO + 1 "
             "FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 11001",
             "INSERT INTO VELTA_MAT.ORDEM_COMPRA_ENTREGUE (NUMERO_ORDEM_COMPRA, ANO_ORDEM_COMPRA, "
             "SEQUENCIAL_NOTA_ENTRADA) VALUES (43901, 2026, 11001)",
         })
        Exec(sql);
    TF_Nota_Entrada_Novo& l = Lista();
    const std::initializer_list<std::pair<const char*, const char*>> modelo = {
        {"CODIGO_MODELO_DOCUMENTO", "01"}, {"ID_MODELO_DOCUMENTO_EFD", ""}};
    ui->ExpectMessage(
        "ATENÇÃO: Há orden(s) de compra(s) com a emissão maior que a emissão da nota !");
    EXPECT_FALSE(PostaNota(l, 11001, modelo));
    ui.Verify();
    Exec(
        "UPDATE VELTA_MAT.ORDEM_COMPRA SET DATA_EMISSAO = DATA_EMISSAO - 1 WHERE "
        "NUMERO_ORDEM_COMPRA = 43901");
    EXPECT_TRUE(PostaNota(l, 11001, modelo));
}

// A category that asks for cattle purchase orders refuses an invoice without
// one, unless the header is adding the first one; a linked order passes.
TEST_F(InboundTest, ACategoryAskingForCattleOrdersRefusesAnInvoiceWithoutOne) {
    Exec(
        "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET EXIGE_ORDEM_COMPRA_ANIMAIS = 1 WHERE "
        "SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM "
        "VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 11001)");
    TF_Nota_Entrada_Novo& l = Lista();
    const std::initializer_list<std::pair<const char*, const char*>> modelo = {
        {"CODIGO_MODELO_DOCUMENTO", "01"}, {"ID_MODELO_DOCUMENTO_EFD", ""}};
    ui->ExpectMessage(
        "A Categoria informada exige que seja informada ao menos uma ordem de compra de "
        "animais!!");
    EXPECT_FALSE(PostaNota(l, 11001, modelo));
    ui.Verify();
    F_Nota_Entrada_Detalhe_Novo->valida_ordem_compra_animais = false;
    EXPECT_TRUE(PostaNota(l, 11001, modelo));
    F_Nota_Entrada_Detalhe_Novo->valida_ordem_compra_animais = true;
    // A linked order, read again by the header's list, lets it pass.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA_ORDEM_COMPRA_GADO (ID_NOTA_ENTRADA_ORD_COMP_GADO, "
        "SEQUENCIAL_NOTA_ENTRADA, ID_ORDEM_COMPRA_GADO) VALUES (60001, 11001, 60001)");
    F_Nota_Entrada_Detalhe_Novo->qryOrdCompAnimais.Close();
    EXPECT_TRUE(PostaNota(l, 11001, modelo));
}

// Under the unified chart the commitment is a ledger account: its cost
// objects are the only ones allowed, an account without cost centre drops
// the invoice's, and a commitment that is no last-level financial account of
// the company is refused.
TEST_F(InboundTest, UnderTheUnifiedChartTheAccountRulesTheCostObject) {
    for (const char* sql : {
             "UPDATE VELTA.CONFIG_VELTA SET PLANO_CONTAS_UNIFICADO = 1",
             "INSERT INTO VELTA_GER.EMPENHO (CODIGO_EMPENHO, DESCRICAO, ATIVO, "
             "TIPO_EMPENHO_FINANCEIRO) VALUES (60001, 'Insumos', 1, 1), (60002, 'Sem conta', 1, "
             "1), (60003, 'Despesas gerais', 1, 1)",
             "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
             "DESCRICAO, POSSUI_CENTRO_CUSTO) VALUES (60001, 1, 60001, 'Insumos', 1), (60003, 1, "
             "60003, 'Despesas gerais', 0)",
             "INSERT INTO VELTA_GER.OBJETO_CUSTO (CODIGO_OBJETO_CUSTO, DESCRICAO, ATIVO) VALUES "
             "(60001, 'Abate', 1), (60002, 'Desossa', 1), (60003, 'Expedição', 1)",
             "INSERT INTO VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO (ID_CONTA_CONTABIL_OBJETO_CUSTO, "
             "CODIGO_CONTA_CONTABIL, CODIGO_OBJETO_CUSTO) VALUES (60001, 60001, 60001), (60002, "
             "60001, 60002)",
         })
        Exec(sql);
    TF_Nota_Entrada_Novo& l = Lista();
    struct Caso {
        const char* empenho;
        const char* objeto;
        const char* mensagem;
    };
    for (const Caso& c :
         {Caso{"60001", "60003",
               "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de "
               "Rateio! "},
          Caso{"60002", "",
               "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
               "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "},
          Caso{"60001", "60002", nullptr}}) {
        SCOPED_TRACE(std::string(c.empenho) + "/" + c.objeto);
        if (c.mensagem != nullptr)
            ui->ExpectMessage(c.mensagem);
        EXPECT_EQ(PostaNota(l, 11001,
                            {{"CODIGO_MODELO_DOCUMENTO", "01"},
                             {"ID_MODELO_DOCUMENTO_EFD", ""},
                             {"CODIGO_EMPENHO", c.empenho},
                             {"CODIGO_OBJETO_CUSTO", c.objeto}}),
                  c.mensagem == nullptr);
        ui.Verify();
    }
    // An account without cost centre: the cost object goes.
    db::Query& q = l.Q_Nota_Entrada;
    ASSERT_TRUE(l.PosicionaNota(11001));
    q.Edit();
    q.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("01");
    q.FieldByName("ID_MODELO_DOCUMENTO_EFD").Clear();
    q.FieldByName("CODIGO_EMPENHO").SetAsString("60003");
    q.FieldByName("CODIGO_OBJETO_CUSTO").SetAsString("60001");
    q.Post();
    EXPECT_TRUE(q.FieldByName("CODIGO_OBJETO_CUSTO").IsNull());
    q.CancelUpdates();
}

}  // namespace
