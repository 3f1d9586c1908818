#pragma once

// TF_Faturamento_Nota_Saida ("Detalhes Nota Fiscal"): one outbound invoice of
// the load being billed, completed or corrected by hand: header, transport,
// items, discounts, tax lines, totals and receivable titles. Its main table
// is the invoice list of the invoiced-notes screen, whose data source every
// header control shows; the screen creates the dialog with itself and opens
// it to add, modify or delete a note.

#include <functional>
#include <string>

#include "framework/forms/C_DetailGrid2.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Faturada;
class TF_Faturamento_Nota_Saida_Item;
class ITitulosNotaSaida;

class TF_Faturamento_Nota_Saida : public TF_DetailGrid2 {
    VELTA_UI_CLASS("TF_Faturamento_Nota_Saida")
public:
    explicit TF_Faturamento_Nota_Saida(velta::ui::Component* AOwner);
    ~TF_Faturamento_Nota_Saida() override;

    // Header.
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::DBEdit DBEdit_Nota{this, "DBEdit_Nota"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::DBEdit DBEdit_Especie{this, "DBEdit_Especie"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::DBEdit DBEdit_Serie{this, "DBEdit_Serie"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::DBEdit DBEdit_Pedido{this, "DBEdit_Pedido"};
    velta::ui::SpeedButton b_pedido{this, "b_pedido"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBEdit DBEdit_Cliente{this, "DBEdit_Cliente"};
    velta::ui::SpeedButton b_cliente{this, "b_cliente"};
    velta::ui::DBEdit DBEdit_RazaoSocial{this, "DBEdit_RazaoSocial"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::DBEdit DBEdit_Categoria{this, "DBEdit_Categoria"};
    velta::ui::SpeedButton b_categoria{this, "b_categoria"};
    velta::ui::DBEdit DBEdit_DescricaoCategoria{this, "DBEdit_DescricaoCategoria"};
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBDateEdit DBDateEdit_Emissao{this, "DBDateEdit_Emissao"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBDateEdit DBDateEdit_Saida{this, "DBDateEdit_Saida"};
    velta::ui::Label lblSelo{this, "lblSelo"};
    velta::ui::DBEdit DBEdit_SeloNumero{this, "DBEdit_SeloNumero"};
    velta::ui::DBEdit DBEdit_SeloDigito{this, "DBEdit_SeloDigito"};
    velta::ui::Label lblSerieSelo{this, "lblSerieSelo"};
    velta::ui::DBEdit DBEdit_SeloSerie{this, "DBEdit_SeloSerie"};

    velta::ui::PageControl PageControl1{this, "PageControl1"};
    velta::ui::TabSheet TabItens{this, "TabItens"};
    velta::ui::TabSheet TabTransporte{this, "TabTransporte"};
    velta::ui::TabSheet TabValores{this, "TabValores"};
    velta::ui::TabSheet TabTitulos{this, "TabTitulos"};

    // Itens.
    velta::ui::Panel Panel_Itens{this, "Panel_Itens"};
    velta::ui::Button B_Adiciona{this, "B_Adiciona"};
    velta::ui::Button B_Modifica{this, "B_Modifica"};
    velta::ui::Button B_Exclui{this, "B_Exclui"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::GroupBox GroupBox_Volumes{this, "GroupBox_Volumes"};
    velta::ui::Label Label9{this, "Label9"};
    velta::ui::DBEdit DBEdit_EspecieVolumes{this, "DBEdit_EspecieVolumes"};
    velta::ui::Label Label10{this, "Label10"};
    velta::ui::DBEdit DBEdit_QuantidadeVolumes{this, "DBEdit_QuantidadeVolumes"};
    velta::ui::Label Label11{this, "Label11"};
    velta::ui::DBEdit DBEdit_Marca{this, "DBEdit_Marca"};
    velta::ui::Label Label12{this, "Label12"};
    velta::ui::DBEdit DBEdit_PesoLiquido{this, "DBEdit_PesoLiquido"};
    velta::ui::Label Label13{this, "Label13"};
    velta::ui::DBEdit DBEdit_PesoBruto{this, "DBEdit_PesoBruto"};
    velta::ui::Label Label14{this, "Label14"};
    velta::ui::DBEdit DBEdit_TotalProdutos{this, "DBEdit_TotalProdutos"};
    velta::ui::DBMemo DBMemo_ObservacoesCorpo{this, "DBMemo_ObservacoesCorpo"};

    // Transporte.
    velta::ui::Label Label15{this, "Label15"};
    velta::ui::DBEdit DBEdit_Transportadora{this, "DBEdit_Transportadora"};
    velta::ui::SpeedButton b_transportadora{this, "b_transportadora"};
    velta::ui::DBEdit DBEdit_RazaoTransportadora{this, "DBEdit_RazaoTransportadora"};
    velta::ui::Label Label16{this, "Label16"};
    velta::ui::DBEdit DBEdit_Frete{this, "DBEdit_Frete"};
    velta::ui::Label Label17{this, "Label17"};
    velta::ui::DBEdit DBEdit_AliquotaFrete{this, "DBEdit_AliquotaFrete"};
    velta::ui::DBRadioGroup DBRadioGroup_TipoFrete{this, "DBRadioGroup_TipoFrete"};

    // Valores.
    velta::ui::GroupBox GroupBox_Totais{this, "GroupBox_Totais"};
    velta::ui::Label Label18{this, "Label18"};
    velta::ui::DBText DBText_Produtos{this, "DBText_Produtos"};
    velta::ui::Label Label19{this, "Label19"};
    velta::ui::DBText DBText_Descontos{this, "DBText_Descontos"};
    velta::ui::Label Label20{this, "Label20"};
    velta::ui::DBText DBText_Total{this, "DBText_Total"};
    velta::ui::GroupBox GroupBox_Descontos{this, "GroupBox_Descontos"};
    velta::ui::Panel Panel_Descontos{this, "Panel_Descontos"};
    velta::ui::Button B_AdicionaDesconto{this, "B_AdicionaDesconto"};
    velta::ui::Button B_ModificaDesconto{this, "B_ModificaDesconto"};
    velta::ui::Button B_ExcluiDesconto{this, "B_ExcluiDesconto"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::GroupBox GroupBox_Tributacao{this, "GroupBox_Tributacao"};
    velta::ui::Button b_gerar{this, "b_gerar"};
    velta::ui::Label Label21{this, "Label21"};
    velta::ui::DBEdit DBEdit_Natureza{this, "DBEdit_Natureza"};
    velta::ui::DBEdit DBEdit_DescricaoNatureza{this, "DBEdit_DescricaoNatureza"};
    velta::ui::DBGrid DBGrid3{this, "DBGrid3"};
    velta::ui::DBMemo DBMemo_Observacoes{this, "DBMemo_Observacoes"};

    // Títulos.
    velta::ui::Label Label22{this, "Label22"};
    velta::ui::CurrencyEdit Edit1{this, "Edit1"};
    velta::ui::SpeedButton b_especie{this, "b_especie"};
    velta::ui::Label Label24{this, "Label24"};
    velta::ui::Label Label23{this, "Label23"};
    velta::ui::CurrencyEdit Edit2{this, "Edit2"};
    velta::ui::SpeedButton b_agente{this, "b_agente"};
    velta::ui::Label Label25{this, "Label25"};
    velta::ui::Label Label26{this, "Label26"};
    velta::ui::Edit Edit3{this, "Edit3"};
    velta::ui::SpeedButton b_condicao{this, "b_condicao"};
    velta::ui::Label Label27{this, "Label27"};
    velta::ui::Panel Panel_Titulos{this, "Panel_Titulos"};
    velta::ui::Button b_GerarTitulo{this, "b_GerarTitulo"};
    velta::ui::Button b_adicionartitulo{this, "b_adicionartitulo"};
    velta::ui::Button b_modificartitulo{this, "b_modificartitulo"};
    velta::ui::DBGrid DBGrid4{this, "DBGrid4"};

    // Lists of the invoice.
    velta::db::Query Q_Item_Saida{"Q_Item_Saida"};
    velta::db::UpdateSQL Upd_Item_Saida{"Upd_Item_Saida"};
    velta::db::DataSource DS_Item_Saida{&Q_Item_Saida, "DS_Item_Saida"};
    velta::db::Query Q_Item_Saida_MetodoC{"Q_Item_Saida_MetodoC"};
    velta::db::Query Q_Desconto_Nota{"Q_Desconto_Nota"};
    velta::db::UpdateSQL Upd_Desconto_Nota{"Upd_Desconto_Nota"};
    velta::db::DataSource DS_Desconto_Nota{&Q_Desconto_Nota, "DS_Desconto_Nota"};
    velta::db::Query Q_Total_Desconto{"Q_Total_Desconto"};
    velta::db::Query Q_Tributacao_Saida{"Q_Tributacao_Saida"};
    velta::db::DataSource DS_Tributacao_Saida{&Q_Tributacao_Saida, "DS_Tributacao_Saida"};
    velta::db::Query Q_Totais{"Q_Totais"};
    velta::db::Query Q_Totais_MetodoC{"Q_Totais_MetodoC"};
    velta::db::DataSource DS_Totais{&Q_Totais, "DS_Totais"};
    velta::db::Query Q_Titulos{"Q_Titulos"};
    velta::db::Query Q_Titulos_MetodoC{"Q_Titulos_MetodoC"};
    velta::db::DataSource DS_Titulos{&Q_Titulos, "DS_Titulos"};
    velta::db::Query Q_ValidaPedido{"Q_ValidaPedido"};

    // Public fields.
    double item_saida = 0;
    std::string Log_Velta;
    std::string numero_pedido;
    int plano_contas_unificado = 0;

    void FormCreate(velta::ui::Component* Sender) override;
    void FormShow(velta::ui::Component* Sender) override;
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action) override;
    void DesabilitaAlteracoes();

    // Header.
    void b_pedidoClick(velta::ui::Component* Sender);
    void PedidoExit(velta::ui::Component* Sender);
    void b_clienteClick(velta::ui::Component* Sender);
    void ClienteExit(velta::ui::Component* Sender);
    bool ClienteBloqueado(const velta::rtl::Variant& cliente);
    void b_categoriaClick(velta::ui::Component* Sender);
    void CategoriaExit(velta::ui::Component* Sender);
    void b_transportadoraClick(velta::ui::Component* Sender);
    void TransportadoraExit(velta::ui::Component* Sender);

    // Items and discounts.
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_ModificaClick(velta::ui::Component* Sender);
    void B_ExcluiClick(velta::ui::Component* Sender);
    void B_AdicionaDescontoClick(velta::ui::Component* Sender);
    void B_ModificaDescontoClick(velta::ui::Component* Sender);
    void B_ExcluiDescontoClick(velta::ui::Component* Sender);
    // Method B: the invoice's weights again in the database, the list again.
    void RecalculaPesoB();

    // Totals and tax lines.
    void Atualiza_Totais();
    void b_gerarClick(velta::ui::Component* Sender);

    // Títulos.
    void AbreTitulos();
    void Edit1Exit(velta::ui::Component* Sender);
    void Edit2Exit(velta::ui::Component* Sender);
    void Edit3Exit(velta::ui::Component* Sender);
    void b_especieClick(velta::ui::Component* Sender);
    void b_agenteClick(velta::ui::Component* Sender);
    void b_condicaoClick(velta::ui::Component* Sender);
    void b_GerarTituloClick(velta::ui::Component* Sender);
    // The checks of "Adicionar Títulos" before the title screens: false when
    // a check refused.
    bool VerificaTitulo();
    // "Adiciona&r Títulos": a new title of the invoice in the title detail.
    void b_adicionartituloClick(velta::ui::Component* Sender);
    // "&Modificar Títu&los" (and the title grid's double click): the current
    // title in the title detail.
    void b_modificartituloClick(velta::ui::Component* Sender);

    // The invoice row of the invoiced-notes screen, and the screen.
    velta::db::Query& Nota() const;
    TF_Nota_Faturada* Tela() const;
    // The line of business of the invoice's company is FRIG or SOAP.
    bool FrigOuSoap() const;
    // The billing method (calculo_faturamento).
    std::string Metodo() const;
    // The console's load: key, company, and whether it is a marchant load.
    double Romaneio() const;
    double EmpresaRomaneio() const;
    bool CargaMarchant() const;

private:
    void Desenho();
    void DesenhoSql();
    void LigaEventos();
    // The invoice row saved and put back into edit when it is being edited.
    void GravaNota();
    // The title list created for `acao`, released afterwards, and the
    // invoice's titles listed again (also when an error escapes).
    void EditaTitulo(const std::function<void(ITitulosNotaSaida&)>& acao);
    // The audit text of an item action.
    void AuditoriaItem(const std::string& acao, const std::string& tipo);
    void Q_Item_SaidaAfterInsert();
    void Q_Item_SaidaBeforePost();
    void Q_Desconto_NotaAfterInsert();
    void Q_Desconto_NotaBeforePost();
    // A discount row written at once; a failure drops the cached change.
    void GravaDesconto();
    double sequencialNota() const;
    std::string ramo_;
    TF_Nota_Faturada* tela_ = nullptr;
    // The design-time texts of the lists whose text the line of business
    // replaces.
    std::string textoItens_, textoTitulos_, textoTotais_;
};

extern TF_Faturamento_Nota_Saida* F_Faturamento_Nota_Saida;
