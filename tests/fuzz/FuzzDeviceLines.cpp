// The device and typed lines: a serial stream cut into frames (cheque
// reader markers, and lines) in chunks the input chooses, each frame read
// as a cheque's magnetic line; and a typed slip line and barcode checked.
// Input: a chunk-size byte, then the bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "framework/global/CheckDigits.h"
#include "platform/os/SerialPort.h"
#include "receivables/settlement/LeituraCheque.h"

using namespace velta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1)
        return 0;
    const std::size_t passo = 1 + data[0] % 64;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    fuzz::Guard([&] {
        os::SerialFramer cheques("\x02", "\x03");
        os::SerialFramer linhas("", "\r\n");
        for (std::size_t i = 0; i < bytes.size(); i += passo) {
            const std::string_view pedaco = bytes.substr(i, passo);
            for (const std::string& quadro : cheques.Feed(pedaco)) {
                if (quadro.size() > os::SerialFramer::kMaxPacket)
                    std::abort();  // a frame past the limit got through
                fuzz::Guard([&] {
                    const settlement::LeituraCheque l = settlement::LeLinhaCheque(quadro);
                    if (!l.codigoBarra.empty() && !settlement::LinhaCmc7Valida(l.codigoBarra))
                        std::abort();  // a line booked without its check digits
                });
            }
            for (const std::string& linha : linhas.Feed(pedaco))
                if (linha.size() > os::SerialFramer::kMaxPacket)
                    std::abort();
        }
    });
    fuzz::Guard([&] { (void)ValidaLinhaDigitavel(bytes); });
    fuzz::Guard([&] { (void)ValidaCodigoBarras(bytes); });
    fuzz::Guard([&] { (void)DigitoVerificadorModulo(bytes, 10); });
    fuzz::Guard([&] { (void)DigitoVerificadorModulo(bytes, 11); });
    return 0;
}
