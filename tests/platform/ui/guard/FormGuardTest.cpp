// Every form class of the library, shown in a real (offscreen) Qt window:
// no two visible controls on top of each other unless the form says so, no
// visible button without a caption or a picture, no preview that shows a
// single colour, a default and a cancel button in each dialog that closes
// with OK or Cancel, on every page of its page controls. The screen is the
// demo's, 1366x900. A picture of each
// form goes to <build>/test-output/forms/<class>.png.
//
// The forms come from the library's registry (VELTA_REGISTER_FORM in each
// form's unit), so a new form is guarded as soon as it registers itself.

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FormCheck.h"
#include "QtUi.h"
#include "framework/forms/C_EntryGrid5.h"
#include "framework/reports/U_Preview.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal5Report.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/qt/QtWindows.h"
#include "support/db/TestDatabase.h"

namespace velta::test {
namespace {

using namespace velta::ui;

// A report of numbered rows over two pages, for the preview.
std::unique_ptr<report::Report> Numbers() {
    auto r = std::make_unique<report::Report>("Numeros");
    auto rows = std::make_unique<report::MemoryPipeline>(
        "ppNumeros", std::vector<report::FieldInfo>{{"N", "N", report::FieldType::Integer}});
    for (int i = 1; i <= 40; ++i)
        rows->AddRow({rtl::Variant(i)});
    r->DataPipeline = "ppNumeros";
    r->AddPipeline(std::move(rows));
    auto& band = r->AddBand(report::BandKind::Detail, "Detalhe", 10);
    band.Add<report::DBText>("N").DataField = "N";
    return r;
}

const char* const kCompanies =
    "select codigo_empresa \"Código\", razao_social \"Razão Social\" from velta_fis.empresa";

// The little data a form needs before it shows, and the forms that are
// opened through their own entry (which shows them modally). Most need
// nothing: a form without its data shows empty controls.
struct Fixture {
    std::unique_ptr<report::Report> report;
    std::function<void()> open;
    // The kit console writes its settings file into the kit's folder: one
    // of this test's own.
    std::string kitFolder;

    Fixture() {
        std::string modelo = (std::filesystem::temp_directory_path() / "velta-guard-kit-XXXXXX");
        if (mkdtemp(modelo.data()) != nullptr) {
            kitFolder = modelo;
            setenv("VELTA_KIT_DIR", kitFolder.c_str(), 1);
        }
    }
    ~Fixture() {
        if (kitFolder.empty())
            return;
        unsetenv("VELTA_KIT_DIR");
        std::error_code erro;
        std::filesystem::remove_all(kitFolder, erro);
    }

