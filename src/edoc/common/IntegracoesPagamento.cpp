// The payment services around the sending of a load's NF-e: Supplier Pay's
// database package, one invoice at a time, and the card checkout's
// pre-authorisations. A plant without the card service leaves the
// checkout's API without address: nothing is examined then.

#include <memory>

#include "edoc/common/IntegracoesPagamento.h"
#include "edoc/common/SituacaoNFe.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "integrations/Cielo.API.Checkout.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatFloat.h"

using namespace velta;
using framework::SqlLines;

namespace {

constexpr int kPadrao = 0;
constexpr int kErro = 255;
constexpr int kSucesso = 32768;

// The selected invoices of Supplier Pay's clients: all of them, or (1) the
// authorised ones and the FS-DA ones its credit type lets go in processing.
const char* const kSqlClientes = R"(SELECT /*9038*/ NF.ID_NOTA_FISCAL,
       NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO
  FROM VELTA_NFE.NOTA_FISCAL NF
  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL
  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO
  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE
  LEFT JOIN VELTA_FIN.TIPO_ANALISE_CREDITO TA
    ON TA.ID_TIPO_ANALISE_CREDITO = NVL(C.FORMA_ANALISE_CREDITO, 0)
 WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI WHERE CI.CHAVE = 1)
   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2
   AND (:filtrarAutorizada = 0
        OR (NF.SITUACAO = 'A' AND NVL(NF.FORMA_EMISSAO, 1) <> 5)
        OR (NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 5
            AND NVL(TA.SUPPLIER_ENVIO_NFE_FSDA, 0) = 0)
        OR (NF.SITUACAO IN ('P', 'A') AND NF.FORMA_EMISSAO = 5
            AND TA.SUPPLIER_ENVIO_NFE_FSDA = 1))
 ORDER BY NF.ID_NOTA_FISCAL)";

void AbreClientes(db::Query& q, int filtrarAutorizada) {
    q.Close();
    q.SQL().SetText(kSqlClientes);
    q.ParamByName("filtrarAutorizada").SetAsInteger(filtrarAutorizada);
    q.Open();
}

void Pacote(const char* procedimento, double id_nota_fiscal) {
    db::Params p;
    p.CreateParam("p_id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    framework::Execute(std::string("begin velta_ven.pkg_supplier_pay.") + procedimento +
                           "(:p_id_nota_fiscal); end;",
                       p);
}

void AbreVendasCartao(db::Query& q) {
    q.Close();
    q.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ DISTINCT NF.ID_NOTA_FISCAL,",
         "       NF.ESPECIE || ' ' || NF.NUMERO_DOCUMENTO DOCUMENTO, P.SEQUENCIAL_PEDIDO,",
         "       EC.TIPO_INTEGRACAO_API, NF.VALOR_TOTAL", "  FROM VELTA_NFE.NOTA_FISCAL NF",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA",
         "  JOIN VELTA_MAT.INTEGRACAO_API IA ON IA.ID_INTEGRACAO_API = EC.ID_INTEGRACAO_API",
         "   AND IA.URL IS NOT NULL",
         " WHERE NF.ID_NOTA_FISCAL IN (SELECT CI.NUMERO FROM VELTA.CLAUSULA_IN CI",
         "                              WHERE CI.CHAVE = 1)", "   AND NF.SITUACAO = 'A'",
         "   AND EC.TIPO = 'CT'", "   AND EC.TIPO_INTEGRACAO_API = 1",
         " ORDER BY NF.ID_NOTA_FISCAL"}));
    q.Open();
}

}  // namespace

void SupplierPayRevalidarPreAutorizacoes(db::Query& clientes, const LogIntegracao& log) {
    AbreClientes(clientes, 0);
    try {
        for (; !clientes.Eof(); clientes.Next()) {
            log("Supplier Pay - Validando Pré-Autorizações..." +
                    clientes.FieldByName("DOCUMENTO").AsString(),
                kPadrao);
            Pacote("revalidarpreautorizacao", clientes.FieldByName("ID_NOTA_FISCAL").AsFloat());
            log("", kSucesso);
            log("Supplier Pay - Pré-Autorizações - Ok", kSucesso);
        }
    } catch (const std::exception& e) {
        clientes.Close();
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
    clientes.Close();
}

void SupplierPayEnviarFaturamento(db::Query& clientes, const LogIntegracao& log) {
    AbreClientes(clientes, 1);
    for (; !clientes.Eof(); clientes.Next()) {
        const double nota = clientes.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            log("Supplier Pay - Enviando Faturamento ..." +
                    clientes.FieldByName("DOCUMENTO").AsString(),
                kPadrao);
            Pacote("enviarfaturamento", nota);
            log("Supplier Pay - Faturamento OK", kSucesso);
        } catch (const std::exception& e) {
            const std::string texto = MensagemErroBanco(e.what());
            SetarNFeProcessamento(nota);
            log(texto, kErro);
        }
    }
    clientes.Close();
}

void SupplierPaySolicitarBoletos(db::Query& clientes, const LogIntegracao& log) {
    AbreClientes(clientes, 1);
    for (; !clientes.Eof(); clientes.Next()) {
        try {
            log("Supplier Pay - Solicitando Boletos ..." +
                    clientes.FieldByName("DOCUMENTO").AsString(),
                kPadrao);
            Pacote("solicitarboletos", clientes.FieldByName("ID_NOTA_FISCAL").AsFloat());
            log("Supplier Pay - Boletos Ok", kSucesso);
        } catch (const std::exception& e) {
            log(MensagemErroBanco(e.what()), kErro);
        }
    }
    clientes.Close();
}

