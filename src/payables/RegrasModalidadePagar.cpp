#include "payables/RegrasModalidadePagar.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "framework/global/FiscalChecks.h"
#include "payables/TituloPagarDetalheSql.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace velta::payables {

namespace {

int Numero(const std::string& texto) {
    return rtl::StrToIntDef(rtl::Trim(texto), -1);
}

bool Entre(int valor, std::initializer_list<int> valores) {
    return std::find(valores.begin(), valores.end(), valor) != valores.end();
}

bool Vazio(const std::string& texto) {
    return rtl::Trim(texto).empty();
}

std::int64_t Centavos(rtl::Currency valor) {
    return valor.Cents();
}

void AlargaTipoConta(std::string& tipoConta) {
    if (tipoConta == "1" || tipoConta == "2")
        tipoConta = "0" + tipoConta;
}

std::optional<RecusaModalidade> RegrasPix(LinhaModalidade& l, bool bradesco) {
    if (!Vazio(l.tipoChave) && Vazio(l.chavePix))
        return RecusaModalidade{"O tipo de chave está marcado, necessário informar a chave pix.",
                                false};
    if (!bradesco)
        AlargaTipoConta(l.tipoConta);
    if (l.tipoChave == "02" && l.chavePix.find('@') == std::string::npos)
        return RecusaModalidade{"O padrão do Tipo Chave E-mail está incorreto\nFavor verificar.",
                                true};
    if (l.tipoChave == "03") {
        const std::size_t n = rtl::Trim(l.chavePix).size();
        if (n != 11 && n != 14)
            return RecusaModalidade{
                "Tipo Chave CPF/CNPJ precisa conter 11 ou 14 caracteres!\nFavor verificar.", true};
    }
    if (bradesco)
        AlargaTipoConta(l.tipoConta);
    if (Vazio(l.tipoChave) || Vazio(l.chavePix) || Vazio(l.finalidadeDoc) ||
        (bradesco && Vazio(l.tipoConta)))
        return RecusaModalidade{
            bradesco ? "Os Campos: Tipo de Chave, Chave Pix, Tipo de Conta e Tipo de serviço são "
                       "obrigatórios para a modalidade 45.\nFavor Verificar!"
                     : "Os Campos: Tipo de Chave, Chave Pix e Tipo de serviço são obrigatórios "
                       "para a modalidade 45.\nFavor Verificar!",
            false};
    return std::nullopt;
}

std::optional<RecusaModalidade> RegrasQrCode(LinhaModalidade& l, bool bradesco) {
    AlargaTipoConta(l.tipoConta);
    if (Vazio(l.pixQrCode) || Vazio(l.finalidadeDoc) || (bradesco && Vazio(l.tipoConta)))
        return RecusaModalidade{
            bradesco ? "Os Campos: Pix QR-CODE, Tipo de Conta e Tipo de serviço são obrigatórios "
                       "para a modalidade 47.\nFavor Verificar!"
                     : "Os Campos: Pix QR-CODE e Tipo de serviço são obrigatórios para a "
                       "modalidade 47.\nFavor Verificar!",
            false};
    return std::nullopt;
}

std::optional<RecusaModalidade> DocumentoFavorecido(const LinhaModalidade& l,
                                                    const ContextoModalidade& c) {
    if (!c.validarCnpjCpf || (Vazio(l.razaoSocialFavorecido) && Vazio(l.cnpjCpfFavorecido)))
        return std::nullopt;
    if (DocumentoFavorecidoValido(l.tipoPessoaFavorecido, l.cnpjCpfFavorecido))
        return std::nullopt;
    return RecusaModalidade{l.tipoPessoaFavorecido == "J" ? "CNPJ do Favorecido inválido !"
                                                          : "CPF do Favorecido inválido !",
                            true};
}

// Step 1: the bank's own PIX rules and payee-document check.
std::optional<RecusaModalidade> RegrasDoBanco(LinhaModalidade& l, const ContextoModalidade& c) {
    const int m = Numero(l.modalidade);
    const int banco = static_cast<int>(l.bancoModalidade);
    bool documento = false;
    switch (banco) {
        case 237:
            if (m == 45)
                if (auto r = RegrasPix(l, true))
                    return r;
            if (m == 47)
                if (auto r = RegrasQrCode(l, true))
                    return r;
            documento = true;
            break;
        case 399:
            documento = Numero(l.finalidadeDoc) != 22;
            break;
        case 1:
            documento = !Entre(m, {11, 16, 17, 18, 21, 22, 23, 24});
            break;
        case 275:
            documento = !Entre(m, {16, 17, 18, 22, 23, 24, 25, 26, 27});
            break;
        case 409:
            documento = !Entre(m, {5, 6, 7});
            break;
        case 341:
            if (!Entre(m, {16, 17, 18, 19, 22, 25, 27, 28}))
                if (auto r = DocumentoFavorecido(l, c))
                    return r;
            if (m == 45)
                return RegrasPix(l, false);
            if (m == 47)
                return RegrasQrCode(l, false);
            return std::nullopt;
        default:
            return std::nullopt;
    }
    return documento ? DocumentoFavorecido(l, c) : std::nullopt;
}

}  // namespace

