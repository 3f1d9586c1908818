// The compose window driven as a person drives it: recipients filled with
// the process's addresses, sender list, template, attachments, the checks
// before sending, the addresses learned and the notifications queued.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/notify/U_Notify.h"
#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using namespace velta::ui;
using velta::rtl::Variant;
using velta::rtl::VarToStr;
using velta::test::Click;
using velta::test::Fill;
namespace docs = velta::testdocs;

namespace {

TEST(EmailValido, AcceptsWellFormedAddressesOnly) {
    const struct {
        const char* email;
        bool valido;
    } casos[] = {
        {"a@b.com", false},  // 7 characters
        {"ab@c.com", true},
        {"jose.silva@frigorifico.com.br", true},
        {"jose silva@frigorifico.com", true},  // blanks are allowed
        {"jose.@frigorifico.com", false},
        {"jose@.frigorifico.com", false},
        {"jose@@frigorifico.com", false},
        {"jo@se@frigorifico.com", false},
        {".jose@frigorifico.com", false},
        {"jose@frigorifico.com.", false},
        {"@josefrigorifico.com", false},
        {"josefrigorifico.com@", false},
        {"josé@frigorifico.com", false},
        {"jose@frigorifico", false},  // no dot
        {"jose;ana@frigorifico.com", false},
        {"jose(1)@frigorifico.com", false},
        {"jose+1@frigorifico.com", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(EmailValido(c.email), c.valido) << c.email;
}

class ComposerTest : public velta::test::UiTest {
protected:
    // The window creates the shared search dialog when there is none; it
    // goes with the test.
    ~ComposerTest() override {
        Free(F_PesquisaGlobal2);
        F_PesquisaGlobal2 = nullptr;
    }

    void SetUp() override {
        for (const char* sql : {
                 "insert into velta.processo_notificacao values (1, 'Cobrança', "
                 "'cobranca@frigorifico.com.br')",
                 "insert into velta.processo_notificacao values (5, 'Outro', null)",
                 "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome) values (10, "
                 "1010, 'MERCADO ALFA')",
                 "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome) values (20, "
                 "2020, 'AÇOUGUE BETA')",
                 "insert into velta_ven.entidade (id_entidade, codigo_entidade, nome) values (30, "
                 "3030, 'JOSE FUNCIONARIO')",
                 "insert into velta_ven.entidade_email values (101, 10, 'FI', "
                 "'financeiro@alfa.com.br')",
                 "insert into velta_ven.entidade_email values (102, 10, 'CO', "
                 "'compras@alfa.com.br')",
                 "insert into velta_ven.entidade_email values (103, 10, 'FI', "
                 "'contas@alfa.com.br')",
                 "insert into velta_ven.entidade_email values (104, 20, null, 'dono@beta.com.br')",
                 "insert into velta_ven.entidade_email values (105, 30, 'PE', "
                 "'jose@frigorifico.com.br')",
                 "insert into velta_rh.funcionario (codigo_funcionario, username, id_entidade) "
                 "values (1, 'TESTE', 30)",
                 "insert into velta.auto_texto values (1, 1, 'Título vencido', 'Prezado <NOME>,')",
                 "insert into velta.auto_texto values (2, 1, 'Lembrete', 'Lembramos que')",
             })
            banco.Db().ExecSQL(sql);
        for (double id : {10.0, 20.0}) {
            auto e = std::make_shared<TEntidade>();
            e->idEntidade = Variant(id);
            e->adicionarTag(Variant("<NOME>"), Variant(id == 10 ? "Alfa" : "Beta"));
            entidades.AddObject(VarToStr(Variant(id)), e);
        }
    }

    std::vector<std::string> Rows(const std::string& sql) { return docs::RowsOf(banco.Db(), sql); }

    // The recipient grid as "checked|code|name|e-mail" per row.
    std::vector<std::string> Grade(TF_Notify& f) {
        std::vector<std::string> rows;
        GridTableView& v = f.grdDestinatarioDBTableView1;
        for (int r = 0; r < v.RecordCount(); ++r)
            rows.push_back(VarToStr(v.Value(r, *f.grdDestinatarioSELECIONADO)) + "|" +
                           VarToStr(v.Value(r, *f.grdDestinatarioCODIGO_CLIENTE)) + "|" +
                           VarToStr(v.Value(r, *f.grdDestinatarioRAZAO_SOCIAL)) + "|" +
                           VarToStr(v.Value(r, *f.grdDestinatarioEMAIL)));
        return rows;
    }

    velta::testing::TestDatabase banco;
    TListaEntidades entidades;
    docs::TempFolder pasta;
};

TEST_F(ComposerTest, TheProcessAddressesFillTheGridAndTheSendersFollowTheUser) {
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, false);
    EXPECT_EQ(Grade(*f), (std::vector<std::string>{
                             "1|1010|MERCADO ALFA|financeiro@alfa.com.br;contas@alfa.com.br",
                             "1|2020|AÇOUGUE BETA|"}));
    EXPECT_EQ(f->cmbRemetente.Items().Strings(),
              (std::vector<std::string>{"cobranca@frigorifico.com.br", "jose@frigorifico.com.br"}));
    EXPECT_EQ(f->cmbRemetente.Text(), "cobranca@frigorifico.com.br");
    EXPECT_FALSE(f->pnlAnexo.Visible());
    EXPECT_EQ(f->meMensagens.Height(), 378);

    // Another process fills no address; an entity without any address is listed.
    auto g = Make<TF_Notify>();
    TListaEntidades outras;
    auto semEmail = std::make_shared<TEntidade>();
    semEmail->idEntidade = Variant(20);
    outras.AddObject("20", semEmail);
    g->gerenciarNotificacoes(5, "VELTA_VEN.ENTIDADE", &outras, 1, true);
    EXPECT_EQ(Grade(*g), std::vector<std::string>{"1|2020|AÇOUGUE BETA|"});
    EXPECT_EQ(g->cmbRemetente.Items().Strings(),
              std::vector<std::string>{"jose@frigorifico.com.br"});
    EXPECT_TRUE(g->pnlAnexo.Visible());
    EXPECT_EQ(g->meMensagens.Height(), 248);

    g->Show();
    Click(g->b_DesmarcarTodos);
    EXPECT_EQ(Grade(*g), std::vector<std::string>{"0|2020|AÇOUGUE BETA|"});
    Click(g->b_InverterSelecao);
    EXPECT_EQ(Grade(*g), std::vector<std::string>{"1|2020|AÇOUGUE BETA|"});
}

TEST_F(ComposerTest, SendingStopsAtAMissingAddressThenQueuesAndLearnsTheTypedOne) {
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, false);
    ui->ExpectModal("TF_Notify", [&](Form&) {
        Fill(f->edtAssunto, "Boleto <nome>");
        Fill(f->meMensagens, "Olá <NOME>");
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrYes);
        ui->ExpectMessage("É Necessário informar o Email para a Entidade: 20 - AÇOUGUE BETA!");
        Click(f->btnEnviar);
        EXPECT_TRUE(f->Visible());  // the person corrects the address here

        GridTableView& v = f->grdDestinatarioDBTableView1;
        EXPECT_TRUE(v.EditCell(1, *f->grdDestinatarioEMAIL, Variant("Dono@Beta.com.br ;")));
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrYes);
        ui->ExpectMessage("Email Inválido para a Entidade: 20 - AÇOUGUE BETA!");
        Click(f->btnEnviar);

        EXPECT_TRUE(
            v.EditCell(1, *f->grdDestinatarioEMAIL, Variant("Dono@Beta.com.br; Novo@Beta.com.br")));
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrYes);
        ui->ExpectMessage("Notificações Geradas com Sucesso!");
        Click(f->btnEnviar);
    });
    f->ShowModal();

    EXPECT_EQ(Rows("select chave, remetente, destinatario, assunto, mensagem, tabela, "
                   "id_processo_notificacao from velta.notificacao order by id_notificacao"),
              (std::vector<std::string>{
                  "10|cobranca@frigorifico.com.br|financeiro@alfa.com.br;contas@alfa.com.br|"
                  "Boleto Alfa|Olá Alfa|VELTA_VEN.ENTIDADE|1",
                  "20|cobranca@frigorifico.com.br|Dono@Beta.com.br; Novo@Beta.com.br|Boleto "
                  "Beta|Olá Beta|VELTA_VEN.ENTIDADE|1"}));
    // The typed addresses are stored in lower case under the process's kind;
    // the address the entity already had under that kind is not stored twice.
    EXPECT_EQ(Rows("select id_entidade, tipo_mail, email from velta_ven.entidade_email "
                   "where id_entidade in (10, 20) order by id_entidade, email, tipo_mail"),
              (std::vector<std::string>{"10|CO|compras@alfa.com.br", "10|FI|contas@alfa.com.br",
                                        "10|FI|financeiro@alfa.com.br", "20|FI|dono@beta.com.br",
                                        "20|-|dono@beta.com.br", "20|FI|novo@beta.com.br"}));
}

