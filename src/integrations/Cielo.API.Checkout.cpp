#include "integrations/Cielo.API.Checkout.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "framework/global/DataBaseAccess.h"
#include "integrations/Cielo.API.Checkout_Interno.h"
#include "integrations/Cielo.API.Checkout_Json.h"
#include "integrations/TavoroniCheckout.API.Conn.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/Statement.h"
#include "platform/net/JsonText.h"
#include "platform/net/Url.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Utf8.h"

using velta::framework::SqlLines;
using namespace velta::integrations::checkout;

namespace {

using Operacao = TCieloCheckout::Operacao;

// How each operation calls the service.
struct Chamada {
    const char* recurso;  // resource of the console, and of the log
    const char* letra;    // verb letter ("I" POST, "U" PUT, "G" GET, "D" DELETE)
};

Chamada ChamadaDe(Operacao op) {
    switch (op) {
        case Operacao::CriarLink:
            return {"CriarLinkPagamento", "I"};
        case Operacao::AtualizarLink:
            return {"AtualizarLinkPagamento", "U"};
        case Operacao::ConsultarLink:
            return {"ConsultarLinkPagamento", "G"};
        case Operacao::ExcluirLink:
            return {"ExcluirLinkPagamento", "D"};
        case Operacao::PagamentosLink:
            return {"ConsultarPagamentoIDLink", "G"};
        case Operacao::PagamentoPedido:
            return {"ConsultarPagamentoCheckoutOrderNumber", "G"};
        case Operacao::Captura:
            return {"CapturarTransacao", "U"};
        case Operacao::Cancelamento:
            return {"CancelarTransacao", "U"};
    }
    return {"", "G"};
}

// A database amount in units of 1/100 (or 1/1000 for weights), written by
// the database with its own separators and stripped of them.
std::string EmCentesimos(const std::string& expressao, const char* modelo) {
    return "REPLACE(REPLACE(TO_CHAR(" + expressao + ", '" + modelo + "'), '.', ''), ',', '')";
}

std::int64_t Centavos(const velta::rtl::Variant& v) {
    const std::string texto = velta::rtl::Trim(velta::rtl::VarToStr(v));
    double centesimos = 0;
    if (texto.empty() || !velta::rtl::TryStrToFloat(texto, centesimos))
        return 0;
    return static_cast<std::int64_t>(centesimos);
}

const std::string kMedio = "NVL(I.PESO_MEDIO_ESTOQUE, NVL(PR.PESO_LIQUIDO, 0))";
const std::string kPesoItem =
    "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, "
    "0))"
    " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN NVL(I.QUANTIDADE, 0) * " +
    kMedio + " ELSE NVL(I.QUANTIDADE, 0) END";
const std::string kQuilo = "NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA) = 'KG'";
const std::string kQuantidadeValor =
    "CASE WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U' AND " + kQuilo +
    " THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, 0) * " + kMedio +
    ")"
    " WHEN NVL(I.EXPEDIDO, 0) = 1 AND I.TIPO_UNIDADE_MEDIDA = 'U'"
    " THEN NVL(NULLIF(I.QUANTIDADE_EXPEDIDO, 0), NVL(I.QUANTIDADE, 0))"
    " WHEN NVL(I.EXPEDIDO, 0) = 1 THEN NVL(NULLIF(I.QUANTIDADE_PESO, 0), NVL(I.QUANTIDADE, 0))"
    " WHEN I.TIPO_UNIDADE_MEDIDA = 'U' AND " +
    kQuilo + " THEN NVL(I.QUANTIDADE, 0) * " + kMedio + " ELSE NVL(I.QUANTIDADE, 0) END";

std::optional<DadosPedido> LePedido(TTavoroniCheckoutConn& conn, const std::string& id) {
    velta::db::Params params;
    params.CreateParam("SEQUENCIAL_PEDIDO")
        .SetAsFloat(velta::rtl::StrToFloatDef(velta::rtl::Trim(id), 0));
    const std::string ultimo =
        "NVL((SELECT H.VALOR FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H"
        " WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)"
        " FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H2"
        " WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)), 0)";
    const std::string titulos =
        "(SELECT SUM(T.VALOR) FROM VELTA_FIN.RELACIONAMENTO_TITULO_RECEBER R"
        " JOIN VELTA_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = "
        "R.SEQUENCIAL_TITULO_RECEBER"
        " WHERE R.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)";
    const auto linha = conn.Linha(
        "SELECT P.NUMERO_PEDIDO, P.SEQUENCIAL_PEDIDO, P.ID_LINK, P.ORDER_NUMBER_LINK,"
        "       P.SITUACAO, P.CARTAO_SITUACAO, E.PREC_ACRESC_PRE_AUTORIZADO,"
        "       NVL(E.TIPO_INTEGRACAO_API, 0) TIPO_INTEGRACAO_API, E.ID_INTEGRACAO_API,"
        "       E.ID_AUTO_TEXTO_INTEGRACAO, " +
            EmCentesimos(
                "NVL(VELTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0)",
                "fm999G999G999D00") +
            " VALOR_TOTAL, " + EmCentesimos(ultimo, "fm999G999G999D00") + " VALOR_ENVIADO, " +
            EmCentesimos("NVL(" + titulos + ", " + ultimo + ")", "fm999G999G999D00") +
            " VALOR_TOTAL_NOTA,"
            "       " +
            EmCentesimos("NVL((SELECT SUM(" + kPesoItem +
                             ") FROM VELTA_VEN.ITEM_PEDIDO I"
                             " JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = "
                             "I.SEQUENCIAL_PRODUTO"
                             " WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO), 0)",
                         "fm999G999G999D000") +
            " PESO"
            "  FROM VELTA_VEN.PEDIDO P"
            "  LEFT JOIN VELTA_FIN.ESPECIE_COBRANCA E"
            "    ON E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
            " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO",
        params);
    if (!linha)
        return std::nullopt;
    DadosPedido p;
    p.sequencial = linha->Field("SEQUENCIAL_PEDIDO").AsFloat();
    p.numero = velta::rtl::VarToStr(linha->Field("NUMERO_PEDIDO"));
    p.idLink = velta::rtl::Trim(velta::rtl::VarToStr(linha->Field("ID_LINK")));
    p.orderNumber = velta::rtl::Trim(velta::rtl::VarToStr(linha->Field("ORDER_NUMBER_LINK")));
    p.cartaoSituacao = velta::rtl::VarToStr(linha->Field("CARTAO_SITUACAO"));
    p.tipoIntegracao = static_cast<int>(linha->Field("TIPO_INTEGRACAO_API").AsFloat());
    p.idApi = velta::rtl::VarToStr(linha->Field("ID_INTEGRACAO_API"));
    p.valorTotal = Centavos(linha->Field("VALOR_TOTAL"));
    p.valorEnviado = Centavos(linha->Field("VALOR_ENVIADO"));
    p.valorTotalNota = Centavos(linha->Field("VALOR_TOTAL_NOTA"));
    p.peso = Centavos(linha->Field("PESO"));

    // One entry per item: description, weight and value.
    velta::db::Statement itens = conn.FDConnection().Prepare(
        "SELECT RPAD(SUBSTR(NVL(PR.DESCRICAO, ' '), 1, 20), 20) || ' - ' ||"
        "       TO_CHAR(" +
        kPesoItem +
        ", '9G999D000') || '(KG) - R$' ||"
        "       TRIM(TO_CHAR(ROUND(NVL(I.VALOR_UNITARIO, 0) * (" +
        kQuantidadeValor +
        "), 2), '999G999D00')) || '|'"
        "  FROM VELTA_VEN.ITEM_PEDIDO I"
        "  JOIN VELTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO"
        " WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO");
    itens.Bind(params);
    std::string descricao;
    while (itens.Step())
        descricao += (descricao.empty() ? "" : ",") + std::string(itens.AsText(0));
    itens.Reset();
    descricao = velta::rtl::Copy(descricao, 1, 512);
    p.descricaoProdutos = velta::rtl::StringReplace(descricao, "|,", "|", velta::rtl::rfReplaceAll);
    return p;
}

nlohmann::ordered_json CorpoLink(const DadosPedido& p, bool criacao) {
    nlohmann::ordered_json corpo;
    corpo["Type"] = "Asset";
    corpo["name"] = "Pedido (" + p.numero + ")";
    corpo["description"] = p.descricaoProdutos;
    if (criacao)
        corpo["showDescription"] = "true";
    corpo["price"] = std::to_string(p.valorTotal);
    corpo["weight"] = std::to_string(p.peso);
    corpo["shipping"] = nlohmann::ordered_json{{"type", "Free"}};
    corpo["SoftDescriptor"] = "Pedido" + p.numero;
    return corpo;
}

// The authorisation of the order's pre-authorisation is still valid.
bool AutorizacaoVigente(TTavoroniCheckoutConn& conn, double sequencial) {
    velta::db::Params params;
    params.CreateParam("SEQUENCIAL_PEDIDO").SetAsFloat(sequencial);
    const auto linha = conn.Linha(
        "SELECT 1 FROM VELTA_VEN.PEDIDO P"
        " WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"
        "   AND EXISTS (SELECT 1 FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H"
        "                WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND H.OPERACAO = 'A')"
        "   AND NVL((SELECT MAX(H.VIGENCIA_AUTORIZACAO) FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H"
        "             WHERE H.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND H.OPERACAO = 'A'),"
        "           P.DATA_ENTREGA) >= SYSDATE",
        params);
    return linha.has_value();
}

// A new bearer token from the service, stored with its validity.
void GerarToken(TTavoroniCheckoutConn& conn, const std::string& idApi, const std::string& id) {
    try {
        std::string retorno;
        int status = 0;
        std::string resultado = "OK";
        {
            TTavoroniCheckoutConn segunda;
            if (segunda.RecursoHabilitado(idApi, "Token")) {
                const std::string servico = segunda.RetornaNomeServico(idApi, "Token");
                resultado = segunda.RequestJson(idApi, "I", servico, "", id,
                                                nlohmann::ordered_json::object(), "", status,
                                                retorno, "I", TAutenticacao::BASIC, false, true);
            }
        }
        if (resultado != "OK" || status < 200 || status > 299)
            throw velta::rtl::Exception("Falha ao gerar o Token de Autenticação.");
        const nlohmann::json objeto = LeObjeto(retorno);
        const std::string token = TextoCampo(objeto, "access_token");
        (void)TextoCampo(objeto, "token_type");
        const std::int64_t segundos = InteiroCampo(objeto, "expires_in");
        velta::db::Params params;
        params.CreateParam("TOKEN").SetAsString(token);
        params.CreateParam("VALIDADE").SetAsDateTime(velta::rtl::Now() + segundos / 86400.0);
        params.CreateParam("ID_INTEGRACAO_API").SetAsFloat(velta::rtl::StrToInt(idApi));
        conn.Executa(
            "UPDATE VELTA_MAT.INTEGRACAO_API SET TOKEN = :TOKEN, VALIDADE_TOKEN = :VALIDADE"
            " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API",
            params);
    } catch (...) {
        throw velta::rtl::Exception("Falha ao gerar novo token.");
    }
}

void ValidaToken(TTavoroniCheckoutConn& conn, const std::string& idApi, const std::string& id) {
    velta::db::Params params;
    params.CreateParam("ID_INTEGRACAO_API").SetAsFloat(velta::rtl::StrToFloatDef(idApi, 0));
    const auto linha = conn.Linha(
        "SELECT VALIDADE_TOKEN FROM VELTA_MAT.INTEGRACAO_API"
        " WHERE ID_INTEGRACAO_API = :ID_INTEGRACAO_API",
        params);
    if (!linha || linha->Field("VALIDADE_TOKEN").IsNullOrEmpty() ||
        velta::rtl::Now() >= linha->Field("VALIDADE_TOKEN").AsDateTime())
        GerarToken(conn, idApi, id);
}

}  // namespace

