#include "receivables/U_Titulo_Receber_Novo_Observacao_Instrucao.h"

#include "platform/ui/FormRegistry.h"
#include "receivables/InstrucoesTitulo.h"
#include "receivables/U_Titulo_Receber_Novo_Detalhe.h"

using namespace velta;
using namespace velta::ui;

TF_Titulo_Receber_Novo_Observacao_Instrucao* F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;

TF_Titulo_Receber_Novo_Observacao_Instrucao::TF_Titulo_Receber_Novo_Observacao_Instrucao(
    Component* AOwner)
    : Form(AOwner, "F_Titulo_Receber_Novo_Observacao_Instrucao") {
    SetCaption("Observação da Instrução");
    SetBounds(0, 0, 480, 300);
    DBMemo1.SetParent(this);
    DBMemo1.SetBounds(8, 8, 456, 220);
    DBMemo1.SetReadOnly(true);
    DBMemo1.SetWordWrap(true);
    DBMemo1.SetDataField("OBSERVACAO");
    if (F_Titulo_Receber_Novo_Detalhe != nullptr) {
        db::DataSource& fonte = F_Titulo_Receber_Novo_Detalhe->Instrucoes->DS_Instrucao;
        DBMemo1.SetDataSource(&fonte);
        // A long observation scrolls.
        const db::Dataset* d = fonte.DataSet();
        if (d != nullptr && d->Active() && !d->IsEmpty() &&
            d->FieldByName("OBSERVACAO").AsString().size() > 500)
            DBMemo1.SetScrollBars(ScrollStyle::ssVertical);
    }
    B_Sair.SetParent(this);
    B_Sair.SetCaption("&Sair");
    B_Sair.SetBounds(384, 236, 80, 25);
    B_Sair.SetModalResult(mrCancel);
    // The viewer's one button: Return and Escape both close it.
    B_Sair.SetDefault(true);
    B_Sair.SetCancel(true);
}

TF_Titulo_Receber_Novo_Observacao_Instrucao::~TF_Titulo_Receber_Novo_Observacao_Instrucao() {
    if (F_Titulo_Receber_Novo_Observacao_Instrucao == this)
        F_Titulo_Receber_Novo_Observacao_Instrucao = nullptr;
}

VELTA_REGISTER_FORM(TF_Titulo_Receber_Novo_Observacao_Instrucao)
