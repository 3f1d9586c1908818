#include "billing/invoiced_notes/U_Receituarios.h"

#include "billing/invoiced_notes/U_nota_faturada.h"
#include "framework/global/KeyLists.h"
#include "platform/rtl/Variant.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"

using namespace velta;
using namespace velta::ui;

TF_Receituarios* F_Receituarios = nullptr;

std::string SqlReceituario(const std::string& filtro) {
    return "SELECT /*PRG#4492*/ E.ID_EMISSAO_RECEITUARIO, E.NUMERO_RECEITA, ART.NUMERO_ART,\n"
           "       C.RAZAO_SOCIAL RAZAO_SOCIAL_CLIENTE, 'Nota Fiscal Nr. ' || N.NOTA_SAIDA "
           "NOTA_SAIDA,\n"
           "       N.SEQUENCIAL_NOTA_SAIDA,\n"
           "       PR.NOME || ' / ' || PR.ENDERECO || ' - ' || PR.CIDADE NOME_PROPRIEDADE,\n"
           "       CU.DESCRICAO DESCRICAO_CULTURA, PG.NOME_COMUM DIAGNOSTICO,\n"
           "       P.DESCRICAO NOME_COMERCIAL,\n"
           "       LPAD(TO_CHAR(P.CODIGO_PRODUTO), 9) || ' - ' || P.DESCRICAO PRODUTO,\n"
           "       DECODE(P.METODO_CONVERSAO_UNIDADE, 'E', I.QUANTIDADE / NVL(P.QUANTIDADE_CAIXA, "
           "1),\n"
           "              I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) TOTAL_ADQUIRIR,\n"
           "       DECODE(NVL(R.DOSE, 0), 0, 0,\n"
           "              ROUND(DECODE(P.METODO_CONVERSAO_UNIDADE, 'E',\n"
           "                           I.QUANTIDADE / NVL(P.QUANTIDADE_CAIXA, 1),\n"
           "                           I.QUANTIDADE * NVL(P.QUANTIDADE_CAIXA, 1)) / R.DOSE, 6)) "
           "AREA,\n"
           "       UA.SIGLA UNIDADE_MEDIDA_AREA, UA.DESCRICAO DESCRICAO_UNIDADE_AREA,\n"
           "       R.DOSE, R.UNIDADE_DOSE, R.NUMERO_APLICACAO, R.FORMULACAO, R.MEDIDA_ADQUIRIR,\n"
           "       R.CONCENTRACAO, R.EPOCA_APLICACAO, R.INTERVALO_SEGURANCA, R.MANEJO, "
           "R.RECOMENDACAO,\n"
           "       FA.DESCRICAO MODALIDADE_APLICACAO, A.NOME NOME_AGRONOMO,\n"
           "       A.ENDERECO || ' ' || A.BAIRRO || ' - ' || A.CIDADE || '/' || A.UF "
           "ENDERECO_AGRONOMO,\n"
           "       E.DATA_EMISSAO, A.CPF CPF_AGRONOMO, A.CREA CREA_AGRONOMO, A.VISTO "
           "VISTO_AGRONOMO\n"
           "  FROM VELTA_AGR.EMISSAO_RECEITUARIO E\n"
           "  JOIN VELTA_VEN.ITEM_SAIDA_PRODUTO I\n"
           "    ON I.SEQUENCIAL_ITEM_SAIDA_PRODUTO = E.SEQUENCIAL_ITEM_SAIDA_PRODUTO\n"
           "  JOIN VELTA_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
           "  JOIN VELTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
           "  JOIN VELTA_AGR.RECEITUARIO R ON R.ID_RECEITUARIO = E.ID_RECEITUARIO\n"
           "  LEFT JOIN VELTA_AGR.PRAGA PG ON PG.ID_PRAGA = R.ID_PRAGA\n"
           "  LEFT JOIN VELTA_AGR.FORMA_APLICACAO FA ON FA.ID_FORMA_APLICACAO = "
           "R.ID_FORMA_APLICACAO\n"
           "  LEFT JOIN VELTA_AGR.UNIDADE_AREA UA ON UA.ID_UNIDADE_AREA = R.ID_UNIDADE_AREA\n"
           "  LEFT JOIN VELTA_AGR.CULTURA CU ON CU.ID_CULTURA = R.ID_CULTURA\n"
           "  LEFT JOIN VELTA_AGR.AGRONOMO_ART ART ON ART.ID_AGRONOMO_ART = E.ID_AGRONOMO_ART\n"
           "  LEFT JOIN VELTA_AGR.AGRONOMO A ON A.ID_AGRONOMO = ART.ID_AGRONOMO\n"
           "  LEFT JOIN VELTA_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
           "  LEFT JOIN VELTA_VEN.PEDIDO PE ON PE.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
           "  LEFT JOIN VELTA_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = "
           "PE.ID_PROPRIEDADE_RURAL\n"
           " WHERE " +
           filtro +
           "\n   AND NVL(N.SITUACAO, 'G') NOT IN ('C', 'R')\n"
           " ORDER BY N.NOTA_SAIDA, E.NUMERO_RECEITA\n";
}

