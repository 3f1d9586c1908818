// The amounts of a receivable title that its list, detail and report show:
// liquidated, cancelled, open and updated values, in exact decimal
// (VELTA_FIN.PKG_TITULO_RECEBER), and the due date moved past days without
// banking (VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO).
#include <cmath>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "database/packages/receivables/ConsultaPacote.h"
#include "platform/db/Database.h"
#include "platform/db/Routines.h"
#include "platform/db/RowMemo.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

namespace {

using db::ParamDirection;
using rtl::Currency;
using rtl::Variant;

db::RoutineParam In(const char* name) {
    return {name, ParamDirection::Input, std::nullopt};
}
db::RoutineParam Optional(const char* name) {
    return {name, ParamDirection::Input, Variant::Null()};
}

using Consulta = ConsultaPacote;

Currency Valor(const Variant& v) {
    return v.IsNullOrEmpty() ? Currency() : Currency::FromDouble(v.AsFloat());
}

// The date argument without its time, today when none was given.
double Dia(db::RoutineCall& call, const char* nome) {
    const Variant& d = call.Arg(nome);
    const double dia = d.IsNullOrEmpty() ? rtl::Now() : d.AsDateTime();
    return std::floor(dia);
}

struct TTitulo {
    bool existe = false;
    Currency valor, abatimento, recebido, multa, mora;
    double vencimento = 0;
    bool liquidado = false;
    double dataBaixa = 0;
};

// The settlements of the title up to a day: cancellations apart from the
// rest. A title settled on its own row (no settlement rows) counts its
// received value.
struct TBaixas {
    Currency liquidado, cancelado;
};

// One bank settlement of the title: its day, value in ten-thousandths (none
// when the row carries no value) and whether its kind cancels.
struct TRecebimento {
    double dia = 0;
    std::int64_t valor = 0;
    bool cancelamento = false;
};

struct TLeitura {
    TTitulo titulo;
    std::vector<TRecebimento> recebimentos;  // dated ones only
};

// The title and all its dated bank settlements, in one statement: the
// open-title lists call several amounts of a title per row, on the list's
// base day and on today, and each day's sums come from this one reading.
TLeitura LeTitulo(db::Database& base, const Variant& chave) {
    TLeitura l;
    Consulta q(base,
               "SELECT T.VALOR, T.ABATIMENTO, T.VALOR_RECEBIDO, T.MULTA, T.MORA_DIARIA,"
               "       T.DATA_VENCIMENTO, T.DATA_BAIXA, TRUNC(R.DATA),"
               "       ROUND(NVL(R.VALOR_BRUTO, R.VALOR_LIQUIDO) * 10000), NVL(B.CANCELAMENTO, 0)"
               "  FROM VELTA_FIN.TITULO_RECEBER T"
               "  LEFT JOIN VELTA_FIN.RECEBIMENTO_TITULO R"
               "    ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
               "  LEFT JOIN VELTA_FIN.TIPO_BAIXA B ON B.CODIGO_TIPO_BAIXA = R.CODIGO_TIPO_BAIXA"
               " WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
               {{"CHAVE", chave}});
    TTitulo& t = l.titulo;
    while (q.Step()) {
        if (!t.existe) {
            t.existe = true;
            t.valor = Valor(q.Value(0));
            t.abatimento = Valor(q.Value(1));
            t.recebido = Valor(q.Value(2));
            t.multa = Valor(q.Value(3));
            t.mora = Valor(q.Value(4));
            const Variant vencimento = q.Value(5);
            t.vencimento = vencimento.IsNullOrEmpty() ? 0 : std::floor(vencimento.AsDateTime());
            const Variant baixa = q.Value(6);
            t.liquidado = !baixa.IsNullOrEmpty();
            t.dataBaixa = t.liquidado ? std::floor(baixa.AsDateTime()) : 0;
        }
        const Variant dia = q.Value(7);
        if (dia.IsNullOrEmpty())
            continue;
        const Variant valor = q.Value(8);
        const Variant cancela = q.Value(9);
        l.recebimentos.push_back(
            {std::floor(dia.AsDateTime()),
             valor.IsNullOrEmpty() ? 0 : static_cast<std::int64_t>(valor.AsFloat()),
             !cancela.IsNullOrEmpty() && cancela.AsFloat() != 0});
    }
    return l;
}

// The settlements of a reading up to `dia`.
TBaixas BaixasAte(const TLeitura& l, double dia) {
    TBaixas b;
    std::int64_t liquidado = 0, cancelado = 0;
    bool algum = false;
    for (const TRecebimento& r : l.recebimentos) {
        if (r.dia > dia)
            continue;
        algum = true;
        (r.cancelamento ? cancelado : liquidado) += r.valor;
    }
    b.liquidado = Currency::FromRaw(liquidado);
    b.cancelado = Currency::FromRaw(cancelado);
    const TTitulo& t = l.titulo;
    if (!algum && t.liquidado && t.dataBaixa <= dia)
        b.liquidado = t.recebido;
    return b;
}

Currency Aberto(const TTitulo& t, const TBaixas& b, double dia) {
    if (t.liquidado && t.dataBaixa <= dia)
        return Currency();
    const Currency aberto = t.valor - t.abatimento - b.liquidado - b.cancelado;
    return aberto < Currency() ? Currency() : aberto;
}

// The fine and the daily interest of the days late, owed while something
// is open past the due date.
bool Atrasado(const TTitulo& t, const TBaixas& b, double dia) {
    return Aberto(t, b, dia) != Currency() && t.vencimento != 0 && dia > t.vencimento;
}

Currency Multa(const TTitulo& t, const TBaixas& b, double dia) {
    return Atrasado(t, b, dia) ? t.multa : Currency();
}

Currency Mora(const TTitulo& t, const TBaixas& b, double dia) {
    if (!Atrasado(t, b, dia))
        return Currency();
    const auto dias = static_cast<std::int64_t>(dia - t.vencimento);
    return Currency::FromRaw(t.mora.Raw() * dias);
}

// Open value plus the fine and the interest.
Currency Atualizado(const TTitulo& t, const TBaixas& b, double dia) {
    return Aberto(t, b, dia) + Multa(t, b, dia) + Mora(t, b, dia);
}

Variant ComoNumero(Currency c) {
    return Variant(c.ToDouble());
}

// The title as read for the row a list is producing: its open, fine,
// interest and updated values, on any day, call for the same reading.
std::pair<TTitulo, TBaixas> LeTituloDaLinha(db::RoutineCall& call, const Variant& chave,
                                            double dia) {
    if (chave.TextIf() != nullptr) {
        const TLeitura l = LeTitulo(call.Db(), chave);
        return {l.titulo, BaixasAte(l, dia)};
    }
    const TLeitura& l =
        db::ReadForRow<TLeitura>(call.Db(), "VELTA_FIN.PKG_TITULO_RECEBER", chave.AsFloat(),
                                 [&] { return LeTitulo(call.Db(), chave); });
    return {l.titulo, BaixasAte(l, dia)};
}

template <typename F>
std::function<Variant(db::RoutineCall&)> ValorDoTitulo(F calcula) {
    return [calcula](db::RoutineCall& call) -> Variant {
        const Variant& chave = call.Arg("P_SEQUENCIAL_TITULO_RECEBER");
        if (chave.IsNullOrEmpty())
            return Variant::Null();
        const double dia = Dia(call, "P_DATA");
        const auto [t, b] = LeTituloDaLinha(call, chave, dia);
        if (!t.existe)
            return Variant::Null();
        return ComoNumero(calcula(t, b, dia));
    };
}

bool DiaSemExpediente(db::Database& base, const Variant& empresa, double dia) {
    const int semana = static_cast<int>(static_cast<std::int64_t>(std::floor(dia)) % 7);
    // Day 0 of TDateTime (30/12/1899) was a Saturday.
    if (semana == 0 || semana == 1)
        return true;
    Consulta q(base,
               "SELECT 1 FROM VELTA_FIN.FERIADO WHERE TRUNC(DATA) = :DIA"
               "   AND (CODIGO_EMPRESA IS NULL OR CODIGO_EMPRESA = :EMPRESA)",
               {{"DIA", Variant::FromDateTime(dia)}, {"EMPRESA", empresa}});
    return q.Step();
}

}  // namespace

