// The readers of SEFAZ replies: each walks the reply's element tree the way
// its family of replies is laid out and fills the result records.

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <initializer_list>
#include <memory>

#include "edoc/factory/U_ControleTipoDocumento.h"
#include "platform/net/XmlReply.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/SysUtils.h"

namespace {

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
    velta::net::XmlReadError error;
    Doc doc(velta::net::ReadXmlReply(text, XML_PARSE_NOBLANKS, &error));
    if (!doc)
        throw velta::rtl::Exception(error.message + " (linha " + std::to_string(error.line) + ")");
    return doc;
}

bool Is(const xmlNode* node, const char* name) {
    return node && node->type == XML_ELEMENT_NODE &&
           std::strcmp(reinterpret_cast<const char*>(node->name), name) == 0;
}

std::string Text(const xmlNode* node) {
    xmlChar* content = xmlNodeGetContent(node);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

std::string Data(const xmlNode* node) {
    return converterDataHoraSefaz(Text(node));
}

// The element children of a node, in document order.
template <class F>
void Children(const xmlNode* parent, F&& visit) {
    if (!parent)
        return;
    for (const xmlNode* child = parent->children; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            visit(child);
}

const xmlNode* FirstElement(const xmlNode* parent) {
    for (const xmlNode* child = parent ? parent->children : nullptr; child; child = child->next)
        if (child->type == XML_ELEMENT_NODE)
            return child;
    return nullptr;
}

const xmlNode* Root(const Doc& doc) {
    return doc ? xmlDocGetRootElement(doc.get()) : nullptr;
}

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
    const xmlNode* found = nullptr;
    Children(info, [&](const xmlNode* c) {
        if (Is(c, "tpEvento"))
            found = c;
    });
    if (!found)
        throw velta::rtl::Exception("Evento sem tpEvento na resposta da SEFAZ");
    return Text(found);
}

// Where the text of one element of a reply goes: into a field as it stands,
// as a SEFAZ date, or after another field's text and ". " (xEvento).
struct Into {
    enum class As { Text, Date, After };
    const char* element;
    std::string* field;
    As as = As::Text;
    const std::string* before = nullptr;  // As::After
};

Into Date(const char* element, std::string* field) {
    return {element, field, Into::As::Date};
}

// Reads the element children of `parent` into the fields they go to; an
// element goes into the first field listed for it; others are left alone.
void Read(const xmlNode* parent, std::initializer_list<Into> fields) {
    Children(parent, [&](const xmlNode* g) {
        for (const Into& f : fields) {
            if (!Is(g, f.element))
                continue;
            if (f.as == Into::As::Date)
                *f.field = Data(g);
            else if (f.as == Into::As::After)
                *f.field = *f.before + ". " + Text(g);
            else
                *f.field = Text(g);
            return;
        }
    });
}

// The authorisation protocol of a document (protNFe, protCTe, protMDFe):
// its key, protocol number and time.
void ReadProtocolo(const xmlNode* prot, const char* chave, TRetornoManager& r) {
    Read(FirstElement(prot),
         {{chave, &r.chaveAcesso}, {"nProt", &r.protocolo}, Date("dhRecbto", &r.dataAutorizacao)});
}

// The frame of every reader of a TRetornoManager: a blank reply leaves the
// result alone; otherwise `read` fills a copy from the root element, which
// takes the reply's lines and replaces the result once all is read.
template <class F>
void ReadReply(std::string_view retorno, TRetornoManager& resultado, F&& read) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoManager r = resultado;
    read(root, r);
    r.XML = ReplyList(retorno);
    resultado = r;
}

}  // namespace

void lerCStatRetorno(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        Read(root, {{"xMotivo", &r.descricaoRetorno}, {"cStat", &r.situacao}});
    });
}

void lerRetornoReciboCTeMDFe(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        const xmlNode* xMotivo = nullptr;
        const xmlNode* cStat = nullptr;
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "xMotivo"))
                xMotivo = c;
            else if (Is(c, "cStat"))
                cStat = c;
        });
        Children(root, [&](const xmlNode* c) {
            if (!xMotivo || !cStat)
                throw velta::rtl::Exception("Resposta da SEFAZ sem cStat ou xMotivo");
            r.descricaoSituacao = Text(xMotivo);
            r.situacao = Text(cStat);
            if (Is(c, "infRec")) {
                bool read = false;
                Children(c, [&](const xmlNode* g) {
                    if (!read && Is(g, "nRec")) {
                        r.recibo = Text(g);
                        read = true;
                    }
                });
            } else if (Is(c, "protMDFe")) {
                ReadProtocolo(c, "chMDFe", r);
            } else if (Is(c, "protCTe")) {
                ReadProtocolo(c, "chCTe", r);
            }
        });
    });
}

