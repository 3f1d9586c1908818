// Ravex as route planner, the Envia Pedidos pass: the orders under key 1
// sent with what each refers to (the client type as a reference group, the
// state and city ids of the delivery address, the client as a reference
// point, the products, the order and its items). Only what has no planner
// id yet is sent, so a pass that stopped resumes where it stopped.

#include <nlohmann/json.hpp>

#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/monitoramento/CamposJson.h"
#include "integrations/monitoramento/ConsultasRoteirizador.h"
#include "integrations/monitoramento/FusoHorario.h"
#include "integrations/monitoramento/U_IntegracaoMonitoramentoViagens.h"
#include "platform/db/Params.h"
#include "platform/net/Url.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
namespace monitoramento = velta::integrations::monitoramento;

namespace {

// A number as the lines and keys show it (integers without decimals).
std::string Numero(double numero) {
    return rtl::FloatToStr(numero);
}

// A number text of the application's format with its decimal comma as a
// point.
std::string Ponto(const std::string& texto) {
    return rtl::StringReplace(texto, ",", ".", rtl::rfReplaceAll);
}

}  // namespace

std::string TF_IntegracaoMonitoramentoViagens::IdsPedido(const char* campo) {
    return rtl::Trim(Texto(Q_Pedido, campo));
}

void TF_IntegracaoMonitoramentoViagens::AbreConsulta(db::Query& q, double pedido) {
    q.Close();
    if (q.Params().FindParam("CODIGO_EMPRESA") != nullptr)
        q.ParamByName("CODIGO_EMPRESA").SetAsInteger(vCodigoEmpresa);
    q.ParamByName("SEQUENCIAL_PEDIDO").SetAsFloat(pedido);
    q.Open();
}

void TF_IntegracaoMonitoramentoViagens::ExecutaSql(
    const std::string& sql,
    std::initializer_list<std::pair<const char*, velta::rtl::Variant>> valores) {
    db::Params p;
    for (const auto& [nome, valor] : valores)
        p.CreateParam(nome).SetValue(valor);
    framework::Execute(sql, p);
}

bool TF_IntegracaoMonitoramentoViagens::ChamaRavex(
    const ChamadaRavex& chamada, const std::string& ARecurso, SeNaoAtendido seNaoAtendido,
    const std::function<void(const Resposta&)>& sucesso) {
    try {
        const Resposta r = Executa(chamada.metodo, chamada.endereco, chamada.corpo, false);
        if (r.status != 200 || getCamposJsonString(r.texto, "success") != "true") {
            if (seNaoAtendido == SeNaoAtendido::Verdadeiro)
                return true;
            if (seNaoAtendido == SeNaoAtendido::Falso)
                return false;
            rtl::Abort();
        }
        vStatusCode = r.status;
        sucesso(r);
        return true;
    } catch (const std::exception&) {
        exibirLog(chamada.falha + ultimaResposta_ + chamada.cauda, kVermelho);
        if (chamada.abortaDeNovo) {
            vStatusCode = ultimoStatus_;
            vRecurso = ARecurso;
            vJsonEnvio = chamada.corpo;
            vIdentificador = chamada.pendente;
            rtl::Abort();
        }
        return false;
    }
}

// ---- the pass ---------------------------------------------------------------------

std::string TF_IntegracaoMonitoramentoViagens::OperacaoEnviaPedido(double AIdAPI,
                                                                   const std::string& AIntegracao) {
    vErro = false;
    if (!ValidaParametrizacao(AIdAPI, AIntegracao) || !Autenticacao(AIdAPI, "Authenticate"))
        return {};
    db::Query pedidos("Q_PedidosRoteirizacao");
    pedidos.SetDatabaseName("Data_Base");
    pedidos.SQL().SetText(monitoramento::SqlPedidosRoteirizacao());
    pedidos.Open();
    for (; !pedidos.Eof(); pedidos.Next()) {
        vSequencialPedido = pedidos.FieldByName("SEQUENCIAL_PEDIDO").AsFloat();
        if (!EnviaPedidoRoteirizador(AIdAPI))
            break;
    }
    return {};
}

