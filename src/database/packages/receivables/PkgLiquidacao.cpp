// What the database does for the settlement of receivable titles: which
// settlement types a user and an account may use (VELTA_FIN.PKG_TIPO_BAIXA),
// the title's own settlement columns kept in step with its settlement rows
// (VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA, and for every title of a bank
// movement ATUALIZA_BAIXA_MOVIMENTO), the removal of a post-dated
// cheque with its receipts (VELTA_FIN.PKG_CHEQUE_PRE.EXCLUIR), the "V" rows
// of a conversion's origin titles, and the payee of a title
// (VELTA_FIN.DESCRICAO_TITULO_RECEBER).
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using rtl::Currency;
using rtl::Variant;

db::RoutineParam Entrada(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}
db::RoutineParam Opcional(const char* name) {
    return {name, ParamDirection::Input, Variant::Null()};
}

db::Params Valores(std::initializer_list<std::pair<const char*, Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores) {
        p.CreateParam(nome).SetValue(valor);
        p.ParamByName(nome).bound = true;
    }
    return p;
}

// The rows of one statement, copied out.
std::vector<std::vector<Variant>> Linhas(db::Database& base, const char* sql,
                                         std::initializer_list<std::pair<const char*, Variant>> v,
                                         int colunas) {
    db::Statement s = base.Prepare(sql);
    db::Params p = Valores(v);
    s.Bind(p);
    std::vector<std::vector<Variant>> linhas;
    while (s.Step()) {
        std::vector<Variant> l;
        for (int i = 0; i < colunas; ++i)
            l.push_back(s.Value(i));
        linhas.push_back(std::move(l));
    }
    s.Reset();
    return linhas;
}

void Executa(db::Database& base, const char* sql,
             std::initializer_list<std::pair<const char*, Variant>> v) {
    db::Params p = Valores(v);
    base.ExecSQL(sql, p);
}

Variant Numero(bool sim) {
    return Variant(sim ? 1 : 0);
}

// The settlement rows of titles: of the title :T, or of every title with a
// receipt in the bank movement :M.
constexpr const char* kLinhasBaixa =
    "SELECT SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, 1"
    "  FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER IN (%s)"
    " UNION ALL "
    "SELECT SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, 0"
    "  FROM VELTA_FIN.RECEBIMENTO_TITULO WHERE SEQUENCIAL_TITULO_RECEBER IN (%s)"
    " UNION ALL "
    "SELECT SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, 0"
    "  FROM VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE SEQUENCIAL_TITULO_RECEBER IN (%s)";

constexpr const char* kDoTitulo = ":T";
constexpr const char* kDoMovimento =
    "SELECT SEQUENCIAL_TITULO_RECEBER FROM VELTA_FIN.RECEBIMENTO_TITULO"
    " WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :M";

std::string ComTitulos(const char* modelo, const char* titulos) {
    std::string sql = modelo;
    for (std::size_t i; (i = sql.find("%s")) != std::string::npos;)
        sql.replace(i, 2, titulos);
    return sql;
}

// A money column of the current row; Null counts as zero.
Currency Quantia(const db::Statement& s, int coluna) {
    const std::optional<double> v = s.AsDoubleOrNull(coluna);
    return v ? Currency::FromDouble(*v) : Currency();
}

// What a title's settlement rows make of it.
struct TSituacao {
    Currency bruto, liquido;
    bool direta = false, linhas = false;
    double ultima = -1e300;
    Variant tipo, data;
    // One settlement row, the current row of a read of kLinhasBaixa.
    void Soma(const db::Statement& s) {
        linhas = true;
        bruto += Quantia(s, 3);
        liquido += Quantia(s, 4);
        direta = direta || s.AsDouble(5) != 0;
        Variant dataLinha = s.Value(1);
        const double dia = dataLinha.IsNullOrEmpty() ? 0 : dataLinha.AsDateTime();
        if (dia >= ultima) {
            ultima = dia;
            tipo = s.Value(2);
            data = std::move(dataLinha);
        }
    }
};

// A title to keep in step: its key, value and rebate.
struct TTituloLido {
    Variant chave;
    Currency valor, abatimento;
};

