// The freight-bill record's rules: parameters, numbering, arithmetic and
// the checks before a bill is stored.

#include "logistics/freight/FreteCtrc.h"

#include <cmath>
#include <cstdlib>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::logistics {

using framework::FirstRow;
using framework::SqlLines;
using rtl::Currency;
using rtl::Variant;

namespace {

// Supplies the rules for a freight bill: the company's parameters, the next number and series, the
// ICMS arithmetic and the checks before storing. A TParametrosFrete, read from an open dataset or
// from the database, steers numbering, series and checks, so it is loaded first. Where numbers
// come from the highest stored one, TravaNumeracaoCtrc has to come before ProximoNumeroCtrc, in
// the same transaction as the storing. Amounts run from BaseCalculo through ValorIcms to
// TotalPrestacao. VerificaGravacaoFrete both checks and completes the record, and stops at the
// first refusal.
double Numero(const Variant& v) {
    return v.IsNull() ? 0 : v.AsFloat();
}

// Text made only of blanks counts as empty too.
bool Vazio(const db::Field& f) {
    return f.IsNull() || rtl::Trim(f.AsString()).empty();
}

// The emptiness test comes first, so AsFloat never sees a null or blank field.
bool VazioOuZero(const db::Field& f) {
    return Vazio(f) || f.AsFloat() == 0;
}

}  // namespace

// Takes the parameters from the dataset's current row. A closed or empty dataset gives the default
// values with existe false, which lets the caller tell missing parameters from zero ones.
TParametrosFrete ParametrosFreteDe(const db::Dataset& q) {
    TParametrosFrete p;
    if (!q.Active() || q.IsEmpty())
        return p;
    p.existe = true;
    p.fornecedorTituloFrete = q.FieldByName("FORNECEDOR_TITULO_FRETE").Value();
    p.entidadeFornecedor = q.FieldByName("ID_ENTIDADE_FORNECEDOR").Value();
    p.observacaoCtrc = q.FieldByName("OBSERVACAO_CTRC").AsString();
    p.icmsPagoTomador = Numero(q.FieldByName("ICMS_PAGO_TOMADOR").Value()) != 0;
    p.controlaCtrcEmpresa = Numero(q.FieldByName("CONTROLA_CTRC_EMPRESA").Value());
    p.utilizaCte = Numero(q.FieldByName("UTILIZA_CTE").Value());
    p.ambienteCte = Numero(q.FieldByName("IDENTIFICACAO_AMBIENTE_CTE").Value());
    p.serieCte = q.FieldByName("SERIE_CTE").AsString();
    return p;
}

// Fills the same fields as ParametrosFreteDe, but from a query by company; a parameter added to
// one has to be added to the other. Without a row, existe stays false.
TParametrosFrete LeParametrosFrete(double empresa) {
    db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    TParametrosFrete p;
    const auto row = FirstRow(SqlParametrosFrete(), params);
    if (!row)
        return p;
    p.existe = true;
    p.fornecedorTituloFrete = row->Field("FORNECEDOR_TITULO_FRETE");
    p.entidadeFornecedor = row->Field("ID_ENTIDADE_FORNECEDOR");
    p.observacaoCtrc = rtl::VarToStr(row->Field("OBSERVACAO_CTRC"));
    p.icmsPagoTomador = Numero(row->Field("ICMS_PAGO_TOMADOR")) != 0;
    p.controlaCtrcEmpresa = Numero(row->Field("CONTROLA_CTRC_EMPRESA"));
    p.utilizaCte = Numero(row->Field("UTILIZA_CTE"));
    p.ambienteCte = Numero(row->Field("IDENTIFICACAO_AMBIENTE_CTE"));
    p.serieCte = rtl::VarToStr(row->Field("SERIE_CTE"));
    return p;
}