    void Prepare(Form& form) {
        if (auto* preview = dynamic_cast<TF_Preview*>(&form)) {
            report = Numbers();
            open = [preview, this] { preview->Execute(*report); };
        } else if (auto* search = dynamic_cast<TF_PesquisaGlobal5Report*>(&form)) {
            search->parametrosPesquisa.Sql =
                "select 0 SEL, codigo_empresa \"Código\", razao_social \"Razão Social\" "
                "from velta_fis.empresa";
            search->parametrosPesquisa.utilizaMultiplasSelecao = true;
            open = [search] { search->Open(); };
        } else if (auto* list = dynamic_cast<TF_EntryGrid5*>(&form);
                   list != nullptr && list->MainTable.SQL().Text().empty()) {
            list->MainTable.SQL().Add(kCompanies);
        } else if (auto* search = dynamic_cast<TF_PesquisaGlobal*>(&form);
                   search != nullptr && search->Query.SQL().Text().empty()) {
            search->Query.SQL().Add(kCompanies);
        }
    }
};

// The page controls of a form, outer ones first.
void PageControlsIn(const WinControl& parent, std::vector<PageControl*>& found) {
    for (Control* child : parent.ControlList()) {
        if (auto* pages = dynamic_cast<PageControl*>(child))
            found.push_back(pages);
        if (auto* win = dynamic_cast<WinControl*>(child))
            PageControlsIn(*win, found);
    }
}

// The faults of a form not mended yet, one a line, in falhas/<class>.txt:
// a fault not listed fails, and so does a listed one that is gone (take it
// off the list). With VELTA_GUARD_LOCK=1 the run writes the lists anew.
void CompareWithLocked(const std::string& name, const std::vector<std::string>& faults) {
    const std::filesystem::path file = std::filesystem::path(VELTA_GUARD_LOCKED) / (name + ".txt");
    if (const char* lock = std::getenv("VELTA_GUARD_LOCK"); lock && std::string(lock) == "1") {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
        if (!faults.empty()) {
            std::ofstream out(file);
            for (const std::string& fault : faults)
                out << fault << "\n";
        }
        return;
    }
    std::multiset<std::string> locked;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            locked.insert(line);
    for (const std::string& fault : faults) {
        if (const auto at = locked.find(fault); at != locked.end())
            locked.erase(at);
        else
            ADD_FAILURE() << name << ": " << fault;
    }
    for (const std::string& gone : locked)
        ADD_FAILURE() << name << ": no longer found, take it off " << file.string() << ": " << gone;
}

std::vector<std::string> FormNames() {
    std::vector<std::string> names;
    for (const FormClass& form : RegisteredFormClasses())
        names.push_back(form.name);
    return names;
}

class FormGuardTest : public QtUiTest, public ::testing::WithParamInterface<std::string> {
protected:
    // Any message or modal window that comes up while the form shows is
    // noted and closed, so that the guard never waits for a person.
    void DismissModals() {
        auto* poll = new QTimer(qApp);
        poll_ = poll;
        QObject::connect(poll, &QTimer::timeout, qApp, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal == nullptr)
                return;
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                messages_.push_back(box->text().toStdString());
                box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                messages_.push_back(dialog->windowTitle().toStdString());
                dialog->reject();
            } else {
                for (Form* form : App().OpenForms()) {
                    if (form->Modal() && form != underTest_) {
                        messages_.push_back(form->Name() + " shown modally");
                        form->SetModalResult(mrCancel);
                    }
                }
            }
        });
        poll->start(30);
    }
    ~FormGuardTest() override { delete poll_; }

    // Grabs the form's picture and checks what it shows.
    void Check(Form& form, const std::string& name) {
        Settle();
        const QString folder = QStringLiteral(VELTA_BINARY_DIR "/test-output/forms");
        QDir().mkpath(folder);
        ui::qt::Grab(backend(), form)
            .save(folder + u'/' + QString::fromStdString(name) + QStringLiteral(".png"));
        std::vector<std::string> faults = CheckShownForm(backend(), form);
        // Every other page of each page control, shown in its turn.
        std::vector<PageControl*> pageControls;
        PageControlsIn(form, pageControls);
        for (PageControl* pages : pageControls) {
            TabSheet* shown = pages->ActivePage();
            // Hiding the page that holds the focus would run that field's
            // exit on a form without its data: those pages stay as shown.
            if (shown != nullptr && shown->ContainsControl(form.ActiveControl()))
                continue;
            for (int i = 0; i < pages->PageCount(); ++i) {
                TabSheet* page = pages->Pages(i);
                if (page == shown || !page->TabVisible())
                    continue;
                try {
                    pages->SetActivePage(page);
                } catch (const std::exception&) {
                    continue;  // a page that opens only with its data
                }
                Settle();
                for (std::string& fault : CheckShownForm(backend(), form))
                    if (std::find(faults.begin(), faults.end(), fault) == faults.end())
                        faults.push_back(std::move(fault));
            }
            try {
                pages->SetActivePage(shown);
            } catch (const std::exception&) {
            }
        }
        CompareWithLocked(name, faults);
        checked_ = true;
    }

    QTimer* poll_ = nullptr;
    Form* underTest_ = nullptr;
    bool checked_ = false;
    std::vector<std::string> messages_;
};

TEST_P(FormGuardTest, ShowsUsable) {
    velta::testing::TestDatabase database;
    const std::string name = GetParam();
    FormFactory create = nullptr;
    for (const FormClass& form : RegisteredFormClasses()) {
        if (form.name == name)
            create = form.create;
    }
    ASSERT_NE(create, nullptr);
    DismissModals();
    Fixture fixture;
    Form* form = create(&App());
    ASSERT_NE(form, nullptr);
    underTest_ = form;
    fixture.Prepare(*form);
    if (fixture.open) {
        WhenModal([&] {
            Check(*form, name);
            form->SetModalResult(mrCancel);
        });
        fixture.open();
    } else {
        form->Show();
        Check(*form, name);
        form->Hide();
    }
    EXPECT_TRUE(checked_);
    EXPECT_TRUE(messages_.empty()) << name << " said: " << messages_.front();
}

INSTANTIATE_TEST_SUITE_P(EveryForm, FormGuardTest, ::testing::ValuesIn(FormNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

TEST(FormRegistryTest, HoldsTheLibrarysForms) {
    const std::vector<std::string> names = FormNames();
    for (const char* expected : {"TF_FiltroGlobal", "TF_FiltroGlobal2", "TF_Login_Confirmacao",
                                 "TF_RelatorioExportar", "TF_Preview", "TF_Erro"})
        EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << expected;
}

}  // namespace
}  // namespace velta::test
