// The database side of the manual invoice editor and of the maintenance of
// invoiced notes: the titles of an invoice (PKG_NOTA_SAIDA.GERA_TITULO),
// its weights from its items (CALCULA_PESO_B), undoing the billing of one
// order or of a whole load (DESFAZER_FATURAMENTO) and the cancellation of a
// note (PKG_PEDIDO.CANCELAR_NOTA_SAIDA).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

db::RoutineParam Opcional(const char* name) {
    return {name, db::ParamDirection::Input, Variant::Null()};
}

std::vector<std::vector<Variant>> Linhas(db::Database& base, const std::string& sql,
                                         const db::Params& params) {
    db::Statement s = base.Prepare(sql);
    s.Bind(params);
    std::vector<std::vector<Variant>> linhas;
    while (s.Step()) {
        std::vector<Variant> linha;
        for (int i = 0; i < s.ColumnCount(); ++i)
            linha.push_back(s.Value(i));
        linhas.push_back(std::move(linha));
    }
    s.Reset();
    return linhas;
}

Variant Escalar(db::Database& base, const std::string& sql, const db::Params& params) {
    const auto linhas = Linhas(base, sql, params);
    return linhas.empty() || linhas[0].empty() ? Variant::Null() : linhas[0][0];
}

double Sequencia(db::Database& base, const char* sequencia) {
    return Escalar(base, std::string("SELECT ") + sequencia + ".NEXTVAL FROM DUAL", db::Params())
        .AsFloat();
}

db::Params Um(const char* nome, const Variant& valor) {
    db::Params p;
    p.CreateParam(nome).SetValue(valor);
    return p;
}

// Inserts a copy of one row of `tabela` (key `chave` = `valor`) with the
// columns of `trocas` replaced.
void Copia(db::Database& base, const std::string& tabela, const std::string& chave,
           const Variant& valor, const std::vector<std::pair<std::string, Variant>>& trocas) {
    db::Statement s = base.Prepare("SELECT * FROM " + tabela + " WHERE " + chave + " = :CHAVE");
    s.Bind(Um("CHAVE", valor));
    if (!s.Step())
        return;
    std::string colunas, valores;
    db::Params p;
    for (int c = 0; c < s.ColumnCount(); ++c) {
        const std::string nome = s.ColumnName(c);
        Variant v = s.Value(c);
        for (const auto& [coluna, novo] : trocas)
            if (coluna == nome)
                v = novo;
        colunas += (c ? ", " : "") + nome;
        valores += (c ? ", :C" : ":C") + std::to_string(c);
        p.CreateParam("C" + std::to_string(c)).SetValue(v);
    }
    s.Reset();
    base.ExecSQL("INSERT INTO " + tabela + " (" + colunas + ") VALUES (" + valores + ")", p);
}

