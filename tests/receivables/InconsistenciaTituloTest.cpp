// The "Gerado" cell of the title list and the dialog "Detalhes
// Inconsistência": messages of the current title oldest first; a title
// without any has no dialog to open.

#include <gtest/gtest.h>

#include <vector>

#include "TituloReceberFixture.h"
#include "receivables/U_Titulo_Receber_Inconsistencias.h"

using namespace velta;
using namespace velta::test;

namespace {

class InconsistenciaTituloTest : public TituloReceberFixture {};

TEST_F(InconsistenciaTituloTest, TheGeradoCellOpensTheMessagesInTheirOrder) {
    for (const char* m : {"primeira", "segunda", "terceira"})
        lista->InsereInconsistencia(m, 1);
    MostraLista();
    EXPECT_EQ(lista->Q_Titulo_Receber.FieldByName("GERADO").AsString(), "Não");
    ui::DBGridColumn* gerado = nullptr;
    for (int i = 0; i < lista->view_TituloReceber.ColumnCount(); ++i)
        if (lista->view_TituloReceber.Columns(i).FieldName == "GERADO")
            gerado = &lista->view_TituloReceber.Columns(i);
    ASSERT_NE(gerado, nullptr);
    std::vector<std::string> mensagens;
    ui->ExpectModal("TF_Titulo_Receber_Inconsistencias", [&](ui::Form& f) {
        auto& dialogo = static_cast<TF_Titulo_Receber_Inconsistencias&>(f);
        EXPECT_EQ(f.Caption(), "Detalhes Inconsistência");
        EXPECT_FALSE(dialogo.B_Novo.Visible());
        EXPECT_FALSE(dialogo.B_Grava.Visible());
        db::Query& q = dialogo.Q_Inconsistencias;
        for (q.First(); !q.Eof(); q.Next())
            mensagens.push_back(q.FieldByName("MENSAGEM").AsString());
        Click(dialogo.B_Sair);
    });
    lista->view_TituloReceber.OnCellClick(*gerado);
    EXPECT_EQ(mensagens, (std::vector<std::string>{"primeira", "segunda", "terceira"}));
    // Without messages the cell opens nothing.
    Exec("DELETE FROM VELTA_FIN.TITULO_RECEB_INCONSISTENCIA");
    Click(lista->B_Pesquisa);
    lista->view_TituloReceber.OnCellClick(*gerado);
}

}  // namespace