void lerRetornoEventoCTe(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "infEvento") && Is(root, "retEventoCTe")) {
                Read(c, {{"chCTe", &r.chaveAcesso},
                         {"nProt", &r.protocolo},
                         Date("dhRegEvento", &r.dataAutorizacao),
                         {"cStat", &r.situacao},
                         {"xMotivo", &r.descricaoSituacao}});
            } else if (Is(c, "retEnvEvento")) {
                Children(c, [&](const xmlNode* ev) {
                    if (!Is(ev, "retEvento"))
                        return;
                    Children(ev, [&](const xmlNode* inf) {
                        if (Is(inf, "infEvento"))
                            Read(inf, {{"xMotivo", &r.descricaoRetorno},
                                       {"cStat", &r.situacao},
                                       Date("dhRegEvento", &r.dataAutorizacao),
                                       {"nProt", &r.protocolo}});
                    });
                });
            }
        });
    });
}

void lerRetornoSefaz(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        // A cancellation (110111) or, for MDF-e, a closing (110112) event.
        auto evento = [&](const xmlNode* proc, const char* retName, const char* chave,
                          bool encerramento) {
            Children(proc, [&](const xmlNode* ret) {
                if (!Is(ret, retName))
                    return;
                const xmlNode* info = FirstElement(ret);
                if (!info)
                    return;
                const std::string tipo = TipoEvento(info);
                const bool canc = tipo == "110111";
                const bool enc = encerramento && tipo == "110112";
                if (!canc && !enc)
                    return;
                Read(info, {{chave, &r.chaveAcesso},
                            {"nProt", canc ? &r.protocoloCancelamento : &r.protocoloEncerramento},
                            Date("dhRegEvento", canc ? &r.dataCancelamento : &r.dataEncerramento)});
            });
        };
        auto retEvento = [&](const xmlNode* ret) {
            Read(FirstElement(ret), {{"cStat", &r.situacao},
                                     {"xMotivo", &r.descricaoSituacao},
                                     {"chNFe", &r.chaveAcesso},
                                     {"nProt", &r.protocoloCancelamento},
                                     Date("dhRegEvento", &r.dataCancelamento)});
        };
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "cStat"))
                r.situacao = Text(c);
            else if (Is(c, "xMotivo"))
                r.descricaoSituacao = Text(c);
            else if (Is(c, "protNFe"))
                ReadProtocolo(c, "chNFe", r);
            else if (Is(c, "retCancNFe"))
                Read(FirstElement(c), {{"chNFe", &r.chaveAcesso},
                                       {"nProt", &r.protocoloCancelamento},
                                       Date("dhRecbto", &r.dataCancelamento)});
            else if (Is(c, "protMDFe"))
                ReadProtocolo(c, "chMDFe", r);
            else if (Is(c, "protCTe"))
                ReadProtocolo(c, "chCTe", r);
            else if (Is(c, "procEventoNFe"))
                evento(c, "retEvento", "chNFe", false);
            else if (Is(c, "procEventoCTe"))
                evento(c, "retEventoCTe", "chCTe", false);
            else if (Is(c, "procEventoMDFe"))
                evento(c, "retEventoMDFe", "chMDFe", true);
            else if (Is(c, "retEnvEvento"))
                Children(c, [&](const xmlNode* ret) {
                    if (Is(ret, "retEvento"))
                        retEvento(ret);
                });
            // The event reception's own answer: its event's outcome after
            // the batch's.
            else if (Is(c, "retEvento"))
                retEvento(c);
        });
    });
}

void lerRetornoReciboNFe(std::string_view retorno, int quantidade, TRetornoRecibo& resultado) {
    const Doc doc = Parse(retorno);
    const xmlNode* root = Root(doc);
    if (!root)
        return;
    TRetornoRecibo r = resultado;
    r.protNFe.assign(quantidade > 0 ? static_cast<std::size_t>(quantidade) : 0, TRetornoManager{});
    r.XML.reset();
    std::size_t next = 0;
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
            if (next >= r.protNFe.size())
                return;
            TRetornoManager& p = r.protNFe[next++];
            Read(FirstElement(c), {{"chNFe", &p.chaveAcesso},
                                   {"cStat", &p.situacao},
                                   {"nProt", &p.protocolo},
                                   Date("dhRecbto", &p.dataAutorizacao),
                                   {"xMotivo", &p.descricaoSituacao}});
            // Every protocol refers to the one list of the whole reply.
            if (!r.XML)
                r.XML.reset(ReplyList(retorno));
            p.XML = r.XML.get();
        }
    });
    resultado = std::move(r);
}