// The titles' settlement columns from their settlement rows: the received
// value is the sum of their net amounts; type, user and date follow the
// latest row; a title is settled by a direct settlement or once the gross
// amounts cover its value less its rebate. Without rows nothing is received
// and the title is open again. One update statement and one parameter list
// serve every title; the rows are read where the engine holds them.
void AtualizaTitulos(db::Database& base, const char* titulos,
                     std::initializer_list<std::pair<const char*, Variant>> chave) {
    const db::Params p = Valores(chave);
    std::map<double, TSituacao> situacoes;
    {
        db::Statement s = base.Prepare(ComTitulos(kLinhasBaixa, titulos));
        s.Bind(p);
        while (s.Step())
            situacoes[s.AsDouble(0)].Soma(s);
        s.Reset();
    }
    std::vector<TTituloLido> lidos;
    {
        db::Statement s = base.Prepare(
            std::string("SELECT SEQUENCIAL_TITULO_RECEBER, VALOR, ABATIMENTO"
                        "  FROM VELTA_FIN.TITULO_RECEBER WHERE SEQUENCIAL_TITULO_RECEBER IN (") +
            titulos + ")");
        s.Bind(p);
        while (s.Step())
            lidos.push_back({s.Value(0), Quantia(s, 1), Quantia(s, 2)});
        s.Reset();
    }
    db::Statement grava = base.Prepare(
        "UPDATE VELTA_FIN.TITULO_RECEBER SET VALOR_RECEBIDO = :VALOR,"
        "       DATA_BAIXA = CASE WHEN :QUITADO = 1 THEN TRUNC(:DATA) END,"
        "       CODIGO_TIPO_BAIXA = :TIPO,"
        "       USUARIO_BAIXA = CASE WHEN :LINHAS = 1 THEN USER END"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :T");
    db::Params valores = Valores({{"VALOR", Variant::Null()},
                                  {"QUITADO", Variant::Null()},
                                  {"DATA", Variant::Null()},
                                  {"TIPO", Variant::Null()},
                                  {"LINHAS", Variant::Null()},
                                  {"T", Variant::Null()}});
    // Each value takes its own kind, as a list made anew would.
    const auto poe = [&valores](int i, const Variant& v) {
        db::Param& param = valores[i];
        param.dataType = db::FieldType::Unknown;
        param.SetValue(v);
    };
    const TSituacao semLinhas;
    for (const TTituloLido& t : lidos) {
        const auto achada = situacoes.find(t.chave.AsFloat());
        const TSituacao& s = achada == situacoes.end() ? semLinhas : achada->second;
        const bool quitado = s.linhas && (s.direta || s.bruto >= t.valor - t.abatimento);
        poe(0, Variant(s.liquido.ToDouble()));
        poe(1, Numero(quitado));
        poe(2, s.data);
        poe(3, s.linhas ? s.tipo : Variant::Null());
        poe(4, Numero(s.linhas));
        poe(5, t.chave);
        grava.Execute(valores);
    }
}

void AtualizaBaixa(db::Database& base, const Variant& titulo) {
    if (!titulo.IsNullOrEmpty())
        AtualizaTitulos(base, kDoTitulo, {{"T", titulo}});
}

// The titles touched by a run of deletes: read before, in step after.
std::vector<Variant> Titulos(db::Database& base, const char* sql, const Variant& chave) {
    std::vector<Variant> t;
    for (const auto& l : Linhas(base, sql, {{"K", chave}}, 1))
        t.push_back(l[0]);
    return t;
}

Variant PermissaoUsuario(db::RoutineCall& call) {
    const Variant& tipo = call.Arg("P_CODIGO_TIPO_BAIXA");
    if (tipo.IsNullOrEmpty())
        return Variant(0);
    const Variant& dado = call.Arg("P_USUARIO");
    const std::string usuario =
        rtl::UpperCase(dado.IsNullOrEmpty() ? call.Db().SessionUser() : dado.AsString());
    const auto l = Linhas(call.Db(),
                          "SELECT 1 FROM VELTA_FIN.TIPO_BAIXA_USUARIO"
                          " WHERE CODIGO_TIPO_BAIXA = :TIPO AND UPPER(USERNAME) = :USUARIO",
                          {{"TIPO", tipo}, {"USUARIO", Variant(usuario)}}, 1);
    return Numero(!l.empty());
}

// The type's own account, or one listed for it.
Variant PermissaoContaCorrente(db::RoutineCall& call) {
    const Variant& tipo = call.Arg("P_CODIGO_TIPO_BAIXA");
    const Variant& conta = call.Arg("P_SEQUENCIAL_CONTA_CORRENTE");
    if (tipo.IsNullOrEmpty() || conta.IsNullOrEmpty())
        return Variant(0);
    const auto l = Linhas(call.Db(),
                          "SELECT 1 FROM VELTA_FIN.TIPO_BAIXA"
                          " WHERE CODIGO_TIPO_BAIXA = :TIPO AND SEQUENCIAL_CONTA_CORRENTE = :CONTA"
                          " UNION ALL "
                          "SELECT 1 FROM VELTA_FIN.TIPO_BAIXA_CONTA_CORRENTE"
                          " WHERE CODIGO_TIPO_BAIXA = :TIPO AND SEQUENCIAL_CONTA_CORRENTE = :CONTA",
                          {{"TIPO", tipo}, {"CONTA", conta}}, 1);
    return Numero(!l.empty());
}

// A post-dated cheque, its receipts and their links; its titles back in
// step.
Variant ExcluiCheque(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& cheque = call.Arg("P_SEQUENCIAL_CHEQUE_PRE");
    const auto titulos =
        Titulos(base,
                "SELECT DISTINCT R.SEQUENCIAL_TITULO_RECEBER"
                "  FROM VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE R"
                "  JOIN VELTA_FIN.LINK_RECEBIMENTO_CHEQUE L"
                "    ON L.ID_RECEBIMENTO_TITULO_CHEQUE = R.ID_RECEBIMENTO_TITULO_CHEQUE"
                " WHERE L.ID_CHEQUE_PRE = :K",
                cheque);
    Executa(base,
            "DELETE FROM VELTA_FIN.RECEBIMENTO_TITULO_CHEQUE WHERE ID_RECEBIMENTO_TITULO_CHEQUE IN"
            " (SELECT ID_RECEBIMENTO_TITULO_CHEQUE FROM VELTA_FIN.LINK_RECEBIMENTO_CHEQUE"
            "   WHERE ID_CHEQUE_PRE = :K)",
            {{"K", cheque}});
    Executa(base, "DELETE FROM VELTA_FIN.LINK_RECEBIMENTO_CHEQUE WHERE ID_CHEQUE_PRE = :K",
            {{"K", cheque}});
    Executa(base, "DELETE FROM VELTA_FIN.CHEQUE_PRE WHERE ID_CHEQUE_PRE = :K", {{"K", cheque}});
    for (const Variant& t : titulos)
        AtualizaBaixa(base, t);
    return Variant::Null();
}

constexpr const char* kOrigensConversao =
    "SELECT DISTINCT SEQUENCIAL_TITULO_ORIGEM FROM VELTA_FIN.ITEM_CONVERSAO_RECEBER"
    " WHERE SEQUENCIAL_CONVERSAO = :K";

// The conversion's origin titles each get one direct settlement of the
// conversion type (letter "V") for their open value.
Variant GeraBaixaConversao(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& conversao = call.Arg("P_SEQUENCIAL_CONVERSAO");
    for (const Variant& t : Titulos(base, kOrigensConversao, conversao)) {
        Executa(base,
                "INSERT INTO VELTA_FIN.RECEBIMENTO_FATURA (ID_RECEBIMENTO_FATURA,"
                "       SEQUENCIAL_TITULO_RECEBER, DATA, CODIGO_TIPO_BAIXA, VALOR_BRUTO,"
                "       VALOR_LIQUIDO, USUARIO, DATA_CRIACAO)"
                " SELECT VELTA_FIN.SQ_RECEBIMENTO_FATURA.NEXTVAL, T.SEQUENCIAL_TITULO_RECEBER,"
                "        TRUNC(C.DATA), :TIPO,"
                "        VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER),"
                "        VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO(T.SEQUENCIAL_TITULO_RECEBER),"
                "        USER, SYSDATE"
                "   FROM VELTA_FIN.TITULO_RECEBER T, VELTA_FIN.CONVERSAO_TITULO_RECEBER C"
                "  WHERE T.SEQUENCIAL_TITULO_RECEBER = :T AND C.SEQUENCIAL_CONVERSAO = :K",
                {{"TIPO", call.Arg("P_CODIGO_TIPO_BAIXA")}, {"T", t}, {"K", conversao}});
        AtualizaBaixa(base, t);
    }
    return Variant::Null();
}

// Before a conversion goes: its origin titles lose their "V" rows and are
// open again.
Variant ExcluiBaixaConversao(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& conversao = call.Arg("P_SEQUENCIAL_CONVERSAO");
    for (const Variant& t : Titulos(base, kOrigensConversao, conversao)) {
        Executa(base,
                "DELETE FROM VELTA_FIN.RECEBIMENTO_FATURA WHERE SEQUENCIAL_TITULO_RECEBER = :T"
                "   AND CODIGO_TIPO_BAIXA IN (SELECT CODIGO_TIPO_BAIXA FROM VELTA_FIN.TIPO_BAIXA"
                "                              WHERE TIPO = 'V')",
                {{"T", t}});
        AtualizaBaixa(base, t);
    }
    return Variant::Null();
}

Variant DescricaoTitulo(db::RoutineCall& call) {
    const auto l = Linhas(call.Db(),
                          "SELECT C.RAZAO_SOCIAL FROM VELTA_FIN.TITULO_RECEBER T"
                          "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                          " WHERE T.SEQUENCIAL_TITULO_RECEBER = :T",
                          {{"T", call.Arg("P_SEQUENCIAL_TITULO_RECEBER")}}, 1);
    return l.empty() ? Variant::Null() : l[0][0];
}

}  // namespace

