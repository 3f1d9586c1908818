// The access-key check of a new NF-e typed by hand, against a document
// server on 127.0.0.1 with the SEFAZ simulator behind it: NF-e another
// company issued to the demo company (one cancelled) reach the
// received-documents store by the DF-e synchronisation; the header shows the
// key's situation and the list refuses to save a cancelled or missing key.

#include <gtest/gtest.h>

#include <memory>

#include "InboundFixture.h"
#include "peers/common/HttpPeer.h"
#include "peers/document-server/DocumentServer.h"
#include "peers/sefaz/SefazSimulator.h"
#include "platform/db/dataset/Field.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Components.h"
#include "support/fiscal/FornecedorDeTeste.h"

using namespace velta;
using namespace velta::test;

namespace {

const std::string kCnpjEmpresaChave = "11222333000181";
const std::string kFornecedorCnpj = "60701190000104";
const std::string kSenhaXml = "x&m;l=senha";
const char* const kNaoLocalizadaTexto =
    "Nota não localizada na SEFAZ! Pode ser que existam Documentos que não foram "
    "sincronizados!\rPor favor, informe a Data de Entrada e Emissão da nota, verifique "
    "clicando no botão\r\"Sincronizar com SEFAZ\" e repita a operação! ";

std::string EsquemasFiscais() {
    return std::string(VELTA_DATA_DIR) + "/fiscal/schemas";
}

// A key of valid digit that nobody issued.
std::string ChaveNaoEmitida() {
    std::string chave = "3526126070119000010455001000000999130000999";
    return chave + fiscalkit::AccessKeyDigit(chave);
}

class SefazChaveTest : public InboundTest {
protected:
    SefazChaveTest() : pki(pasta.Path()), sim({EsquemasFiscais(), 2}) {
        peers::docserver::Account a;
        a.section = "empresa";
        a.cnpj = kCnpjEmpresaChave;
        a.grupo = "DEMO";
        a.usuario = "velta";
        a.senhaHash = peers::docserver::HashPassword(kSenhaXml, 1000);
        a.certificado = pki.CompanyPkcs12("FRIGORIFICO DEMONSTRACAO LTDA", kCnpjEmpresaChave, "p");
        a.senhaCertificado = "p";
        peers::docserver::ServerOptions o;
        o.accounts = {a};
        o.schemasFolder = EsquemasFiscais();
        o.sefaz = [this](const peers::docserver::Account& conta,
                         const fiscalkit::ServiceRequest& r) {
            return sim.Handle(r.authoriser, r.service, r.body, conta.cnpj);
        };
        servidor = std::make_unique<peers::docserver::DocumentServer>(o);
        servidor->Attach(http);
        http.Start();
        Exec("UPDATE VELTA_NFE.PARAMETROS SET XML_HOST = '127.0.0.1', XML_PORTA = '" +
             std::to_string(http.Port()) + "', XML_GRUPO = 'DEMO', XML_USUARIO = 'velta', " +
             "XML_SENHA = '" + kSenhaXml + "', EDOC_DELIMITADOR = '|' WHERE CODIGO_EMPRESA = 1");
        velta::testing::FornecedorDeTeste fornecedor(pki, kFornecedorCnpj, kCnpjEmpresaChave);
        autorizada = fornecedor.Emite(sim, 7);
        cancelada = fornecedor.Emite(sim, 8, true);
    }
    ~SefazChaveTest() override { http.Stop(); }

