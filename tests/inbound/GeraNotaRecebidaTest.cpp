// "&Gerar Nota Entrada" on the received-document tab, against the SEFAZ
// simulator: the checked document is consulted, its complete XML downloaded
// by key (an NF-e) or by its NSU (a CT-e), checked and stored, and opened in
// the newest import form; a cancellation marks the register row, a denial,
// an unknown key, a summary-only answer, a disowning event, a duplicate, a
// foreign recipient, an unknown supplier, an old layout and a GTV-e stop
// with their lines; SEFAZ out of reach writes nothing.

#include <gtest/gtest.h>

#include "RecebidosSefazFixture.h"
#include "edoc/factory/U_ControleTipoDocumento.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/FornecedorDeTeste.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kCnpjEmpresa = "11222333000181";
const std::string kEmitenteGeraNota = "45871233000106";
const char* const kResumoRecebido =
    "Xml completo ainda não disponível, caso a chave não possua um manifesto de ciência execute-o "
    "novamente e aguarde até a Sefaz disponibilizar o arquivo completo.";

std::string ComDigito(const std::string& chave43) {
    return chave43 + fiscalkit::AccessKeyDigit(chave43);
}

class GeraNotaRecebidaTest : public RecebidosSefazTest {
protected:
    GeraNotaRecebidaTest() : fornecedor(pki, kEmitenteGeraNota, kCnpjEmpresa) {
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "ATIVA) VALUES (58790, 58790, 'SUPERMERCADO BOM PRECO LTDA', '" +
            kEmitenteGeraNota + "', 'SP', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, "
            "CGC) VALUES (58790, 58790, 'SUPERMERCADO BOM PRECO LTDA', '" +
            kEmitenteGeraNota + "')");
    }
    // A register row of the company, authorised, its XML not downloaded.
    void Registra(const std::string& chave, const std::string& especie, int nsu = 1,
                  const std::string& baixado = "N") {
        Exec(
            "INSERT INTO VELTA_FIS.MDE_CONSULTARETORNO (CODIGO_EMPRESA, NSU, CHAVE, DHEMI, "
            "TIPO_CONSULTA, SERIE, NNF, SITUACAO_NFE, CNPJ_EMITENTE, XML_DOWNLOAD, "
            "IGNORAR_IMPORTACAO, ORIGEM_XML) VALUES (1, " +
            std::to_string(nsu) + ", '" + chave + "', TRUNC(SYSDATE), '" + especie +
            "', '1', 1, 'AUTORIZADA', '" + kEmitenteGeraNota + "', '" + baixado + "', 0, 'A')");
    }
    // The row registered with its XML already stored.
    void Armazena(const std::string& chave, const std::string& especie, const std::string& xml) {
        Registra(chave, especie, 1, "S");
        Exec("INSERT INTO VELTA_FIS.MDE_XMLNFE (CHAVE, TIPO_CONSULTA, ARQUIVO_XML) VALUES ('" +
             chave + "', '" + especie + "', '" + xml + "')");
    }
    TF_Nota_Entrada_Novo& Gera(const std::string& chave) {
        TF_Nota_Entrada_Novo& l = Aba();
        Click(l.btnLocaliza);
        Marca(l, chave);
        Click(l.b_importa_nota);
        ui.Verify();
        return l;
    }
    std::string Campo(const std::string& chave, const std::string& coluna) {
        return Scalar("SELECT " + coluna + " FROM VELTA_FIS.MDE_CONSULTARETORNO WHERE CHAVE = '" +
                      chave + "'")
            .AsString();
    }
    std::string Xml(const std::string& chave) {
        return Scalar("SELECT ARQUIVO_XML FROM VELTA_FIS.MDE_XMLNFE WHERE CHAVE = '" + chave + "'")
            .AsString();
    }

    velta::testing::FornecedorDeTeste fornecedor;
};

