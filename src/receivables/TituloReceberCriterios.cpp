/*
 * Turns the choices of a search screen into query text and values, without touching the screen or
 * the database. A field's position in the combo selects its type, its operators and its numbered
 * section. AplicaOperadorCriterio writes the operator into that section's lines, and ValorTexto
 * must receive the same operator so that its wildcards match the LIKE. The state boxes choose
 * lettered sections separately, and AplicaOrdenacao handles the ordering at a marker it can
 * restore.
 */
#include "receivables/TituloReceberCriterios.h"

#include <cstdio>

#include "framework/global/SqlText.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/TituloReceberSql.h"

namespace velta::receivables {

namespace {

// The first three names must match those tested in OperadorLike and ValorTexto; the others go into
// the SQL as they stand.
const std::vector<std::string> kTexto = {"Contendo", "Iniciado", "Finalizado", "=", "<",
                                         "<=",       ">",        ">=",         "<>"};
const std::vector<std::string> kNumero = {"=", "<", "<=", ">", ">=", "<>"};

bool OperadorLike(const std::string& operador) {
    return operador == "Contendo" || operador == "Iniciado" || operador == "Finalizado";
}

}  // namespace

const std::vector<TCampoPesquisa>& CamposPesquisa() {
    using T = TTipoCampo;
    // The order is part of the contract: the position gives the section number and must agree with
    // kCampoBoletoGerado and kCampoPeriodo. Inserting a row shifts every later section.
    static const std::vector<TCampoPesquisa> campos = {
        {"Numero Titulo", "NUMERO_TITULO", T::Texto, false},
        {"Chave", "CHAVE", T::Numero, false},
        {"Codigo Especie", "CODIGO_ESPECIE", T::Texto, false},
        {"Numero Titulo Banco", "NUMERO_TITULO_BANCO", T::Texto, false},
        {"Favorecido", "FAVORECIDO", T::Texto, false},
        {"Nome Fantasia Cliente", "NOME_FANTAZIA", T::Texto, false},
        {"Nota Saida", "nota_saida", T::Numero, false},
        {"Data Emissao", "DATA_EMISSAO", T::Data, false},
        {"Data Vencimento", "DATA_VENCIMENTO", T::Data, false},
        {"Vencimento Original", "DATA_VENCIMENTO_ORIGINAL", T::Data, false},
        {"Data Baixa", "DATA_BAIXA", T::Data, false},
        {"Valor", "VALOR", T::Numero, false},
        {"Agente", "AGENTE", T::Texto, false},
        {"Conta Contabil - Empenho", "EMPENHO", T::Texto, false},
        {"Borderô", "BORDERO", T::Numero, true},
        {"Código Cliente", "CODIGO_CLIENTE", T::Texto, false},
        {"Invoice", "NUMERO_INVOICE", T::Texto, false},
        {"No. Ordem Venda", "NUMERO_ORDEM_VENDA", T::Numero, true},
        {"No. Referência Frigorífico", "NUMERO_REFERENCIA_FRIGORIFICO", T::Texto, false},
        {"No. Referência Cliente", "NUMERO_REFERENCIA_CLIENTE", T::Texto, false},
        {"Boleto Gerado", "GERADO", T::Texto, false},
        {"Data Vencimento (Período)", "DATA_INICIAL", T::Periodo, false},
    };
    return campos;
}

std::vector<std::string> OperadoresCampo(int posicao) {
    // Tested first because the period is not a text field either and would otherwise get the
    // numeric operators.
    if (posicao == kCampoPeriodo)
        return {"Entre"};
    const auto& campos = CamposPesquisa();
    // A position outside the list, such as -1 for no selection, falls through to the text
    // operators.
    if (posicao >= 0 && posicao < static_cast<int>(campos.size()) &&
        campos[static_cast<std::size_t>(posicao)].tipo != TTipoCampo::Texto)
        return kNumero;
    return kTexto;
}

std::vector<std::string> OperadoresIniciais() {
    std::vector<std::string> lista = kTexto;
    lista.push_back("Entre");
    return lista;
}

std::string SecaoCampo(int posicao) {
    char nome[16];
    std::snprintf(nome, sizeof nome, "CRITERIO-%02d", posicao);
    return nome;
}

std::vector<std::string> TodasSecoes() {
    std::vector<std::string> secoes;
    for (int i = 0; i <= kCampoPeriodo; ++i)
        secoes.push_back(SecaoCampo(i));
    for (const char* s : {"CRITERIO-A", "CRITERIO-B", "CRITERIO-C", "CRITERIO-D", "CRITERIO-U",
                          "CRITERIO-E", "CRITERIO-F"})
        secoes.emplace_back(s);
    return secoes;
}

std::vector<std::string> SecoesEstado(bool aberto, bool liquidado, bool vencido) {
    // The larger combinations come first, since a test on one box alone would also catch them. All
    // three boxes and none both give no section, hence no restriction by state.
    if (aberto && liquidado && vencido)
        return {};
    if (aberto && liquidado)
        return {"CRITERIO-F"};
    if (aberto && vencido)
        return {"CRITERIO-A"};
    if (aberto)
        return {"CRITERIO-A", "CRITERIO-B"};
    if (liquidado && vencido)
        return {"CRITERIO-C"};
    if (liquidado)
        return {"CRITERIO-D"};
    if (vencido)
        return {"CRITERIO-A", "CRITERIO-C"};
    return {};
}

std::optional<TCaixa> CaixaRemarcada(TCaixa limpa, bool aberto, bool liquidado, bool vencido) {
    if (aberto || liquidado || vencido)
        return std::nullopt;
    // Clearing Abertos moves the check to Liquidados; clearing either other box brings it back to
    // Abertos, so the box just cleared is never the one checked again.
    return limpa == TCaixa::Abertos ? TCaixa::Liquidados : TCaixa::Abertos;
}

std::string NormalizaBoletoGerado(const std::string& texto) {
    const std::string minusculo = rtl::AnsiLowerCase(texto);
    if (minusculo == "sim")
        return "Sim";
    if (minusculo == "não" || minusculo == "nao")
        return "Não";
    return texto;
}

void AplicaOperadorCriterio(std::string& sql, const std::string& secao,
                            const std::string& operador) {
    const std::string novo = OperadorLike(operador) ? "LIKE" : operador == "Entre" ? "=" : operador;
    std::string saida;
    std::size_t inicio = 0;
    while (inicio <= sql.size()) {
        std::size_t fim = sql.find('\n', inicio);
        const bool ultima = fim == std::string::npos;
        std::string linha = sql.substr(inicio, ultima ? std::string::npos : fim - inicio);
        // Other sections keep their "==" until their own call. With "Iniciado", a line naming the
        // section turns "X == :P" into "X LIKE :P"; with ">=" it becomes "X >= :P".
        if (linha.find(secao) != std::string::npos)
            linha = SubstituiTexto(linha, "==", novo);
        saida += linha;
        if (ultima)
            break;
        saida += '\n';
        inicio = fim + 1;
    }
    sql = std::move(saida);
}

std::string ValorTexto(const std::string& texto, const std::string& operador, TCaixaTexto caixa,
                       bool boletoGerado) {
    std::string valor = rtl::Trim(texto);
    // "Boleto Gerado" keeps its case so that the "Sim" or "Não" from NormalizaBoletoGerado
    // survives. For other fields, " abc " in capitals with "Contendo" gives "%ABC%".
    if (!boletoGerado) {
        if (caixa == TCaixaTexto::Maiusculas)
            valor = rtl::AnsiUpperCase(valor);
        else if (caixa == TCaixaTexto::Minusculas)
            valor = rtl::AnsiLowerCase(valor);
    }
    if (operador == "Contendo")
        return "%" + valor + "%";
    if (operador == "Iniciado")
        return valor + "%";
    if (operador == "Finalizado")
        return "%" + valor;
    return valor;
}

std::string AplicaOrdenacao(std::string sql, const std::string& ordenacao) {
    // A missing marker means an earlier call replaced it. Cutting the old ordering and restoring
    // the marker lets the same text be sorted repeatedly; an empty ordering then leaves it
    // unsorted with the marker in place. The cut runs to the end of the text, so nothing needed
    // may follow the ordering.
    if (sql.find(kMarcaOrdenacao) == std::string::npos) {
        const std::size_t order = rtl::AnsiUpperCase(sql).find("ORDER BY");
        if (order != std::string::npos)
            sql.erase(order);
        sql += "\n\n";
        sql += kMarcaOrdenacao;
    }
    if (!ordenacao.empty())
        sql = SubstituiTexto(sql, kMarcaOrdenacao, " ORDER BY " + ordenacao + "  ");
    return sql;
}

std::string TextoOrdenacao(const std::vector<TColunaOrdenada>& colunas) {
    std::string texto;
    // Two columns give, for example, "VALOR DESC ,CHAVE ASC"; no columns give empty text, which
    // AplicaOrdenacao takes as no ordering.
    for (const TColunaOrdenada& c : colunas) {
        if (!texto.empty())
            texto += ",";
        texto += c.campo + (c.descendente ? " DESC " : " ASC");
    }
    return texto;
}

}  // namespace velta::receivables
