// The database packages of the load detail: gross weights of boxes, the
// quantities an item takes from its boxes, the balance of a CT-e order, the
// credit figures of a client and their replicated history, and the checks,
// application and undo of a warehouse's return file.

#include <cmath>
#include <string>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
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
// their net and gross weights.
Variant AtualizaItemPedido(RoutineCall& call) {
    Exec(call.Db(),
         "UPDATE VELTA_VEN.ITEM_PEDIDO SET"
         "  QUANTIDADE_EXPEDIDO = (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                          WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM),"
         "  QUANTIDADE_FATURAR = (SELECT COUNT(1) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                         WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM),"
         "  QUANTIDADE_PESO = (SELECT NVL(SUM(L.PESO), 0) FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                      WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM),"
         "  QUANTIDADE_PESO_BRUTO = (SELECT NVL(SUM(NVL(L.PESO, 0) + NVL(L.PESO_EMBALAGEM, 0)), 0)"
         "                             FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                            WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)"
         " WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM"
         "   AND EXISTS (SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO_LOTE L"
         "                WHERE L.SEQUENCIAL_ITEM_PEDIDO = :ITEM)",
         {{"ITEM", call.Arg("P_SEQUENCIAL_ITEM_PEDIDO")}});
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
    const double credito = Num(Scalar(
        call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(:C) FROM DUAL", {{"C", cliente}}));
    const double debito = Num(Scalar(
        call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.VALOR_DEBITO(:C) FROM DUAL", {{"C", cliente}}));
    const double pendentes =
        Num(Scalar(call.Db(), "SELECT VELTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(:C, 0, 0) FROM DUAL",
                   {{"C", cliente}}));
    Exec(call.Db(),
         "INSERT INTO VELTA_VEN.HISTORICO_LIMITE_CREDITO_RPL"
         " (ID_HISTORICO_LIMITE_CREDITO, CODIGO_CLIENTE, CODIGO_EMPRESA, DATA_ATUALIZACAO,"
         "  VALOR_CREDITO, VALOR_DEBITO_FINANCEIRO, VALOR_PEDIDOS_PENDENTES, VALOR_DEBITO_TOTAL,"
         "  VALOR_DISPONIVEL, OBSERVACAO, SITUACAO)"
         " VALUES (VELTA_VEN.SQ_HISTORICO_LIMITE_CREDITO.NEXTVAL, :C, :EMPRESA, SYSDATE,"
         "  :CREDITO, :DEBITO, :PENDENTES, :TOTAL, :DISPONIVEL, :OBS, 1)",
         {{"C", cliente},
          {"EMPRESA", call.Arg("P_EMPRESA_LOCAL")},
          {"CREDITO", credito},
          {"DEBITO", debito},
          {"PENDENTES", pendentes},
          {"TOTAL", debito + pendentes},
          {"DISPONIVEL", credito - debito - pendentes},
          {"OBS", std::string("ATUALIZADO EM ") + rtl::DateTimeToStr(rtl::Now())}});
    call.SetOut("P_ATUALIZOU", 1);
    return Variant::Null();
}

// ---- warehouse return file

void Divergencia(db::Database& db, const Variant& romaneio, const char* tipo,
                 const std::string& descricao) {
    Exec(db,
         "INSERT INTO VELTA_VEN.ROMANEIO_DIVERGENCIA"
         " (ID_ROMANEIO_DIVERGENCIA, SEQUENCIAL_ROMANEIO, TIPO, DESCRICAO)"
         " SELECT VELTA_VEN.SQ_ROMANEIO_DIVERGENCIA.NEXTVAL, :R, :T, :D FROM DUAL"
         "  WHERE NOT EXISTS (SELECT 1 FROM VELTA_VEN.ROMANEIO_DIVERGENCIA X"
         "                     WHERE X.SEQUENCIAL_ROMANEIO = :R AND X.DESCRICAO = :D)",
         {{"R", romaneio}, {"T", tipo}, {"D", descricao}});
}

std::string Texto(const Variant& v) {
    return v.IsNullOrEmpty() ? std::string() : rtl::VarToStr(v);
}

std::string Numero(double v) {
    return rtl::FloatToStr(v);
}

// One line of the file (totals flags 0), or one product-and-order total
// (p_valida_totais 1; p_valida_total_geral 1 on the last one): what does
// not fit the load goes to VELTA_VEN.ROMANEIO_DIVERGENCIA, "O" for what
// stops the import.
Variant ValidaArquivoRemessa(RoutineCall& call) {
    db::Database& db = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    const Variant pedido = call.Arg("P_SEQUENCIAL_PEDIDO");
    const Variant produto = call.Arg("P_CODIGO_PRODUTO");
    const bool totais = Num(call.Arg("P_VALIDA_TOTAIS")) == 1;
    const int linha = static_cast<int>(Num(call.Arg("P_LINHA")));

    if (!totais) {
        if (linha == 1) {
            // A new file: what an earlier import of this load left goes.
            Exec(db, "DELETE FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R",
                 {{"R", romaneio}});
            Exec(db, "DELETE FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM", {});
        }
        const std::string onde = "Linha " + std::to_string(linha) + ": ";
        const Variant tamanho =
            Scalar(db,
                   "SELECT SUM(C.TAMANHO) FROM VELTA_VEN.ROMANEIO R"
                   "  JOIN VELTA_VEN.ARMAZEM_EXPORTACAO A ON A.ID_ARMAZEM_EXPORTACAO = "
                   "R.ID_ARMAZEM_EXPORTACAO"
                   "  JOIN VELTA_VEN.LAYOUT_IMP_REGISTRO G ON G.ID_LAYOUT_INTEGRACAO = "
                   "A.ID_LAYOUT_INTEGRACAO_RET_FAT"
                   "  JOIN VELTA_VEN.LAYOUT_IMP_CAMPO C ON C.ID_LAYOUT_IMP_REGISTRO = "
                   "G.ID_LAYOUT_IMP_REGISTRO"
                   " WHERE R.SEQUENCIAL_ROMANEIO = :R",
                   {{"R", romaneio}});
        const double caracteres = Num(call.Arg("P_QUANTIDADE_CARACTERES"));
        if (!tamanho.IsNull() && caracteres < Num(tamanho))
            Divergencia(db, romaneio, "A",
                        onde + "a linha tem " + Numero(caracteres) + " caracteres e o layout " +
                            Numero(Num(tamanho)) + ".");
        if (pedido.IsNullOrEmpty()) {
            Divergencia(db, romaneio, "O", onde + "pedido não informado.");
            return Variant::Null();
        }
        if (Scalar(db,
                   "SELECT 1 FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P AND "
                   "SEQUENCIAL_ROMANEIO = :R",
                   {{"P", pedido}, {"R", romaneio}})
                .IsNull()) {
            Divergencia(db, romaneio, "O",
                        onde + "o pedido " + Numero(Num(pedido)) + " não pertence ao romaneio " +
                            Numero(Num(romaneio)) + ".");
            return Variant::Null();
        }
        if (produto.IsNullOrEmpty()) {
            Divergencia(db, romaneio, "O", onde + "produto não informado.");
            return Variant::Null();
        }
        if (Scalar(db,
                   "SELECT 1 FROM VELTA_VEN.ITEM_PEDIDO IP"
                   "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                   " WHERE IP.SEQUENCIAL_PEDIDO = :P AND PR.CODIGO_PRODUTO = :PRODUTO",
                   {{"P", pedido}, {"PRODUTO", Texto(produto)}})
                .IsNull())
            Divergencia(db, romaneio, "O",
                        onde + "o produto " + Texto(produto) + " não consta no pedido " +
                            Numero(Num(pedido)) + ".");
        if (Num(call.Arg("P_QUANTIDADE")) <= 0)
            Divergencia(db, romaneio, "O", onde + "quantidade não informada.");
        const Variant peso = call.Arg("P_PESO");
        if (!peso.IsNullOrEmpty() && Num(peso) <= 0)
            Divergencia(db, romaneio, "A", onde + "peso não informado.");
        return Variant::Null();
    }

    // The totals of a product in an order, and of the product in the file.
    const double quantidade = Num(call.Arg("P_QUANTIDADE_EXPEDIDO"));
    const Variant pedida =
        Scalar(db,
               "SELECT SUM(NVL(IP.QUANTIDADE, 0)) FROM VELTA_VEN.ITEM_PEDIDO IP"
               "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
               "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO"
               " WHERE IP.SEQUENCIAL_PEDIDO = :P AND PR.CODIGO_PRODUTO = :PRODUTO"
               "   AND P.SEQUENCIAL_ROMANEIO = :R",
               {{"P", Num(pedido)}, {"PRODUTO", Texto(produto)}, {"R", romaneio}});
    if (!pedida.IsNull()) {
        const std::string quem = "Pedido " + Numero(Num(pedido)) + ", produto " + Texto(produto) +
                                 ": quantidade do arquivo (" + Numero(quantidade) + ") ";
        if (quantidade > Num(pedida))
            Divergencia(db, romaneio, "O",
                        quem + "maior que a do pedido (" + Numero(Num(pedida)) + ").");
        else if (quantidade < Num(pedida))
            Divergencia(db, romaneio, "A",
                        quem + "menor que a do pedido (" + Numero(Num(pedida)) + ").");
    }
    const Variant nota = Scalar(
        db,
        "SELECT SUM(NVL(IE.QUANTIDADE, 0)) FROM VELTA_VEN.ROMANEIO R"
        "  JOIN VELTA_MAT.ITEM_ENTRADA IE ON IE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.CODIGO_MATERIAL = IE.CODIGO_MATERIAL"
        " WHERE R.SEQUENCIAL_ROMANEIO = :R AND PR.CODIGO_PRODUTO = :PRODUTO",
        {{"R", romaneio}, {"PRODUTO", Texto(produto)}});
    const double quantidadeNota = Num(call.Arg("P_QUANTIDADE_NOTA"));
    if (nota.IsNull())
        Divergencia(db, romaneio, "O",
                    "Produto " + Texto(produto) + " não consta na nota de retorno.");
    else if (std::fabs(Num(nota) - quantidadeNota) > 1e-9)
        Divergencia(db, romaneio, "O",
                    "Produto " + Texto(produto) + ": quantidade do arquivo (" +
                        Numero(quantidadeNota) + ") diferente da nota de retorno (" +
                        Numero(Num(nota)) + ").");
    if (Num(call.Arg("P_VALIDA_TOTAL_GERAL")) == 1) {
        // Items of the load the file does not name.
        for (const auto& faltante :
             Rows(db,
                  "SELECT P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO FROM VELTA_VEN.PEDIDO P"
                  "  JOIN VELTA_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO"
                  "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IP.SEQUENCIAL_PRODUTO"
                  " WHERE P.SEQUENCIAL_ROMANEIO = :R AND P.SITUACAO = 'A'"
                  "   AND NOT EXISTS (SELECT 1 FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM T"
                  "                    WHERE TO_NUMBER(T.SEQUENCIAL_PEDIDO) = P.SEQUENCIAL_PEDIDO"
                  "                      AND T.CODIGO_PRODUTO = PR.CODIGO_PRODUTO)"
                  " ORDER BY 1, 2",
                  {{"R", romaneio}}))
            Divergencia(db, romaneio, "A",
                        "Pedido " + Numero(Num(faltante[0])) + ", produto " + Texto(faltante[1]) +
                            ": não consta no arquivo.");
        // A file that will not be applied leaves nothing in the work table.
        if (!Scalar(db,
                    "SELECT 1 FROM VELTA_VEN.ROMANEIO_DIVERGENCIA WHERE SEQUENCIAL_ROMANEIO = :R "
                    "AND TIPO = 'O'",
                    {{"R", romaneio}})
                 .IsNull())
            Exec(db, "DELETE FROM VELTA_VEN.TEMP_REMESSA_ARMAZENAGEM", {});
    }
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
