#pragma once

#include <string>
#include <utility>
#include <vector>

namespace velta::db {
class Database;
class RoutineCall;
}  // namespace velta::db

namespace velta::database {

// Registers every database package of the system with the routine registry
// (idempotent). ApplySchema calls it; a host that adopts an existing
// database calls it before the first statement.
void RegisterPackages();

// One registration routine per package.
void RegisterPkgVelta();                     // VELTA.SET_NLS_PARAMETERS, VELTA.PKG_VELTA
void RegisterPkgErro();                      // VELTA.PKG_ERRO
void RegisterPkgRpl();                       // VELTA.PKG_RPL
void RegisterMatCnpj();                      // VELTA_MAT.CNPJ
void RegisterPkgTituloReceber();             // VELTA_FIN.PKG_TITULO_RECEBER
void RegisterPkgTituloPagar();               // VELTA_FIN.PKG_TITULO_PAGAR
void RegisterPkgProdutoOrigemCombustivel();  // VELTA_VEN.PKG_PRODUTO_ORIGEM_COMBUSTIVEL
void RegisterPkgVeltaPermissoes();           // VELTA.PKG_VELTA.GET_NO_INSERT/UPDATE/DELETE
void RegisterExtensoIdiomas();               // VELTA.EXTENSO_ESPANHOL, VELTA.EXTENSO_INGLES

// One registration routine per subsystem, in packages/<subsystem>/Register.cpp;
// a subsystem's packages are registered from there.
void RegisterBillingPackages();           // billing
void RegisterPkgNotaSaidaFaturamento();   // billing: FATURAMENTO, GERA_NOTA_MARCHANT, ...
void RegisterPkgNotaFiscalRemessa();      // billing: GERAR_NFE of a remittance
void RegisterPkgFaturamentoAuxiliares();  // billing: MDF-e, typed line, nosso número, text
void RegisterBoletoPackages();            // boleto
void RegisterEdocPackages();              // edoc
void RegisterPkgNotaFiscalConsole();      // edoc: PKG_NOTA_FISCAL.LINHA_DIGITAVEL_NOTA
void RegisterArquivoTextoNfeFunctions();  // edoc: the NF-e text hand-off's functions
void RegisterPkgNotaFiscalEnvio();  // edoc: SETARFORMAEMISSAO, DENEGAR_NFE_FACADE, CANCELAR_NFE
void RegisterTx2NfeFunctions();     // edoc: the kit console's NF-e text functions
void RegisterPdvCupomFunctions();   // edoc: the point-of-sale coupon functions
void RegisterPkgCte();              // edoc: VELTA_FIS.PKG_CTE, PKG_MDFE texts
void RegisterPkgItemPedidoLote();   // edoc: box moves, COMPOSICAO_VIRTUAL
void RegisterPkgCteCartaFrete();    // edoc: PKG_CTE.GERAR_NOTA_ENTRADA_CARTA_FRETE
void RegisterPkgItemNota();         // edoc: VELTA_NFE.PKG_ITEM_NOTA.GERAR_ITEM_NFE
void RegisterOrdersPackages();      // orders
void RegisterLogisticsPackages();   // logistics
void RegisterInboundPackages();     // inbound: items, referenced invoices
void RegisterInboundApportionmentPackages();  // inbound items: discount and expense shares
void RegisterInboundAssetPackages();          // inbound asset items: CIAP credit instalments
void RegisterInboundItemTabPackages();  // inbound items: distribution tables, assets, withholding
void RegisterInboundLotPackages();      // inbound items: default lots, converted quantities
void RegisterInboundValidationPackages();  // inbound close: divergences, title observations
void RegisterInboundOccurrencePackages();  // inbound close: divergence-console occurrences
void RegisterStockAccountPackages();       // inbound items: quantities in the stock unit
void RegisterInboundCostTablePackages();   // inbound financial tab: the apportionment table
void RegisterInboundReceptionPackages();   // inbound close: the invoice against what was received
void RegisterInboundListPackages();        // inbound list: legend, the unified screen's mark
void RegisterInboundOrderPackages();       // inbound orders: payment terms of an order
// The items of one delivered order (PkgOrdemCompraEntrada.cpp), for
// PKG_ITEM_ENTRADA.GERA_ITEM_ENTRADA called with an order.
void GeraItemEntradaDaOrdem(db::RoutineCall& call);
void RegisterInboundTaxLinePackages();     // inbound tax lines generated from the items
void RegisterInboundFinancialPackages();   // inbound titles: numbers, advances linked
void RegisterInboundItemPackages();        // inbound items: conversions, rate differential
void RegisterInboundImportSavePackages();  // inbound XML import's save: orders, transfers
void RegisterInboundXmlImportPackages();   // inbound XML import: order payment terms
void RegisterAcertoPrecocePackages();      // VELTA_PEC.PKG_ACERTO.NUMERO_MAPA_INCENTIVO_PRECOCE
void RegisterInboundReportFunctions();     // CUSTO_MEDIO, TIPO_ALCADA, SEQUENCIAL_ALCADA
void RegisterReceivablesPackages();        // receivables: title amounts, extended due dates
void RegisterPayablesPackages();           // payables: title amounts, payee, supplier state
void RegisterPkgCustoTituloPagar();        // payables: cost lines from invoices and tables
void RegisterPkgOcorrenciaPagar();         // payables: who may use an occurrence type
void RegisterPkgTituloPagarRecibo();       // payables: receipt texts, net amount, CPF layout
void RegisterIntegrationPackages();        // integrations
void RegisterPkgSupplierPay();             // integrations: VELTA_VEN.PKG_SUPPLIER_PAY
void RegisterPrintingPackages();           // printing: invoice taxes, numbering
void RegisterManualInvoicePackages();      // printing: manual invoice titles, weights, undo, cancel
void RegisterTradeBillFunctions();         // printing: trade bills and pre-printed slips
void RegisterNotaAvulsaFunctions();        // printing: standalone-invoice forms
void RegisterNotaDevolucaoFunctions();     // printing: return-note forms

// printing: the client forms' contract number (VELTA_PCP.NUMERO_CONTRATO)
void RegisterPrintingFormsPackages();

// The taxation of PKG_NOTA_SAIDA.TRIBUTACAO for several invoices at once.
void TributarNotasSaida(db::Database& base, const std::vector<double>& notas);

// The ICMS rate of a product line: the highest of its product's ICMS group
// for the invoice's category and its client's state region, 0 without one.
// The arguments are SQL: the line's product, the invoice's category and
// client, and, when the category and client are the invoice's columns
// (N.), the invoice's key to find it by.
std::string AliquotaIcmsLinha(const std::string& produto, const std::string& categoria,
                              const std::string& cliente, const std::string& nota = "");

// The columns the taxation writes on a product line and the expression of
// each over the line's own columns (prefixed by `linha`, e.g. "X."):
// QUANTIDADE, PESO, TIPO_UNIDADE_MEDIDA, VALOR_UNITARIO, DESCONTO,
// ALIQUOTA_ICMS, VALOR_IPI, CODIGO_SITUACAO_TRIBUTARIA and MODALIDADE_BC.
std::vector<std::pair<std::string, std::string>> ColunasTributadasLinha(const std::string& linha);

// The operation code of an outbound invoice (VELTA_VEN.CODIGO_NATUREZA) as a
// scalar sub-query: the invoice's own code, else the highest of its tax rows;
// Null without the invoice. `nota` is SQL: the invoice's key.
std::string CodigoNaturezaSaida(const std::string& nota);

}  // namespace velta::database
