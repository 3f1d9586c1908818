// What the card checkout stores of the service's replies: the order's card
// columns and one history row per event, each reply in one transaction of
// the checkout connection; a reply that lacks a key writes nothing.

#include <nlohmann/json.hpp>

#include "integrations/Cielo.API.Checkout.h"
#include "integrations/Cielo.API.Checkout_Interno.h"
#include "integrations/Cielo.API.Checkout_Json.h"
#include "integrations/TavoroniCheckout.API.Conn.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

namespace velta::integrations::checkout {

namespace {

constexpr double kHoras360 = 15.0;  // 360 hours, in days

// The work of one reply: committed whole, or rolled back.
class Bloco {
public:
    explicit Bloco(db::Database& db) : db_(db) { db_.StartTransaction(); }
    ~Bloco() {
        if (!feito_) {
            try {
                db_.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit() {
        db_.Commit();
        feito_ = true;
    }

private:
    db::Database& db_;
    bool feito_ = false;
};

struct Historico {
    const char* operacao;
    rtl::Variant dataEvento;
    rtl::Variant vigencia;
    rtl::Variant valor;
    rtl::Variant status;
    rtl::Variant bandeira;
    rtl::Variant codigoAutorizacao;
    rtl::Variant link;
};

void InsereHistorico(db::Database& db, double pedido, const Historico& h) {
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido);
    p.CreateParam("OPERACAO").SetAsString(h.operacao);
    p.CreateParam("DATA").SetAsDateTime(rtl::Now());
    p.CreateParam("DATA_EVENTO").SetValue(h.dataEvento);
    p.CreateParam("VIGENCIA").SetValue(h.vigencia);
    p.CreateParam("VALOR").SetValue(h.valor);
    p.CreateParam("STATUS").SetValue(h.status);
    p.CreateParam("BANDEIRA").SetValue(h.bandeira);
    p.CreateParam("CODIGO").SetValue(h.codigoAutorizacao);
    p.CreateParam("LINK").SetValue(h.link);
    db.ExecSQL(
        "INSERT INTO VELTA_VEN.HISTORICO_TRANSACAO_CARTAO (ID_HISTORICO_TRANSACAO_CARTAO,"
        " SEQUENCIAL_PEDIDO, OPERACAO, DATA, DATA_EVENTO, VIGENCIA_AUTORIZACAO, VALOR, STATUS,"
        " BANDEIRA, CODIGO_AUTORIZACAO, LINK_PREAUTORIZACAO)"
        " VALUES (VELTA_VEN.SQ_HISTORICO_TRANSACAO_CARTAO.NEXTVAL, :PEDIDO, :OPERACAO, :DATA,"
        " :DATA_EVENTO, :VIGENCIA, :VALOR, :STATUS, :BANDEIRA, :CODIGO, :LINK)",
        p);
}

rtl::Variant Reais(std::int64_t centavos) {
    return rtl::Variant(static_cast<double>(centavos) / 100.0);
}

rtl::Variant Data(rtl::TDateTime d) {
    return rtl::Variant::FromDateTime(d);
}

// A payment status given as the service's text or as its number.
int CodigoStatus(const nlohmann::json& status) {
    if (status.is_number_integer()) {
        const auto n = status.get<std::int64_t>();
        return n >= 0 && n <= 8 ? static_cast<int>(n) : 0;
    }
    return TCieloCheckout::CodigoStatusPagamento(Texto(status));
}

}  // namespace

void GravaRetornoLink(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                      const std::string& retorno, char operacao) {
    db::Database& db = conn.FDConnection();
    if (operacao == 'D') {
        Bloco bloco(db);
        db::Params p;
        p.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
        db.ExecSQL(
            "UPDATE VELTA_VEN.PEDIDO SET ID_LINK = NULL, URL_LINK = NULL, CARTAO_SITUACAO = 'C'"
            " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
            p);
        const rtl::Variant nulo = rtl::Variant::Null();
        InsereHistorico(db, pedido.sequencial,
                        {"C", Data(rtl::Now()), nulo, nulo, rtl::Variant(5.0), nulo, nulo, nulo});
        bloco.Commit();
        return;
    }
    const nlohmann::json objeto = LeObjeto(retorno);
    const std::string id = TextoCampo(objeto, "id");
    const std::string url = TextoCampo(objeto, "shortUrl");
    const std::int64_t preco = InteiroCampo(objeto, "price");
    rtl::TDateTime vigencia = rtl::Now() + kHoras360;
    if (objeto.contains("expirationDate") && !objeto["expirationDate"].is_null())
        vigencia = DataIso(objeto, "expirationDate");

    Bloco bloco(db);
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
    p.CreateParam("ID_LINK").SetAsString(id);
    p.CreateParam("URL_LINK").SetAsString(url);
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET ID_LINK = :ID_LINK, URL_LINK = :URL_LINK, SITUACAO = 'E',"
        " CARTAO_SITUACAO = 'P' WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    const rtl::Variant nulo = rtl::Variant::Null();
    InsereHistorico(db, pedido.sequencial,
                    {"A", Data(rtl::Now()), Data(vigencia), Reais(preco), rtl::Variant(1.0), nulo,
                     nulo, rtl::Variant(url)});
    db::Params n;
    n.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
    db.ExecSQL("BEGIN VELTA_VEN.PKG_PEDIDO.INSERIR_NOTIFICACAO_LINK_PGTO(:PEDIDO); END;", n);
    bloco.Commit();
}

void GravaRetornoPagamentosLink(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                                const std::string& retorno) {
    const nlohmann::json objeto = LeObjeto(retorno);
    const nlohmann::json& ordens = Campo(objeto, "orders");
    if (!ordens.is_array())
        throw rtl::Exception(
            "Retorno da API com o campo \"orders\" fora do formato (lista). Por favor verifique.");
    if (ordens.empty())
        return;
    const nlohmann::json& ordem = ordens.front();
    const std::string numero = TextoCampo(ordem, "orderNumber");
    const nlohmann::json& pagamento = Campo(ordem, "payment");
    const rtl::TDateTime criado = DataIso(pagamento, "createdDate");
    const int codigo = CodigoStatus(Campo(pagamento, "status"));
    const std::int64_t preco = InteiroCampo(pagamento, "price");

    const char* situacao = nullptr;
    const char* cartao = nullptr;
    const char* operacao = nullptr;
    switch (codigo) {
        case 3:
            situacao = "C", cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            situacao = "C", cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            situacao = "A", cartao = "A", operacao = "P";
            break;
        default:
            return;  // pending, not finished or unknown: nothing to record
    }
    db::Database& db = conn.FDConnection();
    Bloco bloco(db);
    db.ExecSQL("BEGIN VELTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;");
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
    p.CreateParam("ORDER_NUMBER").SetAsString(numero);
    p.CreateParam("SITUACAO").SetAsString(situacao);
    p.CreateParam("CARTAO").SetAsString(cartao);
    p.CreateParam("AGORA").SetAsDateTime(rtl::Now());
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET ORDER_NUMBER_LINK = NVL(:ORDER_NUMBER, ORDER_NUMBER_LINK),"
        " SITUACAO = :SITUACAO, CARTAO_SITUACAO = :CARTAO, DATA_ALTERACAO = :AGORA"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    const rtl::Variant nulo = rtl::Variant::Null();
    InsereHistorico(db, pedido.sequencial,
                    {operacao, Data(criado), Data(rtl::Now() + kHoras360), Reais(preco),
                     rtl::Variant(static_cast<double>(codigo)), nulo, nulo, nulo});
    db.ExecSQL("BEGIN VELTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;");
    bloco.Commit();
}

void GravaRetornoPagamentoPedido(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                                 const std::string& retorno) {
    const nlohmann::json objeto = LeObjeto(retorno);
    std::int64_t unitario = 0;
    const nlohmann::json& carrinho = Campo(objeto, "cart");
    const nlohmann::json& itens = Campo(carrinho, "items");
    if (itens.is_array() && !itens.empty() && itens.front().is_object() &&
        itens.front().contains("unitPrice"))
        unitario = Inteiro(itens.front()["unitPrice"], "unitPrice");
    const nlohmann::json& pagamento = Campo(objeto, "payment");
    const rtl::TDateTime criado = DataIso(pagamento, "createdDate");
    const rtl::TDateTime finalizado = DataIso(pagamento, "finishedDate");
    const int codigo = CodigoStatus(Campo(pagamento, "status"));
    const rtl::Variant bandeira = pagamento.contains("brand") && !pagamento["brand"].is_null()
                                      ? rtl::Variant(Texto(pagamento["brand"]))
                                      : rtl::Variant::Null();
    const rtl::Variant autorizacao =
        pagamento.contains("authorizationCode") && !pagamento["authorizationCode"].is_null()
            ? rtl::Variant(Texto(pagamento["authorizationCode"]))
            : rtl::Variant::Null();

    const char* cartao = nullptr;
    const char* operacao = nullptr;
    switch (codigo) {
        case 3:
            cartao = "R", operacao = "C";
            break;
        case 4:
        case 5:
        case 8:
            cartao = "C", operacao = "C";
            break;
        case 2:
        case 7:
            cartao = "A", operacao = "F";
            break;
        default:
            return;
    }
    db::Database& db = conn.FDConnection();
    Bloco bloco(db);
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
    p.CreateParam("CARTAO").SetAsString(cartao);
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO"
        " WHERE SEQUENCIAL_PEDIDO = :PEDIDO AND NVL(CARTAO_SITUACAO, ' ') <> :CARTAO",
        p);
    InsereHistorico(
        db, pedido.sequencial,
        {operacao, Data(criado), Data(finalizado + kHoras360), Reais(unitario),
         rtl::Variant(static_cast<double>(codigo)), bandeira, autorizacao, rtl::Variant::Null()});
    bloco.Commit();
}

void GravaRetornoTransacao(TTavoroniCheckoutConn& conn, const DadosPedido& pedido,
                           const std::string& retorno, bool captura) {
    const nlohmann::json objeto = LeObjeto(retorno);
    const std::int64_t status = InteiroCampo(objeto, "status");
    if (captura) {
        const char* motivo = nullptr;
        switch (status) {
            case 1:
            case 6:
                motivo = "Transação em processamento";
                break;
            case 3:
                motivo = "Transação não autorizada";
                break;
            case 4:
                motivo = "Transação expirada";
                break;
            case 5:
                motivo = "Transação cancelada pelo logista";
                break;
            case 8:
                motivo = "Transação cancelada pelo cliente";
                break;
            default:
                break;
        }
        if (motivo)
            throw rtl::Exception(std::string("Erro ao capturar a transação: ") + motivo);
    }
    if (status < 1 || status > 8)
        return;
    db::Database& db = conn.FDConnection();
    Bloco bloco(db);
    db::Params p;
    p.CreateParam("PEDIDO").SetAsFloat(pedido.sequencial);
    p.CreateParam("CARTAO").SetAsString(captura ? "A" : "C");
    db.ExecSQL(
        "UPDATE VELTA_VEN.PEDIDO SET CARTAO_SITUACAO = :CARTAO WHERE SEQUENCIAL_PEDIDO = :PEDIDO",
        p);
    const rtl::Variant nulo = rtl::Variant::Null();
    InsereHistorico(db, pedido.sequencial,
                    {captura ? "V" : "C", Data(rtl::Now()), nulo, Reais(pedido.valorTotalNota),
                     rtl::Variant(static_cast<double>(status)), nulo, nulo, nulo});
    bloco.Commit();
}

}  // namespace velta::integrations::checkout