// The receivable titles of an invoice: its total split into the instalments
// of the payment condition (one title due on the issue date for a condition
// without instalments), the cents left over on the last one, numbered
// "<note>-1", "<note>-2" ..., each related to the invoice and its order. The
// invoice keeps the condition.
Variant GeraTitulo(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant nota = call.Arg("P_SEQUENCIAL_NOTA_SAIDA");
    const auto linhas =
        Linhas(base,
               "SELECT N.CODIGO_EMPRESA, N.NOTA_SAIDA, N.CODIGO_CLIENTE, NVL(N.VALOR_TOTAL, 0),"
               " N.DATA_EMISSAO, N.SEQUENCIAL_PEDIDO FROM VELTA_MAT.NOTA_SAIDA N"
               " WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
               Um("NOTA", nota));
    if (linhas.empty())
        throw rtl::EDatabaseError("ORA-20121: Nota de saída não encontrada.");
    const auto& n = linhas[0];
    const rtl::Currency total = rtl::CurrencyOf(n[3]).RoundedTo(2);
    if (total <= rtl::Currency())
        throw rtl::EDatabaseError("ORA-20122: A nota não possui valor para gerar títulos.");
    std::vector<double> dias;
    for (const auto& d : Linhas(base,
                                "SELECT NVL(P.DIAS, 0) FROM VELTA_VEN.PARCELA_CONDICAO P"
                                " WHERE P.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
                                " ORDER BY P.DIAS, P.SEQUENCIAL_PARCELA_CONDICAO",
                                Um("CONDICAO", call.Arg("P_CONDICAO"))))
        dias.push_back(d[0].AsFloat());
    if (dias.empty())
        dias.push_back(0);
    const Variant especie = call.Arg("P_ESPECIE");
    const Variant especieTitulo =
        Escalar(base,
                "SELECT SEQUENCIAL_ESPECIE_TITULO FROM VELTA_FIN.ESPECIE_COBRANCA"
                " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
                Um("ESPECIE", especie));
    const Variant empenho = Escalar(base,
                                    "SELECT CODIGO_EMPENHO FROM VELTA_FIN.ESPECIE_COBRANCA"
                                    " WHERE ID_ESPECIE_COBRANCA = :ESPECIE",
                                    Um("ESPECIE", especie));
    const int parcelas = static_cast<int>(dias.size());
    for (std::size_t i = 0; i < dias.size(); ++i) {
        const rtl::Currency valor = total.ShareOf(static_cast<int>(i), parcelas);
        const double titulo = Sequencia(base, "VELTA_FIN.SQ_TITULO_RECEBER");
        db::Params p;
        p.CreateParam("TITULO").SetAsFloat(titulo);
        p.CreateParam("EMPRESA").SetValue(n[0]);
        p.CreateParam("NUMERO").SetAsString(n[1].AsString() + "-" + std::to_string(i + 1));
        p.CreateParam("CLIENTE").SetValue(n[2]);
        p.CreateParam("ESPECIE").SetValue(especie);
        p.CreateParam("VALOR").SetAsFloat(valor.ToDouble());
        p.CreateParam("EMISSAO").SetValue(n[4]);
        p.CreateParam("DIAS").SetAsFloat(dias[i]);
        p.CreateParam("AGENTE").SetValue(call.Arg("P_AGENTE"));
        p.CreateParam("ESPECIE_TITULO").SetValue(especieTitulo);
        p.CreateParam("EMPENHO").SetValue(empenho);
        base.ExecSQL(
            "INSERT INTO VELTA_FIN.TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER, CODIGO_EMPRESA,"
            " NUMERO_TITULO, CODIGO_CLIENTE, ID_ESPECIE_COBRANCA, VALOR, DATA_EMISSAO,"
            " DATA_VENCIMENTO, CODIGO_REPRESENTANTE, ORIGEM, SEQUENCIAL_ESPECIE_TITULO,"
            " CODIGO_EMPENHO) VALUES (:TITULO, :EMPRESA, :NUMERO, :CLIENTE, :ESPECIE, :VALOR,"
            " :EMISSAO, :EMISSAO + :DIAS, :AGENTE, 'F', :ESPECIE_TITULO, :EMPENHO)",
            p);
        db::Params r;
        r.CreateParam("TITULO").SetAsFloat(titulo);
        r.CreateParam("PEDIDO").SetValue(n[5]);
        r.CreateParam("NOTA").SetValue(nota);
        base.ExecSQL(
            "INSERT INTO VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER (SEQUENCIAL_TITULO_RECEBER,"
            " SEQUENCIAL_PEDIDO, SEQUENCIAL_NOTA_SAIDA) VALUES (:TITULO, :PEDIDO, :NOTA)",
            r);
    }
    db::Params c;
    c.CreateParam("CONDICAO").SetValue(call.Arg("P_CONDICAO"));
    c.CreateParam("NOTA").SetValue(nota);
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO"
        " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
        c);
    return Variant::Null();
}

// The weights of an invoice from its items: a weighed item weighs what its
// weighings add up to; the net weight is the items' weight, the gross weight
// adds each item's packaging (quantity times the product's packaging weight).
Variant CalculaPesoB(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params nota = Um("NOTA", call.Arg("P_SEQUENCIAL_NOTA_SAIDA"));
    base.ExecSQL(
        "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO I SET PESO = (SELECT SUM(L.PESO) FROM"
        " VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE L.SEQUENCIAL_ITEM_SAIDA_PRODUTO ="
        " I.SEQUENCIAL_ITEM_SAIDA_PRODUTO) WHERE I.SEQUENCIAL_NOTA_SAIDA = :NOTA AND EXISTS"
        " (SELECT 1 FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE L WHERE"
        " L.SEQUENCIAL_ITEM_SAIDA_PRODUTO = I.SEQUENCIAL_ITEM_SAIDA_PRODUTO)",
        nota);
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA N SET PESO_LIQUIDO = (SELECT NVL(SUM(I.PESO), 0) FROM"
        " VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE I.SEQUENCIAL_NOTA_SAIDA ="
        " N.SEQUENCIAL_NOTA_SAIDA), PESO_BRUTO = (SELECT NVL(SUM(NVL(I.PESO, 0) +"
        " NVL(I.QUANTIDADE, 0) * NVL(P.PESO_EMBALAGEM, 0)), 0) FROM"
        " VELTA_VEN.ITEM_SAIDA_PRODUTO I LEFT JOIN VELTA_VEN.PRODUTO P ON"
        " P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO WHERE I.SEQUENCIAL_NOTA_SAIDA ="
        " N.SEQUENCIAL_NOTA_SAIDA) WHERE N.SEQUENCIAL_NOTA_SAIDA = :NOTA",
        nota);
    return Variant::Null();
}