TEST_F(ComposerTest, EachCheckNamesTheEntityAndNothingIsQueued) {
    auto f = Make<TF_Notify>();
    const struct {
        const char* mensagem;
        const char* remetente;
        const char* assunto;
        const char* destinatario;
        const char* aviso;
    } casos[] = {
        {"  ", "r@frigo.com", "A", "d@cliente.com",
         "É Necessário Informar uma Mensagem para a Entidade: "},
        {"M", "", "A", "d@cliente.com", "É Necessário Informar o Remetente para a Entidade: "},
        {"M", "r@frigo.com", " ", "d@cliente.com",
         "É Necessário Informar o Assunto para a Entidade: "},
        {"M", "r@frigo.com", "A", " ", "É Necessário informar o Email para a Entidade: "},
        {"M", "r@frigo.com", "A", "d@cliente.com;", "Email Inválido para a Entidade: "},
        {"M", "r@frigo.com", "A", "d@cliente.com;x", "Email Inválido para a Entidade: "},
        {"M", "r@frigo.com", "A", "d@cliente.com; e@cliente.com", nullptr},
    };
    for (const auto& c : casos) {
        auto n = std::make_shared<TNotificacoes>();
        n->mensagem = Variant(c.mensagem);
        n->remetente = Variant(c.remetente);
        n->assunto = Variant(c.assunto);
        n->destinatario = Variant(c.destinatario);
        n->chave = Variant(10);
        n->nome = Variant("MERCADO ALFA");
        TListaNotificacoes lote;
        lote.AddObject("10", n);
        if (c.aviso)
            ui->ExpectMessage(std::string(c.aviso) + "10 - MERCADO ALFA!")
                .WithType(MsgDlgType::mtWarning);
        EXPECT_EQ(f->validarListaDeEmail(lote), c.aviso == nullptr) << c.destinatario;
    }
    EXPECT_EQ(Rows("select count(*) from velta.notificacao"), std::vector<std::string>{"0"});
}

