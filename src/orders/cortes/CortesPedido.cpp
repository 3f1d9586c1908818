/*
 * Changes order items in VELTA_VEN.ITEM_PEDIDO when a quantity is cut off, a cut is discarded, or
 * cut boxes are taken back into an order. The three writing functions do all their work inside
 * Transacao, so an exception leaves before the savepoint is kept. Only the cut columns and the
 * reclaimed boxes are written through EmModoReplicacao; quantities, new items and discards are
 * written outside it. The refusal rules sit apart in RecusaCorte, which CortaItem applies to the
 * stored values, while RecuperaCortes measures cuts with the two SQL expressions that lists also
 * use.
 */
#include "orders/cortes/CortesPedido.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Math.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::orders::cortes {

// A unit item's cut is in boxes already; a weight item's kilos become whole
// boxes of its average weight (the product's net weight when the item has
// none; one box per kilo when neither is known).
const char* const kQtdeCorte =
    "(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE_CORTE, 0)"
    " ELSE ROUND(NVL(I.QUANTIDADE_CORTE, 0) / NVL(NULLIF(I.PESO_MEDIO_ESTOQUE, 0),"
    " NVL(NULLIF(PR.PESO_LIQUIDO, 0), 1)) + 0.499) END)";
// Kilos of a cut: a weight item's cut as it is, a unit item's boxes times its average weight, to
// the gram; 10 boxes at 2.5 kg give 25. Unlike the box expression there is no fallback to the
// product's net weight, so a unit item without average weight yields 0.
const char* const kPesoCorte =
    "(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN NVL(I.QUANTIDADE_CORTE, 0)"
    " ELSE ROUND(NVL(I.QUANTIDADE_CORTE, 0) * NVL(I.PESO_MEDIO_ESTOQUE, 0), 3) END)";