bool TF_IntegracaoMonitoramentoViagens::EnviaPedidoRoteirizador(double AIdAPI) {
    const std::string numero = Numero(vSequencialPedido);
    exibirLog("Integrando Pedido " + numero + "...", kPreto);
    openQuerys("EnviaPedidoRavex");
    // A client without a type has no group to store an id on.
    if (Texto(Q_ValidaClienteRavex, "TIPO_CLIENTE_INTEGRACAO_RAVEX").empty() &&
        !Texto(Q_ValidaClienteRavex, "SEQUENCIAL_TIPO_CLIENTE").empty() &&
        !enviarGrupoReferencia(AIdAPI, "enviarGrupoReferencia"))
        return false;
    openQuerys("EnviaPedidoRavex");
    if (IdsPedido("ID_CIDADE_RAVEX").empty()) {
        if (IdsPedido("ID_UF_RAVEX").empty() && !ObterEstado(AIdAPI, "obterEstado"))
            return false;
        openQuerys("EnviaPedidoRavex");
        if (IdsPedido("ID_CIDADE_RAVEX").empty() && !ObterCidade(AIdAPI, "obterCidade"))
            return false;
    } else {
        exibirLog("Cidade e Estado já parametrizados...", kPreto);
    }
    if (Texto(Q_ValidaClienteRavex, "CLIENTE_INTEGRACAO_RAVEX").empty()) {
        openQuerys("EnviaPedidoRavex");
        if (!enviarPontoReferencia(AIdAPI, "enviarPontoReferencia"))
            return false;
    }
    AbreConsulta(Q_ItemPedido, vSequencialPedido);
    for (; !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        if (!Q_ItemPedido.FieldByName("PROD_INTEGRACAO_RAVEX").IsNull())
            continue;
        vSequencialProduto = Q_ItemPedido.FieldByName("SEQUENCIAL_PRODUTO").AsFloat();
        if (!enviarProdutos(AIdAPI, "enviarProdutos"))
            return false;
    }
    openQuerys("EnviaPedidoRavex");
    if (IdsPedido("PED_INTEGRACAO_RAVEX").empty() && !enviarPedido(AIdAPI, "enviarPedido"))
        return false;
    AbreConsulta(Q_ItemPedido, vSequencialPedido);
    int passados = 0;
    const int total =
        Q_ItemPedido.IsEmpty()
            ? 0
            : static_cast<int>(Q_ItemPedido.FieldByName("TOTAL_REGISTRO").AsInteger());
    for (; !Q_ItemPedido.Eof(); Q_ItemPedido.Next()) {
        vSequencialItemPedido = Q_ItemPedido.FieldByName("SEQUENCIAL_ITEM_PEDIDO").AsFloat();
        if (Q_ItemPedido.FieldByName("ITEM_INTEGRACAO_RAVEX").IsNull() &&
            !enviarItensPedido(AIdAPI, "enviarItensPedido"))
            return false;
        ++passados;
    }
    if (passados == total) {
        AbreConsulta(Q_PedidoIntegracao, vSequencialPedido);
        if (Q_PedidoIntegracao.IsEmpty())
            ExecutaSql(
                "INSERT /*PRG#9038*/ INTO VELTA_VEN.PEDIDO_INTEGRACAO (ID_PEDIDO_INTEGRACAO, "
                "SEQUENCIAL_PEDIDO, SITUACAO_PEDIDO, SITUACAO_INTEGRACAO, NOME_ARQUIVO) "
                "VALUES (:ID, :PEDIDO, 'F', 'E', 'API')",
                {{"ID", Sequence("VELTA_VEN.SQ_PEDIDO_INTEGRACAO")},
                 {"PEDIDO", vSequencialPedido}});
        else if (Texto(Q_PedidoIntegracao, "SITUACAO_INTEGRACAO") != "E")
            ExecutaSql(
                "UPDATE /*PRG#9038*/ VELTA_VEN.PEDIDO_INTEGRACAO SET SITUACAO_INTEGRACAO = "
                "'E' WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
                {{"PEDIDO", vSequencialPedido}});
        exibirLog("Pedido " + numero + " integrado com sucesso...", kVerde);
    }
    exibirLog("....................................", kPreto);
    return true;
}

// ---- the operations -----------------------------------------------------------------

