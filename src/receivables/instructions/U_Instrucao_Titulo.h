#pragma once

// TF_Instrucao_Titulo, "Instruções": collection instructions given to open
// receivable titles. The user chooses an instruction, searches titles, adds
// one instruction row per current or selected title to a working list (its
// date, complement and observation in the detail dialog, or the new species
// of a species change) and confirms the list: every row is written in one
// transaction, and species changes recompute the interest and fine of
// bank-origin titles.
//
// Return mode (devolucao, set by the goods-return wizard): the titles are the
// returned order's, the instruction is preset, the complement comes from the
// return and each confirmed row is linked to the return record; nothing is
// committed here (the return's owner does).

#include <memory>
#include <string>

#include "framework/forms/C_Form.h"
#include "logistics/returns/InstrucaoDevolucao.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/MemTable.h"
#include "platform/db/dataset/Query.h"
#include "platform/rtl/Currency.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"
#include "receivables/instructions/ContaCorrente.h"

class TF_Instrucao_Titulo_Detalhe;

class TF_Instrucao_Titulo : public TF_Single_Form, public IInstrucaoDevolucao {
    VELTA_UI_CLASS("TF_Instrucao_Titulo")
public:
    explicit TF_Instrucao_Titulo(velta::ui::Component* AOwner,
                                 std::string name = "F_Instrucao_Titulo");
    ~TF_Instrucao_Titulo() override;