namespace {

using rtl::Variant;

// NULL and empty both count as 0, so the result can go straight into arithmetic but cannot tell a
// missing value from a zero.
double N(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// Runs `escrita` in replication mode, switching it off also on an error.
template <class F>
void EmModoReplicacao(db::Database& db, F&& escrita) {
    db.ExecSQL("BEGIN VELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    try {
        escrita();
    } catch (...) {
        // The mode must be off before the exception goes on, or statements run later on this
        // connection would still be in it.
        db.ExecSQL("BEGIN VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
        throw;
    }
    db.ExecSQL("BEGIN VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
}

// One transaction of its own (or a savepoint in the caller's).
template <class F>
void Transacao(db::Database& db, F&& trabalho) {
    // Keep is reached only when trabalho returns; a throw unwinds past it.
    db::Database::Savepoint ponto(db);
    trabalho();
    ponto.Keep();
}

}  // namespace

std::string ProdutoEmExpedicao(db::Database& db, double item) {
    db::Params p;
    p.CreateParam("ITEM").SetValue(item);
    db::Statement s = db.Prepare(
        "SELECT /*PRG #8960*/ PR.CODIGO_PRODUTO || ' - ' || PR.DESCRICAO, "
        "COUNT(L.ID_ITEM_PEDIDO_LOTE)"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        "  LEFT JOIN VELTA_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
        "I.SEQUENCIAL_ITEM_PEDIDO"
        " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"
        " GROUP BY PR.CODIGO_PRODUTO, PR.DESCRICAO");
    s.Bind(p);
    // The outer join keeps an item without lots as a row, and COUNT skips its NULL lot, giving 0.
    // An unknown item gives no row, so both cases return empty.
    if (!s.Step() || N(s.Value(1)) == 0)
        return {};
    return rtl::VarToStr(s.Value(0));
}

// The first rule that fails supplies the text. It reads no database, only the values given: with
// an original of 10 and 4 already cut, 6 passes and 6.001 is refused.
std::string RecusaCorte(double quantidade, const std::string& justificativa, double original,
                        double cortado) {
    if (quantidade <= 0)
        return "A quantidade à cortar deve ser maior que zero!";
    // A justification of blanks alone counts as empty.
    if (rtl::Trim(justificativa).empty())
        return "A Justificativa deve ser preenchida!";
    // A tolerance of half a gram keeps 12.345 typed against 12.345 stored.
    if (quantidade > original - cortado + 0.0005)
        return "Operação não permitida! A Quantidade de Corte não pode ser maior que a "
               "Quantidade Original do item do pedido!";
    return {};
}

// Reads the item, checks the refusal, then writes it in two updates. With an original of 10, 4
// already cut and 6 left, cutting 6 stores QUANTIDADE 0, QUANTIDADE_CORTE 10 and EXPEDIDO 1.
void CortaItem(db::Database& db, double item, double quantidade, const std::string& justificativa) {
    Transacao(db, [&] {
        db::Params p;
        p.CreateParam("ITEM").SetValue(item);
        db::Statement s = db.Prepare(
            "SELECT NVL(QUANTIDADE_ORIGINAL, QUANTIDADE), NVL(QUANTIDADE_CORTE, 0), "
            "NVL(QUANTIDADE, 0) FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
        s.Bind(p);
        if (!s.Step())
            throw rtl::Exception("Item do pedido não encontrado!");
        const double original = N(s.Value(0)), cortado = N(s.Value(1)), atual = N(s.Value(2));
        // The three values are copied by now, so the cursor is released before the same row is
        // updated.
        s.Reset();
        const std::string recusa = RecusaCorte(quantidade, justificativa, original, cortado);
        if (!recusa.empty())
            throw rtl::Exception(recusa);
        // The tolerance in RecusaCorte can let through slightly more than is left: 12.3454 against
        // 12.345 would leave -0.0004. Clamping stores exactly 0, which the EXPEDIDO test below
        // relies on.
        const double resta = std::max(0.0, atual - quantidade);
        db::Params q;
        q.CreateParam("ITEM").SetValue(item);
        q.CreateParam("QUANTIDADE").SetValue(resta);
        db.ExecSQL(
            "UPDATE /*PRG #8960*/ VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE "
            "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
            q);
        db::Params c;
        c.CreateParam("ITEM").SetValue(item);
        // Cuts add up over time, while the date, user and justification keep only the latest cut.
        c.CreateParam("CORTE").SetValue(cortado + quantidade);
        // Longer text is shortened, not refused; the limit counts bytes of the string.
        c.CreateParam("JUSTIFICATIVA").SetValue(justificativa.substr(0, 500));
        c.CreateParam("EXPEDIDO").SetValue(resta == 0 ? 1 : 0);
        EmModoReplicacao(db, [&] {
            db.ExecSQL(
                "UPDATE /*PRG #8960*/ VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = 0, "
                "DATA_CORTE = SYSDATE, USUARIO_CORTE = USER, QUANTIDADE_CORTE = :CORTE, "
                "JUSTIFICATIVA_CORTE = :JUSTIFICATIVA, EXPEDIDO = :EXPEDIDO "
                "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
                c);
        });
    });
}

// Sets both discard columns, because RecuperaCortes still accepts a cut while either of them is
// NULL. One prepared statement serves the whole list, and an empty list writes nothing.
void DescartaCortes(db::Database& db, const std::vector<double>& itens) {
    Transacao(db, [&] {
        db::Statement s = db.Prepare(
            "UPDATE /*PRG #8959*/ VELTA_VEN.ITEM_PEDIDO SET DATA_DESCARTE = SYSDATE, "
            "USUARIO_DESCARTE = USER WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
        for (double item : itens) {
            db::Params p;
            p.CreateParam("ITEM").SetValue(item);
            s.Execute(p);
        }
    });
}

// Works through the cuts in the order given, so earlier ones get the stock first. With 7 boxes
// free, pending cuts of 5 and 4 boxes of one product take 5 and 2, and the second stays pending
// with 2.
std::vector<Recuperado> RecuperaCortes(db::Database& db, double pedido,
                                       const std::vector<double>& itens) {
    std::vector<Recuperado> feitos;
    Transacao(db, [&] {
        db::Statement corte = db.Prepare(
            std::string("SELECT /*PRG #8959*/ I.SEQUENCIAL_PRODUTO, I.TIPO_UNIDADE_MEDIDA, ") +
            kQtdeCorte + ", " + kPesoCorte +
            ", NVL(I.QUANTIDADE_RESGATADA, 0), I.VALOR_UNITARIO, I.MODO_EMBARQUE, "
            "I.VALOR_UNITARIO_TABELA, P.CODIGO_EMPRESA, PR.CODIGO_MATERIAL"
            "  FROM VELTA_VEN.ITEM_PEDIDO I"
            "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
            " WHERE I.SEQUENCIAL_ITEM_PEDIDO = :ITEM"
            "   AND (I.DATA_DESCARTE IS NULL OR I.USUARIO_DESCARTE IS NULL)");
        // The stock available for production today, read once per product of
        // a company for the whole recovery.
        db::Statement saldo = db.Prepare(
            "SELECT /*PRG #8959*/ NVL(S.QTDE_DISPONIVEL_PRODUCAO, 0),"
            "       NVL(S.PESO_DISPONIVEL_PRODUCAO, 0)"
            "  FROM TABLE(VELTA_MAT.PKG_SALDO_ESTOQUE.PPL_SALDO_DISPONIVEL("
            "       :EMPRESA, 0, :MATERIAL, TRUNC(SYSDATE))) S"
            " WHERE S.SEQUENCIAL_PRODUTO = :PRODUTO");
        // Only the first row is used, so when the order holds the product more than once, the item
        // with the lowest key receives the boxes.
        db::Statement alvo = db.Prepare(
            "SELECT SEQUENCIAL_ITEM_PEDIDO, TIPO_UNIDADE_MEDIDA, NVL(QUANTIDADE, 0)"
            "  FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO"
            "   AND SEQUENCIAL_PRODUTO = :PRODUTO ORDER BY SEQUENCIAL_ITEM_PEDIDO");
        // EXPEDIDO follows the new quantity: an item marked shipped because nothing was left is
        // open again once it receives something.
        db::Statement soma = db.Prepare(
            "UPDATE /*PRG #8959*/ VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE = :QUANTIDADE,"
            " EXPEDIDO = CASE WHEN :QUANTIDADE = 0 THEN 1 ELSE 0 END"
            " WHERE SEQUENCIAL_ITEM_PEDIDO = :ALVO");
        db::Statement novo = db.Prepare(
            "INSERT /*PRG #8959*/ INTO VELTA_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO,"
            " SEQUENCIAL_PRODUTO, SEQUENCIAL_PEDIDO, QUANTIDADE, QUANTIDADE_ORIGINAL,"
            " VALOR_UNITARIO, MODO_EMBARQUE, VALOR_UNITARIO_TABELA, TIPO_UNIDADE_MEDIDA, EXPEDIDO)"
            " VALUES (VELTA_VEN.SQ_ITEM_PEDIDO.NEXTVAL, :PRODUTO, :PEDIDO, :QUANTIDADE,"
            " :QUANTIDADE, :UNITARIO, :MODO, :TABELA, :TIPO, 0)");
        db::Statement resgate = db.Prepare(
            "UPDATE /*PRG #8959*/ VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_RESGATADA = :RESGATADA"
            " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM");
        struct Estoque {
            double caixas = 0, peso = 0;
        };
        // Per company and product: its stock and the boxes already taken by
        // this recovery.
        std::map<std::pair<double, double>, Estoque> estoques;
        // Starts at 0 for a new key. The balance in estoques stays as read, and the free boxes are
        // that balance minus this count.
        std::map<std::pair<double, double>, double> usados;
        // The reclaimed boxes of each cut, written together at the end.
        std::vector<std::pair<double, double>> resgates;
        // Reclaimed totals are written only after the loop, so a second pass over the same item
        // would read the old total and hand out the same boxes twice.
        std::set<double> vistos;
        for (double item : itens) {
            if (!vistos.insert(item).second)
                continue;  // listed twice: reclaimed once
            db::Params p;
            p.CreateParam("ITEM").SetValue(item);
            corte.Bind(p);
            if (!corte.Step())
                continue;  // discarded meanwhile, or gone
            const double produto = N(corte.Value(0));
            const std::string tipo = rtl::VarToStr(corte.Value(1));
            // The box expression adds 0.499 before rounding: 25 kg at 10 kg a box is 2.5, then
            // 2.999, so 3 boxes.
            const double qtdeCorte = N(corte.Value(2)), pesoCorte = N(corte.Value(3));
            const double resgatada = N(corte.Value(4));
            // Kept as Variant so that a NULL is passed on as NULL to a new item instead of
            // becoming 0.
            const Variant unitario = corte.Value(5), modo = corte.Value(6), tabela = corte.Value(7);
            const Variant empresa = corte.Value(8), material = corte.Value(9);
            corte.Reset();
            // The company is that of the order the cut came from, not of `pedido`.
            const std::pair<double, double> chave{N(empresa), produto};
            auto achado = estoques.find(chave);
            if (achado == estoques.end()) {
                db::Params e;
                e.CreateParam("EMPRESA").SetValue(empresa);
                e.CreateParam("MATERIAL").SetValue(material);
                e.CreateParam("PRODUTO").SetValue(produto);
                saldo.Bind(e);
                // A product without a balance row keeps zeros, and these are remembered too, so
                // its cuts are passed over without another query.
                Estoque lido;
                if (saldo.Step())
                    lido = {N(saldo.Value(0)), N(saldo.Value(1))};
                saldo.Reset();
                achado = estoques.emplace(chave, lido).first;
            }
            const double caixasLivres = achado->second.caixas - usados[chave];
            // Weight only has to be above zero; the number taken is limited by boxes alone.
            const double pesoLivre = achado->second.peso;
            const double pendente = qtdeCorte - resgatada;
            // Only whole boxes are taken: 7.8 free boxes count as 7.
            const double caixas = std::min(pendente, std::floor(caixasLivres));
            if (pendente <= 0 || caixas <= 0 || pesoLivre <= 0)
                continue;
            // Booked at once so that a later cut of this product sees fewer boxes. In the share
            // below, a weight cut of 10 kg in 3 boxes gives 3.333 kg for one box, and 6.667 kg
            // when the other two follow.
            usados[chave] += caixas;
            // The order's share, in the cut item's unit.
            const double parte =
                tipo == "U" ? caixas
                : caixas >= pendente
                    ? rtl::RoundTo(pesoCorte - pesoCorte * resgatada / qtdeCorte, -3)
                    : rtl::RoundTo(pesoCorte * caixas / qtdeCorte, -3);
            db::Params a;
            a.CreateParam("PEDIDO").SetValue(pedido);
            a.CreateParam("PRODUTO").SetValue(produto);
            alvo.Bind(a);
            Recuperado feito{item, caixas, parte};
            // An order that already has the product gets the quantity added to that item;
            // otherwise a new item is created.
            if (alvo.Step()) {
                const Variant chaveAlvo = alvo.Value(0);
                // The order's item may use another unit than the cut. Taking 4 boxes from a cut of
                // 10 boxes and 30 kg adds 12 to a weight item and 4 to a unit item.
                const std::string tipoAlvo = rtl::VarToStr(alvo.Value(1));
                const double atual = N(alvo.Value(2));
                alvo.Reset();
                // A weight item of the order takes the kilos, a unit item the boxes.
                const double recebe =
                    tipoAlvo == "P"
                        ? (tipo == "P" ? parte : rtl::RoundTo(pesoCorte * caixas / qtdeCorte, -3))
                        : caixas;
                db::Params u;
                u.CreateParam("QUANTIDADE").SetValue(atual + recebe);
                u.CreateParam("ALVO").SetValue(chaveAlvo);
                soma.Execute(u);
                feito.quantidade = recebe;
            } else {
                alvo.Reset();
                db::Params n;
                n.CreateParam("PRODUTO").SetValue(produto);
                n.CreateParam("PEDIDO").SetValue(pedido);
                // The new item copies the cut's unit as well, so the share needs no conversion and
                // feito already holds the right quantity.
                n.CreateParam("QUANTIDADE").SetValue(parte);
                n.CreateParam("UNITARIO").SetValue(unitario);
                n.CreateParam("MODO").SetValue(modo);
                n.CreateParam("TABELA").SetValue(tabela);
                n.CreateParam("TIPO").SetValue(tipo);
                novo.Execute(n);
            }
            // A new total, not an increment, because the update overwrites QUANTIDADE_RESGATADA.
            resgates.emplace_back(item, resgatada + caixas);
            feitos.push_back(feito);
        }
        // With nothing reclaimed, replication mode is never switched on.
        if (resgates.empty())
            return;
        // Only the reclaimed quantities go to the master database.
        EmModoReplicacao(db, [&] {
            for (const auto& [item, quantidade] : resgates) {
                db::Params r;
                r.CreateParam("RESGATADA").SetValue(quantidade);
                r.CreateParam("ITEM").SetValue(item);
                resgate.Execute(r);
            }
        });
    });
    return feitos;
}

}  // namespace velta::orders::cortes
