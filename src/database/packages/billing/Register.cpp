// The database packages of load billing: the companies a user may see, the
// texts of vehicles and of NF-e situations and emission forms, and the
// billing date with its opening and closing.
#include <string>
#include <utility>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"

namespace velta::database {

namespace {

using db::RoutineCall;
using rtl::Variant;

// The first column of the first row of `sql` (Null when there is none).
Variant Scalar(db::Database& database, const std::string& sql, const db::Params& params) {
    // Prepares, binds and takes at most one row, so later rows are ignored. The value is read
    // before Reset ends the cursor.
    db::Statement statement = database.Prepare(sql);
    statement.Bind(params);
    Variant value = statement.Step() ? statement.Value(0) : Variant::Null();
    statement.Reset();
    return value;
}

// Answers 1 or 0 from two counts over the user's rows in USUARIO_EMPRESA. With rows for companies
// 1 and 3, company 3 gives 1 and company 2 gives 0.
Variant PermissaoEmpresa(RoutineCall& call) {
    db::Params params;
    params.CreateParam("USUARIO").SetAsString(call.Db().SessionUser());
    params.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    // The same parameters serve both queries, although this one names only :USUARIO.
    const Variant restrito = Scalar(
        call.Db(), "SELECT COUNT(1) FROM VELTA.USUARIO_EMPRESA WHERE USERNAME = :USUARIO", params);
    // A user with no rows at all is unrestricted and may see every company, so deleting a user's
    // last row widens the access instead of removing it.
    if (restrito.AsFloat() == 0)
        return 1;
    const Variant permitido =
        Scalar(call.Db(),
               "SELECT COUNT(1) FROM VELTA.USUARIO_EMPRESA WHERE USERNAME = :USUARIO"
               " AND CODIGO_EMPRESA = :EMPRESA",
               params);
    // A null company equals no row in SQL, so a restricted user gets 0 for it.
    return permitido.AsFloat() > 0 ? 1 : 0;
}

// Joins the trimmed plate and the description as "plate - description". A code that matches no row
// gives Null through Scalar.
Variant DescricaoEquipamento(RoutineCall& call) {
    db::Params params;
    params.CreateParam("CODIGO").SetValue(call.Arg("P_CODIGO_EQUIPAMENTO"));
    return Scalar(call.Db(),
                  "SELECT TRIM(PLACA) || ' - ' || DESCRICAO FROM VELTA_FRO.EQUIPAMENTO"
                  " WHERE CODIGO_EQUIPAMENTO = :CODIGO",
                  params);
}

// The same letter reads differently by kind: "A" is "ABERTA" for kind "NE" but "Autorizada"
// otherwise, and "R" is "DENEGADA" against "Devolvida". The kind must therefore be settled before
// the letter is looked up.
Variant DescricaoSituacao(RoutineCall& call) {
    const Variant& situacao = call.Arg("P_SITUACAO");
    if (situacao.IsNull())
        return Variant::Null();
    const std::string letra = situacao.AsString();
    // An inbound invoice's own letters (kind "NE").
    if (rtl::VarToStr(call.Arg("P_TIPO")) == "NE") {
        static const std::pair<const char*, const char*> entrada[] = {
            {"A", "ABERTA"},   {"D", "DIVERGÊNCIAS"}, {"V", "ADVERTÊNCIAS"}, {"C", "CANCELADA"},
            {"R", "DENEGADA"}, {"O", "AG. ANÁLISE"},  {"L", "ANALISADO"},    {"F", "FECHADA"}};
        for (const auto& [codigo, texto] : entrada)
            if (letra == codigo)
                return texto;
        // A letter outside the table also reads as "FECHADA", whereas the other kinds hand an
        // unknown letter back.
        return "FECHADA";
    }
    if (letra == "D")
        return "Digitação";
    if (letra == "P")
        return "Processamento";
    if (letra == "A")
        return "Autorizada";
    if (letra == "C")
        return "Cancelada";
    if (letra == "G")
        return "Denegada";
    if (letra == "E")
        return "Rejeitada";
    if (letra == "X")
        return "Inutilizada";
    if (letra == "I")
        return "Impressa";
    if (letra == "R")
        return "Devolvida";
    // The comparisons are exact, so a lower-case "a" matches nothing above and is returned as it
    // came.
    return letra;
}

Variant DescricaoFormaEmissao(RoutineCall& call) {
    const Variant& forma = call.Arg("P_FORMA_EMISSAO");
    if (forma.IsNull())
        return Variant::Null();
    // The cast drops any fraction before the choice, so 4.0 selects case 4. A number without a
    // case, such as 8, comes back as its own text.
    switch (static_cast<int>(forma.AsFloat())) {
        case 1:
            return "Normal";
        case 2:
            return "Contingência FS";
        case 3:
            return "Contingência SCAN";
        case 4:
            return "Contingência EPEC";
        case 5:
            return "Contingência FS-DA";
        case 6:
            return "Contingência SVC-AN";
        case 7:
            return "Contingência SVC-RS";
        case 9:
            return "Contingência off-line";
        default:
            return forma.AsString();
    }
}

Variant DataFaturamento(RoutineCall& call) {
    // TRUNC cuts the time of day, leaving the database server's current date at midnight. The
    // query has no placeholders, hence the empty parameters.
    return Scalar(call.Db(), "SELECT TRUNC(SYSDATE) FROM DUAL", db::Params());
}

// The control row of a company's billing date: its id and situation.
struct ControleData {
    // Keeps its default when no row was read; AbrirDataFaturamento tests it to choose between
    // inserting and updating.
    Variant id;
    // Empty when there is no row and "P" when the row's situation is null. The routines below
    // write "A" on opening and "F" on closing.
    std::string situacao;
};

// Builds the company and day key that the read and the later write share, so both address the same
// row. The parameter names must match the placeholders in those statements.
db::Params ChaveData(RoutineCall& call) {
    db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    const Variant& data = call.Arg("P_DATA_FATURAMENTO");
    if (data.IsNull())
        throw rtl::EDatabaseError("ORA-20001: Data de faturamento não informada.");
    // The queries compare the date by equality, so the time is removed first: 14:30 and 08:00 of
    // one day both lead to the row stored for that day.
    params.CreateParam("DATA_FATURAMENTO").SetAsDateTime(rtl::DateOf(data.AsDateTime()));
    return params;
}

ControleData LeControle(RoutineCall& call, const db::Params& chave) {
    db::Statement row = call.Db().Prepare(
        "SELECT ID_CONTROLE_DATA_FATURAMENTO, NVL(SITUACAO, 'P') FROM"
        " VELTA_FIS.CONTROLE_DATA_FATURAMENTO WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"
        " AND DATA_FATURAMENTO = :DATA_FATURAMENTO");
    row.Bind(chave);
    ControleData controle;
    if (row.Step()) {
        controle.id = row.Value(0);
        controle.situacao = row.Value(1).AsString();
    }
    // The cursor is finished here, before the callers write to the same table.
    row.Reset();
    return controle;
}

std::string TextoData(const db::Params& chave) {
    return rtl::FormatDateTime("dd/mm/yyyy", chave.ParamByName("DATA_FATURAMENTO").AsDateTime());
}

// Reads the control row first, then creates or reopens it. Only situation "A" is refused; a
// missing row, "P" and "F" can all be opened.
Variant AbrirDataFaturamento(RoutineCall& call) {
    db::Params chave = ChaveData(call);
    const ControleData controle = LeControle(call, chave);
    if (controle.situacao == "A")
        throw rtl::EDatabaseError("ORA-20001: O faturamento do dia " + TextoData(chave) +
                                  " já está aberto.");
    // Added after the read, whose query has no :USUARIO; the INSERT and the UPDATE both need it.
    chave.CreateParam("USUARIO").SetAsString(call.Db().SessionUser());
    if (controle.id.IsNullOrEmpty()) {
        call.Db().ExecSQL(
            "INSERT INTO VELTA_FIS.CONTROLE_DATA_FATURAMENTO (ID_CONTROLE_DATA_FATURAMENTO,"
            " CODIGO_EMPRESA, DATA_FATURAMENTO, USUARIO_ABERTURA, DATA_ABERTURA, SITUACAO)"
            " VALUES (VELTA_FIS.SQ_CONTROLE_DATA_FATURAMENTO.NEXTVAL, :CODIGO_EMPRESA,"
            " :DATA_FATURAMENTO, :USUARIO, SYSDATE, 'A')",
            chave);
    } else {
        // Reopening reuses the day's row and clears the closing user and date, so an open day does
        // not still show its earlier closing.
        call.Db().ExecSQL(
            "UPDATE VELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'A', USUARIO_ABERTURA ="
            " :USUARIO, DATA_ABERTURA = SYSDATE, USUARIO_FECHAMENTO = NULL, DATA_FECHAMENTO ="
            " NULL WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND DATA_FATURAMENTO ="
            " :DATA_FATURAMENTO",
            chave);
    }
    return Variant::Null();
}

Variant FecharDataFaturamento(RoutineCall& call) {
    db::Params chave = ChaveData(call);
    const ControleData controle = LeControle(call, chave);
    // A day without a control row has an empty situation and is refused here too, as are "P" and
    // an already closed "F".
    if (controle.situacao != "A")
        throw rtl::EDatabaseError("ORA-20002: O faturamento do dia " + TextoData(chave) +
                                  " não está aberto e não pode ser fechado.");
    chave.CreateParam("USUARIO").SetAsString(call.Db().SessionUser());
    // The opening user and date are left untouched, so a closed row shows both who opened it and
    // who closed it.
    call.Db().ExecSQL(
        "UPDATE VELTA_FIS.CONTROLE_DATA_FATURAMENTO SET SITUACAO = 'F', USUARIO_FECHAMENTO ="
        " :USUARIO, DATA_FECHAMENTO = SYSDATE WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA AND"
        " DATA_FATURAMENTO = :DATA_FATURAMENTO",
        chave);
    return Variant::Null();
}

// An input parameter without a default value.
db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

}  // namespace

void RegisterPkgPesagem();  // PkgPesagem.cpp
// The freight of a load (PkgRomaneioFrete.cpp).
void RegisterPkgRomaneioFrete();
// The load detail's packages (CargaRomaneio.cpp).
void RegisterLoadDetailPackages();

// The database packages of load billing.
void RegisterBillingPackages() {
    // Each entry gives the routine's name, its parameters, a flag and the handler. The flag is
    // true for the routines that return a value and false for the two that only change the control
    // row and return Null. Parameter names must equal the strings the handlers pass to Arg.
    auto& registry = db::RoutineRegistry::Instance();
    RegisterPkgPesagem();
    RegisterLoadDetailPackages();
    RegisterPkgRomaneioFrete();
    registry.Register(
        {"VELTA.PERMISSAO_EMPRESA", {In("P_CODIGO_EMPRESA")}, true, PermissaoEmpresa});
    registry.Register({"VELTA_FRO.DESCRICAO_EQUIPAMENTO",
                       {In("P_CODIGO_EQUIPAMENTO")},
                       true,
                       DescricaoEquipamento});
    // P_TIPO carries the default "NF", which differs from "NE" and so selects the second set of
    // texts.
    registry.Register(
        {"VELTA_NFE.DESCRICAO_SITUACAO",
         {In("P_SITUACAO"), {"P_TIPO", db::ParamDirection::Input, Variant(std::string("NF"))}},
         true,
         DescricaoSituacao});
    registry.Register({"VELTA_NFE.DESCRICAO_FORMA_EMISSAO",
                       {In("P_FORMA_EMISSAO")},
                       true,
                       DescricaoFormaEmissao});
    // The handler does not read P_CODIGO_EMPRESA, so every company gets the same date.
    registry.Register({"VELTA_VEN.PKG_NOTA_SAIDA.DATA_FATURAMENTO",
                       {In("P_CODIGO_EMPRESA")},
                       true,
                       DataFaturamento});
    registry.Register({"VELTA_MAT.PKG_NOTA_SAIDA.ABRIR_DATA_FATURAMENTO",
                       {In("P_CODIGO_EMPRESA"), In("P_DATA_FATURAMENTO")},
                       false,
                       AbrirDataFaturamento});
    registry.Register({"VELTA_MAT.PKG_NOTA_SAIDA.FECHAR_DATA_FATURAMENTO",
                       {In("P_CODIGO_EMPRESA"), In("P_DATA_FATURAMENTO")},
                       false,
                       FecharDataFaturamento});
    RegisterPkgNotaSaidaFaturamento();
    RegisterPkgFaturamentoAuxiliares();
    RegisterPkgNotaFiscalRemessa();
}

}  // namespace velta::database
