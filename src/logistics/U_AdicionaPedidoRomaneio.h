#pragma once

// The load assembly the order list opens ("&Gerar Romaneio"): candidate
// orders on the left, the load in work on the right, arrows between them,
// the loading order and the release for expedition. Two variants with the
// same controls: TF_AdicionaPedidoRomaneio (base) and
// TF_AdicionaPedidoRomaneioCarregamento (by loading order), chosen by the
// company's `utiliza_ordem_carregamento`. The screen reads the order list
// through F_DigitacaoPedido while it works.

#include <string>
#include <vector>

#include "framework/forms/C_Form5.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

class TAdicionaPedidoRomaneio : public TF_Single_Form5 {
    VELTA_UI_CLASS("TAdicionaPedidoRomaneio")
public:
    TAdicionaPedidoRomaneio(velta::ui::Component* AOwner, std::string name, bool carregamento);

    const bool carregamento;

    velta::ui::SpeedButton b_Enviar{this, "b_Enviar"};
    velta::ui::SpeedButton b_Romaneio{this, "b_Romaneio"};
    velta::ui::GroupBox gbPedidos{this, "gbPedidos"};
    velta::ui::KitGrid DBGrid1{this, "DBGrid1"};
    velta::ui::GridDBTableView viewPedidos{this, "viewPedidos"};
    velta::ui::Panel pnlSetas{this, "pnlSetas"};
    velta::ui::KitButton b_Adiciona_Todos{this, "b_Adiciona_Todos"};
    velta::ui::KitButton b_Adiciona{this, "b_Adiciona"};
    velta::ui::KitButton b_Remove{this, "b_Remove"};
    velta::ui::KitButton b_Remove_Todos{this, "b_Remove_Todos"};
    velta::ui::GroupBox gbRomaneio{this, "gbRomaneio"};
    velta::ui::KitGrid DBGrid2{this, "DBGrid2"};
    velta::ui::GridDBTableView viewRomaneio{this, "viewRomaneio"};
    velta::ui::Panel pnlOrdem{this, "pnlOrdem"};
    velta::ui::KitButton b_Sobe{this, "b_Sobe"};
    velta::ui::KitButton b_Desce{this, "b_Desce"};
    velta::ui::Panel pnlRodape{this, "pnlRodape"};
    velta::ui::Label lblObservacoes{this, "lblObservacoes"};
    velta::ui::Edit Edit1{this, "Edit1"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Label Label5{this, "Label5"};
    // Filters of the candidates and the client name shown.
    velta::ui::Panel pnlFiltros{this, "pnlFiltros"};
    velta::ui::CheckBox CHK_FiltroData{this, "CHK_FiltroData"};
    velta::ui::KitDateEdit EDT_DataInicial{this, "EDT_DataInicial"};
    velta::ui::KitDateEdit EDT_DataFinal{this, "EDT_DataFinal"};
    velta::ui::Button B_Filtrar{this, "B_Filtrar"};
    velta::ui::CheckBox chkMeusPedidos{this, "chkMeusPedidos"};
    velta::ui::RadioGroup rdgNomeSocialRazaoSocial{this, "rdgNomeSocialRazaoSocial"};

    velta::db::Query Q_Pedidos{"Q_Pedidos"};
    velta::db::DataSource DS_Pedidos{&Q_Pedidos, "DS_Pedidos"};
    velta::db::Query Q_Pedido_Romaneio{"Q_Pedido_Romaneio"};
    velta::db::DataSource DS_Pedido_Romaneio{&Q_Pedido_Romaneio, "DS_Pedido_Romaneio"};

    // The screen's state (see the class comment).
    std::string sequencial_romaneio;
    int codigo_empresa = 0;
    std::string clausula_in;
    int ordem_carregamento = 0;
    int ordem = 1;
    int count = 0;
    std::vector<double> sequencialPedidosIncluir;
    bool existe_romaneio = false;
    std::string vFiltro_digitacao_pedido;
    bool FIsRegiao = false;
    bool FIsEquipe = false;
    // The candidate lists narrowed to the orders under key 2.
    bool filtrarPedidos = false;

    void FormShow(velta::ui::Component* Sender) override;
    void b_AdicionaClick(velta::ui::Component* Sender);
    void b_Adiciona_TodosClick(velta::ui::Component* Sender);
    void CHK_FiltroDataClick(velta::ui::Component* Sender);
    void B_FiltrarClick(velta::ui::Component* Sender);
    void chkMeusPedidosClick(velta::ui::Component* Sender);
    void rdgNomeSocialRazaoSocialClick(velta::ui::Component* Sender);
    // Orders a grid's query by the clicked column.
    void CliqueTitulo(velta::ui::GridTableView& view, velta::ui::GridColumn& Column);
    void FormResize(velta::ui::Component* Sender);
    // The arrows and the order buttons follow the current load order.
    void RomaneioLinhaAtual();
    void HabilitaBotoesRomaneio(double romaneio);
    void b_RemoveClick(velta::ui::Component* Sender);
    void b_Remove_TodosClick(velta::ui::Component* Sender);
    void b_SobeClick(velta::ui::Component* Sender);
    void b_DesceClick(velta::ui::Component* Sender);
    void b_EnviarClick(velta::ui::Component* Sender);
    void b_RomaneioClick(velta::ui::Component* Sender);
    void FormCloseQuery(velta::ui::Component* Sender, bool& CanClose);

    // Puts the team or region list (with or without the delivery period)
    // into the candidates; a later AbrePedidos keeps it.
    void CopiaTextoPedidos(bool filtroData);
    // Reopens the candidates for the order list's company, period and team or region.
    void AbrePedidos();
    // Reopens the load list for sequencial_romaneio and the company.
    void AbreRomaneio();
    void VerificaRomaneiosAbertos();
    bool ValidaRomaneioRoteirizado(double romaneio);
    // Starts a load from the current candidate; false when the action stops.
    bool CriaRomaneio();
    // Includes the queued orders (in runs of 1000); the number included.
    int IncluiPedidosRomaneio(int ordemCarregamento);
    velta::rtl::Variant ObjetoCustoPedido(double pedido);
    void AtualizaOrdemCarregamento(double pedido, double numero);
    int MaiorOrdemCarregamento();
    // The load's orders numbered 1..n in the load list's order (or by the
    // list's own POSICAO).
    void RenumeraPelaLista(bool posicao = false);
    void CalculaPeso();
    void SemRomaneio();

    // Puts one order into the load directly (">>" into a load in work).
    void ColocaNoRomaneio(double pedido, int numero, double romaneio);
    // Candidate and load orders in list order.
    std::vector<double> PedidosDaLista(velta::db::Query& q);

    // The candidate-list SQL as prepared when the screen was shown.
    std::string FSQLRomaneio;

private:
    bool MarchantCandidato();
    void Fila(double pedido);
    int Inclui(const std::vector<double>& pedidos, int ordemCarregamento);
    void Termina();
    // Moves the current load order one place by the package's procedure
    // (ADIANTA_ or RETARDA_ORDEM_CARREGAMENTO) and finds it again.
    void MoveOrdemCarregamento(const char* procedimento);
};

class TF_AdicionaPedidoRomaneio : public TAdicionaPedidoRomaneio {
    VELTA_UI_CLASS("TF_AdicionaPedidoRomaneio")
public:
    explicit TF_AdicionaPedidoRomaneio(velta::ui::Component* AOwner);
};

class TF_AdicionaPedidoRomaneioCarregamento : public TAdicionaPedidoRomaneio {
    VELTA_UI_CLASS("TF_AdicionaPedidoRomaneioCarregamento")
public:
    explicit TF_AdicionaPedidoRomaneioCarregamento(velta::ui::Component* AOwner);
};

extern TF_AdicionaPedidoRomaneio* F_AdicionaPedidoRomaneio;
extern TF_AdicionaPedidoRomaneioCarregamento* F_AdicionaPedidoRomaneioCarregamento;

// The load picker ("Selecione o Romaneio").
class TF_DigitacaoPedidoSelecionaRomaneio : public TF_Single_Form5 {
    VELTA_UI_CLASS("TF_DigitacaoPedidoSelecionaRomaneio")
public:
    explicit TF_DigitacaoPedidoSelecionaRomaneio(velta::ui::Component* AOwner);

    velta::ui::Label Label1{this, "Label1"};
    velta::ui::KitSpinEdit NumEdit1{this, "NumEdit1"};
    velta::ui::SpeedButton SpeedButton1{this, "SpeedButton1"};
    velta::ui::SpeedButton SpeedButton3{this, "SpeedButton3"};
    std::string vFiltroDigitacaoPedido = "R";
    bool cancela = true;

    void B_SairClick(velta::ui::Component* Sender) override;
    // Looks the load up in the list of the dialog's kind.
    void SpeedButton1Click(velta::ui::Component* Sender);
    void SpeedButton3Click(velta::ui::Component* Sender);
    // The loads of the dialog's kind (sales team or region), without seal,
    // at most 90 days old.
    std::string SqlRomaneios(bool umRomaneio) const;
};

extern TF_DigitacaoPedidoSelecionaRomaneio* F_DigitacaoPedidoSelecionaRomaneio;
