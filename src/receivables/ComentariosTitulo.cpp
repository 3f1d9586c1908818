#include "receivables/ComentariosTitulo.h"

#include <tuple>

#include "platform/db/dataset/DataSource.h"

using namespace velta;
using namespace velta::ui;

TComentariosTitulo::TComentariosTitulo(Component* dono, PageControl& paginas,
                                       db::DataSource& comentarios)
    : TabComentario(dono, "TabComentario"),
      pnlBotoesComentario(dono, "pnlBotoesComentario"),
      btnAdicionaComentario(dono, "btnAdicionaComentario"),
      btnModificaComentario(dono, "btnModificaComentario"),
      btnExcluiComentario(dono, "btnExcluiComentario"),
      DBGrid_Comentario(dono, "DBGrid_Comentario") {
    TabComentario.SetPageControl(&paginas);
    TabComentario.SetCaption("Comentários");
    pnlBotoesComentario.SetParent(&TabComentario);
    pnlBotoesComentario.SetAlign(Align::alRight);
    pnlBotoesComentario.SetWidth(96);
    pnlBotoesComentario.SetCaption("");
    int topo = 8;
    for (auto [botao, legenda, dica] :
         {std::tuple{&btnAdicionaComentario, "Adiciona", ""},
          std::tuple{&btnModificaComentario, "Modifica",
                     "O comentário só poderá ser alterado pelo mesmo usuário que criou."},
          std::tuple{&btnExcluiComentario, "Exclui",
                     "A exclusão só será possível caso os paramêtros de venda estejam "
                     "configurados."}}) {
        botao->SetParent(&pnlBotoesComentario);
        botao->SetCaption(legenda);
        botao->SetHint(dica);
        botao->SetShowHint(true);
        botao->SetBounds(8, topo, 80, 25);
        topo += 32;
    }
    DBGrid_Comentario.SetParent(&TabComentario);
    DBGrid_Comentario.SetAlign(Align::alClient);
    DBGrid_Comentario.SetReadOnly(true);
    DBGrid_Comentario.SetDataSource(&comentarios);
    DBGrid_Comentario.SetHint("Duplo clique para visualizar o comentário");
    DBGrid_Comentario.SetShowHint(true);
    for (auto [campo, titulo, largura, formato] :
         {std::tuple{"DATA_OCORRENCIA", "Data", 110, "dd/mm/yyyy hh:nn"},
          std::tuple{"COMENTARIO_GRID", "Comentário", 330, ""},
          std::tuple{"DATA_PROX_OCORRENCIA", "Próx. Acompanhamento", 130, "dd/mm/yyyy"},
          std::tuple{"USUARIO", "Usuário", 90, ""}})
        DBGrid_Comentario.AddColumn(campo, titulo, largura).DisplayFormat = formato;
}