bool TF_IntegracaoMonitoramentoViagens::enviarGrupoReferencia(double AIdAPI,
                                                              const std::string& ARecurso) {
    exibirLog("Enviando Tipo de Cliente...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    nlohmann::ordered_json corpo;
    // The group is stored under the order's client type: its own name.
    corpo["nome"] = Texto(Q_ValidaClienteRavex, "DESCRICAO_TIPO_CLIENTE");
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio do Grupo de Referência - ";
    c.pendente = "Envio de Grupo de Referência Pendente";
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FIN.TIPO_CLIENTE SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE SEQUENCIAL_TIPO_CLIENTE = :TIPO",
            {{"ID", id}, {"TIPO", vSequencialTipoCliente}});
        exibirLog("Tipo de Cliente enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio do Grupo de Referência Concluído",
                           r.texto, c.corpo, id, r.status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::ObterEstado(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Buscando Estado...", kPreto);
    try {
        AbreRecurso(AIdAPI, ARecurso, ARecurso);
    } catch (const rtl::EAbort&) {
        vErro = true;
        return false;
    }
    const std::string endereco = rtl::StringReplace(
        rtl::StringReplace(EnderecoRecurso(), ":sigla", net::PercentEncode(IdsPedido("UF")),
                           rtl::rfReplaceAll),
        ":pais", "Brasil", rtl::rfReplaceAll);
    ChamadaRavex c{"GET", endereco};
    c.falha = "Atenção! Falha no ObterEstado - ";
    bool encontrado = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            encontrado = true;
            const std::string id = getCamposJsonString(r.texto, "id");
            const bool local = IdsPedido("IDENTIFICAUF") == "localEntrega" &&
                               !IdsPedido("SEQUENCIAL_LOCAL_ENTREGA").empty();
            ExecutaSql(local ? "UPDATE /*PRG#9038*/ VELTA_VEN.LOCAL_ENTREGA SET ID_UF_RAVEX = :ID "
                               "WHERE SEQUENCIAL_LOCAL_ENTREGA = :CHAVE"
                             : "UPDATE /*PRG#9038*/ VELTA_FIN.CLIENTE SET ID_UF_RAVEX = :ID "
                               "WHERE CODIGO_CLIENTE = :CHAVE",
                       {{"ID", id},
                        {"CHAVE",
                         Q_Pedido.FieldByName(local ? "SEQUENCIAL_LOCAL_ENTREGA" : "CODIGO_CLIENTE")
                             .AsFloat()}});
            exibirLog("Estado encontrado com sucesso...", kVerde);
            GravaLogIntegracao(ARecurso, 0, "ObterEstado", r.texto, c.corpo,
                               Numero(vSequencialPedido), r.status, AIdAPI);
        });
    if (!resposta)
        vErro = true;
    else if (!encontrado)
        exibirLog("Estado não encontrada", kDestaque);
    return resposta;
}

bool TF_IntegracaoMonitoramentoViagens::ObterCidade(double AIdAPI, const std::string& ARecurso) {
    try {
        AbreRecurso(AIdAPI, ARecurso, ARecurso);
    } catch (const rtl::EAbort&) {
        vErro = true;
        return false;
    }
    exibirLog("Buscando Cidade...", kPreto);
    const std::string endereco = rtl::StringReplace(
        rtl::StringReplace(EnderecoRecurso(), ":estadoId",
                           net::PercentEncode(IdsPedido("ID_UF_RAVEX")), rtl::rfReplaceAll),
        ":nome", net::PercentEncode(IdsPedido("CIDADE")), rtl::rfReplaceAll);
    ChamadaRavex c{"GET", endereco};
    c.falha = "Atenção! Falha no ObterCidade - ";
    bool encontrado = false;
    const bool resposta =
        ChamaRavex(c, ARecurso, SeNaoAtendido::Verdadeiro, [&](const Resposta& r) {
            encontrado = true;
            const std::string id = getCamposJsonString(r.texto, "id");
            const bool local = IdsPedido("IDENTIFICAUF") == "localEntrega" &&
                               !IdsPedido("SEQUENCIAL_LOCAL_ENTREGA").empty();
            ExecutaSql(
                local ? "UPDATE /*PRG#9038*/ VELTA_VEN.LOCAL_ENTREGA SET ID_CIDADE_RAVEX = :ID "
                        "WHERE SEQUENCIAL_LOCAL_ENTREGA = :CHAVE"
                      : "UPDATE /*PRG#9038*/ VELTA_FIN.CLIENTE SET ID_CIDADE_RAVEX = :ID "
                        "WHERE CODIGO_CLIENTE = :CHAVE",
                {{"ID", id},
                 {"CHAVE",
                  Q_Pedido.FieldByName(local ? "SEQUENCIAL_LOCAL_ENTREGA" : "CODIGO_CLIENTE")
                      .AsFloat()}});
            exibirLog("Cidade encontrado com sucesso...", kVerde);
            GravaLogIntegracao(ARecurso, 0, "ObterCidade", r.texto, c.corpo,
                               Numero(vSequencialPedido), r.status, AIdAPI);
        });
    if (!resposta)
        vErro = true;
    else if (!encontrado)
        exibirLog("Cidade não encontrada", kDestaque);
    return resposta;
}

