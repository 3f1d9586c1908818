// The e-mail queue as the bank-slip generator fills it: one row per
// notification with its tags replaced, one row per file with the file's
// bytes whole, attachments routed by entity, and a failed notification
// reported without stopping the batch or leaving half of itself behind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/notify/U_Notify.h"
#include "framework/global/Lookups.h"
#include "framework/documents/wordproc/ModelFixtures.h"
#include "framework/documents/wordproc/SampleDocuments.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Component.h"
#include "support/db/TestDatabase.h"
#include "support/ui/ScriptedUi.h"

using velta::rtl::Variant;
using velta::rtl::VarToStr;
using velta::ui::Make;
namespace docs = velta::testdocs;

namespace {

class NotifyQueueTest : public velta::test::UiTest {
protected:
    // The window creates the shared search dialog when there is none; it
    // goes with the test.
    ~NotifyQueueTest() override {
        // Members are destroyed after this body, so the window is released by hand first;
        // otherwise the dialog would be freed while the window still lived. Clearing the global
        // lets the next test's window see that there is no dialog and create its own.
        janela.reset();
        Free(F_PesquisaGlobal2);
        F_PesquisaGlobal2 = nullptr;
    }

    std::vector<std::string> Rows(const std::string& sql) { return docs::RowsOf(banco.Db(), sql); }

    // The size text is read from the file at once, so a test writes the file before calling this.
    // For a path that does not exist the text is "-1 bytes" and the attachment is still built,
    // which lets a test queue a missing file.
    std::shared_ptr<TAnexo> Anexo(const std::string& nome, const std::string& caminho,
                                  const Variant& entidade) {
        auto a = std::make_shared<TAnexo>();
        a->nomeArquivo = Variant(nome);
        a->caminhoArquivo = Variant(caminho);
        a->tamanhoArquivo = Variant(janela->getTamanhoArquivoFormatado(caminho));
        a->idEntidade = entidade;
        return a;
    }

    // The key is the entity times 100, so entity 7 gives 700, and the tests find their rows by it.
    // One "<NOME>" tag serves both the subject's "<nome>" and the message, since case is ignored.
    // "<LISTA_ANEXO>" starts as "?" and notificar puts the names of the routed attachments in its
    // place.
    std::shared_ptr<TNotificacoes> Boleto(double entidade, const std::string& nome) {
        auto n = std::make_shared<TNotificacoes>();
        n->chave = Variant(entidade * 100);
        n->tabela = Variant("VELTA_FIN.TITULO_RECEBER");
        n->remetente = Variant("cobranca@frigorifico.com.br");
        n->destinatario = Variant("financeiro@cliente.com.br;contas@cliente.com.br");
        n->assunto = Variant("Boleto de <nome>");
        n->mensagem = Variant("Prezado <NOME>, seguem: <lista_anexo>.");
        n->nome = Variant(nome);
        n->codigoEmpresa = Variant(1);
        n->idProcesso = Variant(1);
        n->Entidade->idEntidade = Variant(entidade);
        n->Entidade->adicionarTag(Variant("<NOME>"), Variant(nome));
        n->Entidade->adicionarTag(Variant("<LISTA_ANEXO>"), Variant("?"));
        return n;
    }

