// Real forms rendered offscreen: the widgets of each kind, where the forms
// declare them or where Align puts them, and pictures of the windows.

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

#include "QtUi.h"
#include "framework/forms/C_Form.h"
#include "framework/reports/U_Preview.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/TextElements.h"
#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/StdCtrls.h"

namespace velta::test {
namespace {

using namespace velta::ui;

// Pixels of a region whose colour is mostly blue: the navy caption text.
int NavyPixels(const QImage& image, const QRect& region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.blue() > c.red() + 40 && c.blue() > c.green() + 40)
                ++count;
        }
    }
    return count;
}

using RenderTest = QtUiTest;

TEST_F(RenderTest, BaseFormShowsItsToolBarWithSair) {
    auto* form = App().CreateForm<TF_Single_Form>();
    form->SetCaption("Faturamento de Saída");
    form->Show();
    const QImage image = GrabTo(*form, "base-form");

    QWidget* window = Window(*form);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Faturamento de Saída"));
    auto* sair = WidgetAs<QToolButton>(form->B_Sair);
    ASSERT_NE(sair, nullptr);
    EXPECT_EQ(sair->text(), QStringLiteral("&Sair"));
    EXPECT_TRUE(sair->isVisible());
    EXPECT_TRUE(sair->autoRaise());
    EXPECT_EQ(sair->parentWidget(), Widget(form->ToolBar1));
    EXPECT_EQ(sair->geometry(), QRect(0, 0, 70, 26));
    EXPECT_EQ(Widget(form->Panel_ToolBar)->geometry(), QRect(0, 0, form->Width(), 37));

    // The white tool-bar panel over the button-face client, and the caption
    // of "&Sair" drawn in bold navy inside the button.
    EXPECT_EQ(image.pixel(form->Width() - 5, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(form->Width() / 2, form->Height() / 2), qRgb(0xF0, 0xF0, 0xF0));
    const QRect button = sair->geometry().translated(sair->mapTo(window, QPoint(0, 0)));
    EXPECT_GT(NavyPixels(image, button), 10);
}

class LayoutForm : public Form {
public:
    explicit LayoutForm(Component* owner) : Form(owner, "LayoutForm") {
        SetCaption("Layout");
        SetBounds(0, 0, 500, 300);
        for (auto [panel, align] : {std::pair{&top, Align::alTop},
                                    {&bottom, Align::alBottom},
                                    {&left, Align::alLeft},
                                    {&client, Align::alClient}}) {
            panel->SetParent(this);
            panel->SetAlign(align);
        }
        top.SetHeight(40);
        top.SetCaption("Cabeçalho");
        bottom.SetHeight(30);
        left.SetWidth(100);
        client.SetColor(clWhite);
        edit.SetParent(&client);
        edit.SetBounds(12, 16, 150, 21);
        edit.SetText("declarada");
        label.SetParent(&client);
        label.SetBounds(12, 0, 60, 13);
        label.SetCaption("&Nome");
    }
    Panel top{this, "top"}, bottom{this, "bottom"}, left{this, "left"}, client{this, "client"};
    Edit edit{this, "edit"};
    Label label{this, "label"};
};

TEST_F(RenderTest, AlignLaysOutPanelsAndDeclaredBoundsAreKept) {
    auto* form = App().CreateForm<LayoutForm>();
    form->Show();
    GrabTo(*form, "align-layout");

    struct Case {
        Control* control;
        QRect expected;
    };
    const Case cases[] = {
        {&form->top, {0, 0, 500, 40}},    {&form->bottom, {0, 270, 500, 30}},
        {&form->left, {0, 40, 100, 230}}, {&form->client, {100, 40, 400, 230}},
        {&form->edit, {12, 16, 150, 21}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Widget(*c.control)->geometry(), c.expected) << c.control->Name();
    auto* label = WidgetAs<QLabel>(form->label);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Nome"));
    EXPECT_EQ(WidgetAs<QLineEdit>(form->edit)->text(), QStringLiteral("declarada"));

    // The person makes the window larger: the form takes the new size and
    // its aligned panels follow.
    Window(*form)->resize(700, 400);
    Settle();
    EXPECT_EQ(form->Width(), 700);
    EXPECT_EQ(form->client.Width(), 600);
    EXPECT_EQ(Widget(form->client)->geometry(), QRect(100, 40, 600, 330));
    EXPECT_EQ(Widget(form->bottom)->geometry(), QRect(0, 370, 700, 30));
}

class PagesForm : public Form {
public:
    explicit PagesForm(Component* owner) : Form(owner, "PagesForm") {
        SetBounds(0, 0, 400, 300);
        pages.SetParent(this);
        pages.SetAlign(Align::alClient);
        first.SetCaption("Dados");
        second.SetCaption("Itens");
        first.SetPageControl(&pages);
        second.SetPageControl(&pages);
        group.SetParent(&second);
        group.SetBounds(8, 8, 200, 80);
        group.SetCaption("Transporte");
        ok.SetParent(&group);
        ok.SetBounds(10, 30, 75, 25);
        ok.SetCaption("&OK");
    }
    PageControl pages{this, "pages"};
    TabSheet first{this, "first"}, second{this, "second"};
    GroupBox group{this, "group"};
    Button ok{this, "ok"};
};

TEST_F(RenderTest, PageControlShowsTheActivePageAndFollowsTheModel) {
    auto* form = App().CreateForm<PagesForm>();
    form->Show();
    auto* tabs = WidgetAs<QTabWidget>(form->pages);
    ASSERT_NE(tabs, nullptr);
    ASSERT_EQ(tabs->count(), 2);
    EXPECT_EQ(tabs->tabText(1), QStringLiteral("Itens"));
    EXPECT_EQ(tabs->currentIndex(), 0);

    form->pages.SetActivePage(&form->second);
    Settle();
    EXPECT_EQ(tabs->currentIndex(), 1);
    auto* group = WidgetAs<QGroupBox>(form->group);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QStringLiteral("Transporte"));
    EXPECT_TRUE(WidgetAs<QPushButton>(form->ok)->isVisible());
    GrabTo(*form, "page-control");

    // The person clicks the first tab: the model's page follows.
    tabs->setCurrentIndex(0);
    Settle();
    EXPECT_EQ(form->pages.ActivePage(), &form->first);
}

// Turns the mouse wheel over `widget` by `delta` eighths of a degree
// (positive: away from the person, up).
void Wheel(QWidget& widget, int delta, Qt::KeyboardModifiers modifiers = {}) {
    const QPointF at(widget.width() / 2.0, widget.height() / 2.0);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      modifiers, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&widget, &event);
}

