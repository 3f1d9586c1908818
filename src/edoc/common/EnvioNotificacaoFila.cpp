#include "edoc/common/EnvioNotificacaoFila.h"

#include <exception>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::edoc {

namespace {

std::vector<std::string> Enderecos(const std::string& lista) {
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

std::string TextoDaFila(db::Statement& s, int coluna) {
    return rtl::VarToStr(s.Value(coluna));
}

void Marca(db::Database& db, double id, const std::string& erro) {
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
        mail.from = rtl::Trim(TextoDaFila(s, 0));
        if (mail.from.empty())
            mail.from = rtl::Trim(TextoDaFila(s, 10));
        mail.to = Enderecos(TextoDaFila(s, 1));
        mail.subject = TextoDaFila(s, 2);
        mail.text = TextoDaFila(s, 3);
        smtp.host = rtl::Trim(TextoDaFila(s, 5));
        smtp.port = s.Value(6).IsNullOrEmpty() ? 25 : static_cast<int>(s.Value(6).AsFloat());
        smtp.security = smtp.port == 465   ? net::SmtpSecurity::Implicit
                        : smtp.port == 587 ? net::SmtpSecurity::StartTls
                                           : net::SmtpSecurity::None;
        smtp.user = rtl::Trim(TextoDaFila(s, 7));
        if (!smtp.user.empty())
            smtp.password = TextoDaFila(s, 8);
        const std::string empresa = TextoDaFila(s, 9);
        s.Reset();
        std::string erro;
        if (smtp.host.empty())
            erro = "Servidor de e-mail (SMTP) não configurado para a empresa " + empresa + ".";
        else if (mail.to.empty())
            erro = "Notificação sem destinatário.";
        else if (mail.from.empty())
            erro = "Notificação sem remetente.";
        if (!erro.empty()) {
            Marca(db, id, erro);
            return erro;
        }
    }
    {
        db::Statement a = db.Prepare(
            "SELECT NOME_ARQUIVO, ANEXO FROM VELTA.NOTIFICACAO_ANEXO WHERE ID_NOTIFICACAO = :ID"
            " ORDER BY ID_NOTIFICACAO_ANEXO");
        a.Bind(p);
        while (a.Step()) {
            const std::string nome = TextoDaFila(a, 0);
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
    Marca(db, id, erro);
    return erro;
}

}  // namespace velta::edoc
