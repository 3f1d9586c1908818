// The database routines the billing run calls after the invoices: the
// automatic cargo manifest (VELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO), the
// slips' typed line on the NF-e (VELTA_NFE.PKG_NOTA_FISCAL.
// ATUALIZA_LINHA_DIGITAVEL), the bank's number of a receivable title
// (VELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO), the pallet tare of a
// weighing (VELTA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM) and the text functions
// VELTA.POS, VELTA.SO_CARACTER and VELTA.SO_NUMERO.
#include <string>

#include "database/packages/Packages.h"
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

db::RoutineParam In(const char* name) {
    return {name, db::ParamDirection::Input, std::nullopt};
}

Variant Scalar(db::Database& database, const std::string& sql, const db::Params& params) {
    db::Statement statement = database.Prepare(sql);
    statement.Bind(params);
    Variant value = statement.Step() ? statement.Value(0) : Variant::Null();
    statement.Reset();
    return value;
}

// Position (in characters, from 1) of the first `parte` in `texto`; 0 when
// absent or when either is empty.
Variant Pos(RoutineCall& call) {
    const std::string parte = rtl::VarToStr(call.Arg("P_SUBSTR"));
    const std::string texto = rtl::VarToStr(call.Arg("P_TEXTO"));
    if (parte.empty() || texto.empty())
        return 0;
    const std::size_t byte = texto.find(parte);
    if (byte == std::string::npos)
        return 0;
    int caracteres = 0;
    for (std::size_t i = 0; i < byte; ++i)
        if ((static_cast<unsigned char>(texto[i]) & 0xC0) != 0x80)
            ++caracteres;
    return caracteres + 1;
}

// The characters of the text that are (or are not) ASCII digits.
std::string Filtra(const Variant& valor, bool digitos) {
    std::string resultado;
    for (char c : rtl::VarToStr(valor)) {
        const bool digito = c >= '0' && c <= '9';
        if (digito == digitos)
            resultado += c;
    }
    return resultado;
}

Variant SoNumero(RoutineCall& call) {
    const std::string numeros = Filtra(call.Arg("P_TEXTO"), true);
    return numeros.empty() ? Variant::Null() : Variant(numeros);
}

// Everything but the digits (letters, separators and blanks stay).
Variant SoCaracter(RoutineCall& call) {
    const std::string texto = Filtra(call.Arg("P_TEXTO"), false);
    return texto.empty() ? Variant::Null() : Variant(texto);
}

Variant TaraPalletPesagem(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ID").SetValue(call.Arg("P_ID_PESAGEM"));
    return Scalar(call.Db(),
                  "SELECT NVL(SUM(NVL(QUANTIDADE, 0) * NVL(TARA, 0)), 0) FROM"
                  " VELTA_PCP.PALLET_PESAGEM WHERE ID_PESAGEM = :ID",
                  p);
}

