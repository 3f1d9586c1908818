// The import save: a loaded and mapped NF-e becomes one inbound invoice with
// its items, mappings, title and XML text in one transaction; refusals
// before the transaction write nothing, refusals inside it undo everything
// and keep the form's data; called inside a caller's transaction the save
// neither commits nor loses the caller's work.

#include <gtest/gtest.h>

#include "GravacaoFixture.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

// Its constructor runs after the base one has seeded the mappings, and adds the recorded
// confirmation under the same kChave that NfeMapeada gives the form.
class GravacaoImportacaoTest : public GravacaoTest {
protected:
    GravacaoImportacaoTest() {
        // The key is confirmed already: no SEFAZ call.
        Exec(std::string("INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, EVENTO) "
                         "VALUES ('") +
             kChave + "', '1')");
    }
};

TEST_F(GravacaoImportacaoTest, TheMappedNFeBecomesOneInvoiceWithItemsMappingsTitleAndXml) {
    auto& f = NfeMapeada();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.").WithCaption("Informação");
    ASSERT_EQ(Importa(f), "");
    // No transaction left open means the save committed its own, so the queries below see final
    // rows.
    EXPECT_FALSE(base_.Db().InTransaction());
    // The columns are joined into one text, so a single comparison covers the header and a failure
    // shows them all at once.
    EXPECT_EQ(Scalar("SELECT IMPORTADA || '/' || CHAVE_ACESSO_NFE || '/' || TIPO_FRETE || '/' || "
                     "ESPECIE || '/' || CODIGO_FORNECEDOR || '/' || SITUACAO || '/' || ORIGEM "
                     "FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = '47428'")
                  .AsString(),
              std::string("1/") + kChave + "/C/NFe/43001/A/M");
    // Boxes 1208, 1210, 1211, 1147 and gloves 1078, 1178: one item each.
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(VALOR_MERCADORIA) "
                     "FROM VELTA_MAT.ITEM_ENTRADA I JOIN VELTA_MAT.NOTA_ENTRADA N ON "
                     "N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA WHERE N.NOTA_ENTRADA "
                     "= '47428' GROUP BY N.SEQUENCIAL_NOTA_ENTRADA")
                  .AsString(),
              "2/54/294,64");
    // The title bears the document's total, 347,28, not the goods' 294,64; the difference is
    // 52,64.
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO || '/' || VALOR FROM VELTA_FIN.TITULO_PAGAR WHERE "
                     "NUMERO_TITULO LIKE '47428-%'")
                  .AsString(),
              "47428-1/347,28");
    // Looks for a tag with its value, which only the stored XML text can match.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE NOTA_ENTRADA = '47428' "
                    "AND ARQUIVO_XML LIKE '%<nNF>47428</nNF>%'"),
              1);
    // The conversion of the unit and the pairs remembered, no pair twice.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_NATUREZA_OPERACAO"), 1);
    // This pair was seeded by the fixture; a count of 1 shows that the save found it and did not
    // add it again.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE "
                    "CODIGO_SITUACAO_IPI_DE = '053' AND CODIGO_SITUACAO_IPI_PARA = '049'"),
              1);
    // Still the six seeded links: products already linked gain no second row.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.MATERIAL_FORNECEDOR"), 6);
    // The flag is still set after the save has returned.
    EXPECT_TRUE(vImportacaoXML);
}

TEST_F(GravacaoImportacaoTest, StageARefusalsOpenNoTransactionAndWriteNothing) {
    // Dates are kept as text, so that "" can stand for a field left empty.
    struct Caso {
        const char* entrada;
        const char* emissao;
        const char* categoria;
        const char* mensagem;
    };
    // Counted from today, so the date lies in the future whenever the test runs. The string must
    // outlive casos, which holds pointers into it.
    const std::string amanha = rtl::DateToStr(rtl::Date() + 1);
    const Caso casos[] = {
        {"", "01/08/2018", "43001", "Operação não realizada! Data Entrada deve ser informada"},
        {amanha.c_str(), "01/08/2018", "43001",
         "Operação não realizada! Data Entrada não pode ser superior a data atual."},
        {"10/08/2018", amanha.c_str(), "43001",
         "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
         "Emissão não informada."},
        {"10/08/2018", "", "43001",
         "Operação não realizada! Data Emissão não pode ser superior a data atual ou Data "
         "Emissão não informada."},
        {"10/08/2018", "01/08/2018", "0",
         "Operação não realizada! Categoria de Entrada deve ser informada."},
    };
    // Each case spoils one field and keeps the others valid, so the message can come only from
    // that field.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto& f = NfeMapeada();
        // An empty text is set as Null, since StrToDate cannot turn "" into a date.
        const auto data = [](ui::KitDateEdit& e, const char* texto) {
            if (*texto == '\0')
                e.SetEditValue(rtl::Variant::Null());
            else
                e.SetDate(rtl::StrToDate(texto));
        };
        data(f.edt_Data, c.entrada);
        data(f.edt_DataEmi, c.emissao);
        f.edt_CategoriaEntrada.SetText(c.categoria);
        ui->ExpectMessage(c.mensagem).WithCaption(".:: Informação ::.");
        // These refusals only show a message: no exception, hence the empty result, unlike the
        // refusals inside the transaction.
        EXPECT_EQ(Importa(f), "");
        EXPECT_FALSE(base_.Db().InTransaction());
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 0);
        EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
    }
}

