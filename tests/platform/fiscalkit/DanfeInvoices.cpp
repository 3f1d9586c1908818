/*
 * Builds the text of an authorised NF-e from a small spec, with no clock and no randomness, so the
 * same spec gives the same text and pages can be compared with stored ones. DanfeKey makes the
 * access key, which DanfeXml puts in the invoice's Id, its check digit field and the protocol.
 * Items are computed first in whole cents and summed, and the totals, instalments and payment are
 * derived from those sums, so the sections agree with each other. Sections are built as separate
 * strings and joined at the end in the order of the NF-e layout.
 */
#include "DanfeInvoices.h"

#include <cstdio>
#include <vector>

#include "platform/fiscalkit/AccessKey.h"

namespace velta::testing {

namespace {

// Used in the access key and in the issuer's section, which have to name the same CNPJ.
constexpr const char* kIssuer = "12345678000195";

// Cents as "1234.56".
std::string Money(long long cents) {
    char b[32];
    // For amounts of zero or more: 5 gives "0.05" and 123456 gives "1234.56".
    std::snprintf(b, sizeof b, "%lld.%02lld", cents / 100, cents % 100);
    return b;
}

// The value is not escaped, so it must already be valid XML content.
std::string Tag(const std::string& name, const std::string& value) {
    return "<" + name + ">" + value + "</" + name + ">";
}

// Short and long names mixed, so that rows of different heights can occur. Items take them in turn
// by number modulo seven: item 1 gets the second name, item 7 the first.
const std::vector<std::string> kProducts = {
    "CARNE BOVINA DIANTEIRO RESFRIADA",
    "CONTRA FILE BOVINO RESFRIADO EMBALADO A VACUO CAIXA 20 KG SIF 1234",
    "PICANHA BOVINA CONGELADA",
    "COSTELA BOVINA JANELA RESFRIADA EM PECA INTEIRA PARA ACOUGUE E SUPERMERCADO",
    "FIGADO BOVINO CONGELADO",
    "MIUDOS BOVINOS CONGELADOS",
    "ACEM BOVINO RESFRIADO",
};

}  // namespace

std::string DanfeKey(const DanfeInvoice& s) {
    // Padded to nine digits, "4821" to "000004821". More than nine digits would make the unsigned
    // subtraction wrap round.
    std::string nNF = std::string(9 - s.nNF.size(), '0') + s.nNF;
    // 43 digits: state 35, year and month 2612, the CNPJ, model 55, series 001, number, emission
    // form and code. The fixed ones repeat what the identification section in DanfeXml says, so a
    // change there needs one here.
    std::string first =
        "35"
        "2612" +
        std::string(kIssuer) +
        "55"
        "001" +
        nNF + s.tpEmis + s.cNF;
    return first + velta::fiscalkit::AccessKeyDigit(first);
}

std::string DanfeXml(const DanfeInvoice& s) {
    const std::string key = DanfeKey(s);
    std::string dets;
    long long vProd = 0, vICMS = 0, vIPI = 0;
    // Items are numbered from 1. Item 1 weighs 12500 + 37125 = 49625 grams and costs 1845 + 113 =
    // 1958 cents per kg. Its total is (49625 * 1958 + 500) / 1000 = 97166 cents, and its ICMS at
    // 12% is 11660 cents.
    for (int i = 1; i <= s.items; ++i) {
        // Weight in grams (four decimals of kg) and price per kg in cents.
        const long long grams = 12500 + 37125LL * i % 913000;
        const long long price = 1845 + 113LL * (i % 9);
        // Grams times cents per kg is a thousand times too large; adding 500 first rounds half up
        // in integers, with no floating point involved.
        const long long total = (grams * price + 500) / 1000;
        const long long icms = (total * 12 + 50) / 100;
        vProd += total, vICMS += icms;
        char qty[32];
        // Three digits of grams and a fixed zero make the four decimals: 49625 gives "49.6250".
        std::snprintf(qty, sizeof qty, "%lld.%03lld0", grams / 1000, grams % 1000);
        // The unit price gets eight more zeros, ten decimals in all, such as "19.5800000000".
        // Commercial and taxable unit are both KG, so the two quantities are equal.
        std::string prod = Tag("cProd", std::to_string(10000 + i)) + "<cEAN>SEM GTIN</cEAN>" +
                           Tag("xProd", kProducts[static_cast<std::size_t>(i) % kProducts.size()]) +
                           Tag("NCM", i % 3 ? "02013000" : "02062200") + Tag("CFOP", "5101") +
                           Tag("uCom", "KG") + Tag("qCom", qty) +
                           Tag("vUnCom", Money(price) + "00000000") + Tag("vProd", Money(total)) +
                           "<cEANTrib>SEM GTIN</cEANTrib>" + Tag("uTrib", "KG") +
                           Tag("qTrib", qty) + Tag("vUnTrib", Money(price)) + Tag("indTot", "1");
        // The approximate tax is 15% cut to the cent, unlike the ICMS, which is rounded.
        std::string imposto = Tag("vTotTrib", Money(total * 15 / 100)) +
                              "<ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC>" +
                              Tag("vBC", Money(total)) + "<pICMS>12.0000</pICMS>" +
                              Tag("vICMS", Money(icms)) + "</ICMS00></ICMS>";
        // Items 5, 10, 15 and so on also carry IPI at 5%. The default six items therefore have one
        // such row, and the others have no IPI group at all.
        if (i % 5 == 0) {
            const long long ipi = (total * 5 + 50) / 100;
            vIPI += ipi;
            imposto += "<IPI><cEnq>999</cEnq><IPITrib><CST>50</CST>" + Tag("vBC", Money(total)) +
                       "<pIPI>5.0000</pIPI>" + Tag("vIPI", Money(ipi)) + "</IPITrib></IPI>";
        }
        // Items 3, 10, 17 and so on get a line of additional information under the product.
        dets += "<det nItem=\"" + std::to_string(i) + "\"><prod>" + prod + "</prod><imposto>" +
                imposto + "</imposto>" +
                (i % 7 == 3 ? Tag("infAdProd", "LOTE " + std::to_string(2600 + i) +
                                                   " - ABATE 10/12/2026 - VALIDADE 10/03/2027")
                            : "") +
                "</det>";
    }
    // IPI is added on top of the products. ICMS is not, being part of the price, and the other
    // amounts that could change the total are written as 0.00 below.
    const long long vNF = vProd + vIPI;
    std::string cobr = "<cobr><fat><nFat>" + s.nNF + "</nFat>" + Tag("vOrig", Money(vNF)) +
                       "<vDesc>0.00</vDesc>" + Tag("vLiq", Money(vNF)) + "</fat>";
    long long left = vNF;
    for (int d = 1; d <= s.instalments; ++d) {
        // The last instalment takes what is left after the integer division, so the parts add up
        // to the total: 1000 cents in three are 333, 333 and 334. With no instalments the loop,
        // and so the division, is not reached.
        const long long part = d == s.instalments ? left : vNF / s.instalments;
        left -= part;
        char n[16], due[16];
        std::snprintf(n, sizeof n, "%03d", d);
        // One month after another in 2027; from the thirteenth on they all fall in December, which
        // keeps the date valid.
        std::snprintf(due, sizeof due, "2027-%02d-14", d > 12 ? 12 : d);
        cobr += "<dup>" + Tag("nDup", n) + Tag("dVenc", due) + Tag("vDup", Money(part)) + "</dup>";
    }
    cobr += "</cobr>";
    // The check digit is the key's 44th character. An emission form other than "1" adds the time
    // and the reason of the contingency.
    const std::string ide =
        "<ide><cUF>35</cUF>" + Tag("cNF", s.cNF) +
        "<natOp>VENDA DE PRODUCAO DO ESTABELECIMENTO</natOp><mod>55</mod><serie>1</serie>" +
        Tag("nNF", s.nNF) +
        "<dhEmi>2026-12-14T08:15:30-03:00</dhEmi><dhSaiEnt>2026-12-14T10:05:00-03:00</dhSaiEnt>"
        "<tpNF>1</tpNF><idDest>1</idDest><cMunFG>3550308</cMunFG><tpImp>1</tpImp>" +
        Tag("tpEmis", s.tpEmis) + Tag("cDV", key.substr(43)) + Tag("tpAmb", s.tpAmb) +
        "<finNFe>1</finNFe><indFinal>0</indFinal><indPres>1</indPres><procEmi>0</procEmi>"
        "<verProc>VELTA 1.0</verProc>" +
        (s.tpEmis != "1" ? "<dhCont>2026-12-14T07:50:00-03:00</dhCont><xJust>SEM COMUNICACAO "
                           "COM A SEFAZ AUTORIZADORA DESDE AS 07:45</xJust>"
                         : "") +
        "</ide>";
    // The issqn switch adds the municipal registration and the CNAE here and the ISSQN totals
    // further down.
    const std::string emit =
        "<emit>" + Tag("CNPJ", kIssuer) +
        "<xNome>FRIGORIFICO VALE VERDE ALIMENTOS LTDA</xNome><xFant>VALE VERDE</xFant>"
        "<enderEmit><xLgr>RODOVIA SP 310</xLgr><nro>KM 152</nro><xCpl>GALPAO 2</xCpl>"
        "<xBairro>DISTRITO INDUSTRIAL</xBairro><cMun>3550308</cMun><xMun>SAO PAULO</xMun>"
        "<UF>SP</UF><CEP>01310930</CEP><cPais>1058</cPais><xPais>BRASIL</xPais>"
        "<fone>01132145678</fone></enderEmit><IE>110042490114</IE><IEST>0623079042</IEST>" +
        (s.issqn ? "<IM>4567890</IM><CNAE>1011201</CNAE>" : "") + "<CRT>3</CRT></emit>";
    const std::string dest =
        "<dest><CNPJ>33445566000186</CNPJ><xNome>SUPERMERCADOS BOA COMPRA LTDA</xNome>"
        "<enderDest><xLgr>AVENIDA DAS NACOES</xLgr><nro>1500</nro><xBairro>CENTRO</xBairro>"
        "<cMun>3509502</cMun><xMun>CAMPINAS</xMun><UF>SP</UF><CEP>13015100</CEP>"
        "<cPais>1058</cPais><xPais>BRASIL</xPais><fone>1932517788</fone></enderDest>"
        "<indIEDest>1</indIEDest><IE>244123456119</IE></dest>";
    // The ICMS base equals the sum of the products because each item is taxed on its full total.
    const std::string total =
        "<total><ICMSTot>" + Tag("vBC", Money(vProd)) + Tag("vICMS", Money(vICMS)) +
        "<vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>"
        "<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>" +
        Tag("vProd", Money(vProd)) +
        "<vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII>" +
        Tag("vIPI", Money(vIPI)) +
        "<vIPIDevol>0.00</vIPIDevol><vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>" +
        Tag("vNF", Money(vNF)) + Tag("vTotTrib", Money(vProd * 15 / 100)) + "</ICMSTot>" +
        (s.issqn ? "<ISSQNtot><vServ>350.00</vServ><vBC>350.00</vBC><vISS>17.50</vISS>"
                   "<dCompet>2026-12-14</dCompet></ISSQNtot>"
                 : "") +
        "</total>";
    // Two volume groups, the second without numbering and with a zero net weight.
    const std::string transp =
        "<transp><modFrete>0</modFrete><transporta><CNPJ>98765432000198</CNPJ>"
        "<xNome>TRANSPORTES FRIO SUL LTDA</xNome><IE>111222333444</IE>"
        "<xEnder>RUA DOS CAMINHOES, 45</xEnder><xMun>JUNDIAI</xMun><UF>SP</UF></transporta>"
        "<veicTransp><placa>ABC1D23</placa><UF>SP</UF><RNTC>045123789</RNTC></veicTransp>"
        "<vol><qVol>42</qVol><esp>CAIXA</esp><marca>VALE VERDE</marca><nVol>1-42</nVol>"
        "<pesoL>840.500</pesoL><pesoB>882.750</pesoB></vol>"
        "<vol><qVol>3</qVol><esp>PALLET</esp><marca>VALE VERDE</marca>"
        "<pesoL>0.000</pesoL><pesoB>75.000</pesoB></vol></transp>";
    // extraInfo is appended with nothing between, so it should begin with its own space, and it is
    // not escaped.
    const std::string infAdic =
        "<infAdic><infAdFisco>ICMS RECOLHIDO CONFORME ART. 52 DO RICMS/SP</infAdFisco>"
        "<infCpl>PEDIDO 778812 - ROMANEIO 5531. PRODUTO INSPECIONADO PELO SIF 1234. "
        "MANTER REFRIGERADO ENTRE 0 E 4 GRAUS CELSIUS." +
        s.extraInfo + "</infCpl></infAdic>";
    const std::string pag =
        "<pag><detPag><tPag>15</tPag>" + Tag("vPag", Money(vNF)) + "</detPag></pag>";
    // The protocol is written for every emission form, contingency included, and its environment
    // is the same tpAmb as in the invoice. There is no signature.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\"><NFe>"
           "<infNFe Id=\"NFe" +
           key + "\" versao=\"4.00\">" + ide + emit + dest + dets + total + transp + cobr + pag +
           infAdic + "</infNFe></NFe><protNFe versao=\"4.00\"><infProt><tpAmb>" + s.tpAmb +
           "</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>" + Tag("chNFe", key) +
           "<dhRecbto>2026-12-14T08:16:02-03:00</dhRecbto><nProt>135260001234567</nProt>"
           "<digVal>k3Yh1m3nq5v1dW9QH0sP6kQm2xU=</digVal><cStat>100</cStat>"
           "<xMotivo>Autorizado o uso da NF-e</xMotivo></infProt></protNFe></nfeProc>";
}

}  // namespace velta::testing
