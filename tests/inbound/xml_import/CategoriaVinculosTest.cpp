// What the entry category asks besides items: the one group it shows, the
// occurrence reports and cattle orders chosen, the referenced documents of a
// CT-e painted and recorded, and the cost shares with their checks.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// The multimodal CT-e sample (eight references to one key), re-signed.
std::string CteReferencias() {
    // Only the text ahead of the CT-e is cut, so the sample's own XML declaration does not end up
    // inside the new wrapper. The search is case-sensitive and does not stop at a "<cteProc" tag.
    // A sample without "<CTe" would be erased whole, because find then returns npos. Signing comes
    // last and names infCte, the element to be signed.
    std::string cte =
        AmostraCteRecebida("35190602427026001207570040000522031000522035-cte-multimodal.xml");
    cte.erase(0, cte.find("<CTe"));
    return Assinador().Assina(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" + cte +
            "</cteProc>",
        "infCte");
}

// Must equal the key inside the sample's references. The outbound invoice inserted in the
// references test is given this key, and that is how one row answers all eight of them.
const char* const kChaveDasReferencias = "99999999999999999999999999999999999999999999";

// Adds five entry categories to the fixture's data, one for each combination of flags the group
// test needs. Tests that need other flags insert their own category, numbered from 44106 on.
class CategoriaVinculosTest : public VinculosTest {
protected:
    CategoriaVinculosTest() {
        struct Categoria {
            int codigo, bo, contrato, animais;
        };
        // 44103 asks for nothing and stands for the default, the ordinary purchase order. 44105
        // sets both the contract and the cattle flag, to show which of the two wins.
        for (const Categoria& c :
             {Categoria{44101, 1, 0, 0}, Categoria{44102, 0, 1, 0}, Categoria{44103, 0, 0, 0},
              Categoria{44104, 1, 0, 1}, Categoria{44105, 0, 1, 1}})
            Exec(
                "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
                "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, SOLICITAR_BOLETIM_OCORRENCIA, "
                "CONTRATO_DESPESA, EXIGE_ORDEM_COMPRA_ANIMAIS) VALUES (" +
                std::to_string(c.codigo) + ", 'CATEGORIA " + std::to_string(c.codigo) + "', " +
                std::to_string(c.bo) + ", " + std::to_string(c.contrato) + ", " +
                std::to_string(c.animais) + ")");
    }
};

// One form goes through all the categories in turn, so each case also proves that the group shown
// by the case before it is hidden again.
TEST_F(CategoriaVinculosTest, TheCategoryShowsTheOneGroupItAsksFor) {
    auto& f = NfePronta();
    struct Caso {
        const char* categoria;
        bool bo, contrato, ordem, animais;
    };
    // The expectations follow the form and not the row: 44105 has CONTRATO_DESPESA 1 in the table,
    // yet only the cattle group is expected.
    for (const Caso& c :
         {Caso{"44101", true, false, false, false}, Caso{"44102", false, true, false, false},
          Caso{"44103", false, false, true, false}, Caso{"44104", false, false, false, true},
          Caso{"44105", false, false, false, true}}) {
        SCOPED_TRACE(c.categoria);
        Categoria(f, "10/08/2018", c.categoria);
        EXPECT_EQ(f.gbBoletimOcorrencia.Visible(), c.bo);
        EXPECT_EQ(f.gbContratoDespesas.Visible(), c.contrato);
        EXPECT_EQ(f.gbOrdemCompra.Visible(), c.ordem);
        EXPECT_EQ(f.gbOrdemCompraAnimais.Visible(), c.animais);
        EXPECT_EQ(f.solicita_boletim_ocorrencia, c.bo ? 1 : 0);
        // For 44105 this expects 0 although the category's row holds 1: the cattle order also
        // clears the form's contract flag, not just the group box.
        EXPECT_EQ(f.contrato_despesa, c.contrato ? 1 : 0);
        EXPECT_EQ(f.ordem_compra_animais, c.animais ? 1 : 0);
        EXPECT_FALSE(f.GRB_RegraFinanceira.Visible());
    }
    // "Regra Financeira" from the start of the new return rule on.
    for (const auto& [inicio, mostra] :
         {std::pair<const char*, bool>{"11/08/2018", false}, {"10/08/2018", true}}) {
        // The entry date stays at 10/08/2018 while the start of the rule moves. A start on 11/08
        // hides the group and a start on 10/08 shows it, so the first day itself counts.
        Exec(std::string("UPDATE VELTA.CONFIG_VELTA SET INICIO_NOVA_DEV_FINANCEIRA = "
                         "TO_DATE('") +
             inicio + "', 'DD/MM/YYYY')");
        // The category is chosen again after each change of the start date, so that the form works
        // out the group's visibility anew.
        Categoria(f, "10/08/2018", "44101");
        EXPECT_EQ(f.GRB_RegraFinanceira.Visible(), mostra) << inicio;
    }
}

