// The readers of SEFAZ replies: each walks the reply's element tree the way
// its family of replies is laid out and fills the result records.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <memory>

#include "edoc/U_ControleTipoDocumento.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace {

// Frees the tree on every way out of a reader, exceptions included. Node pointers taken from a Doc
// point into that tree, so they must not be used once the Doc has gone.
struct DocFree {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
using Doc = std::unique_ptr<xmlDoc, DocFree>;

// Parses the reply; blank text between elements is dropped so that the first
// child of an element is its first element. Raises the parser's error.
Doc Parse(std::string_view text) {
    // A blank reply is a document without a root.
    if (velta::rtl::Trim(text).empty())
        return nullptr;
    // libxml keeps the last error between calls; clearing it makes sure that the error read below
    // belongs to this reply and not to an earlier one.
    xmlResetLastError();
    // NOERROR and NOWARNING keep the parser from printing its messages, which are fetched with
    // xmlGetLastError instead; NONET forbids fetching anything over the network.
    Doc doc(xmlReadMemory(
        text.data(), static_cast<int>(text.size()), nullptr, "UTF-8",
        XML_PARSE_NOBLANKS | XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (!doc) {
        const xmlError* error = xmlGetLastError();
        std::string message = error && error->message ? error->message : "XML inválido";
        while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
            message.pop_back();
        if (error)
            message += " (linha " + std::to_string(error->line) + ")";
        throw velta::rtl::Exception(message);
    }
    return doc;
}

// Accepts null, so the result of FirstElement can be tested directly. libxml keeps a namespace
// prefix apart from the name, so a prefixed element matches by its local name.
bool Is(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

// The content is the joined text of the node and its descendants, in a copy that libxml allocates
// and that must be released with xmlFree; a null content gives an empty string.
std::string Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

// Dates go through converterDataHoraSefaz before they reach a result record; the readers use this
// for date elements and Text for the others.
std::string Data(const xmlNode* node) {
    return converterDataHoraSefaz(Text(node));
}

// The element children of a node, in document order.
template <class F>
void Children(const xmlNode* parent, F&& visit) {
    // A null parent visits nothing, which is what lets Descend pass on a missing first child and
    // buscarNoXML a missing root.
    if (!parent)
        return;
    // The visitor cannot stop the walk: a return inside it ends only the current child. Readers
    // that want the first match keep a flag or pointer of their own; with plain assignments the
    // last match wins.
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            visit(child);
}

// Skips comments and other nodes that are not elements, so this is not always the same as
// parent->children. Null for a null parent or one without elements.
const xmlNode* FirstElement(const xmlNode* parent) {
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return child;
    return nullptr;
}

// Visits the children of the first child of the node (infProt, infEvento).
template <class F>
void Descend(const xmlNode* node, F&& visit) {
    // The first child's name is not checked and its siblings are not visited: for protNFe holding
    // infProt, the visitor sees the children of infProt.
    Children(FirstElement(node), visit);
}

// Null for a blank reply. The readers that fill a result then return at once and leave the
// caller's result as it was.
const xmlNode* Root(const Doc& doc) {
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

// The list is allocated here and handed over as a raw pointer, which the readers store in the XML
// field of the result.
velta::rtl::TStringList* ReplyList(std::string_view text) {
    auto* list = new velta::rtl::TStringList();
    list->SetText(text);
    return list;
}

std::string Local(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

// The event type of an event's info element; an event without one is not a
// reply this reader knows.
std::string TipoEvento(const xmlNode* info) {
    // With more than one tpEvento the last is taken. The exception leaves the calling reader
    // before it writes its result.
    const xmlNode* found = nullptr;
    Children(info, [&](const xmlNode* c) {
        if (Is(c, "tpEvento"))
            found = c;
    });
    if (!found)
        throw velta::rtl::Exception("Evento sem tpEvento na resposta da SEFAZ");
    return Text(found);
}

}  // namespace

// Reads only the cStat and xMotivo directly under the root; the same names deeper in the reply are
// not seen. The reason goes to descricaoRetorno, while several of the other readers put it in
// descricaoSituacao.
void lerCStatRetorno(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    // The readers work on a copy and assign it back at the end. Fields that the reply does not
    // mention keep the values the caller passed in, and an exception halfway leaves the caller's
    // record unchanged.
    TRetornoManager r = resultado;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "xMotivo"))
            r.descricaoRetorno = Text(c);
        else if (Is(c, "cStat"))
            r.situacao = Text(c);
    });
    // Made after the walk, so an exception raised while reading the elements cannot leave a new
    // list without an owner.
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Reads the receipt and protocol replies of CT-e and MDF-e in two passes: the first finds cStat
// and xMotivo wherever they stand among the root's children, the second needs both before it takes
// anything.
void lerRetornoReciboCTeMDFe(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    const xmlNode* xMotivo = nullptr;
    const xmlNode* cStat = nullptr;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "xMotivo"))
            xMotivo = c;
        else if (Is(c, "cStat"))
            cStat = c;
    });
    // The check stands inside the walk, so it acts from the first child element on; a root without
    // child elements raises nothing and changes only XML.
    Children(root, [&](const xmlNode* c) {
        if (!xMotivo || !cStat)
            throw velta::rtl::Exception("Resposta da SEFAZ sem cStat ou xMotivo");
        r.descricaoSituacao = Text(xMotivo);
        r.situacao = Text(cStat);
        if (Is(c, "infRec")) {
            // The first nRec counts here and later ones are passed over, unlike the fields below,
            // where a later element overwrites an earlier one.
            bool read = false;
            Children(c, [&](const xmlNode* g) {
                if (!read && Is(g, "nRec")) {
                    r.recibo = Text(g);
                    read = true;
                }
            });
        } else if (Is(c, "protMDFe") || Is(c, "protCTe")) {
            // The protocol's element decides the name of its access key: protMDFe carries chMDFe,
            // protCTe carries chCTe. The protocol number and date have the same names in both.
            const char* chave = Is(c, "protMDFe") ? "chMDFe" : "chCTe";
            Descend(c, [&](const xmlNode* g) {
                if (Is(g, chave))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    r.protocolo = Text(g);
                else if (Is(g, "dhRecbto"))
                    r.dataAutorizacao = Data(g);
            });
        }
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Handles two layouts: a retEventoCTe root with infEvento directly below it, and a root holding a
// retEnvEvento batch. They fill different fields: xMotivo goes to descricaoSituacao in the first
// and to descricaoRetorno in the second.
void lerRetornoEventoCTe(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "infEvento") && Is(root, "retEventoCTe")) {
            Children(c, [&](const xmlNode* g) {
                if (Is(g, "chCTe"))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    r.protocolo = Text(g);
                else if (Is(g, "dhRegEvento"))
                    r.dataAutorizacao = Data(g);
                else if (Is(g, "cStat"))
                    r.situacao = Text(g);
                else if (Is(g, "xMotivo"))
                    r.descricaoSituacao = Text(g);
            });
        } else if (Is(c, "retEnvEvento")) {
            // Each level is matched by name instead of through Descend, so infEvento need not be
            // the first child of retEvento. The access key is not read here and keeps the caller's
            // value; with several events the last one wins.
            Children(c, [&](const xmlNode* ev) {
                if (!Is(ev, "retEvento"))
                    return;
                Children(ev, [&](const xmlNode* inf) {
                    if (!Is(inf, "infEvento"))
                        return;
                    Children(inf, [&](const xmlNode* g) {
                        if (Is(g, "xMotivo"))
                            r.descricaoRetorno = Text(g);
                        else if (Is(g, "cStat"))
                            r.situacao = Text(g);
                        else if (Is(g, "dhRegEvento"))
                            r.dataAutorizacao = Data(g);
                        else if (Is(g, "nProt"))
                            r.protocolo = Text(g);
                    });
                });
            });
        }
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Reads a status reply in which a document's protocol and its later events may stand side by side.
// Children are taken in document order and each kind has its own fields: protNFe followed by a
// procEventoNFe of type 110111 fills protocolo from the first and protocoloCancelamento from the
// second.
void lerRetornoSefaz(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    // Shared by the NF-e, MDF-e and CT-e protocols, which differ only in the name of the access
    // key. It writes to r through the capture, so it must not outlive this call.
    auto protocolo = [&](const xmlNode* c, const char* chave) {
        Descend(c, [&](const xmlNode* g) {
            if (Is(g, chave))
                r.chaveAcesso = Text(g);
            else if (Is(g, "nProt"))
                r.protocolo = Text(g);
            else if (Is(g, "dhRecbto"))
                r.dataAutorizacao = Data(g);
        });
    };
    // A cancellation (110111) or, for MDF-e, a closing (110112) event.
    auto evento = [&](const xmlNode* proc, const char* retName, const char* chave,
                      bool encerramento) {
        // Only the answer element named by retName is read; other children of the event wrapper,
        // such as the request that was sent, are skipped.
        Children(proc, [&](const xmlNode* ret) {
            if (!Is(ret, retName))
                return;
            const xmlNode* info = FirstElement(ret);
            if (!info)
                return;
            // An event of another type, say 110110, is skipped and leaves r as it was, but an
            // event without tpEvento raises and ends the whole read.
            const std::string tipo = TipoEvento(info);
            const bool canc = tipo == "110111";
            // The closing type counts only for callers that pass encerramento, here
            // procEventoMDFe; for NF-e and CT-e a 110112 is skipped.
            const bool enc = encerramento && tipo == "110112";
            if (!canc && !enc)
                return;
            // After the check above, an event that is not a cancellation must be a closing, so
            // canc alone selects the pair of protocol and date fields. The access key is common to
            // both.
            Children(info, [&](const xmlNode* g) {
                if (Is(g, chave))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    (canc ? r.protocoloCancelamento : r.protocoloEncerramento) = Text(g);
                else if (Is(g, "dhRegEvento"))
                    (canc ? r.dataCancelamento : r.dataEncerramento) = Data(g);
            });
        });
    };
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "cStat"))
            r.situacao = Text(c);
        else if (Is(c, "xMotivo"))
            r.descricaoSituacao = Text(c);
        else if (Is(c, "protNFe"))
            protocolo(c, "chNFe");
        else if (Is(c, "retCancNFe")) {
            // The element names are those of an authorisation protocol, but number and date belong
            // to the cancellation. Passing this through the protocolo helper would overwrite the
            // authorisation data instead.
            Descend(c, [&](const xmlNode* g) {
                if (Is(g, "chNFe"))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    r.protocoloCancelamento = Text(g);
                else if (Is(g, "dhRecbto"))
                    r.dataCancelamento = Data(g);
            });
        } else if (Is(c, "protMDFe"))
            protocolo(c, "chMDFe");
        else if (Is(c, "protCTe"))
            protocolo(c, "chCTe");
        else if (Is(c, "procEventoNFe"))
            evento(c, "retEvento", "chNFe", false);
        else if (Is(c, "procEventoCTe"))
            evento(c, "retEventoCTe", "chCTe", false);
        else if (Is(c, "procEventoMDFe"))
            evento(c, "retEventoMDFe", "chMDFe", true);
        else if (Is(c, "retEnvEvento")) {
            // The event type plays no part in this layout: number and date of each retEvento go to
            // the cancellation fields. Its cStat and xMotivo replace those read from the root
            // earlier, and the last event wins.
            Children(c, [&](const xmlNode* ret) {
                if (!Is(ret, "retEvento"))
                    return;
                Descend(ret, [&](const xmlNode* g) {
                    if (Is(g, "cStat"))
                        r.situacao = Text(g);
                    else if (Is(g, "xMotivo"))
                        r.descricaoSituacao = Text(g);
                    else if (Is(g, "chNFe"))
                        r.chaveAcesso = Text(g);
                    else if (Is(g, "nProt"))
                        r.protocoloCancelamento = Text(g);
                    else if (Is(g, "dhRegEvento"))
                        r.dataCancelamento = Data(g);
                });
            });
        }
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Fills one slot per expected invoice, in the order in which the protocols arrive and not by
// access key. With quantidade 3 and two protNFe elements, slots 0 and 1 are filled and slot 2
// stays default-constructed.
void lerRetornoReciboNFe(std::string_view retorno, int quantidade, TRetornoRecibo& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoRecibo r = resultado;
    // Earlier entries are dropped. A negative count becomes 0, because casting it to size_t would
    // ask for an enormous vector.
    r.protNFe.assign(quantidade > 0 ? static_cast<std::size_t>(quantidade) : 0, TRetornoManager{});
    std::size_t next = 0;
    const velta::rtl::TStringList* shared = nullptr;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "nRec"))
            r.nRec = Text(c);
        else if (Is(c, "cStat"))
            r.cStat = Text(c);
        else if (Is(c, "dhRecbto"))
            r.dhRecbto = Data(c);
        else if (Is(c, "xMotivo"))
            r.xMotivo = Text(c);
        else if (Is(c, "cUF"))
            r.cUF = Text(c);
        else if (Is(c, "protNFe")) {
            // Protocols beyond the expected number are ignored. The return ends only this child,
            // so header fields that come after it are still read.
            if (next >= r.protNFe.size())
                return;
            // The reference stays valid because the vector got its final size before the walk and
            // does not grow during it.
            TRetornoManager& p = r.protNFe[next++];
            Descend(c, [&](const xmlNode* g) {
                if (Is(g, "chNFe"))
                    p.chaveAcesso = Text(g);
                else if (Is(g, "cStat"))
                    p.situacao = Text(g);
                else if (Is(g, "nProt"))
                    p.protocolo = Text(g);
                else if (Is(g, "dhRecbto"))
                    p.dataAutorizacao = Data(g);
                else if (Is(g, "xMotivo"))
                    p.descricaoSituacao = Text(g);
            });
            // Each protocol holds its own list of the whole reply.
            p.XML = shared ? new velta::rtl::TStringList(*shared) : ReplyList(retorno);
            // The next protocol copies this list instead of splitting the reply's text again. The
            // contents are equal, so it does not matter which earlier list serves as the source.
            shared = p.XML;
        }
    });
    resultado = std::move(r);
}

