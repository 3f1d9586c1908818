#pragma once

// TF_Fretes_CTRC_Titulo ("Informações para o Título"): the payable and
// receivable data of a freight bill's documents, asked before a print or a
// release for emission and kept in the freight-bill list's public fields.

#include "framework/search/C_Filter.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

class TF_Fretes_CTRC;

class TF_Fretes_CTRC_Titulo : public TFilter {
    VELTA_UI_CLASS("TF_Fretes_CTRC_Titulo")
public:
    explicit TF_Fretes_CTRC_Titulo(velta::ui::Component* AOwner);
    ~TF_Fretes_CTRC_Titulo() override;

    velta::ui::GroupBox gb_Pagar{this, "gb_Pagar"};
    velta::ui::Label lb_EmpenhoPagar{this, "lb_EmpenhoPagar"};
    velta::ui::Edit edt_EmpenhoPagar{this, "edt_EmpenhoPagar"};
    velta::ui::Label lb_ObjetoCusto{this, "lb_ObjetoCusto"};
    velta::ui::Edit edt_ObjetoCusto{this, "edt_ObjetoCusto"};
    velta::ui::Label lb_Observacao{this, "lb_Observacao"};
    velta::ui::Memo mmo_Observacao{this, "mmo_Observacao"};
    velta::ui::Label lb_VencimentoPagar{this, "lb_VencimentoPagar"};
    velta::ui::DateEdit dt_VencimentoPagar{this, "dt_VencimentoPagar"};

    velta::ui::GroupBox gb_Receber{this, "gb_Receber"};
    velta::ui::Label lb_EmpenhoReceber{this, "lb_EmpenhoReceber"};
    velta::ui::Edit edt_EmpenhoReceber{this, "edt_EmpenhoReceber"};
    velta::ui::Label lb_ObjetoCustoReceber{this, "lb_ObjetoCustoReceber"};
    velta::ui::Edit edt_ObjetoCustoReceber{this, "edt_ObjetoCustoReceber"};
    velta::ui::Label lb_EspecieCobranca{this, "lb_EspecieCobranca"};
    velta::ui::Edit edt_EspecieCobranca{this, "edt_EspecieCobranca"};
    velta::ui::Label lb_VencimentoReceber{this, "lb_VencimentoReceber"};
    velta::ui::DateEdit dt_VencimentoReceber{this, "dt_VencimentoReceber"};
    velta::ui::Label lb_ObservacaoReceber{this, "lb_ObservacaoReceber"};
    velta::ui::Memo mmo_ObservacaoReceber{this, "mmo_ObservacaoReceber"};

    // The description and search of each code field.
    velta::ui::Label lb_DescEmpenhoPagar{this, "lb_DescEmpenhoPagar"};
    velta::ui::SpeedButton b_EmpenhoPagar{this, "b_EmpenhoPagar"};
    velta::ui::Label lb_DescObjetoCusto{this, "lb_DescObjetoCusto"};
    velta::ui::SpeedButton b_ObjetoCusto{this, "b_ObjetoCusto"};
    velta::ui::Label lb_DescEmpenhoReceber{this, "lb_DescEmpenhoReceber"};
    velta::ui::SpeedButton b_EmpenhoReceber{this, "b_EmpenhoReceber"};
    velta::ui::Label lb_DescObjetoCustoReceber{this, "lb_DescObjetoCustoReceber"};
    velta::ui::SpeedButton b_ObjetoCustoReceber{this, "b_ObjetoCustoReceber"};
    velta::ui::Label lb_DescEspecieCobranca{this, "lb_DescEspecieCobranca"};
    velta::ui::SpeedButton b_EspecieCobranca{this, "b_EspecieCobranca"};

    int plano_contas_unificado = 0;
    // True while the opening runs the code fields' exits: a warning then
    // keeps no focus.
    bool abrindo = false;

    // The list whose bill and fields the dialog reads and writes.
    TF_Fretes_CTRC* lista = nullptr;
    bool coligada = false;
    bool terceiros = false;
    bool configuracao = false;

    void FormShow(velta::ui::Component* Sender);
    void B_OKClick(velta::ui::Component* Sender) override;
    void B_CancelaClick(velta::ui::Component* Sender) override;
    // A due date earlier than the server's clock warns and keeps the focus.
    void VencimentoExit(velta::ui::DateEdit& data);

    // One side of the titles: payable (true) or receivable.
    struct Lado {
        velta::ui::Edit* conta;
        velta::ui::Label* descricaoConta;
        velta::ui::SpeedButton* pesquisaConta;
        velta::ui::Edit* objeto;
        velta::ui::Label* descricaoObjeto;
        velta::ui::SpeedButton* pesquisaObjeto;
        bool objetoDaNatureza = false;  // the cargo nature gives this side's cost object
        double contaContabil = 0;       // the account row the account rule found
        int objetosDaConta = 0;         // its number of cost objects
    };
    Lado pagar{&edt_EmpenhoPagar, &lb_DescEmpenhoPagar, &b_EmpenhoPagar,
               &edt_ObjetoCusto,  &lb_DescObjetoCusto,  &b_ObjetoCusto};
    Lado receber{&edt_EmpenhoReceber,     &lb_DescEmpenhoReceber,     &b_EmpenhoReceber,
                 &edt_ObjetoCustoReceber, &lb_DescObjetoCustoReceber, &b_ObjetoCustoReceber};

    // Leaving a code field: its description, or the field and description
    // emptied for a code that does not exist; false then.
    bool ObjetoCustoExit(Lado& lado);
    void EspecieCobrancaExit();
    // Leaving an account field: its description, the account rule with the
    // unified chart, and the warnings of an inactive or non-financial account.
    void ContaExit(Lado& lado);
    // The account rule (verifica_conta_contabil) of a side for its account.
    void verifica_conta_contabil(Lado& lado, double codigo);
    void PesquisaObjetoCusto(Lado& lado);
    void PesquisaConta(Lado& lado);
    void PesquisaEspecieCobranca();

private:
    void MontaCamposCodigo();
    double Empresa() const;
};

extern TF_Fretes_CTRC_Titulo* F_Fretes_CTRC_Titulo;
