#pragma once

// Authorised NF-e of a meat-packing plant for the DANFE's tests: a short one
// (a page) and long ones (several sheets), with valid access keys and CNPJs.

#include <string>

namespace velta::testing {

struct DanfeInvoice {
    int items = 6;
    int instalments = 3;
    bool issqn = false;
    std::string tpAmb = "1";
    std::string tpEmis = "1";
    std::string nNF = "4821";
    std::string cNF = "73915024";
    std::string extraInfo;  // appended to the complementary information
};

// The access key the invoice carries.
std::string DanfeKey(const DanfeInvoice& spec);
// The nfeProc.
std::string DanfeXml(const DanfeInvoice& spec);

}  // namespace velta::testing
