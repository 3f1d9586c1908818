#pragma once

// TF_Nota_Entrada_DE_PARA_Produtos ("Importação de XML"): the import of the
// oldest published layouts, NF-e 2.00 (nfeProc) and CT-e 1.04 (cteProc).
// The opener puts the document's text into XMLDocument1 and calls ExecutaWS
// (signature and the elements read checked, the parties read); showing the
// form loads header, titles and the CT-e's referenced documents; the first
// valid entry category fills one grid line per item (or freight component)
// from the supplier-item links and the category's DE-PARA tables; "Gravar"
// saves the inbound invoice with its items, mappings, orders and titles in
// one transaction.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/NumEdit.h"
#include "inbound/xml_import/DocumentoImportacao.h"
#include "inbound/xml_import/ImpostosItemXml.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::inbound {
class TNoXml;
struct LeiturasLegado;
class RelatorioDivergenciaXml;
}  // namespace velta::inbound

// What the XML source dialog hands the screen: the document kind chosen
// ("Tipo Documento": 0 NF-e, 1 CT-e), the typed access key, the company and
// the fiscal document server its HTTP client talks to. The screen writes the
// recipient's CNPJ (or CPF) back; a successful save clears the key.
struct TOrigemImportacaoXml {
    int TipoDocumento = 0;
    std::string ChaveAcesso;
    double codEmpresa = 0;
    // The server's address ("http(s)://host[:port]") and its Basic login.
    std::string Servidor, Usuario, Senha;
    std::string CNPJDestinatario;
};

