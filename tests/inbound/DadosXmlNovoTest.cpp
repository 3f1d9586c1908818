// The XML source dialog from the list's tool bar: the company's XML store
// (the document server in process, its DF-e synchronisation fed by the
// SEFAZ simulator) answers a key's NF-e, which opens the newest import form
// after the whole-document checks; missing store parameters, bad keys, the
// store's error replies and old layouts stop with their texts; a CT-e comes
// from a file or from a folder whose file goes to the backup folder; the
// folders chosen stay in the user's preferences.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "RecebidosSefazFixture.h"
#include "edoc/factory/ManagerEdoc.h"
#include "inbound/xml_import/U_Dados_XML_Novo.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V2_Novo.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/Accounts.h"
#include "peers/document-server/DocumentServer.h"
#include "platform/fiscalkit/Components.h"
#include "platform/os/Preferences.h"
#include "support/fiscal/AmostrasFiscais.h"
#include "support/fiscal/FornecedorDeTeste.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kCnpjDadosXml = "11222333000181";
const std::string kFornecedorXml = "45871233000106";
const std::string kSenhaAcervo = "acervo&senha=1";

class DadosXmlNovoTest : public RecebidosSefazTest {
protected:
    DadosXmlNovoTest() : fornecedor(pki, kFornecedorXml, kCnpjDadosXml) {
        setenv("XDG_CONFIG_HOME", pasta.Path().c_str(), 1);
        peers::docserver::Account a;
        a.section = "empresa";
        a.cnpj = kCnpjDadosXml;
        a.grupo = "G1";
        a.usuario = "acervo";
        a.senhaHash = peers::docserver::HashPassword(kSenhaAcervo, 1000);
        a.delimitador = "|";
        a.uf = "SP";
        a.certificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kCnpjDadosXml, "p");
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        servidor = std::make_unique<peers::docserver::DocumentServer>(o);
        acervo = std::make_unique<peers::HttpPeer>();
        servidor->Attach(*acervo);
        acervo->Start();
        Exec("UPDATE VELTA_NFE.PARAMETROS SET XML_PORTA = '" + std::to_string(acervo->Port()) +
             "', XML_GRUPO = 'G1', XML_USUARIO = 'acervo', XML_SENHA = '" + kSenhaAcervo +
             "' WHERE CODIGO_EMPRESA = 1");
        Exec(
            "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
            "ATIVA) VALUES (58795, 58795, 'SUPERMERCADO BOM PRECO LTDA', '" +
            kFornecedorXml + "', 'SP', 1)");
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL, "
            "CGC) VALUES (58795, 58795, 'SUPERMERCADO BOM PRECO LTDA', '" +
            kFornecedorXml + "')");
    }
    ~DadosXmlNovoTest() override {
        unsetenv("XDG_CONFIG_HOME");
        acervo->Stop();
    }
    // The supplier's NF-e issued and synchronised into the store.
    std::string NoAcervo(int numero) {
        const std::string chave = fornecedor.Emite(sim, numero);
        TManagerEdoc m;
        m.configurar({"127.0.0.1", std::to_string(acervo->Port()), "G1", "acervo", kSenhaAcervo,
                      "|", kCnpjDadosXml});
        m.post("nfe", "envia", {{"arquivo", "Documento=dfe"}});
        return chave;
    }
    // The dialog opened from the list; `acao` runs while it is shown.
    void Dialogo(const std::function<void(TF_Dados_XML_Novo&)>& acao) {
        TF_Nota_Entrada_Novo& l = Lista();
        ui->ExpectModal("TF_Dados_XML_Novo", [acao](ui::Form& f) {
            acao(dynamic_cast<TF_Dados_XML_Novo&>(f));
            f.Close();
        });
        Click(l.B_ImportaXML);
        ui.Verify();
    }
    void Importa(TF_Dados_XML_Novo& d, const std::string& chave) {
        Fill(d.edt_ChaveAcesso, chave);
        Click(d.B_Importa);
    }
    void EsperaForm(
        const char* classe,
        const std::function<void(TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&)>& verifica) {
        ui->ExpectModal(classe, [verifica](ui::Form& f) {
            verifica(dynamic_cast<TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&>(f));
            f.Close();
        });
    }

    velta::testing::FornecedorDeTeste fornecedor;
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::unique_ptr<peers::HttpPeer> acervo;
};

