// Loading a received NF-e or CT-e into the import form: the signed samples'
// header, issuer and transport; the refusals of ExecutaWS before anything is
// read (parse error, missing or broken signature, wrong root, schema); a
// CT-e's key and its referenced documents; an issuer that is not an entity.

#include <gtest/gtest.h>

#include "ImportacaoFixture.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::test;

namespace {

struct AmostraAssinada {
    const char* arquivo;
    const char* numero;
    const char* remetente;
    const char* valor;
    const char* emissao;
    const char* pesoBruto;
    const char* especieVolume;
    const char* ufDestino;
};

// The samples' own signatures no longer match their content (they were
// edited after signing): each is signed again by the test's issuer.
TEST_F(ImportacaoXmlTest, TheSignedNfeSamplesLoadTheirHeader) {
    const AssinadorTeste& assinador = Assinador();
    for (const AmostraAssinada& a :
         {AmostraAssinada{"35180834128745000152550010000474281920007498-nfe.xml", "47428",
                          "Alimentos Ltda.", "347,28", "07/08/2018", "6.970", "", "MG"},
          AmostraAssinada{"26180875335849000115550010000016871192213331-nfe.xml", "1687",
                          "Teste Produtos Médicos Ltda - ME", "5.780,00", "16/08/2018", "",
                          "CAIXA DE PAPELÃO", "SP"},
          AmostraAssinada{"41170706117473000150550010000463202612756525-procNFe.xml", "46320",
                          "UNIMAKE SOLUCOES CORPORATIVAS LTDA", "84,90", "12/07/2017", "", "",
                          "SP"}}) {
        SCOPED_TRACE(a.arquivo);
        // Each addressed to the company (one of them already is); where a
        // sample's cDV or tpEmis is not its key's (Pernambuco, Paraná), the
        // key's stands.
        const std::string chave(a.arquivo, 44);
        std::string xml = AmostraFiscal(a.arquivo);
        for (const auto& [campo, valor] : {std::pair{std::string("cDV"), chave.substr(43, 1)},
                                           std::pair{std::string("tpEmis"), chave.substr(34, 1)}}) {
            const std::size_t p = xml.find("<" + campo + ">") + campo.size() + 2;
            xml.replace(p, 1, valor);
        }
        xml = a.arquivo == std::string(kNfeAlimentos)
                  ? NfeAlimentosPara(kCnpjEmpresaTeste)
                  : TrocaPrimeiro(xml, "<CNPJ>27373722000148</CNPJ>",
                                  std::string("<CNPJ>") + kCnpjEmpresaTeste + "</CNPJ>");
        auto& f = Carrega(assinador.Assina(xml, "infNFe"), "NFE");
        EXPECT_TRUE(f.Confere);
        EXPECT_EQ(f.TipoDocumentoXML, "NFe");
        EXPECT_EQ(f.L_Documento.Caption(), a.numero);
        EXPECT_EQ(f.L_Remetente.Caption(), a.remetente);
        EXPECT_EQ(f.L_Valor.Caption(), a.valor);
        EXPECT_EQ(f.edt_DataEmi.Text(), a.emissao);
        EXPECT_FALSE(f.edt_DataEmi.Enabled());
        EXPECT_EQ(f.PesoBruto, a.pesoBruto);
        EXPECT_EQ(f.EspVol, a.especieVolume);
        EXPECT_EQ(f.ChaveAcessoNFe.substr(0, 3), "NFe");
        EXPECT_TRUE(f.btnPreview.Visible());
        EXPECT_FALSE(f.grpDocReferenciados.Visible());
        // The recipient's state as the document gives it.
        EXPECT_EQ(f.UfDestinatario, a.ufDestino);
    }
    // The Simples Nacional issuer reads as such, as supplier and as client.
    EXPECT_EQ(form_->EnquadramentoFornecedor, 2);
    EXPECT_EQ(form_->EnquadramentoClienteDescricao, "Simples Nacional");
}

TEST_F(ImportacaoXmlTest, TheLastVolumeGivesTheWeights) {
    std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
    const std::size_t inicio = xml.find("<vol>");
    const std::size_t fim = xml.find("</vol>") + 6;
    xml.replace(
        inicio, fim - inicio,
        "<vol><qVol>1</qVol><esp>CAIXA</esp><pesoL>6.970</pesoL><pesoB>7.100</pesoB></vol>"
        "<vol><qVol>2</qVol><esp>FARDO</esp><pesoL>1.000</pesoL><pesoB>1.500</pesoB></vol>"
        "<vol><qVol>3</qVol><esp>PALETE</esp><pesoL>2.000</pesoL><pesoB>2.500</pesoB></vol>");
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(assinador.Assina(xml, "infNFe"), "NFE");
    EXPECT_EQ(f.PesoBruto, "2.500");
    EXPECT_EQ(f.PesoLiquido, "2.000");
    EXPECT_EQ(f.EspVol, "PALETE");
}

struct Recusa {
    const char* caso;
    std::string xml;
    const char* especie;
    const char* trecho;
};

TEST_F(ImportacaoXmlTest, ExecutaWSRefusesBeforeReadingAnyNumber) {
    const AssinadorTeste& assinador = Assinador();
    std::string adulterado = assinador.Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe");
    adulterado.replace(adulterado.find("<vNF>347.28</vNF>"), 17, "<vNF>1347.28</vNF>");
    for (const Recusa& r : {
             Recusa{"texto que não é XML", "<nfeProc><NFe>", "NFE", "linha"},
             Recusa{"sem assinatura",
                    AmostraFiscal("42210775277525000178550030000266631762885493-procNFe.xml"),
                    "NFE", "não tem assinatura digital"},
             Recusa{"valor alterado depois da assinatura", adulterado, "NFE",
                    "a assinatura digital não confere"},
             Recusa{"amostra editada depois de assinada", NfeAlimentosPara(kCnpjEmpresaTeste),
                    "NFE", "a assinatura digital não confere"},
             Recusa{"assinatura de outro elemento",
                    AmostraFiscal("41170706117473000150550010000463202612756525-procNFe.xml"),
                    "NFE", "não se refere ao elemento infNFe"},
             Recusa{"CT-e sem cteProc",
                    AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml"),
                    "CTE", "esperado \"cteProc\""},
             Recusa{"NF-e lida como CT-e",
                    AmostraFiscal("35180834128745000152550010000474281920007498-nfe.xml"), "CTE",
                    "esperado \"cteProc\""},
         }) {
        SCOPED_TRACE(r.caso);
        try {
            Prepara(r.xml, r.especie);
            ADD_FAILURE() << "aceito";
        } catch (const rtl::Exception& e) {
            EXPECT_NE(std::string(e.what()).find(r.trecho), std::string::npos) << e.what();
        }
        EXPECT_FALSE(form_->XMLDocument1.Active());
        EXPECT_TRUE(form_->CNPJEmitente.empty());
        EXPECT_FALSE(form_->Confere);
    }
}

TEST_F(ImportacaoXmlTest, AnNfeAgainstTheSchemaIsRefusedWithTheSchemasReason) {
    std::string xml = NfeAlimentosPara(kCnpjEmpresaTeste);
    xml.replace(xml.find("<nNF>47428</nNF>"), 16, "<nNF>47A28</nNF>");
    const AssinadorTeste& assinador = Assinador();
    try {
        Prepara(assinador.Assina(xml, "infNFe"), "NFE");
        ADD_FAILURE() << "aceito";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("esquema publicado"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("nNF"), std::string::npos) << e.what();
    }
}

TEST_F(ImportacaoXmlTest, AnIssuerThatIsNoEntityStopsTheLoading) {
    Exec("DELETE FROM VELTA_VEN.ENTIDADE WHERE ID_ENTIDADE = 43001");
    const AssinadorTeste& assinador = Assinador();
    auto& f = Prepara(assinador.Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
    ui->ExpectMessage("Entidade não cadastrada").WithCaption("Importação XML");
    EXPECT_THROW(f.CarregaDadosNotaFiscal(), rtl::EAbort);
    EXPECT_FALSE(f.Confere);
    EXPECT_EQ(f.L_Documento.Caption(), "");
}

TEST_F(ImportacaoXmlTest, TheOpenersSupplierFindsTheIssuerWhateverItsCnpj) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Prepara(assinador.Assina(NfeAlimentosPara(kCnpjEmpresaTeste), "infNFe"), "NFE");
    f.codigo_fornecedor = 43002;
    f.CarregaDadosNotaFiscal();
    EXPECT_EQ(f.L_Remetente.Caption(), "Teste Produtos Médicos Ltda - ME");
    EXPECT_EQ(f.codFornec, 43002);
    EXPECT_EQ(f.IdEntidade, 43002);
    EXPECT_EQ(f.UF, "PE");
}

// A CT-e sample in its process document, re-signed by the test's issuer.
std::string CteAssinado(const AssinadorTeste& assinador, const std::string& arquivo,
                        const std::string& dhEmi = {}) {
    std::string cte = AmostraCteRecebida(arquivo);
    cte.erase(0, cte.find("<CTe"));
    if (!dhEmi.empty()) {
        const std::size_t p = cte.find("<dhEmi>");
        cte.replace(p, cte.find("</dhEmi>") - p, "<dhEmi>" + dhEmi);
    }
    const std::string proc =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?><cteProc "
        "xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" +
        cte + "</cteProc>";
    return assinador.Assina(proc, "infCte");
}

const char* const kCteRodoviario = "43120178408960000182570010000000041000000047-cte.xml";
const char* const kCteMultimodal =
    "35190602427026001207570040000522031000522035-cte-multimodal.xml";
const char* const kChaveReferenciada = "99999999999999999999999999999999999999999999";

TEST_F(ImportacaoXmlTest, ACteKeepsTheFortyFourDigitsOfItsKey) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Carrega(CteAssinado(assinador, kCteRodoviario), "CTE");
    EXPECT_EQ(f.TipoDocumentoXML, "CTe");
    EXPECT_EQ(f.ChaveAcessoNFe, "43120178408960000182570010000000041000000044");
    EXPECT_EQ(f.Especie, "57");
    EXPECT_EQ(f.L_Valor.Caption(), "2.300,00");
    EXPECT_EQ(f.L_Remetente.Caption(), "TRANSPORTADORA DO SUL");
    EXPECT_EQ(f.PesoBruto, "0");
    EXPECT_FALSE(f.btnPreview.Visible());
    EXPECT_TRUE(f.grpDocReferenciados.Visible());
    EXPECT_TRUE(f.pTituloPagar.Visible());
    EXPECT_EQ(f.cxGrid1.Height(), 210);
}

