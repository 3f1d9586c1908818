// The database packages of the load detail: gross weights of boxes, the
// quantities an item takes from its boxes, the balance of a CT-e order, the
// credit figures of a client and their replicated history, and the checks,
// application and undo of a warehouse's return file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/db/BatchInsert.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

struct Valor {
    const char* nome;
    Variant valor;
};

db::Params Parametros(std::initializer_list<Valor> valores) {
    db::Params p;
    for (const Valor& v : valores)
        p.CreateParam(v.nome).SetValue(v.valor);
    return p;
}

Variant Scalar(db::Database& db, const std::string& sql, std::initializer_list<Valor> valores) {
    db::Params params = Parametros(valores);
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    Variant v = s.Step() ? s.Value(0) : Variant::Null();
    s.Reset();
    return v;
}

// Every row of `sql`, each as its values in column order.
std::vector<std::vector<Variant>> Rows(db::Database& db, const std::string& sql,
                                       std::initializer_list<Valor> valores) {
    db::Params params = Parametros(valores);
    db::Statement s = db.Prepare(sql);
    s.Bind(params);
    std::vector<std::vector<Variant>> rows;
    while (s.Step()) {
        std::vector<Variant> row;
        for (int c = 0; c < s.ColumnCount(); ++c)
            row.push_back(s.Value(c));
        rows.push_back(std::move(row));
    }
    s.Reset();
    return rows;
}

void Exec(db::Database& db, const std::string& sql, std::initializer_list<Valor> valores) {
    db::Params params = Parametros(valores);
    db.ExecSQL(sql, params);
}

double Num(const Variant& v) {
    if (v.IsNullOrEmpty())
        return 0;
    try {
        return v.AsFloat();
    } catch (const std::exception&) {
        return 0;
    }
}

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}
db::RoutineParam Out(const char* name) {
    return {name, db::ParamDirection::Output, std::nullopt};
}

// ---- weights

// The gross weight of boxes: the net weight plus, per box, the product's
// packing (individual packing x packing quantity + its packaging + the
// production tare).
Variant PesoBrutoProduto(RoutineCall& call) {
    const double peso = Num(call.Arg("P_PESO"));
    const double caixas = Num(call.Arg("P_QUANTIDADE_CAIXA"));
    const Variant embalagem =
        Scalar(call.Db(),
               "SELECT NVL(P.PESO_EMBALAGEM_INDIVIDUAL, 0) * NVL(P.QUANTIDADE_EMBALAGEM, 0)"
               "       + NVL(E.PESO, 0) + NVL(P.TARA_PRODUCAO, 0)"
               "  FROM VELTA_VEN.PRODUTO P"
               "  LEFT JOIN VELTA_VEN.EMBALAGEM E ON E.ID_EMBALAGEM = P.ID_EMBALAGEM"
               " WHERE P.SEQUENCIAL_PRODUTO = :PRODUTO",
               {{"PRODUTO", call.Arg("P_SEQUENCIAL_PRODUTO")}});
    return peso + Num(embalagem) * caixas;
}

// An item takes its quantities from its boxes: one shipped unit per box,
// their net and gross weights. `onde` picks the items (with the parameter
// ":CHAVE"); items without boxes keep theirs.
void AtualizaItensComLotes(db::Database& db, const char* onde, const Variant& chave) {
    Exec(db,
         std::string("UPDATE VELTA_VEN.ITEM_PEDIDO SET"
                     "  (QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO,"
                     "   QUANTIDADE_PESO_BRUTO) ="
                     "  (SELECT COUNT(1), COUNT(1), NVL(SUM(L.PESO), 0),"
                     "          NVL(SUM(NVL(L.PESO, 0) + NVL(L.PESO_EMBALAGEM, 0)), 0)"
                     "     FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
                     "    WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO)"
                     " WHERE ") +
             onde +
             "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
             "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO)",
         {{"CHAVE", chave}});
}

// One item after its boxes changed. An item shipped box by box whose last
// box went away (moved to another order) ships nothing any more; an item
// whose quantities were typed (shipping mode "B", no boxes) keeps them.
Variant AtualizaItemPedido(RoutineCall& call) {
    const Variant item = call.Arg("P_SEQUENCIAL_ITEM_PEDIDO");
    AtualizaItensComLotes(call.Db(), "SEQUENCIAL_ITEM_PEDIDO = :CHAVE", item);
    Exec(call.Db(),
         "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = 0, QUANTIDADE_FATURAR = 0,"
         "       QUANTIDADE_PESO = 0, QUANTIDADE_PESO_BRUTO = 0"
         " WHERE SEQUENCIAL_ITEM_PEDIDO = :CHAVE AND NVL(MODO_EMBARQUE, 'L') <> 'B'"
         "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                    WHERE L.SEQUENCIAL_ITEM_PEDIDO = :CHAVE)",
         {{"CHAVE", item}});
    return Variant::Null();
}