TEST_F(DadosXmlNovoTest, AKeyFromTheStoreOpensTheNewestFormAfterItsChecks) {
    const std::string chave = NoAcervo(51);
    Dialogo([&](TF_Dados_XML_Novo& d) {
        EXPECT_EQ(d.Caption(), "Dados XML");
        EXPECT_EQ(d.lblComando.Caption(), "Chave de Acesso");
        EXPECT_FALSE(d.RGTipoImportacao.Enabled());
        EsperaForm("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
                   [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
                       EXPECT_EQ(f.nChaveAcesso, chave);
                       EXPECT_EQ(f.nEspecie, "NFE");
                       EXPECT_EQ(f.CodigoEmpresa, 1);
                       EXPECT_EQ(f.UfEmpresa, "SP");
                       EXPECT_EQ(f.codigo_fornecedor, 58795);
                   });
        Importa(d, chave);
    });
    const auto pedidos = acervo->Requests();
    const peers::RecordedRequest& p = pedidos.back();
    EXPECT_EQ(p.method, "GET");
    EXPECT_EQ(p.target, "/ManagerAPIWeb/nfe/xml?ChaveNota=" + chave +
                            "&encode=true&grupo=G1&cnpj=" + kCnpjDadosXml);
    EXPECT_EQ(p.Header("encode"), "true");
    EXPECT_EQ(p.Header("cnpj"), kCnpjDadosXml);
    EXPECT_EQ(p.Header("grupo"), "G1");
    EXPECT_EQ(p.Header("Authorization").rfind("Basic ", 0), 0u);
    for (const auto& m : ui->Messages())
        EXPECT_EQ(m.text.find(kSenhaAcervo), std::string::npos);
}

TEST_F(DadosXmlNovoTest, MissingStoreParametersStopBeforeTheDialog) {
    struct Caso {
        const char* coluna;
        const char* texto;
    };
    for (const Caso& c : {Caso{"XML_HOST", "Atenção! Host não configurado!"},
                          Caso{"XML_PORTA", "Atenção! Porta não configurada!"},
                          Caso{"XML_GRUPO", "Atenção! Grupo não configurado!"},
                          Caso{"XML_USUARIO", "Atenção! Usuario não configurado!"},
                          Caso{"XML_SENHA", "Atenção! Senha não configurada!"},
                          Caso{"EDOC_DELIMITADOR", "Atenção! Delimitador não configurado!"}}) {
        SCOPED_TRACE(c.coluna);
        const std::string antes = Scalar(std::string("SELECT ") + c.coluna +
                                         " FROM VELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = 1")
                                      .AsString();
        Exec(std::string("UPDATE VELTA_NFE.PARAMETROS SET ") + c.coluna +
             " = NULL WHERE CODIGO_EMPRESA = 1");
        ui->ExpectMessage(c.texto);
        Click(Lista().B_ImportaXML);
        ui.Verify();
        Exec(std::string("UPDATE VELTA_NFE.PARAMETROS SET ") + c.coluna + " = '" + antes +
             "' WHERE CODIGO_EMPRESA = 1");
    }
    // "<Todas>" names no company.
    TF_Nota_Entrada_Novo& l = Lista();
    l.SelecionaEmpresa(0);
    ui->ExpectMessage("Empresa não foi selecionada.");
    Click(l.B_ImportaXML);
}

