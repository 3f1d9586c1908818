#include "host/HostEntry.h"

#include <cmath>
#include <exception>

#include "billing/console/U_Faturamento.h"
#include "database/packages/Packages.h"
#include "framework/U_Datamodule_Library.h"
#include "framework/U_Erro.h"
#include "framework/global/Lookups.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "host/ScriptedRun.h"
#include "platform/db/Database.h"
#include "platform/db/ServerHandle.h"
#include "platform/os/Folders.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HeadlessBackend.h"

using namespace velta;
using velta::ui::App;

namespace velta::host {

namespace {

// Sets the global to nil, then frees the instance it held.
template <class T>
void FreeGlobal(T*& global) {
    T* instance = global;
    global = nullptr;
    ui::Free(instance);
}

// The error form while it exists; the plain error box after LibExit.
void ErrorHandler(ui::Component* sender, const std::exception& error) {
    if (F_Erro != nullptr)
        F_Erro->Translate(sender, error);
    else
        App().ShowException(error);
}

}  // namespace

void Startup() {
    InstallScriptedRunBackend();
    // The database's routines, for the host's database once it is adopted.
    database::RegisterPackages();
    F_PesquisaGlobal = App().CreateForm<TF_PesquisaGlobal>();
    F_PesquisaGlobal2 = App().CreateForm<TF_PesquisaGlobal2>();
    F_PesquisaGlobal5 = App().CreateForm<TF_PesquisaGlobal5>();
    F_PesquisaGlobal5Report = App().CreateForm<TF_PesquisaGlobal5Report>();
    F_Erro = App().CreateForm<TF_Erro>();
    DataModule_Library = ui::Create<TDataModule_Library>(&App());
    rtl::FormatSettings().ShortDateFormat = "dd/mm/yyyy";
}

void Synchronise(HostHandle handle) {
    App().OnException = ErrorHandler;
    db::Database& database = DataModule_Library->Database1;
    database.CloseDataSets();
    database.Close();
    // The engine of the host's session: the library's SQL is the same on both.
    const auto adopt = [&] {
        if (handle.server != nullptr)
            db::AdoptServerHandle(database, handle.server);
        else
            database.AdoptHandle(handle.file);
    };
    adopt();
    const std::string parametros = DataModule_Library->ParametrosBDESessao();
    if (handle.server != nullptr)
        db::DetachServerHandle(database);
    else
        database.DetachHandle();
    database.Params().SetText(parametros);
    adopt();
    // The host's session works for the host's company, with the
    // installation's national settings, as the library's own connections do.
    DataModule_Library->IniciaSessao(database);
    const int idioma = rtl::StrToIntDef(rtl::Trim(database.Params().Values("LANGUAGE")), 1);
    DataModule_Library->siLangDispatcher_Main.SetActiveLanguage(idioma);
    // The standard texts of the dialogs speak the same language.
    App().SetLanguage(DataModule_Library->siLangDispatcher_Main.ActiveLanguage());
}

bool ClocksAgree(rtl::TDateTime server, rtl::TDateTime local) {
    constexpr double msPerDay = 86400000.0;
    constexpr long long limit = 10800000;  // 3 hours (0.125 day)
    const long long difference = std::llround((local - server) * msPerDay);
    return difference >= -limit && difference <= limit;
}

void OpenBillingConsole(bool modal) {
    TF_Faturamento* console = App().CreateForm<TF_Faturamento>();
    F_Faturamento = console;
    const rtl::TDateTime server = DataHoraServidor();
    const rtl::TDateTime local = rtl::Now();
    if (!modal) {
        console->Show();
        return;
    }
    struct FreeAfterRun {
        TF_Faturamento* console;
        ~FreeAfterRun() {
            if (F_Faturamento == console)
                F_Faturamento = nullptr;
            ui::Free(console);
        }
    } freeAfterRun{console};
    if (!ClocksAgree(server, local)) {
        ui::MessageBox("Data/hora do servidor é muito diferente do computador local.",
                       ".:: Advertência ::.", ui::MB_OK | ui::MB_ICONWARNING);
        return;
    }
    console->ShowModal();
}

bool OpenRegisteredForm(const std::string& formClass, bool modal) {
    for (const ui::FormClass& registrada : ui::RegisteredFormClasses()) {
        if (registrada.name != formClass)
            continue;
        ui::Form* form = registrada.create(&App());
        if (!modal) {
            form->Show();
            return true;
        }
        struct FreeAfterRun {
            ui::Form* form;
            ~FreeAfterRun() { ui::Free(form); }
        } freeAfterRun{form};
        form->ShowModal();
        return true;
    }
    return false;
}

void Shutdown() {
    FreeGlobal(F_PesquisaGlobal);
    FreeGlobal(F_PesquisaGlobal2);
    FreeGlobal(F_PesquisaGlobal5);
    FreeGlobal(F_Erro);
    FreeGlobal(DataModule_Library);
    // The session's private temporary folder, with the merged copies in it.
    os::RemoveTemporaryFolder();
}

void GuardExport(const std::function<void()>& body, std::string* failure) noexcept {
    try {
        try {
            body();
        } catch (const rtl::EAbort&) {
        } catch (const ui::InteractionFailure& unforeseen) {
            if (failure != nullptr)
                *failure = unforeseen.what();
            // A scripted run met an act its script did not foresee: the run
            // shows it as a plain error, never to the error form.
            App().ShowException(unforeseen);
        } catch (const std::exception& error) {
            if (failure != nullptr)
                *failure = error.what();
            try {
                App().HandleException(error);
            } catch (const std::exception&) {
                // The handler failed too (the wording query on a lost
                // connection): the person still sees the original error.
                App().ShowException(error);
            }
        }
    } catch (...) {
        // Nothing may unwind into the host.
    }
}

}  // namespace velta::host
