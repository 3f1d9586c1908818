// How the DANFE writes the values of the XML.

#include <gtest/gtest.h>

#include <functional>

#include "platform/fiscalkit/DanfeFormat.h"

using namespace velta::fiscalkit::danfe;

TEST(DanfeFormat, ValuesAsTheFormWritesThem) {
    // std::function lets plain functions and the two-decimal lambda share one table.
    struct Case {
        std::function<std::string(std::string_view)> format;
        const char* in;
        const char* out;
    };
    const auto two = [](std::string_view v) { return Decimal(v, 2); };
    // Worked cases: in "999.995" the third decimal is a 5, so the carry runs through every nine
    // and brings in the thousands point, "1.000,00". "-0.004" rounds to zero and loses its sign. A
    // text that does not fit the format comes back as it was ("abc", "EX123", "12345", "7"). An
    // empty value stays empty in Decimal but is "0,00" in Amount. The twelve digits of
    // "551912345678" lose the leading 55 before the area code is split off.
    const std::vector<Case> cases = {
        {two, "1234567.5", "1.234.567,50"},
        {two, "84.9000000000", "84,90"},
        {two, "2.675", "2,68"},  // half away from zero, on the digits as written
        {two, "999.995", "1.000,00"},
        {two, "-0.004", "0,00"},
        {two, "-1500.1", "-1.500,10"},
        {two, "12", "12,00"},
        {two, "", ""},
        {two, "abc", "abc"},
        {Amount, "", "0,00"},
        {Quantity, "1234.56789", "1.234,5679"},
        {Quantity, "1", "1,0000"},
        {DateOf, "2017-07-12T09:45:50-03:00", "12/07/2017"},
        {DateOf, "2027-01-14", "14/01/2027"},
        {TimeOf, "2017-07-12T09:45:50-03:00", "09:45:50"},
        {TimeOf, "2027-01-14", ""},
        {CnpjCpf, "12345678000195", "12.345.678/0001-95"},
        {CnpjCpf, "12345678909", "123.456.789-09"},
        {CnpjCpf, "EX123", "EX123"},
        {Cep, "01310930", "01310-930"},
        {Phone, "04431414900", "(44) 3141-4900"},
        {Phone, "11987654321", "(11) 98765-4321"},
        {Phone, "551912345678", "(19) 1234-5678"},
        {Phone, "12345", "12345"},
        {NoteNumber, "46320", "000.046.320"},
        {NoteNumber, "999999999", "999.999.999"},
        {Series, "1", "001"},
        {FreightMode, "0", "0 - REMETENTE (CIF)"},
        {FreightMode, "1", "1 - DESTINATÁRIO (FOB)"},
        {FreightMode, "9", "9 - SEM TRANSPORTE"},
        {FreightMode, "7", "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.format(c.in), c.out) << c.in;
}