// The cargo manifest of a billed load: a new manifest in "D" with the
// load's invoices' value, unless the load (or its master) has one that is
// not cancelled or denied; a child load joins its master's manifest.
Variant FaturarMdfeRomaneio(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    const Variant empresa = Scalar(
        base, "SELECT CODIGO_EMPRESA FROM VELTA_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :ROMANEIO",
        p);
    if (empresa.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20111: Romaneio " +
                                  rtl::VarToStr(call.Arg("P_SEQUENCIAL_ROMANEIO")) +
                                  " não encontrado.");
    const char* aberto =
        "SELECT MAX(M.ID_MDFE) FROM VELTA_FIS.MDFE M JOIN VELTA_FIS.MDFE_ROMANEIO MR ON"
        " MR.ID_MDFE = M.ID_MDFE JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO ="
        " :ROMANEIO WHERE MR.SEQUENCIAL_ROMANEIO IN (R.SEQUENCIAL_ROMANEIO,"
        " NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO))"
        " AND NVL(M.SITUACAO_MDFE, 'D') NOT IN ('C', 'G')";
    const Variant existente = Scalar(base, aberto, p);
    const rtl::Currency valor =
        rtl::CurrencyOf(Scalar(base,
                               "SELECT NVL(SUM(VALOR_TOTAL), 0) FROM VELTA_MAT.NOTA_SAIDA WHERE"
                               " SEQUENCIAL_ROMANEIO = :ROMANEIO",
                               p));
    if (!existente.IsNullOrEmpty()) {
        p.CreateParam("ID").SetValue(existente);
        p.CreateParam("VALOR").SetAsFloat(valor.ToDouble());
        if (Scalar(base,
                   "SELECT COUNT(1) FROM VELTA_FIS.MDFE_ROMANEIO WHERE ID_MDFE = :ID AND"
                   " SEQUENCIAL_ROMANEIO = :ROMANEIO",
                   p)
                .AsFloat() == 0) {
            base.ExecSQL(
                "INSERT INTO VELTA_FIS.MDFE_ROMANEIO (ID_MDFE, SEQUENCIAL_ROMANEIO) VALUES (:ID,"
                " :ROMANEIO)",
                p);
            base.ExecSQL(
                "UPDATE VELTA_FIS.MDFE SET VALOR_TOTAL = NVL(VALOR_TOTAL, 0) + :VALOR WHERE"
                " ID_MDFE = :ID",
                p);
        }
        return Variant::Null();
    }
    const Variant id = Scalar(base, "SELECT VELTA_FIS.SQ_MDFE.NEXTVAL FROM DUAL", db::Params());
    p.CreateParam("ID").SetValue(id);
    p.CreateParam("EMPRESA").SetValue(empresa);
    p.CreateParam("VALOR").SetAsFloat(valor.ToDouble());
    base.ExecSQL(
        "INSERT INTO VELTA_FIS.MDFE (ID_MDFE, CODIGO_EMPRESA, SITUACAO_MDFE, FORMA_EMISSAO,"
        " DATA_EMISSAO, EMITENTE, VALOR_TOTAL) SELECT :ID, :EMPRESA, 'D', 1, SYSDATE,"
        " E.RAZAO_SOCIAL, :VALOR FROM VELTA_FIS.EMPRESA E WHERE E.CODIGO_EMPRESA = :EMPRESA",
        p);
    base.ExecSQL(
        "INSERT INTO VELTA_FIS.MDFE_ROMANEIO (ID_MDFE, SEQUENCIAL_ROMANEIO) VALUES (:ID,"
        " :ROMANEIO)",
        p);
    return Variant::Null();
}

// The typed lines of the slips of each NF-e of the load and its child
// loads still in typing, as one text on the NF-e.
Variant AtualizaLinhaDigitavel(RoutineCall& call) {
    db::Params p;
    p.CreateParam("ROMANEIO").SetValue(call.Arg("P_SEQUENCIAL_ROMANEIO"));
    p.CreateParam("EMPRESA").SetValue(call.Arg("P_CODIGO_EMPRESA"));
    db::Database& base = call.Db();
    db::Statement notas = base.Prepare(
        "SELECT NS.ID_NOTA_FISCAL, NS.SEQUENCIAL_NOTA_SAIDA FROM VELTA_MAT.NOTA_SAIDA NS"
        " JOIN VELTA_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
        " JOIN VELTA_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL"
        " WHERE NVL(R.SEQUENCIAL_ROMANEIO_MESTRE, R.SEQUENCIAL_ROMANEIO) = :ROMANEIO"
        " AND NS.CODIGO_EMPRESA = :EMPRESA AND NF.SITUACAO = 'D'");
    notas.Bind(p);
    std::vector<std::pair<Variant, Variant>> lista;
    while (notas.Step())
        lista.emplace_back(notas.Value(0), notas.Value(1));
    notas.Reset();
    db::Statement linhas = base.Prepare(
        "SELECT TR.LINHA_DIGITAVEL FROM VELTA_FIN.TITULO_RECEBER TR"
        " JOIN VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER ="
        " TR.SEQUENCIAL_TITULO_RECEBER WHERE RT.SEQUENCIAL_NOTA_SAIDA = :NOTA"
        " AND TR.LINHA_DIGITAVEL IS NOT NULL ORDER BY TR.DATA_VENCIMENTO, TR.NUMERO_TITULO");
    for (const auto& [id, nota] : lista) {
        db::Params n;
        n.CreateParam("NOTA").SetValue(nota);
        linhas.Bind(n);
        std::string texto;
        while (linhas.Step()) {
            if (!texto.empty())
                texto += "; ";
            texto += std::string(linhas.AsText(0));
        }
        linhas.Reset();
        db::Params u;
        u.CreateParam("LINHA").SetAsString(texto);
        u.CreateParam("ID").SetValue(id);
        base.ExecSQL(
            "UPDATE VELTA_NFE.NOTA_FISCAL SET LINHA_DIGITAVEL = :LINHA WHERE ID_NOTA_FISCAL = :ID",
            u);
    }
    return Variant::Null();
}