void RegisterPkgTituloReceberValores() {
    auto& registry = db::RoutineRegistry::Instance();
    registry.Register(
        {"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_LIQUIDADO",
         {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA"), Optional("P_CODIGO_INDICE")},
         true,
         ValorDoTitulo([](const TTitulo&, const TBaixas& b, double) { return b.liquidado; })});
    registry.Register(
        {"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_CANCELADO",
         {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
         true,
         ValorDoTitulo([](const TTitulo&, const TBaixas& b, double) { return b.cancelado; })});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ABERTO",
                       {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
                       true,
                       ValorDoTitulo(Aberto)});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_MULTA",
                       {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
                       true,
                       ValorDoTitulo(Multa)});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_MORA",
                       {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
                       true,
                       ValorDoTitulo(Mora)});
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.VALOR_ATUALIZADO",
                       {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
                       true,
                       ValorDoTitulo(Atualizado)});
    // The liquidation transaction configured for a settlement kind.
    registry.Register({"VELTA_FIN.PKG_TITULO_RECEBER.CODIGO_TRANSACAO",
                       {In("P_SEQUENCIAL_TITULO_RECEBER"), In("P_TIPO")},
                       true,
                       [](db::RoutineCall& call) -> Variant {
                           const Variant& tipo = call.Arg("P_TIPO");
                           if (tipo.IsNullOrEmpty())
                               return Variant::Null();
                           Consulta q(call.Db(),
                                      "SELECT MIN(ID_TRANSACAO_LIQUIDACAO)"
                                      "  FROM VELTA_FIN.TRANSACAO_TIPO_BAIXA WHERE TIPO = :TIPO",
                                      {{"TIPO", tipo}});
                           return q.Step() ? q.Value(0) : Variant::Null();
                       }});
    // The title's profit-or-loss value carried from its due date to the day
    // by the variation of its profit-or-loss index; the value as fixed when
    // the index has no value on either day.
    registry.Register(
        {"VELTA_FIN.VALOR_TITULO_LUCRO_PERDA",
         {In("P_SEQUENCIAL_TITULO_RECEBER"), Optional("P_DATA")},
         true,
         [](db::RoutineCall& call) -> Variant {
             const double dia = Dia(call, "P_DATA");
             Consulta q(
                 call.Db(),
                 "SELECT T.VALOR_LUCRO_PERDA,"
                 "       VELTA_FIN.VALOR_INDICE(TO_CHAR(T.CODIGO_INDICE_LUCRO_PERDA), :DIA),"
                 "       VELTA_FIN.VALOR_INDICE(TO_CHAR(T.CODIGO_INDICE_LUCRO_PERDA),"
                 "                              T.DATA_VENCIMENTO)"
                 "  FROM VELTA_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :CHAVE",
                 {{"CHAVE", call.Arg("P_SEQUENCIAL_TITULO_RECEBER")},
                  {"DIA", Variant::FromDateTime(dia)}});
             if (!q.Step())
                 return Variant::Null();
             const Currency valor = Valor(q.Value(0));
             const Variant hoje = q.Value(1);
             const Variant vencimento = q.Value(2);
             if (hoje.IsNullOrEmpty() || vencimento.IsNullOrEmpty() || vencimento.AsFloat() == 0)
                 return ComoNumero(valor);
             return ComoNumero(
                 Currency::FromDouble(valor.ToDouble() * hoje.AsFloat() / vencimento.AsFloat()));
         }});
    // The wallet the title sits in now: the latest it was moved to.
    registry.Register({"VELTA_FIN.CARTEIRA_ATUAL",
                       {In("P_SEQUENCIAL_TITULO_RECEBER")},
                       true,
                       [](db::RoutineCall& call) -> Variant {
                           Consulta q(
                               call.Db(),
                               "SELECT CODIGO_CARTEIRA FROM VELTA_FIN.TITULO_RECEBER_CARTEIRA"
                               " WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE"
                               " ORDER BY DATA DESC, ID_TITULO_RECEBER_CARTEIRA DESC",
                               {{"CHAVE", call.Arg("P_SEQUENCIAL_TITULO_RECEBER")}});
                           return q.Step() ? q.Value(0) : Variant::Null();
                       }});
    // The first banking day on or after the date: weekends and the local
    // company's holidays are skipped.
    registry.Register({"VELTA_FIN.PKG_FINANCEIRO.VENCIMENTO_PRORROGADO",
                       {In("P_CODIGO_EMPRESA"), In("P_DATA")},
                       true,
                       [](db::RoutineCall& call) -> Variant {
                           const Variant& data = call.Arg("P_DATA");
                           if (data.IsNullOrEmpty())
                               return Variant::Null();
                           double dia =
                               std::floor(data.TextIf() != nullptr ? rtl::StrToDate(*data.TextIf())
                                                                   : data.AsDateTime());
                           while (DiaSemExpediente(call.Db(), call.Arg("P_CODIGO_EMPRESA"), dia))
                               dia += 1;
                           return Variant::FromDateTime(dia);
                       }});
}

}  // namespace velta::database
