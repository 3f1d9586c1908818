// CT-e at the document server: envia (the CT-e of a batch or one CT-e,
// layout 4.00 converted from TX2, signed and sent to SEFAZ through the
// fiscal kit; the older layouts, which have no schema here, answered by the
// outcome scripted for their key), resolve, descarta and cancela. The
// consult and the XML are the NF-e's, on the CT-e rows.

#include <sstream>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::peers::docserver {

namespace {

// Both distribution documents built here, cteProc and procEventoCTe, declare this namespace on
// their root element.
constexpr const char* kNsCte = "http://www.portalfiscal.inf.br/cte";

// The situations that CteEnvia will not overwrite, CteDescarta will not discard and CteResolve
// returns as they are. REJEITADA is left out, so a rejected CT-e can be corrected and sent again
// under the same key.
bool FinalCte(const std::string& situacao) {
    return situacao == "AUTORIZADA" || situacao == "CANCELADA" || situacao == "DENEGADA";
}

// The trailing '\r' matters because getline splits at '\n' only and leaves it on texts with CRLF
// line ends. A blank line comes back empty.
std::string SemEspacos(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    const auto a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a);
}

// One CT-e of the text: its lines from "incluirCTe" to the next CT-e, the
// e-mail line taken out.
struct BlocoCte {
    // Starts with the "incluirCTe" line itself; each line is trimmed and ends in '\n'. It is
    // stored on the document, so CteResolve can rebuild a block from it later.
    std::string tx2;
    std::string email;
    // Scans the lines from the top and returns the first match, without regard to case. The "=" is
    // part of the search, so "ID_3" does not match a line "ID_30=5". A missing field and an empty
    // one both give an empty string.
    std::string Campo(const std::string& nome) const {
        const std::string procurado = Maiusculas(nome) + "=";
        std::istringstream in(tx2);
        std::string linha;
        while (std::getline(in, linha)) {
            linha = SemEspacos(linha);
            if (Maiusculas(linha).rfind(procurado, 0) == 0)
                return SemEspacos(linha.substr(procurado.size()));
        }
        return {};
    }
};

// The CT-e of a text and the batch number of its header ("idLote=").
std::vector<BlocoCte> BlocosCte(const std::string& texto, std::string& lote) {
    // A single pass with two states: inside the batch header, where only the batch number is
    // taken, and outside it, where lines go to the latest CT-e. The caller's lote is left
    // untouched when no "idLote=" is found.
    std::vector<BlocoCte> blocos;
    std::istringstream in(texto);
    std::string linha;
    bool cabecalho = false;
    while (std::getline(in, linha)) {
        linha = SemEspacos(linha);
        const std::string upper = Maiusculas(linha);
        if (upper == "INCLUIRENVICTE") {
            cabecalho = true;
            continue;
        }
        if (cabecalho) {
            if (upper.rfind("IDLOTE=", 0) == 0)
                lote = SemEspacos(linha.substr(7));
            if (upper == "SALVARENVICTE")
                cabecalho = false;
            continue;
        }
        // There is no continue here: the line that opens a block is also appended to it below.
        // "salvarCTe" does not close the block; only the next "incluirCTe" starts another.
        if (upper == "INCLUIRCTE")
            blocos.emplace_back();
        if (blocos.empty())
            continue;  // "Formato=tx2" and what else precedes the first CT-e
        if (upper.rfind("EMAILDESTINATARIO=", 0) == 0) {
            blocos.back().email = SemEspacos(linha.substr(18));
            continue;
        }
        blocos.back().tx2 += linha + "\n";
    }
    return blocos;
}

}  // namespace

