// NFS-e at the document server, which stands in for the city hall: envia
// keeps each RPS (a line per RPS beginning with its handle; an RPS sent twice
// answers EspdManNFSeJaExiste with its number and series), resolve
// authorises it, and consulta, descarta, cancela, email, imprime and
// exportaxml work on what was kept.

#include <sstream>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Url.h"

namespace velta::peers::docserver {

namespace {

// One RPS block: its fields by lower-case name.
struct Rps {
    // Names stay as written in the file, in file order, and a repeated name keeps all its entries.
    std::vector<NameValue> campos;
    // The lines that belong to this RPS, from INCLUIRRPS to SALVARRPS plus the blocks and e-mail
    // directives after it. Line ends become "\n"; NfseEnvia stores the result as the document's
    // tx2.
    std::string texto;
    // Both sides are put in upper case, and the first match wins. A missing field and an empty one
    // both give "", which is what NfseEnvia relies on to try its second field names.
    std::string Campo(const std::string& nome) const {
        for (const auto& [n, v] : campos)
            if (Maiusculas(n) == Maiusculas(nome))
                return v;
        return {};
    }
};

// Reads line by line with two pieces of state: aberto while inside INCLUIRRPS … SALVARRPS, and
// bloco while inside a FATURA or SERVICO block after it. The order of the branches matters, since
// each one assumes that those above did not match. A line that fits nowhere throws with its
// number, counted from 1.
std::vector<Rps> LerRps(const std::string& arquivo) {
    std::vector<Rps> out;
    bool aberto = false;
    std::string bloco;  // FATURA or SERVICO while one is open
    std::istringstream in(arquivo);
    std::string linha;
    int numero = 0;
    while (std::getline(in, linha)) {
        ++numero;
        // getline leaves the "\r" of a CRLF file on the line; with it, "INCLUIRRPS\r" would match
        // no keyword.
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        // The upper-case copy serves only for comparing; what is stored comes from linha, so
        // values keep their case.
        const std::string upper = Maiusculas(linha);
        if (upper == "INCLUIRRPS") {
            if (aberto)
                throw ServerError("EspdManTX2Exception",
                                  "TX2 inválido, linha " + std::to_string(numero) +
                                      ": INCLUIRRPS com o RPS anterior aberto");
            out.emplace_back();
            aberto = true;
        } else if (upper == "SALVARRPS") {
            if (!aberto)
                throw ServerError(
                    "EspdManTX2Exception",
                    "TX2 inválido, linha " + std::to_string(numero) + ": SALVARRPS sem INCLUIRRPS");
            aberto = false;
        } else if (!aberto && !out.empty() &&
                   (upper == "INCLUIRFATURA" || upper == "INCLUIRSERVICO")) {
            // Birigui's layout: instalments and services follow their RPS.
            if (!bloco.empty())
                throw ServerError("EspdManTX2Exception", "TX2 inválido, linha " +
                                                             std::to_string(numero) + ": " + linha +
                                                             " com " + bloco + " aberto");
            // Drops the 7 letters of "INCLUIR": INCLUIRFATURA leaves FATURA, and the closing line
            // expected is then "SALVAR" + bloco, SALVARFATURA.
            bloco = upper.substr(7);
            out.back().texto += linha + "\n";
            continue;
        } else if (!aberto && !bloco.empty()) {
            // Inside a block only its closing line, a blank line or one with "=" is accepted. The
            // fields go to texto alone, not to campos, so Rps::Campo cannot see them and a block
            // field cannot be taken for a field of the RPS.
            if (upper == "SALVAR" + bloco)
                bloco.clear();
            else if (!linha.empty() && linha.find('=') == std::string::npos)
                throw ServerError("EspdManTX2Exception", "TX2 inválido, linha " +
                                                             std::to_string(numero) +
                                                             ": linha sem \"=\": " + linha);
            out.back().texto += linha + "\n";
            continue;
        } else if (!aberto) {
            // Without "=", eq is npos and substr(0, eq) gives the whole line, so nome is still
            // usable in the checks below.
            const auto eq = linha.find('=');
            const std::string nome = Maiusculas(linha.substr(0, eq));
            // The e-mail directives of the last RPS may follow its blocks.
            if (!out.empty() && eq != std::string::npos &&
                (nome == "EMAILDESTINATARIO" || nome == "EMAILCCO" || nome == "ASSUNTO" ||
                 nome == "TEXTO")) {
                // Added after the fields of the RPS itself, so a field of the same name given
                // inside the RPS is the one Campo finds.
                out.back().campos.emplace_back(linha.substr(0, eq), linha.substr(eq + 1));
                out.back().texto += linha + "\n";
                continue;
            }
            // The three header names and blank lines are skipped and kept nowhere. An e-mail
            // directive before the first INCLUIRRPS also ends here and throws, as there is no RPS
            // to attach it to.
            if (!linha.empty() && nome != "FORMATO" && nome != "PADRAO" && nome != "NOMECIDADE")
                throw ServerError("EspdManTX2Exception", "TX2 inválido, linha " +
                                                             std::to_string(numero) +
                                                             ": linha fora de um RPS: " + linha);
            continue;
        } else if (const auto eq = linha.find('='); eq != std::string::npos) {
            // Splits at the first "=", so a value may contain more of them: "Obs=a=b" gives the
            // value "a=b".
            out.back().campos.emplace_back(linha.substr(0, eq), linha.substr(eq + 1));
        } else if (!linha.empty()) {
            throw ServerError(
                "EspdManTX2Exception",
                "TX2 inválido, linha " + std::to_string(numero) + ": linha sem \"=\": " + linha);
        }
        // INCLUIRRPS has already set aberto at this point, but SALVARRPS has just cleared it; the
        // second test is what keeps the closing line in texto.
        if (aberto || upper == "SALVARRPS")
            out.back().texto += linha + "\n";
    }
    // The loop only notices a missing end when another line contradicts it, so a file that stops
    // halfway is caught here.
    if (aberto)
        throw ServerError("EspdManTX2Exception", "TX2 inválido: RPS sem SALVARRPS");
    if (!bloco.empty())
        throw ServerError("EspdManTX2Exception", "TX2 inválido: " + bloco + " sem SALVAR" + bloco);
    return out;
}

}  // namespace

std::string DocumentServer::Impl::NfseEnvia(Pedido& p) {
    const Account& a = p.conta.account;
    const std::string arquivo = p.Campo("arquivo");
    if (arquivo.empty())
        throw ServerError("EspdManNFSeException", "O campo arquivo não foi informado.");
    // The whole file is parsed before the transaction starts, so a malformed line anywhere means
    // that no RPS of the file is saved.
    const std::vector<Rps> lista = LerRps(arquivo);
    if (lista.empty())
        throw ServerError("EspdManTX2Exception", "TX2 sem RPS (INCLUIRRPS … SALVARRPS)");
    std::string resposta;
    store.Transacao([&] {
        for (const Rps& rps : lista) {
            // NumeroRps is preferred; Numerort is read when it is absent or empty. The series
            // below follows the same pattern, and may end up empty.
            std::string numero = rps.Campo("NumeroRps");
            if (numero.empty())
                numero = rps.Campo("Numerort");
            std::string serie = rps.Campo("SerieRps");
            if (serie.empty())
                serie = rps.Campo("codigoseriert");
            const std::string integracao = rps.Campo("idIntegracao");
            // An invalid number throws and ends the whole request without a reply for the other
            // RPS, unlike a duplicate, which only gets its own line. The series is optional, with
            // at most 5 bytes.
            if (!SoDigitos(numero) || (!serie.empty() && serie.size() > 5))
                throw ServerError("EspdManTX2Exception",
                                  "RPS sem número válido (NumeroRps): " + numero);
            // Number and series together identify an RPS within the company and group, so the same
            // number under another series is accepted.
            if (!store.Find(a.cnpj, a.grupo, "nfse", {{"nrps", numero}, {"serie", serie}})
                     .empty()) {
                // The line starts with EXCEPTION where an accepted RPS has its handle, and the
                // loop goes on, so one reply can mix both kinds, in the order of the file.
                resposta += "EXCEPTION" + p.d() + "EspdManNFSeJaExiste" + p.d() +
                            "O RPS já existe no Manager eDoc: rps(" + numero + ") série(" + serie +
                            ")\r\n";
                continue;
            }
            Documento d;
            d.tipo = "nfse";
            d.cnpj = a.cnpj;
            d.grupo = a.grupo;
            d.numero = numero;
            d.serie = serie;
            d.idIntegracao = integracao;
            d.tx2 = rps.texto;
            d.situacao = "ENVIADA";
            d.motivo = "RPS recebido pela prefeitura, aguardando a conversão em NFS-e";
            d.email = rps.Campo("EmailTomador");
            // Save comes before the reply line because d.handle is read from the document
            // afterwards; nothing here sets it.
            store.Save(d);
            resposta += std::to_string(d.handle) + p.d() + integracao + p.d() + d.situacao + p.d() +
                        d.motivo + "\r\n";
        }
    });
    return resposta;
}

std::string DocumentServer::Impl::NfseConsulta(Pedido& p) {
    return Consulta(p);
}

namespace {

// Finds a note by handle within the account's own CNPJ and group, so a handle of another company
// is simply not found. Text that is not all digits never reaches the store and gets the same
// exception. The result is a copy: callers must Save it for a change to last.
Documento PorHandle(DocumentStore& store, const Account& a, const std::string& handle) {
    const auto found = SoDigitos(handle) ? store.Find(a.cnpj, a.grupo, "nfse", {{"handle", handle}})
                                         : std::vector<Documento>{};
    if (found.empty())
        throw ServerError("EspdManNFSeHandleNotFoundException",
                          "NFS-e não encontrada (handle " + handle + ")");
    return found.front();
}

}  // namespace

std::string DocumentServer::Impl::NfseResolve(Pedido& p) {
    Documento d = PorHandle(store, p.conta.account, p.Campo("Handle"));
    // Only ENVIADA moves to AUTORIZADA. In any other state nothing is written and the reply
    // carries the current state, so repeating the call keeps the first protocol and date.
    if (d.situacao == "ENVIADA") {
        d.situacao = "AUTORIZADA";
        d.cstat = "100";
        // Derived from the handle, so each note gets its own: handle 57 gives 2024000000057. The
        // LL suffix keeps the sum in 64 bits.
        d.protocolo = std::to_string(2024000000000LL + d.handle);
        d.dtAutorizacao = Agora();
        const std::string cidade = p.Campo("NomeCidade");
        d.motivo = "NFS-e autorizada pela prefeitura" + (cidade.empty() ? "" : " de " + cidade);
        store.Save(d);
    }
    return "OK" + p.d() + d.situacao;
}

std::string DocumentServer::Impl::NfseDescarta(Pedido& p) {
    Documento d = PorHandle(store, p.conta.account, p.Campo("handle"));
    // A note still in ENVIADA can be discarded; once authorised, NfseCancela is the way to end it.
    if (d.situacao == "AUTORIZADA" || d.situacao == "CANCELADA")
        throw ServerError("EspdManNFSeException", "Não é possível descartar a NFS-e do RPS " +
                                                      d.numero + " (" + d.situacao + ").");
    // Sets a flag and leaves situacao as it was; the record is saved, not deleted.
    d.descartado = true;
    store.Save(d);
    return "OK" + p.d() + "NFS-e descartada";
}

std::string DocumentServer::Impl::NfseCancela(Pedido& p) {
    const Account& a = p.conta.account;
    // Both fields are optional, but when sent they must agree with the session. They never choose
    // the company: the search below uses the account's values.
    if ((p.Tem("CNPJ") && p.Campo("CNPJ") != a.cnpj) ||
        (p.Tem("Grupo") && p.Campo("Grupo") != a.grupo))
        throw ServerError("EspdManNFSeException", "CNPJ ou grupo diferentes dos da sessão.");
    std::vector<Condicao> condicoes;
    if (!p.Campo("IDIntegracao").empty())
        condicoes.emplace_back("idintegracao", p.Campo("IDIntegracao"));
    // The series goes with the number even when empty, since NfseEnvia stores an empty series for
    // an RPS without one. SerieRPS alone adds no condition.
    if (!p.Campo("NumRPS").empty()) {
        condicoes.emplace_back("nrps", p.Campo("NumRPS"));
        condicoes.emplace_back("serie", p.Campo("SerieRPS"));
    }
    // An empty list of conditions does not narrow the search, as NfseExportaXml shows, so without
    // this check a request naming no note could cancel whichever came first.
    if (condicoes.empty())
        throw ServerError("EspdManNFSeException", "Informe NumRPS e SerieRPS ou IDIntegracao.");
    auto found = store.Find(a.cnpj, a.grupo, "nfse", condicoes, 1, 0, true);
    if (found.empty())
        throw ServerError("EspdManNFSeHandleNotFoundException", "NFS-e não encontrada");
    Documento d = found.front();
    // Returned as a normal reply, not thrown. A second cancellation also lands here, so the first
    // protocol and date stay.
    if (d.situacao != "AUTORIZADA")
        return "REJEITADA" + p.d() + "999" + p.d() + "A NFS-e do RPS " + d.numero + " está " +
               d.situacao + " e não pode ser cancelada";
    d.situacao = "CANCELADA";
    // Kept apart from protocolo, which still holds the authorisation: handle 57 has 2024000000057
    // there and 2025000000057 here.
    d.protCancelamento = std::to_string(2025000000000LL + d.handle);
    d.dtCancelamento = Agora();
    store.Save(d);
    return "CANCELADA" + p.d() + "100" + p.d() + "Cancelamento da NFS-e homologado pela prefeitura";
}

namespace {

// One string per printed line, shared by the e-mail text and the PDF so that both show the same
// data.
std::vector<std::string> Espelho(const Documento& d, const std::string& cnpj) {
    return {"NFS-e - espelho do RPS " + d.numero + " série " + d.serie,
            "Prestador (CNPJ): " + cnpj,
            "Situação: " + d.situacao,
            "Protocolo: " + d.protocolo,
            "Autorizada em: " + d.dtAutorizacao,
            "Código de integração: " + d.idIntegracao};
}

}  // namespace

std::string DocumentServer::Impl::NfseEmail(Pedido& p) {
    Conta& c = p.conta;
    // The whole field text encoded once may carry each value encoded on its
    // own as well (so that a value cannot add a field): decoded here.
    const bool texto_inteiro = p.request.body.find('=') == std::string::npos;
    auto campo = [&](const char* nome) {
        return texto_inteiro ? net::PercentDecode(p.Campo(nome)) : p.Campo(nome);
    };
    Documento d = PorHandle(store, c.account, campo("Handle"));
    if (d.situacao != "AUTORIZADA" && d.situacao != "CANCELADA")
        throw ServerError("EspdManEmailException",
                          "A NFS-e do RPS " + d.numero + " está " + d.situacao + ".");
    std::string texto = campo("Texto");
    for (const std::string& linha : Espelho(d, c.account.cnpj))
        texto += "\n" + linha;
    // Sent before the record is touched: if this throws, envEmail and email are not updated.
    EnviarEmail(c, ListaEmails(campo("EmailTomador")), ListaEmails(campo("EmailCC")),
                ListaEmails(campo("EmailCCo")),
                p.Tem("Assunto") ? campo("Assunto") : "NFS-e do RPS " + d.numero, texto, {});
    d.envEmail = "1";
    // Replaces the address taken from the RPS with the field as received, before ListaEmails
    // splits it; the copies are not recorded.
    d.email = campo("EmailTomador");
    store.Save(d);
    return "E-mail da NFS-e do RPS " + d.numero + " enviado para " + d.email;
}

std::string DocumentServer::Impl::NfseImprime(Pedido& p) {
    const Account& a = p.conta.account;
    // Both conditions are always passed, so leaving out SerieRPS looks for a note with an empty
    // series, not for any series.
    auto found =
        store.Find(a.cnpj, a.grupo, "nfse",
                   {{"nrps", p.Campo("NumRPS")}, {"serie", p.Campo("SerieRPS")}}, 1, 0, true);
    if (found.empty())
        throw ServerError("EspdManNFSeHandleNotFoundException", "NFS-e não encontrada");
    // A reference into found, which must therefore live until the end of the method.
    const Documento& d = found.front();
    if (d.situacao != "AUTORIZADA" && d.situacao != "CANCELADA")
        throw ServerError("EspdManImpressaoException",
                          "A NFS-e do RPS " + d.numero + " está " + d.situacao + ".");
    if (p.Campo("url") != "1") {
        // Printed by the server: on the printer named, or on its own default
        // printer when the name is empty.
        if (Maiusculas(p.Campo("ModoImpressao")) != "IMPRESSORA")
            throw ServerError("EspdManImpressaoException",
                              "Modo de impressão inválido: " + p.Campo("ModoImpressao"));
        const std::string quantidade = p.Tem("quantidade") ? p.Campo("quantidade") : "1";
        // The order matters: two digits at most keep stoi within range, and the last test refuses
        // "0" and "00". The range is 1 to 99, and "05" counts as 5.
        if (!SoDigitos(quantidade) || quantidade.size() > 2 || std::stoi(quantidade) < 1)
            throw ServerError("EspdManImpressaoException", "Quantidade inválida: " + quantidade);
        const std::string impressora = p.Campo("Impressora");
        // A print is recorded as one event per copy: quantidade 3 writes three.
        for (int i = 0; i < std::stoi(quantidade); ++i)
            store.GravarEvento(a.cnpj, a.grupo, "nfse", "imprime", d.numero, impressora);
        return "OK" + p.d() + "NFS-e do RPS " + d.numero + " enviada para a impressora " +
               (impressora.empty() ? std::string("padrão") : impressora);
    }
    // Named by handle, so asking again replaces the earlier PDF with one showing the current
    // state. An address given before a cancellation keeps the old content until then.
    const std::string nome = "nfse-" + std::to_string(d.handle) + ".pdf";
    exportacoes[Exportacao(a, nome)] = {"application/pdf", PdfDeTexto(Espelho(d, a.cnpj))};
    return BaseUrl() + "/ManagerAPIWeb/arquivos/" + nome;
}

std::string DocumentServer::Impl::NfseExportaXml(Pedido& p) {
    const Account& a = p.conta.account;
    if (p.Tem("CNPJ") && p.Campo("CNPJ") != a.cnpj)
        throw ServerError("EspdManNFSeException", "CNPJ diferente do CNPJ da sessão.");
    const std::string inicio = p.Campo("NInicial"), fim = p.Campo("NFinal");
    // A missing or non-numeric bound falls back to the widest value on its side, so a request
    // without bounds covers 0 to 999999999. Both ends are included.
    const long long de = SoDigitos(inicio) ? std::stoll(inicio) : 0;
    const long long ate = SoDigitos(fim) ? std::stoll(fim) : 999999999;
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><NFSes cnpj=\"" + a.cnpj + "\">";
    int n = 0;
    // The range is applied here and not in the search, because the numbers are stored as text:
    // compared as text, "10" would come before "9".
    for (const Documento& d : store.Find(a.cnpj, a.grupo, "nfse", {})) {
        // The -1 is below any possible lower bound, so a number that is not all digits is left out
        // even with the default range.
        const long long numero = SoDigitos(d.numero) ? std::stoll(d.numero) : -1;
        if (numero < de || numero > ate)
            continue;
        ++n;
        xml += "<NFSe><handle>" + std::to_string(d.handle) + "</handle>" +
               fiscalkit::XmlTag("nrps", d.numero) + fiscalkit::XmlTag("serie", d.serie) +
               fiscalkit::XmlTag("situacao", d.situacao) +
               fiscalkit::XmlTag("protocolo", d.protocolo) +
               fiscalkit::XmlTag("dtAutorizacao", d.dtAutorizacao) +
               fiscalkit::XmlTag("idIntegracao", d.idIntegracao) + "</NFSe>";
    }
    xml += "</NFSes>";
    // Checked before the file is registered, so an empty range answers with text and creates no
    // address.
    if (n == 0)
        return "NENHUM REGISTRO ENCONTRADO";
    // Uses the bounds after their defaults: NInicial 10 alone gives nfse-10-999999999.xml. The
    // same range asked again overwrites the previous export.
    const std::string nome = "nfse-" + std::to_string(de) + "-" + std::to_string(ate) + ".xml";
    exportacoes[Exportacao(a, nome)] = {"application/xml", xml};
    return BaseUrl() + "/ManagerAPIWeb/arquivos/" + nome;
}

}  // namespace velta::peers::docserver