    // The database is declared ahead of the window, so it exists when the window is built and
    // outlives it.
    velta::testing::TestDatabase banco;
    docs::TempFolder pasta;
    velta::ui::Owned<TF_Notify> janela = Make<TF_Notify>();
};

TEST_F(NotifyQueueTest, EveryColumnIsWrittenAndTheFileComesBackByteForByte) {
    const std::string bytes = docs::BinaryBytes(70000);
    docs::WriteFile(pasta / "boleto.pdf", bytes);
    docs::WriteFile(pasta / "nota.xml", "<nfe/>");

    auto n = Boleto(7, "AÇOUGUE BOI GORDO");
    n->ListaAnexos.AddObject("boleto.pdf", Anexo("boleto.pdf", pasta / "boleto.pdf", Variant(7)));
    n->ListaAnexos.AddObject("nota.xml", Anexo("nota.xml", pasta / "nota.xml", Variant()));
    TListaNotificacoes lote;
    lote.AddObject("700", n);
    EXPECT_TRUE(janela->notificar(lote));

    // nvl2 turns the creation date into a fixed word, so the row can be compared whole whatever
    // the clock says.
    EXPECT_EQ(Rows("select id_processo_notificacao, usuario_criacao, tipo, remetente, "
                   "destinatario, assunto, mensagem, enviado, tabela, chave, codigo_empresa, "
                   "nvl2(data_criacao, 'agora', 'sem data') from velta.notificacao"),
              std::vector<std::string>{
                  "1|TESTE|E|cobranca@frigorifico.com.br|financeiro@cliente.com.br;"
                  "contas@cliente.com.br|Boleto de AÇOUGUE BOI GORDO|Prezado AÇOUGUE BOI GORDO, "
                  "seguem: boleto.pdf; nota.xml.|0|VELTA_FIN.TITULO_RECEBER|700|1|agora"});
    // The "<LISTA_ANEXO>" tag now holds the list.
    EXPECT_EQ(VarToStr(n->Entidade->ListaTags.Objects(1).valor), "boleto.pdf; nota.xml");

    // Subtracting the ids gives 0 when the attachment points at its notification. The join needs
    // no condition because the batch wrote a single notification, so two attachments give two
    // rows.
    velta::db::Statement st = banco.Db().Prepare(
        "select a.anexo, a.nome_arquivo, a.id_notificacao - n.id_notificacao from "
        "velta.notificacao_anexo a, velta.notificacao n order by a.id_notificacao_anexo");
    st.Bind({});
    ASSERT_TRUE(st.Step());
    // Comparing inside EXPECT_TRUE keeps a failure from printing 70000 bytes of binary data.
    EXPECT_TRUE(std::string(st.AsText(0)) == bytes) << "the stored file differs";
    EXPECT_EQ(st.AsText(1), "boleto.pdf");
    EXPECT_EQ(st.AsDouble(2), 0);
    ASSERT_TRUE(st.Step());
    EXPECT_EQ(st.AsText(0), "<nfe/>");
    EXPECT_FALSE(st.Step());
}

TEST_F(NotifyQueueTest, AttachmentsGoToEveryRecipientOrOnlyToTheirEntity) {
    for (const char* f : {"todos.pdf", "so7.pdf", "so9.pdf"})
        docs::WriteFile(pasta / f, f);
    TListaNotificacoes lote;
    // Both notifications carry the same three attachments. Entity 0 goes to both, the text "7"
    // matches the number 7, and the one for 9 matches neither, so six attachments become three
    // rows: two for 700 and one for 800.
    for (double entidade : {7.0, 8.0}) {
        auto n = Boleto(entidade, "E" + VarToStr(Variant(entidade)));
        n->ListaAnexos.AddObject("todos.pdf", Anexo("todos.pdf", pasta / "todos.pdf", Variant(0)));
        n->ListaAnexos.AddObject("so7.pdf", Anexo("so7.pdf", pasta / "so7.pdf", Variant("7")));
        n->ListaAnexos.AddObject("so9.pdf", Anexo("so9.pdf", pasta / "so9.pdf", Variant(9)));
        lote.AddObject(VarToStr(n->chave), n);
    }
    auto semAnexo = Boleto(9, "E9");
    lote.AddObject("900", semAnexo);
    EXPECT_TRUE(janela->notificar(lote));
    // The rows are already written when notificar returns, so removing the third entry does not
    // take 900 out of the results below.
    lote.Delete(2);  // the batch is the caller's to change

    EXPECT_EQ(Rows("select n.chave, n.mensagem from velta.notificacao n order by n.chave"),
              (std::vector<std::string>{"700|Prezado E7, seguem: todos.pdf; so7.pdf.",
                                        "800|Prezado E8, seguem: todos.pdf.",
                                        "900|Prezado E9, seguem: ."}));
    EXPECT_EQ(Rows("select n.chave, a.nome_arquivo from velta.notificacao n, "
                   "velta.notificacao_anexo a where a.id_notificacao = n.id_notificacao "
                   "order by a.id_notificacao_anexo"),
              (std::vector<std::string>{"700|todos.pdf", "700|so7.pdf", "800|todos.pdf"}));
}

TEST_F(NotifyQueueTest, AFailedNotificationIsReportedAndTheNextOneIsStillQueued) {
    // The key the first notification will take is already used.
    const double proximo = ProximoValorSequencia("VELTA.SQ_NOTIFICACAO") + 1;
    // Asking the sequence for a value uses it up, so the first notification draws the one after
    // it. If the call gives 1, this row holds 2, and the insert of "100" fails on the duplicate
    // key.
    banco.Db().ExecSQL("insert into velta.notificacao (id_notificacao, chave) values (" +
                       VarToStr(Variant(proximo)) + ", 'antiga')");
    TListaNotificacoes lote;
    lote.AddObject("100", Boleto(1, "PRIMEIRO"));
    lote.AddObject("200", Boleto(2, "SEGUNDO"));
    ui->ExpectMessageContaining("Erro ao gerar Notificação. Erro: ")
        .WithType(velta::ui::MsgDlgType::mtError);
    // One failure makes the result false even though "200" was queued. The failed try has used up
    // its sequence value, so the second notification draws the following one and sorts after
    // "antiga".
    EXPECT_FALSE(janela->notificar(lote));
    EXPECT_EQ(Rows("select chave from velta.notificacao order by id_notificacao"),
              (std::vector<std::string>{"antiga", "200"}));
}

TEST_F(NotifyQueueTest, AnAttachmentThatCannotBeStoredKeepsItsWholeNotificationOut) {
    docs::WriteFile(pasta / "ok.pdf", "ok");
    // A missing file, then an attachment row whose key is already taken.
    auto semArquivo = Boleto(1, "SEM ARQUIVO");
    // The good file comes first in the list, so the count at the end also shows that it is not
    // stored when a later attachment of the same notification fails.
    semArquivo->ListaAnexos.AddObject("ok.pdf", Anexo("ok.pdf", pasta / "ok.pdf", Variant(0)));
    semArquivo->ListaAnexos.AddObject("sumiu.pdf",
                                      Anexo("sumiu.pdf", pasta / "sumiu.pdf", Variant(0)));
    auto chaveUsada = Boleto(2, "CHAVE USADA");
    chaveUsada->ListaAnexos.AddObject("ok.pdf", Anexo("ok.pdf", pasta / "ok.pdf", Variant(0)));
    // As with the notification key, the drawn value plus one is the next to be given out. The
    // row's notification id 0 ties it to none in the batch.
    const double anexo = ProximoValorSequencia("VELTA.SQ_NOTIFICACAO_ANEXO") + 1;
    banco.Db().ExecSQL(
        "insert into velta.notificacao_anexo (id_notificacao_anexo, id_notificacao) values (" +
        VarToStr(Variant(anexo)) + ", 0)");
    TListaNotificacoes lote;
    lote.AddObject("100", semArquivo);
    lote.AddObject("200", chaveUsada);
    lote.AddObject("300", Boleto(3, "SEM ANEXOS"));

    ui->ExpectMessage("Erro ao gerar Anexo Notificação. Erro: O arquivo \"" + pasta / "sumiu.pdf" +
                      "\" não existe.");
    // Just the prefix is matched here, because the rest is the database's own text for the
    // duplicate key.
    ui->ExpectMessageContaining("Erro ao gerar Anexo Notificação. Erro: ");
    EXPECT_FALSE(janela->notificar(lote));
    EXPECT_EQ(Rows("select chave from velta.notificacao"), std::vector<std::string>{"300"});
    EXPECT_EQ(Rows("select count(*) from velta.notificacao_anexo"),
              std::vector<std::string>{"1"});  // only the row put there beforehand
}

TEST_F(NotifyQueueTest, TagsAreReplacedInListOrderIgnoringCase) {
    TEntidade e;
    // This value holds a tag that comes later in the list. "Cliente <cliente>, <Cidade>" first
    // becomes "Cliente <cidade> Ltda, <Cidade>", and the second tag then fills both places.
    e.adicionarTag(Variant("<CLIENTE>"), Variant("<cidade> Ltda"));
    e.adicionarTag(Variant("<CIDADE>"), Variant("Goiânia"));
    e.adicionarTag(Variant("<VALOR>"), Variant(1234.5));
    e.adicionarTag(Variant("<OBS>"), Variant("<CLIENTE>!"));
    const struct {
        const char* original;
        const char* esperado;
    } casos[] = {
        {"Cliente <cliente>, <Cidade>", "Cliente Goiânia Ltda, Goiânia"},
        // A value holding a later tag is replaced again; an earlier one is not.
        {"<Obs> <CIDADE>", "<CLIENTE>! Goiânia"},
        {"Total <valor>; <SEM_TAG> fica", "Total 1234,5; <SEM_TAG> fica"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(janela->SubstituiVariavelMensagem(e.ListaTags, c.original), c.esperado)
            << c.original;
}

TEST_F(NotifyQueueTest, SizesAreShownInTheirUnit) {
    // A limit still belongs to the smaller unit: 1024 is shown in bytes and 1025, about 1.001 Kb,
    // as "1 Kb". 5 * 1048576 / 2 is 2621440 bytes, or 2.5 Mb. The 3LL makes the product 64 bits
    // wide, as 3221225472 does not fit a 32-bit int.
    const struct {
        std::int64_t bytes;
        const char* texto;
    } casos[] = {
        {-1, "-1 bytes"},
        {0, " bytes"},
        {1024, "1024 bytes"},
        {1025, "1 Kb"},
        {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},
        {5 * 1048576 / 2, "2,5 Mb"},
        {1073741824, "1024 Mb"},
        {3LL * 1073741824, "3 Gb"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormataTamanhoArquivo(c.bytes), c.texto) << c.bytes;
    docs::WriteFile(pasta / "tres.txt", "abc");
    EXPECT_EQ(janela->TamanhoArquivoBytes(pasta / "tres.txt"), 3);
    // A missing file is reported as -1 rather than by an exception, and the formatted text carries
    // that number through.
    EXPECT_EQ(janela->TamanhoArquivoBytes(pasta / "nada.txt"), -1);
    EXPECT_EQ(janela->getTamanhoArquivoFormatado(pasta / "nada.txt"), "-1 bytes");
}

}  // namespace