std::string TF_IntegracaoMonitoramentoViagens::CorpoPontoReferencia(bool comCidade) {
    nlohmann::ordered_json corpo;
    corpo["codigo"] = Texto(Q_Pedido, "CODIGO_CLIENTE");
    corpo["tipoPessoa"] = "F";
    corpo["cnPjCpf"] = Texto(Q_Pedido, "CGC");
    corpo["numeroIdentificacao"] = Texto(Q_Pedido, "INSCRICAO_ESTADUAL");
    corpo["nome"] = Texto(Q_Pedido, "RAZAO_SOCIAL");
    corpo["telefone"] = Texto(Q_Pedido, "TELEFONE");
    corpo["email"] = Texto(Q_Pedido, "E_MAIL");
    corpo["contato"] = Texto(Q_Pedido, "E_MAIL");
    corpo["endereco"] = Texto(Q_Pedido, "ENDERECO");
    corpo["complemento"] = "";
    corpo["bairro"] = Texto(Q_Pedido, "BAIRRO");
    corpo["cep"] = Texto(Q_Pedido, "CEP");
    corpo["latitude"] = Texto(Q_Pedido, "LATITUDE");
    corpo["longitude"] = Texto(Q_Pedido, "LONGITUDE");
    corpo["grupoReferenciaId"] = Texto(Q_Pedido, "GRUPOREFERENCIAID");
    if (comCidade)
        corpo["cidadeId"] = IdsPedido("ID_CIDADE_RAVEX");
    return corpo.dump();
}

