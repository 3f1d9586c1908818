// The previous-version save: a mapped NF-e 3.10 becomes one inbound invoice
// whose items take their credits from the company's situation codes, with
// its mappings, title and whole XML, the list and header on it and the
// header form opened; its refusals come after the document prefix and undo
// everything as "Importação não realizada!" + CR CR + the text (unattended:
// no box at all); sums compare in whole units; inside a caller's transaction
// it commits nothing of the caller's.

#include <gtest/gtest.h>

#include <filesystem>

#include "GravacaoFixture.h"
#include "inbound/header/U_Nota_Entrada_Detalhe_Novo.h"
#include "inbound/list/U_Nota_Entrada_Novo.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/db/Database.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

// The supplier's NF-e sample in the 3.10 layout, signed again.
std::string NfeGravacao310() {
    std::string nfe = NfeAlimentosPara(kCnpjEmpresaTeste);
    const std::string de = "<infNFe versao=\"4.00\"";
    nfe.replace(nfe.find(de), de.size(), "<infNFe versao=\"3.10\"");
    return Assinador().Assina(nfe, "infNFe");
}

// The carrier's CT-e sample in the 2.00 layout with two freight components,
// signed again.
std::string CteGravacao200() {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    cte.erase(0, cte.find("<CTe"));
    const auto troca = [&cte](const std::string& de, const std::string& para) {
        cte.replace(cte.find(de), de.size(), para);
    };
    troca("versao=\"3.00\">", "versao=\"2.00\">");
    troca("<vRec>2300.00</vRec>",
          "<vRec>2300.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>2000.00</vComp></Comp>"
          "<Comp><xNome>PEDAGIO</xNome><vComp>300.00</vComp></Comp>");
    return Assinador().Assina(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\">" +
            cte + "</cteProc>",
        "infCte");
}

