// NF-e and NFC-e at the document server: envia (TX2 to signed XML with the
// fiscal kit, stored, then sent to SEFAZ), consulta, xml, resolve, descarta,
// cancela, inutiliza, email and imprime, and the PDF downloads.

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "peers/document-server/ServerImpl.h"
#include "platform/fiscalkit/Danfe.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/fiscalkit/Tx2.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/net/Smtp.h"

namespace velta::peers::docserver {

namespace {

// Takes NF-e and NFC-e from TX2 text to the answer of SEFAZ, and serves consults, mail, printing
// and PDFs from the stored rows. Envia checks a whole batch, saves it, signs each document and
// hands groups to Transmitir, which sends them, polls the receipt and lets LerProtocolo settle
// each one. Resolve uses the same two for a single row that was left open. The stored situation
// ties the operations together: it is saved as a document moves on, and it decides which later
// requests are accepted. Lookups by key go through Encontrar, within the company, group and kind
// of the session.
constexpr const char* kNs = "http://www.portalfiscal.inf.br/nfe";

// REJEITADA is left out on purpose: a rejected document may be corrected and sent again under the
// same key, or discarded. Resolve has to test for it separately.
bool Final(const std::string& situacao) {
    return situacao == "AUTORIZADA" || situacao == "CANCELADA" || situacao == "DENEGADA";
}

// Names are compared without regard to case and the first match wins. A missing field reads the
// same as an empty one.
std::string Campo(const fiscalkit::Tx2Document& doc, const std::string& nome) {
    const std::string wanted = Maiusculas(nome);
    for (const auto& f : doc.fields)
        if (Maiusculas(f.name) == wanted)
            return f.value;
    return {};
}

// The TX2 text of each document of a batch, in order: its INCLUIR … SALVAR
// lines and the ignorarmodo line after it.
std::vector<std::string> Blocos(const std::string& texto) {
    std::vector<std::string> blocos;
    bool aberto = false;
    std::istringstream in(texto);
    std::string linha;
    while (std::getline(in, linha)) {
        if (!linha.empty() && linha.back() == '\r')
            linha.pop_back();
        const std::string upper = Maiusculas(linha);
        const auto a = upper.find_first_not_of(" \t");
        const std::string trimmed = a == std::string::npos ? "" : upper.substr(a);
        // Outside a document only two kinds of line count: an INCLUIR opens one, and an
        // IGNORARMODO belongs to the one just closed. Inside, an INCLUIR of an item is plain
        // content, because the test isn't reached while the block is open.
        if (!aberto) {
            if (trimmed.rfind("INCLUIR", 0) == 0) {
                blocos.push_back(linha + "\n");
                aberto = true;
            } else if (trimmed.rfind("IGNORARMODO", 0) == 0 && !blocos.empty()) {
                blocos.back() += linha + "\n";
            }
            continue;
        }
        blocos.back() += linha + "\n";
        // Items, billing and parts have their own SALVAR lines inside a document. Without these
        // exclusions the first SALVARITEM would end the block and the rest of the document would
        // be lost.
        if (trimmed.rfind("SALVAR", 0) == 0 && trimmed.find("SALVARITEM") != 0 &&
            trimmed.find("SALVARCOBRANCA") != 0 && trimmed.find("SALVARPARTE") != 0)
            aberto = false;
    }
    return blocos;
}

// The batch number of the text's "NumLote=" line.
std::string NumeroLote(const std::string& texto) {
    std::istringstream in(texto);
    std::string linha;
    while (std::getline(in, linha)) {
        const std::string upper = Maiusculas(linha);
        // The name is matched on the upper-case copy, but the value is cut from the original line,
        // after the 8 characters of the name: "NumLote=000123" gives "000123". The search ends at
        // the first INCLUIR, so a field of that name within a document isn't taken for the batch
        // number.
        if (upper.rfind("NUMLOTE=", 0) == 0) {
            std::string valor = linha.substr(8);
            while (!valor.empty() && (valor.back() == '\r' || valor.back() == ' '))
                valor.pop_back();
            return valor;
        }
        if (upper.rfind("INCLUIR", 0) == 0)
            break;
    }
    return {};
}

// The searched text is 7 characters long, up to and including "NFe", so the 44 digits of the key
// start right after it. An XML without such an Id gives an empty key.
std::string ChaveDoXml(const std::string& xml) {
    const auto at = xml.find("Id=\"NFe");
    return at == std::string::npos ? std::string() : xml.substr(at + 7, 44);
}

// A field value of a consult line; the delimiter and line breaks of plain
// values become blanks, so that a value never splits the line.
std::string Valor(const Documento& d, const std::string& campo, const std::string& delimitador) {
    auto plano = [&](std::string v) {
        for (char& c : v)
            if (c == '\r' || c == '\n')
                c = ' ';
        if (!delimitador.empty())
            for (std::size_t at = 0; (at = v.find(delimitador, at)) != std::string::npos;)
                v.replace(at, delimitador.size(), " ");
        return v;
    };
    // Several names lead to one column because each kind of document calls it differently. Names
    // must arrive in lower case, which Consulta sees to.
    if (campo == "nprotenvio" || campo == "nprotocolo")
        return plano(d.protocolo);
    if (campo == "chave")
        return plano(d.chave);
    if (campo == "cstat")
        return plano(d.cstat);
    if (campo == "xmotivo" || campo == "motivo")
        return plano(d.motivo);
    if (campo == "situacao")
        return plano(d.situacao);
    if (campo == "envemail")
        return plano(d.envEmail);
    if (campo == "email" || campo == "emailtomador")
        return plano(d.email);
    if (campo == "dtcancelamento")
        return plano(d.dtCancelamento);
    if (campo == "dtautorizacao")
        return plano(d.dtAutorizacao);
    if (campo == "nnf" || campo == "numero" || campo == "nct" || campo == "nmdf" || campo == "nrps")
        return plano(d.numero);
    if (campo == "serie")
        return plano(d.serie);
    if (campo == "nprotcanc")
        return plano(d.protCancelamento);
    if (campo == "handle")
        return std::to_string(d.handle);
    if (campo == "idintegracao")
        return plano(d.idIntegracao);
    if (campo == "nlote")
        return plano(d.lote);
    // XML isn't flattened like the plain values: it goes out as CDATA with its text intact, so
    // this column may contain line breaks and the delimiter. Without an XML the column is empty,
    // not an empty CDATA section.
    if (campo == "xmldestinatario" || campo == "xml")
        return d.xmlProc.empty() ? std::string() : EmCData(d.xmlProc);
    if (campo == "xmlcancdestinatario")
        return d.xmlCanc.empty() ? std::string() : EmCData(d.xmlCanc);
    if (campo == "xmlcteautorizado")
        return d.xmlProc.empty() ? std::string() : EmCData(d.xmlProc);
    if (campo == "xmlctecancelamento")
        return d.xmlCanc.empty() ? std::string() : EmCData(d.xmlCanc);
    if (campo == "dtencerramento")
        return plano(d.dtEncerramento);
    if (campo == "nprotenc")
        return plano(d.protEncerramento);
    throw ServerError("EspdManConsultaException", "Campo desconhecido na consulta: " + campo);
}

// Blanks around an item are cut and blank items dropped, so "chave, ,situacao" gives two items,
// not three. Blanks within an item stay.
std::vector<std::string> Separar(const std::string& texto, char separador) {
    std::vector<std::string> out;
    std::string item;
    std::istringstream in(texto);
    while (std::getline(in, item, separador)) {
        const auto a = item.find_first_not_of(' ');
        const auto b = item.find_last_not_of(' ');
        if (a != std::string::npos)
            out.push_back(item.substr(a, b - a + 1));
    }
    return out;
}

// The conditions of a consult filter: "nome=valor" joined by "+and+" or
// " and ".
std::vector<Condicao> Condicoes(std::string filtro) {
    std::vector<Condicao> out;
    std::string upper = Maiusculas(filtro);
    // Both separators are 5 characters long, and the same span is replaced in both strings, so a
    // position found in the upper-case copy remains right in the original. "chave=1+and+serie=2"
    // becomes two lines and then the pairs (chave, 1) and (serie, 2).
    for (const char* sep : {"+AND+", " AND "})
        for (std::size_t at = 0; (at = upper.find(sep, at)) != std::string::npos;) {
            upper.replace(at, 5, "\n");
            filtro.replace(at, 5, "\n");
        }
    for (const std::string& parte : Separar(filtro, '\n')) {
        // The split is at the first "=", so a value may contain more of them. The name is lowered
        // to match the store's column names; the value keeps its case and loses one pair of single
        // quotes around it.
        const auto eq = parte.find('=');
        if (eq == std::string::npos)
            throw ServerError("EspdManConsultaException", "Filtro inválido: " + parte);
        std::string nome = parte.substr(0, eq);
        for (char& c : nome)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::string valor = parte.substr(eq + 1);
        if (valor.size() >= 2 && valor.front() == '\'' && valor.back() == '\'')
            valor = valor.substr(1, valor.size() - 2);
        out.emplace_back(nome, valor);
    }
    return out;
}

// Owns a private folder for the life of the object. Whoever writes files in it must keep the
// object in scope until they have been read.
class PastaTemporaria {
public:
    PastaTemporaria() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/velta-docserver-XXXXXX";
        // mkdtemp overwrites the X characters in place and creates the folder for this user alone,
        // so two requests at once get different folders. An empty TMPDIR counts as unset.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("no private temporary folder");
        path_ = pattern;
    }
    // Also runs when an export throws, so no fiscal document is left on disk by that path. The
    // error_code form is used because a destructor must not throw.
    ~PastaTemporaria() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    std::string operator/(const std::string& nome) const { return path_ + "/" + nome; }

private:
    std::string path_;
};

// Read as binary to keep PDF bytes unchanged. A file that can't be opened gives an empty string,
// not an exception.
std::string LerArquivo(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

}  // namespace

// Keeps one validator per schema path for the life of the process. The reference stays good after
// the lock is released, because entries are never erased and each validator sits behind its own
// pointer. The lock covers finding or building one, not the Validate call. If building throws, the
// entry remains null and the next call tries again.
const fiscalkit::SchemaValidator& Validador(const std::string& xsd) {
    static std::mutex mutex;
    static std::map<std::string, std::unique_ptr<fiscalkit::SchemaValidator>> validators;
    std::lock_guard lock(mutex);
    auto& v = validators[xsd];
    if (!v)
        v = std::make_unique<fiscalkit::SchemaValidator>(xsd);
    return *v;
}

// The session's company and group and the request's kind are part of the search, so a key that
// belongs to another company is simply not found. The result is a copy: a caller that changes it
// must call Save.
Documento DocumentServer::Impl::Encontrar(Pedido& p, const std::string& chave) {
    if (!SoDigitos(chave) || chave.size() != 44)
        throw ServerError("EspdManNFeException", "Chave de acesso inválida: " + chave);
    const Account& a = p.conta.account;
    auto documento = store.PorChave(a.cnpj, a.grupo, p.tipo, chave);
    if (!documento) {
        // The class name is built from the kind, for instance EspdManCTeHandleNotFoundException.
        // NF-e and NFC-e have fixed names and a shorter message.
        if (p.tipo == "cte" || p.tipo == "mdfe") {
            const std::string nome = p.tipo == "cte" ? "CTe" : "MDFe";
            throw ServerError("EspdMan" + nome + "HandleNotFoundException",
                              "O " + nome + " " + chave + " não foi encontrado no Manager eDoc");
        }
        throw ServerError(p.tipo == "nfce" ? "EspdManNFCeHandleNotFoundException"
                                           : "EspdManNFeHandleNotFoundException",
                          "Nota Fiscal não encontrada");
    }
    return *documento;
}

// envia -----------------------------------------------------------------

std::string DocumentServer::Impl::Envia(Pedido& p) {
    // Runs in phases whose order matters. Parsing and checking may throw and leave nothing
    // written; then the whole batch is saved; then each document is signed and sorted by emission
    // mode; then the groups are transmitted. From the save onward, what happens to a document is
    // recorded in its row.
    Conta& c = p.conta;
    const Account& a = c.account;
    if (p.tipo == "nfce" && standBy)
        throw ServerError("EspdManNFCeStandByException",
                          "O ManagerEdoc está em modo de contingência (stand-by); envie o cupom "
                          "em contingência offline.");
    const std::string arquivo = p.Campo("arquivo");
    if (arquivo.empty())
        throw ServerError("EspdManNFeException", "O campo arquivo não foi informado.");
    // Such a text isn't a batch of documents, so it must be taken out before the TX2 parser sees
    // it.
    if (p.tipo == "nfe" && EhSincronizacaoDfe(arquivo))
        return SincronizaDfe(p);
    std::vector<fiscalkit::Tx2Document> documentos;
    try {
        documentos = fiscalkit::ParseTx2Nfe(arquivo);
    } catch (const std::exception& e) {
        throw ServerError("EspdManTX2Exception", e.what());
    }
    const std::vector<std::string> blocos = Blocos(arquivo);
    // Two separate readers go over the same text, one for the fields and one for the raw lines.
    // Their results are paired by index below, so the counts must agree or a document would be
    // stored with another's TX2.
    if (documentos.empty() || blocos.size() != documentos.size())
        throw ServerError("EspdManTX2Exception", "TX2 sem documento (INCLUIR … SALVAR)");
    const std::string lote = NumeroLote(arquivo);
    if (!SoDigitos(lote) || lote.size() > 15)
        throw ServerError("EspdManTX2Exception", "NumLote inválido ou não informado: " + lote);
    ExigirCertificadoValido(c);
    fiscalkit::TspdNFe& nfe = Nfe(c);
    const std::string modelo = p.tipo == "nfce" ? "65" : "55";

    // Carries one document between the phases: the row to store, the XML before signing, and the
    // schema error, where a text in erro means that it must not be sent.
    struct Item {
        Documento doc;
        std::string xml;
        std::string erro;
        bool ignorarModo = false;
    };
    std::vector<Item> itens(documentos.size());
    std::set<std::string> chaves;
    for (std::size_t i = 0; i < documentos.size(); ++i) {
        const fiscalkit::Tx2Document& t = documentos[i];
        Item& item = itens[i];
        const std::string emitente = Campo(t, "CNPJ_C02");
        // One document of another issuer refuses the whole batch; nothing has been saved at this
        // point.
        if (emitente != a.cnpj)
            throw ServerError("EspdManNFeException", "O lote traz documento do emitente " +
                                                         emitente + ", diferente do CNPJ " +
                                                         a.cnpj + " da sessão.");
        if (Campo(t, "mod_B06") != modelo)
            throw ServerError("EspdManNFeException",
                              "O documento da linha " + std::to_string(t.line) +
                                  " não é do modelo " + modelo + " (" + p.tipo + ").");
        std::string chave = Campo(t, "ID_A03");
        std::string bloco = blocos[i];
        // The point of sale names the key after its kind in capitals
        // ("NFCE" + key, "NFE" + key): the document's Id is "NFe" + key all
        // the same.
        const std::size_t prefixo = Maiusculas(chave).rfind("NFCE", 0) == 0  ? 4
                                    : Maiusculas(chave).rfind("NFE", 0) == 0 ? 3
                                                                             : 0;
        if (prefixo > 0) {
            // "=NFCE3524…" in the block becomes "=NFe3524…", while chave keeps the digits alone.
            // Starting the search at "=" ties it to the beginning of a value.
            const std::string original = "=" + chave;
            chave = chave.substr(prefixo);
            if (const auto at = bloco.find(original); at != std::string::npos)
                bloco.replace(at, original.size(), "=NFe" + chave);
        }
        try {
            item.xml = nfe.ConverterLoteParaXml(bloco);
        } catch (const std::exception& e) {
            const std::string m = e.what();
            // The converter's message sorts the failures. One that mentions the schema concerns
            // this document alone, which is stored as rejected while the others go on; anything
            // else means unreadable TX2 and stops the batch.
            if (m.find("esquema") == std::string::npos)
                throw ServerError("EspdManTX2Exception", m);
            item.erro = m;
        }
        // A TX2 may come without a key, and then the one in the converted XML is used. After a
        // schema failure there is no XML, so the key can remain empty; the two checks that follow
        // are skipped in that case.
        if (chave.empty())
            chave = ChaveDoXml(item.xml);
        // insert reports false for a key already in the set. Two documents with one key would both
        // claim the same stored row.
        if (!chave.empty() && !chaves.insert(chave).second)
            throw ServerError("EspdManNFeException",
                              "A chave " + chave + " está duas vezes no lote.");
        item.ignorarModo = t.ignorarModo;
        Documento& d = item.doc;
        if (!chave.empty())
            if (auto anterior = store.PorChave(a.cnpj, a.grupo, p.tipo, chave)) {
                // ENVIADA is refused along with the final situations because SEFAZ may already
                // have the document; Resolve has to settle it first.
                if (Final(anterior->situacao) || anterior->situacao == "ENVIADA")
                    throw ServerError("EspdManNFeJaExisteException",
                                      "O documento " + chave + " já está " + anterior->situacao +
                                          " no Manager eDoc.");
                // Copying the earlier row brings its handle along, so Save updates that row and no
                // duplicate appears.
                d = *anterior;
            }
        d.tipo = p.tipo;
        d.cnpj = a.cnpj;
        d.grupo = a.grupo;
        d.chave = chave;
        d.lote = lote;
        d.numero = Campo(t, "nNF_B08");
        d.serie = Campo(t, "serie_B07");
        d.tx2 = bloco;
        // What the earlier attempt left must go: Xml, Email and Imprime serve a document as soon
        // as xmlProc is filled, and Resolve would send an old signed XML if one remained.
        d.xml.clear();
        d.xmlProc.clear();
        d.protocolo.clear();
        d.dtAutorizacao.clear();
        d.recibo.clear();
        if (item.erro.empty()) {
            d.situacao = "RECEBIDA";
            d.cstat.clear();
            d.motivo = "Documento recebido pelo Manager eDoc";
        } else {
            // Closed without a call to SEFAZ, but saved with the others, so the client finds the
            // reason in a consult.
            d.situacao = "REJEITADA";
            d.cstat = "225";
            d.motivo = "Rejeição: Falha no Schema XML do lote de NFe: " + item.erro;
        }
    }
    // Every TX2 is kept with its batch before SEFAZ is called.
    store.Transacao([&] {
        for (Item& item : itens)
            store.Save(item.doc);
    });

    const std::string modo = store.LerModo(a.cnpj, a.grupo, p.tipo).modo;
    // These point into itens, which was given its full size at the start and doesn't grow, so the
    // addresses hold until the end.
    std::vector<Documento*> normais, contingencia;
    for (Item& item : itens) {
        Documento& d = item.doc;
        if (!item.erro.empty())
            continue;
        // A scripted outcome replaces signing and sending for this key. When it authorises without
        // a protocol, one of 15 digits is made up from the key and the handle: key 35… and handle
        // 42 give "1" + "35" + "100000000042".
        if (const auto script = desfechos.find(d.chave); script != desfechos.end()) {
            d.situacao = script->second.situacao;
            d.cstat = script->second.cstat;
            d.motivo = script->second.motivo;
            if (d.situacao == "AUTORIZADA" && d.protocolo.empty()) {
                d.protocolo = "1" + d.chave.substr(0, 2) + std::to_string(100000000000 + d.handle);
                d.dtAutorizacao = Agora();
            }
            store.Save(d);
            continue;
        }
        try {
            // Failing to sign rejects only this document; the rest of the batch goes on.
            d.xml = nfe.AssinarNota(item.xml);
        } catch (const std::exception& e) {
            d.situacao = "REJEITADA";
            d.cstat = "290";
            d.motivo = std::string("Rejeição: Certificado de assinatura inválido: ") + e.what();
            store.Save(d);
            continue;
        }
        // In these two modes the document is signed and kept but not sent. Its signed XML is what
        // Imprime prints meanwhile, and Resolve transmits it later. A document marked ignorarModo
        // goes the normal way.
        if ((modo == "FSDA" || modo == "OFFLINE") && !item.ignorarModo) {
            d.situacao = "REGISTRADA";
            d.cstat = "999";
            d.motivo = modo == "FSDA"
                           ? "NFe REGISTRADA em contingência FS-DA (999): imprima o DANFE em "
                             "formulário de segurança e transmita ao fim da contingência"
                           : "NFC-e REGISTRADA em contingência offline (999): transmita ao fim "
                             "da contingência";
            store.Save(d);
            continue;
        }
        (item.ignorarModo || modo == "Normal" ? normais : contingencia).push_back(&d);
    }
    std::string falha;
    // Sends one group in the given mode. The mode belongs to the account's kit object, which
    // outlives this request, so it is put back to normal even after a failure. The error is held
    // rather than thrown, so that the second group is still sent; the first error is the one
    // reported.
    auto transmitir = [&](std::vector<Documento*> grupo, fiscalkit::TModoOperacaoNFe m) {
        if (grupo.empty())
            return;
        nfe.ModoOperacao = m;
        try {
            Transmitir(c, std::move(grupo), lote);
        } catch (const std::exception& e) {
            if (falha.empty())
                falha = e.what();
        }
        nfe.ModoOperacao = fiscalkit::TModoOperacaoNFe::moNormal;
    };
    transmitir(normais, fiscalkit::TModoOperacaoNFe::moNormal);
    // The last branch takes each mode not named before it. In Normal mode the contingency group is
    // empty and the call returns before the mode is set.
    transmitir(contingencia, modo == "EPEC"    ? fiscalkit::TModoOperacaoNFe::moEPEC
                             : modo == "SVCAN" ? fiscalkit::TModoOperacaoNFe::moSVCAN
                                               : fiscalkit::TModoOperacaoNFe::moSVCRS);
    if (!falha.empty())
        throw ServerError("EspdManSefazException", falha);
    // OK means that the batch was received, not authorised. The count covers all documents,
    // rejected ones included; the client learns each outcome through Consulta.
    return "OK" + p.d() + lote + p.d() + std::to_string(itens.size()) +
           " documento(s) recebido(s) no lote " + lote;
}

// Sends signed documents as one batch and follows it to its protocols. It writes through the
// pointers, so the caller sees the new situations in its own objects. A refusal by SEFAZ is a
// normal return with the rows rejected; only a failed call throws, after the rows have been saved.
// Each document must have its signed XML already.
void DocumentServer::Impl::Transmitir(Conta& c, std::vector<Documento*> documentos,
                                      const std::string& lote) {
    fiscalkit::TspdNFe& nfe = Nfe(c);
    std::string xml;
    for (Documento* d : documentos) {
        xml += d->xml + "\n";
        // Stored before the call, so a process that stops halfway leaves ENVIADA rows, which
        // Resolve checks with SEFAZ before sending again.
        d->situacao = "ENVIADA";
        d->motivo = "Enviada à SEFAZ, aguardando o retorno";
    }
    store.Transacao([&] {
        for (Documento* d : documentos)
            store.Save(*d);
    });
    // One transaction for the group, so that its rows change together.
    auto gravar = [&] {
        store.Transacao([&] {
            for (Documento* d : documentos)
                store.Save(*d);
        });
    };
    std::string resposta;
    try {
        resposta = nfe.EnviarNF(lote, xml, false);
    } catch (const std::exception& e) {
        const std::string m = e.what();
        // An answer lost on the way leaves the documents sent, to be
        // resolved; a call that never reached SEFAZ leaves them received.
        const bool desconhecida = m.find("desconhecida") != std::string::npos;
        for (Documento* d : documentos) {
            // This choice decides what the client can do next: a RECEBIDA document is accepted
            // again by Envia, while an ENVIADA one is refused there and has to go through Resolve.
            if (!desconhecida)
                d->situacao = "RECEBIDA";
            d->motivo = m;
        }
        gravar();
        throw;
    }
    const std::string cstat = Entre(resposta, "cStat");
    // Only 103 comes with a receipt to follow. Any other answer refuses the batch as a whole, so
    // all its documents take the same code and motive.
    if (cstat != "103") {
        for (Documento* d : documentos) {
            d->situacao = "REJEITADA";
            d->cstat = cstat;
            d->motivo = "Rejeição: " + Entre(resposta, "xMotivo");
        }
        gravar();
        return;
    }
    const std::string recibo = Entre(resposta, "nRec");
    // Saved before the polling starts, so the receipt number isn't lost if a query fails.
    for (Documento* d : documentos)
        d->recibo = recibo;
    gravar();
    // At most 15 queries with 200 ms after each 105, so about 3 seconds of waiting besides the
    // calls themselves. If the batch is still in process then, the rows stay ENVIADA with the
    // receipt in the motive.
    for (int tentativa = 0; tentativa < 15; ++tentativa) {
        std::string retorno;
        try {
            retorno = nfe.ConsultarRecibo(recibo);
        } catch (const std::exception& e) {
            // The batch was accepted, so only the motive changes; the documents remain ENVIADA for
            // Resolve.
            for (Documento* d : documentos)
                d->motivo = e.what();
            gravar();
            throw;
        }
        const std::string situacaoLote = Entre(retorno, "cStat");
        if (situacaoLote == "105") {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        if (situacaoLote != "104") {
            for (Documento* d : documentos) {
                d->situacao = "REJEITADA";
                d->cstat = situacaoLote;
                d->motivo = "Rejeição: " + Entre(retorno, "xMotivo");
            }
            gravar();
            return;
        }
        // Protocols are matched by key, not by position. A document the answer doesn't mention is
        // left ENVIADA.
        for (const std::string& prot : fiscalkit::SplitElements(retorno, "protNFe")) {
            const std::string chave = Entre(prot, "chNFe");
            for (Documento* d : documentos)
                if (d->chave == chave)
                    LerProtocolo(c, *d, prot);
        }
        return;
    }
    for (Documento* d : documentos)
        d->motivo = "Lote em processamento na SEFAZ (recibo " + recibo + ")";
    gravar();
}

// Turns one protocol into the stored situation and saves the row. Transmitir calls it for each
// protocol of a batch, Resolve for the one found by a consult. d.xml must hold the XML that was
// signed, since it becomes part of the distribution file.
void DocumentServer::Impl::LerProtocolo(Conta&, Documento& d, const std::string& prot) {
    const std::string cstat = Entre(prot, "cStat");
    d.cstat = cstat;
    d.motivo = Entre(prot, "xMotivo");
    const bool autorizada = cstat == "100" || cstat == "150";
    const bool denegada = cstat == "110" || cstat == "301" || cstat == "302" || cstat == "303";
    // A denial also carries a protocol and gets its distribution file, so both outcomes share this
    // branch and differ only in the situation.
    if (autorizada || denegada) {
        d.situacao = autorizada ? "AUTORIZADA" : "DENEGADA";
        d.protocolo = Entre(prot, "nProt");
        d.dtAutorizacao = DataSefaz(Entre(prot, "dhRecbto"));
        // Joined as plain text, because parsing and rewriting the signed XML could invalidate its
        // signature.
        d.xmlProc = "<nfeProc xmlns=\"" + std::string(kNs) + "\" versao=\"4.00\">" + d.xml + prot +
                    "</nfeProc>";
        if (!options.schemasFolder.empty()) {
            const auto erros = Validador(options.schemasFolder + "/nfe_v4_0/procNFe_v4.00.xsd")
                                   .Validate(d.xmlProc);
            // The document is already decided at SEFAZ, so a schema error is noted in the motive
            // and doesn't alter the situation.
            if (!erros.empty())
                d.motivo +=
                    " (arquivo de distribuição fora do esquema: " + erros.front().message + ")";
        }
    } else if (cstat == "124") {
        d.situacao = "ENVIADA";  // EPEC registered; the NF-e itself goes later
    } else {
        d.situacao = "REJEITADA";
        d.motivo = "Rejeição: " + d.motivo;
    }
    store.Save(d);
}

// consulta, xml -------------------------------------------------------------

std::string DocumentServer::Impl::Consulta(Pedido& p) {
    // Reads the columns and conditions, asks the store within the session's company, group and
    // kind, and writes one line per document. Finding nothing is a normal answer, not an
    // exception.
    const Account& a = p.conta.account;
    std::vector<std::string> campos;
    for (std::string campo : Separar(p.Campo("Campos"), ',')) {
        for (char& ch : campo)
            ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        campos.push_back(campo);
    }
    if (campos.empty())
        throw ServerError("EspdManConsultaException", "Informe os Campos da consulta.");
    std::vector<Condicao> condicoes;
    for (auto& condicao : Condicoes(p.Campo("Filtro"))) {
        // The company is always that of the session, so this condition is compared here and not
        // passed to the store. Naming another company gives the same answer as an empty search.
        if (condicao.first == "cnpj") {
            if (condicao.second != a.cnpj)
                return "NENHUM REGISTRO ENCONTRADO";
            continue;
        }
        condicoes.push_back(std::move(condicao));
    }
    auto numero = [&](const char* nome) {
        const std::string v = p.Campo(nome);
        // Fewer than 9 digits is certain to fit an int. Any other text counts as 0, the default of
        // Find.
        return SoDigitos(v) && v.size() < 9 ? std::stoi(v) : 0;
    };
    const bool decrescente = Maiusculas(p.Campo("Ordem")).find("DESC") != std::string::npos;
    std::vector<Documento> documentos;
    try {
        documentos = store.Find(a.cnpj, a.grupo, p.tipo, condicoes, numero("limite"),
                                numero("inicio"), decrescente);
    } catch (const std::invalid_argument& e) {
        // The store raises this for a column it doesn't know; it is turned into the error class
        // that clients of the consult expect.
        throw ServerError("EspdManConsultaException",
                          std::string("Filtro desconhecido na consulta: ") + e.what());
    }
    if (documentos.empty())
        return "NENHUM REGISTRO ENCONTRADO";
    std::string texto;
    for (Documento& d : documentos) {
        // The closing is kept apart from the row, so dtencerramento and nprotenc would be empty
        // without this step.
        if (p.tipo == "mdfe")
            store.LerEncerramento(d);
        // The delimiter stands between columns and not after the last: chave and situacao with "|"
        // give "3524…|AUTORIZADA" and a line break.
        for (std::size_t i = 0; i < campos.size(); ++i) {
            if (i)
                texto += p.d();
            texto += Valor(d, campos[i], p.d());
        }
        texto += "\r\n";
    }
    return texto;
}

std::string DocumentServer::Impl::Xml(Pedido& p) {
    const Documento d = Encontrar(p, p.Campo("ChaveNota"));
    // A signed document without its protocol isn't handed out here, even when d.xml is filled; the
    // error tells the situation instead.
    if (d.xmlProc.empty())
        throw ServerError(
            "EspdManNFeException",
            "O documento " + d.chave + " não tem XML autorizado (situação " + d.situacao + ").");
    return d.xmlProc;
}

// resolve, descarta ---------------------------------------------------------

std::string DocumentServer::Impl::Resolve(Pedido& p) {
    // Brings an open document to an outcome. Settled and rejected ones are answered at once,
    // without certificate or network. An ENVIADA one is looked up at SEFAZ first, and the others
    // go straight to sending.
    Conta& c = p.conta;
    Documento d = Encontrar(p, p.Campo("chaveNota"));
    if (Final(d.situacao) || d.situacao == "REJEITADA")
        return "OK" + p.d() + d.situacao;
    ExigirCertificadoValido(c);
    fiscalkit::TspdNFe& nfe = Nfe(c);
    try {
        // The row may have been saved by Envia and never signed. The XML is rebuilt from the
        // stored TX2 and saved before sending, so that a later attempt uses the same signed text.
        if (d.xml.empty()) {
            d.xml = nfe.AssinarNota(nfe.ConverterLoteParaXml(d.tx2));
            store.Save(d);
        }
        if (d.situacao == "ENVIADA") {
            const std::string retorno = nfe.ConsultarNF(d.chave);
            const std::string cstat = Entre(retorno, "cStat");
            const auto prot = fiscalkit::SplitElements(retorno, "protNFe");
            if (!prot.empty()) {
                LerProtocolo(c, d, prot.front());
                return "OK" + p.d() + d.situacao;
            }
            // Only 217 leads on to sending. Any other answer without a protocol is recorded with
            // its motive, and the situation stays ENVIADA, to be asked again later.
            if (cstat != "217") {
                d.motivo = Entre(retorno, "xMotivo");
                d.cstat = cstat;
                store.Save(d);
                return "OK" + p.d() + d.situacao;
            }
        }
        // Not at SEFAZ (never sent, answer lost before it arrived, or kept
        // in FS-DA): sent now, in the normal form.
        Transmitir(c, {&d}, d.lote.empty() ? "1" : d.lote);
    } catch (const ServerError&) {
        // Keeps its own exception class; the next handler would otherwise report it as a SEFAZ
        // failure.
        throw;
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    // Transmitir worked on d through its address, so this is the situation after the attempt.
    return "OK" + p.d() + d.situacao;
}

std::string DocumentServer::Impl::Descarta(Pedido& p) {
    Documento d = Encontrar(p, p.Campo("chaveNota"));
    if (Final(d.situacao))
        throw ServerError("EspdManNFeException", "Não é possível descartar o documento " + d.chave +
                                                     " (" + d.situacao + ").");
    // In EPEC only the prior event reached SEFAZ (124): the NF-e itself may
    // leave the server to be sent again outside the mode.
    if (d.situacao == "ENVIADA" && d.cstat != "124")
        throw ServerError("EspdManNFeException",
                          "O documento " + d.chave +
                              " foi enviado à SEFAZ e a resposta ainda é desconhecida: resolva-o "
                              "antes de descartar.");
    // Only a mark: the row and its XML stay in the store.
    d.descartado = true;
    store.Save(d);
    return "OK" + p.d() + "Documento " + d.chave + " descartado";
}

// cancela, inutiliza --------------------------------------------------------

std::string DocumentServer::Impl::Cancela(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    // CNPJ and Grupo are optional and select nothing. They only have to agree with the session
    // when given.
    if (p.Tem("CNPJ") && p.Campo("CNPJ") != a.cnpj)
        throw ServerError("EspdManNFeException",
                          "CNPJ " + p.Campo("CNPJ") + " diferente do CNPJ da sessão.");
    if (p.Tem("Grupo") && p.Campo("Grupo") != a.grupo)
        throw ServerError("EspdManNFeException", "Grupo diferente do grupo da sessão.");
    Documento d = Encontrar(p, p.Campo("ChaveNota"));
    if (d.situacao != "AUTORIZADA")
        throw ServerError("EspdManNFeException",
                          "Somente documento AUTORIZADA pode ser cancelado; " + d.chave + " está " +
                              d.situacao + ".");
    ExigirCertificadoValido(c);
    const std::string justificativa = p.Campo("Justificativa");
    std::string resposta;
    try {
        resposta = Nfe(c).CancelarNFeEvento(d.chave, d.protocolo, justificativa, AgoraIso(), 1,
                                            "-03:00", "1");
    } catch (const std::exception& e) {
        // The row hasn't been touched, so the document is still AUTORIZADA after a failed call.
        throw ServerError("EspdManSefazException", e.what());
    }
    const auto eventos = fiscalkit::SplitElements(c.ultimoEnvio, "evento");
    const auto retornos = fiscalkit::SplitElements(resposta, "retEvento");
    const std::string ret = retornos.empty() ? resposta : retornos.front();
    const std::string cstat = Entre(ret, "cStat");
    const std::string motivo = Entre(ret, "xMotivo");
    // Either code registers the event, but the event as sent is needed as well, since
    // procEventoNFe is made of the request and its answer. A refusal changes nothing and answers a
    // line with an empty protocol field.
    if ((cstat == "135" || cstat == "155") && !eventos.empty()) {
        d.situacao = "CANCELADA";
        d.protCancelamento = Entre(ret, "nProt");
        d.dtCancelamento = DataSefaz(Entre(ret, "dhRegEvento"));
        d.xmlCanc = "<procEventoNFe xmlns=\"" + std::string(kNs) + "\" versao=\"1.00\">" +
                    eventos.front() + ret + "</procEventoNFe>";
        store.Save(d);
        store.GravarEvento(a.cnpj, a.grupo, p.tipo, "cancelamento", d.chave, d.xmlCanc);
        return d.protCancelamento + p.d() + cstat + p.d() + motivo;
    }
    return p.d() + cstat + p.d() + "Rejeição: " + motivo;
}

std::string DocumentServer::Impl::Inutiliza(Pedido& p) {
    Conta& c = p.conta;
    const Account& a = c.account;
    const std::string cnpj = p.Tem("CNPJ") ? p.Campo("CNPJ") : a.cnpj;
    if (cnpj != a.cnpj)
        throw ServerError("EspdManNFeException", "CNPJ " + cnpj + " diferente do CNPJ da sessão.");
    if (p.Tem("Grupo") && p.Campo("Grupo") != a.grupo)
        throw ServerError("EspdManNFeException", "Grupo diferente do grupo da sessão.");
    const std::string ano = p.Campo("Ano"), serie = p.Campo("Serie");
    // Two generations of field names are accepted; NFIni and NFFin win when present, each on its
    // own.
    const std::string inicio = p.Campo(p.Tem("NFIni") ? "NFIni" : "NotaIni");
    const std::string fim = p.Campo(p.Tem("NFFin") ? "NFFin" : "NotaFin");
    std::string justificativa = p.Campo("Justificativa");
    if (justificativa.empty())
        justificativa = p.Campo("motivo");
    // A year may have four digits or two: "2024" becomes "24", the form the kit is given.
    std::string ano2 = ano.size() == 4 ? ano.substr(2) : ano;
    // The order of the tests matters: digits and length are checked before stol runs, and 9 digits
    // fit a long. The range must start at 1 or more and not end before it starts; a single number
    // is a valid range.
    if (!SoDigitos(ano2) || ano2.size() != 2 || !SoDigitos(serie) || serie.size() > 3 ||
        !SoDigitos(inicio) || inicio.size() > 9 || !SoDigitos(fim) || fim.size() > 9 ||
        std::stol(inicio) > std::stol(fim) || std::stol(inicio) == 0)
        throw ServerError("EspdManNFeException", "Faixa de inutilização inválida: ano " + ano +
                                                     ", série " + serie + ", de " + inicio + " a " +
                                                     fim + " (somente dígitos).");
    ExigirCertificadoValido(c);
    std::string resposta;
    try {
        // Going through stol drops leading zeros, so "000010" is sent as "10".
        resposta = Nfe(c).InutilizarNF(ano2, a.cnpj, p.tipo == "nfce" ? "65" : "55", serie,
                                       std::to_string(std::stol(inicio)),
                                       std::to_string(std::stol(fim)), justificativa);
    } catch (const std::exception& e) {
        throw ServerError("EspdManSefazException", e.what());
    }
    const std::string cstat = Entre(resposta, "cStat");
    const std::string motivo = Entre(resposta, "xMotivo");
    const auto pedidos = fiscalkit::SplitElements(c.ultimoEnvio, "inutNFe");
    if (cstat == "102" && !pedidos.empty()) {
        const std::string protocolo = Entre(resposta, "nProt");
        const std::string proc = "<ProcInutNFe xmlns=\"" + std::string(kNs) +
                                 "\" versao=\"4.00\">" + pedidos.front() + resposta +
                                 "</ProcInutNFe>";
        // The event is stored under year, series and range, as there is no access key for unused
        // numbers: year 24, series 1, 10 to 20 gives "24110-20". The digits of the range are those
        // the client typed.
        store.GravarEvento(a.cnpj, a.grupo, p.tipo, "inutilizacao",
                           ano2 + serie + inicio + "-" + fim, proc);
        return protocolo + p.d() + cstat + p.d() + "Protocolo " + protocolo + ", " + motivo;
    }
    return p.d() + cstat + p.d() + "Rejeição, " + cstat + ", " + motivo;
}

// email, imprime, downloads ------------------------------------------------

void DocumentServer::Impl::EnviarEmail(Conta&, const std::vector<std::string>& para,
                                       const std::vector<std::string>& cc,
                                       const std::vector<std::string>& cco,
                                       const std::string& assunto, const std::string& texto,
                                       const std::vector<std::string>& anexos) {
    // Both checks come before the message is built, so a missing server or recipient is reported
    // as such and not as a sending failure.
    if (options.smtpHost.empty())
        throw ServerError("EspdManEmailException",
                          "O servidor de e-mail (SMTP) não está configurado no Manager eDoc.");
    if (para.empty())
        throw ServerError("EspdManEmailException", "Destinatário do e-mail não informado.");
    net::SmtpSettings smtp;
    smtp.host = options.smtpHost;
    smtp.port = options.smtpPort;
    smtp.security = net::SmtpSecurity::None;
    net::MailMessage mail;
    mail.from = options.mailFrom;
    mail.to = para;
    mail.cc = cc;
    mail.bcc = cco;
    mail.subject = assunto;
    mail.text = texto;
    for (const std::string& anexo : anexos) {
        // The type follows the file's ending, and whatever isn't ".pdf" is sent as XML. A new kind
        // of attachment would need its own case here.
        const bool pdf = anexo.size() > 4 && anexo.substr(anexo.size() - 4) == ".pdf";
        mail.attachments.push_back(
            net::MailAttachment::FromFile(anexo, pdf ? "application/pdf" : "application/xml"));
    }
    try {
        net::SendMail(smtp, mail);
    } catch (const std::exception& e) {
        throw ServerError("EspdManEmailException", e.what());
    }
}

std::string DocumentServer::Impl::Email(Pedido& p) {
    Conta& c = p.conta;
    Documento d = Encontrar(p, p.Campo("ChaveNota"));
    if (d.xmlProc.empty())
        throw ServerError("EspdManEmailException",
                          "O documento " + d.chave + " não tem XML autorizado para enviar.");
    const auto para = ListaEmails(p.Campo("EmailDestinatario"));
    // Declared before the files and alive until the end of the method, because EnviarEmail opens
    // the attachments by path.
    PastaTemporaria pasta;
    std::vector<std::string> anexos;
    const std::string xml = pasta / (d.chave + "-" + p.tipo + ".xml");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before it is attached.
    std::ofstream(xml, std::ios::binary) << d.xmlProc;
    anexos.push_back(xml);
    // The PDF goes along unless the client sends exactly "0"; leaving the field out attaches it.
    if (p.Campo("AnexaPDF") != "0") {
        const std::string pdf = pasta / (d.chave + ".pdf");
        if (p.tipo == "cte")
            Cte(c).ExportarDACTEParaPDF(d.xmlProc, pdf);
        else if (p.tipo == "mdfe")
            Mdfe(c).ExportarMDFe(d.xmlProc, "", pdf, 1);
        else
            Nfe(c).ExportarDanfe("1", d.xmlProc, "", 0, pdf);
        anexos.push_back(pdf);
    }
    const std::string assunto = p.Tem("Assunto") ? p.Campo("Assunto")
                                                 : (p.tipo == "nfce" ? "NFC-e " : "NF-e ") +
                                                       d.numero + " de " + c.account.cnpj;
    const std::string texto =
        p.Tem("Texto") ? p.Campo("Texto") : "Segue o documento fiscal eletrônico " + d.chave + ".";
    EnviarEmail(c, para, ListaEmails(p.Campo("EmailCC")), ListaEmails(p.Campo("EmailCCo")), assunto,
                texto, anexos);
    // Reached only when the message was handed over without an exception, so envEmail "1" in a
    // consult means that a send succeeded.
    d.envEmail = "1";
    d.email = p.Campo("EmailDestinatario");
    store.Save(d);
    return "E-mail do documento " + d.chave + " enviado para " + d.email;
}

std::string DocumentServer::Impl::Imprime(Pedido& p) {
    Conta& c = p.conta;
    const Documento d = Encontrar(p, p.Campo("ChaveNota"));
    // A document in contingency has to be printed before SEFAZ authorises it, so REGISTRADA falls
    // back to the signed XML. Other situations without a distribution file can't be printed.
    const std::string xml = !d.xmlProc.empty()           ? d.xmlProc
                            : d.situacao == "REGISTRADA" ? d.xml
                                                         : "";
    if (xml.empty())
        throw ServerError("EspdManImpressaoException",
                          "O documento " + d.chave + " não tem XML autorizado para imprimir.");
    const std::string url = p.Campo("url");
    // Only the address is answered; the PDF itself is made when the client fetches it and Arquivo
    // is called.
    if (url == "1" || Maiusculas(p.Campo("ModoImpressao")) == "PDF")
        return BaseUrl() + "/ManagerAPIWeb/arquivos/" + d.chave + ".pdf";
    // An empty printer is the server's default.
    const std::string impressora = p.Campo("Impressora");
    const std::string quantidade = p.Tem("quantidade") ? p.Campo("quantidade") : "1";
    // Accepts 1 to 99. The length is tested before stoi, and each copy is a separate print call
    // below.
    if (!SoDigitos(quantidade) || quantidade.size() > 2 || std::stoi(quantidade) < 1)
        throw ServerError("EspdManImpressaoException", "Quantidade inválida: " + quantidade);
    try {
        for (int i = 0; i < std::stoi(quantidade); ++i)
            Nfe(c).ImprimirDanfe("1", xml, "", impressora);
    } catch (const std::exception& e) {
        throw ServerError("EspdManImpressaoException", e.what());
    }
    return "OK" + p.d() + "Documento " + d.chave + " enviado para a impressora " +
           (impressora.empty() ? "padrão" : impressora);
}

// The reply starts as a 404 and changes only where something is found, so each early return means
// not found unless it has set another status.
Reply DocumentServer::Impl::Arquivo(Conta& c, const std::string& nome) {
    Reply reply;
    reply.contentType = "text/plain; charset=utf-8";
    reply.status = 404;
    const Account& a = c.account;
    // A key of 44 digits and ".pdf" make 48 characters. The size is tested first, so the substr
    // calls are in range. Other names are looked for among the exports of this account.
    if (nome.size() != 48 || nome.substr(44) != ".pdf" || !SoDigitos(nome.substr(0, 44))) {
        if (auto exportado = exportacoes.find(Exportacao(a, nome));
            exportado != exportacoes.end()) {
            reply.status = 200;
            reply.contentType = exportado->second.first;
            reply.body = exportado->second.second;
        }
        return reply;
    }
    const std::string chave = nome.substr(0, 44);
    // The name doesn't tell the kind, so the kinds are tried in turn and the first that holds the
    // key answers. The kind then chooses which exporter draws the PDF.
    for (const std::string tipo : {"nfe", "nfce", "cte", "mdfe"}) {
        const auto d = store.PorChave(a.cnpj, a.grupo, tipo, chave);
        if (!d)
            continue;
        // Same rule as in Imprime, so an address given there for a document in contingency works
        // here too.
        const std::string xml = !d->xmlProc.empty()           ? d->xmlProc
                                : d->situacao == "REGISTRADA" ? d->xml
                                                              : "";
        if (xml.empty())
            return reply;
        PastaTemporaria pasta;
        const std::string pdf = pasta / nome;
        try {
            if (tipo == "cte")
                Cte(c).ExportarDACTEParaPDF(xml, pdf);
            else if (tipo == "mdfe")
                Mdfe(c).ExportarMDFe(xml, "", pdf, 1);
            else
                Nfe(c).ExportarDanfe("1", xml, "", 0, pdf);
        } catch (const std::exception& e) {
            reply.status = 500;
            reply.body = e.what();
            return reply;
        }
        reply.status = 200;
        reply.contentType = "application/pdf";
        // The whole file is read into the reply before the folder is removed at the return.
        reply.body = LerArquivo(pdf);
        reply.headers.push_back({"Content-Disposition", "attachment; filename=\"" + nome + "\""});
        return reply;
    }
    return reply;
}

}  // namespace velta::peers::docserver