TEST_F(RenderTest, TheWheelScrollsThePreviewsPage) {
    report::Report report("Numeros");
    auto rows = std::make_unique<report::MemoryPipeline>(
        "ppNumeros", std::vector<report::FieldInfo>{{"N", "N", report::FieldType::Integer}});
    for (int i = 1; i <= 60; ++i)
        rows->AddRow({rtl::Variant(i)});
    report.DataPipeline = "ppNumeros";
    report.AddPipeline(std::move(rows));
    report.AddBand(report::BandKind::Detail, "Detalhe", 10).Add<report::DBText>("N").DataField =
        "N";
    auto* preview = Create<TF_Preview>(&App());
    WhenModal([&] {
        TppViewer& viewer = preview->ppViewer1;
        QWidget* page = Widget(viewer);
        ASSERT_NE(page, nullptr);
        const int notch = TppViewer::kWheelSteps * TppViewer::kScrollStep;
        Wheel(*page, -2 * 120);  // two notches down
        EXPECT_EQ(viewer.ScrollPosition(), 2 * notch);
        Wheel(*page, 60);  // half a notch up: nothing yet
        EXPECT_EQ(viewer.ScrollPosition(), 2 * notch);
        Wheel(*page, 60);
        EXPECT_EQ(viewer.ScrollPosition(), notch);
        viewer.ScrollToBottom();
        Wheel(*page, -120);  // past the page's end: the next page
        EXPECT_EQ(viewer.AbsolutePageNo(), 2);
        EXPECT_TRUE(viewer.AtTop());
        preview->SetModalResult(mrCancel);
    });
    preview->Execute(report);
    Free(preview);
}

}  // namespace
}  // namespace velta::test