bool TF_IntegracaoMonitoramentoViagens::enviarPontoReferencia(double AIdAPI,
                                                              const std::string& ARecurso) {
    exibirLog("Enviando Ponto de Referencia...", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    if (IdsPedido("ID_CIDADE_RAVEX").empty()) {
        exibirLog(
            "cidadeId não encontrada, verifique se a cidade informada do cliente possui "
            "cadastro na plataforma Ravex e envie novamente.",
            kVermelho);
        rtl::Abort();
    }
    ChamadaRavex c{"POST", EnderecoRecurso(), CorpoPontoReferencia(true)};
    c.falha = "Atenção! Falha no Envio do Ponto de Referência - ";
    c.pendente = "Envio de Ponto de Referência Pendente";
    c.abortaDeNovo = true;
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_FIN.CLIENTE SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE CODIGO_CLIENTE = :CLIENTE",
            {{"ID", id}, {"CLIENTE", vCodigoCliente}});
        exibirLog("Ponto de Referência enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Envio de Ponto de Referência Concluído", r.texto, c.corpo,
                           id, r.status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::enviarProdutos(double AIdAPI, const std::string& ARecurso) {
    const std::string produto = Numero(vSequencialProduto);
    exibirLog("Enviando Produto: " + produto, kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    nlohmann::ordered_json corpo;
    corpo["codigo"] = Texto(Q_ItemPedido, "CODIGO_PRODUTO");
    corpo["descricao"] = Texto(Q_ItemPedido, "DESCRICAO");
    corpo["unidade"] = Texto(Q_ItemPedido, "UNIDADE_MEDIDA_INDEA");
    corpo["pesoLiquido"] = Texto(Q_ItemPedido, "PESO_LIQUIDO");
    corpo["pesoBruto"] = Texto(Q_ItemPedido, "PESO_BRUTO");
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio do Produto - ";
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_VEN.PRODUTO SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE SEQUENCIAL_PRODUTO = :PRODUTO",
            {{"ID", id}, {"PRODUTO", vSequencialProduto}});
        exibirLog("Produto: " + produto + " enviado com sucesso!", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Envio de Produto Concluído", r.texto, c.corpo, produto,
                           r.status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::enviarPedido(double AIdAPI, const std::string& ARecurso) {
    exibirLog("Enviando Pedido", kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    AbreConsulta(Q_Peso, vSequencialPedido);
    // The order's total weight (every product), with two decimals.
    rtl::TFormatSettings ponto;
    ponto.DecimalSeparator = '.';
    ponto.ThousandSeparator = ',';
    const std::string peso = rtl::FormatFloat(
        "0.00", Q_Peso.IsEmpty() ? 0.0 : Q_Peso.FieldByName("PESO").AsFloat(), ponto);
    nlohmann::ordered_json corpo;
    corpo["numero"] = Texto(Q_Pedido, "SEQUENCIAL_PEDIDO");
    const rtl::TDateTime entrega = Q_Pedido.FieldByName("DATA_ENTREGA").AsDateTime();
    const int fuso = integrations::monitoramento::DeslocamentoEmpresa(vCodigoEmpresa, entrega);
    corpo["estimativaEntrega"] = integrations::monitoramento::DataHoraUtc(entrega, fuso);
    corpo["dataPedido"] = integrations::monitoramento::DataHoraUtc(
        Q_Pedido.FieldByName("DATA_EMISSAO").AsDateTime(), fuso);
    corpo["pesoBruto"] = peso;
    corpo["pesoLiquido"] = peso;
    corpo["valorPedido"] = Ponto(Texto(Q_Pedido, "VALOR"));
    corpo["observacoes"] = Texto(Q_Pedido, "OBSERVACAO");
    corpo["unidadeId"] = Texto(Q_Parametros, "ID_EMPRESA_RAVEX");
    corpo["pontoReferenciaId"] = IdsPedido("PONTOREFERENCIAID");
    ChamadaRavex c{"POST", EnderecoRecurso(), corpo.dump()};
    c.falha = "Atenção! Falha no Envio do Pedido - ";
    c.cauda = ", verique no console de integração";
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falha, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_VEN.PEDIDO SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            {{"ID", id}, {"PEDIDO", vSequencialPedido}});
        GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio do Pedido Concluído", r.texto,
                           c.corpo, id, r.status, AIdAPI);
    });
}

bool TF_IntegracaoMonitoramentoViagens::enviarItensPedido(double AIdAPI,
                                                          const std::string& ARecurso) {
    const std::string item = Numero(vSequencialItemPedido);
    exibirLog("Enviando Item: " + item, kPreto);
    AbreRecurso(AIdAPI, ARecurso, ARecurso);
    const std::string endereco = rtl::StringReplace(
        EnderecoRecurso(), ":id_pedido",
        net::PercentEncode(Texto(Q_ItemPedido, "PED_INTEGRACAO_RAVEX")), rtl::rfReplaceAll);
    nlohmann::ordered_json corpo;
    corpo["quantidade"] = Texto(Q_ItemPedido, "QUANTIDADE");
    corpo["valorUnitario"] = Ponto(Texto(Q_ItemPedido, "VALOR_UNITARIO"));
    corpo["produtoId"] = Texto(Q_ItemPedido, "PROD_INTEGRACAO_RAVEX");
    ChamadaRavex c{"POST", endereco, corpo.dump()};
    c.falha = "Atenção! Falha no Envio de Itens do Pedido - ";
    return ChamaRavex(c, ARecurso, SeNaoAtendido::Falso, [&](const Resposta& r) {
        const std::string id = getCamposJsonString(r.texto, "data");
        ExecutaSql(
            "UPDATE /*PRG#9038*/ VELTA_VEN.ITEM_PEDIDO SET ID_INTEGRACAO_RAVEX = :ID "
            "WHERE SEQUENCIAL_ITEM_PEDIDO = :ITEM",
            {{"ID", id}, {"ITEM", vSequencialItemPedido}});
        exibirLog("Itens do Pedido: " + item + " enviado com sucesso...", kVerde);
        GravaLogIntegracao(ARecurso, 0, "Confirmação de Envio de Itens do Pedido Concluído",
                           r.texto, c.corpo, item, r.status, AIdAPI);
    });
}
