#pragma once

// The tab "Comentários" of the receivable-title detail: the collection
// follow-up comments of the title, newest first, in a read-only grid that
// shows each comment's first 200 characters, and the buttons that add,
// change and delete one through the follow-up dialog.

#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::db {
class DataSource;
}

class TComentariosTitulo {
public:
    TComentariosTitulo(velta::ui::Component* dono, velta::ui::PageControl& paginas,
                       velta::db::DataSource& comentarios);

    velta::ui::TabSheet TabComentario;
    velta::ui::Panel pnlBotoesComentario;
    velta::ui::Button btnAdicionaComentario;
    velta::ui::Button btnModificaComentario;
    velta::ui::Button btnExcluiComentario;
    velta::ui::DBGrid DBGrid_Comentario;
};
