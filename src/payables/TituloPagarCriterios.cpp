/*
 * Supplies the building blocks of a payables search: the searchable fields, the operators offered
 * for each, and the section tags that mark criteria lines in a SQL text. A field's zero-based
 * place in the table drives both its operator list and its tag. The chosen operator then goes two
 * ways: into the tagged SQL line, where the three text operators become LIKE, and into the search
 * value, which gains the matching % signs. Both steps must receive the same operator, or LIKE and
 * wildcards no longer agree.
 */
#include "payables/TituloPagarCriterios.h"

#include <cstdio>

#include "framework/global/SqlText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::payables {

// Order is part of the contract: inserting or moving an entry shifts the positions hard-coded in
// OperadoresPagar. The list is built on the first call and the returned reference stays valid
// afterwards.
const std::vector<CampoPesquisaPagar>& CamposPesquisaPagar() {
    static const std::vector<CampoPesquisaPagar> campos = {
        {"Numero_Titulo", "NUMERO_TITULO", TipoCampoPagar::Texto},
        {"Sequencial_Titulo_Pagar", "CHAVE", TipoCampoPagar::Numero},
        {"Codigo_Especie", "CODIGO_ESPECIE", TipoCampoPagar::Texto},
        {"Numero_Titulo_Banco", "NUMERO_TITULO_BANCO", TipoCampoPagar::Texto},
        {"Favorecido", "FAVORECIDO", TipoCampoPagar::Texto},
        {"Nome_Fantasia_Fornecedor", "NOME_FANTASIA", TipoCampoPagar::Texto},
        {"Data_Emissao", "DATA_EMISSAO", TipoCampoPagar::Data},
        {"Data_Vencimento", "DATA_VENCIMENTO", TipoCampoPagar::Data},
        {"Data_Baixa", "DATA_BAIXA", TipoCampoPagar::Data},
        {"Valor", "VALOR", TipoCampoPagar::Numero},
        {"Código Fornecedor", "CODIGO_FORNECEDOR", TipoCampoPagar::Texto},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", TipoCampoPagar::Texto},
        {"No. Referência Frigorifico", "NUMERO_REFERENCIA_FRIGORIFICO", TipoCampoPagar::Texto},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", TipoCampoPagar::Texto},
    };
    return campos;
}

// Pads to two digits, so position 7 gives "CRITERIO-07".
std::string SecaoCampoPagar(int posicao) {
    char texto[16];
    std::snprintf(texto, sizeof texto, "CRITERIO-%02d", posicao);
    return texto;
}

// Positions 1 and 6 to 9 are the numeric and date entries of CamposPesquisaPagar, which get
// comparisons only; other positions, even out of range, also get the text operators.
std::vector<std::string> OperadoresPagar(int posicao) {
    switch (posicao) {
        case 1:
        case 6:
        case 7:
        case 8:
        case 9:
            return {"=", "<", "<=", ">", ">=", "<>"};
        default:
            return {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"};
    }
}

std::vector<std::string> SecoesSituacaoPagar(bool aberto, bool liquidado, bool vencido) {
    if (aberto && !liquidado && !vencido)
        return {"CRITERIO-A", "CRITERIO-B"};
    if (aberto && liquidado && !vencido)
        return {"CRITERIO-F"};
    if (aberto && !liquidado && vencido)
        return {"CRITERIO-A"};
    if (!aberto && liquidado && !vencido)
        return {"CRITERIO-D"};
    if (!aberto && liquidado && vencido)
        return {"CRITERIO-C"};
    if (!aberto && !liquidado && vencido)
        return {"CRITERIO-A", "CRITERIO-C"};
    // Reached when no flag or all three are set; the empty list selects no section.
    return {};
}

namespace {

bool OperadorTexto(const std::string& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}

}  // namespace

// Rewrites sql in place, line by line. The "=" in a tagged line acts as the placeholder, so start
// from the unmodified text: once it has become LIKE, a later call finds no "=" to replace.
void AplicaOperadorPagar(std::string& sql, const std::string& secao, const std::string& operador) {
    const std::string novo = OperadorTexto(operador) ? "LIKE" : operador;
    std::string resultado;
    std::size_t inicio = 0;
    while (inicio <= sql.size()) {
        std::size_t fim = sql.find('\n', inicio);
        const bool ultima = fim == std::string::npos;
        std::string linha = sql.substr(inicio, ultima ? std::string::npos : fim - inicio);
        // The tag may stand anywhere in the line, and the "=" must share that line with it.
        if (linha.find(secao) != std::string::npos)
            linha = SubstituiTexto(linha, "=", novo);
        resultado += linha;
        if (ultima)
            break;
        resultado += '\n';
        inicio = fim + 1;
    }
    sql = resultado;
}

std::string TextoPesquisaPagar(const std::string& texto, const std::string& operador,
                               CaixaPagar caixa) {
    // Trimming comes before the wildcards, so " abc " with Maiusculas and "Iniciado" yields
    // "ABC%".
    std::string valor = rtl::Trim(texto);
    if (caixa == CaixaPagar::Maiusculas)
        valor = rtl::AnsiUpperCase(valor);
    else if (caixa == CaixaPagar::Minusculas)
        valor = rtl::AnsiLowerCase(valor);
    if (operador == "Contendo")
        return "%" + valor + "%";
    if (operador == "Iniciado")
        return valor + "%";
    if (operador == "Finalizado")
        return "%" + valor;
    return valor;
}

}  // namespace velta::payables