TEST_F(CategoriaVinculosTest, OccurrenceReportsNeedTheIssuersClientAndCattleOrdersAreChosen) {
    auto& f = NfePronta();
    Categoria(f, "10/08/2018", "44101");
    // No client with the issuer's CNPJ has been inserted yet, so the click must end in this
    // message and add no report.
    ui->ExpectMessage("Cliente não encontrado! ");
    f.btnAdicionaBOClick(&f.btnAdicionaBO);
    ui.Verify();
    EXPECT_EQ(f.RxMemoryBO.RecordCount(), 0);

    // The client carries the issuer's CNPJ in CGC, which is what the first click lacked. The
    // report belongs to that client, and both cattle orders belong to the same farm, differing in
    // value: 125000 and 0.
    for (const char* sql : {
             "INSERT INTO VELTA_FIN.CLIENTE (CODIGO_CLIENTE, RAZAO_SOCIAL, ID_ENTIDADE, CGC) "
             "VALUES (44001, 'ALIMENTOS LTDA', 43001, '34128745000152')",
             "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV (ID_BOLETIM_OCORRENCIA_DEV, "
             "CODIGO_EMPRESA, SEQUENCIAL_PEDIDO, OPERACAO, CODIGO_CLIENTE, NOTA_ENTRADA, DATA) "
             "VALUES (44001, 1, 44001, 'P', 44001, 0, TO_DATE('02/08/2018', 'DD/MM/YYYY'))",
             "INSERT INTO VELTA_VEN.BOLETIM_OCORRENCIA_DEV_ITEM (ID_BOLETIM_OCORRENCIA_DEV_ITEM, "
             "ID_BOLETIM_OCORRENCIA_DEV, SEQUENCIAL_PRODUTO) VALUES (44001, 44001, 44001)",
             "INSERT INTO VELTA_PEC.PROPRIEDADE_RURAL (ID_PROPRIEDADE_RURAL, ID_ENTIDADE, "
             "DESCRICAO) VALUES (44001, 43005, 'FAZENDA BOA VISTA')",
             "INSERT INTO VELTA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, "
             "ID_PROPRIEDADE_RURAL, DATA_EMISSAO, VALOR_TOTAL) VALUES (44001, 44001, "
             "TO_DATE('01/08/2018', 'DD/MM/YYYY'), 125000)",
             "INSERT INTO VELTA_PEC.ORDEM_COMPRA_GADO (ID_ORDEM_COMPRA_GADO, "
             "ID_PROPRIEDADE_RURAL, DATA_EMISSAO, VALOR_TOTAL) VALUES (44002, 44001, "
             "TO_DATE('02/08/2018', 'DD/MM/YYYY'), 0)",
         })
        Exec(sql);
    // The choice is arranged before the click, because the click handler itself runs the
    // selection.
    Escolhe5("44001");
    f.btnAdicionaBOClick(&f.btnAdicionaBO);
    ui.Verify();
    ASSERT_EQ(f.RxMemoryBO.RecordCount(), 1);
    EXPECT_EQ(f.RxMemoryBO.FieldByName("TIPO_DEVOLUCAO").AsString(), "Parcial");
    // The inserted report says nothing about physical reception, and the grid is still expected to
    // show "Não" instead of a blank.
    EXPECT_EQ(f.RxMemoryBO.FieldByName("DESC_RECEPCAO_FISICA").AsString(), "Não");
    EXPECT_DOUBLE_EQ(f.ClienteBOCodigo, 44001);

    Categoria(f, "10/08/2018", "44104");
    // The callback looks at the rows on offer before one is taken: two orders exist, one is
    // listed.
    Escolhe5("44001", [](db::Query& q) {
        // An order worth nothing is not offered.
        EXPECT_EQ(q.RecordCount(), 1);
    });
    f.btnAdicionaOcAnimaisClick(&f.btnAdicionaOcAnimais);
    ui.Verify();
    ASSERT_EQ(f.RxMemoryOcAnimais.RecordCount(), 1);
    // The order row holds only the farm's id. The farmer's name is reached through the farm's
    // ID_ENTIDADE, 43005, and the farm's description comes from the same row.
    EXPECT_EQ(f.RxMemoryOcAnimais.FieldByName("PECUARISTA").AsString(), "OPERADOR MULTIMODAL");
    EXPECT_EQ(f.RxMemoryOcAnimais.FieldByName("PROPRIEDADE").AsString(), "FAZENDA BOA VISTA");
    EXPECT_DOUBLE_EQ(f.RxMemoryOcAnimais.FieldByName("VALOR_TOTAL").AsFloat(), 125000);
    ui->ExpectMessage("Confirma exclusão do registro selecionado?").Answer(ui::mrYes);
    f.btnExcluiOcAnimaisClick(&f.btnExcluiOcAnimais);
    ui.Verify();
    EXPECT_EQ(f.RxMemoryOcAnimais.RecordCount(), 0);
}

