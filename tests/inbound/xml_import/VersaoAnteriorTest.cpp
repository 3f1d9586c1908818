// The previous-version import form on NF-e 3.10 and CT-e of an older layout:
// what each form takes, the NF-e loaded with its items' purchase orders and
// no advance offer, the CT-e's freight components as lines with their paper
// invoices and NF-e, and its checks shown in boxes after the document prefix.

#include <gtest/gtest.h>

#include "VinculosFixture.h"
#include "inbound/xml_import/FlagsImportacao.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

const char* const kChaveNfe = "35120178408960000182550010000012341000012345";

// `texto` with its first `de` replaced by `para`.
std::string Troca(std::string texto, const std::string& de, const std::string& para) {
    const std::size_t p = texto.find(de);
    EXPECT_NE(p, std::string::npos) << de;
    if (p != std::string::npos)
        texto.replace(p, de.size(), para);
    return texto;
}

// The supplier's NF-e sample in the 3.10 layout, its first item naming the
// purchase order 2018/1, signed again.
std::string Nfe310() {
    std::string nfe = NfeAlimentosPara(kCnpjEmpresaTeste);
    nfe = Troca(nfe, "<infNFe versao=\"4.00\"", "<infNFe versao=\"3.10\"");
    nfe = Troca(nfe, "</CFOP>", "</CFOP><xPed>2018/1</xPed>");
    return Assinador().Assina(nfe, "infNFe");
}

// The carrier's CT-e sample in the layout `versao` with two freight
// components, a paper invoice, a producer's invoice and an NF-e, in its
// process document.
std::string CteAntigo(const std::string& versao = "2.00") {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    cte.erase(0, cte.find("<CTe"));
    cte = Troca(cte, "versao=\"3.00\">", "versao=\"" + versao + "\">");
    cte = Troca(cte, "<vRec>2300.00</vRec>",
                "<vRec>2300.00</vRec><Comp><xNome>FRETE PESO</xNome><vComp>2000.00</vComp></Comp>"
                "<Comp><xNome>PEDAGIO</xNome><vComp>300.00</vComp></Comp>");
    cte = Troca(cte, "<infModal ",
                "<infDoc><infNF><mod>01</mod><serie>1</serie><nDoc>123</nDoc>"
                "<dEmi>2012-01-05</dEmi><vNF>174.38</vNF></infNF>"
                "<infNF><mod>04</mod><serie>2</serie><nDoc>77</nDoc><dEmi>2012-01-06</dEmi>"
                "<vNF>10.00</vNF></infNF><infNFe><chave>" +
                    std::string(kChaveNfe) + "</chave></infNFe></infDoc><infModal ");
    return Assinador().Assina(
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"2.00\">" +
            cte + "</cteProc>",
        "infCte");
}

class VersaoAnteriorTest : public VinculosTest {
protected:
    TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo& V2(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
        return dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo&>(f);
    }
};

TEST_F(VersaoAnteriorTest, EachFormTakesTheLayoutsOfItsVersion) {
    std::string nfe40 = NfeAlimentosPara(kCnpjEmpresaTeste);
    nfe40 = Assinador().Assina(nfe40, "infNFe");
    struct Caso {
        const char* nome;
        bool anterior;
        std::string xml;
        const char* especie;
        const char* recusa;  // "" when taken
    };
    const Caso casos[] = {
        {"NF-e 3.10, previous", true, Nfe310(), "NFE", ""},
        {"CT-e 2.00, previous", true, CteAntigo(), "CTE", ""},
        {"NF-e 4.00, previous", true, nfe40, "NFE",
         "XML do NF-e recusado: versão de leiaute \"4.00\" não suportada."},
        {"CT-e 3.00, previous", true, CteAntigo("3.00"), "CTE",
         "XML do CT-e recusado: versão de leiaute \"3.00\" não suportada."},
        {"CT-e 2.00, newest", false, CteAntigo(), "CTE",
         "XML do CT-e recusado: versão de leiaute \"2.00\" não suportada."},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            Prepara(c.xml, c.especie, c.anterior);
            EXPECT_STREQ(c.recusa, "");
        } catch (const rtl::Exception& e) {
            EXPECT_STREQ(e.what(), c.recusa);
        }
    }
}