TEST_F(ImportacaoXmlTest, ACtesReferencedKeysAreLookedUpAmongTheCompanysInvoices) {
    const AssinadorTeste& assinador = Assinador();
    const std::string xml = CteAssinado(assinador, kCteMultimodal);
    struct Caso {
        bool cadastrada;
        const char* tipo;
    };
    for (const Caso c : {Caso{false, "Não Encon."}, Caso{true, "Entrada"}}) {
        SCOPED_TRACE(c.tipo);
        if (c.cadastrada)
            Exec(std::string("INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, "
                             "CODIGO_EMPRESA, NOTA_ENTRADA, SERIE, ESPECIE, CHAVE_ACESSO_NFE, "
                             "SITUACAO, VALOR_TOTAL) VALUES (43001, 1, 5150, '2', 'NFE', '") +
                 kChaveReferenciada + "', 'F', 810.5)");
        auto& f = Carrega(xml, "CTE");
        EXPECT_EQ(f.ChaveAcessoNFe, "35190611111111111111570040000222221000222227");
        db::MemTable& docs = f.RxMemoryDocRelacionados;
        ASSERT_EQ(docs.RecordCount(), 8);
        for (docs.First(); !docs.Eof(); docs.Next()) {
            EXPECT_EQ(docs.FieldByName("chaveacesso").AsString(), kChaveReferenciada);
            EXPECT_EQ(docs.FieldByName("tipo_doc").AsString(), c.tipo);
            EXPECT_EQ(docs.FieldByName("NotaNaoEncontrada").AsInteger(), c.cadastrada ? 0 : 1);
            EXPECT_EQ(docs.FieldByName("serie").AsString(), c.cadastrada ? "2" : "999");
            EXPECT_EQ(docs.FieldByName("Nota").AsFloat(), c.cadastrada ? 5150 : 999999999);
            EXPECT_EQ(docs.FieldByName("Mod").AsString(), c.cadastrada ? "" : "99");
            EXPECT_EQ(docs.FieldByName("especie").AsString(), c.cadastrada ? "NFE" : "NFe");
            EXPECT_EQ(docs.FieldByName("sequencial_nota").AsFloat(), c.cadastrada ? 43001 : 0);
        }
    }
}

// A malformed issue date no longer matches the key's year and month: the
// document is refused before any date is converted.
TEST_F(ImportacaoXmlTest, AMalformedIssueDateRaisesTheConversionError) {
    const AssinadorTeste& assinador = Assinador();
    auto& f = Prepara(CteAssinado(assinador, kCteRodoviario, "2012-13-45T17:25:56-02:00"), "CTE");
    try {
        f.CarregaDadosNotaFiscal();
        ADD_FAILURE() << "loaded";
    } catch (const rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("ano e mês de emissão (dhEmi) da chave (1201) difere "
                                             "do documento (1213)"),
                  std::string::npos)
            << e.what();
    }
    EXPECT_FALSE(f.Confere);
}

}  // namespace
