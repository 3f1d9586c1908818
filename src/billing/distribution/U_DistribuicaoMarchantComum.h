#pragma once

// What the two marchant distribution screens ("Distribuição") share: the
// order of the console's current load, the client, payment condition and
// distribution fields, the list of what remains to be distributed, the
// current header of a client (VELTA_VEN.DISTRIBUICAO_MARCHANT) and its lines
// (VELTA_VEN.DISTRIBUICAO_MARCHANT_ITEM), each written through its own
// update object with cached updates; the line buttons, the undo of one
// distribution, the leaving checks and the closing of a pending header.
// TF_DistribuicaoMarchant distributes by quantity, TF_DistribuicaoMarchantPeso
// also by weight with a collection species per header.

#include <optional>
#include <string>

#include "framework/forms/C_Form.h"
#include "framework/global/DataBaseAccess.h"
#include "platform/db/dataset/DataSource.h"
#include "platform/db/dataset/Query.h"
#include "platform/db/dataset/UpdateSQL.h"
#include "platform/ui/Backend.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/StdCtrls.h"

class TF_DetailGrid2;
namespace velta::ui {
class DBEdit;
}

class TDistribuicaoMarchantComum : public TF_Single_Form {
    VELTA_UI_CLASS("TDistribuicaoMarchantComum")
public:
    TDistribuicaoMarchantComum(velta::ui::Component* AOwner, std::string name);

    velta::ui::SpeedButton b_desfaz{this, "b_desfaz"};
    // The order's panel.
    velta::ui::Panel Panel1{this, "Panel1"};
    velta::ui::Label Label1{this, "Label1"};
    velta::ui::Label Label_Pedido{this, "Label_Pedido"};
    velta::ui::Label Label2{this, "Label2"};
    velta::ui::Label Label_Agente{this, "Label_Agente"};
    velta::ui::Label Label3{this, "Label3"};
    velta::ui::Label Label_CondicaoPedido{this, "Label_CondicaoPedido"};
    // The entry fields.
    velta::ui::Panel Panel2{this, "Panel2"};
    velta::ui::Label Label4{this, "Label4"};
    velta::ui::Edit Edit_Cliente{this, "Edit_Cliente"};
    velta::ui::SpeedButton b_cliente{this, "b_cliente"};
    velta::ui::Label Label_Cliente{this, "Label_Cliente"};
    velta::ui::Label Label5{this, "Label5"};
    velta::ui::Edit Edit_Condicao{this, "Edit_Condicao"};
    velta::ui::SpeedButton b_Condicao{this, "b_Condicao"};
    velta::ui::Label Label_Condicao{this, "Label_Condicao"};
    velta::ui::Label Label6{this, "Label6"};
    velta::ui::Edit Edit_Distribuicao{this, "Edit_Distribuicao"};
    velta::ui::SpeedButton b_distribuicao{this, "b_distribuicao"};
    velta::ui::SpeedButton b_executa{this, "b_executa"};
    // "A Distribuir" and "Distribuição".
    velta::ui::Label Label7{this, "Label7"};
    velta::ui::DBGrid DBGrid1{this, "DBGrid1"};
    velta::ui::Panel Panel3{this, "Panel3"};
    velta::ui::Button b_adiciona{this, "b_adiciona"};
    velta::ui::Button b_modifica{this, "b_modifica"};
    velta::ui::Button b_exclui{this, "b_exclui"};
    velta::ui::Label Label8{this, "Label8"};
    velta::ui::DBGrid DBGrid2{this, "DBGrid2"};

    velta::db::Query Q_Pedido{"Q_Pedido"};
    velta::db::Query Q_Produto{"Q_Produto"};
    velta::db::DataSource DS_Produto{&Q_Produto, "DS_Produto"};
    velta::db::Query Q_Distribuicao{"Q_Distribuicao"};
    velta::db::UpdateSQL Upd_Distribuicao{"Upd_Distribuicao"};
    velta::db::Query Q_ItemDistribuicao{"Q_ItemDistribuicao"};
    velta::db::UpdateSQL Upd_ItemDistribuicao{"Upd_ItemDistribuicao"};
    velta::db::DataSource DS_ItemDistribuicao{&Q_ItemDistribuicao, "DS_ItemDistribuicao"};

