#include "framework/notify/EnvioNotificacao.h"

#include <exception>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::framework {

namespace {

std::vector<std::string> EnderecosDaNotificacao(const std::string& lista) {
    std::vector<std::string> enderecos;
    std::string atual;
    for (char c : lista + ";") {
        if (c == ';' || c == ',') {
            const std::string e = rtl::Trim(atual);
            if (!e.empty())
                enderecos.push_back(e);
            atual.clear();
        } else {
            atual += c;
        }
    }
    return enderecos;
}

std::string TextoDaNotificacao(db::Statement& s, int coluna) {
    return rtl::VarToStr(s.Value(coluna));
}

void MarcaEnvio(db::Database& db, double id, const std::string& erro) {
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    if (erro.empty()) {
        db.ExecSQL(
            "UPDATE VELTA.NOTIFICACAO SET ENVIADO = 1, DATA_ENVIO = SYSDATE, ERRO_ENVIO = NULL"
            " WHERE ID_NOTIFICACAO = :ID",
            p);
    } else {
        p.CreateParam("ERRO").SetAsString(erro.substr(0, 4000));
        db.ExecSQL("UPDATE VELTA.NOTIFICACAO SET ERRO_ENVIO = :ERRO WHERE ID_NOTIFICACAO = :ID", p);
    }
}

}  // namespace

std::string enviarNotificacaoFila(db::Database& db, double id) {
    db::Params p;
    p.CreateParam("ID").SetAsFloat(id);
    net::MailMessage mail;
    net::SmtpSettings smtp;
    {
        db::Statement s = db.Prepare(
            "SELECT N.REMETENTE, N.DESTINATARIO, N.ASSUNTO, N.MENSAGEM, NVL(N.ENVIADO, 0),"
            " P.SERVIDOR_SMTP, P.PORTA_SMTP, P.USUARIO_AUT_SMTP, P.SENHA_EMAIL, N.CODIGO_EMPRESA,"
            " P.EMAIL_REMETENTE"
            " FROM VELTA.NOTIFICACAO N"
            " LEFT JOIN VELTA_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA"
            " WHERE N.ID_NOTIFICACAO = :ID");
        s.Bind(p);
        if (!s.Step())
            return "Notificação " + rtl::FloatToStr(id) + " inexistente.";
        if (s.Value(4).AsFloat() == 1) {
            s.Reset();
            return {};
        }
        // Without a sender of its own, the company's mail account sends it.
        mail.from = rtl::Trim(TextoDaNotificacao(s, 0));
        if (mail.from.empty())
            mail.from = rtl::Trim(TextoDaNotificacao(s, 10));
        mail.to = EnderecosDaNotificacao(TextoDaNotificacao(s, 1));
        mail.subject = TextoDaNotificacao(s, 2);
        mail.text = TextoDaNotificacao(s, 3);
        smtp.host = rtl::Trim(TextoDaNotificacao(s, 5));
        smtp.port = s.Value(6).IsNullOrEmpty() ? 25 : static_cast<int>(s.Value(6).AsFloat());
        smtp.security = smtp.port == 465   ? net::SmtpSecurity::Implicit
                        : smtp.port == 587 ? net::SmtpSecurity::StartTls
                                           : net::SmtpSecurity::None;
        smtp.user = rtl::Trim(TextoDaNotificacao(s, 7));
        if (!smtp.user.empty())
            smtp.password = TextoDaNotificacao(s, 8);
        const std::string empresa = TextoDaNotificacao(s, 9);
        s.Reset();
        std::string erro;
        if (smtp.host.empty())
            erro = "Servidor de e-mail (SMTP) não configurado para a empresa " + empresa + ".";
        else if (mail.to.empty())
            erro = "Notificação sem destinatário.";
        else if (mail.from.empty())
            erro = "Notificação sem remetente.";
        if (!erro.empty()) {
            MarcaEnvio(db, id, erro);
            return erro;
        }
    }
    {
        db::Statement a = db.Prepare(
            "SELECT NOME_ARQUIVO, ANEXO FROM VELTA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID"
            " ORDER BY ID_NOTIFICACAO_ANEXO");
        a.Bind(p);
        while (a.Step()) {
            const std::string nome = TextoDaNotificacao(a, 0);
            const std::string minusculo = rtl::LowerCase(nome);
            const bool pdf =
                minusculo.size() > 4 && minusculo.substr(minusculo.size() - 4) == ".pdf";
            mail.attachments.push_back({nome, pdf ? "application/pdf" : "", a.Value(1).AsString()});
        }
        a.Reset();
    }
    std::string erro;
    try {
        net::SendMail(smtp, mail);
    } catch (const std::exception& e) {
        erro = e.what();
        if (erro.empty())
            erro = "O servidor de e-mail não aceitou a mensagem.";
    }
    MarcaEnvio(db, id, erro);
    return erro;
}

bool empresaEnviaEmail(db::Database& db, double codigoEmpresa) {
    db::Params p;
    p.CreateParam("EMPRESA").SetAsFloat(codigoEmpresa);
    db::Statement s = db.Prepare(
        "SELECT SERVIDOR_SMTP FROM VELTA_NFE.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA");
    s.Bind(p);
    const bool envia = s.Step() && !rtl::Trim(rtl::VarToStr(s.Value(0))).empty();
    s.Reset();
    return envia;
}

namespace {

// The notifications of `ids` still waiting, each sent; `aviso` hears them.
void EnviaPendentes(db::Database& db, const std::vector<double>& ids, const TAvisoEnvio& aviso) {
    for (double id : ids) {
        db::Params p;
        p.CreateParam("ID").SetAsFloat(id);
        db::Statement s = db.Prepare(
            "SELECT 1 FROM VELTA.NOTIFICACAO WHERE ID_NOTIFICACAO = :ID AND NVL(ENVIADO, 0) = 0");
        s.Bind(p);
        const bool pendente = s.Step();
        s.Reset();
        if (!pendente)
            continue;
        const std::string erro = enviarNotificacaoFila(db, id);
        if (aviso)
            aviso(id, erro);
    }
}

}  // namespace

void enviarNotificacoesConfirmadas(db::Database& db, const std::vector<double>& ids,
                                   const TAvisoEnvio& aviso) {
    if (ids.empty())
        return;
    if (!db.InTransaction()) {
        EnviaPendentes(db, ids, aviso);
        return;
    }
    // Behind the caller's transaction: sent once it committed the rows; a
    // rollback drops the sending with them.
    db.AfterCommit([ids, aviso](db::Database& d) { EnviaPendentes(d, ids, aviso); });
}

}  // namespace velta::framework
