#include <gtest/gtest.h>

#include "framework/global/CheckDigits.h"
#include "platform/rtl/Exceptions.h"

namespace {

using velta::rtl::EConvertError;

// The slip example that Banco do Brasil publishes for its layout: barcode and the
// typed line printed for it.
constexpr std::string_view kBarcodeBB = "00193373700000001000500940144816060680935031";
constexpr std::string_view kTypedLineBB = "00190500954014481606906809350314337370000000100";

// Access keys of the sample NF-e, CT-e and MDF-e documents.
constexpr std::string_view kAccessKeys[] = {
    "26180875335849000115550010000016871192213331", "35180834128745000152550010000474281920007498",
    "35190602427026001207570040000522031000522035", "41170706117473000150550010000463202612756525",
    "41190876676436000167580010000500001000437558", "42210775277525000178550030000266631762885493",
};

TEST(ValidaCodigoBarras, GeneralCheckDigit) {
    const struct {
        std::string_view code;
        bool valid;
    } cases[] = {
        {kBarcodeBB, true},
        {"00194373700000001000500940144816060680935031", false},  // digit changed
        {"00193373700000001000500940144816060680935032", false},  // a data digit changed
        // Remainders 10, 0 and 1 all expect the digit 1.
        {"00191373700000001000500940144816060680935001", true},
        {"00191373700000001000500940144816060680935007", true},
        {"00191373700000001000500940144816060680935002", true},
        {"00190373700000001000500940144816060680935001", false},
        // Missing positions count as 0; too short to hold the digit, or too long.
        {"0019", false},
        {"", false},
        {std::string_view("00193373700000001000500940144816060680935031"
                          "0"),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaCodigoBarras(c.code), c.valid) << c.code;
}

TEST(ValidaCodigoBarras, ANonDigitIsAConversionError) {
    EXPECT_THROW(ValidaCodigoBarras("0019337370000000100050094014481606068093503X"), EConvertError);
    EXPECT_THROW(ValidaCodigoBarras("00193 73700000001000500940144816060680935031"), EConvertError);
}

TEST(ValidaLinhaDigitavel, FieldCheckDigits) {
    const struct {
        std::string_view line;
        bool valid;
    } cases[] = {
        {kTypedLineBB, true},
        {"00190500944014481606906809350314337370000000100", false},  // field 1 digit
        {"00190500954014481606806809350314337370000000100", false},  // field 2 digit
        {"00190500954014481606906809350315337370000000100", false},  // field 3 digit
        // Only the three field digits count, not the general digit or the amount.
        {"00190500954014481606906809350314999999999999999", true},
        {"0019050095401448160690680935031", false},  // the last field digit missing
        {std::string_view("00190500954014481606906809350314337370000000100"
                          "0"),
         false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ValidaLinhaDigitavel(c.line), c.valid) << c.line;
    EXPECT_THROW(ValidaLinhaDigitavel("00190.5009540144816069068093503143373700000001"),
                 EConvertError);
    EXPECT_THROW(ValidaLinhaDigitavel("0019050095401448160690680935031433737000000010 "),
                 EConvertError);
}

TEST(DigitoAgenciaConta, Modulus11FromTheLeft) {
    const struct {
        std::string_view number;
        std::string digit;
    } cases[] = {
        {"1234567", "4"}, {"0238069", "2"}, {"123", "6"}, {"0000123", "6"},
        {"9999999", "3"}, {"1000000", "9"}, {"6", "0"},  // remainder 1
        {"0000000", "0"},                                // remainder 0
        {"", "0"},
    };
    for (const auto& c : cases) {
        std::string out = "x";
        EXPECT_EQ(DigitoAgenciaConta(c.number, out), c.digit) << c.number;
        EXPECT_EQ(out, c.digit);
    }
    EXPECT_THROW(DigitoAgenciaConta("12345678"), EConvertError);
    EXPECT_THROW(DigitoAgenciaConta("12-3"), EConvertError);
}

TEST(DigitoModulo11, AccessKeyDigitAndRawRemainder) {
    for (std::string_view key : kAccessKeys)
        EXPECT_EQ(DigitoModulo11(key.substr(0, 43), 9, false), key.substr(43)) << key;

    // 1*2 + 2*3 + ... weights 2..4 then 2 again: 5*2 + 4*3 + 3*4 + 2*2 + 1*3 = 41.
    EXPECT_EQ(DigitoModulo11("12345", 4, true), "8");  // 41 mod 11
    EXPECT_EQ(DigitoModulo11("12345", 4, false), "3");
    EXPECT_EQ(DigitoModulo11("6", 9, false), "0");  // remainder 1
    EXPECT_EQ(DigitoModulo11("6", 9, true), "1");
    EXPECT_EQ(DigitoModulo11("55", 9, true), "3");  // 5*2 + 5*3 = 25
    EXPECT_EQ(DigitoModulo11("5", 9, true), "10");  // the raw remainder can have two digits
    EXPECT_THROW(DigitoModulo11("1234.5", 9, false), EConvertError);
}

TEST(DigitoVerificadorModulo, Modulus10And11SkippingOtherCharacters) {
    const struct {
        std::string_view number;
        int modulus;
        int digit;
    } cases[] = {
        // The three fields of the example typed line.
        {"001905009", 10, 5},
        {"4014481606", 10, 9},
        {"0680935031", 10, 4},
        {"00190.5009", 10, 5},  // mask characters skipped
        {"0000", 10, 0},        // sum 0
        {"", 11, 0},
        // The 43 digits of the example barcode without its general digit.
        {"0019373700000001000500940144816060680935031", 11, 3},
        {"6", 11, 0},  // remainder 1
        {"5", 11, 1},  // remainder 10
        {"123", 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DigitoVerificadorModulo(c.number, c.modulus), c.digit)
            << c.number << " mod " << c.modulus;
    for (std::string_view key : kAccessKeys)
        EXPECT_EQ(DigitoVerificadorModulo(key.substr(0, 43), 11), key[43] - '0') << key;
}

}  // namespace
