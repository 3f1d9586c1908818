// The identifiers the demo database and the golden files carry are ones the
// tax authority takes: every access key with its check digit (an NF-e's or
// NFC-e's numeric code unlike its number, its issuer's CNPJ with its digits),
// every CNPJ with its check digits.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "database/demo/DemoDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/fiscalkit/AccessKey.h"
#include "platform/fiscalkit/Certificate.h"
#include "platform/fiscalkit/NfeIdentifiers.h"
#include "platform/rtl/TaxNumbers.h"

using namespace velta;
namespace fs = std::filesystem;

namespace {

// What is wrong with one access key, empty when nothing is.
std::string KeyFault(const std::string& key) {
    if (!fiscalkit::IsValidAccessKey(key))
        return "check digit";
    const fiscalkit::AccessKeyParts p = fiscalkit::SplitAccessKey(key);
    if ((p.mod == "55" || p.mod == "65") && !fiscalkit::IsValidNumericCode(p.cNF, p.nNF))
        return "numeric code " + p.cNF + " for number " + p.nNF;
    const bool cpf = p.documento.starts_with("000") && rtl::IsValidCpf(p.documento.substr(3));
    if (!cpf && !rtl::IsValidCnpj(p.documento))
        return "issuer " + p.documento;
    return {};
}

// The wrong identifiers of a text: 44-digit runs (keys), CNPJs written with
// their mask, in a <CNPJ> element or in a TX2 field named CNPJ_….
std::vector<std::string> Faults(const std::string& text) {
    static const std::regex keys(R"((^|[^0-9])([0-9]{44})(?![0-9]))");
    static const std::regex masked(
        R"((^|[^0-9])([0-9]{2}\.[0-9]{3}\.[0-9]{3}/[0-9]{4}-[0-9]{2})(?![0-9]))");
    static const std::regex tagged(R"(<CNPJ>([0-9]{14})</CNPJ>|\bCNPJ_[A-Za-z0-9]+=([0-9]{14})\b)",
                                   std::regex::icase);
    std::vector<std::string> faults;
    for (std::sregex_iterator it(text.begin(), text.end(), keys), end; it != end; ++it)
        if (const std::string fault = KeyFault((*it)[2]); !fault.empty())
            faults.push_back("key " + (*it)[2].str() + ": " + fault);
    // A printed form's empty field (00.000.000/0000-00, a foreign party) is no number.
    for (std::sregex_iterator it(text.begin(), text.end(), masked), end; it != end; ++it)
        if ((*it)[2] != "00.000.000/0000-00" && !rtl::IsValidCnpj(fiscalkit::Digits((*it)[2])))
            faults.push_back("CNPJ " + (*it)[2].str());
    for (std::sregex_iterator it(text.begin(), text.end(), tagged), end; it != end; ++it) {
        const std::string cnpj = (*it)[1].matched ? (*it)[1] : (*it)[2];
        if (!rtl::IsValidCnpj(cnpj))
            faults.push_back("CNPJ " + cnpj);
    }
    return faults;
}

}  // namespace

TEST(Identifiers, ATableOfCases) {
    EXPECT_TRUE(Faults("NFe35240511222333000181550010000001011100001016 11.222.333/0001-81 "
                       "<CNPJ>33000167000101</CNPJ> CNPJ_X04=00000000000191")
                    .empty());
    EXPECT_EQ(Faults("chave 35240511222333000181550010000001011100001017").size(), 1u);
    EXPECT_EQ(Faults("52261211222333000181550010000120011000120010").size(), 1u);
    EXPECT_EQ(Faults("ID_A03=NFe35240511222333000181550010000001011000001014").size(), 1u);
    EXPECT_EQ(
        Faults("45.987.654/0001-10 <CNPJ>00000000000000</CNPJ> cnpj_e02=11222333000182").size(),
        3u);
}

// Every text value of every table of a new demo database.
TEST(Identifiers, OfTheDemoDatabase) {
    char model[] = "/tmp/velta-demo-ids-XXXXXX";
    const std::string folder = mkdtemp(model);
    database::demo::CreateDemoDatabase(folder + "/demo.db", "TESTE");
    {
        db::Database base{"Data_Base"};
        base.Params().Add("SERVER NAME=" + folder + "/demo.db");
        base.Open();
        std::vector<std::string> tables;
        db::Statement list =
            base.Prepare("SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY name");
        list.Bind({});
        while (list.Step())
            tables.emplace_back(list.AsText(0));
        ASSERT_GT(tables.size(), 100u);
        std::size_t values = 0;
        for (const std::string& table : tables) {
            db::Statement rows = base.Prepare("SELECT * FROM \"" + table + "\"");
            rows.Bind({});
            while (rows.Step())
                for (int c = 0; c < rows.ColumnCount(); ++c) {
                    const std::string& column = rows.ColumnName(c);
                    // A mask ("99.999.999/9999-99") is no number; a slip's
                    // 44-digit barcode is no access key (the slip's own check
                    // digits are tested with its entry).
                    if (rows.IsNull(c) || column.starts_with("MASCARA") ||
                        column.starts_with("CODIGO_BARRA"))
                        continue;
                    const std::string value(rows.TextOf(c));
                    ++values;
                    std::vector<std::string> faults = Faults(value);
                    const std::string digits = fiscalkit::Digits(value);
                    if ((column.find("CNPJ") != std::string::npos ||
                         column.find("CGC") != std::string::npos) &&
                        digits.size() == 14 && !rtl::IsValidCnpj(digits))
                        faults.push_back("CNPJ " + value);
                    for (const std::string& fault : faults)
                        ADD_FAILURE() << table << "." << column << ": " << fault;
                }
        }
        EXPECT_GT(values, 1000u);
    }
    fs::remove_all(folder);
}

// Every golden file of the tests (PDF and images aside).
TEST(Identifiers, OfTheGoldenFiles) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(VELTA_TESTS_DIR)) {
        const fs::path& path = entry.path();
        if (!entry.is_regular_file() || path.string().find("/golden/") == std::string::npos ||
            path.extension() == ".pdf" || path.extension() == ".png")
            continue;
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ++files;
        for (const std::string& fault : Faults(text.str()))
            ADD_FAILURE() << path.lexically_relative(VELTA_TESTS_DIR).string() << ": " << fault;
    }
    EXPECT_GT(files, 50u);
}