// Asks one statement with two exclusive branches. With IDENTIFICACAO_AMBIENTE_CTE 2 it is the
// highest stored number plus one: 41 gives 42, and no bills at all gives 1. With 1, and
// UTILIZA_CTE also 1, the number comes from GERAR_NUMERO_CTE.
double ProximoNumeroCtrc(const TParametrosFrete& p, double empresa) {
    db::Params params;
    params.CreateParam("CONTROLA_CTRC_EMPRESA").SetAsFloat(p.controlaCtrcEmpresa);
    params.CreateParam("UTILIZA_CTE").SetAsFloat(p.utilizaCte);
    params.CreateParam("IDENTIFICACAO_AMBIENTE_CTE").SetAsFloat(p.ambienteCte);
    params.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    // CONTROLA_CTRC_EMPRESA 1 counts only the company's own bills; 0 counts together the bills of
    // all companies that do not number separately. HAVING without GROUP BY drops the aggregate's
    // single row when the environment is not 2, so the two branches never both answer.
    const auto row = FirstRow(
        SqlLines({
            "SELECT /*PRG# 5128*/ NVL(MAX(F.NUMERO_CTRC), 0) + 1 NUMERO",
            "  FROM VELTA_PEC.FRETE_CTRC F",
            "  LEFT JOIN VELTA_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = F.CODIGO_EMPRESA",
            " WHERE ((:CONTROLA_CTRC_EMPRESA = 1 AND F.CODIGO_EMPRESA = :CODIGO_EMPRESA)",
            "     OR (NVL(:CONTROLA_CTRC_EMPRESA, 0) = 0 AND NVL(P.CONTROLA_CTRC_EMPRESA, 0) = 0))",
            "HAVING :IDENTIFICACAO_AMBIENTE_CTE = 2",
            "UNION ALL",
            "SELECT VELTA_MAT.GERAR_NUMERO_CTE(:CODIGO_EMPRESA) NUMERO FROM DUAL",
            " WHERE :UTILIZA_CTE = 1 AND :IDENTIFICACAO_AMBIENTE_CTE = 1",
        }),
        params);
    // Neither branch answering, or a null number, starts the numbering at 1.
    if (!row || row->values.empty() || row->values[0].IsNull())
        return 1;
    return row->values[0].AsFloat();
}

// In CT-e mode with environment 1 the series comes straight from the parameters, even if it is
// empty. Otherwise it is that of the order category set for outgoing freight, or "U" when there is
// no such category or it has no series.
std::string SerieNovoCtrc(const TParametrosFrete& p, double empresa) {
    if (p.ModoCte() && p.ambienteCte == 1)
        return p.serieCte;
    db::Params params;
    params.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto row = FirstRow(SqlLines({
                                  "SELECT /*PRG# 5128*/ C.SERIE FROM VELTA_VEN.PARAMETROS P",
                                  "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C",
                                  "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
                                  " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA",
                              }),
                              params);
    if (!row || row->values[0].IsNull())
        return "U";
    return rtl::VarToStr(row->values[0]);
}

// Two sessions reading the same maximum would give out the same number. The lock prevents this
// only if taken before the number is read and held until the bill is stored; commit or rollback
// releases it.
void TravaNumeracaoCtrc(db::Database& base) {
    base.ExecSQL("LOCK TABLE VELTA_PEC.FRETE_CTRC IN EXCLUSIVE MODE");
}

// The rate is in percent, 12 rather than 0.12, and becomes Currency before the calculation, so the
// product is not worked out in double.
Currency ValorIcms(Currency base, double aliquota) {
    return base.Percent(Currency::FromDouble(aliquota));
}

Currency BaseCalculo(Currency subtotal, Currency secCat, Currency despesas, Currency pedagio,
                     Currency outros) {
    return subtotal + secCat + despesas + pedagio + outros;
}

// With a base of 1000 and ICMS of 120 the total is 1120 when the tax is added for the payer, and
// 1000 when it is not.
Currency TotalPrestacao(Currency base, Currency icms, bool icmsPagoTomador) {
    return icmsPagoTomador ? base + icms : base;
}

