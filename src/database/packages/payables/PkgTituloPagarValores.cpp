// VELTA_FIN.PKG_TITULO_PAGAR amounts (updated, settled, open),
// VELTA_FIN.DESCRICAO_TITULO and VELTA_MAT.SITUACAO_FORNECEDOR.
#include <algorithm>
#include <any>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "database/packages/Packages.h"
#include "database/packages/payables/ValorTituloPagar.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/RowMemo.h"
#include "platform/db/Statement.h"
#include "platform/rtl/SysUtils.h"

namespace velta::database {

using db::ParamDirection;
using rtl::Variant;

namespace {

db::RoutineParam In(const char* nome) {
    return {nome, ParamDirection::Input, std::nullopt};
}

// A function of one key (its parameter `parametro`): the first column of the
// first row of `sql` with :K bound to the key; Null when there is no row.
db::Routine Consulta(const char* nome, const char* parametro, const char* sql) {
    return {nome, {In(parametro)}, true, [sql](db::RoutineCall& call) {
                db::Params params;
                params.CreateParam("K").SetValue(call.ArgAt(0));
                params.ParamByName("K").bound = true;
                db::Statement s = call.Db().Prepare(sql);
                s.Bind(params);
                const Variant valor = s.Step() ? s.Value(0) : Variant::Null();
                s.Reset();
                return valor;
            }};
}

double Numero(const Variant& v) {
    return v.IsNullOrEmpty() ? 0.0 : v.AsFloat();
}

// A NUMBER column read as the exact amount it holds (the file keeps a
// double: the nearest ten-thousandth is the amount written).
rtl::Currency Lido(std::optional<double> lido) {
    return rtl::Currency::FromDouble(lido.value_or(0.0));
}

// What the three amount functions read of one title on one day: its row
// and the settled amount up to that day, in one query.
struct FatosTitulo : ValoresTituloPagar {
    bool existe = false;
    bool baixado = false;  // DATA_BAIXA set
};

using Celula = db::Statement::CellValue;
using Leitura = db::Statement::CellRead;

// How the facts' columns are read, in the order of kFatos: the amounts and
// dates as numbers, the discount's kind as text.
constexpr Leitura kLeituraFatos[] = {Leitura::Number, Leitura::Number, Leitura::Number,
                                     Leitura::Number, Leitura::Number, Leitura::Text,
                                     Leitura::Number, Leitura::Number, Leitura::Number,
                                     Leitura::Number, Leitura::Number};

std::optional<double> NumeroOuNulo(const Celula& c) {
    return c.null ? std::nullopt : std::optional<double>(c.number);
}

// The title's facts into `f` from the cells of kFatos's columns (the settled
// amount among them when `comLiquidado`).
void LeFatos(std::span<const Celula> c, bool comLiquidado, FatosTitulo& f) {
    const auto dinheiro = [&](int i) { return Lido(NumeroOuNulo(c[static_cast<std::size_t>(i)])); };
    f.existe = true;
    f.valor = dinheiro(0);
    f.abatimento = dinheiro(1);
    f.multa = dinheiro(2);
    f.moraDiaria = dinheiro(3);
    f.desconto = dinheiro(4);
    f.tipoDesconto = c[5].text;
    f.descontoDiario = dinheiro(6);
    f.vencimento = NumeroOuNulo(c[7]);
    f.dataDesconto = NumeroOuNulo(c[8]);
    f.baixado = !c[9].null;
    f.liquidado = comLiquidado ? dinheiro(10) : rtl::Currency();
}

const char* const kFatos =
    "SELECT T.VALOR, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA, T.DESCONTO, T.TIPO_DESCONTO,"
    "       T.DESCONTO_DIARIO, T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DATA_BAIXA,"
    "       (SELECT NVL(SUM(NVL(P.VALOR_BRUTO, P.VALOR_LIQUIDO)), 0)"
    "          FROM VELTA_FIN.PAGAMENTO_TITULO P"
    "         WHERE P.SEQUENCIAL_TITULO_PAGAR = :K AND TRUNC(P.DATA) <= :D)"
    "     + (SELECT NVL(SUM(NVL(F.VALOR_BRUTO, F.VALOR_LIQUIDO)), 0)"
    "          FROM VELTA_FIN.PAGAMENTO_FATURA F"
    "         WHERE F.SEQUENCIAL_TITULO_PAGAR = :K AND TRUNC(F.DATA) <= :D)"
    "  FROM VELTA_FIN.TITULO_PAGAR T WHERE T.SEQUENCIAL_TITULO_PAGAR = :K";

// Every title's facts on one day, read at once for a query that asks for
// many titles row after row (a list of thousands of titles would otherwise
// run one read per row). They hold while that query's rows follow each other
// with nothing else run between them: the connection's row serial then moves
// by one per row; any other statement, a write among them, moves it further.
struct FatosDoDia {
    double dia = 0;
    std::uint64_t linha = 0;  // the row serial of the last call
    long long chave = 0;      // the title of the last call
    int titulos = 0;          // titles asked for one by one in those rows
    bool lidos = false;
    // In the order read, with each one's title; and where each title
    // stands, in the order of the titles' numbers.
    std::vector<FatosTitulo> fatos;
    std::vector<long long> titulosLidos;
    std::vector<std::pair<long long, std::size_t>> lugares;
    std::size_t proximo = 0;  // where the one after the last found stands
    // The facts the last call gave, once read at once: a list asks for the
    // same title's amounts several times in one row.
    const FatosTitulo* ultimos = nullptr;

