// The SEFAZ taxpayer situation of an order's client and of its remessa
// client: the registry query through TF_SEFAZ, the occurrence row of each
// answered query and the block of a client found inactive.

#include <string>

#include "edoc/sefaz/U_SEFAZ.h"
#include "framework/global/DataBaseAccess.h"
#include "orders/entry/U_DigitacaoPedido.h"
#include "orders/entry/detail/U_DigitacaoPedidoDetalhe.h"
#include "orders/entry/item/U_DigitacaoPedidoDetalheProduto_Comum.h"
#include "platform/db/Database.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/SysUtils.h"

using namespace velta;
namespace oi = velta::orders::item;

// The letter returned is what the order stores as its situation, and the order list's SQL decodes
// the same letters: H enabled, N could not be consulted, B blocked. For a company client (type J)
// answered as inactive, the steps are the occurrence row, the block row, then "B".
std::string TF_DigitacaoPedido::consultaSituacaoSefazCliente(double empresa, double cliente) {
    const std::vector<rtl::Variant> dados =
        oi::Linha("SELECT CGC, UF, TIPO_PESSOA FROM VELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :C",
                  {{"C", cliente}});
    // A person is enabled without a query.
    if (dados.empty() || rtl::VarToStr(dados[2]) != "J")
        return "H";
    // Without the query object nothing can be asked, which counts as not consulted.
    if (sefaz_ == nullptr)
        return "N";
    const std::string cnpj = rtl::VarToStr(dados[0]);
    int codigo = TF_SEFAZ::kFalhaConsulta;
    try {
        codigo = sefaz_->ConsultaCNPJ(empresa, cnpj, rtl::VarToStr(dados[1]));
    } catch (const rtl::EAbort&) {
        // An abort must reach the caller instead of turning into "N". Handlers are tried in order,
        // so this one has to stay ahead of the general one.
        throw;
    } catch (const std::exception&) {
        return "N";
    }
    switch (codigo) {
        case TF_SEFAZ::kAtivo:
            gravaOcorrenciaConsultaSefaz(cnpj, sefaz_->XMLCadastro.XML, cliente);
            return "H";
        case TF_SEFAZ::kInativo:
            gravaOcorrenciaConsultaSefaz(cnpj, sefaz_->XMLCadastro.XML, cliente);
            bloqueiaClienteInativoSefaz(cliente);
            return "B";
        case TF_SEFAZ::kOutraResposta:
            // An answer that says nothing of the registration (259: not
            // registered, ...) is logged but does not enable the sale.
            gravaOcorrenciaConsultaSefaz(cnpj, sefaz_->XMLCadastro.XML, cliente);
            return "N";
        default:
            // A failed query ends here with no occurrence row, since there is no answer to store.
            return "N";
    }
}

void TF_DigitacaoPedido::gravaOcorrenciaConsultaSefaz(const std::string& cnpj,
                                                      const std::string& xml, double cliente) {
    db::Params params;
    params.CreateParam("CLIENTE").SetAsFloat(cliente);
    // The name is the CNPJ followed by day, month and year: 14 digits give 22 before ".xml". Two
    // queries of a client on one day share the name and differ by their sequence key.
    params.CreateParam("ARQUIVO").SetAsString(cnpj + rtl::FormatDateTime("ddmmyyyy", rtl::Now()) +
                                              ".xml");
    params.CreateParam("XML").SetAsString(xml);
    velta::framework::DataBase().ExecSQL(
        "INSERT /*PRG# 0263*/ INTO VELTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE,"
        " CODIGO_CLIENTE, DATA, TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO,"
        " NOME_ARQUIVO, ARQUIVO) VALUES (VELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE,"
        " SYSDATE, 'Z', 0, 'Consulta Automática Sefaz', SYSDATE, USER, :ARQUIVO, :XML)",
        params);
}

// Motive 7 is what ConsultaClienteNotaRemessaSituacaoSEFAZ searches for, so the two values must
// change together.
void TF_DigitacaoPedido::bloqueiaClienteInativoSefaz(double cliente) {
    db::Params params;
    params.CreateParam("CLIENTE").SetAsFloat(cliente);
    velta::framework::DataBase().ExecSQL(
        "INSERT /*PRG# 0263*/ INTO VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO,"
        " DATA, MOTIVO, TIPO, CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)"
        " VALUES (VELTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE,"
        " 'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, USER, 7)",
        params);
}

void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
    db::Query& p = MainTable;
    const double remessa = oi::Numero(p.FieldByName("CODIGO_CLIENTE_REMESSA").Value());
    const double categoria = oi::Numero(p.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").Value());
    TF_DigitacaoPedidoDetalhe* d = F_DigitacaoPedidoDetalhe;
    bool bloqueado = false;
    if (remessa > 0 && categoria > 0) {
        const bool geraRemessa =
            oi::Numero(oi::Valor("SELECT NVL(GERAR_NOTA_REMESSA, 0) FROM VELTA_VEN.CATEGORIA_PEDIDO"
                                 " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :C",
                                 {{"C", categoria}})) == 1;
        // The category is tested first, then the detail screen, which may not exist; its rule is
        // asked last. When one of them fails the field is cleared, so that the letter of an
        // earlier client does not stay on the order.
        if (geraRemessa && d != nullptr && d->ativaConsultaSEFAZ(categoria))
            p.FieldByName("SITUACAO_SEFAZ_REMESSA")
                .SetAsString(consultaSituacaoSefazCliente(oi::Numero(oi::Empresa()), remessa));
        else
            p.FieldByName("SITUACAO_SEFAZ_REMESSA").Clear();
        // This runs after the query so that a block it has just inserted is found. It also runs
        // when the query was skipped, and then finds blocks from earlier queries.
        bloqueado = oi::Existe(
            "SELECT 1 FROM VELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE WHERE CODIGO_CLIENTE = :C"
            " AND TIPO_MOTIVO = 7",
            {{"C", remessa}});
    } else {
        p.FieldByName("SITUACAO_SEFAZ_REMESSA").Clear();
    }
    // Set in both directions: the panel is hidden again when the order changes to a client without
    // the block.
    if (d != nullptr)
        d->tabRemessaContaOrdemPanelSituacaoSEFAZ.SetVisible(bloqueado);
}