class GravacaoVersaoAnteriorTest : public GravacaoTest {
protected:
    void TearDown() override {
        GravacaoTest::TearDown();
        ui::Free(lista_);
    }
    TF_Nota_Entrada_Novo* lista_ = nullptr;
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& V2Mapeada() {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(
            Carrega(NfeGravacao310(), "NFE", true));
        Categoria(f, "10/08/2018", "43001");
        f.nChaveAcesso = kChave;
        return f;
    }
    int Notas() { return Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA"); }
    // The current line's field set with the grid's checks off.
    static void Muda(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f, int item, const char* campo,
                     const char* valor) {
        ASSERT_TRUE(f.RxMemoryData.Locate("id_item", rtl::Variant(item)));
        const bool confere = f.Confere;
        f.Confere = false;
        f.RxMemoryData.Edit();
        if (*valor == '\0')
            f.RxMemoryData.FieldByName(campo).Clear();
        else
            f.RxMemoryData.FieldByName(campo).SetAsString(valor);
        f.RxMemoryData.Post();
        f.Confere = confere;
    }
};

TEST_F(GravacaoVersaoAnteriorTest, AnNfe310BecomesOneInvoiceAndOpensInTheHeaderForm) {
    // The entry CFOP's credit base and type (the header's item checks ask
    // for them when the average cost is recomputed).
    for (const char* sql : {
             "INSERT INTO VELTA_FIS.BASE_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES "
             "(1, 'AQUISICAO DE BENS PARA REVENDA')",
             "INSERT INTO VELTA_FIS.TIPO_CREDITO_PIS_COFINS (CODIGO_CREDITO, DESCRICAO) VALUES "
             "(101, 'ALIQUOTA BASICA')",
             "INSERT INTO VELTA_FIS.BASE_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, "
             "CODIGO_BASE_CREDITO) VALUES (2102, 1)",
             "INSERT INTO VELTA_FIS.TIPO_CREDITO_CFOP (CODIGO_NATUREZA_OPERACAO, "
             "CODIGO_TIPO_CREDITO) VALUES (2102, 101)",
             "INSERT INTO VELTA_FIS.MODELO_DOCUMENTO_EFD (ID_MODELO_DOCUMENTO_EFD, CODIGO_MODELO, "
             "DESCRICAO, ELETRONICO) VALUES (55, '55', 'NOTA FISCAL ELETRONICA', 1)",
             "INSERT INTO VELTA_MAT.ESTADO (UF, NOME, FUSO_HORARIO, CODIGO_ORGAO_SEFAZ) VALUES "
             "('SP', 'SAO PAULO', '-03:00', 35)",
             "UPDATE VELTA_MAT.CATEGORIA_NOTA_ENTRADA SET ATIVA = 1",
             // PIS/COFINS 50 taxed at zero rate: no credit.
             "UPDATE VELTA_FIS.SITUACAO_TRIBUTARIA_PIS_COFINS SET TRIBUTADO_ALIQUOTA_ZERO = 1",
         })
        Exec(sql);
    lista_ = ui::App().CreateForm<TF_Nota_Entrada_Novo>();
    lista_->Show();
    // The source dialog's last folder import: its file goes to the backup
    // folder once the save is committed.
    velta::testing::TempFolder pasta;
    velta::testing::WriteFileText(pasta / "cte.xml", "<cteProc/>");
    TF_Dados_XML_Novo& origem = *F_Dados_XML_Novo;
    origem.RGPTIPO.SetItemIndex(1);
    origem.RGTipoImportacao.SetItemIndex(1);
    origem.CaminhoChaveAcesso = pasta.Path();
    origem.CaminhoChaveAcessoBackup = pasta.Path() + "/backup";
    std::filesystem::create_directories(origem.CaminhoChaveAcessoBackup);
    origem.ArquivoChaveAcesso = "cte.xml";
    origem.sXML = {"<cteProc/>"};
    auto& f = V2Mapeada();
    EXPECT_TRUE(f.B_Grava.Enabled());
    ui->ExpectMessage("Documento 47428 - Dados Importados com sucesso.").WithCaption("Informação");
    double aberta = 0;
    ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& janela) {
        auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(janela);
        aberta = d.MainTable->FieldByName("SEQUENCIAL_NOTA_ENTRADA").AsFloat();
        janela.Close();
    });
    ASSERT_EQ(Importa(f), "");
    EXPECT_FALSE(base_.Db().InTransaction());
    EXPECT_FALSE(std::filesystem::exists(pasta / "cte.xml"));
    EXPECT_EQ(velta::testing::ReadFileText(pasta / "backup/cte.xml"), "<cteProc/>");
    const double nota = Scalar(
                            "SELECT SEQUENCIAL_NOTA_ENTRADA FROM VELTA_MAT.NOTA_ENTRADA "
                            "WHERE NOTA_ENTRADA = '47428'")
                            .AsFloat();
    EXPECT_EQ(aberta, nota);
    EXPECT_EQ(F_Nota_Entrada_Detalhe_Novo->SequenceNotaEntradaImportacao, nota);
    EXPECT_EQ(Scalar("SELECT IMPORTADA || '/' || CHAVE_ACESSO_NFE || '/' || TIPO_FRETE || '/' || "
                     "ESPECIE || '/' || CODIGO_FORNECEDOR || '/' || NVL(CODIGO_CLIENTE, 0) || "
                     "'/' || SITUACAO || '/' || ORIGEM || '/' || VALOR_SERVICO FROM "
                     "VELTA_MAT.NOTA_ENTRADA")
                  .AsString(),
              std::string("1/") + kChave + "/C/NFe/43001/0/A/M/0");
    // Boxes and gloves, one item each; ICMS 000 is taxed and credits,
    // PIS/COFINS 50 is taxed at zero rate and IPI 049 registered untaxed:
    // no credit, rate or base; released (automatic taxation is off).
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || SUM(QUANTIDADE) || '/' || SUM(VALOR_MERCADORIA) "
                     "|| '/' || MIN(CREDITA_ICMS) || MIN(CREDITA_PIS) || MIN(CREDITA_COFINS) || "
                     "MAX(CREDITA_IPI) || MAX(BASE_CALCULO_IPI) || MAX(ALIQUOTA_IPI_NFE) || '/' || "
                     "MIN(LIBERADO_VALOR_PIS_NFE) || MIN(LIBERADO_VALOR_ISS) || '/' || "
                     "MAX(DESTACA_IPI_BASE_CALCULO_ICMS) FROM VELTA_MAT.ITEM_ENTRADA")
                  .AsString(),
              "2/54/294,64/100000/11/0");
    EXPECT_EQ(Scalar("SELECT NUMERO_TITULO || '/' || VALOR FROM VELTA_FIN.TITULO_PAGAR").AsString(),
              "47428-1/347,28");
    // The XML whole, however long.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE LENGTH(ARQUIVO_XML) > 5000 "
                    "AND ARQUIVO_XML LIKE '%<nNF>47428</nNF>%'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.DEPARA_SITUACAO_TRIBUTARIA_IPI WHERE "
                    "CODIGO_SITUACAO_IPI_DE = '053' AND CODIGO_SITUACAO_IPI_PARA = '049'"),
              1);
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.MATERIAL_FORNECEDOR"), 6);
    EXPECT_TRUE(vImportacaoXML);
    // Nothing confirmed to SEFAZ by this save.
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_NFE.HISTORICO_MANIFESTO"), 0);
}

