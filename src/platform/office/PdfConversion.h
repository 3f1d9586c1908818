#pragma once

#include <string>

namespace velta::office {

// The LibreOffice program of the workstation (Programs().libreoffice, else
// "libreoffice" or "soffice" on PATH); empty when it is not installed.
std::string LibreOfficeProgram();
bool LibreOfficeAvailable();

// The document file converted to PDF by LibreOffice in headless mode, as
// bytes. Throws EOfficeError when LibreOffice is not installed, fails or
// writes no PDF. Each conversion runs with a profile of its own, so it does
// not collide with a LibreOffice the person has open.
std::string ConvertToPdf(const std::string& documentPath);

}  // namespace velta::office