void lerRetornoEvento(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "retEnvEvento")) {
                Children(c, [&](const xmlNode* ret) {
                    if (Is(ret, "retEvento"))
                        Read(FirstElement(ret), {{"chNFe", &r.chaveAcesso},
                                                 {"cStat", &r.codigoRetorno},
                                                 {"nProt", &r.protocoloCancelamento},
                                                 Date("dhRegEvento", &r.dataCancelamento),
                                                 {"xMotivo", &r.descricaoRetorno},
                                                 {"xEvento", &r.descricaoRetorno, Into::As::After,
                                                  &r.descricaoRetorno}});
                });
            } else if (Is(c, "infEvento")) {
                Read(c, {{"chCTe", &r.chaveAcesso},
                         {"chMDFe", &r.chaveAcesso},
                         {"nProt", &r.protocoloCancelamento},
                         {"cStat", &r.situacao},
                         Date("dhRegEvento", &r.dataCancelamento),
                         {"xMotivo", &r.descricaoSituacao}});
            } else if (Is(c, "retEvento")) {
                Read(FirstElement(c),
                     {{"chNFe", &r.chaveAcesso},
                      {"cStat", &r.situacao},
                      {"nProt", &r.protocoloCancelamento},
                      Date("dhRegEvento", &r.dataCancelamento),
                      {"xMotivo", &r.descricaoSituacao},
                      {"xEvento", &r.descricaoRetorno, Into::As::After, &r.descricaoSituacao}});
                if (!velta::rtl::Trim(r.descricaoSituacao).empty() &&
                    velta::rtl::Trim(r.descricaoRetorno).empty())
                    r.descricaoRetorno = r.descricaoSituacao;
            }
        });
    });
}

void lerRetornoInutilizacao(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "infInut"))
                Read(c, {{"cStat", &r.codigoRetorno},
                         Date("dhRecbto", &r.dataAutorizacao),
                         {"xMotivo", &r.descricaoRetorno},
                         {"nProt", &r.protocolo}});
        });
    });
}

void lerRetornoConsultaNFe(std::string_view retorno, TRetornoManager& resultado) {
    ReadReply(retorno, resultado, [](const xmlNode* root, TRetornoManager& r) {
        Children(root, [&](const xmlNode* c) {
            if (Is(c, "cStat") || Is(c, "cSitNFe"))
                r.situacao = Text(c);
            else if (Is(c, "xMotivo"))
                r.descricaoSituacao = Text(c);
            else if (Is(c, "protNFe"))
                Read(FirstElement(c), {{"cStat", &r.situacao},
                                       {"xMotivo", &r.descricaoSituacao},
                                       {"chNFe", &r.chaveAcesso},
                                       {"nProt", &r.protocolo},
                                       Date("dhRecbto", &r.dataAutorizacao)});
            else if (Is(c, "resNFe"))
                Read(FirstElement(c), {{"cSitNFe", &r.situacao},
                                       {"chNFe", &r.chaveAcesso},
                                       {"nProt", &r.protocolo},
                                       Date("dhRecbto", &r.dataAutorizacao)});
        });
    });
}

std::vector<TDocZipDistribuicao> lerDocZipsDistribuicao(std::string_view retorno) {
    std::vector<TDocZipDistribuicao> documentos;
    const Doc doc = Parse(retorno);
    Children(Root(doc), [&](const xmlNode* lote) {
        if (!Is(lote, "loteDistDFeInt"))
            return;
        Children(lote, [&](const xmlNode* c) {
            if (!Is(c, "docZip"))
                return;
            const auto atributo = [c](const char* nome) {
                xmlChar* v = xmlGetProp(c, reinterpret_cast<const xmlChar*>(nome));
                std::string texto = v ? reinterpret_cast<const char*>(v) : "";
                xmlFree(v);
                return texto;
            };
            documentos.push_back({atributo("NSU"), atributo("schema"), Text(c)});
        });
    });
    return documentos;
}

void lerDocZipDistribuicao(std::string_view retorno, std::string& docZip) {
    // A blank answer (no document at all) leaves the text as it was.
    if (velta::rtl::Trim(retorno).empty())
        return;
    const std::vector<TDocZipDistribuicao> documentos = lerDocZipsDistribuicao(retorno);
    docZip = documentos.empty() ? std::string() : documentos.front().docZip;
}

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
    xmlBuffer* buffer = xmlBufferCreate();
    xmlNodeDump(buffer, doc.get(), const_cast<xmlNode*>(found), 0, 0);
    std::string text(reinterpret_cast<const char*>(xmlBufferContent(buffer)),
                     static_cast<std::size_t>(xmlBufferLength(buffer)));
    xmlBufferFree(buffer);
    return text;
}

void extrairTextoEntreMarcas(std::string_view texto, std::string_view marcaInicial,
                             std::string_view marcaFinal, std::string& resultado) {
    resultado.clear();
    const std::size_t a = texto.find(marcaInicial);
    const std::size_t b = texto.find(marcaFinal);
    if (a == std::string_view::npos || b == std::string_view::npos)
        return;
    // Markers come without their closing ">": one more character is skipped.
    const std::size_t from = a + marcaInicial.size() + 1;
    if (b <= from)
        return;
    resultado = std::string(texto.substr(from, b - from));
}
