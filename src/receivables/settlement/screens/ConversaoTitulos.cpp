#include "receivables/settlement/screens/ConversaoTitulos.h"

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Params.h"

namespace velta::settlement {

std::string VerificaEmpenhoConversao(const velta::rtl::Variant& empenho, double empresa,
                                     bool planoUnificado) {
    velta::db::Params p;
    p.CreateParam("empenho").SetValue(empenho);
    const auto grupo = velta::framework::FirstRow(
        "SELECT /*PRG# 8003*/ 1 FROM VELTA_GER.EMPENHO E"
        "  JOIN VELTA_GER.GRUPO_EMPENHO G ON G.CODIGO_GRUPO_EMPENHO = E.CODIGO_GRUPO_EMPENHO"
        " WHERE E.CODIGO_EMPENHO = :empenho AND G.TIPO IN ('R', 'I')",
        p);
    if (!grupo)
        return planoUnificado ? "A conta Contábil deve pertencer a um grupo do tipo 'Receitas' "
                                "ou 'Não Operacionais' !"
                              : "O empenho deve pertencer a um grupo de empenho do tipo "
                                "'Receitas' ou 'Não Operacionais' !";
    if (!planoUnificado || empenho.IsNullOrEmpty())
        return {};
    velta::db::Params c;
    c.CreateParam("empenho").SetValue(empenho);
    c.CreateParam("empresa").SetAsFloat(empresa);
    const auto conta = velta::framework::FirstRow(
        "SELECT /*PRG# 8003*/ 1 FROM VELTA_GER.EMPENHO E, VELTA_FIS.CONTA_CONTABIL C"
        " WHERE E.CODIGO_EMPENHO = :empenho AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1"
        "   AND C.CONTA = E.CODIGO_EMPENHO"
        "   AND VELTA_FIS.PKG_CONTA_CONTABIL.POSSUI_FILHOS(C.CODIGO_CONTA_CONTABIL) = 0"
        "   AND (C.CODIGO_EMPRESA = :empresa OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA"
        "        FROM VELTA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = :empresa))",
        c);
    if (!conta)
        return "Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
               "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! ";
    return {};
}

double GravaConversao(double data, double cliente, const std::vector<double>& origens,
                      const std::vector<double>& destinos, double tipoBaixa) {
    const double chave = ProximoValorSequencia("velta_fin.sq_conversao_titulo_receber");
    velta::db::Params p;
    p.CreateParam("conversao").SetAsFloat(chave);
    p.CreateParam("data").SetAsDateTime(data);
    p.CreateParam("cliente").SetAsFloat(cliente);
    velta::framework::Execute(
        "INSERT /*PRG# 8003*/ INTO VELTA_FIN.CONVERSAO_TITULO_RECEBER (sequencial_conversao,"
        " data, codigo_cliente, usuario) VALUES (:conversao, TRUNC(:data), :cliente, USER)",
        p);
    auto item = [&](const char* coluna, double titulo) {
        velta::db::Params i;
        i.CreateParam("conversao").SetAsFloat(chave);
        i.CreateParam("titulo").SetAsFloat(titulo);
        velta::framework::Execute(
            std::string("INSERT /*PRG# 8003*/ INTO VELTA_FIN.ITEM_CONVERSAO_RECEBER"
                        " (id_item_conversao_receber, sequencial_conversao, ") +
                coluna +
                ") VALUES (velta_fin.sq_item_conversao_receber.nextval, :conversao, :titulo)",
            i);
    };
    for (double o : origens)
        item("sequencial_titulo_origem", o);
    for (double d : destinos)
        item("sequencial_titulo_destino", d);
    velta::db::Params b;
    b.CreateParam("conversao").SetAsFloat(chave);
    b.CreateParam("tipo").SetAsFloat(tipoBaixa);
    velta::framework::Execute(
        "BEGIN VELTA_FIN.PKG_TITULO_RECEBER.GERA_BAIXA_CONVERSAO(:conversao, :tipo); END;", b);
    return chave;
}

}  // namespace velta::settlement
