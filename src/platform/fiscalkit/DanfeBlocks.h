#pragma once

// The blocks of the DANFE in the order of the NF-e manual's layout, each
// drawn from `top` on the sheet and returning where the next one starts.

#include <string>
#include <vector>

namespace velta::fiscalkit::danfe {

struct Note;
class Sheet;

// The receipt stub cut off by the recipient: who received, when, the
// signature, and the note's number and series.
double Stub(Sheet& s, const Note& n, double top);
// The issuer with its logo, the DANFE box (entry or exit, number, series,
// sheet x of y), the barcode with the access key, the nature of the
// operation, the protocol and the issuer's registrations.
double Header(Sheet& s, const Note& n, const std::string& logo, int sheet, int sheets, double top);
double Recipient(Sheet& s, const Note& n, double top);
// The invoice and its instalments; nothing without a cobr group.
double Invoice(Sheet& s, const Note& n, double top);
double Taxes(Sheet& s, const Note& n, double top);
double Transport(Sheet& s, const Note& n, double top);
// The ISSQN block (the note has an ISSQN total); its height.
double Issqn(Sheet& s, const Note& n, double top);
inline constexpr double kIssqnHeight = 11;
// The additional data: the given lines of the complementary information in
// a box of `height`, beside the space reserved to the tax authority.
void Additional(Sheet& s, const std::vector<std::string>& lines, double top, double height);
// The width the complementary information's lines take.
inline constexpr double kInfoWidth = 138.6;

}  // namespace velta::fiscalkit::danfe