// Brings a CFOP typed as text or number to its whole part: "5102,9" gives 5102. Null and blank
// give null, and text that is not entirely a number, such as "5102A", raises EConvertError.
Variant CfopTruncado(const Variant& cfop) {
    if (cfop.IsNull())
        return Variant::Null();
    std::string texto = rtl::Trim(rtl::VarToStr(cfop));
    if (texto.empty())
        return Variant::Null();
    for (char& c : texto)
        if (c == ',')
            c = '.';
    char* fim = nullptr;
    const double numero = std::strtod(texto.c_str(), &fim);
    // The first test catches text with no number at its start, the second anything left over after
    // the number.
    if (fim == texto.c_str() || *fim != '\0')
        throw rtl::EConvertError("'" + texto + "' is not a valid floating point value");
    return Variant(std::trunc(numero));
}

// Returns true only if every check passes and every question is confirmed. The order of the checks
// decides which message the user sees first. Fields are filled and normalised along the way, and
// those changes stay in the dataset even when a later check refuses.
bool VerificaGravacaoFrete(db::Dataset& f, const TParametrosFrete& p, double empresa,
                           const TDialogoVerificacao& dialogo) {
    using P = TPaginaFrete;
    // Always returns false, so a check can report the page and field to go to and leave in one
    // statement.
    auto recusa = [&](const char* mensagem, P pagina, const char* campo, bool erro = false) {
        dialogo.recusa(mensagem, pagina, campo, erro);
        return false;
    };
    auto campo = [&](const char* nome) -> db::Field& { return f.FieldByName(nome); };

    // A missing return date takes the issue date. If that is missing too, the check on
    // DATA_EMISSAO below refuses the bill.
    if (campo("DATA_RETORNO").IsNull())
        campo("DATA_RETORNO").SetValue(campo("DATA_EMISSAO").Value());
    if (Vazio(campo("NUMERO_CTRC")))
        return recusa("É necessário Informar o número CTRC!", P::CTRC, "NUMERO_CTRC");
    if (campo("DATA_EMISSAO").IsNull())
        return recusa("É necessário Informar a data de Emissão!", P::CTRC, "DATA_EMISSAO");

    if (p.ModoCte()) {
        struct Obrigatorio {
            const char* campo;
            const char* mensagem;
            P pagina;
        };
        // The entries are tested in this order, and the first empty one ends the check. Only
        // emptiness counts here; a zero passes.
        for (const Obrigatorio& o : {
                 Obrigatorio{"ID_CIDADE_COLETA", "É necessário Informar o Local de Coleta!",
                             P::DadosAdicionais},
                 Obrigatorio{"TOTAL_FATURA", "É necessário Informar o Valor da Fatura!",
                             P::NotaTransportada},
                 Obrigatorio{"ID_CIDADE_ENTREGA", "É necessário Informar o Local da Entrega!",
                             P::DadosAdicionais},
                 Obrigatorio{"ID_ENTIDADE_REMETENTE", "É necessário Informar dados do Remetente!",
                             P::CTRC},
                 Obrigatorio{"ID_ENTIDADE_DESTINATARIO",
                             "É necessário Informar dados do Destinatário!", P::CTRC},
                 Obrigatorio{"SITUACAO_TRIBUTACAO_ICMS",
                             "É necessário Informar a Situação Tributária do ICMS!", P::CTRC},
             }) {
            if (Vazio(campo(o.campo)))
                return recusa(o.mensagem, o.pagina, o.campo);
        }
        db::Params st;
        st.CreateParam("CODIGO").SetAsString(campo("SITUACAO_TRIBUTACAO_ICMS").AsString());
        const auto situacao = FirstRow(
            SqlLines({"SELECT /*PRG# 5128*/ NVL(CODIGO_TIPO_REDUCAO, 0) CODIGO_TIPO_REDUCAO",
                      "  FROM VELTA_FIS.SITUACAO_TRIBUTARIA",
                      " WHERE CODIGO_SITUACAO_TRIBUTARIA = :CODIGO"}),
            st);
        // Applies only when the tax situation exists and has a reduction type other than 0. Then a
        // reduction rate that is null or 0 is refused; with type 0 the rate may stay empty.
        if (situacao && Numero(situacao->values[0]) != 0 &&
            Numero(campo("ALIQUOTA_REDUCAO").Value()) == 0)
            return recusa("É necessário informar o campo Alíquota de Redução!", P::CTRC,
                          "ALIQUOTA_REDUCAO");
        for (const Obrigatorio& o : {
                 Obrigatorio{"CODIGO_NATUREZA_OPERACAO", "É necessário Informar o CFOP.", P::CTRC},
                 Obrigatorio{"QUEMPAGA", "É necessário Informar o campo Quem Paga do Frete!",
                             P::CTRC},
                 Obrigatorio{"CODIGO_VEICULO", "É necessário Informar o campo Código Veículo!",
                             P::CTRC},
             }) {
            if (Vazio(campo(o.campo)))
                return recusa(o.mensagem, o.pagina, o.campo);
        }
        // An unknown tax situation is reported only after the required fields above, so a missing
        // CFOP, payer or vehicle is named first.
        if (!situacao)
            return recusa("Situação Tributária ICMS inexistente !", P::CTRC,
                          "SITUACAO_TRIBUTACAO_ICMS", true);
    }

    campo("OBSERVACAO").SetAsString(rtl::AnsiUpperCase(campo("OBSERVACAO").AsString()));
    campo("CODIGO_EMPRESA").SetAsFloat(empresa);
    // Only a bill that already existed is marked as changed and given the changing user; a new one
    // is left without either.
    if (f.State() != db::DatasetState::Insert) {
        campo("USUARIO_ALTERACAO").SetAsString(UsuarioBanco());
        campo("ALTERADO").SetAsFloat(1);
    }

    struct Informado {
        const char* campo;
        const char* mensagem;
        P pagina;
    };
    // Runs with or without CT-e and is stricter than the first list: an identifier of 0 also
    // counts as missing. A sender of 0 passes the CT-e check but stops here.
    for (const Informado& o : {
             Informado{"ID_ENTIDADE_REMETENTE", "O campo Entidade do Remetente não foi informado!",
                       P::CTRC},
             Informado{"ID_ENTIDADE_DESTINATARIO",
                       "O campo Entidade do Destinatário não foi informado!", P::CTRC},
             Informado{"ID_NATUREZA_CARGA", "O campo Natureza Carga não foi informado!",
                       P::NotaTransportada},
             Informado{"ID_CIDADE_COLETA", "O campo Local de Coleta não foi informado!",
                       P::DadosAdicionais},
             Informado{"ID_CIDADE_ENTREGA", "O campo Local de Entrega não foi informado!",
                       P::DadosAdicionais},
         }) {
        if (VazioOuZero(campo(o.campo)))
            return recusa(o.mensagem, o.pagina, o.campo);
    }
    if (Vazio(campo("CODIGO_NATUREZA_OPERACAO")))
        return recusa("O campo CFOP não foi informado!", P::CTRC, "CODIGO_NATUREZA_OPERACAO");
    // The truncated code is written back before the lookup, so the value checked is the same one
    // that will be stored.
    campo("CODIGO_NATUREZA_OPERACAO")
        .SetValue(CfopTruncado(campo("CODIGO_NATUREZA_OPERACAO").Value()));

    db::Params cfop;
    cfop.CreateParam("CODIGO").SetValue(campo("CODIGO_NATUREZA_OPERACAO").Value());
    // The code must exist with OPERACAO 'S'; one registered only under another operation is
    // refused as nonexistent.
    if (!FirstRow(SqlLines({"SELECT /*PRG# 5128*/ CODIGO_NATUREZA_OPERACAO",
                            "  FROM VELTA_MAT.NATUREZA_OPERACAO",
                            " WHERE CODIGO_NATUREZA_OPERACAO = :CODIGO AND OPERACAO = 'S'"}),
                  cfop))
        return recusa("Natureza de Operação inexistente !", P::CTRC, "CODIGO_NATUREZA_OPERACAO",
                      true);

    // The trip is optional. When given, it must match driver and plate together; an empty driver
    // or plate matches no row in SQL, so it also leads to the question. The user may confirm and
    // go on.
    if (!campo("ID_VIAGEM_TRANSPORTADORA").IsNull()) {
        db::Params v;
        v.CreateParam("ID").SetValue(campo("ID_VIAGEM_TRANSPORTADORA").Value());
        v.CreateParam("MOTORISTA").SetValue(campo("CODIGO_MOTORISTA").Value());
        v.CreateParam("PLACA").SetValue(campo("PLACA").Value());
        if (!FirstRow(SqlLines({"SELECT /*PRG# 5128*/ ID_VIAGEM_TRANSPORTADORA",
                                "  FROM VELTA_VEN.VIAGEM_TRANSPORTADORA",
                                " WHERE ID_VIAGEM_TRANSPORTADORA = :ID",
                                "   AND CODIGO_MOTORISTA = :MOTORISTA AND PLACA = :PLACA"}),
                      v) &&
            !dialogo.confirma("Esta viagem não possui a mesma placa e motorista informados no "
                              "CTRC. Deseja Continuar? "))
            return false;
    }

    if (p.ModoCte() && !Vazio(campo("CODIGO_VEICULO"))) {
        db::Params v;
        v.CreateParam("CODIGO").SetValue(campo("CODIGO_VEICULO").Value());
        const auto veiculo =
            FirstRow(SqlLines({"SELECT /*PRG# 5128*/ RNTRC", "  FROM VELTA_FRO.EQUIPAMENTO",
                               " WHERE CODIGO_EQUIPAMENTO = :CODIGO"}),
                     v);
        // Refuses only a vehicle that was found with a blank RNTRC; a code without a row passes
        // this check.
        if (veiculo && rtl::Trim(rtl::VarToStr(veiculo->values[0])).empty())
            return recusa(
                "É necessário cadastrar Registro Nacional de Transportadores(RNTRC) no cadastro de "
                "Bens!",
                P::CTRC, "CODIGO_VEICULO", true);
    }

    db::Params cat;
    cat.CreateParam("CODIGO_EMPRESA").SetAsFloat(empresa);
    const auto registro70 =
        FirstRow(SqlLines({"SELECT /*PRG# 5128*/ NVL(C.REGISTRO_70, 0) REGISTRO_70",
                           "  FROM VELTA_VEN.PARAMETROS P", "  JOIN VELTA_VEN.CATEGORIA_PEDIDO C",
                           "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.CATEGORIA_FRETE_SAIDA",
                           " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"}),
                 cat);
    // Matters only if the category for outgoing freight has REGISTRO_70 equal to 1. One missing
    // field out of series, issue date, total and model is enough to ask, and declining stops the
    // storing. Being the last test, the question appears only for a bill that has passed
    // everything else.
    if (registro70 && Numero(registro70->values[0]) == 1 &&
        (Vazio(campo("SERIE_NF_TRANSPORTADA")) || campo("EMISSAO_NF_TRANSPORTADA").IsNull() ||
         campo("TOTAL_NF_TRANSPORTADA").IsNull() || Vazio(campo("MODELO_NF_TRANSPORTADA"))) &&
        !dialogo.confirma(
            "A Categoria de pedido dos parâmetros de venda referente a saídas de fretes está "
            "parametrizada para gerar o arquivo 70 do Sintegra,e está faltando informar alguns "
            "campos referente a nota fiscal transportada, essas informações são necessárias para "
            "geração do Sintegra. Deseja Continuar? "))
        return false;
    return true;
}

}  // namespace velta::logistics
