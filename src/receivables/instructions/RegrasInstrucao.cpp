#include "receivables/instructions/RegrasInstrucao.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/KeyLists.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "receivables/settlement/ConferenciaTitulos.h"

namespace velta::instrucoes {

using rtl::Currency;
using rtl::Variant;

namespace {

// The key list of the titles instructed in a goods return.
constexpr int kChaveInstruidosDevolucao = 5;

}  // namespace

Filtro MontaFiltro(const std::string& campo, const std::string& operador, const std::string& valor,
                   int caso) {
    std::string v = caso == 0   ? rtl::AnsiUpperCase(valor)
                    : caso == 1 ? rtl::AnsiLowerCase(valor)
                                : valor;
    v = rtl::Trim(v);
    const std::string coluna = "\"" + campo + "\"";
    if (operador == "Contendo")
        return {"WHERE " + coluna + " LIKE :valor_filtro", "%" + v + "%"};
    if (operador == "Iniciado")
        return {"WHERE " + coluna + " LIKE :valor_filtro", v + "%"};
    if (operador == "Finalizado")
        return {"WHERE " + coluna + " LIKE :valor_filtro", "%" + v};
    for (const char* op : {"=", "<", "<=", ">", ">=", "<>"})
        if (operador == op)
            return {"WHERE " + coluna + " " + operador + " :valor_filtro", v};
    return {"WHERE " + coluna + " LIKE :valor_filtro", "%" + v + "%"};
}

std::string TrocaWhere(const std::string& sql, const std::string& linha) {
    const std::size_t inicio = sql.find(kMarcaWhere);
    if (inicio == std::string::npos)
        return sql + "\n" + kMarcaWhere + "\n" + linha + "\n";
    const std::size_t fim = sql.find(kMarcaOrderBy, inicio);
    std::string novo = sql.substr(0, inicio) + kMarcaWhere + "\n" + linha + "\n";
    if (fim != std::string::npos)
        novo += sql.substr(fim);
    return novo;
}

std::string OrdenaPor(const std::string& sql, const std::string& campo) {
    const std::size_t marca = sql.find(kMarcaOrdem);
    const std::string base =
        marca != std::string::npos ? sql.substr(0, marca) : "SELECT * FROM (" + sql + ") X\n";
    return base + kMarcaOrdem + "\nORDER BY \"" + campo + "\"";
}

Currency RegraCentavos(double x) {
    // In ten-thousandths the rule is a half-up rounding to the cent.
    const std::int64_t raw = Currency::FromDouble(x).Raw();
    const std::int64_t sinal = raw < 0 ? -1 : 1;
    const std::int64_t absoluto = raw * sinal;
    return Currency::FromRaw(sinal * ((absoluto + 50) / 100) * 100);
}

std::string TextoDecimal(Currency x) {
    std::string t = rtl::FormatFloat("0.####", x.ToDouble());
    for (char& c : t)
        if (c == ',')
            c = '.';
    return t;
}

std::string ComplementoDevolucao(const DadosDevolucao& d, Currency valorAberto, Currency abatimento,
                                 Currency valor) {
    if (d.composicao == "O")
        return TextoDecimal(RegraCentavos(d.descontoSobrepreco.ToDouble()));
    if (d.pedidoAgrupado != 1) {
        if (d.abrangencia == 1 || d.operacao == 3 || d.operacao == 6) {
            const Currency v = d.totalDesconto2 + d.totalIcmsSt;
            if (valorAberto >= v)
                return rtl::FormatFloat("#,##0.00", v.ToDouble());
            return TextoDecimal(valorAberto);
        }
        return TextoDecimal(d.totalGeral);
    }
    if (valor < abatimento + d.totalDesconto)
        return TextoDecimal(valor - abatimento);
    return TextoDecimal(d.totalDesconto);
}

MoraMulta CalculaMoraMulta(Currency valor, Currency percentualMora, Currency multa,
                           const std::string& calculoMora, const std::string& calculoMulta) {
    MoraMulta m;
    m.mora = calculoMora == "METODO_C" ? percentualMora : valor.Percent(percentualMora);
    m.multa = calculoMulta == "METODO_C" ? valor.Percent(multa) : multa;
    return m;
}

namespace {

std::string Configuracao(const char* coluna) {
    try {
        const Variant v = ValorConfiguracao(coluna);
        return v.IsNullOrEmpty() ? std::string() : rtl::AnsiUpperCase(rtl::Trim(v.AsString()));
    } catch (...) {
        return {};  // an unreadable value counts as empty
    }
}

// A species change on a title of bank origin "D": the species' interest and
// fine, when it is a "CO" species of another bank than the title's.
void AtualizaMoraMulta(const LinhaInstrucao& l) {
    db::Params e;
    e.CreateParam("especie").SetValue(l.especie);
    const auto especie = framework::FirstRow(
        "SELECT /*PRG# 8010*/ TIPO, CODIGO_BANCO, PERCENTUAL_MORA_DIARIA, MULTA"
        "  FROM VELTA_FIN.ESPECIE_COBRANCA WHERE ID_ESPECIE_COBRANCA = :especie",
        e);
    if (!especie)
        return;
    db::Params t;
    t.CreateParam("titulo").SetAsFloat(l.titulo);
    const auto titulo = framework::FirstRow(
        "SELECT /*PRG# 8010*/ ORIGEM, CODIGO_BANCO, VALOR FROM VELTA_FIN.V_TITULO_RECEBER"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo AND DATA_BAIXA IS NULL",
        t);
    if (!titulo)
        return;
    const Variant& bancoTitulo = titulo->Field("CODIGO_BANCO");
    const Variant& bancoEspecie = especie->Field("CODIGO_BANCO");
    const bool mesmoBanco = !bancoTitulo.IsNullOrEmpty() && !bancoEspecie.IsNullOrEmpty() &&
                            bancoTitulo.AsFloat() == bancoEspecie.AsFloat();
    if (titulo->Field("ORIGEM").AsString() != "D" ||
        rtl::Trim(especie->Field("TIPO").AsString()) != "CO" || mesmoBanco)
        return;
    const MoraMulta m =
        CalculaMoraMulta(rtl::CurrencyOf(titulo->Field("VALOR")),
                         rtl::CurrencyOf(especie->Field("PERCENTUAL_MORA_DIARIA")),
                         rtl::CurrencyOf(especie->Field("MULTA")), Configuracao("CALCULO_MORA"),
                         Configuracao("CALCULO_MULTA"));
    db::Params u;
    u.CreateParam("multa").SetAsFloat(m.multa.ToDouble());
    u.CreateParam("mora").SetAsFloat(m.mora.ToDouble());
    u.CreateParam("titulo").SetAsFloat(l.titulo);
    framework::Execute(
        "UPDATE /*PRG# 8010*/ VELTA_FIN.TITULO_RECEBER SET MULTA = :multa, MORA_DIARIA = :mora"
        " WHERE SEQUENCIAL_TITULO_RECEBER = :titulo",
        u);
}

}  // namespace

std::vector<double> ConfirmaInstrucoes(const std::vector<LinhaInstrucao>& linhas, bool devolucao,
                                       double idDevolucao) {
    std::vector<double> chaves;
    if (linhas.empty())
        return chaves;
    db::Database& banco = framework::DataBase();
    // The titles read again under their lock inside the caller's
    // transaction: one settled by another workstation since the list showed
    // it refuses the whole list.
    std::vector<double> titulos;
    for (const LinhaInstrucao& l : linhas)
        titulos.push_back(l.titulo);
    settlement::ConfereTitulos(banco, titulos, {});
    const double usuario = static_cast<double>(CodigoUsuarioBanco());
    // One statement of each kind for the whole list.
    db::Statement sequencia =
        banco.Prepare("SELECT velta_fin.sq_instrucao_titulo.NEXTVAL FROM DUAL");
    db::Statement insere = banco.Prepare(
        "INSERT /*PRG# 8010*/ INTO VELTA_FIN.INSTRUCAO_TITULO (ID_INSTRUCAO_TITULO,"
        " SEQUENCIAL_INSTRUCAO_RECEBER, CODIGO_INSTRUCAO_COBRANCA, ID_INSTRUCAO_COBRANCA,"
        " SEQUENCIAL_TITULO_RECEBER, DATA, USUARIO, COMPLEMENTO, OBSERVACAO,"
        " SEQ_CONTA_CORRENTE, DATA_CRIACAO, USUARIO_CRIACAO)"
        " VALUES (:SEQUENCIAL_INSTRUCAO_RECEBER, :SEQUENCIAL_INSTRUCAO_RECEBER,"
        " :CODIGO_INSTRUCAO_COBRANCA, :ID_INSTRUCAO_COBRANCA,"
        " :SEQUENCIAL_TITULO_RECEBER, :DATA, :USUARIO, :COMPLEMENTO, :OBSERVACAO,"
        " :SEQ_CONTA_CORRENTE, :DATA_CRIACAO, :USUARIO_CRIACAO)");
    db::Params p;
    for (const char* n :
         {"SEQUENCIAL_INSTRUCAO_RECEBER", "CODIGO_INSTRUCAO_COBRANCA", "ID_INSTRUCAO_COBRANCA",
          "SEQUENCIAL_TITULO_RECEBER", "DATA", "USUARIO", "COMPLEMENTO", "OBSERVACAO",
          "SEQ_CONTA_CORRENTE", "DATA_CRIACAO", "USUARIO_CRIACAO"})
        p.CreateParam(n);
    p.ParamByName("USUARIO").SetAsFloat(usuario);
    p.ParamByName("DATA_CRIACAO").SetAsDateTime(DataHoraServidor());
    p.ParamByName("USUARIO_CRIACAO").SetAsString(UsuarioBanco());
    // The catalogue entry of each code, read once.
    std::map<double, Variant> catalogo;
    auto entrada = [&](const Variant& codigo) {
        const double c = codigo.IsNullOrEmpty() ? 0 : codigo.AsFloat();
        auto it = catalogo.find(c);
        if (it == catalogo.end())
            it = catalogo
                     .emplace(c, RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA",
                                                   "MIN(ID_INSTRUCAO_COBRANCA)",
                                                   "CODIGO_INSTRUCAO_COBRANCA", "", Variant(c)))
                     .first;
        return it->second;
    };
    // Whether the entry of each code updates its title, read once.
    std::map<double, bool> atualiza;
    auto atualizaTitulo = [&](const Variant& codigo) {
        const double c = codigo.IsNullOrEmpty() ? 0 : codigo.AsFloat();
        auto it = atualiza.find(c);
        if (it == atualiza.end())
            it = atualiza
                     .emplace(c, RetornaValorCampo("VELTA_FIN.INSTRUCAO_COBRANCA",
                                                   "NVL(MAX(ATUALIZA_TITULO), 0)",
                                                   "CODIGO_INSTRUCAO_COBRANCA", "", Variant(c))
                                         .AsFloat() == 1)
                     .first;
        return it->second;
    };
    for (const LinhaInstrucao& l : linhas) {
        sequencia.Bind(db::Params());
        sequencia.Step();
        const double chave = sequencia.AsDouble(0);
        sequencia.Reset();
        p.ParamByName("SEQUENCIAL_INSTRUCAO_RECEBER").SetAsFloat(chave);
        p.ParamByName("CODIGO_INSTRUCAO_COBRANCA").SetValue(l.codigo);
        p.ParamByName("ID_INSTRUCAO_COBRANCA").SetValue(entrada(l.codigo));
        p.ParamByName("SEQUENCIAL_TITULO_RECEBER").SetAsFloat(l.titulo);
        p.ParamByName("DATA").SetValue(
            l.data.IsNullOrEmpty() ? l.data
                                   : Variant::FromDateTime(std::floor(l.data.AsDateTime())));
        p.ParamByName("COMPLEMENTO").SetValue(l.complemento);
        p.ParamByName("OBSERVACAO").SetValue(l.observacao);
        p.ParamByName("SEQ_CONTA_CORRENTE").SetValue(l.conta);
        for (int i = 0; i < p.Count(); ++i)
            p[i].bound = true;
        insere.Execute(p);
        // A title-updating instruction changes its title in the same unit of work.
        if (atualizaTitulo(l.codigo)) {
            db::Params a;
            a.CreateParam("instrucao").SetAsFloat(chave);
            framework::Execute(
                "BEGIN VELTA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO(:instrucao); END;", a);
        }
        if (devolucao) {
            db::Params r;
            r.CreateParam("devolucao").SetAsFloat(idDevolucao);
            r.CreateParam("instrucao").SetAsFloat(chave);
            framework::Execute(
                "BEGIN velta_ven.pkg_devolucao_pedido.relaciona_instrucao(:devolucao,"
                " :instrucao); END;",
                r);
            InsereClausulaIn(kChaveInstruidosDevolucao, Variant(l.titulo));
        } else if (!l.especie.IsNullOrEmpty()) {
            AtualizaMoraMulta(l);
        }
        chaves.push_back(chave);
    }
    return chaves;
}

}  // namespace velta::instrucoes
