// The document readers of an item's taxes: the ICMS group chosen by its
// filled CST or CSOSN (the origin before the CST of the normal groups), the
// groups the readers skip, members emptied between items, IPI, PIS, COFINS
// and the CT-e's ICMS; decimal texts through the decimal comma.

#include <gtest/gtest.h>

#include "inbound/xml_import/ImpostosItemXml.h"
#include "inbound/xml_import/LeitorXml.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using namespace velta::inbound;

namespace {

// Wraps the group in an ICMS root and reads it over `t`, taken by value: a fresh struct by
// default, or the previous item's members to see what the reader leaves of them.
TImpostosLinha LeIcms(const std::string& grupo, TImpostosLinha t = {}) {
    const TDocumentoXml doc("<ICMS>" + grupo + "</ICMS>");
    LeIcmsNFe(doc.Raiz(), t);
    return t;
}

// One ICMS group and what it must give. Values are compared as text, so "12.00" and "7" keep the
// decimals of the document, and "" means an empty member.
struct CasoIcms {
    const char* grupo;
    const char* cst;
    const char* aliquota;
    const char* base;
    const char* valor;
    const char* reducao;
    const char* valorST;
};

// Normal groups join origin and CST: 1 and 20 give "120", 2 and 60 give "260". Groups with a CSOSN
// give that code alone, so origin 0 with 101 is "101".
TEST(LeitoresImpostos, TheNfeIcmsGroupGivesItsCodeAndValues) {
    for (const CasoIcms& c : {
             // Some members come from differently named elements: in ICMS40 the value is
             // vICMSDeson (3.10), in ICMSSN101 the rate is pCredSN and the value vCredICMSSN. In
             // ICMS60 the vBCSTRet reaches none of the members checked.
             CasoIcms{"<ICMS00><orig>0</orig><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS>"
                      "<vICMS>12.00</vICMS></ICMS00>",
                      "000", "12.00", "100.00", "12.00", "", ""},
             CasoIcms{"<ICMS20><orig>1</orig><CST>20</CST><pRedBC>33.33</pRedBC><vBC>66.67</vBC>"
                      "<pICMS>18.00</pICMS><vICMS>12.00</vICMS></ICMS20>",
                      "120", "18.00", "66.67", "12.00", "33.33", ""},
             CasoIcms{"<ICMS10><orig>0</orig><CST>10</CST><vBC>10</vBC><pICMS>7</pICMS>"
                      "<vICMS>0.70</vICMS><vBCST>15</vBCST><pICMSST>18</pICMSST>"
                      "<vICMSST>2.00</vICMSST></ICMS10>",
                      "010", "7", "10", "0.70", "", "2.00"},
             CasoIcms{"<ICMS40><orig>0</orig><CST>41</CST><vICMSDeson>3.10</vICMSDeson></ICMS40>",
                      "041", "", "", "3.10", "", ""},
             CasoIcms{"<ICMS60><orig>2</orig><CST>60</CST><vBCSTRet>1</vBCSTRet></ICMS60>", "260",
                      "", "", "", "", ""},
             CasoIcms{"<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>2.56</pCredSN>"
                      "<vCredICMSSN>2.17</vCredICMSSN></ICMSSN101>",
                      "101", "2.56", "", "2.17", "", ""},
             CasoIcms{"<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>", "400", "", "", "",
                      "", ""},
             CasoIcms{"<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBC>5</vBC><pICMS>4</pICMS>"
                      "<vICMS>0.20</vICMS></ICMSSN900>",
                      "900", "4", "5", "0.20", "", ""},
             // Groups the reader does not take: everything empty.
             CasoIcms{"<ICMSPart><orig>0</orig><CST>10</CST><vBC>1</vBC></ICMSPart>", "", "", "",
                      "", "", ""},
             CasoIcms{"<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>1</vBCSTRet></ICMSST>", "", "",
                      "", "", "", ""},
         }) {
        SCOPED_TRACE(c.grupo);
        const TImpostosLinha t = LeIcms(c.grupo);
        EXPECT_EQ(t.CstICMS, c.cst);
        EXPECT_EQ(t.AliquotaICMS, c.aliquota);
        EXPECT_EQ(t.BaseICMS, c.base);
        EXPECT_EQ(t.ValorICMS, c.valor);
        EXPECT_EQ(t.AliquotaICMSReducao, c.reducao);
        EXPECT_EQ(t.ValorICMSST, c.valorST);
    }
}

TEST(LeitoresImpostos, AnItemInIcms00AfterOneInIcms20HasNoReduction) {
    TImpostosLinha t = LeIcms(
        "<ICMS20><orig>0</orig><CST>20</CST><pRedBC>10</pRedBC><vBC>9</vBC><pICMS>12</pICMS>"
        "<vICMS>1.08</vICMS></ICMS20>");
    // Without a reduction from the first item, the final check would pass even if the reader
    // emptied nothing.
    ASSERT_EQ(t.AliquotaICMSReducao, "10");
    t = LeIcms(
        "<ICMS00><orig>0</orig><CST>00</CST><vBC>9</vBC><pICMS>12</pICMS>"
        "<vICMS>1.08</vICMS></ICMS00>",
        t);
    EXPECT_EQ(t.AliquotaICMSReducao, "");
}

TEST(LeitoresImpostos, IpiPisAndCofinsTakeTheFirstFilledGroup) {
    const TDocumentoXml doc(
        "<imposto><IPI><cEnq>999</cEnq><IPITrib><CST>50</CST><vBC>100.00</vBC><pIPI>5.00</pIPI>"
        "<vIPI>5.00</vIPI></IPITrib></IPI>"
        "<PIS><PISNT><CST>06</CST></PISNT></PIS>"
        "<COFINS><COFINSQtde><CST>03</CST><qBCProd>2</qBCProd><vAliqProd>1</vAliqProd>"
        "<vCOFINS>2.00</vCOFINS></COFINSQtde></COFINS></imposto>");
    TImpostosLinha t;
    // Plays a leftover: PISNT has only a CST, so LePis must empty the base although the document
    // gives no new one.
    t.BasePIS = "resto do item anterior";
    LeIpi(doc.Raiz().No("IPI"), t);
    LePis(doc.Raiz().No("PIS"), t);
    LeCofins(doc.Raiz().No("COFINS"), t);
    EXPECT_EQ(t.CstIPI, "50");
    EXPECT_EQ(t.AliquotaIPI, "5.00");
    EXPECT_EQ(t.ValorIPI, "5.00");
    EXPECT_EQ(t.CstPIS, "06");
    EXPECT_EQ(t.BasePIS, "");
    EXPECT_EQ(t.CstCOFINS, "03");
    EXPECT_EQ(t.ValorCOFINS, "2.00");
    // The quantity group has no vBC, and its qBCProd of 2 is not taken as the base.
    EXPECT_EQ(t.BaseCOFINS, "");
    const TDocumentoXml nt("<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>");
    // Reads into the same struct: the IPINT group replaces "50" by "53" and clears the 5.00 left
    // by IPITrib.
    LeIpi(nt.Raiz(), t);
    EXPECT_EQ(t.CstIPI, "53");
    EXPECT_EQ(t.ValorIPI, "");
}

TEST(LeitoresImpostos, TheCteIcmsReaderKnowsItsFiveGroups) {
    TImpostosLinha t;
    const TDocumentoXml icms90(
        "<ICMS><ICMS90><CST>90</CST><pRedBC>20</pRedBC><vBC>80</vBC><pICMS>12</pICMS>"
        "<vICMS>9.60</vICMS><vCred>1.00</vCred></ICMS90></ICMS>");
    // Here the CST comes without an origin digit, and ICMS90 fills the ST members with other
    // values: the reduction 20 in AliquotaICMSST, the base 80 in BaseICMSST, the credit 1.00 in
    // ValorICMSST.
    LeIcmsCTe(icms90.Raiz(), t);
    EXPECT_EQ(t.CstICMS, "90");
    EXPECT_EQ(t.AliquotaICMSST, "20");
    EXPECT_EQ(t.BaseICMSST, "80");
    EXPECT_EQ(t.ValorICMSST, "1.00");
    const TDocumentoXml outra(
        "<ICMS><ICMSOutraUF><CST>90</CST><vBCOutraUF>1</vBCOutraUF>"
        "</ICMSOutraUF></ICMS>");
    // The ICMSOutraUF group is not taken, and the "90" of the previous read must not survive it.
    LeIcmsCTe(outra.Raiz(), t);
    EXPECT_EQ(t.CstICMS, "");
    EXPECT_EQ(t.BaseICMS, "");
}

// An amount's text goes straight into exact money: 0.1 + 0.2 is 0.30, and
// a fifth decimal is rounded once, a half to the even neighbour.
TEST(LeitoresImpostos, AnAmountsTextIsReadExact) {
    // Raw counts ten-thousandths, so 1234.56 is 12345600. 0.12345 lies halfway between 1234 and
    // 1235 and goes to the even 1234, 0.12355 to 1236; in 0.123450001 the later digits put it
    // above the half, hence 1235.
    struct Caso {
        const char* texto;
        std::int64_t dezMilesimos;
    } casos[] = {
        {"1234.56", 12345600},
        {"0.10", 1000},
        {"0.2", 2000},
        {"999.80", 9998000},
        {"-3.5", -35000},
        {" 7 ", 70000},
        {"", 0},
        {"0.12345", 1234},
        {"0.12355", 1236},
        {"0.123450001", 1235},
        {"33.33333333", 333333},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(MoedaXml(c.texto).Raw(), c.dezMilesimos) << c.texto;
    EXPECT_EQ(MoedaXml("0.1") + MoedaXml("0.2"), MoedaXml("0.30"));
    EXPECT_EQ(MoedaXml("1000.10") - MoedaXml("0.30"), rtl::Currency::FromCents(99980));
    // Empty text reads as 0 and outer spaces are dropped, but a comma, a second point, a lone sign
    // or point, an exponent or a number too large for the type raises.
    for (const char* ruim : {"1,5", "abc", "1.2.3", "-", ".", "1e5", "99999999999999999999.00"})
        EXPECT_THROW(MoedaXml(ruim), rtl::EConvertError) << ruim;
}

TEST(LeitoresImpostos, PathsDecimalsAndParseErrors) {
    const TDocumentoXml doc("<a><b><c>1.5</c></b><b><c>2</c></b></a>");
    // The path takes the first match, 1.5 and not 2; a missing step, first or last, gives an empty
    // text instead of an error.
    EXPECT_EQ(doc.Raiz().Texto("b/c"), "1.5");
    EXPECT_EQ(doc.Raiz().Texto("b/x"), "");
    EXPECT_EQ(doc.Raiz().Texto("x/y/z"), "");
    EXPECT_EQ(doc.Raiz().Filhos("b").size(), 2u);
    EXPECT_DOUBLE_EQ(NumeroXml("1234.56"), 1234.56);
    EXPECT_DOUBLE_EQ(NumeroXml(""), 0);
    try {
        TDocumentoXml("<a><b></a>");
        ADD_FAILURE();
    } catch (const rtl::Exception& e) {
        // Only the position is checked: the mismatched tag is on the first line, and the message
        // must say so.
        EXPECT_NE(std::string(e.what()).find("linha 1"), std::string::npos) << e.what();
    }
}

TEST(LeitoresImpostos, AnElementsTextIsAllTheTextBelowIt) {
    // Child elements add their text in document order (1, 2 and 3 give "123"), CDATA is taken
    // literally, entities are decoded and comments add nothing.
    const std::pair<const char*, const char*> casos[] = {
        {"<a><c>1.5</c></a>", "1.5"},         {"<a><c/></a>", ""},
        {"<a><c>A &amp; B</c></a>", "A & B"}, {"<a><c><![CDATA[<x>]]></c></a>", "<x>"},
        {"<a><c>1<d>2</d>3</c></a>", "123"},  {"<a><c><!-- nota -->7</c></a>", "7"},
    };
    for (const auto& [xml, texto] : casos)
        EXPECT_EQ(TDocumentoXml(xml).Raiz().Texto("c"), texto) << xml;
}

}  // namespace
