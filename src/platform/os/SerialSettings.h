#pragma once

#include <string>

#include "platform/os/SerialPort.h"

namespace velta::os {

// One workstation's reader columns as stored (port, speed, data bits, stop
// bits, parity and flow texts).
struct SerialSettingsRow {
    std::string port;
    long long baud = 0;
    long long dataBits = 0;
    double stopBits = 0;
    std::string parity;
    std::string flow;
};

// The stored columns over a port's current settings: a speed other than
// 2400, 4800, 9600, 14400, 19200 or 38400 and data bits other than 5-8 keep
// the current value; stop bits 1 one, 1.5 one and a half, else two; parity
// "Nenhum", "Par", "Ímpar", "Marca", any other text space; flow "Nenhum",
// "Hardware", "Software" (XON/XOFF), any other text keeps the current one.
SerialSettings ApplySerialRow(SerialSettings current, const SerialSettingsRow& row);

}  // namespace velta::os
