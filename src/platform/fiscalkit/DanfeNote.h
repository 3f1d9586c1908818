#pragma once

// What the DANFE prints of one NF-e, read from its XML and written as the
// form shows it (the masks and decimals of DanfeFormat).

#include <string>
#include <vector>

#include <libxml/tree.h>

namespace velta::fiscalkit::danfe {

struct Party {
    std::string name, document, ie, street, district, cep, town, uf, phone;
};

struct Item {
    std::string code, description, ncm, cst, cfop, unit, quantity, unitValue, total, icmsBase, icms,
        ipi, icmsRate, ipiRate;
};

struct Instalment {
    std::string number, due, value;
};

struct Carrier {
    std::string name, document, ie, address, town, uf, freightMode, antt, plate, plateUf;
    std::string quantity, species, marks, numbering, grossWeight, netWeight;
};

struct Note {
    std::string key;
    std::string number, series, entryExit;  // entryExit: "0" entry, "1" exit
    std::string operation, emission, exitDate, exitTime;
    std::string protocol;          // "number - dd/mm/yyyy hh:mm:ss"; "" without one
    std::string tpAmb, tpEmis;     // environment and form of emission as in the XML
    std::string contingencyData;   // the 36 digits of FS-IA and FS-DA; "" otherwise
    std::string contingencyEntry;  // "dd/mm/yyyy hh:mm:ss - justification"
    Party issuer;
    std::string issuerIeSt, issuerIm, issuerCrt;
    Party recipient;
    std::string invoiceNumber, invoiceOriginal, invoiceDiscount, invoiceNet;
    bool hasInvoice = false;
    std::vector<Instalment> instalments;
    // The tax calculation in the order of the form's two rows.
    std::string icmsBase, icms, icmsStBase, icmsSt, approxTaxes, products;
    std::string freight, insurance, discount, otherCosts, ipi, total;
    Carrier carrier;
    std::vector<Item> items;
    bool hasIssqn = false;
    std::string services, issqnBase, issqn;
    std::string fiscoInfo, complementaryInfo;
};

// The note of an infNFe element with its protocol (protNFe, or null).
Note ReadNote(xmlNode* infNFe, xmlNode* protNFe);

// The 36 digits printed and barcoded on a DANFE in contingency on security
// paper: cUF, tpEmis, the issuer's CNPJ or CPF in 14 digits, vNF in cents in
// 14, 1 or 2 for own ICMS and for ICMS ST being charged or not, the day of
// issue and a modulo-11 check digit.
std::string ContingencyData(const std::string& cUF, const std::string& tpEmis,
                            const std::string& document, const std::string& vNF, bool ownIcms,
                            bool stIcms, const std::string& dhEmi);

}  // namespace velta::fiscalkit::danfe
