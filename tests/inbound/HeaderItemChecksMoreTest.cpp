// The later checks of an item post: the warehouse must hold the material in
// the invoice's company, an import names its declaration, a return's
// material belongs to its bulletin, a category that counts boxes needs the
// count, an import through an intermediary names it, and the item's cost
// distribution is compared with its value (a different value only warns; a
// different maintenance-order quantity refuses). The stock quantity comes
// from the material's conversion.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "InboundFixture.h"
#include "inbound/items/U_Nota_Entrada_Detalhe_Item_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// A stored item of invoice 12001 (material 12002 in warehouse 11001).
class LaterItemChecksTest : public InboundTest {
protected:
    // Runs before each test, so each one finds item 57031 stored. The expected messages show it
    // with a quantity of 10 and a value of 50,00.
    LaterItemChecksTest() { ItemDeTempero(57031); }
    // Only builds the statement; the caller runs it. The text may hold several assignments split
    // by commas, and the result has no closing semicolon, so the cases can chain more SQL to it.
    // It changes the category row itself, which is why the cases have to undo it.
    std::string Categoria(const std::string& atribuicao) {
        return "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET " + atribuicao +
               " WHERE SEQUENCIAL_CATEGORIA_ENTRADA = (SELECT SEQUENCIAL_CATEGORIA_ENTRADA FROM"
               " VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 12001)";
    }
};

TEST_F(LaterItemChecksTest, EachLaterCheckRefusesWithItsBoxAndKeepsTheRowInEdit) {
    struct Caso {
        const char* nome;
        // Several statements may be joined with ';'. The split below knows nothing of quotes, so
        // no text value may contain that character.
        std::string preparo;  // SQL run with the header open, or empty
        std::function<void(TF_Nota_Entrada_Detalhe_Novo&)> altera;
        const char* mensagem;
    };
    // Makes a change that sets one field of the item. The pointers are copied but not the text,
    // which is enough for literals.
    const auto campo = [](const char* coluna, const char* valor) {
        return [coluna, valor](TF_Nota_Entrada_Detalhe_Novo& d) {
            d.Q_Item_Entrada.FieldByName(coluna).SetAsString(valor);
        };
    };
    // For cases where the prepared SQL alone is enough to have the post refused.
    const auto nada = [](TF_Nota_Entrada_Detalhe_Novo&) {};
    const std::string importacao = Categoria("IMPORTACAO = 1");
    const Caso casos[] = {
        {"almoxarifado de outro material",
         "DELETE FROM VELTA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 12002", nada,
         "ATENÇÃO: O almoxarifado 11001 não pertence a empresa 1, ou não pertence ao material "
         "12002! Por favor, verifique! "},
        {"almoxarifado desativado",
         "UPDATE VELTA_MAT.ESTOQUE SET ATIVO = '0' WHERE CODIGO_MATERIAL = 12002", nada,
         "Operação não permitida! Almoxarifado 11001 desativado para o Material 12002! Verifique "
         "o cadastro de Materiais!"},
        {"importação sem tipo DI", importacao, nada,
         "Para nota de importação é necessário informar o Tipo DI!"},
        {"importação sem IOF", importacao,
         [](TF_Nota_Entrada_Detalhe_Novo& d) {
             // The checks stop at the first thing missing, so all that is asked before the IOF has
             // to be filled for its message to appear. The IOF itself is left alone.
             db::Dataset& i = d.Q_Item_Entrada;
             for (const char* c :
                  {"TIPO_DI", "NUMERO_DI", "ID_ENTIDADE_EXPORTADOR", "UF_DESEMBARACO",
                   "LOCAL_DESEMBARACO", "BASE_CALCULO_IMPORTACAO"})
                 i.FieldByName(c).SetAsString(std::string(c) == "UF_DESEMBARACO" ? "SP" : "1");
             i.FieldByName("DATA_REGISTRO_DI").SetAsFloat(46000);
             i.FieldByName("DATA_DESEMBARACO").SetAsFloat(46001);
             i.FieldByName("DESPESAS_ADUANEIRAS").SetAsFloat(0);  // a zero is accepted
         },
         "Para nota de importação é necessário informar o imposto sobre operações financeiras "
         "(IOF)!"},
        {"caixas", Categoria("UTILIZA_QUANTIDADE_CAIXA = 1"), campo("QUANTIDADE_CAIXA", "0"),
         "A quantidade de \"Quantidade Caixas / Peças\" deve ser maior que zero!"},
        {"boletim", "", [](TF_Nota_Entrada_Detalhe_Novo& d) { d.solicita_boletim_ocorrencia = 1; },
         "O Material deverá pertencer ao Boletim de Ocorrência selecionado! "},
        {"intermediador", "", campo("IMPORT_TIPO_INTERMEDIADOR", "2"),
         "Campo Intermediador não informado.(Aba Importação / Intermediador) \rPor favor, "
         "verifique!"},
        {"ordem de serviço",
         Categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1") +
             ";UPDATE VELTA_MAT.NOTA_ENTRADA SET EXIGE_OS_MNT_APLICACAO_DIRETA = 1"
             " WHERE SEQUENCIAL_NOTA_ENTRADA = 12001"
             ";INSERT INTO VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA (ID_OBJETO_CUSTO_ITEM_ENTRADA,"
             " SEQUENCIAL_NOTA_ENTRADA, CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, VALOR,"
             " QUANTIDADE_OS_MANUTENCAO) VALUES (57031, 12001, 12002, 11001, 50, 3)",
         [](TF_Nota_Entrada_Detalhe_Novo& d) {
             // The header was open before the SQL ran, so its dataset still has the old flag and
             // is set here as well. The distribution's value of 50 equals the item's, which leaves
             // only the quantity, 3 against 10, to be refused.
             d.MainTable->Edit();
             d.MainTable->FieldByName("EXIGE_OS_MNT_APLICACAO_DIRETA").SetAsFloat(1);
         },
         "A quantidade ( 3 ) da ordem de serviço na distribuição não confere com a \rquantidade "
         "do item ( 10 ) ! Por Favor verifique!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            // A failed ASSERT leaves only this lambda; the restoring statements after it still
            // run.
            ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 57031));
            std::string resto = c.preparo;
            // With "a;b" the first turn runs "a" and keeps "b"; the second finds no ';', runs all
            // of "b" and ends. An empty text runs nothing.
            while (!resto.empty()) {
                const auto fim = resto.find(';');
                Exec(resto.substr(0, fim));
                resto = fim == std::string::npos ? "" : resto.substr(fim + 1);
            }
            d.vSelecao = false;
            // The item form works on the header's own dataset during the post. The link is taken
            // away again before the header goes.
            d.F_Item->MainTable = &d.Q_Item_Entrada;
            d.Q_Item_Entrada.Edit();
            c.altera(d);
            ui->ExpectMessage(c.mensagem);
            EXPECT_THROW(d.Q_Item_Entrada.Post(), rtl::EAbort);
            // The refused row stays in edit, so a user could correct it and post again.
            EXPECT_EQ(d.Q_Item_Entrada.State(), db::DatasetState::Edit);
            d.Q_Item_Entrada.Cancel();
            d.F_Item->MainTable = nullptr;
            d.solicita_boletim_ocorrencia = 0;
            // Only the maintenance-order case puts the header row in edit; the others have nothing
            // to cancel here.
            if (d.MainTable->State() != db::DatasetState::Browse)
                d.MainTable->Cancel();
        });
        // The next case starts from the stored item and the demo's rules.
        Exec("UPDATE VELTA_MAT.ESTOQUE SET ATIVO = '1' WHERE CODIGO_MATERIAL = 12002");
        // The first case deleted the stock row, and the UPDATE above cannot bring it back. It is
        // inserted only if missing, so the other cases do not duplicate it.
        Exec(
            "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO, ATIVO)"
            " SELECT 12002, 11001, '1' FROM DUAL WHERE NOT EXISTS (SELECT 1 FROM"
            " VELTA_MAT.ESTOQUE WHERE CODIGO_MATERIAL = 12002 AND CODIGO_ALMOXARIFADO = 11001)");
        Exec(
            Categoria("IMPORTACAO = 0, UTILIZA_QUANTIDADE_CAIXA = 0,"
                      " OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 0"));
        Exec(
            "DELETE FROM VELTA_MAT.OBJETO_CUSTO_ITEM_ENTRADA WHERE"
            " ID_OBJETO_CUSTO_ITEM_ENTRADA = 57031");
    }
}