TEST_F(DadosXmlNovoTest, KeysRepliesAndDocumentsThatStop) {
    const std::string chave = NoAcervo(52);
    const std::string outra = chave.substr(0, 43) + (chave.back() == '9' ? "0" : "9");
    const std::string naoEncontrada =
        "Nota Fiscal não encontrada! \r\nPor favor, verifique estes passos:\r\n\r\n1) Integridade "
        "do XML ( Pode estar corrompido).\r\n2) Está salvo em formato ANSI.\r\nCaso afirmativo "
        "siga os seguintes passos:\r\n1) Descarte o XML enviado pelo fornecedor.\r\n2) Efetue o "
        "download do XML no site da receita federal utilizando a chave de acesso da nota e o "
        "Certificado Digital.\r\n3) Salve em formato ANSI.\r\n4) Importe novamente na pasta do "
        "edoc.\r\n5) Tente novamente.";
    Dialogo([&](TF_Dados_XML_Novo& d) {
        ui->ExpectMessage("É necessário informar uma chave de acesso! Por favor Verifique!");
        Importa(d, "  ");
        ui->ExpectMessage("Informe uma chave válida! Por favor Verifique!");
        Importa(d, "3526124587123300010655001000000052");
        // Not in the store: said once, with the key.
        ui->ExpectMessage(naoEncontrada + "\r\n\r\nChave de acesso: " + outra);
        Importa(d, outra);
        // Any other error reply: its fields without "|" (the delimiter
        // itself is gone), the whole text, once.
        servidor->ScriptReply("nfe", "xml", "EXCEPTION|EspdManNFeException|Falha no acervo");
        ui->ExpectMessage("EXCEPTIONEspdManNFeExceptionFalha no acervo");
        Importa(d, chave);
        ui.Verify();
    });

    // A duplicate key of the company: its box, no form.
    Exec(
        "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA, "
        "NOTA_ENTRADA, DATA_ENTRADA, CHAVE_ACESSO_NFE) VALUES (58795, 1, 52, "
        "TO_DATE('10/12/2026', 'DD/MM/YYYY'), '" +
        chave + "')");
    Dialogo([&](TF_Dados_XML_Novo& d) {
        ui->ExpectMessage(
            "Uma nota de entrada com esta chave de acesso já existe cadastrada no sistema\r\r"
            "Documento: 52\rData de Entrada: 10/12/2026");
        Importa(d, chave);
    });
    Exec("DELETE FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_NOTA_ENTRADA = 58795");

    // Read from files in developer mode: an unknown supplier, another
    // recipient, the 3.10 layout (the previous-version form), a 2.00 one the
    // legacy form's loader refuses.
    const auto arquivo = [&](const std::string& nome, const std::string& texto) {
        velta::testing::WriteFileText(pasta / nome, texto);
        return pasta / nome;
    };
    const std::string semFornecedor =
        arquivo("a.xml", Assinador().Assina(NfeAlimentosPara(kCnpjDadosXml), "infNFe"));
    const std::string deOutro =
        arquivo("b.xml", Assinador().Assina(NfeAlimentosPara("33000167000101"), "infNFe"));
    std::string v310 = NfeAlimentosPara(kCnpjDadosXml);
    for (std::size_t p; (p = v310.find("versao=\"4.00\"")) != std::string::npos;)
        v310.replace(p, 13, "versao=\"3.10\"");
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, "
        "ATIVA) VALUES (58796, 58796, 'Alimentos Ltda.', '34128745000152', 'SP', 1)");
    const std::string anterior = arquivo("c.xml", Assinador().Assina(v310, "infNFe"));
    const std::string antiga = arquivo("d.xml", "<nfeProc versao=\"2.00\"/>");
    Dialogo([&](TF_Dados_XML_Novo& d) {
        PressKey(d, 'M', ui::ssCtrl | ui::ssShift | ui::ssAlt);
        EXPECT_FALSE(d.vAtivaModoDesenvolvedor);
        PressKey(d, 'M', ui::ssCtrl | ui::ssShift);
        EXPECT_EQ(d.Caption(), "Dados XML - Modo Desenvolvedor Ativado");
        ui->ExpectMessage("Fornecedor não cadastrado");
        Importa(d, semFornecedor);
        Exec(
            "INSERT INTO VELTA_MAT.FORNECEDOR (CODIGO_FORNECEDOR, ID_ENTIDADE, RAZAO_SOCIAL) "
            "VALUES (58796, 58796, 'Alimentos Ltda.')");
        ui->ExpectMessage("CNPJ do Destinatário da Nota não confere com a Empresa selecionada.");
        Importa(d, deOutro);
        EsperaForm("TF_Nota_Entrada_DE_PARA_Produtos_V2_Novo",
                   [](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
                       EXPECT_EQ(f.codigo_fornecedor, 58796);
                   });
        Importa(d, anterior);
        // A 2.00 layout goes to the legacy form, whose loader refuses this one
        // (the dialog's box, once).
        ui->ExpectMessage("XML do NF-e recusado: falta o elemento NFe/infNFe.");
        Importa(d, antiga);
        PressKey(d, 'M', ui::ssCtrl | ui::ssShift);
        EXPECT_EQ(d.Caption(), "Dados XML");
    });
}

