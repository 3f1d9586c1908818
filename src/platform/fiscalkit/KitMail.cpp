/*
 * Builds one message from a component's e-mail settings and hands it to the SMTP layer. The same
 * splitter reads the recipient lists and the file list, so they share separators and trimming. A
 * missing server or main recipient raises before a file is attached or the message is sent.
 */
#include "platform/fiscalkit/KitMail.h"

#include <chrono>
#include <vector>

#include "platform/fiscalkit/Components.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

// The comma appended to the text closes the last item, so nothing has to be flushed after the
// loop. Blank items are dropped: "a.xml, ;b.pdf" gives "a.xml" and "b.pdf".
std::vector<std::string> Lista(const std::string& list) {
    std::vector<std::string> items;
    std::string item;
    for (char c : list + ",") {
        if (c == ',' || c == ';') {
            const std::string t = rtl::Trim(item);
            if (!t.empty())
                items.push_back(t);
            item.clear();
        } else {
            item += c;
        }
    }
    return items;
}

}  // namespace

void EnviarEmailKit(const TEmailSettings& e, const std::string& arquivos,
                    const std::string& certificadosConfiaveis, int tempoLimite,
                    const std::string& documento) {
    if (e.ServidorSmtp.empty())
        throw rtl::Exception("Servidor SMTP não informado para o envio do e-mail da " + documento);
    net::SmtpSettings smtp;
    smtp.host = e.ServidorSmtp;
    smtp.port = e.Porta;
    // Port 465 speaks TLS from the start; 587 upgrades with STARTTLS.
    smtp.security = e.Porta == 465   ? net::SmtpSecurity::Implicit
                    : e.Porta == 587 ? net::SmtpSecurity::StartTls
                                     : net::SmtpSecurity::None;
    smtp.user = e.Usuario;
    smtp.password = e.Senha;
    smtp.caFile = certificadosConfiaveis;
    // The whole session gets twice the configured limit, so 30 allows 60 seconds; zero or a
    // negative value also falls back to 60.
    smtp.totalTimeout = std::chrono::seconds(tempoLimite > 0 ? tempoLimite * 2 : 60);
    net::MailMessage mail;
    mail.from = e.EmailRemetente;
    mail.to = Lista(e.EmailDestinatario);
    mail.cc = Lista(e.CC);
    mail.bcc = Lista(e.CCo);
    if (mail.to.empty())
        throw rtl::Exception("Destinatário do e-mail da " + documento + " não informado");
    mail.subject = e.Assunto;
    mail.text = e.Mensagem;
    for (const std::string& file : Lista(arquivos)) {
        const std::string lower = rtl::LowerCase(file);
        // The length test keeps the subtraction from wrapping on names shorter than the extension.
        const bool pdf = lower.size() > 4 && lower.substr(lower.size() - 4) == ".pdf";
        mail.attachments.push_back(
            net::MailAttachment::FromFile(file, pdf ? "application/pdf" : "application/xml"));
    }
    net::SendMail(smtp, mail);
}

}  // namespace velta::fiscalkit
