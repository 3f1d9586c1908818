/*
 * Answers questions about clients, agents, sections and price tables with one parameterised query
 * each, run through the helpers Existe, Valor and Linha of the item namespace. The functions share
 * no state and do not call one another, so they can be used in any order. SqlCategoriaPermitida
 * runs nothing: it returns condition text that the caller places in its own query and binds there.
 */
#include "orders/entry/RegrasCabecalhoPedido.h"

#include <vector>

#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"

namespace velta::orders {

namespace oi = item;

// The history is read newest first, with ID_HISTORICO_BLOQUEIO breaking ties on the same DATA, so
// a later row of another type ends an earlier block. A client without history is not blocked; the
// empty test has to come before ultimo[0].
bool ClienteBloqueado(const rtl::Variant& cliente) {
    const std::vector<rtl::Variant> ultimo = oi::Linha(
        "SELECT /*PRG# 0263*/ TIPO FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE"
        " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC",
        {{"CLIENTE", cliente}});
    return !ultimo.empty() && rtl::VarToStr(ultimo[0]) == "B";
}

bool ClienteDoRepresentante(const rtl::Variant& cliente, const rtl::Variant& agente) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE"
        " WHERE CODIGO_CLIENTE = :CLIENTE AND CODIGO_REPRESENTANTE = :AGENTE",
        {{"CLIENTE", cliente}, {"AGENTE", agente}});
}

// Goes from the entity's code to its ID_ENTIDADE and from there to the client. Where several
// clients share the entity, one tie to the agent is enough.
bool EntidadeClienteDoRepresentante(const rtl::Variant& entidade, const rtl::Variant& agente) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_FIN.CLIENTE_REPRESENTANTE CR"
        "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE"
        "  JOIN VELTA_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE"
        " WHERE E.CODIGO_ENTIDADE = :ENTIDADE AND CR.CODIGO_REPRESENTANTE = :AGENTE",
        {{"ENTIDADE", entidade}, {"AGENTE", agente}});
}

rtl::Variant RegiaoVendaCliente(const rtl::Variant& cliente) {
    return oi::Valor(
        "SELECT SEQUENCIAL_REGIAO_VENDA FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CLIENTE",
        {{"CLIENTE", cliente}});
}

rtl::Variant TabelaPrecoPorNumero(const rtl::Variant& numero, bool descentralizada,
                                  const rtl::Variant& empresa) {
    // With descentralizada false the flag is bound as 0, so 0 = 0 holds and the company is
    // ignored; with true, 1 = 0 fails and the company must match. The ordering puts the lowest key
    // first when a number repeats.
    return oi::Valor(
        "SELECT SEQUENCIAL_TABELA_PRECO FROM VELTA_VEN.TABELA_PRECO"
        " WHERE NUMERO_TABELA = :NUMERO AND (:DESCENTRALIZADA = 0 OR CODIGO_EMPRESA = :EMPRESA)"
        " ORDER BY SEQUENCIAL_TABELA_PRECO",
        {{"NUMERO", numero}, {"DESCENTRALIZADA", descentralizada ? 1 : 0}, {"EMPRESA", empresa}});
}

bool ClienteTemSecoes(const rtl::Variant& cliente) {
    return oi::Existe("SELECT 1 FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE WHERE CODIGO_CLIENTE = :C",
                      {{"C", cliente}});
}

bool SecaoDoCliente(const rtl::Variant& cliente, const rtl::Variant& secao) {
    return oi::Existe(
        "SELECT 1 FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE"
        " WHERE CODIGO_CLIENTE = :C AND ID_SECAO_COMERCIAL = :S",
        {{"C", cliente}, {"S", secao}});
}

std::string SqlCategoriaPermitida(int filtro) {
    const std::string doAgente =
        "EXISTS (SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_REPRESENTANTE R"
        " WHERE R.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        "   AND R.CODIGO_REPRESENTANTE = :AGENTE)";
    const std::string doCliente =
        "EXISTS (SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_CLIENTE X"
        " WHERE X.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
        "   AND X.CODIGO_CLIENTE = :CLIENTE)";
    std::string dono;
    switch (filtro) {
        case 0:
            dono = doAgente;
            break;
        case 1:
            dono = doCliente;
            break;
        case 2:
        case 3:
            // The parentheses keep the OR together, because the company condition is appended with
            // AND.
            dono = "(" + doAgente + " OR " + doCliente + ")";
            break;
        default:
            return {};
    }
    // A PERMISSAO_EMPRESA of null or 0 opens the category to every company, while 1 needs a row
    // for :EMPRESA. Another value, such as 2, meets neither half and excludes the category.
    return dono +
           "   AND (NVL(C.PERMISSAO_EMPRESA, 0) = 0 OR (C.PERMISSAO_EMPRESA = 1 AND EXISTS ("
           "        SELECT 1 FROM VELTA_VEN.CATEGORIA_PEDIDO_EMPRESA E"
           "         WHERE E.SEQUENCIAL_CATEGORIA_PEDIDO = C.SEQUENCIAL_CATEGORIA_PEDIDO"
           "           AND E.CODIGO_EMPRESA = :EMPRESA)))";
}

}  // namespace velta::orders