TEST_F(VersaoAnteriorTest, AnNfe310LoadsWithItsItemsOrdersAndNoAdvanceOffer) {
    for (const char* sql : {
             "INSERT INTO VELTA_MAT.ORDEM_COMPRA (ANO_ORDEM_COMPRA, NUMERO_ORDEM_COMPRA, "
             "NUMERO_ORDEM, CODIGO_EMPRESA, CODIGO_FORNECEDOR, DIRETA) VALUES (2018, 1, "
             "'2018/1', 1, 43001, 0)",
             // An open advance of the supplier: the previous-version form does
             // not offer it.
             "INSERT INTO VELTA_FIN.TITULO_PAGAR (SEQUENCIAL_TITULO_PAGAR, CODIGO_EMPRESA, "
             "NUMERO_TITULO, VALOR, DATA_VENCIMENTO, CODIGO_FORNECEDOR, ORIGEM) VALUES (44601, 1, "
             "'AD1', 50, TO_DATE('20/08/2018', 'DD/MM/YYYY'), 43001, 'A')",
         })
        Exec(sql);
    ImportacaoMultiCTe = true;
    auto& f = V2(Carrega(Nfe310(), "NFE", true));
    // Its creation leaves the unattended import's flag alone.
    EXPECT_TRUE(ImportacaoMultiCTe);
    ImportacaoMultiCTe = false;
    EXPECT_EQ(f.Caption(), "Importação de XML CTe 2.00 e NFe 3.10");
    // Its own save: "&Importar" is on.
    EXPECT_TRUE(f.B_Grava.Enabled());
    EXPECT_EQ(f.L_Documento.Caption(), "47428");
    EXPECT_EQ(f.L_Remetente.Caption(), "Alimentos Ltda.");
    // The recipient's state as the document gives it (the sample's buyer is
    // in MG), which its entry-CFOP list compares with the supplier's.
    EXPECT_EQ(f.UfDestinatario, "MG");
    EXPECT_EQ(f.RxMTitulos.RecordCount(), 1);
    EXPECT_FALSE(f.pnTopoDireito.Visible());
    EXPECT_TRUE(f.Memo_OrdemCompra.Visible());
    EXPECT_FALSE(f.Memo_OrdemCompra.Enabled());
    for (const char* campo : {"NotaRemessa", "QtdeCxPc", "ReducaoIcms", "VALOR_ICMS_ST_RETIDO"})
        EXPECT_FALSE(f.Coluna(campo)->Visible()) << campo;

    Categoria(f, "10/08/2018", "43001");
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 6);
    EXPECT_EQ(f.calcula_qtd, 0);
    // The first item's order is listed, by its document number.
    ASSERT_EQ(f.RxMemoryOrdemCompra.RecordCount(), 1);
    EXPECT_EQ(f.RxMemoryOrdemCompra.FieldByName("NUMERO_ORDEM_COMPRA").AsString(), "2018/1");
    EXPECT_EQ(f.Memo_OrdemCompra.Lines(), std::vector<std::string>{"2018/1"});
    // "Limpar" empties the list; the order search adds a line.
    f.B_LimpaOCClick(&f.B_LimpaOC);
    EXPECT_TRUE(f.Memo_OrdemCompra.Lines().empty());
}