class TF_Nota_Entrada_DE_PARA_Produtos : public TF_DetailGrid5 {
    VELTA_UI_CLASS("TF_Nota_Entrada_DE_PARA_Produtos")
public:
    explicit TF_Nota_Entrada_DE_PARA_Produtos(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_DE_PARA_Produtos() override;

    // Header panel.
    velta::ui::Panel Panel_Dados{this, "Panel_Dados"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label L_Documento{this, "L_Documento"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label L_Remetente{this, "L_Remetente"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label L_Valor{this, "L_Valor"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::KitDateEdit edt_DataEmi{this, "edt_DataEmi"};
    velta::ui::Label Lbl_DataEntrada{this, "Lbl_DataEntrada"};
    velta::ui::KitDateEdit edt_Data{this, "edt_Data"};
    velta::ui::Label Lbl_CategoriaEntrada{this, "Lbl_CategoriaEntrada"};
    TNumEdit edt_CategoriaEntrada{this, "edt_CategoriaEntrada"};
    velta::ui::Button b_Pesquisa{this, "b_Pesquisa"};
    velta::ui::Label lblCategoria{this, "lblCategoria"};
    velta::ui::Label lblOrdemCompra{this, "lblOrdemCompra"};
    velta::ui::Memo Memo_OrdemCompra{this, "Memo_OrdemCompra"};
    velta::ui::Button B_OrdemCompra{this, "B_OrdemCompra"};
    velta::ui::Button B_LimpaOC{this, "B_LimpaOC"};
    velta::ui::Button btnPreview{this, "btnPreview"};

    // Items of the document and of the linked purchase orders.
    velta::ui::PageControl pgcItens{this, "pgcItens"};
    velta::ui::TabSheet tsItensNota{this, "tsItensNota"};
    velta::ui::TabSheet tsItensCompra{this, "tsItensCompra"};
    velta::ui::KitGrid cxGrid1{this, "cxGrid1"};
    velta::ui::GridDBBandedTableView cxGrid1DBBandedTableView1{this, "cxGrid1DBBandedTableView1"};
    velta::ui::KitGrid grdItensCompra{this, "grdItensCompra"};
    velta::ui::GridDBTableView grdItensCompraView{this, "grdItensCompraView"};

    // Payable titles and the CT-e's referenced documents.
    velta::ui::GroupBox grpTitulos{this, "grpTitulos"};
    velta::ui::KitGrid cxGrid2{this, "cxGrid2"};
    velta::ui::GridDBTableView cxGrid2DBTableView1{this, "cxGrid2DBTableView1"};
    velta::ui::Button sbInserirTitulo{this, "sbInserirTitulo"};
    velta::ui::Button sbExcluirTitulo{this, "sbExcluirTitulo"};
    velta::ui::GroupBox grpDocReferenciados{this, "grpDocReferenciados"};
    velta::ui::KitGrid grdDocReferenciados{this, "grdDocReferenciados"};
    velta::ui::GridDBTableView viewDocReferenciados{this, "viewDocReferenciados"};

    TXMLDocumentoImportacao XMLDocument1;

    velta::db::MemTable RxMemoryData{"RxMemoryData"};
    velta::db::MemTable RxMemoryDataAux{"RxMemoryDataAux"};
    velta::db::MemTable RxMTitulos{"RxMTitulos"};
    velta::db::MemTable RxMemoryDocRelacionados{"RxMemoryDocRelacionados"};
    velta::db::DataSource DataSource{&RxMemoryData, "DataSource"};
    velta::db::DataSource Ds_Titulos{&RxMTitulos, "Ds_Titulos"};
    velta::db::DataSource DS_DocRelacionados{&RxMemoryDocRelacionados, "DS_DocRelacionados"};

    velta::db::Query q_CategoriaEntrada{"q_CategoriaEntrada"};
    velta::db::Query Q_ParametrosMateriais{"Q_ParametrosMateriais"};
    velta::db::Query Q_VerificaTransportadora{"Q_VerificaTransportadora"};
    velta::db::Query qryItensCompra{"qryItensCompra"};
    velta::db::DataSource DS_ItensCompra{&qryItensCompra, "DS_ItensCompra"};
    // The company's divergences of the day and their report, made the first
    // time it is asked for.
    velta::db::Query Q_Divergencia{"Q_Divergencia"};
    std::unique_ptr<velta::inbound::RelatorioDivergenciaXml> ppRDivergencia;

    // The source dialog (or what the unattended route gives in its place).
    TOrigemImportacaoXml* Origem = nullptr;

    // Set by ExecutaWS and FormShow.
    std::string CNPJEmitente, CNPJEmitenteCTe, CNPJTipoCTe;
    std::string ChaveAcessoNFe, DataEmissao, NumeroNota, Serie, Especie;
    std::string DespesasAcessorias, ValorTotal, Descontos, TotalProdutos, valorServico, ValorIPI,
        ValorFrete, SubstituicaoICMS;
    std::string PesoBruto, PesoLiquido, EspVol, PlacaTransporte, UFTransportadora, UF;
    std::string ModalidadeFrete;
    // The issuer's entity id as loaded (codFornec holds it until a save
    // replaces it by the supplier code); the supplier code the caller found.
    double codFornec = 0, codigo_fornecedor = 0;
    double IdEntidadeEmitente = 0;
    // The supplier code of the issuer's entity (0 when it is none): what the
    // payable titles carry.
    double FornecedorEmitente = 0;
    std::string NomeEmitente;
    // "NFe" or "CTe": the kind the screen was shown for.
    std::string TipoDocumentoImportacao;

    std::string ChaveNFe() const { return FChaveNFe; }
    void SetChaveNFe(const std::string& v) { FChaveNFe = v; }
    velta::rtl::Variant SeqCategoriaEntrada() const { return FSeqCategoriaEntrada; }
    void SetSeqCategoriaEntrada(const velta::rtl::Variant& v) { FSeqCategoriaEntrada = v; }
    double old_Categoria = 0;
    bool Confere = false;
    int contadorTitulos = 1;
    bool ordemCompraDireta = false;
    bool geraCustoMedio = false;
    // FormShow found the issuer: the screen may open.
    bool Carregado = false;
    // The working tax texts of the line being filled.
    velta::inbound::TImpostosLinha Impostos;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    // "&Imprimir Divergencias" (a hidden button; the form's Ins reaches it):
    // the report of the company's divergences of today.
    void B_NovoClick(velta::ui::Component* Sender) override;
    void ppRDivergenciaBeforePrint();
    void B_GravaClick(velta::ui::Component* Sender) override;
    void Grava() override {}

    // ---- Loading
    // Parses, checks and binds the document of the kind the source chose.
    void ExecutaWS();
    // The CT-e's service taker (infCte/ide/toma03): its CNPJ, and its role
    // in CNPJTipoCTe.
    std::string retornaCNPJTomador(const velta::inbound::TNoXml& infCte);
    // The screen's own entry: the file read as it stands, bound and shown.
    // False (after the reason) when it cannot open.
    bool CarregarXML(const std::string& caminho);

    // ---- Searches
    std::string pesquisaCodigo(int tipo);
    std::string abrePesquisa(const std::string& sql, const velta::db::Params& p);
    void ColunaBotaoClick(const std::string& campo);
    void FornecedorTituloButtonClick();
    void btnPreviewClick(velta::ui::Component* Sender);
    // F3 in a cell of the item grid: for an NF-e the search of the focused
    // column (the unit and the warehouse among them); for a CT-e only the
    // columns whose button has F3 as its shortcut search.
    void cxGrid1DBBandedTableView1EditKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                                              velta::ui::ShiftState Shift);

    // ---- Mapping by entry category
    void edt_CategoriaEntradaExit(velta::ui::Component* Sender);
    void b_PesquisaClick(velta::ui::Component* Sender);
    void buscaDeParaCategoria();
    void atualizaDadosMaterial();
    void AtualizaFatorConversao(const std::string& CodigoMaterial, const std::string& UnidadeDANFE);

    // ---- Purchase orders and titles
    void B_OrdemCompraClick(velta::ui::Component* Sender);
    void B_LimpaOCClick(velta::ui::Component* Sender);
    void atualizaItensCompra();
    std::vector<std::string> OrdensMemo() const;
    void geraTitulosAutomaticos();
    void sbInserirTituloClick(velta::ui::Component* Sender);
    void sbExcluirTituloClick(velta::ui::Component* Sender);

    // ---- Save
    void verificaOrdemCompraDireta();
    bool verificaAlmoxarifadoMaterial(double almoxarifado, double material);
    void validaUnidadeMedida(const std::string& unidade);
    void gravaParametrosCte();
    void gravaArquivoXml(double sequencial);
    void gravaDocumentosReferenciados(double sequencial);
    void atualizaDadosCustoMedioUnitario(double sequencial);

    // The first `n` characters of a text (a column's size).
    static std::string Corta(const std::string& texto, std::size_t n);

private:
    std::string FChaveNFe;
    velta::rtl::Variant FSeqCategoriaEntrada;
    bool restaurando_ = false;
    // While the category fills the grid: what it looks up, read once.
    velta::inbound::LeiturasLegado* leituras_ = nullptr;
    void LeLeituras(velta::inbound::LeiturasLegado& l);
    // Set while the CT-e titles come from the carrier's rule.
    bool titulosFixos_ = false;
    // The save's working state.
    double clienteNota_ = 0;
    double sequencialItem_ = 0;
    bool parametroCteGravado_ = false;
    std::string descricaoLinhaCte_;

    void CriaCampos();
    void CriaGrades();
    void Dispoe();
    void LigaCampos();
    velta::inbound::TNoXml Informacoes() const;
    bool LeEmitente();
    void CarregaTitulosNFe(const velta::inbound::TNoXml& info);
    void CarregaTitulosCTe(const velta::inbound::TNoXml& info);
    void CarregaDocumentosCTe(const velta::inbound::TNoXml& info);
    void AcrescentaTitulo(const velta::rtl::Variant& valor, const std::string& numero,
                          const velta::rtl::Variant& vencimento, const std::string& razao,
                          const velta::rtl::Variant& sequencial, int aprovado);
    void LeRegraTransportadora(double fornecedor, double categoria);
    void PreencheNFe();
    void PreencheCTe();
    std::string DeParaCfop(const std::string& cfop);
    std::string DeParaIcms(const std::string& cst);
    std::string DeParaIpi(const std::string& cst);
    std::string DeParaPisCofins(const std::string& cst);
    void CopiaValor(const char* campo, const std::string& texto);
    std::string TipoNaturezaEntrada();
    void NaMudanca(const char* campo, std::function<void(velta::db::Field&)> valida,
                   std::function<void(velta::db::Field&)> muda);
    void ValidaCfopPara(velta::db::Field& f);
    void ValidaIcmsPara(velta::db::Field& f);
    void ValidaIpiPara(velta::db::Field& f);
    void ValidaCofinsPara(velta::db::Field& f);
    void FornecedorTituloChange(velta::db::Field& f);
    // The save's checks before any write; false after the refusal's box.
    bool ValidaGravacao();
    bool ParteDaNota();
    void GravaCabecalho(double sequencial);
    void MantemProdutosFornecedor();
    void AgrupaItens();
    void GravaMapeamentos();
    void GravaItens(double sequencial);
    void GravaItem(double sequencial);
    void GravaDistribuicao(double sequencial, double item);
    void GravaOrdensEntregues(double sequencial);
    void GravaTitulos(double sequencial);
};

extern TF_Nota_Entrada_DE_PARA_Produtos* F_Nota_Entrada_DE_PARA_Produtos;
