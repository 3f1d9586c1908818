#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace velta::office {

// A paper form of a printer; sizes in thousandths of a millimetre.
struct PaperForm {
    std::string name;
    int width = 0;
    int height = 0;
    bool user = false;  // defined by a program, not one of the queue's own papers
};

// An open printer (OpenPrinter): its paper forms and default settings. The
// queue's own papers come from the print system (`lpoptions -p QUEUE -l`);
// forms that programs define are kept per printer in the user's
// configuration folder (velta/printer-forms.json), since CUPS has no list
// of user forms.
class PrinterConnection {
public:
    // None when the system has no printer of that name.
    static std::optional<PrinterConnection> Open(const std::string& name);

    const std::string& Name() const { return name_; }

    // The forms (EnumForms): the queue's papers, then the user forms. Throws
    // EOfficeError when the store of user forms cannot be read.
    std::vector<PaperForm> Forms() const;
    // Removes a user form; false when the printer has none of that name.
    bool DeleteForm(const std::string& formName);
    // Adds a user form; throws EOfficeError when a form of that name exists
    // or the store cannot be written.
    void AddForm(const PaperForm& form);

    // The queue's default options (GetPrinter): name -> value, from
    // `lpoptions -p QUEUE`; none when they cannot be read.
    std::optional<std::map<std::string, std::string>> DefaultOptions() const;
    // Makes a form the queue's default paper (SetPrinter), through
    // `lpoptions -p QUEUE -o media=...`; false when the print system refuses.
    bool SetDefaultForm(const PaperForm& form) const;

    // The CUPS media name of a form: its own name for the queue's papers,
    // "Custom.WxHmm" for user forms.
    static std::string MediaName(const PaperForm& form);

private:
    explicit PrinterConnection(std::string name) : name_(std::move(name)) {}
    std::string name_;
};

}  // namespace velta::office
