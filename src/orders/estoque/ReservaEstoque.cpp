/*
 * Builds the queries for the boxes and pallets that can be sold and writes the reservations chosen
 * from them. One text, SqlCaixasLivres, holds the conditions for a free box; both lists and both
 * reservation checks are built on it, so a condition changed there changes all four together. A
 * reservation opens a savepoint, reads the item's product, then checks and inserts one entry at a
 * time, and calls Keep after the last insert. An exception on the way leaves before Keep, with the
 * earlier inserts not kept.
 */
#include "orders/estoque/ReservaEstoque.h"

#include <algorithm>
#include <cmath>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::orders::estoque {

namespace {

double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// The available boxes of :SEQUENCIAL_PRODUTO (optionally one box or one
// pallet, for the checks inside a reservation).
std::string SqlCaixasLivres(const std::string& restricao) {
    // The text in restricao lands right after the product condition, so it must start with AND and
    // use the aliases of this query, such as L. NVL(PV.ID_CAMARA_SEPARACAO, -1) is needed because
    // a comparison with null is not true and would drop the boxes of a company that has no such
    // chamber. The incubation time is in hours: 36 becomes 1.5 days. A reserved pallet hides all
    // its boxes, while a reserved box hides itself alone, so a pallet of 40 with 3 boxes reserved
    // still counts 37.
    return "SELECT L.ID_LOTE_ENTRADA, L.NUMERO_CAIXA, L.ID_PALLET, C.DESCRICAO CAMARA,"
           "       E.DESCRICAO ENDERECO, L.DATA_PRODUCAO, L.DATA_VALIDADE,"
           "       CASE WHEN PR.FORMA_MOVIMENTACAO = 'L' THEN NVL(L.QUANTIDADE, 0) ELSE 1 END"
           "       QUANTIDADE"
           "  FROM VELTA_PCP.LOTE_ENTRADA L"
           "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = L.SEQUENCIAL_PRODUTO"
           "  JOIN VELTA_PCP.PALLET PL ON PL.ID_PALLET = L.ID_PALLET"
           "  JOIN VELTA_MAT.ENDERECO_ALMOXARIFADO E"
           "    ON E.ID_ENDERECO_ALMOXARIFADO ="
           "       NVL(PL.ID_ENDERECO_ALMOXARIFADO, L.ID_ENDERECO_ALMOXARIFADO)"
           "  JOIN VELTA_MAT.CAMARA C ON C.ID_CAMARA = E.ID_CAMARA"
           "  JOIN VELTA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO"
           "  JOIN VELTA_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = A.CODIGO_EMPRESA"
           " WHERE L.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO" +
           restricao +
           "   AND NVL(L.EXPEDIDO, 0) = 0 AND NVL(L.CANCELADO, 0) = 0"
           "   AND NVL(PR.PRINCIPAL, 0) = 1"
           "   AND NVL(L.DATA_IMPRESSA, NVL(L.DATA_ETIQUETA, L.DATA_PRODUCAO))"
           "       <= SYSDATE - (NVL(PR.TEMPO_INCUBACAO, 0) / 24)"
           "   AND NVL(C.NAO_DISPONIVEL_VENDA, 0) = 0"
           "   AND C.ID_CAMARA <> NVL(PV.ID_CAMARA_SEPARACAO, -1)"
           "   AND PL.SITUACAO IN ('C', 'I')"
           "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.LOTE_SEPARACAO_OCORRENCIA O"
           "                    WHERE O.ID_PALLET = L.ID_PALLET AND O.DATA_ESTORNO IS NULL)"
           "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_RESERVA_PALLET RP"
           "                    WHERE RP.ID_PALLET = L.ID_PALLET AND RP.DATA_CANCELAMENTO IS NULL)"
           "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_RESERVA_CAIXA RC"
           "                    WHERE RC.ID_LOTE_ENTRADA = L.ID_LOTE_ENTRADA"
           "                      AND RC.DATA_CANCELAMENTO IS NULL)";
}

// An item that does not exist ends the reservation here, before anything is written.
double ProdutoDoItem(db::Database& db, double item) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(item);
    db::Statement s = db.Prepare(
        "SELECT SEQUENCIAL_PRODUTO FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = "
        ":ITEM");
    s.Bind(p);
    if (!s.Step())
        throw rtl::Exception("Item do pedido não encontrado!");
    return N(s.Value(0));
}

}  // namespace

// Works after either list because both expose DATA_PRODUCAO and ENDERECO; the oldest production
// comes first. It must follow the filter, as ORDER BY comes after WHERE.
const char* const kOrdemSelecao = " ORDER BY DATA_PRODUCAO, ENDERECO";

std::string SqlCaixas() {
    return "SELECT /*PRG# 271*/ 0 SELECIONADO, T.* FROM (" + SqlCaixasLivres("") + ") T";
}

std::string FiltroCaixas() {
    return " WHERE T.NUMERO_CAIXA LIKE :PESQUISA";
}

std::string SqlPallets() {
    // The inner grouping gives one row per pallet, dated by its oldest box: boxes of day 3 and day
    // 5 show day 3. The outer alias TMP is the one FiltroPallets names.
    return "SELECT /*PRG# 271*/ 0 SELECIONADO, TMP.* FROM ("
           "SELECT T.ID_PALLET, T.CAMARA, T.ENDERECO, MIN(T.DATA_PRODUCAO) DATA_PRODUCAO,"
           "       MIN(T.DATA_VALIDADE) DATA_VALIDADE, SUM(T.QUANTIDADE) QUANTIDADE"
           "  FROM (" +
           SqlCaixasLivres("") + ") T GROUP BY T.ID_PALLET, T.CAMARA, T.ENDERECO) TMP";
}