TEST_F(GeraNotaRecebidaTest, TheNfeIsConsultedDownloadedStoredAndOpenedInTheNewestForm) {
    const std::string k = fornecedor.Emite(sim, 71);
    Registra(k, "NFE");
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(f.nChaveAcesso, k);
        EXPECT_EQ(f.nEspecie, "NFE");
        EXPECT_EQ(f.CodigoEmpresa, 1);
        EXPECT_EQ(f.UfEmpresa, "SP");
        EXPECT_EQ(f.codigo_fornecedor, 58790);
        EXPECT_EQ(f.L_Documento.Caption(), "71");
        f.Close();
    });
    TF_Nota_Entrada_Novo& l = Gera(k);
    EXPECT_EQ(Xml(k), sim.Distribuicao(kCnpjEmpresa).back().xml);
    EXPECT_EQ(Campo(k, "XML_DOWNLOAD") + Campo(k, "XML_EXPORTADO") +
                  Campo(k, "CIENCIAOPERACAO_CONFIRMADA"),
              "SSS");
    EXPECT_EQ(Campo(k, "WEBSERVICE_RETORNO"), "Download NFe gerado a partir da importação");
    std::vector<std::string> servicos;
    for (const auto& r : sim.Requests())
        servicos.push_back(r.authoriser + "/" + r.service);
    EXPECT_EQ(servicos.back(), "AN/NFeDistribuicaoDFe");
    EXPECT_EQ(servicos[servicos.size() - 2], "SP/NFeConsultaProtocolo4");
    EXPECT_NE(sim.Requests().back().body.find("<consChNFe><chNFe>" + k), std::string::npos);
    // Imported or not, the panel is cleared after the form; not saved, the
    // key is still listed.
    EXPECT_TRUE(l.redtResultado.RichLines().empty());
    EXPECT_TRUE(l.Q_ImportaXML.Locate("chave", rtl::Variant(k)));
}

TEST_F(GeraNotaRecebidaTest, AnAnswerOfSeveralDocumentsIsReadDocumentByDocument) {
    // Its summary first and an event's summary last: the whole document in
    // between is the one stored.
    const std::string k = fornecedor.Emite(sim, 72);
    sim.ScriptSummaryAndEvent(k);
    Registra(k, "NFE");
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        EXPECT_EQ(dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form).nChaveAcesso, k);
        form.Close();
    });
    Gera(k);
    EXPECT_EQ(Xml(k), sim.Distribuicao(kCnpjEmpresa).back().xml);
    EXPECT_EQ(Campo(k, "XML_DOWNLOAD"), "S");
    // Each document by its own schema, in the answer's order.
    const std::string resposta =
        "<retDistDFeInt><loteDistDFeInt><docZip NSU=\"1\" schema=\"resNFe_v1.01.xsd\">A</docZip>"
        "<docZip NSU=\"2\" schema=\"procNFe_v4.00.xsd\">B</docZip></loteDistDFeInt>"
        "<loteDistDFeInt><docZip NSU=\"3\" schema=\"resEvento_v1.01.xsd\">C</docZip>"
        "</loteDistDFeInt></retDistDFeInt>";
    const auto docs = lerDocZipsDistribuicao(resposta);
    ASSERT_EQ(docs.size(), 3u);
    EXPECT_EQ(docs[1].nsu + docs[1].schema + docs[1].docZip, "2procNFe_v4.00.xsdB");
    EXPECT_EQ(docs[2].schema, "resEvento_v1.01.xsd");
}