void RegisterPkgLiquidacao() {
    auto& r = db::RoutineRegistry::Instance();
    r.Register({"VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO",
                {Entrada("P_CODIGO_TIPO_BAIXA"), Opcional("P_USUARIO")},
                true,
                PermissaoUsuario});
    r.Register({"VELTA_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE",
                {Entrada("P_CODIGO_TIPO_BAIXA"), Entrada("P_SEQUENCIAL_CONTA_CORRENTE")},
                true,
                PermissaoContaCorrente});
    r.Register({"VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA",
                {Entrada("P_SEQUENCIAL_TITULO_RECEBER")},
                false,
                [](db::RoutineCall& call) -> Variant {
                    AtualizaBaixa(call.Db(), call.Arg("P_SEQUENCIAL_TITULO_RECEBER"));
                    return Variant::Null();
                }});
    r.Register({"VELTA_FIN.PKG_TITULO_RECEBER.ATUALIZA_BAIXA_MOVIMENTO",
                {Entrada("P_SEQUENCIAL_MOVIMENTO_BANCARIO")},
                false,
                [](db::RoutineCall& call) -> Variant {
                    AtualizaTitulos(call.Db(), kDoMovimento,
                                    {{"M", call.Arg("P_SEQUENCIAL_MOVIMENTO_BANCARIO")}});
                    return Variant::Null();
                }});
    r.Register({"VELTA_FIN.PKG_CHEQUE_PRE.EXCLUIR",
                {Entrada("P_SEQUENCIAL_CHEQUE_PRE")},
                false,
                ExcluiCheque});
    r.Register({"VELTA_FIN.PKG_TITULO_RECEBER.GERA_BAIXA_CONVERSAO",
                {Entrada("P_SEQUENCIAL_CONVERSAO"), Entrada("P_CODIGO_TIPO_BAIXA")},
                false,
                GeraBaixaConversao});
    r.Register({"VELTA_FIN.PKG_TITULO_RECEBER.EXCLUI_BAIXA_CONVERSAO",
                {Entrada("P_SEQUENCIAL_CONVERSAO")},
                false,
                ExcluiBaixaConversao});
    r.Register({"VELTA_FIN.DESCRICAO_TITULO_RECEBER",
                {Entrada("P_SEQUENCIAL_TITULO_RECEBER")},
                true,
                DescricaoTitulo});
}

}  // namespace velta::database