    int Sincronizacoes() const {
        int n = 0;
        for (const std::string& s : sim.Services())
            n += s == "AN/NFeDistribuicaoDFe";
        return n;
    }
    // A new purchase invoice of model 55 with the key typed and left; `acao`
    // runs on the header afterwards.
    void NovaNota(const std::string& chave,
                  const std::function<void(TF_Nota_Entrada_Detalhe_Novo&)>& acao,
                  const std::vector<std::string>& mensagens = {}, bool contendo = false) {
        Lista();
        ui->ExpectModal("TF_Nota_Entrada_Detalhe_Novo", [&](ui::Form& f) {
            auto& d = dynamic_cast<TF_Nota_Entrada_Detalhe_Novo&>(f);
            for (const std::string& m : mensagens) {
                if (contendo)
                    ui->ExpectMessageContaining(m);
                else
                    ui->ExpectMessage(m);
            }
            db::Dataset& nota = *d.MainTable;
            nota.FieldByName("SEQUENCIAL_CATEGORIA_ENTRADA").SetAsFloat(11001);
            nota.FieldByName("CODIGO_FORNECEDOR").SetAsFloat(11001);
            nota.FieldByName("CODIGO_MODELO_DOCUMENTO").SetAsString("55");
            nota.FieldByName("NOTA_ENTRADA").SetAsFloat(7);
            // The model's electronic id, the series and the issue day the key carries.
            nota.FieldByName("ID_MODELO_DOCUMENTO_EFD").SetAsFloat(55);
            nota.FieldByName("SERIE").SetAsString("1");
            nota.FieldByName("DATA_EMISSAO").SetAsFloat(nota.FieldByName("DATA_ENTRADA").AsFloat());
            Fill(d.DBEdit_ChaveAcessoNFe, chave);
            Focus(d.DBEdit4);
            acao(d);
            if (nota.State() != db::DatasetState::Browse)
                d.Cancela();
            d.Close();
        });
        Click(lista_->B_Novo);
    }

    velta::testing::TempFolder pasta;
    velta::testing::TestPki pki;
    peers::SefazSimulator sim;
    peers::HttpPeer http;
    std::unique_ptr<peers::docserver::DocumentServer> servidor;
    std::string autorizada, cancelada;
};

}  // namespace

TEST_F(SefazChaveTest, AnAuthorisedKeyShowsTheOkMarkAndSaves) {
    // The supplier typed is the one that issued the key.
    Exec(std::string("UPDATE VELTA_VEN.ENTIDADE SET CPF_CNPJ = '") + kFornecedorCnpj +
         "' WHERE ID_ENTIDADE = 11001");
    NovaNota(autorizada, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        // Not listed yet: one synchronisation, then found.
        EXPECT_EQ(Sincronizacoes(), 1);
        EXPECT_TRUE(d.PnConsultaChaveAcesso.Visible());
        EXPECT_TRUE(d.SBResultadoSefazOk.Visible());
        EXPECT_FALSE(d.SBResultadoSefazErro.Visible());
        EXPECT_EQ(d.ErroChaveAcessoSefaz, "N");
        EXPECT_FALSE(d.LblResultadoSefaz.Visible());
        // Leaving the same key again asks nothing more.
        Focus(d.DBEdit_ChaveAcessoNFe);
        Focus(d.DBEdit4);
        EXPECT_EQ(Sincronizacoes(), 1);
        Click(d.B_Grava);
        EXPECT_EQ(d.MainTable->State(), db::DatasetState::Browse);
    });
    EXPECT_EQ(Scalar("SELECT COUNT(*) FROM VELTA_MAT.NOTA_ENTRADA WHERE CHAVE_ACESSO_NFE = '" +
                     autorizada + "'")
                  .AsInteger(),
              1);
}

TEST_F(SefazChaveTest, ACancelledOrMissingKeyIsShownAndTheSaveRefused) {
    struct Caso {
        std::string chave;
        std::vector<std::string> mensagens;
        const char* rotulo;
        const char* situacao;
        int sincronizacoes;
    };
    const Caso casos[] = {
        {cancelada,
         {"Não é permitido gravar essa Nota pois ela se encontra CANCELADA na SEFAZ! Por "
          "favor, verifique!"},
         "Nota Cancelada na SEFAZ!",
         "CANCELADA",
         1},
        {ChaveNaoEmitida(),
         {kNaoLocalizadaTexto},
         "Nota não localizada na SEFAZ! Tente a opção Sincronizar!",
         "NÃO LOCALIZADA",
         1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.chave);
        const int antes = Sincronizacoes();
        NovaNota(
            c.chave,
            [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                EXPECT_EQ(Sincronizacoes() - antes, c.sincronizacoes);
                EXPECT_EQ(d.LblResultadoSefaz.Caption(), c.rotulo);
                // The result label clears after 6 s; the marks stay.
                AdvanceClock(ui.Backend(), 5999);
                EXPECT_TRUE(d.LblResultadoSefaz.Visible());
                AdvanceClock(ui.Backend(), 1);
                EXPECT_FALSE(d.LblResultadoSefaz.Visible());
                EXPECT_EQ(d.LblResultadoSefaz.Caption(), "");
                EXPECT_TRUE(d.SBResultadoSefazErro.Visible());
                EXPECT_FALSE(d.SBResultadoSefazOk.Visible());
                EXPECT_EQ(d.ErroChaveAcessoSefaz, c.situacao);
                ui->ExpectMessage("Não é permitido gravar essa Nota com a Chave de acesso " +
                                  c.chave + " pois ela se encontra com a situação " + c.situacao +
                                  ", na SEFAZ! Por favor,verifique! ");
                Click(d.B_Grava);
                EXPECT_EQ(d.MainTable->State(), db::DatasetState::Insert);
            },
            c.mensagens);
    }
}

