#include "framework/global/CodigoBarrasFebraban.h"

#include "framework/global/CheckDigits.h"
#include "platform/rtl/Utf8.h"

namespace {

bool SoDigitos(std::string_view texto) {
    return texto.find_first_not_of("0123456789") == std::string_view::npos;
}

// 1-based piece, cut at the end of the text.
std::string_view Pedaco(std::string_view texto, std::size_t inicio, std::size_t tamanho) {
    if (inicio > texto.size())
        return {};
    return texto.substr(inicio - 1, tamanho);
}

}  // namespace

std::string CodBarParaLinhaDigitavel(std::string_view codigo) {
    if (codigo.size() != 44 || !SoDigitos(codigo))
        throw velta::rtl::EConvertError("O código de barras '" + std::string(codigo) +
                                        "' não tem 44 dígitos: a linha digitável não pode ser "
                                        "montada");
    std::string linha(47, '0');
    for (const TrechoLinhaDigitavel& t : kTrechosLinhaDigitavel)
        linha.replace(t.linha - 1, t.tamanho, codigo.substr(t.codigo - 1, t.tamanho));
    for (const CampoLinhaDigitavel& c : kCamposLinhaDigitavel) {
        const std::string_view campo =
            std::string_view(linha).substr(c.inicio - 1, c.fim - c.inicio + 1);
        linha[c.fim] = static_cast<char>('0' + DigitoVerificadorModulo(campo, 10));
    }
    return linha;
}

std::string LinhaDigitavelParaCodBarra(std::string_view linha) {
    // In barcode order: the stretches sorted by their barcode position.
    std::string codigo;
    for (int posicao = 1; posicao <= 44;) {
        bool achou = false;
        for (const TrechoLinhaDigitavel& t : kTrechosLinhaDigitavel)
            if (t.codigo == posicao) {
                codigo += Pedaco(linha, t.linha, t.tamanho);
                posicao += t.tamanho;
                achou = true;
                break;
            }
        if (!achou)
            break;
    }
    return codigo;
}

int ModuloArrecadacao(std::string_view codigo) {
    const char identificador = codigo.size() >= 3 ? codigo[2] : ' ';
    return identificador == '6' || identificador == '7' ? 10 : 11;
}

velta::rtl::TDateTime VencimentoArrecadacao(std::string_view codigo,
                                            velta::rtl::TDateTime emissao) {
    const std::size_t inicio = codigo.size() >= 2 && codigo[1] == '6' ? 24 : 20;
    const std::string_view data = Pedaco(codigo, inicio, 8);
    if (data.size() != 8 || !SoDigitos(data))
        return 0;
    const auto numero = [&data](std::size_t de, std::size_t n) {
        int v = 0;
        for (char c : data.substr(de, n))
            v = v * 10 + (c - '0');
        return v;
    };
    velta::rtl::TDateTime vencimento = 0;
    if (!velta::rtl::TryEncodeDate(numero(0, 4), numero(4, 2), numero(6, 2), vencimento))
        return 0;
    return vencimento < emissao ? 0 : vencimento;
}

bool CodBarTemVencimento(std::string_view codigo, velta::rtl::TDateTime emissao) {
    return velta::rtl::Utf8Length(codigo) == 44 && VencimentoArrecadacao(codigo, emissao) > 0;
}

TCodBarFEBRABAN DecompoeCodBarFEBRABAN(std::string_view codigo, velta::rtl::TDateTime emissao) {
    TCodBarFEBRABAN r;
    if (velta::rtl::Utf8Length(codigo) > 44)
        throw ERecusaCodBarFEBRABAN("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
    r.codigoBarra = std::string(codigo);
    std::string* blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2,
                             &r.linhaDigitavelBloco3, &r.linhaDigitavelBloco4};
    for (int b = 0; b < 4; ++b)
        *blocos[b] = std::string(Pedaco(codigo, 1 + 11 * b, 11));
    const std::string_view valor = Pedaco(codigo, 5, 11);
    if (!valor.empty() && SoDigitos(valor))
        r.Valor = velta::rtl::Currency::FromCents(std::stoll(std::string(valor)));
    r.DataVencimento = VencimentoArrecadacao(codigo, emissao);
    const int modulo = ModuloArrecadacao(codigo);
    std::string outros = std::string(Pedaco(codigo, 1, 3)) + std::string(Pedaco(codigo, 5, 40));
    const char geral = codigo.size() >= 4 ? codigo[3] : ' ';
    if (geral != static_cast<char>('0' + DigitoVerificadorModulo(outros, modulo)))
        throw ERecusaCodBarFEBRABAN("Atenção! Dígito Verificador não confere!");
    for (std::string* bloco : blocos)
        *bloco += static_cast<char>('0' + DigitoVerificadorModulo(*bloco, modulo));
    return r;
}

bool BlocoArrecadacaoConfere(std::string_view bloco, int modulo) {
    return bloco.size() == 12 &&
           bloco[11] ==
               static_cast<char>('0' + DigitoVerificadorModulo(bloco.substr(0, 11), modulo));
}
