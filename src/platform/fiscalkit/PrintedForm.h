#pragma once

// What the printed auxiliary documents (DANFE, DACTE, DAMDFE, DANFC-e)
// share: reading values of the document's XML, placing texts and boxes on a
// band, the issuer's logo, the access key block, one document's pages per
// element of the text, and the output.

#include <functional>
#include <string>

#include <libxml/tree.h>

#include "platform/report/Report.h"
#include "platform/report/TextElements.h"

namespace velta::fiscalkit::form {

// The attribute of the element ("" when either is missing).
std::string Attr(xmlNode* node, const char* name);
// path "a/b": the text of the first element a below parent, then its
// first b ("" when missing).
std::string Child(xmlNode* parent, const char* path);
report::Label& Text(report::Band& band, const std::string& text, double left, double top,
                    double width, double size = 8, bool bold = false);
void Box(report::Band& band, double left, double top, double width, double height);
// The printable width of the report's page.
double PageWidth(const report::Report& r);

// The issuer's logo (a picture file) in the band's top left corner; nothing
// when there is no such file.
void Logo(report::Band& band, const std::string& logo, const std::string& suffix);

// Where the access key block goes: the Code 128 barcode of the key, then
// "CHAVE DE ACESSO", the key in groups of four and the authorisation
// protocol below `top`, from `left` over `width`.
struct KeyPlace {
    double barcodeLeft, barcodeTop, barcodeWidth, barcodeHeight;
    double left, top, width;
};
// documento: "NF-e", "CT-e", "MDF-e" (the text without a protocol).
void KeyBlock(report::Band& band, const std::string& key, xmlNode* prot,
              const std::string& documento, const std::string& suffix, const KeyPlace& place);

// One report of portrait A4 pages, titled `titulo`: each `proc` element of
// the text (an authorised document with its protocol `protocolo`), or when
// there is none each `elemento`, is handed to `pagina` with its index; no
// element at all raises `semDocumento`.
using PageBuilder = std::function<void(report::Report&, xmlNode* doc, xmlNode* prot, int index)>;
report::Report Pages(const std::string& titulo, const std::string& xml, const char* proc,
                     const char* elemento, const char* protocolo, const std::string& semDocumento,
                     const PageBuilder& pagina);

// A text field of a detail band over one pipeline column.
report::DBText& DetailField(report::Band& detail, const std::string& pipeline, const char* field,
                            double left, double width, double size);

// The built report as a PDF file, or on the printer without a dialog.
void WritePdf(report::Report& r, const std::string& pdfPath);
void PrintOn(report::Report& r, const std::string& printer);

}  // namespace velta::fiscalkit::form
