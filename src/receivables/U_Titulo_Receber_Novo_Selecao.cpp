// The "Gerar" marks of the title list: the three buttons below the grid
// and the counts the slip batch reads. A mark is posted as a selection post
// (no save check) and never written to the title.

#include "platform/db/dataset/Field.h"
#include "receivables/U_Titulo_Receber_Novo.h"

using namespace velta;
using namespace velta::ui;

void TF_Titulo_Receber_Novo::ConfiguraSelecao() {
    Panel_Selecao.SetParent(this);
    Panel_Selecao.SetAlign(Align::alBottom);
    Panel_Selecao.SetHeight(34);
    Panel_Selecao.SetCaption("");
    int esquerda = 8;
    for (auto [botao, legenda] : {std::pair{&B_SelecionarTodos, "Selecionar Todos"},
                                  std::pair{&B_DesmarcarTodos, "Desmarcar Todos"},
                                  std::pair{&B_InverterSelecao, "Inverter Seleção"}}) {
        botao->SetParent(&Panel_Selecao);
        botao->SetCaption(legenda);
        botao->SetBounds(esquerda, 4, 120, 25);
        esquerda += 128;
    }
    B_SelecionarTodos.OnClick = [this](Component*) { MarcaTodos(1); };
    B_DesmarcarTodos.OnClick = [this](Component*) { MarcaTodos(0); };
    B_InverterSelecao.OnClick = [this](Component*) { InverteSelecao(); };
}

void TF_Titulo_Receber_Novo::Marca(const std::function<int(int)>& marca) {
    db::Query& q = Q_Titulo_Receber;
    if (!q.Active() || q.IsEmpty())
        return;
    q.DisableControls();
    struct Religa {
        db::Query& q;
        ~Religa() { q.EnableControls(); }
    } religa{q};
    for (q.First(); !q.Eof(); q.Next()) {
        const db::Field& gerar = q.FieldByName("check");
        const int atual = gerar.IsNull() ? 0 : gerar.AsInteger();
        q.Edit();
        q.FieldByName("check").SetAsInteger(marca(atual));
        vSelecao = true;
        q.Post();
    }
    q.First();
}

void TF_Titulo_Receber_Novo::MarcaTodos(int valor) {
    Marca([valor](int) { return valor; });
}

void TF_Titulo_Receber_Novo::InverteSelecao() {
    Marca([](int atual) { return atual != 0 ? 0 : 1; });
}

namespace {

int Conta(db::Query& q, bool soNovos) {
    if (!q.Active() || q.IsEmpty())
        return 0;
    const db::Bookmark marca = q.GetBookmark();
    int quantos = 0;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("check").AsString() == "1" &&
            (!soNovos || q.FieldByName("QTDE_BOLETOS").AsString() == "0"))
            ++quantos;
    q.GotoBookmark(marca);
    return quantos;
}

}  // namespace

int TF_Titulo_Receber_Novo::QuantidadeSelecionados() {
    return Conta(Q_Titulo_Receber, false);
}

int TF_Titulo_Receber_Novo::QuantidadeBoletosNovos() {
    return Conta(Q_Titulo_Receber, true);
}
