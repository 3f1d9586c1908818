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

#include <memory>
#include <string>

#include "framework/forms/C_DetailGrid5.h"
#include "framework/forms/NumEdit.h"
#include "inbound/xml_import/ImpostosItemXml.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::inbound {
class TDocumentoXml;
class TNoXml;
}  // namespace velta::inbound

// The XML document of the form: its lines, put there by the opener, and the
// parsed document once it is made active.
class TXMLDocumentoImportacao {
public:
    TXMLDocumentoImportacao();
    ~TXMLDocumentoImportacao();
    velta::rtl::TStringList XML;
    bool Active() const { return documento_ != nullptr; }
    // Parsing the lines (true) raises the parser's message; false drops the
    // parsed document.
    void SetActive(bool ativo);
    const velta::inbound::TDocumentoXml& Documento() const;
    std::string Texto() const;

private:
    std::unique_ptr<velta::inbound::TDocumentoXml> documento_;
    std::string texto_;
};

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

    // Lower panel: referenced documents, payable titles, cost distribution.
    velta::ui::Panel pnlVencimentos{this, "pnlVencimentos"};
    velta::ui::GroupBox grpDocReferenciados{this, "grpDocReferenciados"};
    velta::ui::KitGrid grdDocReferenciados{this, "grdDocReferenciados"};
    velta::ui::GridDBTableView viewDocReferenciados{this, "viewDocReferenciados"};
    velta::ui::Panel pnlDocNaoEncontrado{this, "pnlDocNaoEncontrado"};
    velta::ui::Panel pnlDocSaidaNaoAutorizado{this, "pnlDocSaidaNaoAutorizado"};
    velta::ui::GroupBox grpTituloPagar{this, "grpTituloPagar"};
    velta::ui::Panel pTituloPagar{this, "pTituloPagar"};
    velta::ui::GroupBox GBDistribuicao{this, "GBDistribuicao"};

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
    double nValotTotalNF = 0;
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
    void edt_CategoriaEntradaExit(velta::ui::Component* Sender);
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

private:
    velta::rtl::Variant FSeqCategoriaEntrada;
    void CriaCampos();
    void CriaGrade();
    void ConfiguraConsultas();
    void Dispoe();
    void AtualizaDica();
    // The entity issuing the document; false (after the box) when none.
    bool LeEmitente();
    void LeDocumentosReferenciados(const velta::inbound::TNoXml& infCte);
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
};

extern TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* F_Nota_Entrada_DE_PARA_Produtos_V3_Novo;
