// Supplier Pay: the invoices of clients whose credit the service analyses
// are handed, one by one, to the database package that reports them
// (pre-authorisations before a load's sending, the billing and the bank
// slips after it and after a resolve, the cancellation after an invoice is
// cancelled). A failed billing puts its invoice back in processing and the
// next one is still billed.

#include "edoc/kit/U_eDoc_Nativo.h"
#include "framework/global/DataBaseAccess.h"
#include "framework/global/Lookups.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Exceptions.h"

using namespace velta;
using framework::SqlLines;

namespace {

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

}  // namespace

void TF_eDoc_Nativo::supplierPayRevalidarPreAutorizacoes() {
    AbreClientes(Q_SupplierPayClientes, 0);
    try {
        for (; !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
            exibirLog("Supplier Pay - Validando Pré-Autorizações..." +
                          Q_SupplierPayClientes.FieldByName("DOCUMENTO").AsString(),
                      kCorLogPadrao);
            Pacote("revalidarpreautorizacao",
                   Q_SupplierPayClientes.FieldByName("ID_NOTA_FISCAL").AsFloat());
            exibirLog("", kCorLogSucesso);
            exibirLog("Supplier Pay - Pré-Autorizações - Ok", kCorLogSucesso);
        }
    } catch (const std::exception& e) {
        Q_SupplierPayClientes.Close();
        throw rtl::Exception(MensagemErroBanco(e.what()));
    }
    Q_SupplierPayClientes.Close();
}

void TF_eDoc_Nativo::supplierPayEnviarFaturamento() {
    AbreClientes(Q_SupplierPayClientes, 1);
    for (; !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
        const double nota = Q_SupplierPayClientes.FieldByName("ID_NOTA_FISCAL").AsFloat();
        try {
            exibirLog("Supplier Pay - Enviando Faturamento ..." +
                          Q_SupplierPayClientes.FieldByName("DOCUMENTO").AsString(),
                      kCorLogPadrao);
            Pacote("enviarfaturamento", nota);
            exibirLog("Supplier Pay - Faturamento OK", kCorLogSucesso);
        } catch (const std::exception& e) {
            const std::string texto = MensagemErroBanco(e.what());
            setarNFeProcessamento(nota);
            exibirLog(texto, kCorLogErro);
        }
    }
    Q_SupplierPayClientes.Close();
}

void TF_eDoc_Nativo::supplierPaySolicitarBoletos() {
    AbreClientes(Q_SupplierPayClientes, 1);
    for (; !Q_SupplierPayClientes.Eof(); Q_SupplierPayClientes.Next()) {
        try {
            exibirLog("Supplier Pay - Solicitando Boletos ..." +
                          Q_SupplierPayClientes.FieldByName("DOCUMENTO").AsString(),
                      kCorLogPadrao);
            Pacote("solicitarboletos",
                   Q_SupplierPayClientes.FieldByName("ID_NOTA_FISCAL").AsFloat());
            exibirLog("Supplier Pay - Boletos Ok", kCorLogSucesso);
        } catch (const std::exception& e) {
            exibirLog(MensagemErroBanco(e.what()), kCorLogErro);
        }
    }
    Q_SupplierPayClientes.Close();
}

void TF_eDoc_Nativo::supplierPayCancelarFaturamento(double id_nota_fiscal) {
    Q_SupplierNotaCancelamento.Close();
    Q_SupplierNotaCancelamento.SQL().SetText(SqlLines(
        {"SELECT /*9038*/ NF.ID_NOTA_FISCAL", "  FROM VELTA_NFE.NOTA_FISCAL NF",
         "  JOIN VELTA_MAT.NOTA_SAIDA NS ON NS.ID_NOTA_FISCAL = NF.ID_NOTA_FISCAL",
         "  JOIN VELTA_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO",
         "  JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = NS.CODIGO_CLIENTE",
         " WHERE NF.ID_NOTA_FISCAL = :id_nota_fiscal",
         "   AND P.SUPPLIER_CODIGO_TRANSACAO IS NOT NULL",
         "   AND NF.DATA_CANCELAMENTO IS NOT NULL", "   AND NF.SUPPLIER_PAY_DATA_CANCELADA IS NULL",
         "   AND NVL(C.FORMA_ANALISE_CREDITO, 0) = 2"}));
    Q_SupplierNotaCancelamento.ParamByName("id_nota_fiscal").SetAsFloat(id_nota_fiscal);
    Q_SupplierNotaCancelamento.Open();
    const bool cancelar = !Q_SupplierNotaCancelamento.IsEmpty();
    Q_SupplierNotaCancelamento.Close();
    if (!cancelar)
        return;
    exibirLog("Supplier Pay - Solicitando Cancelamento ...", kCorLogPadrao);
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
        setarNFeProcessamento(id_nota_fiscal);
        throw rtl::Exception(texto);
    }
    exibirLog("Supplier Pay - Cancelamento Ok", kCorLogSucesso);
}