    // Starts again for `diaNovo`, nothing read. The room of the last
    // reading stays: the next list of as many titles needs it again.
    void Recomeca(double diaNovo) {
        dia = diaNovo;
        linha = 0;
        chave = 0;
        titulos = 0;
        lidos = false;
        fatos.clear();
        titulosLidos.clear();
        lugares.clear();
        proximo = 0;
        ultimos = nullptr;
    }
};

// Titles of one query read one by one before the day's facts are read at once
// (a query over the rows of one title never reads them all).
constexpr int kTitulosAntesDoDia = 64;

// The titles' own facts, then what was paid of each up to the day: two
// plain reads (joining the grouped payments to every title costs the engine
// more than both).
const char* const kTitulosDoDia =
    "SELECT T.SEQUENCIAL_TITULO_PAGAR, T.VALOR, T.ABATIMENTO, T.MULTA, T.MORA_DIARIA,"
    "       T.DESCONTO, CASE WHEN T.DESCONTO <> 0 THEN T.TIPO_DESCONTO END, T.DESCONTO_DIARIO,"
    "       T.DATA_VENCIMENTO, T.DATA_DESCONTO, T.DATA_BAIXA"
    "  FROM VELTA_FIN.TITULO_PAGAR T";

const char* const kLiquidadosDoDia =
    "SELECT SEQUENCIAL_TITULO_PAGAR, SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO))"
    "  FROM VELTA_FIN.PAGAMENTO_TITULO WHERE TRUNC(DATA) <= :D"
    " GROUP BY SEQUENCIAL_TITULO_PAGAR"
    " UNION ALL "
    "SELECT SEQUENCIAL_TITULO_PAGAR, SUM(NVL(VALOR_BRUTO, VALOR_LIQUIDO))"
    "  FROM VELTA_FIN.PAGAMENTO_FATURA WHERE TRUNC(DATA) <= :D"
    " GROUP BY SEQUENCIAL_TITULO_PAGAR";

// The facts of `titulo` among the day's; nullptr for a title not there. A
// list walks its titles in the order they were read: the one after the last
// found is tried first.
FatosTitulo* Procura(FatosDoDia& d, long long titulo) {
    if (d.proximo < d.titulosLidos.size() && d.titulosLidos[d.proximo] == titulo)
        return &d.fatos[d.proximo++];
    const auto t = std::lower_bound(d.lugares.begin(), d.lugares.end(), titulo,
                                    [](const auto& l, long long k) { return l.first < k; });
    if (t == d.lugares.end() || t->first != titulo)
        return nullptr;
    d.proximo = t->second + 1;
    return &d.fatos[t->second];
}

void LeFatosDoDia(db::Database& base, FatosDoDia& d) {
    {
        db::Statement s = base.Prepare(kTitulosDoDia);
        s.Bind(db::Params());
        d.fatos.reserve(4096);
        // The title's key, then its facts without the settled amount.
        std::array<Leitura, 11> leitura{};
        leitura[0] = Leitura::Number;
        std::copy_n(std::begin(kLeituraFatos), 10, leitura.begin() + 1);
        std::array<Celula, 11> celulas{};
        while (s.Step()) {
            s.ReadRow(leitura, celulas);
            const long long titulo = std::llround(celulas[0].null ? 0.0 : celulas[0].number);
            d.lugares.emplace_back(titulo, d.fatos.size());
            d.titulosLidos.push_back(titulo);
            LeFatos(std::span<const Celula>(celulas).subspan(1), false, d.fatos.emplace_back());
        }
        s.Reset();
    }
    if (!std::is_sorted(d.lugares.begin(), d.lugares.end()))
        std::sort(d.lugares.begin(), d.lugares.end());
    db::Params params;
    params.CreateParam("D").SetAsFloat(d.dia);
    params.ParamByName("D").bound = true;
    db::Statement s = base.Prepare(kLiquidadosDoDia);
    s.Bind(params);
    while (s.Step()) {
        if (FatosTitulo* f = Procura(d, std::llround(s.AsDoubleOrNull(0).value_or(0.0))))
            f->liquidado += Lido(s.AsDoubleOrNull(1));
    }
    s.Reset();
    d.proximo = 0;
    d.lidos = true;
}

// The facts of one title up to `dia`, read alone.
FatosTitulo LeFatosDoTitulo(db::Database& base, const Variant& chave, double dia) {
    db::Params params;
    params.CreateParam("K").SetValue(chave);
    params.ParamByName("K").bound = true;
    params.CreateParam("D").SetAsFloat(dia);
    params.ParamByName("D").bound = true;
    db::Statement s = base.Prepare(kFatos);
    s.Bind(params);
    FatosTitulo f;
    if (s.Step()) {
        std::array<Celula, std::size(kLeituraFatos)> celulas{};
        s.ReadRow(kLeituraFatos, celulas);
        LeFatos(celulas, true, f);
    }
    s.Reset();
    return f;
}

// The facts of a title on a day. A list calls the three functions for every
// row: the title is read once per row, and a long list reads the day's facts
// of every title at once.
const FatosTitulo& Fatos(db::Database& base, const Variant& chave, const Variant& dia) {
    const double diaLimite = dia.IsNullOrEmpty() ? 1e9 : dia.AsFloat();
    // Every call looks this slot up in the ordered map of the row's memos,
    // whose other keys begin with the routines' names: a first letter of its
    // own ends each comparison at once.
    static constexpr std::string_view kSlot = "#DIA VELTA_FIN.PKG_TITULO_PAGAR";
    auto& slots = base.RowMemos().slots;
    auto slot = slots.find(kSlot);
    if (slot == slots.end())
        slot = slots.emplace(std::string(kSlot), FatosDoDia()).first;
    auto& doDia = std::any_cast<FatosDoDia&>(slot->second);
    const std::uint64_t linha = base.RowSerial();
    const long long titulo = std::llround(Numero(chave));
    if (doDia.ultimos != nullptr && linha != 0 && linha == doDia.linha && titulo == doDia.chave &&
        doDia.dia == diaLimite)
        return *doDia.ultimos;
    const bool seguida = linha != 0 && doDia.linha != 0 && doDia.dia == diaLimite &&
                         (linha == doDia.linha || linha == doDia.linha + 1);
    if (!seguida)
        doDia.Recomeca(diaLimite);
    if (linha != doDia.linha && titulo != doDia.chave)
        ++doDia.titulos;
    doDia.linha = linha;
    doDia.chave = titulo;
    doDia.ultimos = nullptr;
    if (linha != 0 && !doDia.lidos && doDia.titulos > kTitulosAntesDoDia)
        LeFatosDoDia(base, doDia);
    if (doDia.lidos) {
        static const FatosTitulo kNenhum;
        const FatosTitulo* f = Procura(doDia, titulo);
        doDia.ultimos = f != nullptr ? f : &kNenhum;
        return *doDia.ultimos;
    }
    return db::ReadForRow<FatosTitulo>(base, "VELTA_FIN.PKG_TITULO_PAGAR",
                                       std::make_pair(Numero(chave), diaLimite),
                                       [&] { return LeFatosDoTitulo(base, chave, diaLimite); });
}

// A due date on a Saturday or Sunday is paid without charges on the Monday.
double VencimentoUtil(double vencimento) {
    const long long dia = static_cast<long long>(std::floor(vencimento));
    const int semana = static_cast<int>(((dia % 7) + 7) % 7);  // 0 Saturday, 1 Sunday
    return static_cast<double>(dia + (semana == 0 ? 2 : semana == 1 ? 1 : 0));
}

}  // namespace

rtl::Currency ValorAtualizadoTituloPagar(const ValoresTituloPagar& t, double dia) {
    const rtl::Currency zero;
    const rtl::Currency base = t.valor - t.abatimento - t.liquidado;
    if (base <= zero)
        return zero;
    rtl::Currency total = base;
    const double hoje = std::floor(dia);
    if (t.vencimento) {
        const double venc = std::floor(*t.vencimento);
        if (hoje > VencimentoUtil(venc)) {
            total += t.multa + t.moraDiaria * static_cast<std::int64_t>(hoje - venc);
        } else if (hoje < venc) {
            total -= t.descontoDiario * static_cast<std::int64_t>(venc - hoje);
        }
    }
    if (t.desconto != zero && t.dataDesconto && hoje <= std::floor(*t.dataDesconto))
        total -= t.tipoDesconto == "V" ? t.desconto
                                       : base.MulDiv(t.desconto, rtl::Currency::FromCents(10000));
    return (total < zero ? zero : total).RoundedTo(2);
}

void RegisterPayablesPackages() {
    // Every routine here reads and never writes: a list calling one again
    // for the same row gets its last result.
    const auto registraPura = [](db::Routine routine) {
        routine.pure = true;
        db::RoutineRegistry::Instance().Register(std::move(routine));
    };

    // The settled amount of a title up to a day, in the title's currency.
    registraPura(
        {"VELTA_FIN.PKG_TITULO_PAGAR.VALOR_LIQUIDADO",
         {In("P_SEQUENCIAL_TITULO_PAGAR"),
          In("P_DATA"),
          {"P_CODIGO_INDICE", ParamDirection::Input, Variant::Null()}},
         true,
         [](db::RoutineCall& call) {
             return Variant(
                 Fatos(call.Db(), call.ArgAt(0), call.ArgAt(1)).liquidado.RoundedTo(2).ToDouble());
         }});

    // What is still to pay: the value less the rebate and the payments.
    registraPura(
        {"VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ABERTO",
         {In("P_SEQUENCIAL_TITULO_PAGAR"), In("P_DATA")},
         true,
         [](db::RoutineCall& call) {
             const FatosTitulo& f = Fatos(call.Db(), call.ArgAt(0), call.ArgAt(1));
             if (!f.existe)
                 return Variant::Null();
             if (f.baixado)
                 return Variant(0.0);
             const rtl::Currency aberto = f.valor - f.abatimento - f.liquidado;
             return Variant(
                 (aberto < rtl::Currency() ? rtl::Currency() : aberto).RoundedTo(2).ToDouble());
         }});

    // The amount to pay on a day: the open amount with the fine and the daily
    // interest after the due date, less the discounts still valid.
    registraPura({"VELTA_FIN.PKG_TITULO_PAGAR.VALOR_ATUALIZADO",
                  {In("P_SEQUENCIAL_TITULO_PAGAR"), In("P_DATA")},
                  true,
                  [](db::RoutineCall& call) {
                      const Variant& dia = call.ArgAt(1);
                      const FatosTitulo& f = Fatos(call.Db(), call.ArgAt(0), dia);
                      if (!f.existe)
                          return Variant::Null();
                      if (f.baixado)
                          return Variant(0.0);
                      const double hoje =
                          dia.IsNullOrEmpty() ? std::floor(rtl::Now()) : dia.AsFloat();
                      return Variant(ValorAtualizadoTituloPagar(f, hoje).ToDouble());
                  }});

    // The name of the title's payee: the name written on the title, the payee
    // supplier, the client, the supplier.
    registraPura(
        Consulta("VELTA_FIN.DESCRICAO_TITULO", "P_SEQUENCIAL_TITULO_PAGAR",
                 "SELECT COALESCE(T.RAZAO_SOCIAL_FAVORECIDO, FV.RAZAO_SOCIAL, C.RAZAO_SOCIAL,"
                 "                F.RAZAO_SOCIAL)"
                 "  FROM VELTA_FIN.TITULO_PAGAR T"
                 "  LEFT JOIN VELTA_MAT.FORNECEDOR FV ON FV.CODIGO_FORNECEDOR = T.CODIGO_FAVORECIDO"
                 "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = T.CODIGO_CLIENTE"
                 "  LEFT JOIN VELTA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = T.CODIGO_FORNECEDOR"
                 " WHERE T.SEQUENCIAL_TITULO_PAGAR = :K"));

    // A supplier's state: "A" active, "I" inactive, "B" blocked (an active
    // supplier marked BLOQUEADO); Null for an unknown supplier.
    registraPura(Consulta("VELTA_MAT.SITUACAO_FORNECEDOR", "P_CODIGO_FORNECEDOR",
                          "SELECT CASE WHEN NVL(SITUACAO, 'A') = 'A' AND NVL(BLOQUEADO, 0) = 1"
                          "            THEN 'B' ELSE NVL(SITUACAO, 'A') END"
                          "  FROM VELTA_MAT.FORNECEDOR"
                          " WHERE CODIGO_FORNECEDOR = :K"));
}

}  // namespace velta::database
