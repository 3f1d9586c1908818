// VELTA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO and
// DESFAZ_ATUALIZACAO_TITULO: what a collection instruction configured to
// update its title (ATUALIZA_TITULO = 1) changes there, and the undoing of
// it when the instruction is deleted.
//
// The letter of CAMPO_MODIFICACAO names the field, the complement carries
// the new value:
//   "V" value       VALOR                 := the number ("N")
//   "T" discount    DESCONTO              := the number ("N")
//                   DATA_DESCONTO         := the date ("D")
//   "L" local       CODIGO_EMPRESA_LOCAL  := the company code ("N" or "C")
//   "A" rebate      ABATIMENTO            += the number ("N"), less when
//                                            TIPO_MODIFICACAO is "S"
// Any other letter or complement kind leaves the title alone. The field's
// value before the instruction is kept on the instruction row, so that the
// deletion (last created first) puts it back. Neither routine commits.

#include <cmath>
#include <optional>
#include <string>

#include "database/packages/Packages.h"
#include "database/packages/receivables/ConsultaPacote.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Routines.h"
#include "platform/db/Statement.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Variant.h"

namespace velta::database {

namespace {

using rtl::Variant;

enum class TLeitura { Numero, Data, Codigo };

struct TCampo {
    const char* coluna;
    TLeitura leitura;
    bool soma = false;
};

// The title field an instruction changes, by its letter and complement
// kind; none when it changes nothing.
std::optional<TCampo> CampoDaInstrucao(const std::string& letra, const std::string& tipo) {
    if (letra == "V" && tipo == "N")
        return TCampo{"VALOR", TLeitura::Numero};
    if (letra == "T" && tipo == "N")
        return TCampo{"DESCONTO", TLeitura::Numero};
    if (letra == "T" && tipo == "D")
        return TCampo{"DATA_DESCONTO", TLeitura::Data};
    if (letra == "L" && (tipo == "N" || tipo == "C"))
        return TCampo{"CODIGO_EMPRESA_LOCAL", TLeitura::Codigo};
    if (letra == "A" && tipo == "N")
        return TCampo{"ABATIMENTO", TLeitura::Numero, true};
    return std::nullopt;
}

struct TInstrucao {
    Variant titulo;
    std::string complemento, letra, tipo, modificacao;
    bool atualiza = false, atualizou = false;
    Variant anterior;
};

std::optional<TInstrucao> LeInstrucao(db::Database& base, const Variant& instrucao) {
    ConsultaPacote q(base,
                     "SELECT I.SEQUENCIAL_TITULO_RECEBER, I.COMPLEMENTO, C.CAMPO_MODIFICACAO,"
                     "       C.TIPO_COMPLEMENTO, C.TIPO_MODIFICACAO, NVL(C.ATUALIZA_TITULO, 0),"
                     "       NVL(I.ATUALIZOU_TITULO, 0), I.VALOR_ANTERIOR_TITULO"
                     "  FROM VELTA_FIN.INSTRUCAO_TITULO I"
                     "  JOIN VELTA_FIN.INSTRUCAO_COBRANCA C"
                     "    ON C.CODIGO_INSTRUCAO_COBRANCA = I.CODIGO_INSTRUCAO_COBRANCA"
                     " WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER = :INSTRUCAO",
                     {{"INSTRUCAO", instrucao}});
    if (!q.Step())
        return std::nullopt;
    TInstrucao i;
    i.titulo = q.Value(0);
    i.complemento = rtl::Trim(rtl::VarToStr(q.Value(1)));
    i.letra = rtl::UpperCase(rtl::Trim(rtl::VarToStr(q.Value(2))));
    i.tipo = rtl::UpperCase(rtl::Trim(rtl::VarToStr(q.Value(3))));
    i.modificacao = rtl::UpperCase(rtl::Trim(rtl::VarToStr(q.Value(4))));
    i.atualiza = q.Value(5).AsFloat() == 1;
    i.atualizou = q.Value(6).AsFloat() == 1;
    i.anterior = q.Value(7);
    return i;
}

[[noreturn]] void ComplementoInvalido(const std::string& complemento) {
    throw rtl::Exception("Complemento inválido para a instrução de cobrança: \"" + complemento +
                         "\". Por favor, verifique!");
}

// A number complement: blanks dropped, a point read as the decimal comma,
// empty as 0.
rtl::Currency Numero(const std::string& complemento) {
    std::string texto;
    for (char c : complemento)
        if (c != ' ')
            texto += c == '.' ? ',' : c;
    if (texto.empty())
        return rtl::Currency();
    double lido = 0;
    if (texto.find(',') != texto.rfind(',') || !rtl::TryStrToFloat(texto, lido))
        ComplementoInvalido(complemento);
    return rtl::Currency::FromDouble(lido);
}

Variant NovoValor(const TCampo& campo, const TInstrucao& i, const Variant& atual) {
    switch (campo.leitura) {
        case TLeitura::Data: {
            rtl::TDateTime dia = 0;
            if (!rtl::TryStrToDate(i.complemento, dia))
                ComplementoInvalido(i.complemento);
            return Variant::FromDateTime(std::floor(dia));
        }
        case TLeitura::Codigo: {
            int codigo = 0;
            if (!rtl::TryStrToInt(i.complemento, codigo) || codigo <= 0)
                ComplementoInvalido(i.complemento);
            return Variant(static_cast<double>(codigo));
        }
        case TLeitura::Numero:
            break;
    }
    rtl::Currency valor = Numero(i.complemento);
    if (campo.soma) {
        if (i.modificacao == "S")
            valor = -valor;
        valor +=
            atual.IsNullOrEmpty() ? rtl::Currency() : rtl::Currency::FromDouble(atual.AsFloat());
    }
    return Variant(valor.ToDouble());
}

void Executa(db::Database& base, const std::string& sql, const Variant& valor,
             const Variant& chave) {
    db::Params p;
    for (auto [nome, v] : {std::pair{"VALOR", &valor}, std::pair{"CHAVE", &chave}}) {
        p.CreateParam(nome).SetValue(*v);
        p.ParamByName(nome).bound = true;
    }
    base.ExecSQL(sql, p);
}

Variant AtualizaTitulo(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& instrucao = call.ArgAt(0);
    const auto i = LeInstrucao(base, instrucao);
    if (!i || !i->atualiza || i->atualizou)
        return Variant::Null();
    const auto campo = CampoDaInstrucao(i->letra, i->tipo);
    if (!campo)
        return Variant::Null();
    const std::string coluna = campo->coluna;
    Variant atual;
    {
        ConsultaPacote q(base,
                         "SELECT T." + coluna +
                             " FROM VELTA_FIN.TITULO_RECEBER T"
                             "  JOIN VELTA_FIN.INSTRUCAO_TITULO I"
                             "    ON I.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                             " WHERE I.SEQUENCIAL_INSTRUCAO_RECEBER = :INSTRUCAO",
                         {{"INSTRUCAO", instrucao}});
        if (!q.Step())
            return Variant::Null();
        atual = q.Value(0);
    }
    if (campo->leitura == TLeitura::Codigo) {
        const Variant codigo = NovoValor(*campo, *i, atual);
        ConsultaPacote empresa(base,
                               "SELECT 1 FROM VELTA_FIS.EMPRESA WHERE CODIGO_EMPRESA = :EMPRESA",
                               {{"EMPRESA", codigo}});
        if (!empresa.Step())
            throw rtl::Exception("Empresa Local não cadastrada!");
    }
    Executa(base,
            "UPDATE VELTA_FIN.TITULO_RECEBER SET " + coluna +
                " = :VALOR WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
            NovoValor(*campo, *i, atual), i->titulo);
    Executa(base,
            "UPDATE VELTA_FIN.INSTRUCAO_TITULO SET ATUALIZOU_TITULO = 1,"
            "       VALOR_ANTERIOR_TITULO = :VALOR"
            " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE",
            atual, instrucao);
    return Variant::Null();
}

Variant DesfazAtualizacaoTitulo(db::RoutineCall& call) {
    db::Database& base = call.Db();
    const Variant& instrucao = call.ArgAt(0);
    const auto i = LeInstrucao(base, instrucao);
    if (!i || !i->atualizou)
        return Variant::Null();
    const auto campo = CampoDaInstrucao(i->letra, i->tipo);
    if (!campo)
        return Variant::Null();
    Executa(base,
            std::string("UPDATE VELTA_FIN.TITULO_RECEBER SET ") + campo->coluna +
                " = :VALOR WHERE SEQUENCIAL_TITULO_RECEBER = :CHAVE",
            i->anterior, i->titulo);
    Executa(base,
            "UPDATE VELTA_FIN.INSTRUCAO_TITULO SET ATUALIZOU_TITULO = 0,"
            "       VALOR_ANTERIOR_TITULO = :VALOR"
            " WHERE SEQUENCIAL_INSTRUCAO_RECEBER = :CHAVE",
            Variant::Null(), instrucao);
    return Variant::Null();
}

}  // namespace

void RegisterPkgInstrucaoAtualizaTitulo() {
    auto& registry = db::RoutineRegistry::Instance();
    for (auto [nome, corpo] :
         {std::pair{"VELTA_FIN.PKG_INSTRUCAO_COBRANCA.ATUALIZA_TITULO", &AtualizaTitulo},
          std::pair{"VELTA_FIN.PKG_INSTRUCAO_COBRANCA.DESFAZ_ATUALIZACAO_TITULO",
                    &DesfazAtualizacaoTitulo}})
        registry.Register(
            {nome,
             {{"P_SEQUENCIAL_INSTRUCAO_RECEBER", db::ParamDirection::Input, std::nullopt}},
             false,
             corpo});
}

}  // namespace velta::database
