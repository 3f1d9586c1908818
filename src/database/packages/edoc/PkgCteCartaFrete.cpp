// VELTA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE: the inbound note of each
// freight letter of a CT-e, the carrier's service bought by the company: the
// subcontractor as supplier, the letter's total as the note's value. A letter
// that already has its note keeps it (one note per letter, also guarded by a
// unique index).
#include <string>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

void Bind(db::Params& p, const char* nome, const Variant& valor) {
    p.CreateParam(nome).SetValue(valor);
    p.ParamByName(nome).bound = true;
}

// The search is by letter alone, without regard to the note's SITUACAO, so a note in any state
// counts and blocks a second one.
bool TemNotaEntrada(db::Database& base, const Variant& carta) {
    db::Params p;
    Bind(p, "CARTA", carta);
    db::Statement s =
        base.Prepare("SELECT 1 FROM VELTA_MAT.NOTA_ENTRADA WHERE SEQUENCIAL_CARTA_FRETE = :CARTA");
    s.Bind(p);
    const bool tem = s.Step();
    s.Reset();
    return tem;
}

// Works in three steps: confirm the CT-e, read its letters into memory, then insert a note for
// each letter that has none. Running it again is therefore harmless: with letters 10, 11 and 12 of
// which 11 has a note, only 10 and 12 get one. No commit is issued here.
Variant GerarNotaEntradaCartaFrete(RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& id = call.Arg("P_ID_CTE");
    db::Params p;
    Bind(p, "ID", id);
    db::Statement existe = base.Prepare("SELECT 1 FROM VELTA_FIS.CTE WHERE ID_CTE = :ID");
    existe.Bind(p);
    // Tells an unknown CT-e, an error, from one without freight letters, which passes this check
    // and ends with nothing written.
    if (!existe.Step())
        throw rtl::EDatabaseError("ORA-20011: CT-e " + rtl::VarToStr(id) + " não encontrado.");
    existe.Reset();

    // The supplier comes from a scalar subquery, so an entity with several supplier records does
    // not repeat the letter: MIN takes the lowest code, and yields null when there is none, the
    // letter still being listed.
    db::Statement cartas = base.Prepare(
        "SELECT CF.SEQUENCIAL_CARTA_FRETE, CT.CODIGO_EMPRESA, CT.NUMERO_DOCUMENTO, CT.SERIE,\n"
        "       CT.DATA_EMISSAO, NVL(CF.TOTAL_SUBCONTRATACAO, 0),\n"
        "       (SELECT MIN(F.CODIGO_FORNECEDOR) FROM VELTA_MAT.FORNECEDOR F\n"
        "         WHERE F.ID_ENTIDADE = CT.SUBCONTRATADO_ID_ENTIDADE)\n"
        "  FROM VELTA_FIS.CTE CT\n"
        "  JOIN VELTA_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = CT.ID_CTE\n"
        " WHERE CT.ID_CTE = :ID AND CF.SEQUENCIAL_CARTA_FRETE IS NOT NULL\n"
        " ORDER BY CF.SEQUENCIAL_CARTA_FRETE");
    cartas.Bind(p);
    // The fields stand in the order of the SELECT's columns, as the list below is filled by
    // position; change both together.
    struct Carta {
        Variant sequencial, empresa, numero, serie, emissao, valor, fornecedor;
    };
    std::vector<Carta> lista;
    while (cartas.Step())
        lista.push_back({cartas.Value(0), cartas.Value(1), cartas.Value(2), cartas.Value(3),
                         cartas.Value(4), cartas.Value(5), cartas.Value(6)});
    cartas.Reset();

    for (const Carta& c : lista) {
        // Asked before the sequence is read, so a skipped letter uses up no number.
        if (TemNotaEntrada(base, c.sequencial))
            continue;
        db::Statement seq = base.Prepare("SELECT VELTA_MAT.SQ_NOTA_ENTRADA.NEXTVAL FROM DUAL");
        if (!seq.Step())
            throw rtl::EDatabaseError("ORA-02289: sequence does not exist");
        const Variant nota = seq.Value(0);
        seq.Reset();
        // NOTA_ENTRADA and SERIE take the CT-e's own number and series, so the notes of one CT-e
        // share them and differ by SEQUENCIAL_CARTA_FRETE. A letter without a total gives a note
        // of value 0.
        db::Params n;
        Bind(n, "NOTA", nota);
        Bind(n, "EMPRESA", c.empresa);
        Bind(n, "CARTA", c.sequencial);
        Bind(n, "FORNECEDOR", c.fornecedor);
        Bind(n, "NUMERO", c.numero);
        Bind(n, "SERIE", c.serie);
        Bind(n, "EMISSAO", c.emissao);
        Bind(n, "VALOR", c.valor);
        base.ExecSQL(
            "INSERT INTO VELTA_MAT.NOTA_ENTRADA (SEQUENCIAL_NOTA_ENTRADA, CODIGO_EMPRESA,\n"
            "       SEQUENCIAL_CARTA_FRETE, CODIGO_FORNECEDOR, NOTA_ENTRADA, SERIE, ESPECIE,\n"
            "       DATA_EMISSAO, DATA_ENTRADA, VALOR_SERVICO, VALOR_TOTAL, SITUACAO)\n"
            "VALUES (:NOTA, :EMPRESA, :CARTA, :FORNECEDOR, :NUMERO, :SERIE, 'CF',\n"
            "        NVL(:EMISSAO, SYSDATE), SYSDATE, :VALOR, :VALOR, 'D')",
            n);
    }
    return Variant();
}

}  // namespace

void RegisterPkgCteCartaFrete() {
    db::RoutineRegistry::Instance().Register(
        {"VELTA_FIS.PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE",
         {{"P_ID_CTE", db::ParamDirection::Input, std::nullopt}},
         false,
         GerarNotaEntradaCartaFrete});
}

}  // namespace velta::database
