// The sales team and the commercial section of the order detail: their
// searches, their exits and the agent's only team of the user.

#include <string>
#include <vector>

#include "framework/global/Lookups.h"
#include "framework/global/SqlText.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe_Saida.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
using namespace velta::ui;
namespace oi = velta::orders::item;

namespace {

// The user's teams (EQUIPE_VENDA_USUARIO of the database user).
constexpr const char* kEquipesDoUsuario =
    " FROM VELTA_VEN.EQUIPE_VENDA EQ"
    " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_USUARIO U"
    "                WHERE U.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA AND U.USERNAME = USER)";

}  // namespace

double TF_DigitacaoPedidoDetalhe::equipeVendaRepresentante(double representante) {
    const std::vector<rtl::Variant> r = oi::Linha(
        std::string("SELECT COUNT(DISTINCT EQ.CODIGO_EQUIPE_VENDA), MAX(EQ.CODIGO_EQUIPE_VENDA)") +
            kEquipesDoUsuario +
            "   AND EXISTS (SELECT 1 FROM VELTA_VEN.EQUIPE_VENDA_MEMBRO M"
            "                 JOIN VELTA_VEN.ENTIDADE E ON E.CODIGO_ENTIDADE = M.CODIGO_ENTIDADE"
            "                 JOIN VELTA_FIN.REPRESENTANTE R ON R.ID_ENTIDADE = E.ID_ENTIDADE"
            "                WHERE M.ID_EQUIPE_VENDA = EQ.ID_EQUIPE_VENDA"
            "                  AND (:AGENTE = 0 OR R.CODIGO_REPRESENTANTE = :AGENTE))",
        {{"AGENTE", representante}});
    return !r.empty() && oi::Numero(r[0]) == 1 ? oi::Numero(r[1]) : 0;
}

void TF_DigitacaoPedidoDetalhe::b_EquipeVendaClick(Component* Sender) {
    (void)Sender;
    if (EscolheNaPesquisa(dbEquipeVenda,
                          std::string("SELECT /*PRG#270*/ EQ.CODIGO_EQUIPE_VENDA \"Código\","
                                      " EQ.DESCRICAO \"Descrição\"") +
                              kEquipesDoUsuario + " ORDER BY EQ.DESCRICAO",
                          1, 2, 1, "CODIGO_EQUIPE_VENDA"))
        dbEquipeVendaExit(&dbEquipeVenda);
}

// Fills the team's name and id, or clears them for a code that is not one
// of the user's teams (the save refuses it).
void TF_DigitacaoPedidoDetalhe::dbEquipeVendaExit(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    if (p.FieldByName("CODIGO_EQUIPE_VENDA").IsNull() || !RegistroAlterado(&p))
        return;
    const std::vector<rtl::Variant> equipe =
        oi::Linha(std::string("SELECT EQ.DESCRICAO, EQ.ID_EQUIPE_VENDA") + kEquipesDoUsuario +
                      " AND EQ.CODIGO_EQUIPE_VENDA = :CODIGO",
                  {{"CODIGO", p.FieldByName("CODIGO_EQUIPE_VENDA").Value()}});
    for (std::size_t i = 0; const char* coluna : {"DESCRICAO_EQUIPE_VENDA", "ID_EQUIPE_VENDA"}) {
        if (db::Field* f = p.FindField(coluna))
            f->SetValue(equipe.empty() ? rtl::Variant::Null() : equipe[i]);
        ++i;
    }
}

void TF_DigitacaoPedidoDetalhe::b_secaoClick(Component* Sender) {
    (void)Sender;
    db::Params cliente;
    cliente.CreateParam("CODIGO_CLIENTE")
        .SetAsFloat(oi::Numero(Pedido().FieldByName("CODIGO_CLIENTE").Value()));
    if (EscolheNaPesquisa(
            DBEdit9,
            "SELECT /*PRG#270*/ S.DESCRICAO \"Descrição\", S.ID_SECAO_COMERCIAL \"Código\""
            "  FROM VELTA_VEN.SECAO_COMERCIAL S"
            " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE SC"
            "                WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL"
            "                  AND SC.CODIGO_CLIENTE = :CODIGO_CLIENTE)",
            2, 1, 3, "ID_SECAO_COMERCIAL", cliente))
        DBEdit9Exit(&DBEdit9);
}

// The client's section gives its description and price table; a section
// the client lacks changes nothing (the save refuses it).
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(Component* Sender) {
    (void)Sender;
    db::Query& p = Pedido();
    if (p.FieldByName("ID_SECAO_COMERCIAL").IsNull() || !RegistroAlterado(&p))
        return;
    const std::vector<rtl::Variant> secao = oi::Linha(
        "SELECT S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO"
        "  FROM VELTA_VEN.SECAO_COMERCIAL_CLIENTE SC"
        "  JOIN VELTA_VEN.SECAO_COMERCIAL S ON S.ID_SECAO_COMERCIAL = SC.ID_SECAO_COMERCIAL"
        "  JOIN VELTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO"
        " WHERE SC.ID_SECAO_COMERCIAL = :SECAO AND SC.CODIGO_CLIENTE = :CLIENTE",
        {{"SECAO", p.FieldByName("ID_SECAO_COMERCIAL").Value()},
         {"CLIENTE", p.FieldByName("CODIGO_CLIENTE").Value()}});
    if (secao.empty())
        return;
    for (std::size_t i = 0; const char* coluna : {"DESCRICAO_SECAO_COMERCIAL", "NUMERO_TABELA",
                                                  "DESCRICAO_TABELA_PRECO"}) {
        if (db::Field* f = p.FindField(coluna))
            f->SetValue(secao[i]);
        ++i;
    }
    Secao_OK = true;
    TabelaPreco_OK = true;
}