// What an invoice leaves behind when it goes: its items with their
// weighings, tax lines, discounts and load items.
void ApagaNota(db::Database& base, const Variant& nota) {
    db::Params p = Um("NOTA", nota);
    for (const char* sql :
         {"DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO IN"
          " (SELECT I.SEQUENCIAL_ITEM_SAIDA_PRODUTO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO I WHERE"
          " I.SEQUENCIAL_NOTA_SAIDA = :NOTA)",
          "DELETE FROM VELTA_VEN.ITEM_SAIDA_PRODUTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "DELETE FROM VELTA_FIS.TRIBUTACAO_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "DELETE FROM VELTA_MAT.NOTA_SAIDA_DESCONTO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "DELETE FROM VELTA_VEN.ITEM_ROMANEIO WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
          "DELETE FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA"})
        base.ExecSQL(sql, p);
}

// Undoes a billing. With an order: that order's invoices of the load go
// (none of them may be printed), with their items, tax lines, discounts and
// load items. Without one: the load and its child loads must have no
// invoice left. Then the billed orders go back to approved, their
// receivable titles are deleted and the lots of their items are free again.
Variant DesfazerFaturamento(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant romaneio = call.Arg("P_SEQUENCIAL_ROMANEIO");
    const Variant pedido = call.Arg("P_SEQUENCIAL_PEDIDO");
    db::Params p = Um("ROMANEIO", romaneio);
    std::vector<Variant> pedidos;
    if (pedido.IsNullOrEmpty()) {
        if (Escalar(base,
                    "SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA N, VELTA_VEN.ROMANEIO R WHERE"
                    " N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND"
                    " NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO",
                    p)
                .AsFloat() > 0)
            throw rtl::EDatabaseError(
                "ORA-20110: O romaneio possui notas fiscais; o faturamento não pode ser "
                "desfeito.");
        for (const auto& l :
             Linhas(base,
                    "SELECT P.SEQUENCIAL_PEDIDO FROM VELTA_VEN.PEDIDO P, VELTA_VEN.ROMANEIO R"
                    " WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND"
                    " NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO AND"
                    " P.SITUACAO = 'F'",
                    p))
            pedidos.push_back(l[0]);
    } else {
        db::Params q;
        q.CreateParam("ROMANEIO").SetValue(romaneio);
        q.CreateParam("PEDIDO").SetValue(pedido);
        const auto notas = Linhas(base,
                                  "SELECT N.SEQUENCIAL_NOTA_SAIDA, NVL(N.SITUACAO, 'G') FROM"
                                  " VELTA_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_PEDIDO = :PEDIDO"
                                  " AND N.SEQUENCIAL_ROMANEIO = :ROMANEIO",
                                  q);
        for (const auto& n : notas)
            if (n[1].AsString() == "I")
                throw rtl::EDatabaseError(
                    "ORA-20111: O pedido possui nota impressa; o faturamento não pode ser "
                    "desfeito.");
        for (const auto& n : notas)
            ApagaNota(base, n[0]);
        pedidos.push_back(pedido);
    }
    for (const Variant& ped : pedidos) {
        db::Params q = Um("PEDIDO", ped);
        for (const char* sql :
             {"DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT"
              " T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER T WHERE"
              " T.SEQUENCIAL_PEDIDO = :PEDIDO)",
              "DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_PEDIDO ="
              " :PEDIDO",
              "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET DISTRIBUIDO = 0, ID_ITEM_SAIDA_PRODUTO ="
              " NULL WHERE SEQUENCIAL_ITEM_PEDIDO IN (SELECT I.SEQUENCIAL_ITEM_PEDIDO FROM"
              " VELTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO)",
              "UPDATE VELTA_VEN.PEDIDO SET SITUACAO = 'A' WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND"
              " SITUACAO = 'F'"})
            base.ExecSQL(sql, q);
    }
    return Variant::Null();
}

