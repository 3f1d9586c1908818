/*
 * Queues one message by inserting a row into VELTA.NOTIFICACAO and, for each file, a row into
 * VELTA.NOTIFICACAO_ANEXO that carries the same id. File contents are held in memory before the
 * first database call, so a bad path raises while there is nothing to undo. The inserts run under
 * a savepoint that is kept after the last of them.
 */
#include "edoc/expedition/ExpedicaoNotificacao.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"

namespace velta::edoc {

namespace {

std::string LeArquivo(const std::string& caminho) {
    std::error_code ec;
    // The error_code overload makes a failed check return false instead of throwing, so a denied
    // path, a folder and a missing file all end in the same message.
    if (caminho.empty() || !std::filesystem::is_regular_file(caminho, ec))
        throw rtl::Exception("O arquivo \"" + caminho + "\" não existe.");
    std::ifstream in(caminho, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // An empty file gives an empty string: copying zero characters marks `bytes` as failed, not
    // `in`, so this test does not reject it.
    if (!in && !in.eof())
        throw rtl::Exception("Não foi possível ler o arquivo \"" + caminho + "\".");
    return bytes.str();
}

double ProximaNotificacao(db::Database& db) {
    db::Statement s = db.Prepare("SELECT VELTA.SQ_NOTIFICACAO.NEXTVAL SEQUENCIAL FROM DUAL");
    s.Bind(db::Params());
    const double id = s.Step() ? s.AsDouble(0) : 0;
    s.Reset();
    return id;
}

}  // namespace

double gravarNotificacaoFila(db::Database& db, const TNotificacaoFila& n,
                             const std::vector<TAnexoFila>& anexos) {
    std::vector<std::string> conteudos;
    conteudos.reserve(anexos.size());
    for (const TAnexoFila& a : anexos)
        conteudos.push_back(LeArquivo(a.caminho));

    db::Database::Savepoint unidade(db);
    // The id is drawn before the insert because the attachment rows need it too, and it is the
    // return value.
    const double id = ProximaNotificacao(db);
    db::Params p;
    p.CreateParam("ID_NOTIFICACAO").SetAsFloat(id);
    // With no process the column gets NULL; the type is given explicitly because there is no value
    // to take it from.
    if (n.idProcesso.IsNullOrEmpty()) {
        p.CreateParam("ID_PROCESSO_NOTIFICACAO", db::FieldType::Float).Clear();
        p.ParamByName("ID_PROCESSO_NOTIFICACAO").bound = true;
    } else {
        p.CreateParam("ID_PROCESSO_NOTIFICACAO").SetAsFloat(n.idProcesso.AsFloat());
    }
    p.CreateParam("REMETENTE").SetAsString(n.remetente);
    p.CreateParam("DESTINATARIO").SetAsString(n.destinatario);
    p.CreateParam("ASSUNTO").SetAsString(n.assunto);
    p.CreateParam("MENSAGEM").SetAsMemo(n.mensagem);
    p.CreateParam("TABELA").SetAsString(n.tabela);
    p.CreateParam("CHAVE").SetAsString(n.chave);
    p.CreateParam("CODIGO_EMPRESA").SetAsFloat(n.codigoEmpresa);
    // The date is chosen in the SQL text because a bind carries a value, not an expression. TRUNC
    // turns 14:35 into 00:00 of the same day.
    db.ExecSQL(
        std::string("INSERT INTO VELTA.NOTIFICACAO (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, "
                    "DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO, ASSUNTO, "
                    "MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA) VALUES "
                    "(:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, ") +
            (n.somenteData ? "TRUNC(SYSDATE)" : "SYSDATE") +
            ", TRIM(USER), 'E', :REMETENTE, :DESTINATARIO, :ASSUNTO, :MENSAGEM, 0, "
            ":TABELA, :CHAVE, :CODIGO_EMPRESA)",
        p);
    // conteudos[i] belongs to anexos[i]: both follow the order of the reading loop.
    for (std::size_t i = 0; i < anexos.size(); ++i) {
        db::Params pa;
        pa.CreateParam("ID_NOTIFICACAO").SetAsFloat(id);
        pa.CreateParam("ANEXO").SetAsBlob(conteudos[i]);
        pa.CreateParam("NOME_ARQUIVO").SetAsString(anexos[i].nome);
        db.ExecSQL(
            "INSERT INTO VELTA.NOTIFICACAO_ANEXO (ID_NOTIFICACAO_ANEXO, ID_NOTIFICACAO, ANEXO, "
            "NOME_ARQUIVO) VALUES (VELTA.SQ_NOTIFICACAO_ANEXO.NEXTVAL, :ID_NOTIFICACAO, :ANEXO, "
            ":NOME_ARQUIVO)",
            pa);
    }
    unidade.Keep();
    return id;
}

}  // namespace velta::edoc
