#pragma once

// TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo ("Importação de XML CTe 3.00 e
// NFe 4.00"): one received NF-e 4.00 or CT-e held beside the company's own
// values. The opener sets the company, state, key and kind, puts the XML
// text into XMLDocument1 and calls ExecutaWS (schema and signature checked,
// the two parties read); showing the form (or CarregaDadosNotaFiscal)
// loads header, issuer, totals, transport and the CT-e's referenced
// documents; leaving "Categoria de Entrada" fills one grid line per item from
// the supplier-item links and the category's DE-PARA tables, or from the
// entry tax rules when automatic entry taxation covers the entry date.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/NumEdit.h"
#include "inbound/xml_import/DocumentoImportacao.h"
#include "inbound/xml_import/ImpostosItemXml.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::framework {
struct Row;
}
namespace velta::inbound {
struct TItemAgregado;
class TDocumentoXml;
class TNoXml;
class LeiturasGrade;
struct MaterialLido;
}  // namespace velta::inbound

class TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo")
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo() override;

    // Header panel.
    velta::ui::Panel Panel_Dados{this, "Panel_Dados"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label L_Documento{this, "L_Documento"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label L_Remetente{this, "L_Remetente"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label L_Valor{this, "L_Valor"};
    velta::ui::Label Lbl_DataEntrada{this, "Lbl_DataEntrada"};
    velta::ui::KitDateEdit edt_Data{this, "edt_Data"};
    velta::ui::Label Lbl_CategoriaEntrada{this, "Lbl_CategoriaEntrada"};
    TNumEdit edt_CategoriaEntrada{this, "edt_CategoriaEntrada"};
    velta::ui::Button b_Pesquisa{this, "b_Pesquisa"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::KitDateEdit edt_DataEmi{this, "edt_DataEmi"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::Label lbPreenchimento{this, "lbPreenchimento"};
    velta::ui::Button btnPreview{this, "btnPreview"};

    // The category's groups (shown when the category asks for them).
    velta::ui::Panel pnTopoDireito{this, "pnTopoDireito"};
    velta::ui::GroupBox gbOrdemCompraAnimais{this, "gbOrdemCompraAnimais"};
    velta::ui::GroupBox gbBoletimOcorrencia{this, "gbBoletimOcorrencia"};
    velta::ui::GroupBox gbOrdemCompra{this, "gbOrdemCompra"};
    velta::ui::GroupBox gbContratoDespesas{this, "gbContratoDespesas"};
    velta::ui::Memo Memo_OrdemCompra{this, "Memo_OrdemCompra"};
    velta::ui::GroupBox GRB_RegraFinanceira{this, "GRB_RegraFinanceira"};
    velta::ui::KitRadioGroup cxDB_RegraFinanceira{this, "cxDB_RegraFinanceira"};

    // "Ordem Compra": the chosen purchase orders.
    velta::ui::KitGrid grdOC{this, "grdOC"};
    velta::ui::GridDBTableView view_OC{this, "view_OC"};
    velta::ui::Button b_add_ordem{this, "b_add_ordem"};
    velta::ui::Button b_exclui_ordem{this, "b_exclui_ordem"};

    // "Contrato Despesas": contract and instalment.
    velta::ui::Label lblContrato{this, "lblContrato"};
    velta::ui::KitTextEdit edtContrato{this, "edtContrato"};
    velta::ui::Button btnContrato{this, "btnContrato"};
    velta::ui::Label txtContrato{this, "txtContrato"};
    velta::ui::Label lblParcela{this, "lblParcela"};
    velta::ui::KitTextEdit edtParcela{this, "edtParcela"};
    velta::ui::Button btnParcela{this, "btnParcela"};
    velta::ui::Label lblValor{this, "lblValor"};
    velta::ui::Label txtValor{this, "txtValor"};
    velta::ui::Label lblVencimento{this, "lblVencimento"};
    velta::ui::KitDateEdit edtDataVencimento{this, "edtDataVencimento"};

    // "Boletim Ocorrência" and "Ordem Compra Animais".
    velta::ui::KitGrid grdBO{this, "grdBO"};
    velta::ui::GridDBTableView view_BoletimOcorrencia{this, "view_BoletimOcorrencia"};
    velta::ui::Button btnAdicionaBO{this, "btnAdicionaBO"};
    velta::ui::Button btnExcluiBO{this, "btnExcluiBO"};
    velta::ui::KitGrid grdOcAnimais{this, "grdOcAnimais"};
    velta::ui::GridDBTableView view_OrdCompAnimais{this, "view_OrdCompAnimais"};
    velta::ui::Button btnAdicionaOcAnimais{this, "btnAdicionaOcAnimais"};
    velta::ui::Button btnExcluiOcAnimais{this, "btnExcluiOcAnimais"};

    // Lower panel: referenced documents, payable titles, cost distribution.
    velta::ui::Panel pnlVencimentos{this, "pnlVencimentos"};
    velta::ui::GroupBox grpDocReferenciados{this, "grpDocReferenciados"};
    velta::ui::KitGrid grdDocReferenciados{this, "grdDocReferenciados"};
    velta::ui::GridDBTableView viewDocReferenciados{this, "viewDocReferenciados"};
    velta::ui::Panel pnlDocNaoEncontrado{this, "pnlDocNaoEncontrado"};
    velta::ui::Panel pnlDocSaidaNaoAutorizado{this, "pnlDocSaidaNaoAutorizado"};
    velta::ui::GroupBox grpTituloPagar{this, "grpTituloPagar"};
    velta::ui::Panel pTituloPagar{this, "pTituloPagar"};
    velta::ui::KitGrid cxGrid2{this, "cxGrid2"};
    velta::ui::GridDBTableView cxGrid2DBTableView1{this, "cxGrid2DBTableView1"};
    velta::ui::Button sbInserirTitulo{this, "sbInserirTitulo"};
    velta::ui::Button sbExcluirTitulo{this, "sbExcluirTitulo"};
    velta::ui::GroupBox GBDistribuicao{this, "GBDistribuicao"};
    velta::ui::KitGrid cxGridDistribuicao{this, "cxGridDistribuicao"};
    velta::ui::GridDBTableView cxGridDBDistribuicaoFinanceira{this,
                                                              "cxGridDBDistribuicaoFinanceira"};
    velta::ui::Button BIncluirDistribuicao{this, "BIncluirDistribuicao"};
    velta::ui::Button BExcluirDistribuicao{this, "BExcluirDistribuicao"};
    velta::ui::Label lbDocRefNaoEncontrado{this, "lbDocRefNaoEncontrado"};

    // Item grid.
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBBandedTableView cxGrid1DBBandedTableView1{this, "cxGrid1DBBandedTableView1"};
    velta::ui::Button btnVisualizaRegrasImpostos{this, "btnVisualizaRegrasImpostos"};
    velta::ui::Panel pnlGerandoNota{this, "pnlGerandoNota"};

    TXMLDocumentoImportacao XMLDocument1;

    // In-memory datasets.
    velta::db::MemTable RxMemoryData{"RxMemoryData"};
    velta::db::MemTable RxMemoryDataAux{"RxMemoryDataAux"};
    velta::db::MemTable RxMTitulos{"RxMTitulos"};
    velta::db::MemTable RxMemoryDocRelacionados{"RxMemoryDocRelacionados"};
    velta::db::MemTable RxMDistribuicaoCusto{"RxMDistribuicaoCusto"};
    velta::db::MemTable RxMDistribuicaoCustoAux{"RxMDistribuicaoCustoAux"};
    velta::db::MemTable RxMemoryOrdemCompra{"RxMemoryOrdemCompra"};
    velta::db::MemTable RxMemoryBO{"RxMemoryBO"};
    velta::db::MemTable RxMemoryOcAnimais{"RxMemoryOcAnimais"};
    velta::db::DataSource DS_RxMemoryData{&RxMemoryData, "DS_RxMemoryData"};
    velta::db::DataSource DS_DocRelacionados{&RxMemoryDocRelacionados, "DS_DocRelacionados"};
    velta::db::DataSource DS_OrdemCompra{&RxMemoryOrdemCompra, "DS_OrdemCompra"};
    velta::db::DataSource DS_Titulos{&RxMTitulos, "DS_Titulos"};
    velta::db::DataSource DS_DistribuicaoCusto{&RxMDistribuicaoCusto, "DS_DistribuicaoCusto"};
    velta::db::DataSource DS_BO{&RxMemoryBO, "DS_BO"};
    velta::db::DataSource DS_OcAnimais{&RxMemoryOcAnimais, "DS_OcAnimais"};

    // Queries of loading, the mapping lookup and the category.
    velta::db::Query Q_FormatoST{"Q_FormatoST"};
    velta::db::Query Q_ParametrosMateriais{"Q_ParametrosMateriais"};
    velta::db::Query Q_Almoxarifado{"Q_Almoxarifado"};
    velta::db::Query Q_BuscaNotaEntradaSaida{"Q_BuscaNotaEntradaSaida"};
    velta::db::Query q_CategoriaEntrada{"q_CategoriaEntrada"};
    velta::db::Query Q_MaterialFornecedor{"Q_MaterialFornecedor"};
    velta::db::Query Q_NatOperacao{"Q_NatOperacao"};
    velta::db::Query Q_STIcmsPara{"Q_STIcmsPara"};
    velta::db::Query Q_IPIPara{"Q_IPIPara"};
    velta::db::Query Q_PISCofinsPara{"Q_PISCofinsPara"};
    velta::db::Query Q_BuscaParametroImport{"Q_BuscaParametroImport"};
    velta::db::Query Q_parametros_cte{"Q_parametros_cte"};
    velta::db::Query Q_UltimoLancamento{"Q_UltimoLancamento"};
    velta::db::Query Q_SituacaoTributaria{"Q_SituacaoTributaria"};
    velta::db::Query Q_GravaXML{"Q_GravaXML"};
    // The supplier's open advance titles and the carrier's freight rule.
    velta::db::Query Q_Titulo_Adiantamento{"Q_Titulo_Adiantamento"};
    velta::db::DataSource DS_Titulo_Adiantamento{&Q_Titulo_Adiantamento, "DS_Titulo_Adiantamento"};
    velta::db::Query Q_VerificaTransportadora{"Q_VerificaTransportadora"};

    // Set by the opener.
    double CodigoEmpresa = 0;
    std::string UfEmpresa;
    std::string nEspecie;
    std::string nChaveAcesso;
    double codigo_fornecedor = 0;
    double MultiCte_CONTA = 0;
    double MultiCte_OBJETO_CUSTO = 0;
    std::string MultiCte_DESCR_CONTA_CONTABIL_MC;
    std::string MultiCte_DESCR_OBJETO_CUSTO_MC;

    // Set by loading.
    std::string CNPJEmitente, CNPJDestinatario;
    double codFornec = 0, codFornecNf = 0, IdEntidade = 0;
    std::string UF, UfDestinatario;
    int NaturezaEstabelecimento = 0;
    std::string NaturezaEstabelecimentoDescricao;
    int EnquadramentoFornecedor = 0, EnquadramentoCliente = 0;
    std::string EnquadramentoFornecedorDescricao, EnquadramentoClienteDescricao;
    std::string ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie;
    std::string ValorTotal, TotalProdutos, Descontos, DespesasAcessorias, ValorFrete,
        SubstituicaoICMS, ValorIPINota, valorServico, ValorIPI;
    velta::rtl::Currency nValotTotalNF;
    std::string PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora;
    std::string cMunicipioOrigem, cMunicipioDestino, UFIni, UFFim;
    // Prefix of the import's check messages; no step fills it.
    std::string nNF;
    // "NFe" or "CTe": the kind of the loaded document.
    std::string TipoDocumentoXML;
    bool Confere = false;
    bool ExisteRegraCTE = false, ExisteRegraNFE = false;

    // Entry category and automatic taxation.
    velta::rtl::Variant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const velta::rtl::Variant& v) { FSeqCategoriaEntrada = v; }
    double old_Categoria = 0;
    bool permiteAlterarAliqPISCOFINS = false;
    int IdClassificacaoFiscal = 0;
    bool vImpostoEntradaAutomatico = false;
    velta::rtl::Variant vDataImpostoEntradaAutomatico;
    int V_Categoria_CreditaICMS = 0, V_Categoria_CreditaIPI = 0;
    int vRealizaApontamentoRetornoNotaRemessa = 0;
    int vCategoriaServico = 0;
    int vIdModalidadeTransporte = 0;
    int vPermiteTrasporteInterestadual = 0;

    // Category-dependent state of the orders, titles and reports.
    std::string NumeroTitulo;
    double SeqTituloPagar = 0;
    int solicita_boletim_ocorrencia = 0, contrato_despesa = 0, ordem_compra_animais = 0;
    int contadorTitulos = 1;
    // The listed purchase orders are direct orders.
    int ordemCompraDireta = 0;
    // The client behind the document's entity (occurrence reports).
    double ClienteBOCodigo = 0;
    std::string ClienteBOCnpj;

    // Tax texts of the line being filled (document readers).
    velta::inbound::TImpostosLinha Impostos;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void B_NovoClick(velta::ui::Component* Sender) override;
    void B_GravaClick(velta::ui::Component* Sender) override;
    void Grava() override {}

    // Loading.
    void ExecutaWS(const std::string& sEspecie);
    void CarregaDadosNotaFiscal();

    // Mapping lookup: fills the grid once, on the first accepted category.
    void buscaDeParaCategoria();

    // Entry category and the automatic-taxation switch.
    virtual void edt_CategoriaEntradaExit(velta::ui::Component* Sender);
    void edt_CategoriaEntradaChange(velta::ui::Component* Sender);
    void edt_DataPropertiesEditValueChanged(velta::ui::Component* Sender);
    void b_PesquisaClick(velta::ui::Component* Sender);
    void HabilitaDesabilitaImpostoEntradaAutomatico();
    void HabilitaDesabilitaColunasImpostoAuto();
    void retornaCreditoCategoria(double categoria, int& creditaIcms, int& creditaIpi);
    void btnVisualizaRegrasImpostosClick(velta::ui::Component* Sender);
    // The "Nota Remessa" column follows vRealizaApontamentoRetornoNotaRemessa.
    void MostraColunaNotaRemessa();
    // Empties titles, contract, orders and reports of the category.
    void ResetaAreasCategoria();

    // "&DANFE": the printable image of the NF-e from the company's XML store.
    void btnPreviewClick(velta::ui::Component* Sender);
    // The XML text whole into the invoice's ARQUIVO_XML.
    void GravaXML(double sequencialNotaEntrada);

    velta::ui::GridColumn* Coluna(const std::string& campo) const;

    // ---- Item grid: products, units, factors, warehouses
    // The search of kind 0 to 10 on TF_PesquisaGlobal5; the chosen code, ""
    // when cancelled.
    std::string RetornaPesquisa(int tipo);
    void rxmDataProdutoChange();
    void AtualizaDadosMaterial();
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);
    // Raises when the unit is no unit at all.
    void validaUnidadeMedida(const std::string& unidade_medida);
    bool VerificaAlmoxarifadoMaterial(double almoxarifado, double material);
    // The search buttons of the item grid's cells (current row).
    void ProdutoParaButtonClick();
    void UnidadeMaterialButtonClick();
    void CodigoAlmoxarifadoButtonClick();
    void NotaRemessaButtonClick();
    // A product code typed into the grid and accepted: every row refreshed,
    // then the code into the current row.
    void ProdutoParaDigitado(const std::string& texto);

    // ---- Item grid: tax codes
    void CfopParaButtonClick();
    void IcmsParaButtonClick();
    void IpiParaButtonClick();
    void CofinsParaButtonClick();
    // A typed "% Redução".
    void ReducaoIcmsDigitada(const velta::rtl::Variant& valor);
    void MontaRegraCFOP();
    void ValidaCFOPOperacao();
    std::string SQLRegraCFOPNFE;

    // ---- Purchase orders and contracts
    void b_add_ordemClick(velta::ui::Component* Sender);
    // The supplier family's open orders offered; the chosen order's
    // document number, "" when cancelled.
    std::string EscolheOrdemCompra();
    void b_exclui_ordemClick(velta::ui::Component* Sender);
    void atualizaMemoOrdemCompra();
    void atualizaListaOrdemCompra();
    std::string retornaNumeroOrdem(const std::string& texto);
    void verificaOrdemCompraDireta();
    bool categoriaObrigaOrdemCompra(double categoria);
    void btnContratoClick(velta::ui::Component* Sender);
    void edtContratoExit(velta::ui::Component* Sender);
    void btnParcelaClick(velta::ui::Component* Sender);
    void edtParcelaExit(velta::ui::Component* Sender);
    void edtDataVencimentoExit(velta::ui::Component* Sender);
    // The order list as bound values: "year/number" texts.
    std::vector<std::string> OrdensListadas() const;

    // ---- Payable titles and advances
    void OfereceAdiantamentos();
    void PropoeTitulos();
    void geraTitulosAutomaticos();
    velta::rtl::Currency somaTitulosAdiantamento();
    void sbInserirTituloClick(velta::ui::Component* Sender);
    void sbExcluirTituloClick(velta::ui::Component* Sender);
    void FornecedorTituloButtonClick();
    // The "Fornecedor" and the other cells of an advance row are read-only.
    bool TituloEditavel() const;
    void AbreTitulosAdiantamento();
    // One advance row from the current title of Q_Titulo_Adiantamento, worth
    // at most `limite` (from the advance dialog: the title's own supplier).
    void AplicaAdiantamento(velta::rtl::Currency limite, bool daConsulta);

    // ---- Cost distribution
    void rateiaCustoOrdemCompra(const std::string& produto);
    void geraDistribuicaoOrdemCompra();
    void geraDistribuicaoMultiCte();
    void geraDistribuicaoFrete();
    void RxMemoryDataAfterScroll();
    void BIncluirDistribuicaoClick(velta::ui::Component* Sender);
    void BExcluirDistribuicaoClick(velta::ui::Component* Sender);
    void ContaContabilButtonClick();
    void ObjetoCustoButtonClick();
    // The distribution shown for one product ("" shows every share).
    void FiltraDistribuicao(const std::string& produto);

    // ---- Referenced documents, occurrence reports, cattle orders
    void configuraGruposCategoria();
    bool utilizaRegraFinanceiraDevolucao();
    void btnAdicionaBOClick(velta::ui::Component* Sender);
    void btnExcluiBOClick(velta::ui::Component* Sender);
    void btnAdicionaOcAnimaisClick(velta::ui::Component* Sender);
    void btnExcluiOcAnimaisClick(velta::ui::Component* Sender);
    bool pedidoVendaCartao(double sequencialNotaEntrada);
    void gravaDocumentosRelacionados(double sequencialNotaEntrada);
    // The style of a referenced document's cells (CT-e only), with the
    // notice panels it shows.
    void PintaDocumentoReferenciado(int registro, velta::ui::CellStyle& estilo);

    // ---- The import save ("&Importar"): checks, the invoice in one
    // transaction (a savepoint of the caller's when one is open), then its
    // close through the header form and the recipient's confirmation.
    // Stage A: false after its box (focus set), nothing written.
    bool ValidaAntesDaGravacao();
    // Stage B inside the transaction: mapping, distribution, titles, party.
    void ValidaGradeItens();
    void ValidaDistribuicaoFinanceira();
    bool ValidaValorTitulos();
    void BuscaParteNota();
    // The rows of the invoice, in the order of the save.
    void GravaCabecalhoNota(double sequencial);
    void GravaOrdensCompraAnimais(double sequencial);
    void GravaBoletinsOcorrencia(double sequencial);
    void GravaItensNota(double sequencial);
    void GravaDistribuicaoCusto(double sequencial);
    void GravaOrdensCompraEntregues(double sequencial);
    void GravaTitulosPagar(double sequencial);
    // Edits of the grid and the distribution left open are posted.
    void PostaEdicoesPendentes();
    // The distribution copied into its working copy, unfiltered.
    void CopiaDistribuicaoAuxiliar();
    // Merging grid lines into the items of the save (RxMemoryDataAux): the
    // new item takes `campos` of its first line (with the rule ids under
    // automatic taxation and, for a CT-e, its rates); each line adds its
    // `somados` and quantities (a marked line replaces the quantities and
    // gives no PARA codes nor freight) and gives its warehouse, units, rates
    // and `proprios`; the item then receives its sums and unit value.
    void IniciaItemAgregado(const std::vector<const char*>& campos);
    void AcumulaLinha(velta::inbound::TItemAgregado& item, const std::vector<const char*>& somados,
                      const std::vector<const char*>& proprios);
    void FechaItemAgregado(const velta::inbound::TItemAgregado& item,
                           const std::vector<const char*>& somados);
    // A merged item's base: value - discount + expenses + freight, each to
    // the cent (a half to the even neighbour when `metadePar`, else away from
    // zero); BaseItem gives the item's `campo`, a 0 replaced by `calculada`
    // on the item.
    velta::rtl::Currency BaseCalculadaItem(bool metadePar);
    velta::rtl::Currency BaseItem(const char* campo, velta::rtl::Currency calculada);
    // The category's four DE-PARA pairs of the grid's current line.
    void GravaDeParaLinha(double categoria);
    // A CT-e's import parameter of the category for `descricao`, from the
    // values bound for its item (once per form kind while the library runs).
    void gravaParametrosCte(double categoria, const std::string& descricao,
                            const velta::db::Params& item, bool& gravado);
    // After the commit: the list on the new invoice, the close, the result.
    void ConcluiImportacao(velta::ui::Component* Sender, double sequencial);
    // The confirmation of the operation (210200) unless the key has one;
    // raises the refusal.
    void ConfirmaOperacaoNFe();
    // The party the save found (B5): supplier or client.
    double FornecedorNota = 0, ClienteNota = 0;
    // The last warehouse met while the items were aggregated.
    double UltimoAlmoxarifado = 0;

private:
    velta::rtl::Variant FSeqCategoriaEntrada;
    // The mapping fill is running: the tax-code checks wait.
    bool preenchendoGrade_ = false;
    bool restaurando_ = false;
    std::string produtoFiltrado_;
    void CriaCampos();
    void LigaCampos();
    void CriaGradesAuxiliares();
    void ConfiguraConsultasVinculos();
    // Field checks: `valida` may refuse (the value before goes back, the
    // error goes on); `muda` runs after an accepted value.
    void NaMudanca(velta::db::Dataset& d, const char* campo,
                   std::function<void(velta::db::Field&)> valida,
                   std::function<void(velta::db::Field&)> muda);
    // The warehouse and direct application of the current row (both
    // product change and refresh of every row).
    void DerivaAlmoxarifado(bool atualizacao);
    // The query of DerivaAlmoxarifado for the materials of `materiais` (a
    // condition on the material code: "= :CODIGO_MATERIAL" or a bound list),
    // one row per material and warehouse found, its code first.
    std::string SqlAlmoxarifado(bool atualizacao, const std::string& materiais,
                                velta::db::Params& p);
    // While every line is refreshed: the grid's materials, conversion units,
    // order kind and warehouses, read once (LeGrade) and looked up per line.
    velta::inbound::LeiturasGrade* leituras_ = nullptr;
    void LeGrade(velta::inbound::LeiturasGrade& l, const std::vector<std::string>& codigos);
    // "AND M.CODIGO_MATERIAL IN (...)" of the current occurrence report's
    // materials, when the category asks for a report and one is chosen.
    std::string RestricaoBoletim(velta::db::Params& p) const;
    // The material in use with its stock unit and the unit of the line
    // (`unidade` when a conversion unit of it, else the stock unit).
    std::optional<velta::inbound::MaterialLido> MaterialEmUso(const std::string& codigo,
                                                              const std::string& unidade,
                                                              bool comBoletim) const;
    void ValidaProdutoPara(velta::db::Field& f);
    void ValidaUnidadeMaterial(velta::db::Field& f);
    void FatorConversaoChange(velta::db::Field& f);
    void ValidaNotaRemessa(velta::db::Field& f);
    void ValidaCfopPara(velta::db::Field& f);
    void ValidaIcmsPara(velta::db::Field& f);
    void IcmsParaChange(velta::db::Field& f);
    void ValidaIpiPara(velta::db::Field& f);
    void IpiParaChange(velta::db::Field& f);
    void ValidaCofinsPara(velta::db::Field& f);
    void CofinsParaChange(velta::db::Field& f);
    void ContaContabilChange(velta::db::Field& f);
    void ObjetoCustoChange(velta::db::Field& f);
    void FornecedorTituloChange(velta::db::Field& f);
    bool ChecagemImpostos() const { return Confere && !preenchendoGrade_; }
    // The entry CFOPs a row may take (SQL text and its parameters).
    std::string ListaCfopEntrada(bool paraPesquisa, velta::db::Params& p);
    void ProporcionaFrete(bool naCarga);
    void AcrescentaTitulo(const velta::rtl::Variant& valor, const std::string& numero,
                          const velta::rtl::Variant& vencimento, const std::string& razao,
                          int aprovado);
    void AcrescentaCota(double conta, const std::string& contaDescricao, double objeto,
                        const std::string& objetoDescricao, velta::rtl::Currency valor);
    void CriaGrade();
    void ConfiguraConsultas();
    void Dispoe();
    // The entity issuing the document; false (after the box) when none.
    bool LeEmitente();
    virtual void LeDocumentosReferenciados(const velta::inbound::TNoXml& infCte);
    void PreencheNFe();
    void PreencheCTe();
    // The three automatic rules of the current line (NF-e and CT-e).
    void AplicaRegraIcms(bool retidoDoDocumento);
    void AplicaRegraIpi();
    void AplicaRegraPisCofins();
    std::string DescricaoEnquadramento() const;
    int Enquadramento() const;
    std::string TextoCategoria() const;
    // The text into the field when it is not empty.
    void Copia(const char* campo, const std::string& texto);

protected:
    // The previous-version import form is this form with its differences,
    // told by `versaoAnterior_`.
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo(velta::ui::Component* AOwner, const std::string& nome,
                                             bool versaoAnterior);
    const bool versaoAnterior_;
    // The fill-in hint: shown until the entry date and category are given.
    void AtualizaDica();
    // Under ImportacaoMultiCTe the text is raised; otherwise a box.
    void Recusa(const std::string& texto, const std::string& titulo, int botoes);
    // The previous-version form's check messages follow the document prefix.
    std::string Prefixo(const std::string& texto) const { return nNF + " - " + texto; }
    // One freight line of a CT-e: its description and value, looked up in the
    // category's CT-e parameters by that description.
    void PreencheLinhaCTe(int item, const std::string& descricao, velta::rtl::Currency valor);
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
