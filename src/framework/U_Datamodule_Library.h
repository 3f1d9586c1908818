#pragma once

// The library's data module: the shared connection "Data_Base" through
// which every query of the library runs, the hand-over of the host's
// connection parameters (VELTA.VELTA_SESSION) and the session start-up.

#include <string>

#include "platform/db/Database.h"
#include "platform/i18n/LangDispatcher.h"
#include "platform/i18n/Translation.h"
#include "platform/ui/Component.h"

class TDataModule_Library : public velta::ui::Component {
    VELTA_UI_CLASS("TDataModule_Library")
public:
    explicit TDataModule_Library(velta::ui::Component* owner,
                                 std::string name = "DataModule_Library");
    ~TDataModule_Library() override;

    // Database name "Data_Base", closed at creation, with the design-time
    // parameters (no credentials; "DEFAULT COMPANY" 1). Open runs the
    // after-connect steps; DBSync starts the adopted session (IniciaSessao).
    velta::db::Database Database1;

    // The library's language dispatcher (1 Portuguese, 2 Spanish, 3
    // English), Portuguese at creation; the translatable bases attach to it.
    velta::i18n::LangDispatcher& siLangDispatcher_Main;

    // The grid and editor kit's own texts: active, in the file's second
    // language, when the host program's folder holds "traducaodevexpress.ini".
    velta::i18n::KitLocalizer cxLocalizer;

    // The connection parameter text of the host's session rows (those whose
    // name begins with "*BDE*", by n_value): one "name=value" line each, the
    // name without any "*BDE*", each line ended by a line break. The rows are
    // deleted afterwards. Database errors propagate.
    std::string ParametrosBDESessao();

    // After Database1 connects from its parameters: the role statement, then
    // the session's start (IniciaSessao). A failing step stops the rest and
    // propagates.
    void Database1AfterConnect(velta::db::Database& sender);

    // The session's national settings and company context ("DEFAULT
    // COMPANY", 1 when absent or not a number): after the library's own
    // connections and after the host's handle is adopted with its
    // parameters (the host's session holds the role already).
    void IniciaSessao(velta::db::Database& sender);

    // Sets the company context of the database session.
    void SetEmpresa(double empresa);

    // Creation handler: loads the kit's translations.
    void DataModuleCreate();
    void AfterConstruction() override;
};

// The one instance, created at load and freed by LibExit.
extern TDataModule_Library* DataModule_Library;
