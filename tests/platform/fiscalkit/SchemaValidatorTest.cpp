// Schema validation in a long-running program (the document server): many
// refused documents leave memory where it was.

#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <malloc.h>

#include <string>

#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/SchemaValidator.h"
#include "platform/rtl/Exceptions.h"
#include "support/fiscal/TestPki.h"

using velta::fiscalkit::SchemaValidator;

namespace {

std::size_t InUse() {
    return mallinfo2().uordblks;
}

xmlNode* Find(xmlNode* node, const std::string& name) {
    for (; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_NODE && name == reinterpret_cast<const char*>(node->name))
            return node;
        if (xmlNode* found = Find(node->children, name))
            return found;
    }
    return nullptr;
}

}  // namespace

TEST(SchemaValidator, TenThousandRefusedDocumentsLeaveMemoryFlat) {
    const SchemaValidator validator(std::string(VELTA_DATA_DIR) +
                                    "/fiscal/schemas/nfe_v4_0/procNFe_v4.00.xsd");
    std::string nfe = velta::testing::ReadFileText(
        std::string(VELTA_DATA_DIR) +
        "/fiscal/samples/35180834128745000152550010000474281920007498-nfe.xml");
    ASSERT_EQ(validator.Validate(std::string_view(nfe)).size(), 0u);
    // Refused: a state code that is no code, a missing element, text that
    // is no XML, and a document type declaration.
    std::string codigo = nfe;
    codigo.replace(codigo.find("<cUF>35</cUF>"), 13, "<cUF>XX</cUF>");
    std::string semEmit = nfe;
    semEmit.erase(semEmit.find("<emit>"), semEmit.find("</emit>") + 7 - semEmit.find("<emit>"));
    const std::string refused[] = {codigo, semEmit, nfe.substr(0, nfe.size() / 2),
                                   "<!DOCTYPE nfeProc [<!ENTITY a \"x\">]><nfeProc>&a;</nfeProc>"};
    for (const std::string& r : refused)
        ASSERT_FALSE(validator.Validate(std::string_view(r)).empty());
    auto lote = [&](int n) {
        for (int i = 0; i < n; ++i)
            (void)validator.Validate(std::string_view(refused[i % 4]));
    };
    lote(200);
    malloc_trim(0);
    const std::size_t antes = InUse();
    lote(10000);
    malloc_trim(0);
    const std::size_t depois = InUse();
    // The allocator keeps some freed memory counted as in use; a leak of
    // 100 bytes per document would pass 1 MB (a parser's dictionary lost
    // per document is 14 MB).
    EXPECT_LT(depois, antes + 1024 * 1024) << antes << " -> " << depois;
}

// A document built node by node is never checked by a parser: text that is
// no XML text (bytes that are no UTF-8, a control character of a TX2 field)
// is refused naming its element and why, and refusing it many times leaves
// memory where it was.
TEST(SchemaValidator, TextThatIsNoXmlTextIsRefusedByElementAndLeavesMemoryFlat) {
    const SchemaValidator validator(std::string(VELTA_DATA_DIR) +
                                    "/fiscal/schemas/nfe_v4_0/nfe_v4.00.xsd");
    std::string tx2 =
        velta::testing::ReadFileText(std::string(VELTA_FISCALKIT_GOLDEN) + "/two_invoices.tx2");
    tx2 = tx2.substr(0, tx2.find("SALVAR\nINCLUIR") + 7);
    const velta::fiscalkit::NfeBuilder builder(velta::fiscalkit::NfeSchemaFolder(""));
    const std::string nfe = builder.Convert(tx2);
    const std::string utf8 = "texto que não é UTF-8 válido";
    struct Caso {
        std::string elemento;
        std::string texto;  // the element's new text; of infNFe, its Id
        std::string motivo;
    };
    const Caso casos[] = {
        {"cMunFG",
         "\xff"
         "550308",
         utf8},
        {"cMunFG", "\xcd", utf8},
        {"xNome", "FRIGORIFICO \xcd\xc0 LTDA", utf8},
        {"xNome", "FRIGORIFICO \x01 LTDA", "caractere U+0001 que o XML não admite"},
        {"xNome", "SEM \x18VX", "caractere U+0018 que o XML não admite"},
        {"infNFe", "NFe\xff", utf8},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto);
        xmlDoc* doc = xmlReadMemory(nfe.data(), static_cast<int>(nfe.size()), nullptr, nullptr, 0);
        ASSERT_NE(doc, nullptr);
        xmlNode* alvo = Find(xmlDocGetRootElement(doc), caso.elemento);
        ASSERT_NE(alvo, nullptr);
        const auto* texto = reinterpret_cast<const xmlChar*>(caso.texto.c_str());
        if (caso.elemento == "infNFe")
            xmlSetProp(alvo, reinterpret_cast<const xmlChar*>("Id"), texto);
        else
            xmlNodeSetContent(alvo, texto);
        const auto erros = validator.Validate(doc);
        ASSERT_EQ(erros.size(), 1u);
        EXPECT_EQ(erros[0].message, "Elemento '" + caso.elemento + "': " + caso.motivo);
        auto lote = [&](int n) {
            for (int i = 0; i < n; ++i)
                (void)validator.Validate(doc);
        };
        lote(200);
        malloc_trim(0);
        const std::size_t antes = InUse();
        lote(10000);
        malloc_trim(0);
        // 72 bytes lost per document would be 720 KB.
        EXPECT_LT(InUse(), antes + 64 * 1024) << antes << " -> " << InUse();
        xmlFreeDoc(doc);
    }
    // Through the kit's builder, as a TX2 field brings it.
    std::string campo = tx2;
    campo.replace(campo.find("cMunFG_B12=3550308"), 18,
                  "cMunFG_B12=\xff"
                  "550308");
    try {
        (void)builder.Convert(campo);
        ADD_FAILURE() << "a field that is no UTF-8 was accepted";
    } catch (const velta::rtl::Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Elemento 'cMunFG': " + utf8), std::string::npos)
            << e.what();
    }
}
