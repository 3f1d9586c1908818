/*
 * Puts a re-invoicing order into the load of its return report and takes such an order away again,
 * with a row in BOLETIM_PEDIDO_REFATURADO tying order, load and report together.
 * GerarRomaneioRefaturamento looks for a load still open for the report, creates one when it gets
 * 0, then writes the link and last the order, so later orders of the report join the same load
 * while it stays open. DesfazerRefaturamento deletes link, items and order, then rereads the
 * report's flag into the caller's struct. Both do their writing under a savepoint, and the
 * routines work on the struct passed in, not on the global pointer.
 */
#include "orders/entry/U_DigitacaoPedidoRefaturamento.h"

#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"

using namespace velta;

TBoletimRefaturamento* BoletimRefaturamento = nullptr;

namespace {

// Null becomes 0 here, which suits keys and flags read back from a query; Numero below keeps null
// for values about to be stored.
double N(const rtl::Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

rtl::Variant Texto(const std::string& t) {
    const std::string limpo = rtl::Trim(t);
    return limpo.empty() ? rtl::Variant::Null() : rtl::Variant(limpo);
}

rtl::Variant Placa(const std::string& t) {
    const std::string placa = FormataPlaca(t);
    return placa.empty() ? rtl::Variant::Null() : rtl::Variant(placa);
}

// A number handed over by a screen: empty (or blank text) as null.
rtl::Variant Numero(const rtl::Variant& v) {
    // Blank text is caught before AsFloat, so a vehicle or carrier left empty on the screen
    // reaches the load as null and not as a number.
    if (v.IsNullOrEmpty() || rtl::Trim(v.AsString()).empty())
        return rtl::Variant::Null();
    return v.AsFloat();
}

// One transaction of its own (or a savepoint in the caller's).
template <class F>
void Transacao(db::Database& db, F&& trabalho) {
    db::Database::Savepoint ponto(db);
    trabalho();
    // Reached only when the work returned normally; an exception skips it, so the savepoint is
    // destroyed without having been kept.
    ponto.Keep();
}

}  // namespace

std::string FormataPlaca(const std::string& placa) {
    const std::string t = rtl::Trim(placa);
    // A plate that already has its blank counts 8 characters and passes unchanged, so formatting
    // twice gives the same text: "ABC1234" becomes "ABC 1234" and stays so.
    if (t.size() == 7)
        return t.substr(0, 3) + " " + t.substr(3, 4);
    return t;
}

double RomaneioAbertoBoletim(db::Database& db, double boletim) {
    db::Params p;
    p.CreateParam("BOLETIM").SetValue(boletim);
    // NVL lets an order with a null SITUACAO count as not invoiced; a bare comparison with null
    // would drop its row. Only the first row is read, so the ORDER BY on the link's key decides
    // which load wins when several are open.
    db::Statement s = db.Prepare(
        "SELECT /*PRG# 8339*/ R.SEQUENCIAL_ROMANEIO FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO R"
        "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = R.SEQUENCIAL_PEDIDO"
        " WHERE R.ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM AND R.SEQUENCIAL_ROMANEIO IS NOT NULL"
        "   AND NVL(P.SITUACAO, 'A') <> 'F'"
        "   AND NOT EXISTS (SELECT 1 FROM VELTA_MAT.NOTA_SAIDA N"
        "                    WHERE N.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND N.SITUACAO = 'C')"
        " ORDER BY R.ID_BOLETIM_PEDIDO_REFATURADO");
    s.Bind(p);
    return s.Step() ? N(s.Value(0)) : 0;
}

void RelacionaPedidoBoletim(db::Database& db, double romaneio, double pedido, double boletim) {
    try {
        db::Params p;
        p.CreateParam("ROMANEIO").SetValue(romaneio);
        p.CreateParam("PEDIDO").SetValue(pedido);
        p.CreateParam("BOLETIM").SetValue(boletim);
        // The update also counts a row that already holds this load, so linking the same order
        // twice adds no second row. A row still without a load is filled in; when neither exists,
        // 0 rows are reported and the insert follows with the same parameters, matched by name.
        if (db.ExecSQL("UPDATE /*PRG# 8339*/ VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"
                       "   SET SEQUENCIAL_ROMANEIO = :ROMANEIO"
                       " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM"
                       "   AND SEQUENCIAL_PEDIDO = :PEDIDO"
                       "   AND (SEQUENCIAL_ROMANEIO = :ROMANEIO OR SEQUENCIAL_ROMANEIO IS NULL)",
                       p) == 0)
            db.ExecSQL(
                "INSERT /*PRG# 8339*/ INTO VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"
                " (ID_BOLETIM_PEDIDO_REFATURADO, ID_BOLETIM_OCORRENCIA_DEV,"
                " SEQUENCIAL_ROMANEIO, SEQUENCIAL_PEDIDO) VALUES"
                " (VELTA_VEN.SQ_BOLETIM_PEDIDO_REFATURADO.NEXTVAL, :BOLETIM, :ROMANEIO,"
                " :PEDIDO)",
                p);
    } catch (const std::exception& e) {
        throw rtl::Exception(
            std::string(
                "Problemas ao Relacionar o Pedido Refaturado ao Boletim de Ocorrência! \r") +
            e.what());
    }
}

void GerarRomaneioRefaturamento(db::Database& db, const TBoletimRefaturamento& boletim,
                                double pedido) {
    Transacao(db, [&] {
        double romaneio = RomaneioAbertoBoletim(db, boletim.id_boletim_ocorrencia_dev);
        if (romaneio == 0) {
            try {
                // The key is drawn before the insert because the link and the order need the same
                // number afterwards.
                db::Statement sq = db.Prepare("SELECT Velta_Ven.SQ_Romaneio.NEXTVAL FROM DUAL");
                sq.Step();
                romaneio = N(sq.Value(0));
                db::Params p;
                p.CreateParam("ROMANEIO").SetValue(romaneio);
                p.CreateParam("PEDIDO").SetValue(pedido);
                p.CreateParam("UF_PLACA").SetValue(Texto(boletim.uf_placa));
                p.CreateParam("VEICULO").SetValue(Numero(boletim.codigo_veiculo));
                p.CreateParam("LACRE").SetValue(Texto(boletim.numero_lacre));
                p.CreateParam("TRANSPORTADORA").SetValue(Numero(boletim.sequencial_transportadora));
                p.CreateParam("PLACA").SetValue(Placa(boletim.placa_veiculo));
                p.CreateParam("CARRETA").SetValue(Placa(boletim.placa_carreta));
                p.CreateParam("CARRETA2").SetValue(Placa(boletim.placa_carreta2));
                db.ExecSQL(
                    "Insert Into /*PRG# 8339*/ Velta_Ven.Romaneio (Sequencial_Romaneio,"
                    " Codigo_Empresa, Data, Data_Saida, Sequencial_Regiao_Venda, Usuario_visto,"
                    " liberado, expedido, uf_placa, codigo_veiculo, numero_lacre,"
                    " sequencial_transportadora, placa_veiculo, placa_carreta, placa_carreta2)"
                    " SELECT :ROMANEIO, P.CODIGO_EMPRESA, SYSDATE, P.DATA_EMISSAO,"
                    " P.SEQUENCIAL_REGIAO_VENDA, USER, 1, 1, :UF_PLACA, :VEICULO, :LACRE,"
                    " :TRANSPORTADORA, :PLACA, :CARRETA, :CARRETA2"
                    "  FROM VELTA_VEN.PEDIDO P WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO",
                    p);
            } catch (const std::exception& e) {
                throw rtl::Exception(std::string("Problemas ao Gerar o Romaneio! \r") + e.what());
            }
        }
        // Stands outside the try blocks because it raises its own message; inside one, its text
        // would be wrapped a second time.
        RelacionaPedidoBoletim(db, romaneio, pedido, boletim.id_boletim_ocorrencia_dev);
        try {
            db::Params p;
            p.CreateParam("ROMANEIO").SetValue(romaneio);
            p.CreateParam("PEDIDO").SetValue(pedido);
            db.ExecSQL(
                "UPDATE /*PRG# 8339*/ VELTA_VEN.PEDIDO SET FECHADO = 1,"
                " ORDEM_CARREGAMENTO = 0, SEQUENCIAL_ROMANEIO = :ROMANEIO"
                " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                p);
        } catch (const std::exception& e) {
            throw rtl::Exception(
                std::string("Problemas ao Relacionar o Pedido com o Romaneio! \r") + e.what());
        }
    });
}

void DesfazerRefaturamento(db::Database& db, TBoletimRefaturamento& boletim, double pedido) {
    Transacao(db, [&] {
        db::Params p;
        p.CreateParam("PEDIDO").SetValue(pedido);
        p.CreateParam("BOLETIM").SetValue(boletim.id_boletim_ocorrencia_dev);
        if (!boletim.mantemPendente)
            db.ExecSQL(
                "UPDATE VELTA_VEN.BOLETIM_OCORRENCIA_DEV SET PENDENTE_REFATURAMENTO = 0"
                " WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM",
                p);
        // The rows that refer to the order go first, the link and then the items, and the order
        // itself last.
        db.ExecSQL(
            "DELETE /*PRG# 8321*/ FROM VELTA_VEN.BOLETIM_PEDIDO_REFATURADO"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            p);
        db.ExecSQL(
            "UPDATE VELTA_VEN.ITEM_PEDIDO SET EXPEDIDO = 0, QUANTIDADE_EXPEDIDO = 0,"
            " QUANTIDADE_PESO = 0 WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            p);
        db.ExecSQL("DELETE FROM VELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
        db.ExecSQL("DELETE FROM VELTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :PEDIDO", p);
    });
    // Runs after the savepoint is kept and so reads the flag as the undo left it; when the undo
    // raises, the caller's struct keeps its old values.
    AtualizaSituacaoRefaturamentoBoletim(db, boletim);
}

void AtualizaSituacaoRefaturamentoBoletim(db::Database& db, TBoletimRefaturamento& boletim) {
    db::Params p;
    p.CreateParam("BOLETIM").SetValue(boletim.id_boletim_ocorrencia_dev);
    db::Statement s = db.Prepare(
        "SELECT NVL(PENDENTE_REFATURAMENTO, 0), NVL(REFATURAMENTO, 0)"
        "  FROM VELTA_VEN.BOLETIM_OCORRENCIA_DEV WHERE ID_BOLETIM_OCORRENCIA_DEV = :BOLETIM");
    s.Bind(p);
    if (!s.Step())
        return;
    boletim.pendente_refaturamento = N(s.Value(0));
    // Both values count: REFATURAMENTO 1 with nothing pending gives "SIM", while 1 with a pending
    // flag of 1, or 0 with 0, gives "NÃO".
    boletim.desc_rafaturamento =
        N(s.Value(1)) == 1 && boletim.pendente_refaturamento == 0 ? "SIM" : "NÃO";
}