TEST_F(ComposerTest, NoCheckedRecipientKeepsTheWindowOpen) {
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, false);
    ui->ExpectModal("TF_Notify", [&](Form&) {
        Click(f->b_DesmarcarTodos);
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrYes);
        ui->ExpectMessage(
            "ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique.");
        Click(f->btnEnviar);
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrNo);
        Click(f->btnEnviar);
        Click(f->B_Sair);
    });
    f->ShowModal();
    EXPECT_EQ(Rows("select count(*) from velta.notificacao"), std::vector<std::string>{"0"});
}

TEST_F(ComposerTest, AttachmentsAreListedOnceAndSentWithEveryNotification) {
    docs::WriteFile(pasta / "Boleto.pdf", docs::BinaryBytes(3000));
    docs::WriteFile(pasta / "extrato.csv", "a;b");
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, true);
    TAnexo boleto;
    boleto.nomeArquivo = Variant("Boleto.pdf");
    boleto.caminhoArquivo = Variant(pasta / "Boleto.pdf");
    boleto.tamanhoArquivo = Variant(f->getTamanhoArquivoFormatado(pasta / "Boleto.pdf"));
    EXPECT_TRUE(f->adicionarAnexo(boleto, 0));
    TAnexo repetido = boleto;
    repetido.nomeArquivo = Variant("BOLETO.PDF");
    ui->ExpectMessage("ATENÇÃO: O Arquivo \" BOLETO.PDF\" já foi anexado. Por favor verifique.");
    EXPECT_FALSE(f->adicionarAnexo(repetido, 0));

    ui->ExpectModal("TF_Notify", [&](Form&) {
        ASSERT_EQ(f->mtAnexos.RecordCount(), 1);
        EXPECT_EQ(f->mtAnexos.FieldByName("TAMANHO").AsString(), "2,93 Kb");
        ui->ExpectFileDialog(FileDialogRequest::Kind::Open).Answer(pasta / "extrato.csv");
        Click(f->btnAnexarArquivo);
        ui->ExpectFileDialog(FileDialogRequest::Kind::Open).Answer(pasta / "sumiu.csv");
        ui->ExpectMessage("ATENÇÃO: O Arquivo \"" + pasta / "sumiu.csv" +
                          "\" não existe. Por favor verifique.");
        Click(f->btnAnexarArquivo);
        ui->ExpectFileDialog(FileDialogRequest::Kind::Open).Answer(pasta / "Boleto.pdf");
        ui->ExpectMessage(
            "ATENÇÃO: O Arquivo \" Boleto.pdf\" já foi anexado. Por favor verifique.");
        Click(f->btnAnexarArquivo);
        EXPECT_EQ(f->mtAnexos.RecordCount(), 2);
        f->mtAnexos.First();  // the person selects the first line and removes it
        Click(f->btnRemoverAnexo);
        EXPECT_EQ(f->mtAnexos.RecordCount(), 1);

        EXPECT_TRUE(f->grdDestinatarioDBTableView1.EditCell(1, *f->grdDestinatarioEMAIL,
                                                            Variant("dono@beta.com.br")));
        Fill(f->edtAssunto, "Extrato");
        Fill(f->meMensagens, "Segue <LISTA_ANEXO>");
        ui->ExpectMessage("Deseja Enviar as Notificações?").Answer(mrYes);
        ui->ExpectMessage("Notificações Geradas com Sucesso!");
        Click(f->btnEnviar);
    });
    f->ShowModal();
    EXPECT_EQ(Rows("select n.chave, a.nome_arquivo, length(a.anexo) from velta.notificacao n, "
                   "velta.notificacao_anexo a where a.id_notificacao = n.id_notificacao "
                   "order by n.chave"),
              (std::vector<std::string>{"10|extrato.csv|3", "20|extrato.csv|3"}));
}