TEST_F(LaterItemChecksTest, ADistributionOfAnotherValueOnlyWarns) {
    Exec(Categoria("OBJETO_CUSTO_ITEM_NOTA_ENTRADA = 1"));
    AbreNota(12001, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        ASSERT_TRUE(d.Q_Item_Entrada.Locate("SEQUENCIAL_ITEM_ENTRADA", 57031));
        d.vSelecao = false;
        d.F_Item->MainTable = &d.Q_Item_Entrada;
        d.Q_Item_Entrada.Edit();
        // Posting carries this quantity into QUANTIDADE, from 10 to 12. No distribution was
        // stored, so the warning compares 0,00 with the item's 50,00.
        d.Q_Item_Entrada.FieldByName("QUANTIDADE_UND").SetAsFloat(12);
        ui->ExpectMessage(
            "O total do rateio custo ( 0,00 ) não confere com o \rvalor da nota ( 50,00 ) !");
        // The same kind of mismatch in quantity raises EAbort; here the box is shown and the post
        // goes on to store the row.
        d.Q_Item_Entrada.Post();
        EXPECT_EQ(d.Q_Item_Entrada.FieldByName("QUANTIDADE").AsFloat(), 12);
        d.F_Item->MainTable = nullptr;
    });
    EXPECT_EQ(Scalar("SELECT QUANTIDADE FROM VELTA_MAT.ITEM_ENTRADA WHERE"
                     " SEQUENCIAL_ITEM_ENTRADA = 57031")
                  .AsFloat(),
              12);
}

TEST_F(LaterItemChecksTest, TheStockQuantityFollowsTheMaterialsConversion) {
    Exec(
        "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, UNIDADE_MEDIDA_CONVERSAO,"
        " FATOR) VALUES (12002, 'CX12', 12)");
    // The unit is put into the SQL as an expression, so a text needs its own quotes, and NULL or a
    // subquery can be passed too.
    const auto convertida = [this](const char* unidade) {
        return Scalar(std::string("SELECT VELTA_MAT.PKG_CONTA_CORRENTE_ESTOQUE."
                                  "QUANTIDADE_CONVERTIDA(12002, 3, ") +
                      unidade + ") FROM DUAL")
            .AsFloat();
    };
    // 3 boxes at a factor of 12 give 36.
    EXPECT_EQ(convertida("'CX12'"), 36);
    EXPECT_EQ(convertida("(SELECT UNIDADE_ESTOQUE FROM VELTA_MAT.MATERIAL WHERE"
                         " CODIGO_MATERIAL = 12002)"),
              3);
    // No unit counts as the stock unit: the quantity comes back unchanged.
    EXPECT_EQ(convertida("NULL"), 3);
    // Here 0 means that no conversion was found, not an empty quantity, so a caller has to test
    // for it before using the result.
    EXPECT_EQ(convertida("'SACO'"), 0) << "no factor: the caller's own conversion";
}

}  // namespace