// Cancels an invoice: it becomes "C". Reprinting, a copy of it ("G", new
// key, the same items) takes its place, its titles move to the copy and its
// lots stay distributed to the copy's items; otherwise its titles are
// deleted.
Variant CancelarNotaSaida(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant nota = call.Arg("P_SEQUENCIAL_NOTA_SAIDA");
    db::Params p = Um("NOTA", nota);
    if (Escalar(base,
                "SELECT COUNT(1) FROM VELTA_MAT.NOTA_SAIDA WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p)
            .AsFloat() == 0)
        throw rtl::EDatabaseError("ORA-20121: Nota de saída não encontrada.");
    if (call.Arg("P_REIMPRIMIR_NOTA").AsFloat() == 1) {
        const double nova = Sequencia(base, "VELTA_MAT.SQ_NOTA_SAIDA");
        db::Params q;
        q.CreateParam("NOTA").SetValue(nota);
        q.CreateParam("NOVA").SetAsFloat(nova);
        Copia(base, "VELTA_MAT.NOTA_SAIDA", "SEQUENCIAL_NOTA_SAIDA", nota,
              {{"SEQUENCIAL_NOTA_SAIDA", Variant(nova)},
               {"SITUACAO", Variant(std::string("G"))},
               {"OBSERVACOES_LIVROS_FISCAIS", Variant::Null()}});
        for (const auto& item :
             Linhas(base,
                    "SELECT SEQUENCIAL_ITEM_SAIDA_PRODUTO FROM VELTA_VEN.ITEM_SAIDA_PRODUTO"
                    " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA ORDER BY SEQUENCIAL_ITEM_SAIDA_PRODUTO",
                    p)) {
            const double novo = Sequencia(base, "VELTA_VEN.SQ_ITEM_SAIDA_PRODUTO");
            Copia(base, "VELTA_VEN.ITEM_SAIDA_PRODUTO", "SEQUENCIAL_ITEM_SAIDA_PRODUTO", item[0],
                  {{"SEQUENCIAL_ITEM_SAIDA_PRODUTO", Variant(novo)},
                   {"SEQUENCIAL_NOTA_SAIDA", Variant(nova)}});
            db::Params i;
            i.CreateParam("ITEM").SetValue(item[0]);
            i.CreateParam("NOVO").SetAsFloat(novo);
            base.ExecSQL(
                "UPDATE VELTA_VEN.ITEM_PEDIDO_LOTE SET ID_ITEM_SAIDA_PRODUTO = :NOVO WHERE"
                " ID_ITEM_SAIDA_PRODUTO = :ITEM",
                i);
            base.ExecSQL(
                "UPDATE VELTA_VEN.ITEM_SAIDA_PRODUTO_LOTE SET SEQUENCIAL_ITEM_SAIDA_PRODUTO ="
                " :NOVO WHERE SEQUENCIAL_ITEM_SAIDA_PRODUTO = :ITEM",
                i);
        }
        base.ExecSQL(
            "UPDATE VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER SET SEQUENCIAL_NOTA_SAIDA = :NOVA"
            " WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA",
            q);
    } else {
        base.ExecSQL(
            "DELETE FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (SELECT"
            " T.SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER T WHERE"
            " T.SEQUENCIAL_NOTA_SAIDA = :NOTA)",
            p);
        base.ExecSQL(
            "DELETE FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER WHERE SEQUENCIAL_NOTA_SAIDA ="
            " :NOTA",
            p);
    }
    base.ExecSQL(
        "UPDATE VELTA_MAT.NOTA_SAIDA SET SITUACAO = 'C' WHERE SEQUENCIAL_NOTA_SAIDA = :NOTA", p);
    return Variant::Null();
}

}  // namespace

// PkgEmissaoReceituario.cpp.
void RegisterPrescriptionPackages();

void RegisterManualInvoicePackages() {
    RegisterPrescriptionPackages();
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_VEN.PKG_NOTA_SAIDA.GERA_TITULO",
                {In("P_SEQUENCIAL_NOTA_SAIDA"), In("P_AGENTE"), In("P_ESPECIE"), In("P_CONDICAO")},
                false,
                GeraTitulo});
    r.Register({"VELTA_VEN.PKG_NOTA_SAIDA.CALCULA_PESO_B",
                {In("P_SEQUENCIAL_NOTA_SAIDA")},
                false,
                CalculaPesoB});
    r.Register({"VELTA_VEN.PKG_NOTA_SAIDA.DESFAZER_FATURAMENTO",
                {In("P_SEQUENCIAL_ROMANEIO"), Opcional("P_SEQUENCIAL_PEDIDO")},
                false,
                DesfazerFaturamento});
    r.Register({"VELTA_VEN.PKG_PEDIDO.CANCELAR_NOTA_SAIDA",
                {In("P_SEQUENCIAL_PEDIDO"), In("P_SEQUENCIAL_NOTA_SAIDA"), In("P_REIMPRIMIR_NOTA")},
                false,
                CancelarNotaSaida});
}

}  // namespace velta::database
