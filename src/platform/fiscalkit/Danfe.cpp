/*
 * Builds the DANFE by reading each NF-e into a note with danfe::ReadNote and letting
 * danfe::AddSheets draw it, then writes or prints the report. KeyInGroups formats access keys for
 * this form and for others.
 */
#include "platform/fiscalkit/Danfe.h"

#include "platform/fiscalkit/DanfeNote.h"
#include "platform/fiscalkit/DanfeSheets.h"
#include "platform/fiscalkit/PrintedForm.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit {

namespace {

report::Report Build(const std::string& xml, const std::string& logo) {
    return form::Pages("DANFE", xml, "nfeProc", "NFe", "protNFe", "XML sem NF-e para o DANFE",
                       [&logo](report::Report& r, xmlNode* nfe, xmlNode* prot, int index) {
                           // Margins of 5 leave 200 of A4's 210 mm, the width the rows of the
                           // blocks add up to.
                           r.PrinterSetup.MarginLeft = r.PrinterSetup.MarginRight = 5;
                           r.PrinterSetup.MarginTop = r.PrinterSetup.MarginBottom = 5;
                           xmlNode* inf = FindElement(nfe, "infNFe");
                           if (inf == nullptr)
                               throw rtl::Exception("XML sem NF-e para o DANFE");
                           // The last argument tells AddSheets whether this is the first note of
                           // the report.
                           danfe::AddSheets(r, danfe::ReadNote(inf, prot), logo, index == 0);
                       });
}

}  // namespace

std::string KeyInGroups(const std::string& key) {
    std::string out;
    // substr stops at the end of the text, so a last group may be shorter: "1234567" gives "1234
    // 567". A key of 44 digits gives 11 groups, an empty one an empty string.
    for (std::size_t i = 0; i < key.size(); i += 4) {
        if (!out.empty())
            out += ' ';
        out += key.substr(i, 4);
    }
    return out;
}

void WriteDanfePdf(const std::string& xml, const std::string& logo, const std::string& pdfPath) {
    report::Report r = Build(xml, logo);
    form::WritePdf(r, pdfPath);
}

void PrintDanfe(const std::string& xml, const std::string& logo, const std::string& printer) {
    report::Report r = Build(xml, logo);
    form::PrintOn(r, printer);
}

}  // namespace velta::fiscalkit
