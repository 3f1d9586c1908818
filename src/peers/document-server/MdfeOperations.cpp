// MDF-e at the document server: envia (each manifest of the batch
// converted from TX2, signed and sent to SEFAZ through the kit, one line of
// the reply per manifest), resolve and descarta; and the inclusion of a
// driver ("inccond") in an authorised manifest. The consult and its XML
// are the NF-e's, on the manifest rows. A registered event answers its
// protocol line; anything else an exception.

#include <sstream>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/XmlText.h"

namespace velta::peers::docserver {

namespace {

// Turns requests about manifests into calls on the fiscal kit and keeps every outcome in the
// store. A batch text is cut into blocks, each block becomes a Documento, all are saved together,
// and TransmitirMDFe then signs and sends them one at a time. LerProtocoloMDFe turns the answer of
// SEFAZ into the stored situation, and MdfeResolve re-enters that path for a row that was left
// open. The event operations check their fields first, count an event as registered only on cStat
// 135, and pair the answer with c.ultimoEnvio to build the XML they store.
constexpr const char* kNsMDFe = "http://www.portalfiscal.inf.br/mdfe";

// The end is cut first, so a line of blanks is already empty when the start is searched. The npos
// test is needed because substr with npos throws out_of_range.
std::string AparadaMDFe(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    const auto a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : s.substr(a);
}

// The manifests of a text: each from its "incluirenviMDFe" to the next.
std::vector<std::string> BlocosMDFe(const std::string& texto) {
    // Only the next INCLUIRENVIMDFE line or the end of the text closes a block; the salvar line
    // has no effect here and stays inside it. Lines before the first marker are dropped, since
    // there is no block to hold them yet.
    std::vector<std::string> blocos;
    std::istringstream in(texto);
    std::string linha;
    while (std::getline(in, linha)) {
        linha = AparadaMDFe(linha);
        if (Maiusculas(linha) == "INCLUIRENVIMDFE")
            blocos.emplace_back();
        if (!blocos.empty())
            blocos.back() += linha + "\n";
    }
    return blocos;
}

// The first matching line wins, whatever its case. The "=" belongs to the searched prefix, so
// "serie_9" finds "serie_9=1" but not "serie_90=1". An absent field and an empty one both give an
// empty string, and callers can't tell them apart.
std::string CampoMDFe(const std::string& bloco, const std::string& nome) {
    const std::string procurado = Maiusculas(nome) + "=";
    std::istringstream in(bloco);
    std::string linha;
    while (std::getline(in, linha)) {
        linha = AparadaMDFe(linha);
        if (Maiusculas(linha).rfind(procurado, 0) == 0)
            return AparadaMDFe(linha.substr(procurado.size()));
    }
    return {};
}

// The event date-time of a request ("2024-05-10T10:00:00", its zone
// dropped); now when none or a malformed one is given.
std::string DataHoraEventoMDFe(const Pedido& p) {
    const std::string dh = p.Campo("DHEvento");
    // The cut at 19 characters leaves date and time only, because the callers hand the zone to the
    // kit as a separate argument: "2024-05-10T10:00:00-03:00" becomes "2024-05-10T10:00:00".
    if (dh.size() >= 19 && dh[4] == '-' && dh[10] == 'T' && dh[13] == ':')
        return dh.substr(0, 19);
    return AgoraIso();
}

}  // namespace

// Works in three passes: check and build every row, save them all, then transmit. An error in the
// first pass throws before anything is written, so one bad manifest stops the whole batch without
// leaving half of it in the store.
std::string DocumentServer::Impl::MdfeEnvia(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    const std::string arquivo = p.Campo("arquivo");
    if (arquivo.empty())
        throw ServerError("EspdManMDFeException", "O campo arquivo não foi informado.");
    const std::vector<std::string> blocos = BlocosMDFe(arquivo);
    if (blocos.empty())
        throw ServerError("EspdManTX2Exception",
                          "TX2 sem MDF-e (incluirenviMDFe … salvarenviMDFe)");
    ExigirCertificadoValido(c);
    std::vector<Documento> documentos(blocos.size());
    for (std::size_t i = 0; i < blocos.size(); ++i) {
        // The field may carry the "MDFe" prefix of the document's Id; it goes, leaving the bare
        // key. Digits 20 and 21 of an access key hold the model, after 2 of state, 4 of year and
        // month and 14 of CNPJ. The validity test comes first so that substr never meets a short
        // text.
        std::string chave = CampoMDFe(blocos[i], "ID_3");
        if (Maiusculas(chave).rfind("MDFE", 0) == 0)
            chave = chave.substr(4);
        if (!fiscalkit::IsValidAccessKey(chave) || chave.substr(20, 2) != "58")
            throw ServerError("EspdManMDFeException", "Chave de MDF-e inválida: " + chave);
        if (CampoMDFe(blocos[i], "CNPJ_26") != a.cnpj)
            throw ServerError("EspdManMDFeException",
                              "O MDF-e " + chave + " é de outro emitente que o da sessão.");
        Documento& d = documentos[i];
        // A settled manifest can't be sent again, and an ENVIADA one may already be at SEFAZ, so
        // its way on is MdfeResolve. A row in another situation, such as REJEITADA, is copied with
        // its handle, which makes Save update it instead of inserting a second one.
        if (auto anterior = store.PorChave(a.cnpj, a.grupo, p.tipo, chave)) {
            if (anterior->situacao == "AUTORIZADA" || anterior->situacao == "CANCELADA" ||
                anterior->situacao == "ENCERRADA" || anterior->situacao == "ENVIADA")
                throw ServerError(
                    "EspdManMDFeJaExisteException",
                    "O MDF-e " + chave + " já está " + anterior->situacao + " no Manager eDoc.");
            d = *anterior;
        }
        d.tipo = p.tipo;
        d.cnpj = a.cnpj;
        d.grupo = a.grupo;
        d.chave = chave;
        d.lote = CampoMDFe(blocos[i], "idLote");
        d.numero = CampoMDFe(blocos[i], "nMDF_10");
        d.serie = CampoMDFe(blocos[i], "serie_9");
        d.tx2 = blocos[i];
        d.xml.clear();
        d.xmlProc.clear();
        d.protocolo.clear();
        // A manifest that had been discarded comes back into use when it is sent again.
        d.descartado = false;
        d.situacao = "RECEBIDA";
        d.cstat.clear();
        d.motivo = "Documento recebido pelo Manager eDoc";
    }
    store.Transacao([&] {
        for (Documento& d : documentos)
            store.Save(d);
    });
    std::string resposta;
    std::string falha;
    // A manifest whose transmission throws doesn't hold back the next ones. Only the first error
    // text is kept, and after the loop it replaces the whole reply; the outcome of each manifest
    // is in its row by then.
    for (Documento& d : documentos) {
        try {
            TransmitirMDFe(c, d);
        } catch (const std::exception& e) {
            if (falha.empty())
                falha = e.what();
        }
        resposta += d.lote + p.d() + d.chave + p.d() + d.cstat + p.d() + d.motivo + "\r\n";
    }
    if (!falha.empty())
        throw ServerError("EspdManSefazException", falha);
    return resposta;
}

// Saves d at each stage, so the row shows how far it went. A refusal ends in a normal return with
// the situation set; a failed call to SEFAZ throws after its reason is stored.
void DocumentServer::Impl::TransmitirMDFe(Conta& c, Documento& d) {
    // A scripted outcome for this key stands in for the whole exchange: nothing is signed or sent,
    // and d.xml stays as it was.
    if (const auto script = desfechos.find(d.chave); script != desfechos.end()) {
        d.situacao = script->second.situacao;
        d.cstat = script->second.cstat;
        d.motivo = script->second.motivo;
        store.Save(d);
        return;
    }
    fiscalkit::TspdMDFe& mdfe = Mdfe(c);
    std::string assinado;
    try {
        // A block starts at its incluir line, so the format line is put before it here. A failure
        // in conversion or signing happens before any sending, which is why the row can be closed
        // as REJEITADA instead of left open.
        assinado = mdfe.AssinarMDFe(mdfe.ConverterTx2ParaXml("Formato=tx2\n" + d.tx2));
    } catch (const std::exception& e) {
        d.situacao = "REJEITADA";
        d.cstat = "225";
        d.motivo = std::string("Rejeição: Falha no Schema XML do MDFe: ") + e.what();
        store.Save(d);
        return;
    }
    // Only the MDFe element is kept, because d.xml is later placed inside mdfeProc, where
    // something like an XML declaration in the middle would make the file malformed.
    const auto elementos = fiscalkit::SplitElements(assinado, "MDFe");
    d.xml = elementos.empty() ? assinado : elementos.front();
    // Saved before the call on purpose: if the process stops while waiting, the row says ENVIADA
    // and MdfeResolve asks SEFAZ about the key before sending it again.
    d.situacao = "ENVIADA";
    d.motivo = "Enviada à SEFAZ, aguardando o retorno";
    store.Save(d);
    std::string retorno;
    try {
        retorno = mdfe.EnviarMDFeSincrono(d.xml);
    } catch (const std::exception& e) {
        // The situation stays ENVIADA, since a failed call doesn't prove that the manifest never
        // arrived.
        d.motivo = e.what();
        store.Save(d);
        throw;
    }
    LerProtocoloMDFe(d, retorno);
}

// When a protMDFe is present its cStat counts, not that of the envelope: with 104 outside and 100
// inside, 100 is read. Without one, the answer's own cStat and xMotivo decide.
void DocumentServer::Impl::LerProtocoloMDFe(Documento& d, const std::string& resposta) {
    const auto prot = fiscalkit::SplitElements(resposta, "protMDFe");
    const std::string protocolo = prot.empty() ? std::string() : prot.front();
    const std::string cstat = Entre(prot.empty() ? resposta : protocolo, "cStat");
    d.cstat = cstat;
    d.motivo = Entre(prot.empty() ? resposta : protocolo, "xMotivo");
    if (cstat == "100") {
        d.situacao = "AUTORIZADA";
        d.protocolo = Entre(protocolo, "nProt");
        d.dtAutorizacao = DataSefaz(Entre(protocolo, "dhRecbto"));
        // The signed XML and the protocol are joined as text, unchanged, because reformatting
        // could break the signature. A schema error found afterwards only adds to the motive; the
        // manifest remains AUTORIZADA, as SEFAZ has already decided.
        d.xmlProc = "<mdfeProc xmlns=\"" + std::string(kNsMDFe) + "\" versao=\"3.00\">" + d.xml +
                    protocolo + "</mdfeProc>";
        if (!options.schemasFolder.empty()) {
            const auto erros =
                fiscalkit::SchemaValidator(options.schemasFolder + "/mdfe_v3_0/procMDFe_v3.00.xsd")
                    .Validate(d.xmlProc);
            if (!erros.empty())
                d.motivo +=
                    " (arquivo de distribuição fora do esquema: " + erros.front().message + ")";
        }
    } else if (cstat == "108" || cstat == "109") {
        // Back to RECEBIDA, so that MdfeEnvia accepts the key again and MdfeResolve goes straight
        // to sending.
        d.situacao = "RECEBIDA";
    } else if (cstat == "110" || cstat == "301" || cstat == "302") {
        d.situacao = "DENEGADA";
    } else {
        d.situacao = "REJEITADA";
        d.motivo = "Rejeição: " + d.motivo;
    }
    store.Save(d);
}

std::string DocumentServer::Impl::MdfeResolve(Pedido& p) {
    Conta& c = p.conta;
    Documento d = Encontrar(p, p.Campo("chaveNota"));
    if (d.situacao == "AUTORIZADA" || d.situacao == "CANCELADA" || d.situacao == "ENCERRADA" ||
        d.situacao == "DENEGADA" || d.situacao == "REJEITADA")
        return "OK" + p.d() + d.situacao;
    ExigirCertificadoValido(c);
    try {
        // SEFAZ is asked first, to avoid sending a manifest it already has. Only 217 without a
        // protocol falls through to TransmitirMDFe; any other answer is read as the outcome.
        if (d.situacao == "ENVIADA" && !d.xml.empty()) {
            const std::string retorno = Mdfe(c).ConsultarMDFe(d.chave);
            if (!fiscalkit::SplitElements(retorno, "protMDFe").empty() ||
                Entre(retorno, "cStat") != "217") {
                LerProtocoloMDFe(d, retorno);
                return "OK" + p.d() + d.situacao;
            }
        }
        TransmitirMDFe(c, d);
    } catch (const ServerError&) {
        // Passed on as it is, so that its own exception class reaches the client instead of
        // EspdManSefazException.
        throw;
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    return "OK" + p.d() + d.situacao;
}

std::string DocumentServer::Impl::MdfeCancela(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    Documento d = Encontrar(p, p.Campo("ChaveNota"));
    if (d.situacao != "AUTORIZADA")
        throw ServerError("EspdManMDFeException", "Somente MDF-e AUTORIZADA pode ser cancelado; " +
                                                      d.chave + " está " + d.situacao + ".");
    const std::string justificativa = p.Campo("Justificativa");
    if (justificativa.size() < 15)
        throw ServerError("EspdManMDFeException",
                          "A justificativa do cancelamento deve ter ao menos 15 caracteres.");
    ExigirCertificadoValido(c);
    std::string resposta;
    try {
        resposta = Mdfe(c).CancelarMDFe(d.chave, d.protocolo, "-03:00", "1", DataHoraEventoMDFe(p),
                                        justificativa);
    } catch (const std::exception& e) {
        // Nothing has been changed in the row yet, so it stays AUTORIZADA and the request can be
        // repeated.
        throw ServerError("EspdManSefazException", e.what());
    }
    const auto eventos = fiscalkit::SplitElements(c.ultimoEnvio, "eventoMDFe");
    const auto retornos = fiscalkit::SplitElements(resposta, "retEventoMDFe");
    const std::string ret = retornos.empty() ? resposta : retornos.front();
    const std::string cstat = Entre(ret, "cStat");
    const std::string motivo = Entre(ret, "xMotivo");
    // The stored file needs both halves, the event as sent and its answer. A refusal leaves the
    // row alone and answers a line whose first field, the protocol, is empty.
    if (cstat == "135" && !eventos.empty()) {
        d.situacao = "CANCELADA";
        d.protCancelamento = Entre(ret, "nProt");
        d.dtCancelamento = DataSefaz(Entre(ret, "dhRegEvento"));
        d.xmlCanc = "<procEventoMDFe xmlns=\"" + std::string(kNsMDFe) + "\" versao=\"3.00\">" +
                    eventos.front() + ret + "</procEventoMDFe>";
        store.Save(d);
        store.GravarEvento(a.cnpj, a.grupo, p.tipo, "cancelamento", d.chave, d.xmlCanc);
        return d.protCancelamento + p.d() + cstat + p.d() + motivo;
    }
    return p.d() + cstat + p.d() + "Rejeição: " + motivo;
}

std::string DocumentServer::Impl::MdfeEncerra(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    Documento d = Encontrar(p, p.Campo("ChaveNota"));
    if (d.situacao != "AUTORIZADA")
        throw ServerError("EspdManMDFeException", "Somente MDF-e AUTORIZADA pode ser encerrado; " +
                                                      d.chave + " está " + d.situacao + ".");
    const std::string uf = p.Campo("CodUfEncerramento");
    const std::string municipio = p.Campo("CodMunicipioEncerramento");
    std::string data = p.Campo("DataEncerramento");
    if (!SoDigitos(uf) || uf.size() != 2 || !SoDigitos(municipio) || municipio.size() != 7)
        throw ServerError("EspdManMDFeException",
                          "Informe a UF (2 dígitos) e o município (7 dígitos) do encerramento.");
    // A date that isn't 10 characters long, including a missing one, becomes today's: the first 10
    // characters of the current ISO time.
    if (data.size() != 10)
        data = AgoraIso().substr(0, 10);
    ExigirCertificadoValido(c);
    std::string resposta;
    try {
        resposta = Mdfe(c).EncerrarMDFe(d.chave, d.protocolo, "0", "-03:00", municipio, uf, data,
                                        p.Tem("SequenciaEvento") ? p.Campo("SequenciaEvento") : "1",
                                        DataHoraEventoMDFe(p));
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    const auto retornos = fiscalkit::SplitElements(resposta, "retEventoMDFe");
    const std::string ret = retornos.empty() ? resposta : retornos.front();
    const std::string cstat = Entre(ret, "cStat");
    const std::string motivo = Entre(ret, "xMotivo");
    // Thrown before any write, so a refused closing leaves the manifest AUTORIZADA.
    if (cstat != "135")
        throw ServerError("EspdManMDFeException", "Rejeição: " + cstat + " - " + motivo);
    const std::string protocolo = Entre(ret, "nProt");
    d.situacao = "ENCERRADA";
    store.Save(d);
    // The date and protocol of the closing go to their own place in the store; the consult brings
    // them back with LerEncerramento.
    store.GravarEncerramento(a.cnpj, a.grupo, d.chave, DataSefaz(Entre(ret, "dhRegEvento")),
                             protocolo);
    store.GravarEvento(a.cnpj, a.grupo, p.tipo, "encerramento", d.chave,
                       "<procEventoMDFe xmlns=\"" + std::string(kNsMDFe) + "\" versao=\"3.00\">" +
                           c.ultimoEnvio + ret + "</procEventoMDFe>");
    return protocolo + p.d() + cstat + p.d() + motivo;
}

// Works from the key alone, without looking for a row, so the checks Encontrar would make are done
// here on the key itself.
std::string DocumentServer::Impl::MdfeIncCond(Pedido& p) {
    Conta& c = p.conta;
    const std::string chave = p.Campo("ChaveNota");
    const std::string documento = Maiusculas(p.Campo("Documento"));
    const std::string sequencia = p.Tem("SequenciaEvento") ? p.Campo("SequenciaEvento") : "1";
    const std::string nome = p.Campo("NomeCondutor");
    const std::string cpf = fiscalkit::Digits(p.Campo("CPFCondutor"));
    if (documento != "ICO")
        throw ServerError("EspdManMDFeException",
                          "Documento de evento desconhecido: " + p.Campo("Documento"));
    if (!fiscalkit::IsValidAccessKey(chave) || chave.substr(20, 2) != "58")
        throw ServerError("EspdManMDFeException", "Chave de MDF-e inválida: " + chave);
    // Digits 6 to 13 of the key are the first 8 of the issuer's CNPJ, the root that all branches
    // of a company share. A key from another branch therefore passes.
    if (chave.substr(6, 8) != c.account.cnpj.substr(0, 8))
        throw ServerError("EspdManMDFeException",
                          "A MDF-e " + chave + " não é da empresa da sessão.");
    if (!SoDigitos(sequencia) || sequencia.empty() || sequencia.size() > 2)
        throw ServerError("EspdManMDFeException", "Sequência do evento inválida: " + sequencia);
    if (nome.size() < 2 || cpf.size() != 11)
        throw ServerError("EspdManMDFeException",
                          "Informe o nome e o CPF (11 dígitos) do condutor.");
    ExigirCertificadoValido(c);
    std::string dh = p.Campo("DHEvento");
    if (dh.empty())
        dh = AgoraIso();
    std::string resposta;
    try {
        resposta = Mdfe(c).IncluirCondutorMDFe(chave, "-03:00", sequencia, dh, nome, cpf);
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    const std::string cstat = Entre(resposta, "cStat");
    const std::string motivo = Entre(resposta, "xMotivo");
    if (cstat != "135")
        throw ServerError("EspdManMDFeException", "Rejeição: " + cstat + " - " + motivo);
    const std::string protocolo = Entre(resposta, "nProt");
    // The sequence is part of the event's key, so drivers added to one manifest as "1" and "2" are
    // told apart.
    store.GravarEvento(c.account.cnpj, c.account.grupo, p.tipo, "inclusaocondutor",
                       chave + "-" + sequencia,
                       "<procEventoMDFe xmlns=\"http://www.portalfiscal.inf.br/mdfe\" "
                       "versao=\"3.00\">" +
                           c.ultimoEnvio + resposta + "</procEventoMDFe>");
    return protocolo + p.d() + cstat + p.d() + motivo;
}

}  // namespace velta::peers::docserver