TEST_F(GravacaoImportacaoTest, AStageBRefusalUndoesEverythingAndTheFormKeepsItsData) {
    auto& f = NfeMapeada();
    // The last line's CFOP left unmapped, after the others.
    f.RxMemoryData.Last();
    // Only the last of the six lines is spoiled, so a save that kept the work done for the earlier
    // lines would leave rows behind.
    f.RxMemoryData.Edit();
    f.RxMemoryData.FieldByName("CfopPara").Clear();
    f.RxMemoryData.Post();
    ui->ExpectMessage("Existe campo Para do CFOP que deve ser informado.");
    // The refusal speaks twice: the message names the missing field, and the exception carries the
    // note's number to the caller. Only the beginning of its text is compared.
    const std::string erro = Importa(f);
    EXPECT_EQ(erro.rfind("Erro ao importar nota 47428 - ", 0), 0u) << erro;
    EXPECT_FALSE(base_.Db().InTransaction());
    // Conversions are counted only where UNIDADE_DEFAULT is 0; the other tables must be wholly
    // empty.
    for (const char* t : {"VELTA_MAT.NOTA_ENTRADA", "VELTA_MAT.ITEM_ENTRADA",
                          "VELTA_FIN.TITULO_PAGAR", "VELTA_MAT.CONVERSAO_UNIDADE"})
        EXPECT_EQ(
            Conta(std::string("SELECT COUNT(*) FROM ") + t +
                  (std::string(t) == "VELTA_MAT.CONVERSAO_UNIDADE" ? " WHERE UNIDADE_DEFAULT = 0"
                                                                   : "")),
            0)
            << t;
    // The rollback concerns the database alone: the lines and the title in memory stay, so the
    // user can correct the field and save again.
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
    EXPECT_EQ(f.RxMTitulos.RecordCount(), 1);
    // Mapped again, the same form saves.
    f.RxMemoryData.Last();
    f.RxMemoryData.Edit();
    f.RxMemoryData.FieldByName("CfopPara").SetAsString("2102");
    f.RxMemoryData.Post();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.");
    EXPECT_EQ(Importa(f), "");
    // Exactly one invoice: the failed attempt left nothing behind.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 1);
}

TEST_F(GravacaoImportacaoTest, LinesOfOneProductAddUpAMarkedLineReplacesAndFreightIsTheLast) {
    struct Caso {
        bool marcada;
        const char* item;  // quantity/goods value/unit value/freight
    };
    for (const Caso& c : {Caso{false, "5/50/10/7"}, Caso{true, "7/62/8,8571428571/7"}}) {
        SCOPED_TRACE(c.item);
        // Empties what the previous case saved, items before their invoice; the query at the end
        // has no filter and relies on finding a single item.
        Exec("DELETE FROM VELTA_MAT.ITEM_ENTRADA");
        Exec("DELETE FROM VELTA_FIN.TITULO_PAGAR");
        Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA");
        auto& f = NfeMapeada();
        db::MemTable& g = f.RxMemoryData;
        // Lines 1 (2 units, 20, freight 5) and 2 (3 units, 30, freight 7) of
        // the boxes; line 3, marked, 7 units worth 12; no other line.
        struct Linha {
            int item;
            double qtde, valor, frete;
        };
        for (const Linha& l : {Linha{1, 2, 20, 5}, Linha{2, 3, 30, 7}, Linha{3, 7, 12, 9}}) {
            ASSERT_TRUE(g.Locate("id_item", rtl::Variant(l.item)));
            g.Edit();
            // Original and converted quantity are equal, as are gross and net value, so neither
            // conversion nor discount disturbs the sums.
            g.FieldByName("ProdutoQtde").SetAsFloat(l.qtde);
            g.FieldByName("QuantidadeConvertida").SetAsFloat(l.qtde);
            g.FieldByName("ProdutoValor").SetAsFloat(l.valor);
            g.FieldByName("ProdutoValorLiquido").SetAsFloat(l.valor);
            g.FieldByName("ValorFrete").SetAsFloat(l.frete);
            if (l.item == 3 && c.marcada)
                g.FieldByName("AgruparMaterial").SetAsString("1");
            g.Post();
        }
        for (int item : {4, 5, 6, c.marcada ? 0 : 3})
            if (item != 0 && g.Locate("id_item", rtl::Variant(item)))
                g.Delete();
        // The edited lines no longer add up to the note, but the titles are checked against this
        // total, so it is given the title's 347.28.
        f.ValorTotal = "347.28";
        ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.");
        ASSERT_EQ(Importa(f), "");
        // The unit value to ten places: the engines write a fraction's last
        // digits apart.
        EXPECT_EQ(Scalar("SELECT QUANTIDADE || '/' || VALOR_MERCADORIA || '/' || "
                         "ROUND(VALOR_UNITARIO, 10) || '/' || VALOR_FRETE FROM "
                         "VELTA_MAT.ITEM_ENTRADA")
                      .AsString(),
                  c.item);
    }
}

