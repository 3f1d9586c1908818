#pragma once

// TF_Nota_Entrada_Detalhe_Titulos_Compensacao ("Adicionar Títulos a
// Receber"): the open receivables of the supplier as a client not yet
// offset against the invoice; "&OK" records the marked ones against the
// invoice (VELTA_MAT.NOTA_ENTRADA_COMPENSACAO, without a payable title until
// the invoice has one) and leaves them in key list 3.

#include "framework/forms/C_Form.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Nota_Entrada_Detalhe_Titulos_Compensacao : public TF_Single_Form {
    VELTA_UI_CLASS("TF_Nota_Entrada_Detalhe_Titulos_Compensacao")
public:
    explicit TF_Nota_Entrada_Detalhe_Titulos_Compensacao(velta::ui::Component* AOwner);
    ~TF_Nota_Entrada_Detalhe_Titulos_Compensacao() override;

    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::SpeedButton btnAdiciona{this, "btnAdiciona"};
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Button b_DesmarcarTodos{this, "b_DesmarcarTodos"};
    velta::ui::Button b_MarcarTodos{this, "b_MarcarTodos"};
    velta::ui::Button b_InverterSelecao{this, "b_InverterSelecao"};
    velta::db::Query Q_Titulo_Compensacao{"Q_Titulo_Compensacao"};
    velta::db::UpdateSQL Upd_Titulo_Compensacao{"Upd_Titulo_Compensacao"};
    velta::db::DataSource DS_Titulo_Compensacao{&Q_Titulo_Compensacao, "DS_Titulo_Compensacao"};
    velta::ui::DBGrid view_Titulo{this, "view_Titulo"};

    velta::rtl::Variant vSequencialNotaEntrada;
    bool InseriuCompensacao = false;

    // The client's open receivables in the currency and company given (0:
    // any); true when there is one.
    bool Abre(const velta::rtl::Variant& cliente, const velta::rtl::Variant& empresa,
              const velta::rtl::Variant& moeda);
    void FormShow(velta::ui::Component* Sender) override;
    void btnAdicionaClick(velta::ui::Component* Sender);
    void B_SairClick(velta::ui::Component* Sender) override;
    void b_MarcarTodosClick(velta::ui::Component* Sender);
    void b_DesmarcarTodosClick(velta::ui::Component* Sender);
    void b_InverterSelecaoClick(velta::ui::Component* Sender);
    void marcaSelecao(int valor);
    void inverteSelecao();
    int quantidadeSelecionados();

private:
    // Runs `acao` on each row the grid shows, keeping the current row.
    template <typename F>
    void PorLinha(F acao);
};

extern TF_Nota_Entrada_Detalhe_Titulos_Compensacao* F_Nota_Entrada_Detalhe_Titulos_Compensacao;