// Works in three passes: check every CT-e, save them all, then transmit one by one. A fault found
// in the first pass throws before anything is stored or sent, so one bad CT-e refuses the whole
// batch.
std::string DocumentServer::Impl::CteEnvia(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    const std::string arquivo = p.Campo("arquivo");
    if (arquivo.empty())
        throw ServerError("EspdManCTeException", "O campo arquivo não foi informado.");
    std::string lote;
    const std::vector<BlocoCte> blocos = BlocosCte(arquivo, lote);
    if (blocos.empty())
        throw ServerError("EspdManTX2Exception", "TX2 sem CT-e (incluirCTe … salvarCTe)");
    if (!lote.empty() && (!SoDigitos(lote) || lote.size() > 15))
        throw ServerError("EspdManTX2Exception", "idLote inválido: " + lote);
    ExigirCertificadoValido(c);

    std::vector<Documento> documentos(blocos.size());
    for (std::size_t i = 0; i < blocos.size(); ++i) {
        const BlocoCte& b = blocos[i];
        std::string chave = b.Campo("ID_3");
        // The field may hold the key with its XML Id prefix: "CTe35..." becomes "35...".
        if (Maiusculas(chave).rfind("CTE", 0) == 0)
            chave = chave.substr(3);
        // The key is validated first, so substr is reached only for an accepted key. Positions 20
        // and 21 follow the state (2 digits), year and month (4) and CNPJ (14), and hold the
        // document model, 57 for a CT-e.
        if (!fiscalkit::IsValidAccessKey(chave) || chave.substr(20, 2) != "57")
            throw ServerError("EspdManCTeException", "Chave de CT-e inválida: " + chave);
        if (b.Campo("CNPJ_95") != a.cnpj)
            throw ServerError("EspdManCTeException",
                              "O CT-e " + chave + " é do emitente " + b.Campo("CNPJ_95") +
                                  ", diferente do CNPJ " + a.cnpj + " da sessão.");
        Documento& d = documentos[i];
        if (auto anterior = store.PorChave(a.cnpj, a.grupo, p.tipo, chave)) {
            // An ENVIADA document may already be at SEFAZ with its answer lost, so it has to go
            // through CteResolve rather than be sent again.
            if (FinalCte(anterior->situacao) || anterior->situacao == "ENVIADA")
                throw ServerError(
                    "EspdManCTeJaExisteException",
                    "O CT-e " + chave + " já está " + anterior->situacao + " no Manager eDoc.");
            // Starting from the stored document keeps what is not reset below, such as its handle.
            // The fields assigned or cleared next must cover every result of the earlier attempt,
            // or the old protocol or XML would show on the new one.
            d = *anterior;
        }
        d.tipo = p.tipo;
        d.cnpj = a.cnpj;
        d.grupo = a.grupo;
        d.chave = chave;
        d.lote = lote;
        d.numero = b.Campo("NCT_12");
        d.serie = b.Campo("SERIE_11");
        d.email = b.email;
        d.tx2 = b.tx2;
        d.xml.clear();
        d.xmlProc.clear();
        d.protocolo.clear();
        d.dtAutorizacao.clear();
        d.descartado = false;
        d.situacao = "RECEBIDA";
        d.cstat.clear();
        d.motivo = "Documento recebido pelo Manager eDoc";
    }
    // Every TX2 is kept before SEFAZ is called.
    store.Transacao([&] {
        for (Documento& d : documentos)
            store.Save(d);
    });
    // One failure does not stop the rest: each CT-e is attempted, and only the first error text is
    // kept. An exception to the client therefore does not mean that the others were not sent;
    // their situations are in the store.
    std::string falha;
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        try {
            TransmitirCte(c, documentos[i], blocos[i].Campo("VERSAO_2"));
        } catch (const std::exception& e) {
            if (falha.empty())
                falha = e.what();
        }
    }
    if (!falha.empty())
        throw ServerError("EspdManSefazException", falha);
    // Confirms receipt, not authorisation: a CT-e that TransmitirCte marked REJEITADA without
    // throwing is counted too. With delimiter "|", batch 12 and two CT-e, the reply is "OK|12|2
    // documento(s) recebido(s)".
    return "OK" + p.d() + lote + p.d() + std::to_string(documentos.size()) +
           " documento(s) recebido(s)";
}

// Tries the cases in order: scripted outcome, unsupported layout, conversion and signing,
// contingency, real sending. Each way out saves the document first. Only a failed sending is
// thrown on purpose; rejections found here are recorded in the document and return normally.
void DocumentServer::Impl::TransmitirCte(Conta& c, Documento& d, const std::string& versao) {
    if (const auto script = desfechos.find(d.chave); script != desfechos.end()) {
        d.situacao = script->second.situacao;
        d.cstat = script->second.cstat;
        d.motivo = script->second.motivo;
        if (d.situacao == "AUTORIZADA" && d.protocolo.empty()) {
            // For a key starting with 35 and handle 7 this gives "1" + "35" + "100000000007", 15
            // digits in all. A protocol already present is kept.
            d.protocolo = "1" + d.chave.substr(0, 2) + std::to_string(100000000000 + d.handle);
            d.dtAutorizacao = Agora();
        }
        store.Save(d);
        return;
    }
    if (versao != "4.00") {
        d.situacao = "REJEITADA";
        d.cstat = "239";
        d.motivo = "Rejeição: Versão do leiaute " + versao + " não suportada por este Manager eDoc";
        store.Save(d);
        return;
    }
    fiscalkit::TspdCTe& cte = Cte(c);
    std::string assinado;
    try {
        // BlocosCte drops the "Formato=tx2" line that precedes the first CT-e, so it is put back
        // for the converter.
        assinado = cte.AssinarCT(cte.GerarXMLporTX("Formato=tx2\n" + d.tx2));
    } catch (const std::exception& e) {
        d.situacao = "REJEITADA";
        d.cstat = "225";
        d.motivo = std::string("Rejeição: Falha no Schema XML do CTe: ") + e.what();
        store.Save(d);
        return;
    }
    const auto elementos = fiscalkit::SplitElements(assinado, "CTe");
    // Only the CTe element is kept, because LerProtocoloCte later places this text inside cteProc.
    d.xml = elementos.empty() ? assinado : elementos.front();
    // In this mode the signed XML is stored but not sent. Since REGISTRADA is not final,
    // CteResolve comes back here and transmits once the mode has changed.
    if (store.LerModo(d.cnpj, d.grupo, "cte").modo == "FSDA") {
        d.situacao = "REGISTRADA";
        d.cstat = "999";
        d.motivo =
            "CTe REGISTRADA em contingência FS-DA (999): imprima o DACTE em formulário de "
            "segurança e transmita ao fim da contingência";
        store.Save(d);
        return;
    }
    // Saved before the call, so that even if the process stops while waiting, the stored document
    // says it may have reached SEFAZ. CteResolve then consults before sending again, and
    // CteDescarta refuses it.
    d.situacao = "ENVIADA";
    d.motivo = "Enviada à SEFAZ, aguardando o retorno";
    store.Save(d);
    std::string resposta;
    try {
        resposta = cte.EnviarCTSincrono(d.xml);
    } catch (const std::exception& e) {
        // An answer lost on the way leaves the CT-e sent, to be resolved.
        d.motivo = e.what();
        store.Save(d);
        throw;
    }
    LerProtocoloCte(d, resposta);
}

