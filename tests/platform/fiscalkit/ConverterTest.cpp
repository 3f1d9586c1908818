// TX2 to NF-e 4.00 XML: the layout's ids decide the elements, the schema the
// order and the groups; what cannot be placed is an error, never dropped.

#include <gtest/gtest.h>

#include "KitFixture.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/NfeBuilder.h"
#include "platform/fiscalkit/NfeLayout.h"
#include "platform/fiscalkit/SchemaModel.h"
#include "platform/fiscalkit/Tx2.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/rtl/Exceptions.h"

using namespace velta::fiscalkit;
using velta::testing::GoldenTx2;
using velta::testing::Schemas;

namespace {

// A new builder for each call, so no case can see what an earlier conversion left behind.
std::string Convert(const std::string& tx2) {
    NfeBuilder builder(Schemas("nfe_v4_0"));
    return builder.Convert(tx2);
}

// Returns the message to search in. Another kind of exception passes through and fails the test,
// and a conversion that succeeds gives a text that matches none of the expected fragments.
std::string ErrorOf(const std::string& tx2) {
    try {
        Convert(tx2);
    } catch (const velta::rtl::Exception& e) {
        return e.Message();
    }
    return "(no error)";
}

// Changes the first occurrence only. When the text is not there the expectation fails without
// stopping the test, and the check below keeps replace from throwing on npos.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

TEST(AccessKey, DigitAndParts) {
    // The key is 44 digits, the last one a check digit over the other 43. The refused ones differ
    // from this key at the end: digit 7 in place of 6, the digit missing (43 characters), and a
    // letter in its place.
    EXPECT_TRUE(IsValidAccessKey("35240511222333000181550010000001011100001016"));
    EXPECT_TRUE(IsValidAccessKey("41170706117473000150550010000463202612756525"));  // a sample's
    EXPECT_FALSE(IsValidAccessKey("35240511222333000181550010000001011100001017"));
    EXPECT_FALSE(IsValidAccessKey("3524051122233300018155001000000101110000101"));
    EXPECT_FALSE(IsValidAccessKey("3524051122233300018155001000000101110000101X"));
    // The parts are cut by position and keep their leading zeros: 35, 2405, 11222333000181, the
    // model 55, 001, 000000101, the emission form 1, 10000101 and the digit 6.
    const AccessKeyParts p = SplitAccessKey("35240511222333000181550010000001011100001016");
    EXPECT_EQ(p.cUF, "35");
    EXPECT_EQ(p.AAMM, "2405");
    EXPECT_EQ(p.documento, "11222333000181");
    EXPECT_EQ(p.serie, "001");
    EXPECT_EQ(p.nNF, "000000101");
    EXPECT_EQ(p.cNF, "10000101");
}

TEST(Tx2Converter, EveryLayoutFieldNamesAnElementOfTheSchema) {
    SchemaModel model(Schemas("nfe_v4_0") + "leiauteNFe_v4.00.xsd", "TNFe", "infNFe");
    // The layout is a plain range of records between two pointers, and each record's path is
    // followed through the schema tree from the model's root.
    for (const NfeLayoutField* f = NfeFieldsBegin(); f != NfeFieldsEnd(); ++f) {
        // Walk the path; "*" may be any group of the choice that has the leaf.
        std::vector<std::string> parts;
        std::string path = f->path;
        std::size_t from = 0;
        while (from <= path.size()) {
            const std::size_t slash = path.find('/', from);
            parts.push_back(
                path.substr(from, slash == std::string::npos ? std::string::npos : slash - from));
            if (slash == std::string::npos)
                break;
            from = slash + 1;
        }
        // The set of nodes the path may have reached so far. It starts with the root, and a "*"
        // can make it grow to several branches that are followed side by side.
        std::vector<const SchemaNode*> at = {&model.Root()};
        for (const std::string& part : parts) {
            std::vector<const SchemaNode*> next;
            for (const SchemaNode* n : at) {
                // A "*" goes down one level into every child. A named part keeps just the branches
                // that have such a child, and the "@" of an attribute is dropped since Child is
                // asked for the bare name.
                if (part == "*") {
                    next.insert(next.end(), n->children.begin(), n->children.end());
                } else if (const SchemaNode* c = n->Child(part[0] == '@' ? part.substr(1) : part)) {
                    next.push_back(c);
                }
            }
            // Once no branch is left the set stays empty through the remaining parts, which is
            // what the check after the loop sees.
            at = next;
        }
        // Not an ASSERT, so one run lists all the fields whose path leads nowhere.
        EXPECT_FALSE(at.empty()) << f->id << " " << f->path;
    }
}

TEST(Tx2Converter, TwoInvoicesBecomeValidNFeWithTheSchemaOrderAndGroups) {
    const std::string xml = Convert(GoldenTx2("two_invoices.tx2"));
    const std::vector<std::string> notas = SplitElements(xml, "NFe");
    ASSERT_EQ(notas.size(), 2u);
    velta::testing::TempFolder dir;
    for (const std::string& nfe : notas) {
        // Valid but for the signature, which AssinarNota adds.
        const std::string errors =
            velta::testing::SchemaErrors(nfe, Schemas("nfe_v4_0") + "nfe_v4.00.xsd", dir.Path());
        // The validator must complain about the signature, and finding the same position from the
        // front and from the back means that it is mentioned exactly once.
        EXPECT_NE(errors.find("Signature"), std::string::npos) << errors;
        EXPECT_EQ(errors.find("Signature"), errors.rfind("Signature")) << errors;
    }
    const std::string& first = notas[0];
    // The Id is "NFe" followed by the 44 digits of the key.
    EXPECT_NE(
        first.find(
            "<infNFe versao=\"4.00\" Id=\"NFe35240511222333000181550010000001011100001016\">"),
        std::string::npos);
    // The ICMS group follows the CST; PIS and COFINS their CST.
    EXPECT_NE(first.find("<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>"),
              std::string::npos);
    EXPECT_NE(first.find("<PIS><PISAliq><CST>01</CST>"), std::string::npos);
    EXPECT_NE(first.find("<det nItem=\"1\"><prod><cProd>1001</cProd>"), std::string::npos);
    // Billing: the invoice, then one dup per block; the payment part.
    EXPECT_NE(first.find("<cobr><fat><nFat>101</nFat><vOrig>1000.00</vOrig><vDesc>0.00</vDesc>"
                         "<vLiq>1000.00</vLiq></fat><dup><nDup>001</nDup>"),
              std::string::npos);
    // The closing and opening tags side by side show that the second instalment follows the first
    // with no other element between them.
    EXPECT_NE(first.find("</dup><dup><nDup>002</nDup>"), std::string::npos);
    EXPECT_NE(first.find("<pag><detPag><tPag>15</tPag><vPag>1000.00</vPag></detPag></pag>"),
              std::string::npos);
    // The tag spelled otherwise by the builder lands on its id's element.
    EXPECT_NE(first.find("<vFCPSTRet>0</vFCPSTRet>"), std::string::npos);
    // Directives never reach the XML.
    for (const char* d : {"compras@cliente", "AnexaPDF", "Segue em anexo", "impressora"})
        EXPECT_EQ(xml.find(d), std::string::npos) << d;
    // Upper-cased names; CPF recipient; CST 60 with the recipient's ST
    // fields selects ICMSST; an "&" is escaped.
    const std::string& second = notas[1];
    EXPECT_NE(second.find("<dest><CPF>12345678909</CPF>"), std::string::npos);
    EXPECT_NE(second.find("<ICMS><ICMSST><orig>0</orig><CST>60</CST>"), std::string::npos);
    EXPECT_NE(second.find("<PISNT><CST>04</CST></PISNT>"), std::string::npos);
    EXPECT_NE(second.find("VENDA DE MERCADORIA &amp; REVENDA"), std::string::npos);

    // The same text through the parser alone: directives, absent from the XML above, are kept
    // beside their document in the order they were written.
    const auto docs = ParseTx2Nfe(GoldenTx2("two_invoices.tx2"));
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_FALSE(docs[0].ignorarModo);
    EXPECT_TRUE(docs[1].ignorarModo);
    // ASSERT, because the lines below index into the list.
    ASSERT_EQ(docs[0].directives.size(), 5u);
    EXPECT_EQ(docs[0].directives[0].name, "impressora");
    EXPECT_EQ(docs[0].directives[1].value, "compras@cliente.com.br");
}

TEST(Tx2Converter, BadInputIsAnErrorNamingLineFieldOrKey) {
    const std::string tx2 = GoldenTx2("two_invoices.tx2");
    // A label for the failure output, the whole altered TX2 text, and a fragment that the error
    // message has to contain.
    struct Case {
        std::string what;
        std::string text;
        std::string expected;
    };
    // Each case spoils one thing in a text that otherwise converts, so the message can be traced
    // to that change. For example nNF goes from 101 to 109 while the key still carries 000000101,
    // and the CEP loses its eighth digit, which is left for the schema to refuse.
    const Case cases[] = {
        {"block without its closing line", tx2.substr(0, tx2.find("SALVAR\nINCLUIR")),
         "linha 2: INCLUIR sem SALVAR"},
        {"item block left open",
         Replace(tx2,
                 "SALVARITEM\nINCLUIRPARTE=YA\nTPAG_YA02=01\nVPAG_YA03=250.00\nSALVARPARTE=YA\n",
                 ""),
         "SALVAR com o grupo aberto"},
        {"unknown field", Replace(tx2, "cEAN_I03=SEM GTIN", "cEAN_I99=SEM GTIN"),
         "campo cEAN_I99: campo desconhecido"},
        {"field without id", Replace(tx2, "cEAN_I03=SEM GTIN", "cEAN=SEM GTIN"),
         "campo desconhecido cEAN"},
        {"tag of another id", Replace(tx2, "cEAN_I03=SEM GTIN", "cProd_I03=SEM GTIN"),
         "o campo I03 do leiaute é cEAN"},
        {"item field outside its item", Replace(tx2, "infCpl_Z03=", "cProd_I02=9\ninfCpl_Z03="),
         "não pertence ao grupo"},
        {"repeated field", Replace(tx2, "xFant_C04=VELTA", "xFant_C04=VELTA\nxFant_C04=OUTRA"),
         "xFant_C04: campo repetido"},
        {"no ICMS group takes the CST", Replace(tx2, "CST_N12=00", "CST_N12=07"),
         "nenhum grupo de ICMS"},
        {"key digit",
         Replace(tx2, "NFe35240511222333000181550010000001011100001016",
                 "NFe35240511222333000181550010000001011100001017"),
         "dígito verificador inválido (esperado 6)"},
        {"key and number disagree", Replace(tx2, "nNF_B08=101", "nNF_B08=109"),
         "não confere com o campo nNF"},
        {"schema rejects a value", Replace(tx2, "CEP_C13=01001000", "CEP_C13=0100100"),
         "rejeitada pelo esquema"},
    };
    // The conversion in the streamed part runs again only when the expectation fails, to show the
    // message that came instead.
    for (const Case& c : cases)
        EXPECT_NE(ErrorOf(c.text).find(c.expected), std::string::npos)
            << c.what << ": " << ErrorOf(c.text);
}

// The converter writes its tree itself: the text must be the one libxml2's
// serializer gives, escapes and character references included.
TEST(Tx2Converter, ABuiltTreeIsWrittenAsLibxml2WritesIt) {
    // Every text is used both as an attribute and as element content, because the escapes differ:
    // a line feed or a quote is written as a reference in an attribute and as it stands in
    // content, while a carriage return is a reference in both.
    const char* const texts[] = {
        "PLAIN 1.00",        "AÇOUGUE SÃO JOÃO — nº 5 ½ €",         "<a & b> \"q\" 'x'",
        "line\r\nnext\ttab", "emoji \xF0\x9F\x98\x80 and DEL \x7F", "",
    };
    for (const char* text : texts) {
        XmlDocument doc;
        // With a dictionary on the document libxml2 interns the element names in it instead of
        // copying each one. It has to be set before the first node is made, and is released with
        // the document.
        doc.get()->dict = xmlDictCreate();
        xmlNode* root =
            xmlNewDocNode(doc.get(), nullptr, reinterpret_cast<const xmlChar*>("NFe"), nullptr);
        // A null prefix declares the default namespace. Declaring it does not put the root into
        // it, hence the xmlSetNs that follows.
        xmlNs* ns = xmlNewNs(root, reinterpret_cast<const xmlChar*>("urn:x"), nullptr);
        xmlSetNs(root, ns);
        xmlDocSetRootElement(doc.get(), root);
        const auto* value = reinterpret_cast<const xmlChar*>(text);
        xmlNode* inf = xmlNewChild(root, ns, reinterpret_cast<const xmlChar*>("infNFe"), nullptr);
        xmlNewProp(inf, reinterpret_cast<const xmlChar*>("Id"), value);
        // xmlNewTextChild takes the value as raw text. xmlNewChild would read an "&" in it as the
        // start of an entity reference, so it is used here only for elements without content.
        xmlNewTextChild(inf, ns, reinterpret_cast<const xmlChar*>("xNome"), value);
        xmlNewChild(inf, ns, reinterpret_cast<const xmlChar*>("vazio"), nullptr);
        EXPECT_EQ(SerializeBuilt(doc.get(), root), Serialize(doc.get(), root)) << text;
        // A node it does not write itself: the serializer writes the tree.
        xmlAddChild(inf, xmlNewDocComment(doc.get(), reinterpret_cast<const xmlChar*>("c")));
        // The text must stay the same when the general serializer takes over, so callers cannot
        // tell which of the two wrote it.
        EXPECT_EQ(SerializeBuilt(doc.get(), root), Serialize(doc.get(), root)) << text;
    }
    // A converted invoice with accents and escapes: its text is its tree's.
    std::string tx2 = GoldenTx2("two_invoices.tx2");
    // An accent, an ampersand, angle brackets and quotes now go through the whole conversion, not
    // just through a tree built by hand.
    tx2 = Replace(tx2, "xMun_C11=SAO PAULO", "xMun_C11=SÃO PAULO");
    tx2 = Replace(tx2, "xFant_C04=VELTA", "xFant_C04=AÇOUGUE & CIA <VELTA> \"1\"");
    NfeBuilder builder(Schemas("nfe_v4_0"));
    const std::vector<Tx2Document> docs = ParseTx2Nfe(tx2);
    ASSERT_FALSE(docs.empty());
    // Starts out without a document; ConvertDocument fills it, which lets the returned text be
    // compared with a serialization of the very tree it came from.
    XmlDocument tree(nullptr);
    const std::string text = builder.ConvertDocument(docs[0], tree);
    EXPECT_EQ(text, Serialize(tree.get(), tree.Root()));
    // Accented letters are written as UTF-8, not as character references.
    EXPECT_NE(text.find("<xMun>SÃO PAULO</xMun>"), std::string::npos) << text;
}
