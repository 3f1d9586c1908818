#pragma once

// The progress log of an electronic-document console that takes the trip
// console's lines while it is visible (the web-API console F_eDoc).

#include <string>

class ILogMonitoramentoViagens {
public:
    virtual ~ILogMonitoramentoViagens() = default;
    virtual void exibirLog(const std::string& texto, int cor) = 0;
};