// Reads the answer to a sending or to a consultation and stores the result. With a protCTe
// element, the status inside it decides; without one, the status of the answer as a whole is used.
void DocumentServer::Impl::LerProtocoloCte(Documento& d, const std::string& resposta) {
    const auto prot = fiscalkit::SplitElements(resposta, "protCTe");
    if (prot.empty()) {
        const std::string cstat = Entre(resposta, "cStat");
        d.cstat = cstat;
        d.motivo = Entre(resposta, "xMotivo");
        // A paused service did not look at the CT-e: it stays to be resolved.
        if (cstat == "108" || cstat == "109") {
            d.situacao = "RECEBIDA";
        } else {
            d.situacao = "REJEITADA";
            d.motivo = "Rejeição: " + d.motivo;
        }
        store.Save(d);
        return;
    }
    const std::string& protocolo = prot.front();
    const std::string cstat = Entre(protocolo, "cStat");
    d.cstat = cstat;
    d.motivo = Entre(protocolo, "xMotivo");
    const bool autorizada = cstat == "100" || cstat == "150";
    const bool denegada = cstat == "110" || cstat == "301" || cstat == "302";
    // A denial also carries a protocol and is final, so it is recorded and given a distribution
    // document just like an authorisation.
    if (autorizada || denegada) {
        d.situacao = autorizada ? "AUTORIZADA" : "DENEGADA";
        d.protocolo = Entre(protocolo, "nProt");
        d.dtAutorizacao = DataSefaz(Entre(protocolo, "dhRecbto"));
        // The signed CTe goes in unchanged, since altering its content would break the signature.
        d.xmlProc = "<cteProc xmlns=\"" + std::string(kNsCte) + "\" versao=\"4.00\">" + d.xml +
                    protocolo + "</cteProc>";
        // This check runs after SEFAZ has decided, so a schema error is only noted in the reason
        // and the situation stays as it is.
        if (!options.schemasFolder.empty()) {
            const auto erros =
                fiscalkit::SchemaValidator(options.schemasFolder + "/cte_v4_0/procCTe_v4.00.xsd")
                    .Validate(d.xmlProc);
            if (!erros.empty())
                d.motivo +=
                    " (arquivo de distribuição fora do esquema: " + erros.front().message + ")";
        }
    } else {
        d.situacao = "REJEITADA";
        d.motivo = "Rejeição: " + d.motivo;
    }
    store.Save(d);
}