TEST_F(ComposerTest, ATemplateSetsTheSubjectAndAddsItsMessage) {
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, false);
    f->meMensagens.SetText("Bom dia.");
    ASSERT_NE(F_PesquisaGlobal2, nullptr);
    std::vector<std::string> assuntos;
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
        velta::db::Query& q = F_PesquisaGlobal2->Query;
        for (q.First(); !q.Eof(); q.Next())
            assuntos.push_back(q.FieldByName("Assunto").AsString());
        q.Locate("Código", Variant(1));
        Click(F_PesquisaGlobal2->B_OK);
    });
    f->Show();
    Click(f->btnLocalizarAssunto);
    EXPECT_EQ(assuntos, (std::vector<std::string>{"Título vencido", "Lembrete"}));
    EXPECT_EQ(f->edtAssunto.Text(), "Título vencido");
    EXPECT_EQ(f->meMensagens.Lines(), (std::vector<std::string>{"Bom dia.", "Prezado <NOME>,"}));
}

TEST_F(ComposerTest, TheAddressSearchOffersTheOtherKindsAndAddsTheChosenOne) {
    auto f = Make<TF_Notify>();
    f->gerenciarNotificacoes(1, "VELTA_VEN.ENTIDADE", &entidades, 1, false);
    std::vector<std::string> oferecidos;
    ui->ExpectModal("TF_PesquisaGlobal2", [&](Form&) {
        velta::db::Query& q = F_PesquisaGlobal2->Query;
        for (q.First(); !q.Eof(); q.Next())
            oferecidos.push_back(q.FieldByName("Email").AsString() + " " +
                                 q.FieldByName("Tipo de Email").AsString());
        q.First();
        Click(F_PesquisaGlobal2->B_OK);
    });
    f->Show();
    f->qryDestinatario.First();  // MERCADO ALFA
    Click(f->btnEmailDestinatario);
    EXPECT_EQ(oferecidos, std::vector<std::string>{"compras@alfa.com.br Comercial"});
    EXPECT_EQ(f->qryDestinatario.FieldByName("EMAIL").AsString(),
              "financeiro@alfa.com.br;contas@alfa.com.br;compras@alfa.com.br");
}

}  // namespace
