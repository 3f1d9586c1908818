#pragma once

#include <optional>
#include <string>
#include <vector>

namespace velta::office {

// The print queues of the system (CUPS destinations, `lpstat -e`), in the
// order it lists them; empty when the print system is absent or has none.
std::vector<std::string> InstalledPrinters();
// The system's default destination (`lpstat -d`); empty when there is none.
std::string DefaultPrinter();
// Jobs waiting in the queue (`lpstat -o QUEUE`); 0 when it cannot be read.
int PrintJobCount(const std::string& printer);

// Fields of a device mode that a change marks (the DM_ flags).
enum DeviceModeField : unsigned {
    dmFormName = 1u << 0,
    dmPaperSize = 1u << 1,
    dmPaperLength = 1u << 2,
    dmPaperWidth = 1u << 3,
};

// What the next print on a printer uses: a paper form by name and number
// (the form's 1-based place among the printer's forms), or a paper size.
struct DeviceMode {
    std::string formName;
    int paperSize = 0;
    int paperLength = 0;  // tenths of a millimetre
    int paperWidth = 0;
    unsigned fields = 0;  // DeviceModeField bits
};

// Delphi's Printer: the printer this process prints on (chosen, else the
// system's default, else the first queue) and the device mode handed to it.
// The process has one (CurrentPrinter()).
class PrinterSelection {
public:
    std::vector<std::string> Printers() const { return InstalledPrinters(); }
    // The current printer's name; empty when no printer is installed.
    std::string Device() const;
    // Chooses a printer by name (empty: back to the default); its device mode
    // starts afresh.
    void SetDevice(const std::string& name);
    // The current printer's device mode; none when no printer is installed.
    std::optional<DeviceMode> GetDeviceMode() const;
    // Hands a device mode back to the printer `device` and makes it current.
    void SetPrinter(const std::string& device, const DeviceMode& mode);
    // Forgets the device mode, so that the printer's own settings are read again.
    void Reset();

private:
    std::string chosen_;
    std::optional<DeviceMode> mode_;
    std::string modeFor_;
};
PrinterSelection& CurrentPrinter();

}  // namespace velta::office