    // The quantity the line being edited had before (0 for a new line).
    double quantidade = 0;
    // The payment condition chosen on screen (its sequence number).
    double sequencial_condicao = 0;
    // The key of the current header.
    double sequencial_distribuicao = 0;

    void FormShow(velta::ui::Component* Sender);
    void FormClose(velta::ui::Component* Sender, velta::ui::CloseAction& Action);
    void FormKeyDown(velta::ui::Component* Sender, velta::ui::Word& Key,
                     velta::ui::ShiftState Shift);
    // Leaving: asks when products remain, then deletes the headers left
    // without lines.
    void B_SairClick(velta::ui::Component* Sender) override;
    virtual void b_executaClick(velta::ui::Component* Sender);
    void b_desfazClick(velta::ui::Component* Sender);
    virtual void b_adicionaClick(velta::ui::Component* Sender);
    void b_modificaClick(velta::ui::Component* Sender);
    void b_excluiClick(velta::ui::Component* Sender);
    void DBGrid2DblClick(velta::ui::Component* Sender);
    virtual void Q_ItemDistribuicaoAfterInsert(velta::db::Dataset& DataSet);
    // A line of quantity 0 or less is refused.
    void Q_ItemDistribuicaoBeforePost(velta::db::Dataset& DataSet);

    // Saves the current header of the client (a new one when it has none).
    virtual void Grava() = 0;
    // The client typed or chosen: checked against the clients the variant
    // allows and its header looked up.
    virtual void Edit_ClienteExit(velta::ui::Component* Sender) = 0;
    // The search of the clients the variant allows.
    void b_clienteClick(velta::ui::Component* Sender);
    // Drops the header's cached changes and reopens it.
    void Cancela();
    // Reopens the remaining list of the order.
    void Atualiza();
    // Without `saindo`: a header `chave` without lines is reported and the
    // action aborted. With it: the order's headers without lines are
    // reported and deleted.
    void ValidaDistribuicaoSemItens(bool saindo, double chave);