// Brings an open document to a result: a settled one is answered from the store, a sent one is
// consulted, and what SEFAZ does not hold is transmitted.
std::string DocumentServer::Impl::CteResolve(Pedido& p) {
    Conta& c = p.conta;
    Documento d = Encontrar(p, p.Campo("chaveNota"));
    if (FinalCte(d.situacao) || d.situacao == "REJEITADA")
        return "OK" + p.d() + d.situacao;
    ExigirCertificadoValido(c);
    try {
        if (d.situacao == "ENVIADA" && !d.xml.empty()) {
            const std::string retorno = Cte(c).ConsultarCT(d.chave);
            // Only an answer without protCTe and with status 217 falls through to a new
            // transmission. Any other answer is taken as the result, which avoids sending a CT-e
            // that SEFAZ already has.
            if (!fiscalkit::SplitElements(retorno, "protCTe").empty() ||
                Entre(retorno, "cStat") != "217") {
                LerProtocoloCte(d, retorno);
                return "OK" + p.d() + d.situacao;
            }
        }
        // Not at SEFAZ (never sent, or kept in FS-DA): sent now.
        TransmitirCte(c, d, BlocoCte{d.tx2, d.email}.Campo("VERSAO_2"));
    } catch (const ServerError&) {
        // Passed on unchanged to keep its own exception name; the general handler below would
        // relabel it as EspdManSefazException.
        throw;
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    return "OK" + p.d() + d.situacao;
}

std::string DocumentServer::Impl::CteDescarta(Pedido& p) {
    Documento d = Encontrar(p, p.Campo("chaveNota"));
    if (FinalCte(d.situacao))
        throw ServerError("EspdManCTeException",
                          "Não é possível descartar o CT-e " + d.chave + " (" + d.situacao + ").");
    if (d.situacao == "ENVIADA")
        throw ServerError("EspdManCTeException",
                          "O CT-e " + d.chave +
                              " foi enviado à SEFAZ e a resposta ainda é desconhecida: resolva-o "
                              "antes de descartar.");
    // Only a mark: the row and its TX2 stay in the store, and CteEnvia clears the mark when the
    // same key is sent again.
    d.descartado = true;
    store.Save(d);
    return "OK" + p.d() + "CT-e " + d.chave + " descartado";
}

std::string DocumentServer::Impl::CteCancela(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    // CNPJ and Grupo are optional here; they are compared with the session's account only when the
    // request has them.
    if (p.Tem("CNPJ") && p.Campo("CNPJ") != a.cnpj)
        throw ServerError("EspdManCTeException",
                          "CNPJ " + p.Campo("CNPJ") + " diferente do CNPJ da sessão.");
    if (p.Tem("Grupo") && p.Campo("Grupo") != a.grupo)
        throw ServerError("EspdManCTeException", "Grupo diferente do grupo da sessão.");
    Documento d = Encontrar(p, p.Campo("ChaveNota"));
    if (d.situacao != "AUTORIZADA")
        throw ServerError("EspdManCTeException", "Somente CT-e AUTORIZADA pode ser cancelado; " +
                                                     d.chave + " está " + d.situacao + ".");
    const std::string justificativa = p.Campo("Justificativa");
    if (justificativa.size() < 15)
        throw ServerError("EspdManCTeException",
                          "A justificativa do cancelamento deve ter ao menos 15 caracteres.");
    std::string fuso = p.Campo("fuso");
    // Checks length and sign only: "-04:00" is kept, while "-3" or an absent field becomes
    // "-03:00". The offset is appended to the local time to complete the event's timestamp.
    if (fuso.size() != 6 || (fuso[0] != '-' && fuso[0] != '+'))
        fuso = "-03:00";
    ExigirCertificadoValido(c);
    std::string resposta;
    try {
        resposta =
            Cte(c).CancelarCTEvento(d.chave, d.protocolo, justificativa, AgoraIso() + fuso, "1");
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    // The event that was sent is taken from the account's ultimoEnvio, so this must follow the
    // cancel call before anything else is sent for the account.
    const auto eventos = fiscalkit::SplitElements(c.ultimoEnvio, "eventoCTe");
    const auto retornos = fiscalkit::SplitElements(resposta, "retEventoCTe");
    // An answer without retEventoCTe is read as a whole, so its status and reason still reach the
    // client.
    const std::string ret = retornos.empty() ? resposta : retornos.front();
    const std::string cstat = Entre(ret, "cStat");
    const std::string motivo = Entre(ret, "xMotivo");
    if ((cstat == "135" || cstat == "136") && !eventos.empty()) {
        d.situacao = "CANCELADA";
        d.protCancelamento = Entre(ret, "nProt");
        d.dtCancelamento = DataSefaz(Entre(ret, "dhRegEvento"));
        d.xmlCanc = "<procEventoCTe xmlns=\"" + std::string(kNsCte) + "\" versao=\"4.00\">" +
                    eventos.front() + ret + "</procEventoCTe>";
        store.Save(d);
        // The event is also recorded on its own, besides the copy in the document's xmlCanc.
        store.GravarEvento(a.cnpj, a.grupo, p.tipo, "cancelamento", d.chave, d.xmlCanc);
        return d.protCancelamento + p.d() + cstat + p.d() + motivo;
    }
    // The first field is empty where a success has the protocol number, which lets the client tell
    // them apart. Nothing was saved, so the CT-e stays AUTORIZADA and the cancellation can be
    // tried again.
    return p.d() + cstat + p.d() + "Rejeição: " + motivo;
}

}  // namespace velta::peers::docserver