std::string FiltroPallets() {
    return " WHERE TMP.ID_PALLET LIKE :PESQUISA";
}

void ReservaCaixas(db::Database& db, double item, const std::vector<double>& caixas) {
    db::Database::Savepoint ponto(db);
    const double produto = ProdutoDoItem(db, item);
    db::Statement livre = db.Prepare(SqlCaixasLivres(" AND L.ID_LOTE_ENTRADA = :CAIXA"));
    db::Statement numero = db.Prepare(
        "SELECT NVL(NUMERO_CAIXA, TO_CHAR(ID_LOTE_ENTRADA)) FROM VELTA_PCP.LOTE_ENTRADA"
        " WHERE ID_LOTE_ENTRADA = :CAIXA");
    db::Statement grava = db.Prepare(
        "INSERT /*PRG# 271*/ INTO VELTA_VEN.ITEM_RESERVA_CAIXA (ID_ITEM_RESERVA_CAIXA,"
        " SEQUENCIAL_ITEM_PEDIDO, ID_LOTE_ENTRADA, DATA_RESERVA, USUARIO_RESERVA)"
        " VALUES (VELTA_VEN.SQ_ITEM_RESERVA_CAIXA.NEXTVAL, :ITEM, :CAIXA, SYSDATE, USER)");
    // Each check sees the inserts of the earlier turns, so a box listed twice is refused at its
    // second turn and the whole call fails.
    for (double caixa : caixas) {
        db::Params p;
        p.CreateParam("SEQUENCIAL_PRODUTO").SetValue(produto);
        p.CreateParam("CAIXA").SetValue(caixa);
        livre.Bind(p);
        const bool disponivel = livre.Step();
        livre.Reset();
        if (!disponivel) {
            // Read just for the message: the box number, or the id when the number is null or the
            // row is gone.
            numero.Bind(p);
            const std::string nome =
                numero.Step() ? rtl::VarToStr(numero.Value(0)) : rtl::VarToStr(rtl::Variant(caixa));
            throw rtl::Exception("A Caixa " + nome +
                                 " não está mais disponível para reserva! Nenhuma caixa foi "
                                 "reservada.");
        }
        db::Params g;
        g.CreateParam("ITEM").SetValue(item);
        g.CreateParam("CAIXA").SetValue(caixa);
        grava.Execute(g);
    }
    ponto.Keep();
}

int ReservaPallets(db::Database& db, double item, double faltam,
                   const std::vector<PalletEscolhido>& pallets) {
    db::Database::Savepoint ponto(db);
    const double produto = ProdutoDoItem(db, item);
    // SUM without GROUP BY gives one row even when no box is free, with null in it; N turns that
    // into 0 and the pallet is refused.
    db::Statement livre = db.Prepare("SELECT SUM(T.QUANTIDADE) FROM (" +
                                     SqlCaixasLivres(" AND L.ID_PALLET = :PALLET") + ") T");
    db::Statement grava = db.Prepare(
        "INSERT /*PRG# 271*/ INTO VELTA_VEN.ITEM_RESERVA_PALLET (ID_ITEM_RESERVA_PALLET,"
        " SEQUENCIAL_ITEM_PEDIDO, ID_PALLET, DATA_RESERVA, USUARIO_RESERVA,"
        " QUANTIDADE_RESERVADA) VALUES (VELTA_VEN.SQ_ITEM_RESERVA_PALLET.NEXTVAL, :ITEM,"
        " :PALLET, SYSDATE, USER, :QUANTIDADE)");
    int gravados = 0;
    for (const PalletEscolhido& escolhido : pallets) {
        // Less than one missing unit takes no further pallet, so a call with faltam at 0 writes
        // nothing and returns 0.
        if (faltam < 1)
            break;
        db::Params p;
        p.CreateParam("SEQUENCIAL_PRODUTO").SetValue(produto);
        p.CreateParam("PALLET").SetValue(escolhido.pallet);
        livre.Bind(p);
        const double disponivel = livre.Step() ? N(livre.Value(0)) : 0;
        livre.Reset();
        // Fewer boxes than the list showed: a box was reserved or shipped
        // meanwhile.
        if (disponivel <= 0 || disponivel < escolhido.quantidade)
            throw rtl::Exception("O Pallet " + rtl::VarToStr(rtl::Variant(escolhido.pallet)) +
                                 " não está mais disponível para reserva! Nenhum pallet foi "
                                 "reservado.");
        // With 30 missing and two pallets of 20, the first is written with 20 and the second with
        // 10; faltam then stands at -10 and a third pallet is not even checked.
        const double reserva = std::min(disponivel, faltam);
        db::Params g;
        g.CreateParam("ITEM").SetValue(item);
        g.CreateParam("PALLET").SetValue(escolhido.pallet);
        g.CreateParam("QUANTIDADE").SetValue(reserva);
        grava.Execute(g);
        ++gravados;
        faltam -= std::trunc(disponivel);
    }
    ponto.Keep();
    return gravados;
}

double QuantidadeReservada(db::Database& db, double item) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(item);
    // SUM over no pallet rows is null and would make the whole addition null, hence the NVL; COUNT
    // gives 0 by itself.
    db::Statement s = db.Prepare(
        "SELECT NVL((SELECT SUM(QUANTIDADE_RESERVADA) FROM VELTA_VEN.ITEM_RESERVA_PALLET"
        "             WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM), 0) +"
        "       (SELECT COUNT(*) FROM VELTA_VEN.ITEM_RESERVA_CAIXA"
        "         WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM) FROM DUAL");
    s.Bind(p);
    return s.Step() ? N(s.Value(0)) : 0;
}

}  // namespace velta::orders::estoque