    velta::ui::SpeedButton B_Confirmar{this, "B_Confirmar"};
    // ---- instruction and species
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Edit Edit_Instrucao{this, "Edit_Instrucao"};
    velta::ui::SpeedButton b_instrucao{this, "b_instrucao"};
    velta::ui::Label Lb_Instrucao{this, "Lb_Instrucao"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Edit Edit_Especie{this, "Edit_Especie"};
    velta::ui::SpeedButton b_especie{this, "b_especie"};
    velta::ui::Label Lb_Especie{this, "Lb_Especie"};
    velta::ui::Panel pnlMoraMulta{this, "pnlMoraMulta"};
    velta::ui::Label lblMoraDiaria{this, "lblMoraDiaria"};
    velta::ui::Label lblMoraDiariaValor{this, "lblMoraDiariaValor"};
    velta::ui::Label lblMulta{this, "lblMulta"};
    velta::ui::Label lblMultaValor{this, "lblMultaValor"};
    velta::ui::Panel pnlContaCorrente{this, "pnlContaCorrente"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Edit EdtEmpresaLocal{this, "EdtEmpresaLocal"};
    velta::ui::SpeedButton b_pesquisaEmpresaLocal{this, "b_pesquisaEmpresaLocal"};
    velta::ui::Label lblDescricaoEmpresaLocal{this, "lblDescricaoEmpresaLocal"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit EdtContaCorrente{this, "EdtContaCorrente"};
    velta::ui::SpeedButton b_pesquisaContaCorrente{this, "b_pesquisaContaCorrente"};
    velta::ui::Label lblDescricaoContaCorrente{this, "lblDescricaoContaCorrente"};
    velta::ui::Label lblDescricaoBanco{this, "lblDescricaoBanco"};
    velta::ui::Label lblDescricaoAgencia{this, "lblDescricaoAgencia"};
    // ---- search
    velta::ui::ComboBox ComboBox1{this, "ComboBox1"};  // field
    velta::ui::ComboBox ComboBox2{this, "ComboBox2"};  // operator
    velta::ui::Edit Word_Search{this, "Word_Search"};
    velta::ui::RadioGroup rgCaso{this, "rgCaso"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::DBLookupComboBox DBLookupComboBox1{this, "DBLookupComboBox1"};
    velta::ui::CheckBox cbPeriodo{this, "cbPeriodo"};
    velta::ui::DateEdit DateEdit1{this, "DateEdit1"};
    velta::ui::DateEdit DateEdit2{this, "DateEdit2"};
    velta::ui::RadioGroup rgData{this, "rgData"};  // "Vencimento" / "Emissão"
    velta::ui::CheckBox cbPastasFechadas{this, "cbPastasFechadas"};
    velta::ui::CheckBox cbEspecieTitulo{this, "cbEspecieTitulo"};
    velta::ui::Edit Edit_EspecieTitulo{this, "Edit_EspecieTitulo"};
    velta::ui::SpeedButton b_especieTitulo{this, "b_especieTitulo"};
    velta::ui::Label Lb_EspecieTitulo{this, "Lb_EspecieTitulo"};
    velta::ui::Button B_Pesquisar{this, "B_Pesquisar"};
    velta::ui::Button B_PesquisarIncluir{this, "B_PesquisarIncluir"};
    velta::ui::Button B_SelecionarTodos{this, "B_SelecionarTodos"};
    // ---- titles and working list
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Button B_Adiciona{this, "B_Adiciona"};
    velta::ui::Button B_Remove{this, "B_Remove"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Label lbTotal{this, "lbTotal"};

    velta::db::Query Q_Titulo{"Q_Titulo"};
    velta::db::DataSource DS_Titulo{&Q_Titulo, "DS_Titulo"};
    velta::db::Query Q_Empresa{"Q_Empresa"};
    velta::db::DataSource DS_Empresa{&Q_Empresa, "DS_Empresa"};
    velta::db::Query Q_Parametro{"Q_Parametro"};
    velta::db::Query Q_Parametros_Financeiro{"Q_Parametros_Financeiro"};
    velta::db::MemTable Q_Instrucao{"Q_Instrucao"};
    velta::db::DataSource DSQ_Instrucao{&Q_Instrucao, "DSQ_Instrucao"};

    bool devolucao = false;
    velta::rtl::Currency valor_total;
    std::string sql_anterior_titulo;
    std::string sql_apos_pesquisa;
    std::string sql_apos_pesquisa2;
    TContaCorrente contaCorrenteSelecionada;
    // The goods return of return mode.
    ContextoDevolucao* contexto = nullptr;

    void FormShow(velta::ui::Component* Sender) override;
    void FormCloseQuery(velta::ui::Component* Sender, bool& CanClose);
    void Edit_InstrucaoExit(velta::ui::Component* Sender);
    void b_instrucaoClick(velta::ui::Component* Sender);
    void B_PesquisarClick(velta::ui::Component* Sender);
    void B_PesquisarIncluirClick(velta::ui::Component* Sender);
    void B_SelecionarTodosClick(velta::ui::Component* Sender);
    void B_AdicionaClick(velta::ui::Component* Sender);
    void B_RemoveClick(velta::ui::Component* Sender);
    void B_ConfirmarClick(velta::ui::Component* Sender);
    void cbPeriodoClick(velta::ui::Component* Sender);
    void cbPastasFechadasClick(velta::ui::Component* Sender);
    void cbEspecieTituloClick(velta::ui::Component* Sender);
    // The refresh after a search or an addition.
    void Atualiza();
    // The title list reopened on `sql` (the working list's titles left out
    // when `exclui`), its parameters bound.
    void AbreTitulos(const std::string& sql, bool exclui);
    void OrdenaTitulos(const std::string& campo);

    // ---- species change (U_Instrucao_Titulo_Especie.cpp)
    void Edit_EspecieExit(velta::ui::Component* Sender);
    void b_especieClick(velta::ui::Component* Sender);
    void EdtEmpresaLocalExit(velta::ui::Component* Sender);
    void b_pesquisaEmpresaLocalClick(velta::ui::Component* Sender);
    void EdtContaCorrenteExit(velta::ui::Component* Sender);
    void b_pesquisaContaCorrenteClick(velta::ui::Component* Sender);
    // Whether the instruction code is a species change ("I").
    bool AlteracaoEspecie() const;
    // After a valid instruction code.
    void ConfiguraEspecie();
    void AtualizaMoraMulta();
    // True when a valid account is chosen; `pesquisa`: through the search.
    bool VerificaConta(bool pesquisa);
    void LimpaEspecie();

    // ---- IInstrucaoDevolucao
    void InstrucaoDevolucao(ContextoDevolucao& contexto, const std::string& sqlTitulos,
                            double pedido, double codigo, const std::string& descricao,
                            bool integral) override;

    TF_Instrucao_Titulo_Detalhe* Detalhe() const { return detalhe_; }

private:
    TF_Instrucao_Titulo_Detalhe* detalhe_ = nullptr;
    double pedido_devolucao_ = 0;
    bool saindo_instrucao_ = false;
    std::string sql_devolucao_;
    // The instruction row looked up; false (and the box) when it may not be
    // used.
    bool LeInstrucao(std::string& tipoComplemento, bool& complemento);
    void PreparaLinha(const std::string& tipoComplemento, bool complemento);
    void PreencheLinha(const std::string& data, const std::string& complemento,
                       const std::string& observacao, bool especie);
    std::string ComplementoRetorno();
    std::string BaseTitulos() const;
    void CriaListaTrabalho();
    void AtualizaTotal();
    void Reinicia();
    void ConfiguraTela();
};

extern TF_Instrucao_Titulo* F_Instrucao_Titulo;