bool DocumentoFavorecidoValido(const std::string& tipoPessoa, const std::string& documento) {
    std::string digitos;
    for (char ch : documento) {
        if (ch == ' ' || ch == '.' || ch == '-')
            continue;
        if (std::isdigit(static_cast<unsigned char>(ch)) == 0)
            return false;
        digitos += ch;
    }
    if (digitos.empty())
        return false;
    return tipoPessoa == "J" ? digitos.size() == 14 && DigitosCNPJValidos(digitos)
                             : digitos.size() == 11 && DigitosCPFValidos(digitos);
}

std::optional<RecusaModalidade> ConfereModalidade(LinhaModalidade& l, const ContextoModalidade& c) {
    if (auto r = RegrasDoBanco(l, c))
        return r;
    if (Centavos(c.valorLiquido) < Centavos(c.novoTotal))
        return RecusaModalidade{"O valor a pagar não pode ser maior que o valor do título!", false};
    const std::int64_t documento = Centavos(l.valorDocumento);
    if (l.bancoFornecedor != 33 && documento > 0 && documento != Centavos(c.valor) &&
        documento != Centavos(c.valorAberto) && documento != Centavos(c.valorAtualizado))
        return RecusaModalidade{
            "Atenção! O valor aberto do título é diferente do valor contido "
            "na linha digitável do Boleto. Verifique!",
            false};
    if (l.bancoModalidade == 0)
        return RecusaModalidade{"É necessário informar o Banco! ", true};
    const bool mesmoBanco = l.bancoFornecedor == l.bancoModalidade;
    if (l.bancoModalidade == 399) {
        if ((l.modalidade == "01" || l.modalidade == "02" || l.modalidade == "05" ||
             l.modalidade == "07" || l.modalidade == "34" || l.modalidade == "30") &&
            !mesmoBanco)
            return RecusaModalidade{
                "Atenção! Esta modalidade de pagamento só é permitida entre contas do mesmo banco",
                false};
        if ((l.modalidade == "03" || l.modalidade == "31") && mesmoBanco)
            return RecusaModalidade{
                "Atenção! Esta modalidade de pagamento só é permitida entre "
                "contas de bancos diferentes",
                false};
    }
    if (l.bancoModalidade == 409 &&
        (l.modalidade == "02" || l.modalidade == "03" || l.modalidade == "04") &&
        l.bancoFornecedor != 409)
        return RecusaModalidade{
            "Atenção! Esta modalidade de pagamento só é permitida entre contas "
            "do banco 409-Unibanco!.",
            false};
    return std::nullopt;
}

TotaisModalidade TotalModalidades(db::Database& db, double titulo) {
    db::Params p;
    p.CreateParam("sequencial_titulo_pagar").SetValue(titulo);
    db::Statement st = db.Prepare(SqlTotalModalidade());
    st.Bind(p);
    TotaisModalidade t;
    if (st.Step()) {
        t.valorTotal = rtl::Currency::FromDouble(st.AsDouble(0));
        t.valorBaixado = rtl::Currency::FromDouble(st.AsDouble(1));
    }
    return t;
}

rtl::Currency ValorPropostoModalidade(rtl::Currency valorAtualizado,
                                      const TotaisModalidade& totais) {
    return valorAtualizado - (totais.valorTotal - totais.valorBaixado);
}

}  // namespace velta::payables
