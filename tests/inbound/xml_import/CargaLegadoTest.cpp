// Loading an NF-e 2.00 or a CT-e 1.04 into the legacy import form: header,
// transport, titles and referenced documents as the document gives them,
// the CT-e's service taker, and the documents the loader refuses before any
// number is read (nothing loads, the reason is shown).

#include <gtest/gtest.h>

#include "LegadoFixture.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"

using namespace velta;
using namespace velta::test;

namespace {

class CargaLegadoTest : public LegadoTest {};

std::string Data(const db::Field& f) {
    return rtl::DateToStr(f.AsDateTime());
}

TEST_F(CargaLegadoTest, AnNFeFillsHeaderTransportAndTitles) {
    auto& f = Abre(DocumentoLegado("nfe_v2.00.xml"));
    EXPECT_TRUE(f.Carregado);
    EXPECT_EQ(f.TipoDocumentoImportacao, "NFe");
    EXPECT_EQ(origem_.CNPJDestinatario, "37148260000119");
    EXPECT_EQ(f.CNPJEmitente, "34128745000152");
    EXPECT_EQ(f.ChaveAcessoNFe, "NFe35120334128745000152550010000012341432187654");
    EXPECT_EQ(f.L_Documento.Caption(), "1234");
    EXPECT_EQ(f.L_Valor.Caption(), "1.234,56");
    EXPECT_EQ(inbound::MoedaXml(f.ValorTotal), rtl::Currency::FromCents(123456));
    EXPECT_EQ(f.L_Remetente.Caption(), "Alimentos Ltda.");
    EXPECT_EQ(rtl::DateToStr(f.edt_DataEmi.Date()), "15/03/2012");
    EXPECT_FALSE(f.edt_DataEmi.Enabled());
    EXPECT_DOUBLE_EQ(f.codFornec, 43001);  // the entity id while editing
    // Three volumes: the third one's weights and species stay.
    EXPECT_EQ(f.PesoBruto, "31.500");
    EXPECT_EQ(f.PesoLiquido, "30.000");
    EXPECT_EQ(f.EspVol, "PALETE");
    EXPECT_EQ(f.PlacaTransporte, "ABC1234");
    EXPECT_EQ(f.UFTransportadora, "PR");
    EXPECT_TRUE(f.Memo_OrdemCompra.Visible());
    EXPECT_TRUE(f.btnPreview.Visible());
    EXPECT_FALSE(f.grpDocReferenciados.Visible());
    EXPECT_FALSE(f.sbInserirTitulo.Visible());
    ASSERT_EQ(f.RxMTitulos.RecordCount(), 1);
    f.RxMTitulos.First();
    EXPECT_EQ(f.RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "1234-00");
    EXPECT_EQ(Data(f.RxMTitulos.FieldByName("DataVencimento")), "15/04/2012");
    EXPECT_DOUBLE_EQ(f.RxMTitulos.FieldByName("Valor").AsFloat(), 1234.56);
    EXPECT_DOUBLE_EQ(f.RxMTitulos.FieldByName("Fornecedor").AsFloat(), 43001);
    EXPECT_EQ(f.RxMTitulos.FieldByName("RazaoSocial").AsString(), "Alimentos Ltda.");
    EXPECT_EQ(f.RxMTitulos.FieldByName("Sequencial").AsInteger(), 1);
    // The grid waits for the category.
    EXPECT_EQ(f.RxMemoryData.RecordCount(), 0);
}

TEST_F(CargaLegadoTest, ACTeFillsItsTakerTitlesAndReferencedDocuments) {
    auto& f = Abre(DocumentoLegado("cte_v1.04.xml"), true);
    EXPECT_EQ(f.TipoDocumentoImportacao, "CTe");
    EXPECT_EQ(f.ChaveAcessoNFe, "43120178408960000182570010000000041528173643");
    EXPECT_EQ(f.CNPJEmitenteCTe, "37148260000119");
    EXPECT_EQ(f.CNPJTipoCTe, "Expedidor");
    EXPECT_EQ(f.Especie, "57");
    EXPECT_EQ(f.valorServico, "1000.01");
    EXPECT_EQ(f.PesoBruto, "0");
    EXPECT_EQ(rtl::DateToStr(f.edt_DataEmi.Date()), "20/01/2012");
    EXPECT_TRUE(f.grpDocReferenciados.Visible());
    EXPECT_FALSE(f.Memo_OrdemCompra.Visible());
    EXPECT_TRUE(f.sbInserirTitulo.Visible());
    ASSERT_EQ(f.RxMTitulos.RecordCount(), 1);
    f.RxMTitulos.First();
    EXPECT_DOUBLE_EQ(f.RxMTitulos.FieldByName("Valor").AsFloat(), 1000.01);
    EXPECT_EQ(f.RxMTitulos.FieldByName("NumeroDuplicata").AsString(), "4");
    EXPECT_EQ(Data(f.RxMTitulos.FieldByName("DataVencimento")), "20/01/2012");
    db::MemTable& d = f.RxMemoryDocRelacionados;
    ASSERT_EQ(d.RecordCount(), 3);
    ASSERT_TRUE(d.Locate("Mod", rtl::Variant(std::string("04"))));
    EXPECT_EQ(d.FieldByName("especie").AsString(), "NFP");
    EXPECT_EQ(d.FieldByName("DataEmissao").AsString(), "18/01/2012");
    EXPECT_DOUBLE_EQ(d.FieldByName("Nota").AsFloat(), 771);
    ASSERT_TRUE(d.Locate("Mod", rtl::Variant(std::string("01"))));
    EXPECT_EQ(d.FieldByName("especie").AsString(), "NF");
    // A key that is not among the company's invoices: the key and "NFe".
    ASSERT_TRUE(d.Locate("Mod", rtl::Variant(std::string("NFe"))));
    EXPECT_EQ(d.FieldByName("chaveacesso").AsString(),
              "35120334128745000152550010000012341432187654");
    EXPECT_TRUE(d.FieldByName("Nota").IsNull());
    EXPECT_EQ(d.FieldByName("especie").AsString(), "NFe");
}

// The company (the CT-e's dispatcher and recipient) must be the taker the
// code names; any other party is refused before the screen reads on.
TEST_F(CargaLegadoTest, TheServiceTakerFollowsToma03AndAToma3OfItsOwn) {
    struct Caso {
        const char* ide;
        const char* cnpj;  // "" when refused
        const char* papel;
    };
    const Caso casos[] = {
        {"<toma03><toma>0</toma></toma03>", "", ""},
        {"<toma03><toma>2</toma></toma03>", "", ""},
        {"<toma03><toma>3</toma></toma03>", "37148260000119", "Destinatario"},
        {"<toma03><toma>9</toma></toma03>", "", ""},
        {"<toma03><toma>0</toma></toma03><toma3><toma>1</toma></toma3>", "37148260000119",
         "Expedidor"},
    };
    for (const Caso& c : casos) {
        const std::string xml =
            DocumentoLegado("cte_v1.04.xml", {{"<toma03><toma>1</toma></toma03>", c.ide}});
        if (std::string(c.cnpj).empty()) {
            try {
                Abre(xml, true);
                ADD_FAILURE() << c.ide;
            } catch (const std::exception& e) {
                EXPECT_NE(std::string(e.what()).find("Tomador diferente da empresa selecionada"),
                          std::string::npos)
                    << e.what();
            }
            continue;
        }
        auto& f = Abre(xml, true);
        EXPECT_EQ(f.CNPJEmitenteCTe, c.cnpj) << c.ide;
        EXPECT_EQ(f.CNPJTipoCTe, c.papel) << c.ide;
    }
}

// An NF-e to a person is not the company's: refused naming the CPF.
TEST_F(CargaLegadoTest, ARecipientKnownByCpfOnlyGivesTheCpf) {
    try {
        Abre(DocumentoLegado("nfe_v2.00.xml", {{"<dest><CNPJ>37148260000119</CNPJ>",
                                                "<dest><CPF>12345678909</CPF>"}}));
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("o destinatário é o CPF 12345678909"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(origem_.CNPJDestinatario.empty());
}

TEST_F(CargaLegadoTest, DocumentsTheLoaderRefusesLoadNothing) {
    struct Caso {
        std::string xml;
        const char* motivo;
    };
    const Caso casos[] = {
        {"<nfeProc><NFe>", ""},
        {DocumentoLegado("nfe_v2.00.xml", {}, false), "não tem assinatura digital"},
        {[] {
             std::string x = DocumentoLegado("nfe_v2.00.xml");
             x.replace(x.find("<vNF>1234.56"), 12, "<vNF>9234.56");
             return x;
         }(),
         "assinatura digital não confere"},
        {DocumentoLegado("nfe_v2.00.xml", {{"<vNF>1234.56", "<vNF>1234,56"}}),
         "\"1234,56\" de total/ICMSTot/vNF não é um número"},
        {DocumentoLegado("nfe_v2.00.xml", {{"<qCom>5.0000", "<qCom>cinco"}}),
         "prod/qCom não é um número"},
        {DocumentoLegado("nfe_v2.00.xml", {{"<pICMS>12.00", "<pICMS>12%"}}),
         "det/imposto/ICMS/ICMS00/pICMS"},
        {DocumentoLegado("nfe_v2.00.xml", {{"<dVenc>2012-04-15", "<dVenc>2012-02-30"}}),
         "a data \"2012-02-30\" de dVenc é inválida"},
        {DocumentoLegado("nfe_v2.00.xml", {{"<nNF>1234</nNF>", ""}}), "falta o elemento ide/nNF"},
        {DocumentoLegado("nfe_v2.00.xml", {{"versao=\"2.00\">", "versao=\"3.10\">"}}),
         "versão de leiaute \"3.10\" não suportada"},
        {DocumentoLegado("nfe_v2.00.xml", {{"2187654\" versao", "2187655\" versao"}}),
         "dígito verificador inválido"},
    };
    for (const Caso& c : casos) {
        try {
            Abre(c.xml);
            ADD_FAILURE() << "loaded: " << c.motivo;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.motivo), std::string::npos)
                << e.what() << " / " << c.motivo;
        }
        EXPECT_FALSE(legado_->XMLDocument1.Active()) << c.motivo;
        EXPECT_FALSE(legado_->Carregado) << c.motivo;
    }
}

TEST_F(CargaLegadoTest, AnUnknownIssuerStopsTheShowing) {
    Exec("UPDATE VELTA_VEN.ENTIDADE SET CPF_CNPJ = '00000000000000' WHERE ID_ENTIDADE = 43001");
    ui->ExpectMessage("Entidade não cadastrada");
    EXPECT_THROW(Abre(DocumentoLegado("nfe_v2.00.xml")), rtl::EAbort);
    EXPECT_FALSE(legado_->Carregado);
}

TEST_F(CargaLegadoTest, TheCallersSupplierFindsTheEntityWhateverTheCnpj) {
    Exec("UPDATE VELTA_VEN.ENTIDADE SET CPF_CNPJ = '00000000000000' WHERE ID_ENTIDADE = 43001");
    legado_ = ui::App().CreateForm<TF_Nota_Entrada_DE_PARA_Produtos>();
    legado_->Origem = &origem_;
    legado_->XMLDocument1.XML.Add(DocumentoLegado("nfe_v2.00.xml"));
    legado_->ExecutaWS();
    legado_->codigo_fornecedor = 43001;
    legado_->FormShow(legado_);
    EXPECT_TRUE(legado_->Carregado);
    EXPECT_DOUBLE_EQ(legado_->codigo_fornecedor, 43001);
    EXPECT_EQ(legado_->L_Remetente.Caption(), "Alimentos Ltda.");
}

}  // namespace
