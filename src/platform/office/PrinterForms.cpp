#include "platform/office/PrinterForms.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/office/OfficeError.h"
#include "platform/office/Printers.h"
#include "platform/office/Programs.h"
#include "platform/os/Folders.h"

namespace velta::office {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

fs::path StorePath() {
    std::string folder = os::SpecialFolderPath(os::shellfolder::kAppData);
    if (folder.empty())
        folder = os::HomeFolder() + "/.config";
    return fs::path(folder) / "velta" / "printer-forms.json";
}

json ReadStore() {
    const fs::path path = StorePath();
    if (!fs::exists(path))
        return json::object();
    std::ifstream in(path);
    json store = json::parse(in, nullptr, false);
    if (store.is_discarded() || !store.is_object())
        throw EOfficeError("O cadastro de formulários de impressora " + path.string() +
                           " está danificado.");
    return store;
}

void WriteStore(const json& store) {
    const fs::path path = StorePath();
    std::error_code error;
    fs::create_directories(path.parent_path(), error);
    const fs::path temporary = path.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << store.dump(2) << '\n';
        if (!out.flush())
            throw EOfficeError("Não foi possível gravar o cadastro de formulários " +
                               path.string());
    }
    fs::rename(temporary, path, error);
    if (error)
        throw EOfficeError("Não foi possível gravar o cadastro de formulários " + path.string() +
                           ": " + error.message());
}

// Sizes of the papers that queues commonly offer, in thousandths of a mm.
PaperForm KnownPaper(std::string name) {
    static const std::map<std::string, std::pair<int, int>> sizes = {
        {"A3", {297000, 420000}},        {"A4", {210000, 297000}},     {"A5", {148000, 210000}},
        {"B5", {182000, 257000}},        {"Letter", {215900, 279400}}, {"Legal", {215900, 355600}},
        {"Executive", {184150, 266700}}, {"Env10", {104775, 241300}}};
    PaperForm form{std::move(name), 0, 0, false};
    const auto known = sizes.find(form.name);
    if (known != sizes.end()) {
        form.width = known->second.first;
        form.height = known->second.second;
    }
    return form;
}

// The queue's papers: the choices of its PageSize (or media) option.
std::vector<PaperForm> QueuePapers(const std::string& printer) {
    const auto result = RunProgram(Programs().lpoptions, {"-p", printer, "-l"});
    if (!result || result->exitCode != 0)
        return {};
    std::istringstream in(result->output);
    for (std::string line; std::getline(in, line);) {
        const std::size_t slash = line.find('/');
        const std::size_t colon = line.find(':');
        if (slash == std::string::npos || colon == std::string::npos || slash > colon)
            continue;
        const std::string key = line.substr(0, slash);
        if (key != "PageSize" && key != "media")
            continue;
        std::vector<PaperForm> papers;
        std::istringstream choices(line.substr(colon + 1));
        for (std::string choice; choices >> choice;) {
            if (!choice.empty() && choice.front() == '*')
                choice.erase(0, 1);
            if (!choice.empty() && choice.rfind("Custom.", 0) != 0)
                papers.push_back(KnownPaper(choice));
        }
        return papers;
    }
    return {};
}

std::string Millimetres(int thousandths) {
    std::ostringstream out;
    out << thousandths / 1000;
    if (const int rest = thousandths % 1000; rest != 0) {
        std::string decimals = std::to_string(1000 + rest).substr(1);
        while (decimals.back() == '0')
            decimals.pop_back();
        out << '.' << decimals;
    }
    return out.str();
}

}  // namespace

std::optional<PrinterConnection> PrinterConnection::Open(const std::string& name) {
    const std::vector<std::string> printers = InstalledPrinters();
    if (name.empty() || std::find(printers.begin(), printers.end(), name) == printers.end())
        return std::nullopt;
    return PrinterConnection(name);
}

std::vector<PaperForm> PrinterConnection::Forms() const {
    std::vector<PaperForm> forms = QueuePapers(name_);
    const json store = ReadStore();
    if (const auto it = store.find(name_); it != store.end() && it->is_array())
        for (const json& f : *it)
            forms.push_back({f.value("name", ""), f.value("width", 0), f.value("height", 0), true});
    return forms;
}

bool PrinterConnection::DeleteForm(const std::string& formName) {
    json store = ReadStore();
    const auto it = store.find(name_);
    if (it == store.end() || !it->is_array())
        return false;
    const auto before = it->size();
    json kept = json::array();
    for (const json& f : *it)
        if (f.value("name", "") != formName)
            kept.push_back(f);
    if (kept.size() == before)
        return false;
    (*it) = std::move(kept);
    WriteStore(store);
    return true;
}

void PrinterConnection::AddForm(const PaperForm& form) {
    for (const PaperForm& f : Forms())
        if (f.name == form.name)
            throw EOfficeError("O formulário \"" + form.name + "\" já existe na impressora " +
                               name_ + ".");
    json store = ReadStore();
    json& forms = store[name_];
    if (!forms.is_array())
        forms = json::array();
    forms.push_back({{"name", form.name}, {"width", form.width}, {"height", form.height}});
    WriteStore(store);
}

std::optional<std::map<std::string, std::string>> PrinterConnection::DefaultOptions() const {
    const auto result = RunProgram(Programs().lpoptions, {"-p", name_});
    if (!result || result->exitCode != 0)
        return std::nullopt;
    std::map<std::string, std::string> options;
    std::istringstream in(result->output);
    for (std::string item; in >> item;) {
        const std::size_t eq = item.find('=');
        if (eq == std::string::npos)
            options[item] = "";
        else
            options[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return options;
}

bool PrinterConnection::SetDefaultForm(const PaperForm& form) const {
    const auto result =
        RunProgram(Programs().lpoptions, {"-p", name_, "-o", "media=" + MediaName(form)});
    return result && result->exitCode == 0;
}

std::string PrinterConnection::MediaName(const PaperForm& form) {
    if (!form.user)
        return form.name;
    return "Custom." + Millimetres(form.width) + "x" + Millimetres(form.height) + "mm";
}

}  // namespace velta::office