TF_Receituarios::TF_Receituarios(Component* AOwner) : TF_Single_Form(AOwner, "F_Receituarios") {
    SetCaption("Receituarios");
    SetBounds(0, 0, 900, 460);
    Panel1.SetParent(this);
    Panel1.SetAlign(Align::alTop);
    Panel1.SetHeight(34);
    btSelecionaTodos.SetParent(&Panel1);
    btSelecionaTodos.SetCaption("&Selecionar Todos");
    btSelecionaTodos.SetBounds(8, 4, 120, 25);
    b_imprimir.SetParent(&Panel1);
    b_imprimir.SetCaption("&Imprimir");
    b_imprimir.SetBounds(136, 4, 90, 25);
    DBGrid1.SetParent(this);
    DBGrid1.SetAlign(Align::alClient);
    DBGrid1.SetDataSource(&DS_ReceituarioB);
    DBGrid1.SetReadOnly(true);
    DBGrid1.SetOptions(DBGrid1.Options() | dgMultiSelect);
    struct Coluna {
        const char* campo;
        const char* titulo;
        int largura;
    };
    for (const Coluna& c :
         {Coluna{"NUMERO_RECEITA", "Receita", 60}, Coluna{"NOTA_SAIDA", "Nota", 130},
          Coluna{"PRODUTO", "Produto", 200}, Coluna{"RAZAO_SOCIAL_CLIENTE", "Cliente", 150},
          Coluna{"NOME_PROPRIEDADE", "Propriedade", 150},
          Coluna{"DESCRICAO_CULTURA", "Cultura", 80}, Coluna{"DIAGNOSTICO", "Diagnóstico", 90}})
        DBGrid1.AddColumn(c.campo, c.titulo, c.largura);
    Q_ReceituarioB.SQL().SetText(SqlReceituario(
        "N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM VELTA.CLAUSULA_IN WHERE CHAVE = 1)"));
    btSelecionaTodos.OnClick = Bind(this, &TF_Receituarios::btSelecionaTodosClick);
    b_imprimir.OnClick = Bind(this, &TF_Receituarios::b_imprimirClick);
    SelecionarTodos1.SetCaption("Selecionar Todos");
    SelecionarTodos1.OnClick = [this](Component*) { btSelecionaTodos.Click(); };
    Imprimir1.SetCaption("Imprimir");
    Imprimir1.OnClick = [this](Component*) { b_imprimir.Click(); };
}

TF_Receituarios::~TF_Receituarios() {
    if (F_Receituarios == this)
        F_Receituarios = nullptr;
}

void TF_Receituarios::btSelecionaTodosClick(Component*) {
    Q_ReceituarioB.DisableControls();
    DBGrid1.ClearSelection();
    for (Q_ReceituarioB.First(); !Q_ReceituarioB.Eof(); Q_ReceituarioB.Next())
        DBGrid1.SetCurrentRowSelected(true);
    Q_ReceituarioB.First();
    Q_ReceituarioB.EnableControls();
}

void TF_Receituarios::b_imprimirClick(Component*) {
    LimpaClausulaIn(0);
    if (DBGrid1.SelectedRows().empty() || !DBGrid1.CurrentRowSelected()) {
        MessageBox("ATENÇÃO: É necessário selecionar o(s) receituario(s) !", ".:: Informação ::.",
                   MB_OK | MB_ICONINFORMATION);
        if (DBGrid1.CanFocus())
            DBGrid1.SetFocus();
        return;
    }
    std::vector<rtl::Variant> receitas;
    Q_ReceituarioB.DisableControls();
    const db::Bookmark atual = Q_ReceituarioB.GetBookmark();
    for (const db::Bookmark& b : DBGrid1.SelectedRows()) {
        Q_ReceituarioB.GotoBookmark(b);
        receitas.push_back(Q_ReceituarioB.FieldByName("ID_EMISSAO_RECEITUARIO").Value());
    }
    Q_ReceituarioB.GotoBookmark(atual);
    Q_ReceituarioB.EnableControls();
    GravaClausulaIn(0, receitas);
    if (F_Nota_Faturada != nullptr)
        F_Nota_Faturada->Imprime_Receituario();
}

VELTA_REGISTER_FORM(TF_Receituarios)