std::string TCieloCheckout::Executa(Operacao op, const std::string& AIdPedido,
                                    std::string& AJsonRetorno) {
    AJsonRetorno.clear();
    try {
        TTavoroniCheckoutConn conn;
        if (op == Operacao::CriarLink && !velta::rtl::Trim(AIdPedido).empty() &&
            velta::rtl::Trim(AIdPedido) != "0") {
            velta::db::Params params;
            params.CreateParam("p_sequencial_pedido")
                .SetAsFloat(velta::rtl::StrToFloatDef(velta::rtl::Trim(AIdPedido), 0));
            conn.Executa(
                "BEGIN VELTA_VEN.PKG_PEDIDO.ATUALIZA_PERC_PRE_AUTORIZACAO(:p_sequencial_pedido);"
                " COMMIT; END;",
                params);
        }
        const std::optional<DadosPedido> lido = LePedido(conn, AIdPedido);
        if (!lido)
            return "Pedido não foi encontrado, Verifique.";
        const DadosPedido& pedido = *lido;
        if (pedido.tipoIntegracao != 1)
            return "Espécie de Cobrança não configurada para Checkout Cielo, Verifique.";

        std::string parametro;
        nlohmann::ordered_json corpo = nlohmann::ordered_json::object();
        const std::string link = velta::net::PercentEncode(pedido.idLink);
        const std::string numero = velta::net::PercentEncode(pedido.orderNumber);
        const std::string quantia = pedido.valorEnviado != pedido.valorTotalNota
                                        ? "?amount=" + std::to_string(pedido.valorTotalNota)
                                        : "";
        switch (op) {
            case Operacao::CriarLink:
                corpo = CorpoLink(pedido, true);
                break;
            case Operacao::AtualizarLink:
            case Operacao::ConsultarLink:
            case Operacao::ExcluirLink:
            case Operacao::PagamentosLink:
                if (pedido.idLink.empty())
                    return "ID Link Checkout Cielo não localizado, Verifique.";
                parametro = op == Operacao::PagamentosLink ? link + "/payments" : link;
                if (op == Operacao::AtualizarLink)
                    corpo = CorpoLink(pedido, false);
                break;
            case Operacao::PagamentoPedido:
            case Operacao::Captura:
            case Operacao::Cancelamento:
                if (op == Operacao::Cancelamento && pedido.cartaoSituacao == "C")
                    return "A Transação já está cancelado no sistema Cielo, Verifique.";
                if (pedido.orderNumber.empty())
                    return "Order Number Link não gerado para o pedido, Verifique.";
                if (op != Operacao::PagamentoPedido && pedido.valorEnviado < pedido.valorTotalNota)
                    return "O Valor Total da Nota Fiscal é maior que o Valor enviado para "
                           "Pagamento Cartão de Crédito, Verifique.";
                parametro = op == Operacao::PagamentoPedido ? numero
                            : op == Operacao::Captura       ? numero + "/capture" + quantia
                                                            : numero + "/void" + quantia;
                break;
        }

        const Chamada chamada = ChamadaDe(op);
        // Without the resource nothing is sent, and there is no reply to store.
        if (!conn.RecursoHabilitado(pedido.idApi, chamada.recurso))
            return "Retorno da API vazio. Por favor verifique.";
        ValidaToken(conn, pedido.idApi, AIdPedido);
        const std::string servico = conn.RetornaNomeServico(pedido.idApi, chamada.recurso);
        const bool vigencia = op == Operacao::PagamentosLink;
        const bool vigente = vigencia ? AutorizacaoVigente(conn, pedido.sequencial) : true;
        int status = 0;
        const std::string resultado = conn.RequestJson(
            pedido.idApi, chamada.letra, servico, chamada.recurso, AIdPedido, corpo, parametro,
            status, AJsonRetorno, chamada.letra, TAutenticacao::OAUTH2, vigencia, vigente);
        if (resultado != "OK")
            return resultado;

        switch (op) {
            case Operacao::CriarLink:
            case Operacao::AtualizarLink:
            case Operacao::ConsultarLink:
            case Operacao::ExcluirLink:
                GravaRetornoLink(conn, pedido, AJsonRetorno, chamada.letra[0]);
                break;
            case Operacao::PagamentosLink:
                GravaRetornoPagamentosLink(conn, pedido, AJsonRetorno);
                break;
            case Operacao::PagamentoPedido:
                GravaRetornoPagamentoPedido(conn, pedido, AJsonRetorno);
                break;
            case Operacao::Captura:
            case Operacao::Cancelamento:
                GravaRetornoTransacao(conn, pedido, AJsonRetorno, op == Operacao::Captura);
                break;
        }
        return "OK";
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string TCieloCheckout::CriarLinkPagamento(const std::string& AIdPedido,
                                               std::string& AJsonRetorno) {
    return Executa(Operacao::CriarLink, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::AtualizarLinkPagamento(const std::string& AIdPedido,
                                                   std::string& AJsonRetorno) {
    return Executa(Operacao::AtualizarLink, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarLinkPagamento(const std::string& AIdPedido,
                                                   std::string& AJsonRetorno) {
    return Executa(Operacao::ConsultarLink, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ExcluirLinkPagamento(const std::string& AIdPedido,
                                                 std::string& AJsonRetorno) {
    return Executa(Operacao::ExcluirLink, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoIDLink(const std::string& AIdPedido,
                                                     std::string& AJsonRetorno) {
    return Executa(Operacao::PagamentosLink, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber(const std::string& AIdPedido,
                                                                  std::string& AJsonRetorno) {
    return Executa(Operacao::PagamentoPedido, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CapturarTransacao(const std::string& AIdPedido,
                                              std::string& AJsonRetorno) {
    return Executa(Operacao::Captura, AIdPedido, AJsonRetorno);
}

std::string TCieloCheckout::CancelarTransacao(const std::string& AIdPedido,
                                              std::string& AJsonRetorno) {
    return Executa(Operacao::Cancelamento, AIdPedido, AJsonRetorno);
}

int TCieloCheckout::CodigoStatusPagamento(std::string_view status) {
    std::string texto(status);
    for (char& c : texto)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    texto = velta::rtl::Trim(texto);
    static const std::vector<std::pair<const char*, int>> kCodigos = {
        {"PENDENTE", 1},       {"PENDING", 1},      {"PAGO", 2},       {"PAID", 2},
        {"NEGADO", 3},         {"DENIED", 3},       {"EXPIRADO", 4},   {"EXPIRED", 4},
        {"CANCELADO", 5},      {"CANCELED", 5},     {"ANULADO", 5},    {"VOIDED", 5},
        {"NÃO FINALIZADO", 6}, {"NOT FINISHED", 6}, {"AUTORIZADO", 7}, {"AUTHORIZED", 7},
        {"CHARGEBACK", 8}};
    for (const auto& [nome, codigo] : kCodigos)
        if (texto == nome)
            return codigo;
    return 0;
}

namespace {

// Reads the document once, in order, without building it: the first pair
// of that name outside arrays' further elements. The document must still
// be a whole JSON object.
class BuscaCampo : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit BuscaCampo(std::string nome) : nome_(std::move(nome)) {}

    bool null() override { return escalar(std::string()); }
    bool boolean(bool v) override { return escalar(v ? "true" : "false"); }
    bool number_integer(number_integer_t v) override { return escalar(std::to_string(v)); }
    bool number_unsigned(number_unsigned_t v) override { return escalar(std::to_string(v)); }
    bool number_float(number_float_t, const string_t& texto) override { return escalar(texto); }
    bool string(string_t& v) override { return escalar(v); }
    bool binary(binary_t&) override { return escalar(std::string()); }
    bool start_object(std::size_t) override {
        if (pilha_.empty()) {
            pilha_.push_back({false, 0, true});
            return true;
        }
        const bool busca = elemento();
        pilha_.push_back({false, 0, busca});
        return true;
    }
    bool key(string_t& k) override {
        chave_ = k;
        return true;
    }
    bool end_object() override {
        pilha_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        if (pilha_.empty())
            return falha();
        const bool busca = elemento();
        if (busca && dentroDeLista())
            return falha();  // an array as an array's first element
        pilha_.push_back({true, 0, busca});
        return true;
    }
    bool end_array() override {
        pilha_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return falha();
    }

    bool Falhou() const { return falhou_; }
    bool Achou() const { return achou_; }
    const std::string& Valor() const { return valor_; }

private:
    struct Nivel {
        bool lista;
        std::size_t indice;
        bool busca;
    };
    bool falha() {
        falhou_ = true;
        return false;
    }
    bool dentroDeLista() const { return !pilha_.empty() && pilha_.back().lista; }
    // Counts an element of the current level; true when it is searched.
    bool elemento() {
        Nivel& nivel = pilha_.back();
        if (!nivel.lista)
            return nivel.busca && !achou_;
        return nivel.busca && !achou_ && nivel.indice++ == 0;
    }
    bool escalar(const std::string& v) {
        if (pilha_.empty())
            return falha();  // the document is not an object
        const bool busca = elemento();
        if (!busca)
            return true;
        if (dentroDeLista())
            return falha();  // the first element of an array is not an object
        if (velta::rtl::SameText(velta::rtl::Trim(chave_), nome_)) {
            achou_ = true;
            valor_ = v;
        }
        return true;
    }

    std::string nome_;
    std::string chave_;
    std::string valor_;
    std::vector<Nivel> pilha_;
    bool achou_ = false;
    bool falhou_ = false;
};

}  // namespace

std::string TCieloCheckout::getCamposJsonString(std::string_view json, std::string_view value) {
    try {
        // Reduced to ASCII first: every other character becomes "?".
        std::string ascii;
        bool puro = true;
        for (char c : json)
            if (static_cast<unsigned char>(c) >= 0x80) {
                puro = false;
                break;
            }
        if (!puro) {
            ascii.reserve(json.size());
            for (std::size_t i = 0; i < json.size();) {
                const unsigned char c = static_cast<unsigned char>(json[i]);
                if (c < 0x80) {
                    ascii += static_cast<char>(c);
                    ++i;
                    continue;
                }
                ascii += '?';
                i += c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            }
            json = ascii;
        }
        BuscaCampo busca(velta::rtl::Trim(value));
        const bool lido = velta::net::ParseJsonSax(json, &busca, "Retorno da API");
        if (!lido || busca.Falhou() || !busca.Achou())
            return {};
        return busca.Valor();
    } catch (...) {
        return {};
    }
}
