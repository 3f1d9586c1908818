/*
 * Turns the kit's e-mail settings into a server description and a message and hands both to the
 * SMTP client in one call. Server, main recipient and attachments are dealt with before that call,
 * so an exception from any of them means that nothing was sent.
 */
#include "platform/fiscalkit/DocumentMail.h"

#include <chrono>
#include <vector>

#include "platform/fiscalkit/Components.h"
#include "platform/net/Smtp.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::fiscalkit {

namespace {

// The added comma closes the last item, which would otherwise be lost. Items are trimmed and blank
// ones dropped, so "a.xml; b.pdf," gives two.
std::vector<std::string> Split(const std::string& list) {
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

void SendDocumentMail(const TEmailSettings& e, const std::string& files, const std::string& caFile,
                      int timeLimitSeconds, const std::string& document) {
    if (e.ServidorSmtp.empty())
        throw rtl::Exception("Servidor SMTP não informado para o envio do e-mail da " + document);
    net::SmtpSettings smtp;
    smtp.host = e.ServidorSmtp;
    smtp.port = e.Porta;
    smtp.security = e.Porta == 465   ? net::SmtpSecurity::Implicit
                    : e.Porta == 587 ? net::SmtpSecurity::StartTls
                                     : net::SmtpSecurity::None;
    smtp.user = e.Usuario;
    smtp.password = e.Senha;
    smtp.caFile = caFile;
    // The whole exchange gets twice the limit: 45 gives 90 seconds, while 0 or less gives 60.
    smtp.totalTimeout = std::chrono::seconds(timeLimitSeconds > 0 ? timeLimitSeconds * 2 : 60);
    net::MailMessage mail;
    mail.from = e.EmailRemetente;
    mail.to = Split(e.EmailDestinatario);
    mail.cc = Split(e.CC);
    mail.bcc = Split(e.CCo);
    if (mail.to.empty())
        throw rtl::Exception("Destinatário do e-mail da " + document + " não informado");
    mail.subject = e.Assunto;
    mail.text = e.Mensagem;
    for (const std::string& file : Split(files)) {
        const std::string lower = rtl::LowerCase(file);
        // The length test keeps substr() within the text. The lower-case copy lets "NOTA.PDF"
        // count as PDF, while the file is opened by its name as given.
        const bool pdf = lower.size() > 4 && lower.substr(lower.size() - 4) == ".pdf";
        mail.attachments.push_back(
            net::MailAttachment::FromFile(file, pdf ? "application/pdf" : "application/xml"));
    }
    net::SendMail(smtp, mail);
}

}  // namespace velta::fiscalkit
