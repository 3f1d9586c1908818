/*
 * Lists the supplier's advance titles held by the import form's dataset and passes the chosen ones
 * to that form's titles. The opener sets the import form and the document total first; showing the
 * form then decides whether the order column is needed. Adding checks the sum when several titles
 * are selected, walks them in the query's order, and has the import form apply each one while the
 * dataset stands on it. The applied titles go into key list 1, and the list is reloaded at the
 * end.
 */
#include "inbound/xml_import/U_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3.h"

#include "framework/forms/C_EntryGrid2.h"
#include "framework/global/KeyLists.h"
#include "inbound/xml_import/U_Nota_Entrada_DE_PARA_Produtos_V3_Novo.h"
#include "inbound/xml_import/VinculosImportacao.h"
#include "platform/db/dataset/Field.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/StrUtils.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;
using inbound::NumeroDe;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3* F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 =
    nullptr;

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3(
    Component* AOwner)
    : TF_Single_Form(AOwner, "F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3") {
    SetCaption("Titulo Adiantamento");
    SetBounds(0, 0, 1000, 420);
    btnAdicionaVencimento.SetCaption("Adiciona no Vencimento");
    btnAdicionaVencimento.SetHint("Adiciona no Vencimento");
    btnAdicionaVencimento.SetBounds(90, 2, 150, 36);
    btnAdicionaVencimento.OnClick = [this](Component* s) { btnAdicionaVencimentoClick(s); };
    DBGrid1.SetParent(this);
    DBGrid1.SetBounds(4, 44, 990, 370);
    DBGrid1.SetOptions(DBGrid1.Options() | ui::dgMultiSelect);
    DBGrid1.SetReadOnly(true);
    // The global import form is only the starting link; SetImportacao can later tie this form to
    // another instance or to none.
    SetImportacao(F_Nota_Entrada_DE_PARA_Produtos_V3_Novo);
    for (const auto& [campo, titulo] : std::initializer_list<std::pair<const char*, const char*>>{
             {"CODIGO_EMPRESA", "Empresa"},
             {"DATA_EMISSAO", "Data Emissão"},
             {"NUMERO_TITULO", "Número Título"},
             {"OC", "Ordem Compra"},
             {"DESCRICAO_ORIGEM", "Origem"},
             {"DATA_VENCIMENTO", "Vencimento"},
             {"VALOR", "Valor Título"},
             {"VALOR_ABERTO", "Valor Aberto"},
             {"RESSARCIMENTO_ABERTO", "Ressarcimento em Aberto"},
             {"DATA_BAIXA", "Data Liquidação"},
             {"CODIGO_FORNECEDOR", "Fornecedor"},
             {"RAZAO_SOCIAL_FORNECEDOR", "Razão Social"}})
        DBGrid1.AddColumn(campo, titulo, 80);
    DBGrid1.OnTitleClick = [this](DBGridColumn& c) { OrdenaGridPorColuna(DBGrid1, c); };
}

TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::~TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3() {
    // The global is cleared only when it points to this instance, so destroying a second copy does
    // not lose the first.
    if (F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 == this)
        F_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3 = nullptr;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::SetImportacao(
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* importacao) {
    importacao_ = importacao;
    // The grid shows the import form's own dataset, so moving the cursor here moves it there too.
    // A null form detaches the grid.
    DBGrid1.SetDataSource(importacao == nullptr ? nullptr : &importacao->DS_Titulo_Adiantamento);
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::FormShow(Component* Sender) {
    TF_Single_Form::FormShow(Sender);
    db::Dataset* q = DBGrid1.DataSet();
    if (q == nullptr || !q->Active())
        return;
    // The order column is shown only if at least one title has a non-blank order. Finding out
    // means walking the rows, hence the return to the first one at the end.
    bool comOrdem = false;
    for (q->First(); !q->Eof(); q->Next())
        if (!rtl::Trim(q->FieldByName("OC").AsString()).empty())
            comOrdem = true;
    for (int i = 0; i < DBGrid1.ColumnCount(); ++i)
        if (DBGrid1.Columns(i).FieldName == "OC")
            DBGrid1.Columns(i).Visible = comOrdem;
    q->First();
}

rtl::Currency TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::somaAdiantamentosSelecionados() {
    db::Dataset* q = DBGrid1.DataSet();
    rtl::Currency soma;
    for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
        q->GotoBookmark(b);
        // Each open amount is rounded before it is added, so the sum matches the cents of the
        // single titles: 10.0049 twice gives 20.00, not 20.01. The cursor is left on the last row
        // read.
        soma += rtl::CurrencyOf(q->FieldByName("VALOR_ABERTO").Value()).RoundedTo(2);
    }
    return soma;
}

void TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3::btnAdicionaVencimentoClick(Component*) {
    TF_Nota_Entrada_DE_PARA_Produtos_V3_Novo* f = importacao_;
    db::Dataset* q = DBGrid1.DataSet();
    if (f == nullptr || q == nullptr)
        return;
    const std::vector<db::Bookmark> escolhidos = DBGrid1.SelectedRows();
    if (escolhidos.empty()) {
        MessageBox("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !", "Erro",
                   MB_OK | MB_ICONERROR);
        if (Visible() && DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    // The sum is tested only for two or more titles. A single one goes straight on, with the
    // document total passed to AplicaAdiantamento as its limit.
    if (escolhidos.size() > 1) {
        const rtl::Currency soma = somaAdiantamentosSelecionados();
        if (soma == rtl::Currency() && rVALOR_TOTAL == rtl::Currency()) {
            MessageBox(
                "Atenção! Não é possível adicionar título, pois o valor total da nota é "
                "igual a zero!",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            return;
        }
        // A sum equal to the total passes: 300.00 and 200.00 fit a document of 500.00, and one
        // cent more is refused before anything is added.
        if (soma > rVALOR_TOTAL) {
            MessageBox(
                "Atenção! Não é possível adicionar título, pois a somatória dos títulos é "
                "superior ao valor total da nota!",
                ".:: Advertência ::.", MB_OK | MB_ICONWARNING);
            return;
        }
    }
    LimpaClausulaIn(1);
    // In the query's order.
    std::vector<db::Bookmark> ordem;
    // Rows are matched to the selection by bookmark id. If the third title was picked before the
    // first, ordem still holds the first and then the third.
    for (q->First(); !q->Eof(); q->Next())
        for (const db::Bookmark& b : escolhidos)
            if (b.id == q->GetBookmark().id)
                ordem.push_back(b);
    for (const db::Bookmark& b : ordem) {
        // AplicaAdiantamento is not told which title to use, so the cursor has to be on it before
        // the call.
        q->GotoBookmark(b);
        const rtl::Variant chave = q->FieldByName("SEQUENCIAL_TITULO_PAGAR").Value();
        // A title already among the import's titles is passed over, so it cannot be added twice.
        if (f->RxMTitulos.Locate("SequencialTitulo", chave))
            continue;
        // A title with no settlement date stops the whole run. Those applied before it remain,
        // which is why the list is reloaded here too before leaving.
        if (q->FieldByName("DATA_BAIXA").IsNull()) {
            const std::string numero = q->FieldByName("NUMERO_TITULO").AsString();
            MessageBox("O adiantamento não está liquidado! Efetue a liquidação deste título (" +
                           numero + ") para poder inclui-lo nos Vencimentos desta Nota!",
                       "Erro", MB_OK | MB_ICONERROR);
            DBGrid1.ClearSelection();
            f->AbreTitulosAdiantamento();
            return;
        }
        f->AplicaAdiantamento(rVALOR_TOTAL, true);
        InsereClausulaIn(1, rtl::Variant(NumeroDe(chave)));
    }
    DBGrid1.ClearSelection();
    f->AbreTitulosAdiantamento();
}

VELTA_REGISTER_FORM(TF_Nota_Entrada_Detalhe_Titulo_Adiantamento_V3)
