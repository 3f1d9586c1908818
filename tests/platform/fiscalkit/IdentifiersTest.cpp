// CNPJ and CPF check digits and the numeric code of an access key, the way
// the authority takes them.

#include <gtest/gtest.h>

#include "platform/fiscalkit/NfeIdentifiers.h"
#include "platform/rtl/TaxNumbers.h"

using namespace velta::fiscalkit;

// Each number goes through both checks, so a valid CPF must also fail as a CNPJ and the reverse.
// For 112223330001 the weighted sums are 102 and 120, with remainders 3 and 10 by 11, which gives
// the digits 8 and 1. Repeated digits such as 11111111111 fit the arithmetic and must still be
// refused.
TEST(TaxNumbers, CnpjAndCpf) {
    const struct {
        const char* number;
        bool cnpj, cpf;
    } cases[] = {
        {"11222333000181", true, false},  {"33000167000101", true, false},
        {"00000000000191", true, false},  {"11222333000182", false, false},
        {"00000000000000", false, false}, {"11.222.333/0001-81", false, false},
        {"1122233300018", false, false},  {"12345678909", false, true},
        {"52998224725", false, true},     {"12345678900", false, false},
        {"00000000000", false, false},    {"11111111111", false, false},
        {"99999999999", false, false},    {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(velta::rtl::IsValidCnpj(c.number), c.cnpj) << c.number;
        EXPECT_EQ(velta::rtl::IsValidCpf(c.number), c.cpf) << c.number;
    }
    // Weights run 2 to 9 from the right and start over: the sum is 335, 335 mod 11 is 5, and 11 -
    // 5 = 6.
    EXPECT_EQ(velta::rtl::Modulo11Digit("3524051122233300018155001000000101110000101", 9), '6');
}

// Leading zeros do not hide a code equal to the invoice number: 00012001 matches 12001. Runs that
// climb by one are refused even across 9 to 0, as in 90123456, while 87654321 and an empty code
// pass.
TEST(TaxNumbers, NumericCodeOfTheKey) {
    const struct {
        const char* cNF;
        const char* nNF;
        bool valid;
    } cases[] = {
        {"10000101", "101", true},   {"00012001", "12001", false}, {"00000101", "000000101", false},
        {"12001000", "12001", true}, {"00000000", "1", false},     {"99999999", "1", false},
        {"12345678", "1", false},    {"90123456", "1", false},     {"01234567", "1", false},
        {"12345679", "1", true},     {"87654321", "1", true},      {"", "1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsValidNumericCode(c.cNF, c.nNF), c.valid) << c.cNF << " / " << c.nNF;
}