// Every item of the load's active orders is expedited and takes its
// quantities from its boxes (those with boxes).
Variant ExpedeItensRomaneio(RoutineCall& call) {
    // An item already expedited that has no boxes would be written as it is:
    // it is left alone.
    static const char* const pedidos =
        "SEQUENCIAL_PEDIDO IN (SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P"
        "                       WHERE P.SEQUENCIAL_ROMANEIO = :CHAVE AND P.SITUACAO = 'A')"
        " AND (EXPEDIDO IS NULL OR EXPEDIDO <> 1"
        "      OR EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
        "                  WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO))";
    // One pass over the items: an item without boxes keeps its quantities.
    // Per box, COALESCE is the engine's own (the same value as NVL on these
    // number columns, without a call per box).
    Exec(call.Db(),
         std::string("UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 1,"
                     "  (QUANTIDADE_EXPEDIDO, QUANTIDADE_FATURAR, QUANTIDADE_PESO,"
                     "   QUANTIDADE_PESO_BRUTO) ="
                     "  (SELECT CASE WHEN COUNT(1) = 0 THEN ITEM_PEDIDO.QUANTIDADE_EXPEDIDO"
                     "               ELSE COUNT(1) END,"
                     "          CASE WHEN COUNT(1) = 0 THEN ITEM_PEDIDO.QUANTIDADE_FATURAR"
                     "               ELSE COUNT(1) END,"
                     "          CASE WHEN COUNT(1) = 0 THEN ITEM_PEDIDO.QUANTIDADE_PESO"
                     "               ELSE NVL(SUM(L.PESO), 0) END,"
                     "          CASE WHEN COUNT(1) = 0 THEN ITEM_PEDIDO.QUANTIDADE_PESO_BRUTO"
                     "               ELSE NVL(SUM(COALESCE(L.PESO, 0)"
                     "                            + COALESCE(L.PESO_EMBALAGEM, 0)), 0) END"
                     "     FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
                     "    WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO)"
                     " WHERE ") +
             pedidos,
         {{"CHAVE", call.Arg("P_SEQUENCIAL_ROMANEIO")}});
    return Variant::Null();
}

// ---- CT-e orders

// What is left of a CT-e order: its quantity less the CT-e issued on it.
Variant SaldoPedidoCte(RoutineCall& call) {
    const Variant quantidade = Scalar(
        call.Db(), "SELECT NVL(QUANTIDADE, 0) FROM VELTA_FIS.CTE_PEDIDO WHERE ID_CTE_PEDIDO = :ID",
        {{"ID", call.Arg("P_ID_CTE_PEDIDO")}});
    if (quantidade.IsNull())
        return 0;
    const Variant usados = Scalar(
        call.Db(), "SELECT COUNT(1) FROM VELTA_FIS.CTE_PEDIDO_UTILIZACAO WHERE ID_CTE_PEDIDO = :ID",
        {{"ID", call.Arg("P_ID_CTE_PEDIDO")}});
    return Num(quantidade) - Num(usados);
}

// ---- client credit