TEST_F(GeraNotaRecebidaTest, EveryRefusalStopsWithItsLinesAndWritesOnlyWhatItSays) {
    velta::testing::FornecedorDeTeste desconhecido(pki, "58700001000129", kCnpjEmpresa);
    velta::testing::FornecedorDeTeste paraOutro(pki, kEmitenteGeraNota, "33000167000101");
    const std::string cancelada = fornecedor.Emite(sim, 81, true);
    const std::string denegada = fornecedor.Emite(sim, 82);
    sim.ScriptConsultCode(denegada, "110", "Uso Denegado");
    const std::string inexistente = ComDigito("3526124587123300010655001000000083130000008");
    const std::string resumo = fornecedor.Emite(sim, 84);
    sim.ScriptSummaryOnly(resumo);
    const std::string desconhecida = fornecedor.Emite(sim, 85);
    const std::string semFornecedor = desconhecido.Emite(sim, 87);
    const std::string deOutro = paraOutro.Emite(sim, 88);
    const std::string antiga = ComDigito("3526124587123300010655001000000089130000008");
    sim.ScriptConsultCode(antiga, "100", "Autorizado o uso da NF-e");
    for (const std::string& k :
         {cancelada, denegada, inexistente, resumo, desconhecida, semFornecedor})
        Registra(k, "NFE");
    Exec(
        "INSERT INTO VELTA_NFE.HISTORICO_MANIFESTO (CHAVE_ACESSO, DATA_EVENTO, EVENTO, "
        "CODIGO_EMPRESA) VALUES ('" +
        desconhecida + "', SYSDATE, '3', 1)");
    Armazena(deOutro, "NFE", sim.Distribuicao("33000167000101").back().xml);
    Armazena(antiga, "NFE", "<nfeProc versao=\"3.10\"/>");

    struct Caso {
        std::string chave;
        std::string vermelha;  // the last red line
    };
    const Caso casos[] = {
        {cancelada, "Essa NFe foi cancelada na SEFAZ! Chave de acesso: " + cancelada},
        {denegada, "Essa NFe está denegada na SEFAZ! Chave de acesso: " + denegada},
        {inexistente,
         "Situação na SEFAZ: 217 - Rejeicao: NF-e nao consta na base de dados da SEFAZ "
         "Chave de acesso: " +
             inexistente},
        {resumo, ""},
        {desconhecida,
         "Não é permitido gerar entrada quando o evento do Manifesto é \"Desconhecimento da "
         "Operação\", \"Operação não realizada\" ou \"Desacordo(CTe)\"! Chave de acesso: " +
             desconhecida},
        {semFornecedor, "Fornecedor não cadastrado! Chave de Acesso: " + semFornecedor},
        {deOutro,
         "CNPJ do Destinatário da Nota não confere com a Empresa selecionada. Chave de Acesso: " +
             deOutro},
        {antiga,
         "Versão de XML não suportada! Apenas permitida versão 4.00 do layout da NFe! Chave de "
         "Acesso: " +
             antiga},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        TF_Nota_Entrada_Novo& l = Gera(c.chave);
        const std::vector<std::string> vermelhas = Linhas(l, ui::clRed);
        EXPECT_EQ(vermelhas.empty() ? std::string() : vermelhas.back(), c.vermelha);
    }
    EXPECT_EQ(Campo(cancelada, "SITUACAO_NFE"), "CANCELADA");
    EXPECT_EQ(Campo(denegada, "SITUACAO_NFE"), "AUTORIZADA");
    EXPECT_EQ(Xml(denegada), "");
    EXPECT_EQ(Linhas(Gera(resumo), ui::clBlue), std::vector<std::string>{kResumoRecebido});
    EXPECT_EQ(Campo(resumo, "WEBSERVICE_RETORNO"), "XML Resumo");
    EXPECT_EQ(Campo(resumo, "XML_DOWNLOAD"), "N");
    EXPECT_EQ(Xml(resumo), "");
    // The disowned document was downloaded first.
    EXPECT_NE(Xml(desconhecida), "");
}

