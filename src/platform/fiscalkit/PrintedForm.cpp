/*
 * Builds what the printed documents have in common and sends the result to a PDF file or a
 * printer. Pages cuts the XML text into documents, parses each one and hands its nodes to a page
 * builder, which can use the small helpers here to read values and place elements on a band. The
 * helpers keep no state of their own; they work on the node, band or report passed in. WritePdf
 * and PrintOn take the finished report, so they come last.
 */
#include "platform/fiscalkit/PrintedForm.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/fiscalkit/Danfe.h"
#include "platform/fiscalkit/XmlText.h"
#include "platform/os/Files.h"
#include "platform/report/GraphicElements.h"
#include "platform/report/Pipeline.h"
#include "platform/report/ReportError.h"
#include "platform/rtl/Exceptions.h"

namespace velta::fiscalkit::form {

// libxml2 returns an allocated copy of the value, so it is copied into s and released here. A
// missing attribute and an empty one give the same empty string.
std::string Attr(xmlNode* node, const char* name) {
    xmlChar* v = node ? xmlGetProp(node, reinterpret_cast<const xmlChar*>(name)) : nullptr;
    std::string s = v ? reinterpret_cast<const char*>(v) : "";
    xmlFree(v);
    return s;
}

// Walks one path step per pass. With "dest/CNPJ" the first pass looks for "dest" and moves `from`
// to 5, the second looks for "CNPJ", finds no further slash and stops. A step that is not found
// leaves `at` null, which ends the loop and gives an empty text, as a null parent does.
std::string Child(xmlNode* parent, const char* path) {
    xmlNode* at = parent;
    std::string p = path;
    std::size_t from = 0;
    while (at && from <= p.size()) {
        const std::size_t slash = p.find('/', from);
        const std::string part =
            p.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = FindElement(at, part);
        if (slash == std::string::npos)
            break;
        from = slash + 1;
    }
    if (!at)
        return {};
    xmlChar* content = xmlNodeGetContent(at);
    std::string text = content ? reinterpret_cast<const char*>(content) : "";
    xmlFree(content);
    return text;
}

report::Label& Text(report::Band& band, const std::string& text, double left, double top,
                    double width, double size, bool bold) {
    auto& label = band.Add<report::Label>("");
    label.Caption = text;
    // The height follows the font size: size 8 gives 4 and size 6 gives 3. The row offsets in
    // KeyBlock rely on this.
    label.Left = left, label.Top = top, label.Width = width, label.Height = size * 0.5;
    label.Font.size = size;
    label.Font.bold = bold;
    return label;
}

void Box(report::Band& band, double left, double top, double width, double height) {
    auto& shape = band.Add<report::Shape>("");
    shape.Left = left, shape.Top = top, shape.Width = width, shape.Height = height;
}

double PageWidth(const report::Report& r) {
    return r.PrinterSetup.PageWidth() - r.PrinterSetup.MarginLeft - r.PrinterSetup.MarginRight;
}

void Logo(report::Band& band, const std::string& logo, const std::string& suffix) {
    if (logo.empty() || !os::FileExists(logo))
        return;
    auto& image = band.Add<report::Image>("logo" + suffix);
    image.LoadFromFile(logo);
    image.Left = 2, image.Top = 2, image.Width = 20, image.Height = 20;
}

void KeyBlock(report::Band& band, const std::string& key, xmlNode* prot,
              const std::string& documento, const std::string& suffix, const KeyPlace& place) {
    auto& barcode = band.Add<report::Barcode>("codigoBarras" + suffix);
    barcode.Type = report::BarcodeElement::Symbology::Code128;
    barcode.Data = key;
    barcode.Left = place.barcodeLeft, barcode.Top = place.barcodeTop;
    barcode.Width = place.barcodeWidth, barcode.Height = place.barcodeHeight;
    // Each caption has size 6 and so is 3 high, which puts its value 3 further down: rows start at
    // top + 0, 3, 8 and 11. The values are 4 high, so the block ends at top + 15. A change of font
    // size here needs new offsets.
    Text(band, "CHAVE DE ACESSO", place.left, place.top, place.width, 6);
    Text(band, KeyInGroups(key), place.left, place.top + 3, place.width, 8, true);
    const std::string nProt = prot ? Child(prot, "nProt") : "";
    const std::string dh = prot ? Child(prot, "dhRecbto") : "";
    Text(band, "PROTOCOLO DE AUTORIZAÇÃO DE USO", place.left, place.top + 8, place.width, 6);
    // The number decides alone: without nProt the receipt date is left out too, and the line
    // reads, for example, "NF-e sem protocolo de autorização".
    Text(band, nProt.empty() ? documento + " sem protocolo de autorização" : nProt + " - " + dh,
         place.left, place.top + 11, place.width, 8, true);
}

report::Report Pages(const std::string& titulo, const std::string& xml, const char* proc,
                     const char* elemento, const char* protocolo, const std::string& semDocumento,
                     const PageBuilder& pagina) {
    report::Report r(titulo);
    r.PrinterSetup.SetPaper("A4");
    r.PrinterSetup.Orientation = report::Orientation::Portrait;
    std::vector<std::string> parts = SplitElements(xml, proc);
    const bool procs = !parts.empty();
    // Bare elements are looked for only when no `proc` was found. A text holding both kinds
    // therefore prints its authorised documents alone.
    if (!procs)
        parts = SplitElements(xml, elemento);
    if (parts.empty())
        throw rtl::Exception(semDocumento);
    // The parsed documents live as long as the report that reads them.
    std::vector<XmlDocument> docs;
    int index = 0;
    for (const std::string& part : parts) {
        docs.push_back(ParseXml(part));
        xmlNode* root = docs.back().Root();
        // Even for an authorised document the protocol may be null, when the search for it finds
        // nothing; KeyBlock accepts that.
        pagina(r, FindElement(root, elemento), procs ? FindElement(root, protocolo) : nullptr,
               index++);
    }
    return r;
}

report::DBText& DetailField(report::Band& detail, const std::string& pipeline, const char* field,
                            double left, double width, double size) {
    auto& t = detail.Add<report::DBText>("");
    t.DataPipeline = pipeline;
    t.DataField = field;
    t.Left = left, t.Top = 0, t.Width = width, t.Height = 4;
    t.Font.size = size;
    return t;
}

void WritePdf(report::Report& r, const std::string& pdfPath) {
    // The PDF is generated before the former file is touched, so an exception from the report
    // leaves that file in place.
    const std::string pdf = r.Generate().Pdf();
    // A form made again (a second preview of the same document) takes a free
    // name: its former file goes first. Renamed over that one, the new file
    // would be written out to the disk at once (ext4 does so for a file that
    // replaces another), which a file read back a moment later does not need.
    struct stat former {};
    // lstat does not follow links, so a symbolic link or a folder at this path is not a regular
    // file and is not removed.
    if (::lstat(pdfPath.c_str(), &former) == 0 && S_ISREG(former.st_mode))
        ::unlink(pdfPath.c_str());
    if (!os::WriteNewFile(pdfPath, pdf))
        throw report::EReportError("could not write the PDF '" + pdfPath + "'");
}

void PrintOn(report::Report& r, const std::string& printer) {
    r.DeviceType = "Printer";
    r.ShowPrintDialog = false;
    r.PrinterName = printer;
    r.Print();
}

}  // namespace velta::fiscalkit::form