// The bank's number of a receivable title: a title that has one keeps it;
// otherwise the next number of its bank (or of its account, for banks that
// number per account) is read and stored under the lock, in the caller's
// transaction.
Variant GeraNossoNumero(RoutineCall& call) {
    db::Database& base = call.Db();
    db::Params p;
    p.CreateParam("TITULO").SetValue(call.Arg("P_SEQUENCIAL_TITULO_RECEBER"));
    base.ExecSQL("LOCK TABLE VELTA_FIN.TITULO_RECEBER IN EXCLUSIVE MODE");
    db::Statement titulo = base.Prepare(
        "SELECT TR.NUMERO_TITULO_BANCO, TR.CODIGO_BANCO,"
        " NVL(TR.SEQ_CONTA_CORRESPONDENTE, NVL(TR.SEQUENCIAL_CONTA_CORRENTE,"
        " B.SEQUENCIAL_CONTA_CORRENTE)) CONTA, NVL(B.TIPO_NUMERACAO_BOLETO, 'B')"
        " FROM VELTA_FIN.TITULO_RECEBER TR LEFT JOIN VELTA_FIN.BANCO B ON B.CODIGO_BANCO ="
        " TR.CODIGO_BANCO WHERE TR.SEQUENCIAL_TITULO_RECEBER = :TITULO");
    titulo.Bind(p);
    if (!titulo.Step())
        throw rtl::EDatabaseError("ORA-20121: Título " +
                                  rtl::VarToStr(call.Arg("P_SEQUENCIAL_TITULO_RECEBER")) +
                                  " não encontrado.");
    const bool temNumero = !titulo.IsNull(0) && !titulo.TextOf(0).empty();
    const Variant banco = titulo.Value(1);
    const Variant conta = titulo.Value(2);
    const std::string tipo(titulo.TextOf(3));
    titulo.Reset();
    if (temNumero)
        return Variant::Null();
    if (banco.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20122: Título sem banco informado.");
    p.CreateParam("BANCO").SetValue(banco);
    p.CreateParam("CONTA").SetValue(conta);
    Variant numero;
    if (tipo == "C") {
        if (conta.IsNullOrEmpty())
            throw rtl::EDatabaseError("ORA-20123: Título sem conta corrente informada.");
        base.ExecSQL(
            "UPDATE VELTA_FIN.CONTA_CORRENTE SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1"
            " WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA",
            p);
        numero = Scalar(base,
                        "SELECT NUMERO_BOLETO FROM VELTA_FIN.CONTA_CORRENTE WHERE"
                        " SEQUENCIAL_CONTA_CORRENTE = :CONTA",
                        p);
    } else {
        base.ExecSQL(
            "UPDATE VELTA_FIN.BANCO SET NUMERO_BOLETO = NVL(NUMERO_BOLETO, 0) + 1"
            " WHERE CODIGO_BANCO = :BANCO",
            p);
        numero = Scalar(base,
                        "SELECT NUMERO_BOLETO FROM VELTA_FIN.BANCO WHERE CODIGO_BANCO = :BANCO", p);
    }
    if (numero.IsNullOrEmpty())
        throw rtl::EDatabaseError("ORA-20124: Numeração de boletos não encontrada.");
    p.CreateParam("NUMERO").SetAsString(rtl::FloatToStr(numero.AsFloat()));
    base.ExecSQL(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET NUMERO_TITULO_BANCO = :NUMERO WHERE"
        " SEQUENCIAL_TITULO_RECEBER = :TITULO",
        p);
    return Variant::Null();
}

}  // namespace

void RegisterPkgFaturamentoAuxiliares() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register({"VELTA.POS", {In("P_SUBSTR"), In("P_TEXTO")}, true, Pos});
    registry.Register({"VELTA.SO_NUMERO", {In("P_TEXTO")}, true, SoNumero});
    registry.Register({"VELTA.SO_CARACTER", {In("P_TEXTO")}, true, SoCaracter});
    registry.Register({"VELTA_PCP.PKG_PALLET.TARA_PALLET_PESAGEM",
                       {In("P_ID_PESAGEM")},
                       true,
                       TaraPalletPesagem});
    registry.Register({"VELTA_FIS.PKG_MDFE.FATURAR_MDFE_ROMANEIO",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_TIPO")},
                       false,
                       FaturarMdfeRomaneio});
    registry.Register({"VELTA_NFE.PKG_NOTA_FISCAL.ATUALIZA_LINHA_DIGITAVEL",
                       {In("P_SEQUENCIAL_ROMANEIO"), In("P_CODIGO_EMPRESA")},
                       false,
                       AtualizaLinhaDigitavel});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.GERANOSSONUMERO",
                       {In("P_SEQUENCIAL_TITULO_RECEBER")},
                       false,
                       GeraNossoNumero});
}

}  // namespace velta::database