    // The order being distributed (the first of the load), its own client
    // and agent; 0 without one.
    double Pedido() const;
    double ClientePedido() const;
    double Representante() const;
    double Cliente() const;
    double Distribuicao() const;
    // SEQUENCIAL_PEDIDO: the order, for the searches over the remaining list.
    velta::db::Params ParametroPedido() const;
    // The search dialog (word search, first on column `colunaInicial`) over
    // `sql` with its parameters `parametros` bound; column `coluna` of the
    // chosen row, Null on cancel. The texts' own ":wordsearch" lets every row
    // through: the dialog searches by the column the person chooses.
    static velta::rtl::Variant Pesquisa(const std::string& sql, int coluna,
                                        velta::db::Params parametros = {}, int colunaInicial = 1);
    // The load of the console's current row.
    static double RomaneioConsole();

protected:
    // The payment condition of a code: its sequence, description and whether
    // the client's situation allows it.
    struct Condicao {
        double sequencial = 0;
        std::string descricao;
        bool permitida = false;
    };
    std::optional<Condicao> BuscaCondicao(const std::string& codigo, double cliente) const;
    // The sequence number of the condition code; raises when no condition
    // has that code (the header cannot be written without one).
    double SequencialCondicao(const std::string& codigo) const;
    // Reopens the header for (key, client, order) and the lines of a key.
    void AbreDistribuicao(double chave, double cliente, double pedido);
    void AbreItensDistribuicao(double chave);
    // The header post, its cached update applied and committed, in one
    // transaction; then the header reopened for its key.
    void GravaCabecalho();
    // The line dialog of the variant, in insert or edit mode, or the delete
    // of the current line.
    virtual TF_DetailGrid2& Dialogo() = 0;
    // The text shown when the refresh has no client.
    virtual std::string TextoSemCliente() const = 0;
    // The control that takes the focus when a header has no lines.
    virtual velta::ui::WinControl& FocoSemItens();
    void Mensagem(const std::string& texto, velta::ui::MsgDlgType tipo);
    // The header update objects' insert and update texts; by weight also the
    // species and the line's weight.
    void MontaAtualizacoes(bool porPeso);
    // The search of the conditions the client's situation allows.
    velta::rtl::Variant PesquisaCondicao();
    // The client's header in the order, with its condition's code.
    std::optional<velta::framework::Row> CabecalhoDoCliente(double cliente) const;
    // Shows the condition a header row names (code, description, sequence).
    void MostraCondicao(const velta::framework::Row& cabecalho);
    // Looks the code up for the client on screen and shows what it finds;
    // false when no condition has that code or the client may not use it.
    bool AplicaCondicao(const std::string& codigo);
    // Puts the client and the condition in the open header; gives its key.
    double PreencheCabecalho(const std::string& condicao, double cliente);
    // Saves the header and finds the current line again; false without one.
    bool GravaComLinhaAtual();
    // A column of a grid: field, title, width, display format.
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
        const char* formato;
    };
    static void Colunas(velta::ui::DBGrid& grade, std::initializer_list<Coluna> colunas);
    // F3 in a code field clicks its search button.
    static velta::ui::KeyEvent F3(velta::ui::SpeedButton& busca);
    void SemCliente(const std::string& texto);
    // The FROM and WHERE of the clients (C: VELTA_FIN.CLIENTE, E: its
    // entity) the variant allows, not blocked, its parameters added to
    // `parametros`; and the tag of its texts.
    virtual std::string ClientesPermitidos(velta::db::Params& parametros) const = 0;
    virtual std::string Marca() const = 0;
    // A new header of the order, its key drawn from the sequence.
    void NovoCabecalho(double cliente);
    // The variant's line dialog, owned by the form, in its global instance.
    template <class D>
    void CriaDialogo(D*& dialogo, D*& global) {
        dialogo = velta::ui::Create<D>(this);
        global = dialogo;
    }
    template <class D>
    void LiberaDialogo(D*& dialogo, D*& global) {
        if (global == dialogo)
            global = nullptr;
        velta::ui::Free(dialogo);
        dialogo = nullptr;
    }

private:
    void MontaTela();
};

// The remaining lists of the distribution screens (parameter
// SEQUENCIAL_PEDIDO; with `porCodigo` also CODIGO_PRODUTO).
namespace distribuicao_marchant {

// What remains per product: the order's plain items by `quantidadeItem`
// (QUANTIDADE_FATURAR or QUANTIDADE), composite items as their components
// (item QUANTIDADE times the component's quantity), less what the order's
// headers already hold; the highest unit price. Columns SEQUENCIAL_PRODUTO,
// CODIGO_PRODUTO, DESCRICAO, CODIGO_UNIDADE_MEDIDA, PESO_BRUTO, QUANTIDADE,
// VALOR_UNITARIO; rows of 0 left out when `semZerados`.
std::string RestanteComComponentes(const char* quantidadeItem, bool porCodigo, bool semZerados);
// What remains per product and shipped weight, items as they are (no
// components), with the weight to distribute and the three average weights.
std::string RestantePorPeso();
// What remains of one product code by the ordered quantity, items as they
// are (the weight variant's line dialog).
std::string RestantePedidoPorCodigo();

// One field of a line dialog: its label, the data-aware edit and its column.
struct CampoLinha {
    velta::ui::Label* rotulo;
    const char* texto;
    velta::ui::DBEdit* edit;
    const char* campo;
    int top;
};
// Lays out a line dialog: the fields one under the other, the product's
// search button and description beside the first.
void MontaCampos(velta::ui::Form& dialogo, velta::ui::SpeedButton& busca,
                 velta::ui::Label& descricao, std::initializer_list<CampoLinha> campos);

// A numeric key as an edit shows it.
std::string Numero(double v);

}  // namespace distribuicao_marchant
