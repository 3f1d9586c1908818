#include "platform/os/SerialSettings.h"

#include <algorithm>
#include <array>

namespace velta::os {

SerialSettings ApplySerialRow(SerialSettings current, const SerialSettingsRow& row) {
    current.port = row.port;
    constexpr std::array<long long, 6> rates{2400, 4800, 9600, 14400, 19200, 38400};
    if (std::find(rates.begin(), rates.end(), row.baud) != rates.end())
        current.baud = static_cast<int>(row.baud);
    if (row.dataBits >= 5 && row.dataBits <= 8)
        current.dataBits = static_cast<int>(row.dataBits);
    if (row.stopBits == 1.0)
        current.stopBits = SerialStopBits::One;
    else if (row.stopBits == 1.5)
        current.stopBits = SerialStopBits::OneAndHalf;
    else
        current.stopBits = SerialStopBits::Two;
    if (row.parity == "Nenhum")
        current.parity = SerialParity::None;
    else if (row.parity == "Par")
        current.parity = SerialParity::Even;
    else if (row.parity == "Ímpar")
        current.parity = SerialParity::Odd;
    else if (row.parity == "Marca")
        current.parity = SerialParity::Mark;
    else
        current.parity = SerialParity::Space;
    if (row.flow == "Nenhum")
        current.flow = SerialFlow::None;
    else if (row.flow == "Hardware")
        current.flow = SerialFlow::Hardware;
    else if (row.flow == "Software")
        current.flow = SerialFlow::XonXoff;
    return current;
}

}  // namespace velta::os