// What the distribution hands out for the key is checked before it is
// stored: a document signed by another party's certificate, or one whose key
// was altered on its way (re-signed, its protocol still the key's), is
// refused with the rule that fails; nothing is stored, the register row stays
// as it was and no import form opens, so the key can be downloaded again.
TEST_F(GeraNotaRecebidaTest, ADownloadSignedByAnotherPartyOrWithAnAlteredKeyIsRefused) {
    const std::string assinadaPorOutro = fornecedor.Emite(sim, 91);
    const std::string chaveAlterada = fornecedor.Emite(sim, 92);
    const auto distribuido = [&](const std::string& k) {
        for (const auto& d : sim.Distribuicao(kCnpjEmpresa))
            if (d.xml.find("<chNFe>" + k + "</chNFe>") != std::string::npos)
                return d.xml;
        ADD_FAILURE() << k << " not distributed";
        return std::string();
    };
    ASSERT_TRUE(sim.ScriptDistributedInstead(
        assinadaPorOutro,
        Assinador().Assina(distribuido(assinadaPorOutro), "infNFe", "75335849000115")));
    // The number's code (cNF) and its check digit changed in the Id and ide.
    const std::string outra = ComDigito(chaveAlterada.substr(0, 35) + "77777777");
    std::string alterado = distribuido(chaveAlterada);
    alterado = TrocaPrimeiro(alterado, "Id=\"NFe" + chaveAlterada, "Id=\"NFe" + outra);
    alterado = TrocaPrimeiro(alterado, "<cNF>" + chaveAlterada.substr(35, 8),
                             "<cNF>" + outra.substr(35, 8));
    alterado =
        TrocaPrimeiro(alterado, "<cDV>" + chaveAlterada.substr(43), "<cDV>" + outra.substr(43));
    ASSERT_TRUE(
        sim.ScriptDistributedInstead(chaveAlterada, Assinador().Assina(alterado, "infNFe")));

    struct Caso {
        std::string chave;
        std::string motivo;  // what the red line says after the key
    };
    const Caso casos[] = {
        {assinadaPorOutro,
         "assinado pelo certificado de 75335849000115, não pelo emitente " + kEmitenteGeraNota},
        {chaveAlterada, "protocolo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        Registra(c.chave, "NFE");
        const int notas = Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA").AsInteger();
        TF_Nota_Entrada_Novo& l = Gera(c.chave);
        const std::vector<std::string> vermelhas = Linhas(l, ui::clRed);
        ASSERT_FALSE(vermelhas.empty());
        EXPECT_EQ(vermelhas.back().rfind("XML recebido da Sefaz recusado: Documento de chave ", 0),
                  0u)
            << vermelhas.back();
        EXPECT_NE(vermelhas.back().find(c.motivo), std::string::npos) << vermelhas.back();
        EXPECT_EQ(Xml(c.chave), "");
        EXPECT_EQ(Campo(c.chave, "XML_DOWNLOAD") + Campo(c.chave, "CIENCIAOPERACAO_CONFIRMADA") +
                      Campo(c.chave, "SITUACAO_NFE"),
                  "NAUTORIZADA");
        EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA").AsInteger(), notas);
        EXPECT_EQ(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo, nullptr);
    }
}

TEST_F(GeraNotaRecebidaTest, ACteComesByItsNsuAndAGtveIsSetAside) {
    std::string cte = AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml");
    cte.erase(0, cte.find("<CTe"));
    const std::size_t rem = cte.find("<rem>");
    const std::size_t cnpj = cte.find("<CNPJ>", rem);
    cte.replace(cnpj + 6, 14, kCnpjEmpresa);
    // The sample under a key with its check digit.
    const std::string k = ComDigito("4312017840896000018257001000000004100000004");
    const std::size_t id = cte.find("Id=\"CTe") + 7;
    cte.replace(id, 44, k);
    const std::string proc = Assinador().Assina(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" + cte +
            "</cteProc>",
        "infCte");
    sim.DistributeCTe("33000167000101", "<cteProc versao=\"3.00\"/>");
    sim.DistributeCTe(kCnpjEmpresa, "<cteProc versao=\"3.00\"/>");
    const std::string nsu = sim.DistributeCTe(kCnpjEmpresa, proc);
    sim.ScriptSyncAuthorised(k, "143120000000041");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
        "VALUES (58791, 58791, 'TRANSPORTADORA DO SUL', '78408960000182', 'RS', 1)");
    Registra(k, "CTE", std::stoi(nsu));
    ui->ExpectModal("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo", [&](ui::Form& form) {
        auto& f = dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(form);
        EXPECT_EQ(f.nEspecie, "CTE");
        EXPECT_EQ(f.nChaveAcesso, k);
        EXPECT_EQ(f.TipoDocumentoXML, "CTe");
        f.Close();
    });
    Gera(k);
    EXPECT_EQ(Xml(k), proc);
    EXPECT_EQ(sim.Requests().back().service, "CTeDistribuicaoDFe");
    EXPECT_NE(sim.Requests().back().body.find("<consNSU><NSU>000000000000002</NSU>"),
              std::string::npos);

    const std::string gtve = ComDigito("3526124587123300010664001000000091100000009");
    sim.ScriptSyncAuthorised(gtve, "135260000000091");
    Armazena(gtve, "CTE",
             "<GTVeProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"4.00\"><GTVe>"
             "<infCte versao=\"4.00\" Id=\"CTe" +
                 gtve + "\"/></GTVe></GTVeProc>");
    TF_Nota_Entrada_Novo& l = Gera(gtve);
    EXPECT_EQ(Linhas(l, ui::clRed), std::vector<std::string>{"Erro ao importar XML - Tipo GTVe!"});
    EXPECT_EQ(Campo(gtve, "SITUACAO_NFE") + Campo(gtve, "ARQUIVO_XML_INVALIDO") +
                  Campo(gtve, "IGNORAR_IMPORTACAO"),
              "GTVeS1");
    EXPECT_FALSE(l.Q_ImportaXML.Locate("chave", rtl::Variant(gtve)));
}

TEST_F(GeraNotaRecebidaTest, OneDocumentAtATimeAndSefazOutOfReachWritesNothing) {
    const std::string a = fornecedor.Emite(sim, 91);
    const std::string b = fornecedor.Emite(sim, 92);
    Registra(a, "NFE");
    Registra(b, "NFE");
    TF_Nota_Entrada_Novo& l = Aba();
    Click(l.b_importa_nota);
    EXPECT_EQ(Linhas(l, ui::clRed),
              std::vector<std::string>{"Nenhuma nota foi selecionada para gerar a entrada!"});
    Marca(l, a);
    Marca(l, b);
    ui->ExpectMessage("Não é permitido selecionar mais que 1 nota simultaneamente!");
    Click(l.b_importa_nota);
    ui.Verify();

    peer->Stop();
    Click(l.btnLocaliza);
    Marca(l, a);
    EXPECT_ANY_THROW(l.b_importa_notaClick(&l.b_importa_nota));
    EXPECT_EQ(Campo(a, "XML_DOWNLOAD") + Campo(a, "SITUACAO_NFE"), "NAUTORIZADA");
    EXPECT_EQ(Xml(a), "");
}

}  // namespace