TEST_F(DadosXmlNovoTest, ACteFromAFileOrFromAFolderWhoseFileMovesToTheBackup) {
    std::string cte =
        AmostraCteRecebida("43120178408960000182570010000000041000000047-cte.xml", kCnpjDadosXml);
    cte.erase(0, cte.find("<CTe"));
    const std::size_t rem = cte.find("<rem>");
    cte.replace(cte.find("<CNPJ>", rem) + 6, 14, kCnpjDadosXml);
    const std::string proc = Assinador().Assina(
        "<cteProc xmlns=\"http://www.portalfiscal.inf.br/cte\" versao=\"3.00\">" + cte +
            "</cteProc>",
        "infCte");
    const std::string chave = "43120178408960000182570010000000041000000044";
    Exec(
        "INSERT INTO VELTA_VEN.ENTIDADE (ID_ENTIDADE, CODIGO_ENTIDADE, NOME, CPF_CNPJ, UF, ATIVA) "
        "VALUES (58797, 58797, 'TRANSPORTADORA DO SUL', '78408960000182', 'RS', 1)");
    const std::string entrada = pasta / "entrada";
    const std::string backup = pasta / "backup/2026";
    std::filesystem::create_directories(entrada);
    velta::testing::WriteFileText(entrada + "/" + chave + "-cte.xml", proc);
    velta::testing::WriteFileText(entrada + "/outro.xml", "<x/>");

    const auto escolhe = [&](ui::SpeedButton& botao, ui::FileDialogRequest::Kind tipo,
                             const std::string& caminho) {
        ui->ExpectFileDialog(tipo).AnswerPaths({caminho});
        Click(botao);
    };
    Dialogo([&](TF_Dados_XML_Novo& d) {
        d.RGPTIPO.ClickItem(1);
        EXPECT_EQ(d.lblComando.Caption(), "Arquivo XML");
        EXPECT_TRUE(d.b_arquivo.Visible());
        ui->ExpectMessage("Arquivo Inexistente !");
        Importa(d, pasta / "nenhum");
        EXPECT_EQ(d.edt_ChaveAcesso.Text(), pasta / "nenhum.xml");
        escolhe(d.b_arquivo, ui::FileDialogRequest::Kind::Open, entrada + "/" + chave + "-cte");
        EXPECT_EQ(d.edt_ChaveAcesso.Text(), entrada + "/" + chave + "-cte.xml");
        EsperaForm("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
                   [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo& f) {
                       EXPECT_EQ(f.nEspecie, "CTE");
                       EXPECT_EQ(f.TipoDocumentoXML, "CTe");
                   });
        Click(d.B_Importa);
        ui.Verify();

        // The folder: the key looked for, the backup folder made.
        d.RGTipoImportacao.ClickItem(1);
        EXPECT_EQ(d.lblComando.Caption(), "Caminho");
        EXPECT_TRUE(d.edtChaveAcesso.Visible());
        escolhe(d.btnImportacaoPasta, ui::FileDialogRequest::Kind::Folder, entrada);
        escolhe(d.btnCaminhoBackup, ui::FileDialogRequest::Kind::Folder, backup);
        ui->ExpectMessage("Informe uma chave válida! Por favor Verifique!");
        Fill(d.edtChaveAcesso, "4312");
        Click(d.B_Importa);
        ui->ExpectMessage("Arquivo xml não encontrado!");
        Fill(d.edtChaveAcesso, "43120178408960000182570010000000041000000040");
        Click(d.B_Importa);
        EsperaForm("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo",
                   [&](TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo&) {});
        Fill(d.edtChaveAcesso, chave);
        Click(d.B_Importa);
        ui.Verify();
        EXPECT_TRUE(std::filesystem::is_directory(backup));
        // Still in the folder until a previous-version save moves it.
        EXPECT_TRUE(std::filesystem::exists(entrada + "/" + chave + "-cte.xml"));
        d.moverXML();
        EXPECT_FALSE(std::filesystem::exists(entrada + "/" + chave + "-cte.xml"));
        EXPECT_EQ(velta::testing::ReadFileText(backup + "/" + chave + "-cte.xml"), proc);
    });
    // The folders stay in the user's preferences.
    const os::PreferenceStore preferencias;
    const char* chavePreferencias = "Software\\Tavoroni\\preferencias\\NotaEntradaImportacaoXML";
    EXPECT_EQ(preferencias.ReadString(chavePreferencias, "caminho"), entrada);
    EXPECT_EQ(preferencias.ReadString(chavePreferencias, "caminhoBackup"), backup);
    EXPECT_EQ(preferencias.Path().rfind(pasta.Path(), 0), 0u);
}

}  // namespace

namespace {

class RetiraCaracteresTest : public UiTest {};

TEST_F(RetiraCaracteresTest, AccentsAndSymbolsAreReplacedInTheTablesOrder) {
    ui::Owned<TF_Dados_XML_Novo> d(ui::Create<TF_Dados_XML_Novo>(nullptr));
    struct Caso {
        const char* de;
        const char* para;
    };
    for (const Caso& c :
         {Caso{"  Ação Ímpar Ü ", "Acao Impar U"}, Caso{"100% & #1 @x $", "100e e e1 ax s"},
          Caso{"nº 5ª °C ^~´`", "n 5 C"}, Caso{"ßÞø*", "BPO"}, Caso{"CAÃ‡ÃƒO", "CACAƒO"}}) {
        SCOPED_TRACE(c.de);
        EXPECT_EQ(d->retiraCaracteres(c.de), c.para);
    }
}

}  // namespace
