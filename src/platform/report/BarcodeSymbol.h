#pragma once

// Barcode modules from zint (internal to the report engine).

#include <string>
#include <vector>

#include "platform/report/GraphicElements.h"
#include "platform/report/Style.h"

namespace velta::report {

// The dark modules of a symbol in the encoder's units, with the symbol's size.
struct BarcodeSymbol {
    double width = 0, height = 0;
    std::vector<Rect> modules;
    bool square = false;  // a matrix symbol keeps its proportions
};

const char* SymbologyName(BarcodeElement::Symbology symbology);

// Throws EPrintError with the encoder's message when the value is not allowed.
BarcodeSymbol EncodeBarcode(BarcodeElement::Symbology symbology, BarcodeElement::ErrorLevel level,
                            const std::string& value);

}  // namespace velta::report