TEST_F(VersaoAnteriorTest, AnOlderCteGivesALinePerFreightComponentAndItsPaperInvoices) {
    Exec(
        "INSERT INTO VELTA_MAT.PARAMETRO_IMPORT_XML_CTE (ID_PARAMETRO_IMPORT_XML_CTE, "
        "SEQUENCIAL_CATEGORIA_ENTRADA, MATERIAL_DESCRICAO_DE, CODIGO_MATERIAL, UNIDADE_MEDIDA, "
        "CST_ICMS, ALIQUOTA_ICMS, CST_IPI, ALIQUOTA_IPI, CST_PIS_COFINS, ALIQUOTA_PIS, "
        "ALIQUOTA_COFINS) VALUES (43001, 43001, 'Frete Peso', 43002, 'SV', '041', 0, '049', 0, "
        "'70', 0, 0)");
    Exec(std::string("INSERT INTO VELTA_NFE.NOTA_FISCAL (ID_NOTA_FISCAL, CODIGO_EMPRESA, "
                     "NUMERO_DOCUMENTO, SERIE, CHAVE_ACESSO, DATA_EMISSAO) VALUES (44701, 1, 1234, "
                     "'1', '") +
         kChaveNfe + "', TO_DATE('04/01/2012', 'DD/MM/YYYY'))");
    auto& f = V2(Carrega(CteAntigo(), "CTE", true));
    EXPECT_EQ(f.cxGrid1.Height(), 135);
    EXPECT_EQ(f.UFIni, "");
    db::MemTable& docs = f.RxMemoryDocRelacionados;
    ASSERT_EQ(docs.RecordCount(), 3);
    docs.First();
    EXPECT_EQ(docs.FieldByName("chaveacesso").AsString(), "");
    EXPECT_EQ(docs.FieldByName("DataEmissao").AsString(), "05/01/2012");
    EXPECT_EQ(docs.FieldByName("Nota").AsInteger(), 123);
    EXPECT_EQ(docs.FieldByName("especie").AsString(), "NF");
    EXPECT_EQ(docs.FieldByName("Valor").AsString(), "174.38");
    docs.Next();
    EXPECT_EQ(docs.FieldByName("especie").AsString(), "NFP");
    // The NF-e as the company's own NF-e of that key has it.
    docs.Next();
    EXPECT_EQ(docs.FieldByName("chaveacesso").AsString(), kChaveNfe);
    EXPECT_EQ(docs.FieldByName("Nota").AsInteger(), 1234);
    EXPECT_EQ(docs.FieldByName("serie").AsString(), "1");
    EXPECT_EQ(docs.FieldByName("especie").AsString(), "NFe");
    EXPECT_EQ(docs.FieldByName("Mod").AsString(), "NFe");

    Categoria(f, "10/08/2018", "43001");
    db::MemTable& l = f.RxMemoryData;
    ASSERT_EQ(l.RecordCount(), 2);
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(0)));
    EXPECT_EQ(l.FieldByName("ProdutoDescricao").AsString(), "FRETE PESO");
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValor").AsFloat(), 2000);
    // Looked up in the CT-e parameters by its own description.
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "43002");
    ASSERT_TRUE(l.Locate("id_item", rtl::Variant(1)));
    EXPECT_EQ(l.FieldByName("ProdutoDescricao").AsString(), "PEDAGIO");
    EXPECT_DOUBLE_EQ(l.FieldByName("ProdutoValorLiquido").AsFloat(), 300);
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "");
}

TEST_F(VersaoAnteriorTest, ItsChecksShowBoxesAfterTheDocumentPrefix) {
    auto& f = V2(Carrega(Nfe310(), "NFE", true));
    // An unknown category: a box, the action ends.
    ui->ExpectMessage(" - Categoria de entrada não cadastrada").WithCaption(".:: Informação ::.");
    f.edt_Data.SetDate(rtl::StrToDate("10/08/2018"));
    f.edt_CategoriaEntrada.SetText("999");
    EXPECT_THROW(f.edt_CategoriaEntradaExit(&f.edt_CategoriaEntrada), rtl::EAbort);
    ui.Verify();
    EXPECT_EQ(f.old_Categoria, 0);
    Categoria(f, "10/08/2018", "43001");

    // A material not in use is named before its line is cleared.
    db::MemTable& l = Linha(f, 2);
    ui->ExpectMessage(" - Material não existe ou está bloqueado!").WithCaption("Material");
    l.Edit();
    l.FieldByName("ProdutoPara").SetAsString("44003");
    ui.Verify();
    EXPECT_EQ(l.FieldByName("ProdutoPara").AsString(), "");
    if (l.State() != db::DatasetState::Browse)
        l.Post();

    // A unit that is no unit: a box and the save abandoned.
    ui->ExpectMessage(" - Unidade de Medida informada não existe! Por Favor verifique!")
        .WithCaption("Nota Entrada");
    EXPECT_THROW(f.validaUnidadeMedida("LT"), rtl::EAbort);
    ui.Verify();
    // Unattended no window opens: the warehouse refusal is the error.
    ImportacaoMultiCTe = true;
    try {
        f.VerificaAlmoxarifadoMaterial(12, 77);
        ADD_FAILURE() << "accepted";
    } catch (const rtl::Exception& e) {
        EXPECT_STREQ(e.what(),
                     "ATENÇÃO: O almoxarifado 12 não está permitido para o material/produto 77!\r\n"
                     "Verifique no Cadastro de Materiais, aba Estoque, os almoxarifados "
                     "permitidos.");
    }
    ImportacaoMultiCTe = false;
    // No remittance note: its search offers nothing.
    EXPECT_EQ(f.RetornaPesquisa(10), "");
}

}  // namespace
