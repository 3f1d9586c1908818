#include "platform/office/Printers.h"

#include <algorithm>
#include <sstream>

#include "platform/office/Programs.h"

namespace velta::office {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

}  // namespace

std::vector<std::string> InstalledPrinters() {
    const auto result = RunProgram(Programs().lpstat, {"-e"});
    if (!result || result->exitCode != 0)
        return {};
    std::vector<std::string> printers;
    for (const std::string& line : Lines(result->output))
        if (line.find(' ') == std::string::npos)
            printers.push_back(line);
    return printers;
}

std::string DefaultPrinter() {
    const auto result = RunProgram(Programs().lpstat, {"-d"});
    if (!result || result->exitCode != 0)
        return {};
    for (const std::string& line : Lines(result->output)) {
        const std::size_t colon = line.rfind(": ");
        if (line.find("default destination") != std::string::npos && colon != std::string::npos)
            return line.substr(colon + 2);
    }
    return {};
}

int PrintJobCount(const std::string& printer) {
    if (printer.empty())
        return 0;
    const auto result = RunProgram(Programs().lpstat, {"-o", printer});
    if (!result || result->exitCode != 0)
        return 0;
    return static_cast<int>(Lines(result->output).size());
}

std::string PrinterSelection::Device() const {
    const std::vector<std::string> printers = InstalledPrinters();
    if (printers.empty())
        return {};
    if (!chosen_.empty() && std::find(printers.begin(), printers.end(), chosen_) != printers.end())
        return chosen_;
    const std::string standard = DefaultPrinter();
    if (!standard.empty() &&
        std::find(printers.begin(), printers.end(), standard) != printers.end())
        return standard;
    return printers.front();
}

void PrinterSelection::SetDevice(const std::string& name) {
    chosen_ = name;
    mode_.reset();
}

std::optional<DeviceMode> PrinterSelection::GetDeviceMode() const {
    const std::string device = Device();
    if (device.empty())
        return std::nullopt;
    if (mode_ && modeFor_ == device)
        return mode_;
    return DeviceMode{};
}

void PrinterSelection::SetPrinter(const std::string& device, const DeviceMode& mode) {
    chosen_ = device;
    mode_ = mode;
    modeFor_ = device;
}

void PrinterSelection::Reset() {
    mode_.reset();
}

PrinterSelection& CurrentPrinter() {
    static PrinterSelection printer;
    return printer;
}

}  // namespace velta::office