// Reads three layouts: a retEnvEvento batch, an infEvento directly under the root, and a retEvento
// under the root. Protocol and date go to the cancellation fields in each of them, but the status
// and its reason land in different fields.
void lerRetornoEvento(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "retEnvEvento")) {
            Children(c, [&](const xmlNode* ret) {
                if (!Is(ret, "retEvento"))
                    return;
                // Here the status goes to codigoRetorno and the reason to descricaoRetorno.
                // xEvento is appended to what descricaoRetorno holds at that moment, so the order
                // in the reply counts: xMotivo "A" and then xEvento "B" give "A. B".
                Descend(ret, [&](const xmlNode* g) {
                    if (Is(g, "chNFe"))
                        r.chaveAcesso = Text(g);
                    else if (Is(g, "cStat"))
                        r.codigoRetorno = Text(g);
                    else if (Is(g, "nProt"))
                        r.protocoloCancelamento = Text(g);
                    else if (Is(g, "dhRegEvento"))
                        r.dataCancelamento = Data(g);
                    else if (Is(g, "xMotivo"))
                        r.descricaoRetorno = Text(g);
                    else if (Is(g, "xEvento"))
                        r.descricaoRetorno = r.descricaoRetorno + ". " + Text(g);
                });
            });
        } else if (Is(c, "infEvento")) {
            // In this layout the root itself is the event's answer, so the fields are direct
            // children of c and Descend would go one level too deep. Either key name is accepted,
            // whatever the root is called.
            Children(c, [&](const xmlNode* g) {
                if (Is(g, "chCTe") || Is(g, "chMDFe"))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    r.protocoloCancelamento = Text(g);
                else if (Is(g, "cStat"))
                    r.situacao = Text(g);
                else if (Is(g, "dhRegEvento"))
                    r.dataCancelamento = Data(g);
                else if (Is(g, "xMotivo"))
                    r.descricaoSituacao = Text(g);
            });
        } else if (Is(c, "retEvento")) {
            // Unlike the batch, the reason is kept alone in descricaoSituacao, and xEvento builds
            // descricaoRetorno from it: "A" and "B" leave "A" in the first and "A. B" in the
            // second.
            Descend(c, [&](const xmlNode* g) {
                if (Is(g, "chNFe"))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "cStat"))
                    r.situacao = Text(g);
                else if (Is(g, "nProt"))
                    r.protocoloCancelamento = Text(g);
                else if (Is(g, "dhRegEvento"))
                    r.dataCancelamento = Data(g);
                else if (Is(g, "xMotivo"))
                    r.descricaoSituacao = Text(g);
                else if (Is(g, "xEvento"))
                    r.descricaoRetorno = r.descricaoSituacao + ". " + Text(g);
            });
            // Without an xEvento nothing has filled descricaoRetorno, so it takes the plain
            // reason. A text that the caller's record already carried is not blank and stays.
            if (!velta::rtl::Trim(r.descricaoSituacao).empty() &&
                velta::rtl::Trim(r.descricaoRetorno).empty())
                r.descricaoRetorno = r.descricaoSituacao;
        }
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Everything is read from infInut; a reply without it changes only XML. The status goes to
// codigoRetorno, and situacao keeps the caller's value.
void lerRetornoInutilizacao(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    Children(root, [&](const xmlNode* c) {
        if (!Is(c, "infInut"))
            return;
        Children(c, [&](const xmlNode* g) {
            if (Is(g, "cStat"))
                r.codigoRetorno = Text(g);
            else if (Is(g, "dhRecbto"))
                r.dataAutorizacao = Data(g);
            else if (Is(g, "xMotivo"))
                r.descricaoRetorno = Text(g);
            else if (Is(g, "nProt"))
                r.protocolo = Text(g);
        });
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// The query's own status and the document's status share the same fields, so the later element
// wins: a root cStat of 100 followed by a protNFe whose cStat is 150 ends as 150.
void lerRetornoConsultaNFe(std::string_view retorno, TRetornoManager& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    Children(root, [&](const xmlNode* c) {
        if (Is(c, "cStat") || Is(c, "cSitNFe"))
            r.situacao = Text(c);
        else if (Is(c, "xMotivo"))
            r.descricaoSituacao = Text(c);
        else if (Is(c, "protNFe") || Is(c, "resNFe")) {
            // The two elements name the status differently: protNFe gives cStat and xMotivo,
            // resNFe gives cSitNFe and no reason. Key, protocol and date are read alike from both.
            const bool prot = Is(c, "protNFe");
            Descend(c, [&](const xmlNode* g) {
                if (prot && Is(g, "cStat"))
                    r.situacao = Text(g);
                else if (prot && Is(g, "xMotivo"))
                    r.descricaoSituacao = Text(g);
                else if (!prot && Is(g, "cSitNFe"))
                    r.situacao = Text(g);
                else if (Is(g, "chNFe"))
                    r.chaveAcesso = Text(g);
                else if (Is(g, "nProt"))
                    r.protocolo = Text(g);
                else if (Is(g, "dhRecbto"))
                    r.dataAutorizacao = Data(g);
            });
        }
    });
    r.XML = ReplyList(retorno);
    resultado = r;
}

// Hands over the text of the first docZip of the batch as it stands in the reply, without decoding
// it. A reply without loteDistDFeInt leaves docZip as the caller had it.
void lerDocZipDistribuicao(std::string_view retorno, std::string& docZip) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    std::string out = docZip;
    Children(root, [&](const xmlNode* c) {
        if (!Is(c, "loteDistDFeInt"))
            return;
        const xmlNode* first = FirstElement(c);
        // A batch that is empty or starts with another element clears the result; Is accepts the
        // null that FirstElement gives for an empty one.
        out = Is(first, "docZip") ? Text(first) : std::string();
    });
    docZip = out;
}

// Looks only at the direct children of the root and returns the first match as XML, its own tags
// included. A blank text or a missing name gives an empty string; malformed XML raises from Parse.
std::string buscarNoXML(std::string_view nome, std::string_view xml) {
    const Doc doc = Parse(xml);
    const xmlNode* root = Root(doc);
    const std::string name(nome);
    const xmlNode* found = nullptr;
    Children(root, [&](const xmlNode* c) {
        if (!found && Local(c) == name)
            found = c;
    });
    if (!found)
        return {};
    // The element is written without added indentation or line breaks (level 0, format 0). The
    // buffer owns the characters, so they are copied into a string before it is freed.
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc.get(), const_cast<xmlNode*>(found), 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

// Example: in "<a>xyz</a>" with the markers "<a" and "</a", a is 0 and b is 6; the text starts at
// 0 + 2 + 1 = 3 and 6 - 3 = 3 characters are taken, giving "xyz".
void extrairTextoEntreMarcas(std::string_view texto, std::string_view marcaInicial,
                             std::string_view marcaFinal, std::string& resultado) {
    resultado.clear();
    // Both searches start at the beginning of the text, so b is the first closing marker anywhere,
    // not the first one after a.
    const std::size_t a = texto.find(marcaInicial);
    const std::size_t b = texto.find(marcaFinal);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return;
    // Markers come without their closing ">": one more character is skipped.
    const std::size_t from = a + marcaInicial.size() + 1;
    // Covers an empty element and a closing marker that stands before the text; without it the
    // unsigned b - from could wrap round to a huge length.
    if (b <= from)
        return;
    resultado = std::string(texto.substr(from, b - from));
}