TEST_F(SefazChaveTest, FailedSynchronisationsNeverPassTheKey) {
    // 656: no second query; the key stays not found and the save refused.
    sim.ScriptServiceStatus("NFeDistribuicaoDFe", "656", "Rejeicao: Consumo Indevido");
    NovaNota(autorizada, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.LblResultadoSefaz.Caption(), "Consumo indevido, tente mais tarde.");
        EXPECT_EQ(d.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
        // The person asks again: synchronised and found.
        Click(d.SBConsultaSEFAZ);
        EXPECT_EQ(d.ErroChaveAcessoSefaz, "N");
        EXPECT_TRUE(d.SBResultadoSefazOk.Visible());
    });

    // Wrong password at the server: its text, never the password.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET XML_SENHA = 'errada' WHERE CODIGO_EMPRESA = 1");
    NovaNota(ChaveNaoEmitida(), [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_EQ(d.LblResultadoSefaz.Caption(),
                  "Usuário, senha, CNPJ ou grupo não conferem com o Manager eDoc.");
        EXPECT_TRUE(d.SBResultadoSefazErro.Visible());
        EXPECT_EQ(d.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
    });

    // The server down: the error form, the key still not found.
    http.Stop();
    NovaNota(
        ChaveNaoEmitida(),
        [&](TF_Nota_Entrada_Detalhe_Novo& d) {
            EXPECT_EQ(d.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
            EXPECT_TRUE(ui->TimerActive(d.TimerSefaz));
        },
        {"127.0.0.1"}, true);
    for (const auto& m : ui->Messages())
        for (const std::string& segredo : {kSenhaXml, std::string("errada")})
            EXPECT_EQ(m.text.find(segredo), std::string::npos) << m.text;
}

TEST_F(SefazChaveTest, WithoutTheCheckOrParametersNothingIsAsked) {
    // A key of wrong digit is never sent.
    std::string errada = autorizada;
    errada.back() = errada.back() == '9' ? '0' : static_cast<char>(errada.back() + 1);
    NovaNota(errada,
             [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                 EXPECT_EQ(d.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
                 EXPECT_EQ(Sincronizacoes(), 0);
             },
             {"Chave de acesso inválida: informe os 44 dígitos da chave da NF-e."});
    // A missing store parameter names the company's CNPJ; the label the value.
    Exec("UPDATE VELTA_NFE.PARAMETROS SET XML_GRUPO = NULL WHERE CODIGO_EMPRESA = 1");
    NovaNota(autorizada,
             [&](TF_Nota_Entrada_Detalhe_Novo& d) {
                 EXPECT_EQ(d.LblResultadoSefaz.Caption(), "");
                 EXPECT_EQ(d.ErroChaveAcessoSefaz, "NÃO LOCALIZADA");
             },
             {"Atenção! Host não configurado para CNPJ " + kCnpjEmpresaChave});
    // The check switched off: no panel, nothing asked, the key fine.
    Exec("UPDATE VELTA_MAT.NOTA_ENTRADA_PARAMETROS SET CONSULTA_CHAVE_ACESSO_SEFAZ = 0");
    NovaNota(autorizada, [&](TF_Nota_Entrada_Detalhe_Novo& d) {
        EXPECT_FALSE(d.PnConsultaChaveAcesso.Visible());
        EXPECT_EQ(d.ErroChaveAcessoSefaz, "N");
    });
    EXPECT_EQ(Sincronizacoes(), 0);
}
