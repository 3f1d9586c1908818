// The PARA tax codes of an item line: the entry CFOP follows the first digit
// of the supplier's CFOP, unknown situation codes are refused with their
// boxes (raised errors when unattended), "% Redução" only under ICMS 020/070.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::test;

namespace {

// Adds the CFOPs and situation codes the grid looks up, so a test can type both registered and
// unregistered codes.
class ImpostosGradeTest : public VinculosTest {
protected:
    ImpostosGradeTest() {
        // The entry CFOPs differ in TIPO_NATUREZA: 1102 is 'DE' and 2102 is 'FE', in line with the
        // Dentro and Fora do Estado errors below. 1999 and 999 are not inserted: the tests use
        // them as unknown codes.
        for (const char* sql : {
                 "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, "
                 "OPERACAO, TIPO_NATUREZA) VALUES ('1102', 'COMPRA PARA COMERCIALIZACAO', 'E', "
                 "'DE')",
                 "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, "
                 "OPERACAO, TIPO_NATUREZA) VALUES ('2102', 'COMPRA FORA DO ESTADO', 'E', 'FE')",
                 "INSERT INTO VELTA_MAT.NATUREZA_OPERACAO (CODIGO_NATUREZA_OPERACAO, NOME, "
                 "OPERACAO, TIPO_NATUREZA) VALUES ('5102', 'VENDA', 'S', 'DS')",
                 "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, "
                 "DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('020', 'REDUCAO DE BASE', 1)",
                 "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA (CODIGO_SITUACAO_TRIBUTARIA, "
                 "DESCRICAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('000', 'TRIBUTADA', 1)",
                 "INSERT INTO VELTA_FIS.SITUACAO_TRIBUTARIA_IPI (CODIGO_SITUACAO_IPI, DESCRICAO, "
                 "OPERACAO, CODIGO_TIPO_TRIBUTACAO) VALUES ('049', 'OUTRAS ENTRADAS', 'E', 2)",
             })
            Exec(sql);
    }
    // The CFOPs of the current line.
    void Cfops(db::MemTable& l, const char* de) {
        // Empties CfopPara and posts, so a value accepted in the previous case cannot pass for the
        // result of the next one.
        l.Edit();
        l.FieldByName("CfopDe").SetAsString(de);
        l.FieldByName("CfopPara").Clear();
        l.Post();
    }
};

// The first digit decides: under 5102 the entry CFOP 1102 is taken and 2102 refused, under 6102 it
// is the reverse. 1999 starts with the right digit for 5102 and still fails, because it is not
// registered.
TEST_F(ImpostosGradeTest, TheEntryCfopFollowsTheDirectionOfTheSuppliersCfop) {
    auto& f = NfePronta();
    db::MemTable& l = Linha(f, 1);
    const std::string dentro =
        " - O CFOP informado 2102 está inválido para esta operação! Somente é permitido gravar "
        "CFOP de Entrada para utilização Dentro do Estado! Por favor, verifique!";
    const std::string fora =
        " - O CFOP informado 1102 está inválido para esta operação! Somente é permitido gravar "
        "CFOP de Entrada para utilização Fora do Estado! Por favor, verifique!";
    struct Caso {
        const char* de;
        const char* para;
        std::string erro;  // the direction error; "box" for the unknown CFOP
    };
    for (const Caso& c :
         {Caso{"5102", "1102", ""}, Caso{"5102", "2102", dentro}, Caso{"5102", "1999", "box"},
          Caso{"6102", "2102", ""}, Caso{"6102", "1102", fora}, Caso{"5102", "", ""}}) {
        SCOPED_TRACE(std::string(c.de) + " -> " + c.para);
        Cfops(l, c.de);
        l.Edit();
        // An empty `erro` means the value is taken, and that includes the empty CfopPara of the
        // last case: clearing the field raises nothing.
        if (c.erro.empty()) {
            l.FieldByName("CfopPara").SetAsString(c.para);
            EXPECT_EQ(l.FieldByName("CfopPara").AsString(), c.para);
        } else if (c.erro == "box") {
            // The box is scripted before the assignment that opens it; Verify then ties it to this
            // case before the next one runs.
            ui->ExpectMessage("CFOP Inválido, ou não cadastrado!");
            EXPECT_THROW(l.FieldByName("CfopPara").SetAsString(c.para), rtl::EAbort);
            ui.Verify();
            EXPECT_EQ(l.FieldByName("CfopPara").AsString(), "");
        } else {
            try {
                l.FieldByName("CfopPara").SetAsString(c.para);
                ADD_FAILURE() << "accepted";
            } catch (const rtl::Exception& e) {
                EXPECT_EQ(e.what(), c.erro);
            }
            EXPECT_EQ(l.FieldByName("CfopPara").AsString(), "");
        }
        l.Post();
    }
}

TEST_F(ImpostosGradeTest, UnknownSituationCodesAreRefusedAndRaisedWhenUnattended) {
    auto& f = NfePronta();
    db::MemTable& l = Linha(f, 1);
    struct Caso {
        const char* campo;
        const char* texto;
        const char* titulo;
    };
    // Both modes type the same unknown code: attended, the refusal is a box followed by EAbort;
    // unattended, it is an error that carries the text of the box.
    for (const bool unattended : {false, true})
        for (const Caso& c :
             {Caso{"IcmsPara", "ICMS inválido.", "ICMS"}, Caso{"IpiPara", "IPI inválido.", "IPI"},
              Caso{"CofinsPara", "PIS/Cofins inválido.", "PIS/Cofins"}}) {
            SCOPED_TRACE(std::string(c.campo) + (unattended ? " unattended" : ""));
            ImportacaoMultiCTe = unattended;
            l.Edit();
            // The line may already hold a code, so the refusal is checked against the earlier
            // value, not against an empty one.
            const std::string antes = l.FieldByName(c.campo).AsString();
            if (!unattended) {
                ui->ExpectMessage(c.texto).WithCaption(c.titulo);
                EXPECT_THROW(l.FieldByName(c.campo).SetAsString("999"), rtl::EAbort);
                ui.Verify();
            } else {
                // EAbort is caught first, so the way out that belongs to the box is reported as a
                // failure of its own and not compared as an error text.
                try {
                    l.FieldByName(c.campo).SetAsString("999");
                    ADD_FAILURE() << "accepted";
                } catch (const rtl::EAbort&) {
                    ADD_FAILURE() << "a box, not an error";
                } catch (const rtl::Exception& e) {
                    EXPECT_STREQ(e.what(), c.texto);
                }
            }
            EXPECT_EQ(l.FieldByName(c.campo).AsString(), antes);
            // Drops the open edit, so the next case can start its own.
            l.Cancel();
        }
    // The flag is global: left at true, it would make later tests in the same process run
    // unattended.
    ImportacaoMultiCTe = false;

    // A known code is taken; an IPI code of an NF-e locks its rate cell.
    l.Edit();
    l.FieldByName("IpiPara").SetAsString("049");
    l.Post();
    EXPECT_EQ(l.FieldByName("IpiPara").AsString(), "049");
    EXPECT_FALSE(f.Coluna("AliquotaIPI")->Editing());
}

TEST_F(ImpostosGradeTest, TheReductionIsTakenOnlyUnderIcms020Or070) {
    auto& f = NfePronta();
    db::MemTable& l = Linha(f, 1);
    l.Edit();
    l.FieldByName("IcmsPara").SetAsString("000");
    l.Post();
    ui->ExpectMessage(
        "Não é possível informar o % Redução para o ICMS Informado. Por Favor, Verifique!");
    // With 000 posted, the typed 10 is refused: the field stays null and the focus moves to the
    // ICMS code, the cell that decides whether a reduction may be entered.
    EXPECT_THROW(f.ReducaoIcmsDigitada(rtl::Variant(10.0)), rtl::EAbort);
    ui.Verify();
    EXPECT_TRUE(l.FieldByName("ReducaoIcms").IsNull());
    EXPECT_EQ(f.cxGrid1DBBandedTableView1.FocusedColumn(), f.Coluna("IcmsPara"));
    l.Cancel();

    l.Edit();
    l.FieldByName("IcmsPara").SetAsString("020");
    // Typed between Edit and Post, so the accepted value is saved with the line.
    f.ReducaoIcmsDigitada(rtl::Variant(33.33));
    l.Post();
    EXPECT_DOUBLE_EQ(l.FieldByName("ReducaoIcms").AsFloat(), 33.33);
}

}  // namespace