TEST_F(GravacaoVersaoAnteriorTest, RefusalsInsideTheTransactionUndoEverything) {
    struct Caso {
        const char* campo;
        const char* valor;
        const char* mensagem;
        const char* titulo;
    };
    const Caso casos[] = {
        {"ProdutoPara", "", " - Existe campo Para do produto que deve ser informado.",
         "informação"},
        {"CofinsPara", "", " - Existe campo Para do Pis/Cofins que deve ser informado.",
         "Informação"},
        {"CfopPara", "210", " - O Campo CFOP Para 210 não pode ser menor que 4 dígitos.",
         "Atenção"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        auto& f = V2Mapeada();
        Muda(f, 3, c.campo, c.valor);
        ui->ExpectMessage(c.mensagem).WithCaption(c.titulo);
        EXPECT_EQ(Importa(f), "Importação não realizada!\r\rOperation aborted");
        ui.Verify();
        EXPECT_FALSE(base_.Db().InTransaction());
        EXPECT_EQ(Notas(), 0);
        EXPECT_EQ(Conta("SELECT COUNT(*) FROM VELTA_MAT.ITEM_ENTRADA"), 0);
        EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
        // Unattended the same refusal is the error itself; no box.
        ImportacaoMultiCTe = true;
        EXPECT_EQ(Importa(f), std::string("Importação não realizada!\r\r") + c.mensagem);
        ImportacaoMultiCTe = false;
        EXPECT_EQ(Notas(), 0);
    }
}

TEST_F(GravacaoVersaoAnteriorTest, TitlesAndDocumentCompareInWholeUnits) {
    auto& f = V2Mapeada();
    struct Caso {
        const char* titulos;
        const char* total;
        bool aceito;
    };
    for (const Caso& c : {Caso{"100.40", "100.00", true}, Caso{"100.50", "100.00", true},
                          Caso{"100.60", "100.00", false}, Caso{"101.50", "101.00", false}}) {
        SCOPED_TRACE(std::string(c.titulos) + " / " + c.total);
        f.RxMTitulos.First();
        f.RxMTitulos.Edit();
        f.RxMTitulos.FieldByName("Valor").SetAsFloat(std::stod(c.titulos));
        f.RxMTitulos.Post();
        f.ValorTotal = c.total;
        if (!c.aceito)
            ui->ExpectMessage(" - Valor dos Títulos não confere com os itens da nota.")
                .WithCaption("Informação");
        EXPECT_EQ(f.ValidaValorTitulos(), c.aceito);
        ui.Verify();
    }
}

TEST_F(GravacaoVersaoAnteriorTest, InsideACallersTransactionItRunsUnderASavepoint) {
    auto& f = V2Mapeada();
    db::Database& db = base_.Db();
    db.StartTransaction();
    Exec(
        "UPDATE VELTA_MAT.MATERIAL SET NOME_MATERIAL = 'CAIXA DO CHAMADOR' "
        "WHERE CODIGO_MATERIAL = 44001");
    ImportacaoMultiCTe = true;
    EXPECT_EQ(Importa(f), "");
    ImportacaoMultiCTe = false;
    // The caller's transaction stays open with both the caller's work and
    // the invoice; the caller's rollback takes both.
    ASSERT_TRUE(db.InTransaction());
    EXPECT_EQ(Notas(), 1);
    db.Rollback();
    EXPECT_EQ(Notas(), 0);
    EXPECT_EQ(Scalar("SELECT NOME_MATERIAL FROM VELTA_MAT.MATERIAL WHERE CODIGO_MATERIAL = 44001")
                  .AsString(),
              "CAIXA DE PAPELAO");
}

// A CT-e of an older layout: freight 'C', no products' total, the service
// value, the document's total as the ICMS base of every item, and the
// category's import parameter of each freight component by its name.
TEST_F(GravacaoVersaoAnteriorTest, AnOlderCteStoresItsServiceAndItsComponentsParameters) {
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, "
        "CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, "
        "ALIQUOTA_COFINS) VALUES (43001, 43001, 'FRETE PESO', 44001, 'UN', '000', 0, '049', 0, "
        "'50', 0, 0)");
    auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(
        Carrega(CteGravacao200(), "CTE", true));
    Categoria(f, "10/08/2018", "43001");
    ASSERT_EQ(f.RxMemoryData.RecordCount(), 2);
    // Both lines mapped by hand (the toll to the gloves), the entry CFOP of
    // the carrier's direction.
    for (int item : {0, 1}) {
        ASSERT_TRUE(f.RxMemoryData.Locate("id_item", rtl::Variant(item)));
        const std::string cfop =
            std::string(1, f.RxMemoryData.FieldByName("CfopDe").AsString()[0] - 4) + "102";
        for (const auto& [campo, valor] :
             {std::pair{"ProdutoPara", std::string(item == 0 ? "44001" : "44002")},
              std::pair{"CfopPara", cfop}, std::pair{"IcmsPara", std::string("000")},
              std::pair{"IpiPara", std::string("049")}, std::pair{"CofinsPara", std::string("50")}})
            Muda(f, item, campo, valor.c_str());
    }
    // The CT-e came from a folder of the XML source dialog: after the commit
    // its file moves to the backup folder.
    velta::testing::TempFolder pasta;
    velta::testing::WriteFileText(pasta / "cte.xml", "<cteProc/>");
    std::filesystem::create_directories(pasta / "backup");
    ui::Owned<TF_Dados_XML_Novo> fonte(ui::Create<TF_Dados_XML_Novo>(nullptr));
    F_Dados_XML_Novo = fonte.get();
    fonte->RGPTIPO.SetItemIndex(1);
    fonte->RGTipoImportacao.SetItemIndex(1);
    fonte->CaminhoChaveAcesso = pasta.Path();
    fonte->CaminhoChaveAcessoBackup = pasta / "backup";
    fonte->ArquivoChaveAcesso = "cte.xml";
    fonte->sXML = {"<cteProc/>"};
    ui->ExpectMessage("Documento 4 - Dados Importados com sucesso.");
    const std::string erro = Importa(f);
    F_Dados_XML_Novo = nullptr;
    ASSERT_EQ(erro, "");
    EXPECT_FALSE(std::filesystem::exists(pasta / "cte.xml"));
    EXPECT_EQ(velta::testing::ReadFileText(pasta / "backup/cte.xml"), "<cteProc/>");
    EXPECT_EQ(Scalar("SELECT ESPECIE || '/' || TIPO_FRETE || '/' || TOTAL_PRODUTOS || '/' || "
                     "VALOR_SERVICO FROM VELTA_MAT.NOTA_ENTRADA")
                  .AsString(),
              "CTe/C/0/2300");
    EXPECT_EQ(Scalar("SELECT COUNT(*) || '/' || MAX(BASE_CALCULO_ICMS) FROM VELTA_MAT.ITEM_ENTRADA")
                  .AsString(),
              "2/2300");
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.PARAMETRO_IMPORT_XML_CTE WHERE "
                     "MATERIAL_DESCRICAO_DE = 'PEDAGIO'")
                  .AsInteger(),
              1);
}

}  // namespace
