#pragma once

// The tax texts of one line of a received document, as the import's readers
// take them from an NF-e item's imposto group or from a CT-e's imp group:
// the situation code and the rate, base and value of ICMS (with ST), IPI,
// PIS and COFINS, each the text of its element ("" when missing).

#include <string>

namespace velta::inbound {

class TNoXml;

struct TImpostosLinha {
    std::string CstICMS, AliquotaICMS, AliquotaICMSReducao, BaseICMS, ValorICMS;
    std::string AliquotaICMSST, AliquotaICMSReducaoST, BaseICMSST, ValorICMSST;
    std::string CstIPI, AliquotaIPI, BaseIPI, ValorIPI;
    std::string CstPIS, AliquotaPIS, BasePIS, ValorPIS;
    std::string CstCOFINS, AliquotaCOFINS, BaseCOFINS, ValorCOFINS;
};

// The NF-e item's imposto/ICMS group: the first group whose CST (CSOSN in
// the simplified regime) is filled; orig + CST, or the CSOSN alone.
void LeIcmsNFe(const TNoXml& icms, TImpostosLinha& t);
// The CT-e's imp/ICMS group (ICMS00, 20, 45, 60, 90; the others read nothing).
void LeIcmsCTe(const TNoXml& icms, TImpostosLinha& t);
// imposto/IPI: IPINT's CST, else IPITrib's CST with rate, base and value.
void LeIpi(const TNoXml& ipi, TImpostosLinha& t);
// imposto/COFINS and imposto/PIS.
void LeCofins(const TNoXml& cofins, TImpostosLinha& t);
void LePis(const TNoXml& pis, TImpostosLinha& t);

}  // namespace velta::inbound
