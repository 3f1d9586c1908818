// The checks before a post of the inbound-invoice record, on the demo: the
// rural producer's series range, the question about a duplicate that
// differs only in the case of its species, the missing physical reception
// of the inbound flow, and a model that is not electronic losing its key.

#include <gtest/gtest.h>

#include "InboundFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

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
