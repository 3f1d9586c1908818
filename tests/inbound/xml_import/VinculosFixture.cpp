/*
 * Seeds the materials, units, warehouses and stock that the linking tests search, and scripts the
 * search dialogs. The constructor creates both dialogs and publishes them through the global
 * pointers, so code that goes through those globals reaches the instances the fixture owns.
 * NfePronta yields a loaded form, Linha moves its grid to one item, and Escolhe5 queues an answer
 * for a dialog, so it has to run before the click that opens it.
 */
#include "VinculosFixture.h"

#include "platform/db/dataset/Field.h"
#include "platform/ui/Application.h"

namespace velta::test {

VinculosTest::VinculosTest() {
    // Statements run in list order, and material 44001 names warehouse 44002 before that row
    // exists. That warehouse belongs to company 2, while the material's stock lies in warehouses
    // 44001 and 44003 of company 1. Material 44003 has status B and gets neither conversion nor
    // stock.
    for (const char* sql : {
             "UPDATE VELTA_MAT.MATERIAL SET CODIGO_UNIDADE_MEDIDA = 'KG' WHERE CODIGO_MATERIAL "
             "= 43001",
             "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO, "
             "CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (44001, "
             "'CAIXA DE PAPELAO', 'D', 'UN', 0, 44002)",
             "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO, "
             "CODIGO_UNIDADE_MEDIDA, APLICACAO_DIRETA, CODIGO_ALMOXARIFADO) VALUES (44002, "
             "'LUVAS DE MALHA', 'D', 'UN', 1, 44001)",
             "INSERT INTO VELTA_MAT.MATERIAL (CODIGO_MATERIAL, NOME_MATERIAL, SITUACAO, "
             "CODIGO_UNIDADE_MEDIDA) VALUES (44003, 'FACA BLOQUEADA', 'B', 'UN')",
             "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
             "('UN', 'UNIDADE')",
             "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
             "('CX', 'CAIXA')",
             "INSERT INTO VELTA_MAT.UNIDADE_MEDIDA (CODIGO_UNIDADE_MEDIDA, DESCRICAO) VALUES "
             "('KG', 'QUILO')",
             "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (44001, 'CX', 0.3333)",
             "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (44001, 'UN', 1)",
             "INSERT INTO VELTA_MAT.CONVERSAO_UNIDADE (CODIGO_MATERIAL, "
             "UNIDADE_MEDIDA_CONVERSAO, FATOR_CONVERSAO) VALUES (44002, 'UN', 1)",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, "
             "CODIGO_EMPRESA) VALUES (44001, 'CENTRAL', 1)",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, "
             "CODIGO_EMPRESA) VALUES (44002, 'FILIAL NORTE', 2)",
             "INSERT INTO VELTA_MAT.ALMOXARIFADO (CODIGO_ALMOXARIFADO, DESCRICAO, "
             "CODIGO_EMPRESA) VALUES (44003, 'EMBALAGENS', 1)",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES "
             "(44001, 44003)",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES "
             "(44001, 44001)",
             "INSERT INTO VELTA_MAT.ESTOQUE (CODIGO_MATERIAL, CODIGO_ALMOXARIFADO) VALUES "
             "(44002, 44001)",
         })
        Exec(sql);
    pesquisa5_.reset(ui::Create<TF_PesquisaGlobal5>(nullptr));
    F_PesquisaGlobal5 = pesquisa5_.get();
    pesquisa_.reset(ui::Create<TF_PesquisaGlobal>(nullptr));
    F_PesquisaGlobal = pesquisa_.get();
}

void VinculosTest::TearDown() {
    // The base teardown runs while the globals still point at live dialogs; the owning members
    // destroy them later, with the fixture.
    ImportacaoXmlTest::TearDown();
    F_PesquisaGlobal5 = nullptr;
    F_PesquisaGlobal = nullptr;
}

TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& VinculosTest::NfePronta() {
    // The company's CNPJ goes in before signing, because changing the signed infNFe element
    // afterwards would invalidate the signature.
    auto& f = Carrega(Assinador().Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
    Categoria(f, "10/08/2018", "43001");
    return f;
}

// Returns the form's live table, not a copy, so a second call moves the row seen through an
// earlier reference. A missing item fails the test but still returns the table.
db::MemTable& VinculosTest::Linha(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, int item) {
    EXPECT_TRUE(f.RxMemoryData.Locate("id_item", rtl::Variant(item))) << item;
    return f.RxMemoryData;
}

void VinculosTest::Escolhe5(const std::string& escolha, std::function<void(db::Query&)> confere) {
    // The handler runs after this method has returned, so both arguments are captured by value.
    ui->ExpectModal("TF_PesquisaGlobal5", [this, escolha, confere](ui::Form& f) {
        db::Query& q = pesquisa5_->Query;
        confere(q);
        bool achou = false;
        for (q.First(); !escolha.empty() && !q.Eof(); q.Next())
            if (q.Fields(0).AsString() == escolha) {
                // Leaving the loop before Next keeps the query on the chosen row when OK is
                // clicked.
                achou = true;
                break;
            }
        // Escape closes the dialog both for a wanted cancel and for a missing row; only the latter
        // fails the test.
        if (!achou) {
            EXPECT_TRUE(escolha.empty()) << escolha << " not offered";
            PressKey(f, ui::VK_ESCAPE);
            return;
        }
        Click(pesquisa5_->B_OK);
    });
}

}  // namespace velta::test