// Calls the check directly, without a save, against a document total of 100.00.
TEST_F(GravacaoImportacaoTest, TitlesAreComparedWithTheDocumentToTheCent) {
    auto& f = NfeMapeada();
    f.ValorTotal = "100.00";
    struct Caso {
        double primeiro;
        bool aceito;
    };
    // 60.004 + 40 = 100.004 rounds to 100.00 and passes; 60.01 + 40 = 100.01 is one cent over and
    // is refused.
    for (const Caso& c : {Caso{60.004, true}, Caso{60.01, false}}) {
        SCOPED_TRACE(c.primeiro);
        // Closing and reopening empties the table; otherwise the title loaded from the note, or
        // the previous case's two, would enter the sum.
        f.RxMTitulos.Close();
        f.RxMTitulos.Open();
        for (double v : {c.primeiro, 40.0}) {
            f.RxMTitulos.Append();
            f.RxMTitulos.FieldByName("Fornecedor").SetAsFloat(43001);
            f.RxMTitulos.FieldByName("Valor").SetAsFloat(v);
            f.RxMTitulos.Post();
        }
        if (!c.aceito)
            ui->ExpectMessage("Valor dos Títulos não confere com os itens da nota.");
        EXPECT_EQ(f.ValidaValorTitulos(), c.aceito);
    }
}

TEST_F(GravacaoImportacaoTest, InsideACallersTransactionTheSaveNeitherCommitsNorLosesItsWork) {
    db::Database& base = base_.Db();
    // Opened before the form is used, so the save finds a transaction already running and must
    // work within it.
    base.StartTransaction();
    // This row stands for the caller's own work: it must survive the refused save and vanish with
    // the caller's rollback.
    Exec(
        "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
        "('PC', 'PECA')");
    auto& f = NfeMapeada();
    f.RxMemoryData.Last();
    f.RxMemoryData.Edit();
    // A missing PIS/COFINS code is refused inside the save, after it has begun to write.
    f.RxMemoryData.FieldByName("CofinsPara").Clear();
    f.RxMemoryData.Post();
    ui->ExpectMessage("Existe campo Para do Pis/Cofins que deve ser informado.");
    EXPECT_NE(Importa(f), "");
    // The refusal undid the save alone.
    ASSERT_TRUE(base.InTransaction());
    // The row is still there although the save's own writes were undone.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.UNIDADE_MEDIDA WHERE "
                    "CODIGO_UNIDADE_MEDIDA = 'PC'"),
              1);
    // With the field filled again, the same form saves within the same open transaction.
    f.RxMemoryData.Last();
    f.RxMemoryData.Edit();
    f.RxMemoryData.FieldByName("CofinsPara").SetAsString("50");
    f.RxMemoryData.Post();
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.");
    EXPECT_EQ(Importa(f), "");
    // Saved inside the caller's work, committed by nobody but the caller.
    ASSERT_TRUE(base.InTransaction());
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 1);
    // The proof that nothing was committed: the caller's rollback takes away the saved invoice
    // together with the PC unit.
    base.Rollback();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"), 0);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.UNIDADE_MEDIDA WHERE "
                    "CODIGO_UNIDADE_MEDIDA = 'PC'"),
              0);
}

}  // namespace
