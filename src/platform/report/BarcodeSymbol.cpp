#include "platform/report/BarcodeSymbol.h"

#include <zint.h>

#include <memory>

#include "platform/report/support/PrintError.h"

namespace velta::report {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* s) const { ZBarcode_Delete(s); }
};

}  // namespace

const char* SymbologyName(BarcodeElement::Symbology symbology) {
    switch (symbology) {
        case BarcodeElement::Symbology::Interleaved2of5:
            return "Interleaved 2 of 5";
        case BarcodeElement::Symbology::Code128:
            return "Code 128";
        case BarcodeElement::Symbology::QRCode:
            return "QR Code";
    }
    return "?";
}

BarcodeSymbol EncodeBarcode(BarcodeElement::Symbology symbology, BarcodeElement::ErrorLevel level,
                            const std::string& value) {
    std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        throw EPrintError("the barcode encoder could not start");
    }
    BarcodeSymbol out;
    switch (symbology) {
        case BarcodeElement::Symbology::Interleaved2of5:
            symbol->symbology = BARCODE_C25INTER;
            symbol->input_mode = DATA_MODE;
            break;
        case BarcodeElement::Symbology::Code128:
            symbol->symbology = BARCODE_CODE128;
            symbol->input_mode = UNICODE_MODE;
            break;
        case BarcodeElement::Symbology::QRCode:
            symbol->symbology = BARCODE_QRCODE;
            symbol->input_mode = UNICODE_MODE;
            symbol->option_1 = static_cast<int>(level) + 1;
            out.square = true;
            break;
    }
    symbol->show_hrt = 0;
    symbol->whitespace_width = 0;
    symbol->whitespace_height = 0;
    symbol->border_width = 0;
    int rc = ZBarcode_Encode_and_Buffer_Vector(symbol.get(),
                                               reinterpret_cast<const unsigned char*>(value.data()),
                                               static_cast<int>(value.size()), 0);
    if (rc >= ZINT_ERROR) {
        throw EPrintError("the value '" + value + "' is not valid for " + SymbologyName(symbology) +
                          " (" + symbol->errtxt + ")");
    }
    const zint_vector* v = symbol->vector;
    out.width = v->width;
    out.height = v->height;
    for (const zint_vector_rect* r = v->rectangles; r; r = r->next) {
        if (r->colour == -1 || r->colour == 7) {  // the foreground
            out.modules.push_back(Rect{r->x, r->y, r->width, r->height});
        }
    }
    return out;
}

}  // namespace velta::report