// The missing-document panel is switched on as a side effect of asking for a cell's style, so the
// order of the first checks matters: hidden before CellStyleOf, visible after it.
TEST_F(CategoriaVinculosTest, ACtesReferencesArePaintedAndRecordedWithTheInvoice) {
    auto& f = Carrega(CteReferencias(), "CTE");
    ui::GridTableView& v = f.viewDocReferenciados;
    ui::GridColumn& chave = *v.ColumnByFieldName("chaveacesso");
    EXPECT_FALSE(f.pnlDocNaoEncontrado.Visible());
    EXPECT_EQ(v.CellStyleOf(0, chave).TextColor, ui::clRed);
    EXPECT_TRUE(f.pnlDocNaoEncontrado.Visible());
    EXPECT_EQ(f.lbDocRefNaoEncontrado.Caption(), "Documento Referenciado não encontrado");

    // Found as an outbound invoice of the company: recorded as such, and the
    // invoice marked as referencing outbound documents.
    Exec(std::string("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                     "CHAVE_ACESSO, TIPO_DOCUMENTO, SEQUENCIAL_NOTA) VALUES (44001, 1, '") +
         kChaveDasReferencias + "', 1, 44700)");
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
        "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, RELACIONAR_DOCUMENTOS) VALUES (44106, "
        "'FRETE COM DOCUMENTOS', 1)");
    // The invoice row is made by hand because gravaDocumentosRelacionados is called here without
    // the rest of the save, and it has to update the type of related documents on an existing row.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA) VALUES "
        "(44900, 1)");
    Categoria(f, "10/06/2019", "44106");
    f.gravaDocumentosRelacionados(44900);
    // Count, type, model and related invoice are joined into one text. The eight references give
    // eight rows even though their key is the same, and 44700 is the outbound invoice's
    // SEQUENCIAL_NOTA, not its ID_NOTA_FISCAL 44001.
    EXPECT_EQ(Scalar("SELECT COUNT(*) || ' ' || MIN(TIPO) || ' ' || MIN(MODELO) || ' ' || "
                     "MIN(NOTA_SAIDA_RELACIONADA) FROM VELTA_MAT.NOTA_ENTRADA_DOCUMENTOS WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 44900")
                  .AsString(),
              "8 S NFE 44700");
    EXPECT_EQ(Scalar("SELECT TIPO_DOCUMENTOS_RELACIONADOS FROM VELTA_MAT.NOTA_ENTRADA WHERE "
                     "SEQUENCIAL_NOTA_ENTRADA = 44900")
                  .AsString(),
              "NS");
}

