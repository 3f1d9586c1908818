#include "framework/global/FiscalChecks.h"

#include "framework/global/CheckDigits.h"
#include "framework/global/Text.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TaxNumbers.h"
#include "platform/rtl/Utf8.h"
#include "platform/rtl/Variant.h"

namespace {

constexpr std::string_view kLineBreak = "\r\n";

// `part` (digits of the key) and `value` stand for the same number.
bool sameNumber(std::string_view part, const velta::rtl::Variant& value) {
    if (value.IsNullOrEmpty())
        return false;
    std::int64_t expected = 0;
    try {
        expected = value.AsInteger();
    } catch (const velta::rtl::Exception&) {
        return false;
    }
    std::int64_t actual = 0;
    try {
        actual = velta::rtl::StrToInt64(part);
    } catch (const velta::rtl::Exception&) {
        return false;
    }
    return actual == expected;
}

std::string twoDigits(int value) {
    return std::string{static_cast<char>('0' + value / 10 % 10),
                       static_cast<char>('0' + value % 10)};
}

// The digits left-padded with zeros to 14 characters.
std::string padded14(std::string_view text) {
    std::string result(text);
    if (result.size() < 14)
        result.insert(0, 14 - result.size(), '0');
    return result;
}

}  // namespace

void ValidaChaveAcesso(std::string_view chave, const velta::rtl::Variant& uf,
                       std::string_view cnpjCpf, std::string& erros, std::string_view cnpjCpf2,
                       const velta::rtl::Variant& numero, const velta::rtl::Variant& serie,
                       const velta::rtl::Variant& modelo, velta::rtl::TDateTime dataEmissao) {
    if (velta::rtl::Utf8Length(chave) != 44) {
        erros += "Chave de Acesso deve possuir 44 dígitos";
        erros += kLineBreak;
        return;
    }
    // Past this check every character of the key is a digit.
    const std::size_t lastCharacter = velta::rtl::Utf8Offset(chave, 43);
    if (DigitoModulo11(chave.substr(0, lastCharacter), 9, false) != chave.substr(lastCharacter)) {
        erros += "Chave de Acesso Inválida!";
        erros += kLineBreak;
        return;
    }
    if (cnpjCpf.empty())
        return;

    // 1-based positions of the key.
    const auto part = [&](std::size_t position, std::size_t count) {
        return chave.substr(position - 1, count);
    };
    int year = 0;
    int month = 0;
    int day = 0;
    velta::rtl::DecodeDate(dataEmissao, year, month, day);
    const std::string_view keySeries = part(23, 3);
    const int seriesValue = velta::rtl::StrToInt(keySeries);

    std::string lines;
    const auto add = [&](bool wrong, std::string_view line) {
        if (wrong) {
            lines += line;
            lines += kLineBreak;
        }
    };
    add(!sameNumber(part(1, 2), uf), "   Estado inválido");
    add(part(5, 2) != twoDigits(month), "   Mês Inválido");
    add(part(3, 2) != twoDigits(year % 100), "   Ano Inválido");
    const std::string_view keyIssuer = part(7, 14);
    add(keyIssuer != padded14(cnpjCpf) && !cnpjCpf2.empty() && keyIssuer != padded14(cnpjCpf2) &&
            !(seriesValue >= 890 && seriesValue <= 899),
        "   CNPJ/CPF inválido");
    add(!sameNumber(part(21, 2), modelo), "   Modelo inválido");
    add(!sameNumber(keySeries, serie), "   Série inválida");
    add(!sameNumber(part(26, 9), numero), "   Número inválido");

    if (!lines.empty()) {
        erros += "Divergencia entre Chave de Acesso e Informação Digitada na Nota: ";
        erros += kLineBreak;
        erros += lines;
        erros += "Por Favor Corrija a Informação e Tente Novamente!";
    }
}

bool DigitosCNPJValidos(std::string_view cnpj) {
    return velta::rtl::IsValidCnpj(SomenteNumeros(cnpj));
}

bool DigitosCPFValidos(std::string_view cpf) {
    return velta::rtl::IsValidCpf(SomenteNumeros(cpf));
}
