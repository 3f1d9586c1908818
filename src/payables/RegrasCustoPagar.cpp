#include "payables/RegrasCustoPagar.h"

#include <cmath>

#include "framework/global/CommercialChecks.h"
#include "framework/global/Lookups.h"
#include "payables/ConsultaPagar.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

namespace velta::payables {

namespace {

// The cost objects granted to the database user.
constexpr const char* kConcedidos =
    "(SELECT OCF.CODIGO_OBJETO_CUSTO FROM VELTA_GER.OBJETO_CUSTO_FUNCIONARIO OCF"
    " JOIN VELTA_RH.FUNCIONARIO F ON F.CODIGO_FUNCIONARIO = OCF.CODIGO_FUNCIONARIO"
    " WHERE F.USERNAME = USER)";

bool Existe(const std::string& condicao, ParametrosPagar parametros) {
    return NumeroDe(
               ValorPagar("SELECT /*PRG #4044*/ COUNT(1) FROM DUAL WHERE EXISTS (" + condicao + ")",
                          parametros)) > 0;
}

rtl::Variant Objeto(const rtl::Variant& objeto) {
    return objeto.IsNullOrEmpty() ? rtl::Variant(0.0) : objeto;
}

// The cost object is active, linked to the account and (`concedido`)
// granted to the user.
bool ObjetoDaConta(double conta, const rtl::Variant& objeto, bool concedido) {
    return Existe(std::string("SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X"
                              " JOIN VELTA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO ="
                              " X.CODIGO_OBJETO_CUSTO WHERE X.CODIGO_CONTA_CONTABIL = :conta"
                              " AND O.ATIVO = 1 AND (:objeto IS NULL OR X.CODIGO_OBJETO_CUSTO ="
                              " :objeto)") +
                      (concedido ? std::string(" AND O.CODIGO_OBJETO_CUSTO IN ") + kConcedidos
                                 : std::string()),
                  {{"conta", conta}, {"objeto", objeto}});
}

// The commitment is registered for the company with a cost object (any one
// granted to the user when `objeto` is Null).
bool EmpenhoDaEmpresa(const rtl::Variant& empenho, const rtl::Variant& empresa,
                      const rtl::Variant& objeto) {
    return Existe(std::string("SELECT 1 FROM VELTA_GER.EMPENHO_CONTA EC WHERE EC.CODIGO_EMPENHO ="
                              " :empenho AND EC.CODIGO_EMPRESA = :empresa AND"
                              " ((:objeto IS NULL AND EC.CODIGO_OBJETO_CUSTO IN ") +
                      kConcedidos + ") OR (EC.CODIGO_OBJETO_CUSTO = :objeto AND :objeto IN " +
                      kConcedidos + "))",
                  {{"empenho", empenho}, {"empresa", empresa}, {"objeto", objeto}});
}

RecusaCusto Aviso(const char* texto) {
    return {texto, CaixaCusto::Aviso};
}
RecusaCusto Erro(const char* texto) {
    return {texto, CaixaCusto::Erro};
}

std::optional<RecusaCusto> ConfereConcessoes(const LinhaCusto& linha, const TituloCusto& titulo,
                                             const std::optional<ContaEmpenho>& conta,
                                             bool unificado, bool metodoC) {
    const bool temObjeto = !linha.objeto.IsNullOrEmpty();
    const bool varios = conta && conta->possuiObjetoCusto > 1;
    const double codigoConta = conta ? conta->codigoConta : 0;
    if (!metodoC) {
        if (unificado ? varios && !ObjetoDaConta(codigoConta, rtl::Variant::Null(), true)
                      : !EmpenhoDaEmpresa(linha.empenho, titulo.empresa, rtl::Variant::Null()))
            return Aviso(unificado ? "Conta Contábil Inexistente ou não permitida para o usuário!"
                                   : "Empenho Inexistente ou não permitido para o usuário!");
        if (temObjeto &&
            (unificado ? varios && !ObjetoDaConta(codigoConta, linha.objeto, true)
                       : !EmpenhoDaEmpresa(linha.empenho, titulo.empresa, linha.objeto)))
            return Aviso(unificado
                             ? "Objeto Custo não permitido para o usuário ou Objeto de Custo não "
                               "configurado para a conta, verifique no Plano de Contas Unificado, "
                               "aba Objeto Custo!"
                             : "Objeto Custo Inexistente ou não permitido para o usuário!");
    }
    if (unificado) {
        if (varios &&
            !Existe("SELECT 1 FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE"
                    " X.CODIGO_CONTA_CONTABIL = :conta AND X.CODIGO_OBJETO_CUSTO = :objeto",
                    {{"conta", codigoConta}, {"objeto", Objeto(linha.objeto)}}))
            return Aviso("Conta Contábil não cadastrada ou não permitida para o objeto de custo!");
    } else if (!Existe("SELECT 1 FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.EMPENHO_CONTA EC ON"
                       " EC.CODIGO_EMPENHO = E.CODIGO_EMPENHO WHERE E.CODIGO_EMPENHO = :empenho"
                       " AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND EC.CODIGO_EMPRESA ="
                       " :empresa AND NVL(EC.CODIGO_OBJETO_CUSTO, 0) = :objeto",
                       {{"empenho", linha.empenho},
                        {"empresa", titulo.empresa},
                        {"objeto", Objeto(linha.objeto)}})) {
        return Aviso("Empenho não cadastrado ou não permitido para o objeto de custo!");
    }
    if (temObjeto && (unificado ? varios && !ObjetoDaConta(codigoConta, linha.objeto, true)
                                : !EmpenhoDaEmpresa(linha.empenho, titulo.empresa, linha.objeto)))
        return Aviso("Objeto Custo não cadastrado ou não permitido para o usuário!");
    return std::nullopt;
}

std::optional<RecusaCusto> ConferePrazo(const LinhaCusto& linha, const TituloCusto& titulo) {
    const auto dia = [](const rtl::Variant& v) {
        return v.IsNullOrEmpty() ? 0.0 : std::floor(v.AsFloat());
    };
    const double dias = dia(titulo.vencimento) - dia(titulo.emissao);
    double minimo = 0;
    if (titulo.baixa.IsNullOrEmpty())
        minimo =
            NumeroDe(ValorPagar("SELECT /*PRG #4044*/ NVL(DIAS_MINIMO_VENCIMENTO, 0) FROM"
                                " VELTA_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :empresa",
                                {{"empresa", titulo.empresaLocal}}));
    const double porEmpenho = NumeroDe(
        ValorPagar("SELECT /*PRG #4044*/ NVL(MIN(PE.DIAS_MINIMO_VENCIMENTO), -1) FROM"
                   " VELTA_FIN.PARAMETROS_EMPENHO PE JOIN VELTA_FIN.PARAMETROS P ON"
                   " P.ID_PARAMETRO = PE.ID_PARAMETRO WHERE P.CODIGO_EMPRESA = :empresa AND"
                   " PE.CODIGO_EMPENHO = :empenho",
                   {{"empresa", titulo.empresa}, {"empenho", linha.empenho}}),
        -1);
    if (porEmpenho >= 0)
        minimo = porEmpenho;
    if (minimo <= 0 || dias >= minimo)
        return std::nullopt;
    if (VerificaLiberacaoVencimento(titulo.numero, rtl::UpperCase(rtl::Trim(UsuarioBanco())),
                                    dia(titulo.vencimento), NumeroDe(titulo.fornecedor),
                                    NumeroDe(titulo.empresa)) != 0)
        return std::nullopt;
    return RecusaCusto{
        "O prazo de vencimento deve ser maior que " + rtl::FloatToStr(minimo) + " dias!",
        CaixaCusto::Informacao};
}

std::optional<RecusaCusto> ConfereContaUnificada(LinhaCusto& linha, const TituloCusto& titulo) {
    const auto conta = LeContaEmpenho(linha.empenho, titulo.empresa);
    if (conta && conta->possuiObjetoCusto >= 1 &&
        !ObjetoDaConta(conta->codigoConta, Objeto(linha.objeto), false))
        return Erro(
            "Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! ");
    if (!conta || conta->possuiCentroCusto == 0)
        linha.objeto = rtl::Variant::Null();
    if (!linha.empenho.IsNullOrEmpty() &&
        !Existe("SELECT 1 FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.GRUPO_EMPENHO G ON"
                " G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO JOIN VELTA_FIS.CONTA_CONTABIL C"
                " ON C.CONTA = E.CODIGO_EMPENHO WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1"
                " AND E.TIPO_EMPENHO_FINANCEIRO = 1 AND G.TIPO IN ('D', 'I') AND"
                " (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
                " FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa)) AND"
                " VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0",
                {{"empenho", linha.empenho}, {"empresa", titulo.empresa}}))
        return Erro(
            "Conta Contábil inválida ou não visível no Módulo Financeiro! É necessário "
            "configurá-la no cadastro de Plano de Contas! ");
    return std::nullopt;
}

bool Mudou(const rtl::Variant& a, const rtl::Variant& b) {
    return rtl::VarToStr(a) != rtl::VarToStr(b);
}

}  // namespace

const char* const kTravaNotaEntradaCusto =
    "Operação não permitida ! Para ajustar a Distribuição Financeira de Títulos originados de "
    "Notas de Entrada, é necessário ajustar a Distribuição Financeira da Nota!";

std::optional<ContaEmpenho> LeContaEmpenho(const rtl::Variant& empenho,
                                           const rtl::Variant& empresa) {
    if (empenho.IsNullOrEmpty())
        return std::nullopt;
    const auto linha = LinhaPagar(
        "SELECT /*PRG #4046*/ C.CODIGO_CONTA_CONTABIL, NVL(C.POSSUI_CENTRO_CUSTO, 0),"
        " (SELECT COUNT(1) FROM VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X WHERE"
        " X.CODIGO_CONTA_CONTABIL = C.CODIGO_CONTA_CONTABIL) FROM VELTA_GER.EMPENHO E JOIN"
        " VELTA_FIS.CONTA_CONTABIL C ON C.CONTA = E.CODIGO_EMPENHO WHERE E.CODIGO_EMPENHO ="
        " :codigo_empenho AND (C.CODIGO_EMPRESA = :codigo_empresa OR C.CODIGO_EMPRESA IN"
        " (SELECT F.CODIGO_EMPRESA FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL ="
        " :codigo_empresa)) ORDER BY C.CODIGO_CONTA_CONTABIL",
        {{"codigo_empenho", empenho}, {"codigo_empresa", empresa}});
    if (!linha)
        return std::nullopt;
    ContaEmpenho conta;
    conta.codigoConta = NumeroDe(linha->values.at(0));
    conta.possuiCentroCusto = static_cast<int>(NumeroDe(linha->values.at(1)));
    conta.possuiObjetoCusto = static_cast<int>(NumeroDe(linha->values.at(2)));
    if (conta.possuiObjetoCusto == 1) {
        if (const auto objeto = LinhaPagar(
                "SELECT /*PRG #4046*/ X.CODIGO_OBJETO_CUSTO, O.DESCRICAO FROM"
                " VELTA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X LEFT JOIN VELTA_GER.OBJETO_CUSTO O ON"
                " O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO WHERE X.CODIGO_CONTA_CONTABIL ="
                " :conta",
                {{"conta", conta.codigoConta}})) {
            conta.objetoUnico = objeto->values.at(0);
            conta.descricaoObjeto = rtl::VarToStr(objeto->values.at(1));
        }
    }
    return conta;
}

bool TravaNotaEntrada(const TituloCusto& titulo) {
    if (titulo.notaEntrada.IsNullOrEmpty() || titulo.origem != "M")
        return false;
    return NumeroDe(ValorPagar(
               "SELECT /*PRG #4044*/ COUNT(1) FROM VELTA_MAT.NOTA_ENTRADA N, VELTA.CONFIG_VELTA C"
               " WHERE N.SEQUENCIAL_NOTA_ENTRADA = :nota AND N.ORIGEM = 'M' AND N.DATA_ENTRADA IS"
               " NOT NULL AND C.DATA_SISTEMA_CUSTO_NE IS NOT NULL AND C.DATA_SISTEMA_CUSTO_NE <="
               " N.DATA_ENTRADA",
               {{"nota", titulo.notaEntrada}})) > 0;
}

std::optional<RecusaCusto> ConfereLinhaCusto(LinhaCusto& linha, const TituloCusto& titulo,
                                             bool unificado, bool metodoC) {
    const auto conta =
        unificado ? LeContaEmpenho(linha.empenho, titulo.empresa) : std::optional<ContaEmpenho>();
    if (auto recusa = ConfereConcessoes(linha, titulo, conta, unificado, metodoC))
        return recusa;
    if (!Existe("SELECT 1 FROM VELTA_GER.EMPENHO E JOIN VELTA_GER.GRUPO_EMPENHO G ON"
                " G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO WHERE E.CODIGO_EMPENHO ="
                " :empenho AND G.TIPO IN ('D', 'I')",
                {{"empenho", linha.empenho}}))
        return Erro(
            "O empenho deve pertencer a um grupo de empenho do tipo 'Despesas' ou 'Não "
            "Operacionais' !");
    if (auto recusa = ConferePrazo(linha, titulo))
        return recusa;
    if (unificado)
        if (auto recusa = ConfereContaUnificada(linha, titulo))
            return recusa;
    if (TravaNotaEntrada(titulo) && (linha.nova || Mudou(linha.empenho, linha.empenhoAntigo) ||
                                     Mudou(linha.objeto, linha.objetoAntigo)))
        return Erro(kTravaNotaEntradaCusto);
    return std::nullopt;
}

std::optional<std::string> RecusaPermissaoDistribuicao(int acao, const std::string& situacao,
                                                       const std::string& origem) {
    static const char* const kAcoes[] = {"adicionar", "alterar", "excluir"};
    const std::string palavra = kAcoes[acao < 0 || acao > 2 ? 0 : acao];
    if (NumeroDe(ValorPagar("SELECT /*PRG #4050*/ NVL(MAX(PERMITE_EXCLUIR_DISTRIB_FIN), 0) FROM"
                            " VELTA_RH.FUNCIONARIO WHERE USERNAME = USER")) == 0)
        return "Usuário não possui permissão para " + palavra + " a Distribuição Financeira !";
    if (rtl::VarToStr(ValorConfiguracao("APROVACAO_PAGAMENTO")) != "1" ||
        (situacao != "A" && situacao != "V") || origem == "P")
        return std::nullopt;
    const auto linha = LinhaPagar(
        "SELECT /*PRG #4050*/ NVL(ALTERAR_DISTRIBUICAO, 0) FROM"
        " VELTA_RH.FUNCIONARIO WHERE USERNAME = USER");
    if (linha && NumeroDe(linha->values.at(0)) == 0)
        return "Usuário não possui permissão para " + palavra +
               " a Distribuição Financeira de Títulos Aprovados ou Vistados !";
    return std::nullopt;
}

rtl::Variant IdHistorico(const rtl::Variant& codigo) {
    if (codigo.IsNullOrEmpty())
        return rtl::Variant::Null();
    return ValorPagar(
        "SELECT /*PRG #4044*/ ID_HISTORICO FROM VELTA_FIS.HISTORICO WHERE"
        " CODIGO_HISTORICO = :codigo",
        {{"codigo", codigo}});
}

}  // namespace velta::payables