TEST_F(CategoriaVinculosTest, SharesNeedAValueAndAKnownAccount) {
    Exec(
        "INSERT INTO VELTA_FIS.CONTA_CONTABIL (CODIGO_CONTA_CONTABIL, CODIGO_EMPRESA, CONTA, "
        "DESCRICAO) VALUES (44100, 1, '44100', 'FRETES SOBRE COMPRAS')");
    // EMPENHO_FRETE holds the code of the account inserted above, from which the generated share
    // takes its account and description.
    Exec(
        "INSERT INTO VELTA_MAT.CATEGORIA_NOTA_ENTRADA ("
        "SEQUENCIAL_CATEGORIA_ENTRADA, DESCRICAO, FRETE, EMPENHO_FRETE) VALUES (44107, "
        "'FRETE', 1, 44100)");
    auto& f = Carrega(CteReferencias(), "CTE");
    Categoria(f, "10/06/2019", "44107");
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 1);
    f.RxMemoryData.First();
    // Read from the CT-e's single product row, so the expected share follows the sample's value
    // instead of repeating a number.
    const double liquido = f.RxMemoryData.FieldByName("ProdutoValorLiquido").AsFloat();
    // A freight category gives one share of the whole value on its account.
    f.geraDistribuicaoFrete();
    db::MemTable& d = f.RxMDistribuicaoCusto;
    ASSERT_EQ(d.RecordCount(), 1);
    d.First();
    EXPECT_DOUBLE_EQ(d.FieldByName("CodigoContaContabil").AsFloat(), 44100);
    EXPECT_EQ(d.FieldByName("ContaContabil").AsString(), "FRETES SOBRE COMPRAS");
    EXPECT_DOUBLE_EQ(d.FieldByName("Valor").AsFloat(), liquido);

    // A share of 0 may have no account, never an account.
    f.BIncluirDistribuicaoClick(&f.BIncluirDistribuicao);
    ASSERT_EQ(d.RecordCount(), 2);
    d.Edit();
    // Setting the account succeeds because 44100 exists. The refusal comes only at Post, where the
    // new row's value is still 0.
    d.FieldByName("CodigoContaContabil").SetAsFloat(44100);
    try {
        d.Post();
        ADD_FAILURE() << "posted";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "É necessário informar o Valor! ");
    }
    // A refused Post must leave the row in edit; the account checks below go on writing to that
    // same row.
    EXPECT_EQ(d.State(), db::DatasetState::Edit);
    // An account that does not exist: a box, raised when unattended.
    ui->ExpectMessage("Conta Contábil não existe!").WithCaption(".:: Informação ::.");
    // The unknown account is refused as soon as the field is set, before any Post. The user has
    // already seen the box, so the exception is the silent EAbort.
    EXPECT_THROW(d.FieldByName("CodigoContaContabil").SetAsFloat(99999), rtl::EAbort);
    ui.Verify();
    // With this flag on, no box is expected and the same text has to arrive as an ordinary
    // exception. EAbort is caught first, so that it cannot pass for that error.
    ImportacaoMultiCTe = true;
    try {
        d.FieldByName("CodigoContaContabil").SetAsFloat(99999);
        ADD_FAILURE() << "accepted";
    } catch (const rtl::EAbort&) {
        ADD_FAILURE() << "a box, not an error";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(), "Conta Contábil não existe!");
    }
    // Put back so that whatever runs afterwards shows boxes again instead of raising errors.
    ImportacaoMultiCTe = false;
    d.Cancel();
}

}  // namespace
