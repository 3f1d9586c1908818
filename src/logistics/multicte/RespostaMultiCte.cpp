/*
 * Turns the Objeto node of a service reply into plain values for the console. Small helpers find a
 * child element by name, take its text and parse numbers, and the Le functions build on them.
 * Missing elements flow through as empty text or zero instead of raising, so a caller tests the
 * values it needs. The results are copies and hold no pointer into the XML tree.
 */
#include "logistics/multicte/RespostaMultiCte.h"

#include <libxml/tree.h>

namespace velta::logistics::multicte {
namespace {

// A null parent yields null, so lookups can be chained without checks in between. With duplicate
// names the first one wins.
const xmlNode* Filho(const xmlNode* pai, const char* nome) {
    for (const xmlNode* n = pai ? pai->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST nome))
            return n;
    return nullptr;
}

std::string Texto(const xmlNode* no) {
    if (!no)
        return {};
    // libxml2 allocates this text for the caller, so it is copied into the string and then
    // released with xmlFree.
    xmlChar* t = xmlNodeGetContent(no);
    std::string s = t ? reinterpret_cast<const char*>(t) : "";
    xmlFree(t);
    return s;
}

std::string TextoDe(const xmlNode* pai, const char* nome) {
    return Texto(Filho(pai, nome));
}

// Empty, non-numeric or overflowing text gives 0. std::stoll stops at the first character that is
// not a digit, so "12.5" gives 12.
long long Numero(const std::string& t) {
    try {
        return t.empty() ? 0 : std::stoll(t);
    } catch (const std::exception&) {
        return 0;
    }
}

// The items of a page, at most its NumeroTotalDeRegistro.
template <class Le>
void Itens(const TResposta& resposta, Le&& le) {
    const xmlNode* objeto = resposta.objeto;
    const long long total = Numero(TextoDe(objeto, "NumeroTotalDeRegistro"));
    long long lidos = 0;
    const xmlNode* itens = Filho(objeto, "Itens");
    // Only elements count towards the total, not the whitespace between them. With a total of 2
    // and three elements, two are read; a missing total reads as 0 and yields no items.
    for (const xmlNode* n = itens ? itens->children : nullptr; n && lidos < total; n = n->next) {
        if (n->type != XML_ELEMENT_NODE)
            continue;
        le(n);
        ++lidos;
    }
}

}  // namespace

std::optional<TProtocolos> LeProtocolos(const TResposta& resposta) {
    const xmlNode* objeto = resposta.objeto;
    const xmlNode* carga = Filho(objeto, "protocoloIntegracaoCarga");
    const xmlNode* pedido = Filho(objeto, "protocoloIntegracaoPedido");
    // A protocol that is present but empty passes this test and comes back as 0.
    if (carga == nullptr || pedido == nullptr)
        return std::nullopt;
    return TProtocolos{Numero(Texto(carga)), Numero(Texto(pedido))};
}

std::string LeTextoObjeto(const TResposta& resposta) {
    return Texto(resposta.objeto);
}

std::string LeSituacaoCarga(const TResposta& resposta) {
    for (const xmlNode* n = resposta.objeto ? resposta.objeto->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE)
            return TextoDe(n, "SituacaoCarga");
    return {};
}

std::vector<TCTeRetorno> LeCTes(const TResposta& resposta) {
    std::vector<TCTeRetorno> ctes;
    Itens(resposta, [&](const xmlNode* n) {
        TCTeRetorno c;
        c.numero = Numero(TextoDe(n, "Numero"));
        c.serie = Numero(TextoDe(n, "Serie"));
        c.chave = TextoDe(n, "Chave");
        c.dataEmissao = TextoDe(n, "DataEmissao");
        c.situacao = TextoDe(n, "SituacaoCTeSefaz");
        c.xml = TextoDe(n, "XML");
        c.pdfBase64 = TextoDe(n, "PDF");
        if (const xmlNode* lista = Filho(n, "ProtocolosDePedidos"))
            for (const xmlNode* p = lista->children; p; p = p->next)
                if (p->type == XML_ELEMENT_NODE)
                    c.protocolosPedidos.push_back(Numero(Texto(p)));
        // The order protocols are kept one per element, so an unreadable one stays in the list as
        // 0.
        ctes.push_back(std::move(c));
    });
    return ctes;
}

std::vector<TMDFeRetorno> LeMDFes(const TResposta& resposta) {
    std::vector<TMDFeRetorno> mdfes;
    Itens(resposta, [&](const xmlNode* n) {
        TMDFeRetorno m;
        m.numero = Numero(TextoDe(n, "Numero"));
        m.serie = Numero(TextoDe(n, "Serie"));
        m.chave = TextoDe(n, "Chave");
        m.dataEmissao = TextoDe(n, "DataEmissao");
        m.status = TextoDe(n, "StatusMDFe");
        m.pdfBase64 = TextoDe(n, "PDF");
        mdfes.push_back(std::move(m));
    });
    return mdfes;
}

TCancelamentoRetorno LeCancelamento(const TResposta& resposta) {
    const xmlNode* o = resposta.objeto;
    // The values are matched by position and must follow the field order of TCancelamentoRetorno.
    return TCancelamentoRetorno{TextoDe(o, "DataCancelamento"), TextoDe(o, "MotivoCancelamento"),
                                TextoDe(o, "MotivoRejeicaoCancelamento"), TextoDe(o, "UsuarioERP"),
                                TextoDe(o, "SituacaoCancelamento")};
}

}  // namespace velta::logistics::multicte