Variant LimiteCredito(RoutineCall& call) {
    return Num(Scalar(call.Db(),
                      "SELECT LIMITE_CREDITO FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                      {{"C", call.Arg("P_CODIGO_CLIENTE")}}));
}

// The client's open receivable titles.
Variant ValorDebito(RoutineCall& call) {
    return Num(Scalar(call.Db(),
                      "SELECT SUM(VALOR) FROM VELTA_FIN.TITULO_RECEBER"
                      " WHERE CODIGO_CLIENTE = :C AND DATA_BAIXA IS NULL",
                      {{"C", call.Arg("P_CODIGO_CLIENTE")}}));
}

// The client's orders not yet billed, at their ordered value; an order and
// a company above 0 narrow them (the order left out, the company kept).
Variant PedidosPendentes(RoutineCall& call) {
    return Num(
        Scalar(call.Db(),
               "SELECT SUM(ROUND(NVL(IP.QUANTIDADE, 0) * NVL(IP.VALOR_UNITARIO, 0), 2))"
               "  FROM VELTA_VEN.PEDIDO P"
               "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
               " WHERE P.CODIGO_CLIENTE = :C AND P.SITUACAO = 'A'"
               "   AND (NVL(:PEDIDO, 0) <= 0 OR P.SEQUENCIAL_PEDIDO <> :PEDIDO)"
               "   AND (NVL(:EMPRESA, 0) <= 0 OR P.CODIGO_EMPRESA = :EMPRESA)",
               {{"C", call.Arg("P_CODIGO_CLIENTE")},
                {"PEDIDO", call.Arg("P_SEQUENCIAL_PEDIDO")},
                {"EMPRESA", call.Arg("P_CODIGO_EMPRESA")}}));
}

// A new row of the client's replicated credit history with its figures now.
Variant AtualizaHistCreditoCliente(RoutineCall& call) {
    const Variant cliente = call.Arg("P_CODIGO_CLIENTE");
    if (Scalar(call.Db(), "SELECT 1 FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
               {{"C", cliente}})
            .IsNull()) {
        call.SetOut("P_ATUALIZOU", 0);
        return Variant::Null();
    }
    const rtl::Currency credito = rtl::Currency::FromDouble(Num(Scalar(
        call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:C) FROM DUAL", {{"C", cliente}})));
    const rtl::Currency debito = rtl::Currency::FromDouble(Num(Scalar(
        call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(:C) FROM DUAL", {{"C", cliente}})));
    const rtl::Currency pendentes = rtl::Currency::FromDouble(
        Num(Scalar(call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:C, 0, 0) FROM DUAL",
                   {{"C", cliente}})));
    Exec(call.Db(),
         "INSERT INTO VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL"
         " (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, CODIGO_EMPRESA, DATA_ATUALIZACAO,"
         "  VALOR_CREDITO, VALOR_DEBITO_FINANCEIRO, VALOR_PEDIDOS_PENDENTES, VALOR_DEBITO_TOTAL,"
         "  VALOR_DISPONIVEL, OBSERVACAO, SITUACAO)"
         " VALUES (VELTA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL, :C, :EMPRESA, SYSDATE,"
         "  :CREDITO, :DEBITO, :PENDENTES, :TOTAL, :DISPONIVEL, :OBS, 1)",
         {{"C", cliente},
          {"EMPRESA", call.Arg("P_EMPRESA_LOCAL")},
          {"CREDITO", credito.ToDouble()},
          {"DEBITO", debito.ToDouble()},
          {"PENDENTES", pendentes.ToDouble()},
          {"TOTAL", (debito + pendentes).ToDouble()},
          {"DISPONIVEL", (credito - debito - pendentes).ToDouble()},
          {"OBS", std::string("ATUALIZADO EM ") + rtl::DateTimeToStr(rtl::Now())}});
    call.SetOut("P_ATUALIZOU", 1);
    return Variant::Null();
}

// ---- warehouse return file

std::string Texto(const Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : rtl::VarToStr(v);
}

std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

// The inconsistencies of a load's file in VELTA_VEN.ROMANEIO_DIVERGENCIA,
// each description once; "O" for what stops the import. `novas`: the load's
// earlier rows were just deleted, so the descriptions written are known here;
// they are then written in batches, in the order given (Escreve writes what
// is still waiting, and must be called before the table is read).
class Divergencias {
public:
    Divergencias(db::Database& db, Variant romaneio, bool novas)
        : db_(db), romaneio_(std::move(romaneio)), novas_(novas) {}

    void Registra(const char* tipo, const std::string& descricao) {
        if (novas_) {
            if (!escritas_.insert(descricao).second)
                return;
            obrigatoria_ = obrigatoria_ || std::string_view(tipo) == "O";
            if (!lote_) {
                lote_.emplace(
                    db_, "VELTA_VEN.ROMANEIO_DIVERGENCIA",
                    std::vector<db::BatchInsert::Column>{
                        {"ID_ROMANEIO_DIVERGENCIA", "VELTA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL"},
                        {"SEQUENCIAL_ROMANEIO", ":R"},
                        {"TIPO", ""},
                        {"DESCRICAO", ""}},
                    kLote);
                lote_->Common().ParamByName("R").SetValue(romaneio_);
            }
            db::Param* linha = lote_->Row();
            linha[0].SetAsString(tipo);
            linha[1].SetAsString(descricao);
        } else {
            Exec(db_,
                 "INSERT INTO VELTA_VEN.ROMANEIO_DIVERGENCIA"
                 " (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO)"
                 " SELECT VELTA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :R, :T, :D FROM DUAL"
                 "  WHERE NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO_DIVERGENCIA X"
                 "                     WHERE X.SEQUENCIAL_ROMANEIO = :R AND X.DESCRICAO = :D)",
                 {{"R", romaneio_}, {"T", tipo}, {"D", descricao}});
        }
    }

    // Writes the rows waiting (their keys drawn in their order).
    void Escreve() {
        if (lote_)
            lote_->Flush();
    }

    const Variant& Romaneio() const { return romaneio_; }
    // A mandatory inconsistency was registered (only known for `novas`).
    bool Obrigatoria() const { return obrigatoria_; }
    bool Novas() const { return novas_; }

private:
    static constexpr std::size_t kLote = 64;
    db::Database& db_;
    Variant romaneio_;
    bool novas_;
    bool obrigatoria_ = false;
    std::unordered_set<std::string> escritas_;
    std::optional<db::BatchInsert> lote_;
};

// The length of a line by the layout of the load's warehouse (Null without one).
Variant TamanhoDoLayout(db::Database& db, const Variant& romaneio) {
    return Scalar(db,
                  "SELECT SUM(C.TAMANHO) FROM VELTA_VEN.ROMANEIO R"
                  "  JOIN VELTA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = "
                  "R.ID_ARMAZEM_EXPORTACAO"
                  "  JOIN VELTA_VEN.LAYOUT_IMP_REGISTRO G ON G.ID_LAYOUT_INTEGRACAO = "
                  "A.ID_LAYOUT_INTEGRACAO_RET_FAT"
                  "  JOIN VELTA_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = "
                  "G.ID_LAYOUT_IMP_REGISTRO"
                  " WHERE R.SEQUENCIAL_ROMANEIO = :R",
                  {{"R", romaneio}});
}

// One line of the file and what the load says of it.
struct LinhaRemessa {
    int linha = 0;
    double caracteres = 0;
    Variant pedido;   // the order, a number
    Variant produto;  // the product's code
    double quantidade = 0;
    Variant peso;
    bool pedidoDoRomaneio = false;  // the order is one of the load's
    bool produtoDoPedido = false;   // the order has an item of the product
};

void ConfereLinha(Divergencias& d, const LinhaRemessa& l, const Variant& tamanho) {
    const std::string onde = "Linha " + std::to_string(l.linha) + ": ";
    if (!tamanho.IsNull() && l.caracteres < Num(tamanho))
        d.Registra("A", onde + "a linha tem " + Numero(l.caracteres) + " caracteres e o layout " +
                            Numero(Num(tamanho)) + ".");
    if (l.pedido.IsNullOrEmpty()) {
        d.Registra("O", onde + "pedido não informado.");
        return;
    }
    if (!l.pedidoDoRomaneio) {
        d.Registra("O", onde + "o pedido " + Numero(Num(l.pedido)) + " não pertence ao romaneio " +
                            Numero(Num(d.Romaneio())) + ".");
        return;
    }
    if (l.produto.IsNullOrEmpty()) {
        d.Registra("O", onde + "produto não informado.");
        return;
    }
    if (!l.produtoDoPedido)
        d.Registra("O", onde + "o produto " + Texto(l.produto) + " não consta no pedido " +
                            Numero(Num(l.pedido)) + ".");
    if (l.quantidade <= 0)
        d.Registra("O", onde + "quantidade não informada.");
    if (!l.peso.IsNullOrEmpty() && Num(l.peso) <= 0)
        d.Registra("A", onde + "peso não informado.");
}

// The file's total of a product in an order, against the order and the
// return note.
struct TotalRemessa {
    Variant pedido;         // the order, a number
    Variant produto;        // the product's code
    double quantidade;      // of the product in the order, in the file
    Variant pedida;         // of the product in the order (Null: not the load's)
    double quantidadeNota;  // of the product in the whole file
    Variant nota;           // of the product on the return note (Null: none)
};

// `nota`: false when the product's return-note check was already made (its
// text would be the same).
void ConfereTotal(Divergencias& d, const TotalRemessa& t, bool nota = true) {
    if (!t.pedida.IsNull()) {
        const std::string quem = "Pedido " + Numero(Num(t.pedido)) + ", produto " +
                                 Texto(t.produto) + ": quantidade do arquivo (" +
                                 Numero(t.quantidade) + ") ";
        if (t.quantidade > Num(t.pedida))
            d.Registra("O", quem + "maior que a do pedido (" + Numero(Num(t.pedida)) + ").");
        else if (t.quantidade < Num(t.pedida))
            d.Registra("A", quem + "menor que a do pedido (" + Numero(Num(t.pedida)) + ").");
    }
    if (!nota)
        return;
    if (t.nota.IsNull())
        d.Registra("O", "Produto " + Texto(t.produto) + " não consta na nota de retorno.");
    else if (std::fabs(Num(t.nota) - t.quantidadeNota) > 1e-9)
        d.Registra("O", "Produto " + Texto(t.produto) + ": quantidade do arquivo (" +
                            Numero(t.quantidadeNota) + ") diferente da nota de retorno (" +
                            Numero(Num(t.nota)) + ").");
}

// After the last total: the items of the load the file does not name
// (`nomeados`: the orders and products of its lines); a file that will not
// be applied leaves nothing in the work table.
// An item of an active order of the load: its order and its product's code
// (Null when the product has none).
struct ItemAtivo {
    double pedido;
    std::optional<std::string> produto;
};

// `itens`: the items of the load's active orders by order and product code.
void ConfereFaltantes(db::Database& db, Divergencias& d,
                      const std::set<std::pair<double, std::string>>& nomeados,
                      const std::vector<ItemAtivo>& itens) {
    for (const ItemAtivo& item : itens) {
        if (item.produto && nomeados.count({item.pedido, *item.produto}) > 0)
            continue;
        d.Registra("A", "Pedido " + Numero(item.pedido) + ", produto " + item.produto.value_or("") +
                            ": não consta no arquivo.");
    }
    const bool obrigatoria = d.Novas()
                                 ? d.Obrigatoria()
                                 : !Scalar(db,
                                           "SELECT 1 FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE "
                                           "SEQUENCIAL_ROMANEIO = :R AND TIPO = 'O'",
                                           {{"R", d.Romaneio()}})
                                        .IsNull();
    if (obrigatoria)
        Exec(db, "DELETE FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM", {});
}

void ConfereFaltantes(db::Database& db, Divergencias& d,
                      const std::set<std::pair<double, std::string>>& nomeados) {
    std::vector<ItemAtivo> itens;
    for (const auto& item :
         Rows(db,
              "SELECT P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO FROM VELTA_VEN.PEDIDO P"
              "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
              "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
              " WHERE P.SEQUENCIAL_ROMANEIO = :R AND P.SITUACAO = 'A'"
              " ORDER BY 1, 2",
              {{"R", d.Romaneio()}}))
        itens.push_back(
            {Num(item[0]), item[1].IsNull() ? std::nullopt : std::optional(Texto(item[1]))});
    ConfereFaltantes(db, d, nomeados, itens);
}

// The orders and products the work table's lines name, once each.
std::set<std::pair<double, std::string>> NomeadosNoArquivo(db::Database& db) {
    std::set<std::pair<double, std::string>> nomeados;
    for (const auto& f : Rows(db,
                              "SELECT DISTINCT"
                              "       NVL(T.NUMERO_PEDIDO, TO_NUMBER(T.SEQUENCIAL_PEDIDO)),"
                              "       T.CODIGO_PRODUTO"
                              "  FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM T",
                              {}))
        if (!f[0].IsNull() && !f[1].IsNull())
            nomeados.insert({Num(f[0]), Texto(f[1])});
    return nomeados;
}

// One line of the file (totals flags 0), or one product-and-order total
// (p_valida_totais 1; p_valida_total_geral 1 on the last one).
Variant ValidaArquivoRemessa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    const Variant pedido = call.Arg("P_SEQUENCIAL_PEDIDO");
    const Variant produto = call.Arg("P_CODIGO_PRODUTO");
    const bool totais = Num(call.Arg("P_VALIDA_TOTAIS")) == 1;
    const int linha = static_cast<int>(Num(call.Arg("P_LINHA")));
    Divergencias d(db, romaneio, false);

    if (!totais) {
        if (linha == 1) {
            // A new file: what an earlier import of this load left goes.
            Exec(db, "DELETE FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R",
                 {{"R", romaneio}});
            Exec(db, "DELETE FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM", {});
        }
        LinhaRemessa l;
        l.linha = linha;
        l.caracteres = Num(call.Arg("P_QUANTIDADE_CARACTERES"));
        l.pedido = pedido;
        l.produto = produto;
        l.quantidade = Num(call.Arg("P_QUANTIDADE"));
        l.peso = call.Arg("P_PESO");
        if (!pedido.IsNullOrEmpty())
            l.pedidoDoRomaneio = !Scalar(db,
                                         "SELECT 1 FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO "
                                         "= :P AND SEQUENCIAL_ROMANEIO = :R",
                                         {{"P", pedido}, {"R", romaneio}})
                                      .IsNull();
        if (l.pedidoDoRomaneio && !produto.IsNullOrEmpty())
            l.produtoDoPedido =
                !Scalar(
                     db,
                     "SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO IP"
                     "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                     " WHERE IP.SEQUENCIAL_PEDIDO = :P AND PR.CODIGO_PRODUTO = :PRODUTO",
                     {{"P", pedido}, {"PRODUTO", Texto(produto)}})
                     .IsNull();
        ConfereLinha(d, l, TamanhoDoLayout(db, romaneio));
        return Variant::Null();
    }

    TotalRemessa t;
    t.pedido = Num(pedido);
    t.produto = produto;
    t.quantidade = Num(call.Arg("P_QUANTIDADE_EXPEDIDO"));
    t.pedida = Scalar(db,
                      "SELECT SUM(NVL(IP.QUANTIDADE, 0)) FROM VELTA_VEN.ITEM_PEDIDO IP"
                      "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                      "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
                      " WHERE IP.SEQUENCIAL_PEDIDO = :P AND PR.CODIGO_PRODUTO = :PRODUTO"
                      "   AND P.SEQUENCIAL_ROMANEIO = :R",
                      {{"P", Num(pedido)}, {"PRODUTO", Texto(produto)}, {"R", romaneio}});
    t.quantidadeNota = Num(call.Arg("P_QUANTIDADE_NOTA"));
    t.nota = Scalar(
        db,
        "SELECT SUM(NVL(IE.QUANTIDADE, 0)) FROM VELTA_VEN.ROMANEIO R"
        "  JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
        " WHERE R.SEQUENCIAL_ROMANEIO = :R AND PR.CODIGO_PRODUTO = :PRODUTO",
        {{"R", romaneio}, {"PRODUTO", Texto(produto)}});
    ConfereTotal(d, t);
    if (Num(call.Arg("P_VALIDA_TOTAL_GERAL")) == 1)
        ConfereFaltantes(db, d, NomeadosNoArquivo(db));
    return Variant::Null();
}

// A sum of quantities kept with its rounding error (as the engine's SUM
// does), so that the file's totals compare with the orders' as the database
// would.
class Soma {
public:
    void Mais(double v) {
        const double t = soma_ + v;
        erro_ += std::fabs(soma_) >= std::fabs(v) ? (soma_ - t) + v : (v - t) + soma_;
        soma_ = t;
        algum_ = true;
    }
    bool Alguma() const { return algum_; }
    double Resultado() const { return soma_ + erro_; }

private:
    double soma_ = 0, erro_ = 0;
    bool algum_ = false;
};

using PedidoProduto = std::pair<double, std::string>;

// The whole file at once, once its lines are in the work table (with their
// LINHA, QUANTIDADE_CARACTERES and NUMERO_PEDIDO): the same inconsistencies,
// in the same order, as VALIDA_ARQUIVO_REMESSA called for every line and then
// for every product-and-order total. The work table is read once; what the
// load holds is read in a few small queries.
Variant ValidaLinhasRemessa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    Exec(db, "DELETE FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R",
         {{"R", romaneio}});
    Divergencias d(db, romaneio, true);
    const Variant tamanho = TamanhoDoLayout(db, romaneio);
    const double minimo = tamanho.IsNull() ? -1.0 : Num(tamanho);

    // The load's orders, and what they hold of each product.
    std::set<double> pedidos;
    for (const auto& p : Rows(db,
                              "SELECT SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO"
                              " WHERE SEQUENCIAL_ROMANEIO = :R",
                              {{"R", romaneio}}))
        pedidos.insert(Num(p[0]));
    // One read of the load's items gives both what the orders hold of each
    // product (summed here: the engine would sort the rows to group them)
    // and the items of the active orders that the file must name (by order
    // and then product code, a product without one last; an item repeated
    // in an order says the same as once).
    std::map<PedidoProduto, Soma> somas;
    std::vector<ItemAtivo> ativos;
    {
        db::Params r = Parametros({{"R", romaneio}});
        db::Statement itens = db.Prepare(
            "SELECT IP.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, IP.QUANTIDADE, P.SITUACAO"
            "  FROM VELTA_VEN.PEDIDO P"
            "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
            "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
            " WHERE P.SEQUENCIAL_ROMANEIO = :R");
        itens.Bind(r);
        while (itens.Step()) {
            const double pedido = itens.AsDouble(0);
            const bool temCodigo = !itens.IsNull(1);
            if (temCodigo)
                somas[PedidoProduto{pedido, std::string(itens.AsText(1))}].Mais(
                    itens.IsNull(2) ? 0.0 : itens.AsDouble(2));
            if (itens.AsText(3) == "A")
                ativos.push_back({pedido, temCodigo ? std::optional(std::string(itens.AsText(1)))
                                                    : std::nullopt});
        }
        itens.Reset();
    }
    std::map<PedidoProduto, double> pedidas;
    for (const auto& [chave, soma] : somas)
        pedidas.emplace_hint(pedidas.end(), chave, soma.Resultado());
    std::sort(ativos.begin(), ativos.end(), [](const ItemAtivo& a, const ItemAtivo& b) {
        if (a.pedido != b.pedido)
            return a.pedido < b.pedido;
        if (!a.produto || !b.produto)
            return a.produto && !b.produto;
        return *a.produto < *b.produto;
    });
    // What the return note holds of each product.
    std::map<std::string, double> notas;
    for (const auto& n :
         Rows(db,
              "SELECT PR.CODIGO_PRODUTO, SUM(NVL(IE.QUANTIDADE, 0))"
              "  FROM VELTA_VEN.ROMANEIO R"
              "  JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = "
              "R.SEQUENCIAL_NOTA_ENTRADA"
              "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
              " WHERE R.SEQUENCIAL_ROMANEIO = :R AND PR.CODIGO_PRODUTO IS NOT NULL"
              " GROUP BY PR.CODIGO_PRODUTO",
              {{"R", romaneio}}))
        notas.emplace(Texto(n[0]), Num(n[1]));

    // The lines: those with something to say, and the totals of each
    // product in each order (by the product code, then the order as the
    // file writes it; no code or order sorts first). A group's lines carry
    // one order as a rule: what the load says of it is looked up once.
    struct Grupo {
        std::optional<std::string> produto, sequencial;
        std::optional<double> pedido;  // the largest order number of the group
        Soma quantidade;
        std::vector<double> pedidos;   // the order numbers of its lines, once each
        std::optional<double> ultimo;  // the order the flags below are of
        bool doRomaneio = false, doPedido = false;
    };
    std::vector<Grupo> grupos;
    std::unordered_map<std::string, std::size_t> indice;
    std::string chave;
    auto parte = [&chave](bool tem, std::string_view texto) {
        const auto tamanho = static_cast<std::uint32_t>(texto.size());
        chave += tem ? '1' : '0';
        chave.append(reinterpret_cast<const char*>(&tamanho), sizeof tamanho).append(texto);
    };
    std::vector<LinhaRemessa> achadas;
    db::Params vazio;
    db::Statement linhas = db.Prepare(
        "SELECT LINHA, QUANTIDADE_CARACTERES, NUMERO_PEDIDO, CODIGO_PRODUTO, QUANTIDADE, PESO,"
        "       SEQUENCIAL_PEDIDO"
        "  FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM");
    linhas.Bind(vazio);
    // A Null reads as 0 or an empty text: only such a value is asked
    // whether it is Null.
    while (linhas.Step()) {
        const double pedido = linhas.AsDouble(2);
        const bool semPedido = pedido == 0 && linhas.IsNull(2);
        const std::string_view produto = linhas.TextOf(3);
        const bool temProduto = !produto.empty() || !linhas.IsNull(3);
        const std::string_view sequencial = linhas.TextOf(6);
        const bool temSequencial = !sequencial.empty() || !linhas.IsNull(6);
        const double quantidade = linhas.AsDouble(4);
        const bool semQuantidade = quantidade == 0 && linhas.IsNull(4);

        chave.clear();
        parte(temProduto, produto);
        parte(temSequencial, sequencial);
        auto [onde, novo] = indice.try_emplace(chave, grupos.size());
        if (novo) {
            Grupo& g = grupos.emplace_back();
            if (temProduto)
                g.produto.emplace(produto);
            if (temSequencial)
                g.sequencial.emplace(sequencial);
        }
        Grupo& t = grupos[onde->second];
        if (!semPedido) {
            if (!t.pedido || pedido > *t.pedido)
                t.pedido = pedido;
            if (!t.ultimo || !(*t.ultimo == pedido)) {
                t.ultimo = pedido;
                t.doRomaneio = pedidos.count(pedido) > 0;
                t.doPedido =
                    temProduto && pedidas.count(PedidoProduto{pedido, std::string(produto)}) > 0;
                if (std::find(t.pedidos.begin(), t.pedidos.end(), pedido) == t.pedidos.end())
                    t.pedidos.push_back(pedido);
            }
        }
        if (!semQuantidade)
            t.quantidade.Mais(quantidade);

        const bool doRomaneio = !semPedido && t.doRomaneio;
        const bool doPedido = !semPedido && temProduto && t.doPedido;
        const bool curta = linhas.AsDouble(1) < minimo;
        const bool semPeso = linhas.AsDouble(5) <= 0 && !linhas.IsNull(5);
        if (curta || !doRomaneio || !temProduto || !doPedido || quantidade <= 0 || semPeso) {
            LinhaRemessa l;
            l.linha = static_cast<int>(linhas.AsInt64(0));
            l.caracteres = linhas.AsDouble(1);
            l.pedido = linhas.Value(2);
            l.produto = linhas.Value(3);
            l.quantidade = quantidade;
            l.peso = linhas.Value(5);
            l.pedidoDoRomaneio = doRomaneio;
            l.produtoDoPedido = doPedido;
            achadas.push_back(std::move(l));
        }
    }
    linhas.Reset();
    std::stable_sort(
        achadas.begin(), achadas.end(),
        [](const LinhaRemessa& a, const LinhaRemessa& b) { return a.linha < b.linha; });
    for (const LinhaRemessa& l : achadas)
        ConfereLinha(d, l, tamanho);

    // The groups in the order of their product and order texts.
    std::vector<const Grupo*> totais;
    totais.reserve(grupos.size());
    std::set<PedidoProduto> nomeados;
    for (const Grupo& g : grupos) {
        totais.push_back(&g);
        if (g.produto)
            for (double p : g.pedidos)
                nomeados.insert(PedidoProduto{p, *g.produto});
    }
    std::sort(totais.begin(), totais.end(), [](const Grupo* a, const Grupo* b) {
        return std::tie(a->produto, a->sequencial) < std::tie(b->produto, b->sequencial);
    });
    std::map<std::optional<std::string>, Soma> porProduto;
    for (const Grupo* t : totais)
        if (t->quantidade.Alguma())
            porProduto[t->produto].Mais(t->quantidade.Resultado());
    const Grupo* anterior = nullptr;
    for (const Grupo* t : totais) {
        const std::optional<std::string>& produto = t->produto;
        const bool primeiroDoProduto = anterior == nullptr || anterior->produto != produto;
        anterior = t;
        Variant pedida = Variant::Null(), nota = Variant::Null();
        if (produto) {
            if (auto q = pedidas.find(PedidoProduto{t->pedido.value_or(0), *produto});
                q != pedidas.end())
                pedida = q->second;
            if (auto n = notas.find(*produto); n != notas.end())
                nota = n->second;
        }
        ConfereTotal(d,
                     {t->pedido ? Variant(*t->pedido) : Variant::Null(),
                      produto ? Variant(*produto) : Variant::Null(), t->quantidade.Resultado(),
                      pedida, porProduto[produto].Resultado(), nota},
                     primeiroDoProduto);
    }
    if (!totais.empty())
        ConfereFaltantes(db, d, nomeados, ativos);
    d.Escreve();
    return Variant::Null();
}

// Applies the checked file in the work table to the load: one box per line,
// the items' quantities and weights from their boxes, items and orders
// expedited. The work table is emptied.
Variant ImportacaoRemessa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    Exec(db,
         "INSERT INTO VELTA_VEN.ITEM_PEDIDO_LOTE"
         " (ID_ITEM_PEDIDO_LOTE, SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PRODUTO, ID_LOTE, NUMERO_CAIXA,"
         "  PESO, QUANTIDADE, DATA_MOVIMENTACAO, SEQUENCIAL_ROMANEIO_REMESSA)"
         " SELECT VELTA_VEN.SQ_ITEM_PEDIDO_LOTE.NEXTVAL, IP.SEQUENCIAL_ITEM_PEDIDO,"
         "        IP.SEQUENCIAL_PRODUTO, T.CODIGO_BARRAS, T.CODIGO_BARRAS, T.PESO, T.QUANTIDADE,"
         "        SYSDATE, :R"
         "   FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM T"
         "   JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = TO_NUMBER(T.SEQUENCIAL_PEDIDO)"
         "   JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_PRODUTO = T.CODIGO_PRODUTO"
         "   JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
         "                                AND IP.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO"
         "  WHERE P.SEQUENCIAL_ROMANEIO = :R"
         "    AND IP.SEQUENCIAL_ITEM_PEDIDO = (SELECT MIN(I2.SEQUENCIAL_ITEM_PEDIDO)"
         "                                       FROM VELTA_VEN.ITEM_PEDIDO I2"
         "                                      WHERE I2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
         "                                        AND I2.SEQUENCIAL_PRODUTO = "
         "PR.SEQUENCIAL_PRODUTO)",
         {{"R", romaneio}});
    Exec(
        db,
        "UPDATE VELTA_VEN.ITEM_PEDIDO SET"
        "  QUANTIDADE_EXPEDIDO = (SELECT SUM(NVL(L.QUANTIDADE, 0)) FROM VELTA_VEN.ITEM_PEDIDO_LOTE "
        "L"
        "                          WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
        "ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO"
        "                            AND L.SEQUENCIAL_ROMANEIO_REMESSA = :R),"
        "  QUANTIDADE_FATURAR = (SELECT SUM(NVL(L.QUANTIDADE, 0)) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
        "                         WHERE L.SEQUENCIAL_ITEM_PEDIDO = "
        "ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO"
        "                           AND L.SEQUENCIAL_ROMANEIO_REMESSA = :R),"
        "  QUANTIDADE_PESO = (SELECT SUM(NVL(L.PESO, 0)) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
        "                      WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO"
        "                        AND L.SEQUENCIAL_ROMANEIO_REMESSA = :R),"
        "  EXPEDIDO = 1"
        " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
        "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO"
        "                  AND L.SEQUENCIAL_ROMANEIO_REMESSA = :R)",
        {{"R", romaneio}});
    Exec(db,
         "UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 1"
         " WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'A'"
         "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I"
         "                    WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO"
         "                      AND NVL(I.EXPEDIDO, 0) = 0)",
         {{"R", romaneio}});
    Exec(db, "DELETE FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM", {});
    return Variant::Null();
}

// Undoes the import of the load's file: its boxes, what they gave the items
// and orders, its inconsistencies and the stored file.
Variant DesfazerImportacaoRemessa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    Exec(db,
         "UPDATE VELTA_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = NULL, QUANTIDADE_PESO = NULL,"
         "       QUANTIDADE_FATURAR = QUANTIDADE, EXPEDIDO = 0"
         " WHERE EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO"
         "                  AND L.SEQUENCIAL_ROMANEIO_REMESSA = :R)",
         {{"R", romaneio}});
    Exec(db,
         "UPDATE VELTA_VEN.PEDIDO SET EXPEDIDO = 0"
         " WHERE SEQUENCIAL_ROMANEIO = :R AND SITUACAO = 'A'"
         "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO I"
         "                WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO AND I.EXPEDIDO = 0)",
         {{"R", romaneio}});
    Exec(db, "DELETE FROM VELTA_VEN.ITEM_PEDIDO_LOTE WHERE SEQUENCIAL_ROMANEIO_REMESSA = :R",
         {{"R", romaneio}});
    Exec(db, "DELETE FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R",
         {{"R", romaneio}});
    Exec(db,
         "UPDATE VELTA_VEN.ROMANEIO SET ARQUIVO_IMPORTADO = NULL WHERE SEQUENCIAL_ROMANEIO = :R",
         {{"R", romaneio}});
    return Variant::Null();
}

// The digits of a text (Null for a text without any).
Variant SoNumero(RoutineCall& call) {
    const Variant& v = call.Arg("P_TEXTO");
    if (v.IsNullOrEmpty())
        return Variant::Null();
    std::string digitos;
    for (char c : rtl::VarToStr(v))
        if (c >= '0' && c <= '9')
            digitos += c;
    if (digitos.empty())
        return Variant::Null();
    return digitos;
}

}  // namespace

void RegisterLoadDetailPackages() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_VEN.PESO_BRUTO_PRODUTO",
                {In("P_SEQUENCIAL_PRODUTO"), In("P_PESO"), In("P_QUANTIDADE_PECA"),
                 In("P_QUANTIDADE_CAIXA")},
                true,
                PesoBrutoProduto});
    r.Register({"VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.ATUALIZA_ITEM_PEDIDO",
                {In("P_SEQUENCIAL_ITEM_PEDIDO")},
                false,
                AtualizaItemPedido});
    r.Register({"VELTA_VEN.PKG_ITEM_PEDIDO_LOTE.EXPEDE_ITENS_ROMANEIO",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                ExpedeItensRomaneio});
    r.Register({"VELTA_FIS.PKG_CTE_PEDIDO.SALDO_PEDIDO_CTE",
                {In("P_ID_CTE_PEDIDO")},
                true,
                SaldoPedidoCte});
    r.Register(
        {"VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO", {In("P_CODIGO_CLIENTE")}, true, LimiteCredito});
    r.Register({"VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO", {In("P_CODIGO_CLIENTE")}, true, ValorDebito});
    r.Register({"VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES",
                {In("P_CODIGO_CLIENTE"), In("P_SEQUENCIAL_PEDIDO"), In("P_CODIGO_EMPRESA")},
                true,
                PedidosPendentes});
    r.Register({"VELTA_VEN.ATUALIZA_HIST_CREDITO_CLIENTE",
                {In("P_CODIGO_CLIENTE"), In("P_EMPRESA_LOCAL"), Out("P_ATUALIZOU")},
                false,
                AtualizaHistCreditoCliente});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.VALIDA_ARQUIVO_REMESSA",
                {In("P_SEQUENCIAL_ROMANEIO"), In("P_SEQUENCIAL_PEDIDO"),
                 In("P_QUANTIDADE_CARACTERES"), In("P_CODIGO_PRODUTO"), In("P_QUANTIDADE"),
                 In("P_PESO"), In("P_CODIGO_BARRAS"), In("P_LINHA"), In("P_QUANTIDADE_EXPEDIDO"),
                 In("P_QUANTIDADE_PESO"), In("P_QUANTIDADE_NOTA"), In("P_PESO_NOTA"),
                 In("P_VALIDA_TOTAIS"), In("P_VALIDA_TOTAL_GERAL")},
                false,
                ValidaArquivoRemessa});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.VALIDA_LINHAS_REMESSA",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                ValidaLinhasRemessa});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.IMPORTACAO_REMESSA",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                ImportacaoRemessa});
    r.Register({"VELTA_VEN.PKG_ROMANEIO.DESFAZER_IMPORTACAO_REMESSA",
                {In("P_SEQUENCIAL_ROMANEIO")},
                false,
                DesfazerImportacaoRemessa});
    r.Register({"VELTA.SO_NUMERO", {In("P_TEXTO")}, true, SoNumero});
}

}  // namespace velta::database