void SupplierPayCancelarFaturamento(db::Query& nota, double id_nota_fiscal,
                                    const LogIntegracao& log) {
    nota.Close();
    nota.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ NF.ID_NOTA_FISCAL", "  FROM VELTA_NFE.NOTA_FISCAL NF",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL",
         "   AND NF.DATA_CANCELAMENTO IS NOT NULL", "   AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL",
         "   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2"}));
    nota.ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    nota.Open();
    const bool cancelar = !nota.IsEmpty();
    nota.Close();
    if (!cancelar)
        return;
    log("Supplier Pay - Solicitando Cancelamento ...", kPadrao);
    db::Database& base = framework::DataBase();
    const bool propria = !base.InTransaction();
    try {
        if (propria)
            base.StartTransaction();
        Pacote("cancelarfaturamento", id_nota_fiscal);
        if (propria)
            base.Commit();
    } catch (const std::exception& e) {
        const std::string texto = MensagemErroBanco(e.what());
        if (propria && base.InTransaction())
            base.Rollback();
        SetarNFeProcessamento(id_nota_fiscal);
        throw rtl::Exception(texto);
    }
    log("Supplier Pay - Cancelamento Ok", kSucesso);
}

void ValidarPreAutorizacoesCartao(db::Query& vendas, db::Query& historico,
                                  const LogIntegracao& log) {
    AbreVendasCartao(vendas);
    if (vendas.IsEmpty()) {
        vendas.Close();
        return;
    }
    auto checkout = std::make_unique<TCieloCheckout>();
    historico.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,",
         "       CASE H.STATUS WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado'",
         "            WHEN 4 THEN 'Expirado' WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado'",
         "            WHEN 7 THEN 'Autorizado' ELSE 'Chargeback' END DESCRICAO_STATUS,",
         "       CASE WHEN SYSDATE > H.VIGENCIA_AUTORIZACAO THEN 1 ELSE 0 END EXPIRADA",
         "  FROM VELTA_VEN.HISTORICO_TRANSACAO_CARTAO H",
         " WHERE H.SEQUENCIAL_PEDIDO = :sequencial_pedido", "   AND H.OPERACAO = 'F'",
         " ORDER BY H.DATA DESC, H.ID_HISTORICO_TRANSACAO_CARTAO DESC"}));
    for (; !vendas.Eof(); vendas.Next()) {
        const double nota = vendas.FieldByName("ID_NOTA_FISCAL").AsFloat();
        const std::string pedido = vendas.FieldByName("SEQUENCIAL_PEDIDO").AsString();
        try {
            log("Integração Vendas Cartão - Consultando Pagamento ..." +
                    vendas.FieldByName("DOCUMENTO").AsString(),
                kPadrao);
            std::string json;
            const std::string resposta =
                checkout->ConsultarPagamentoCheckoutOrderNumber(pedido, json);
            if (resposta != "OK")
                throw rtl::Exception(resposta);
            historico.Close();
            historico.ParamByName("sequencial_pedido").SetAsString(pedido);
            historico.Open();
            const db::Query& h = historico;
            const int status = h.IsEmpty() ? 0 : h.FieldByName("STATUS").AsInteger();
            const std::string prefixo =
                "A Pré Autorização do Cartão de Crédito do Pedido " + pedido;
            if (!h.IsEmpty() && h.FieldByName("EXPIRADA").AsInteger() == 1) {
                SetarNFeProcessamento(nota);
                log(prefixo + " expirou!", kErro);
            } else if (status != 2 && status != 7) {
                SetarNFeProcessamento(nota);
                log(prefixo + " está com status (" +
                        (h.IsEmpty() ? std::string()
                                     : h.FieldByName("DESCRICAO_STATUS").AsString()) +
                        ")",
                    kErro);
            } else if (vendas.FieldByName("VALOR_TOTAL").AsFloat() >
                       h.FieldByName("VALOR").AsFloat() + 0.000001) {
                SetarNFeProcessamento(nota);
                log("O Valor da Nota Fiscal (" +
                        rtl::FormatFloat("#,##0.00", vendas.FieldByName("VALOR_TOTAL").AsFloat()) +
                        ") ultrapassa o valor Pré Autorizado no Cartão de Crédito (" +
                        rtl::FormatFloat("#,##0.00", h.FieldByName("VALOR").AsFloat()) + ")",
                    kErro);
            }
            historico.Close();
        } catch (const std::exception& e) {
            SetarNFeProcessamento(nota);
            log(MensagemErroBanco(e.what()), kErro);
        }
    }
    vendas.Close();
}

void CapturarTransacoesCartao(db::Query& vendas, const LogIntegracao& log) {
    AbreVendasCartao(vendas);
    if (vendas.IsEmpty()) {
        vendas.Close();
        return;
    }
    auto checkout = std::make_unique<TCieloCheckout>();
    for (; !vendas.Eof(); vendas.Next()) {
        const double nota = vendas.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            log("Integração Vendas Cartão - Atualizando valor da transação ..." +
                    vendas.FieldByName("DOCUMENTO").AsString(),
                kPadrao);
            std::string json;
            const std::string resposta = checkout->CapturarTransacao(
                vendas.FieldByName("SEQUENCIAL_PEDIDO").AsString(), json);
            if (resposta != "OK")
                throw rtl::Exception(resposta);
            log("Integração Vendas Cartão - Transação OK", kSucesso);
        } catch (const std::exception& e) {
            SetarNFeProcessamento(nota);
            log(MensagemErroBanco(e.what()), kErro);
        }
    }
    vendas.Close();
}
