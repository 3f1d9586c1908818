#include "platform/ui/Layout.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/Application.h"
#include "platform/ui/ComCtrls.h"
#include "platform/ui/DBCtrlGrid.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/Editors.h"
#include "platform/ui/ExtCtrls.h"
#include "platform/ui/Form.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/KitGrid.h"
#include "platform/ui/StdCtrls.h"

namespace velta::ui {

namespace {

constexpr int kMargin = 8;  // between a parent's edge and its content
constexpr int kGap = 6;     // between two controls
constexpr int kCharWidth = 7;
constexpr int kTabBar = 28;  // a page control's tabs above its pages
constexpr int kCaptionTop = 18;

// What a control is to the flow of its parent.
enum class Flow {
    Label,   // a caption: beside the input after it, or above a block
    Input,   // one line: an edit, a combo, a date, a look-up
    Check,   // a check box or radio button: one a row
    Button,  // buttons follow each other in a row
    Block,   // takes the parent's width, one a row
};

// Characters shown of a caption ("&Grava": 5).
int TextChars(const std::string& text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue;
        if (text[i] == '&' && i + 1 < text.size() && text[i + 1] != '&')
            continue;
        ++count;
    }
    return count;
}

int TextWidth(const std::string& text) {
    return TextChars(text) * kCharWidth;
}

template <class T>
bool Is(const Control& control) {
    return dynamic_cast<const T*>(&control) != nullptr;
}

Flow FlowOf(const Control& c) {
    if (Is<DBText>(c))
        return Flow::Input;
    if (Is<CustomLabel>(c))
        return Flow::Label;
    if (Is<CustomMemo>(c) || Is<KitCustomMemo>(c) || Is<KitCustomRadioGroup>(c))
        return Flow::Block;
    if (Is<CustomCheckBox>(c) || Is<RadioButton>(c) || Is<KitCustomCheckBox>(c))
        return Flow::Check;
    if (Is<ButtonControl>(c) || Is<SpeedButton>(c) || Is<ToolButton>(c) || Is<DBNavigator>(c))
        return Flow::Button;
    if (Is<CustomEdit>(c) || Is<KitCustomEdit>(c) || Is<CustomComboBox>(c) ||
        Is<DBLookupComboBox>(c) || Is<ProgressBar>(c))
        return Flow::Input;
    return Flow::Block;
}

// Kinds whose children (if any) are their own business, not the layout's.
bool IsLeaf(const Control& c) {
    return !Is<WinControl>(c) || Is<KitGrid>(c) || Is<DBGrid>(c) || Is<CustomEdit>(c) ||
           Is<KitCustomEdit>(c) || Is<CustomComboBox>(c) || Is<CustomListBox>(c) ||
           Is<DBLookupComboBox>(c) || Is<DBNavigator>(c) || Is<ButtonControl>(c) ||
           Is<StatusBar>(c) || Is<ProgressBar>(c) || Is<CustomRadioGroup>(c) || Is<GridSite>(c);
}

// Blocks that stretch to their parent's width when the form gives none.
bool Stretches(const Control& c) {
    return !IsLeaf(c) || Is<CustomMemo>(c) || Is<KitCustomMemo>(c) || Is<CustomListBox>(c) ||
           Is<DBGrid>(c) || Is<KitGrid>(c) || Is<CustomRadioGroup>(c) ||
           Is<KitCustomRadioGroup>(c) || Is<Bevel>(c) || Is<PageControl>(c);
}

bool Declared(const Control& c, unsigned which) {
    return (c.DeclaredBounds() & which) == which;
}

// Where the content of a container starts (a group box's caption).
int ContentTop(const WinControl& c) {
    return Is<CustomGroupBox>(c) ? kCaptionTop : 0;
}

// The natural size of a leaf at the width offered for a block.
LayoutSize LeafSize(Control& c, int width) {
    LayoutSize size{c.Width(), c.Height()};
    const int text = TextWidth(c.DisplayText());
    if (auto* label = dynamic_cast<CustomLabel*>(&c); label != nullptr && !Is<DBText>(c)) {
        if (label->AutoSize())
            size = {std::max(8, text + 4), 17};
    } else if (Is<Button>(c)) {
        size = {std::max(75, text + 24), 25};
    } else if (Is<SpeedButton>(c)) {
        size =
            c.DisplayText().empty() ? LayoutSize{25, 25} : LayoutSize{std::max(25, text + 16), 25};
    } else if (Is<CustomCheckBox>(c) || Is<RadioButton>(c) || Is<KitCustomCheckBox>(c)) {
        size = {text + 28, 21};
    } else if (Is<CustomComboBox>(c) || Is<DBLookupComboBox>(c) || Is<KitCustomComboBox>(c) ||
               Is<KitCustomLookupComboBox>(c)) {
        size.height = std::max(size.height, 23);
    } else if (Is<CustomEdit>(c) && !Is<CustomMemo>(c)) {
        size.height = std::max(size.height, 23);
    } else if (auto* group = dynamic_cast<CustomRadioGroup*>(&c)) {
        const int columns = std::max(1, group->Columns());
        const int rows = (group->Items().Count() + columns - 1) / columns;
        size.height = kCaptionTop + std::max(1, rows) * 22 + 6;
    } else if (Is<Bevel>(c)) {
        size.height = 4;
    } else if (Is<DBGrid>(c) || Is<KitGrid>(c)) {
        size.height = std::max(size.height, 240);
    }
    if (Stretches(c) && width > 0)
        size.width = width;
    return size;
}

// Gives the control the parts of `size` its form did not give.
void Place(Control& c, int left, int top, LayoutSize size) {
    const unsigned d = c.DeclaredBounds();
    c.PlaceBounds((d & Control::kDeclaredLeft) ? c.Left() : left,
                  (d & Control::kDeclaredTop) ? c.Top() : top,
                  (d & Control::kDeclaredWidth) ? c.Width() : size.width,
                  (d & Control::kDeclaredHeight) ? c.Height() : size.height);
}

int LayOutToolBar(ToolBar& bar) {
    int x = 0;
    for (Control* child : bar.ControlList()) {
        if (!child->Visible())
            continue;
        int width = Declared(*child, Control::kDeclaredWidth) && child->Width() > 0
                        ? child->Width()
                        : bar.ButtonWidth();
        if (bar.ShowCaptions() && !child->DisplayText().empty())
            width = std::max(width, TextWidth(child->DisplayText()) + 14);
        if (Is<ToolButton>(*child) && child->DisplayText().empty() &&
            !Declared(*child, Control::kDeclaredWidth))
            width = child->Width() > 0 ? child->Width() : bar.ButtonWidth();
        // Captions and inputs stand centred in the bar's height.
        const Flow flow = FlowOf(*child);
        if (flow == Flow::Label || flow == Flow::Input) {
            LayoutSize size = LeafSize(*child, 0);
            if (Declared(*child, Control::kDeclaredWidth))
                size.width = child->Width();
            size.height = std::min(size.height, bar.ButtonHeight());
            child->PlaceBounds(x + 2, (bar.ButtonHeight() - size.height) / 2, size.width,
                               size.height);
            x += size.width + 4;
            continue;
        }
        child->PlaceBounds(x, 0, width, bar.ButtonHeight());
        x += width;
    }
    return bar.ButtonHeight() + 2;
}

int LayOutPages(PageControl& pages) {
    const int width = std::max(0, pages.Width() - 8);
    int content = 0;
    for (int i = 0; i < pages.PageCount(); ++i) {
        TabSheet* page = pages.Pages(i);
        page->PlaceBounds(4, kTabBar - 2, width, std::max(0, pages.Height() - kTabBar - 2));
        content = std::max(content, LayOutContent(*page));
    }
    return content + kTabBar + 4;
}

// The content height of `child` laid out at the width it has now; 0 for a
// leaf.
int ContentOf(Control& child) {
    auto* win = dynamic_cast<WinControl*>(&child);
    return win != nullptr && !IsLeaf(*win) ? LayOutContent(*win) : 0;
}

// The size of an undeclared block or aligned child at `width`: a container
// is as high as its content.
LayoutSize BlockSize(Control& child, int width) {
    LayoutSize size = LeafSize(child, width);
    auto* win = dynamic_cast<WinControl*>(&child);
    if (win == nullptr || IsLeaf(*win))
        return size;
    if (!Declared(child, Control::kDeclaredWidth))
        child.PlaceBounds(child.Left(), child.Top(), size.width, child.Height());
    const int content = LayOutContent(*win);
    if (content > 0)
        size.height = content;
    return size;
}

// Lays out the undeclared, unaligned children of a parent within the band
// [x0, x1) from y0 down; answers the bottom of the last row.
int FlowChildren(const std::vector<Control*>& children, int x0, int x1, int y0) {
    const int left = x0 + kMargin, right = x1 - kMargin, avail = std::max(40, right - left);
    // The labels that stand beside an input line their inputs up.
    int labelColumn = 0;
    // A run of labels before a run of inputs: the last labels of the run
    // name the first inputs, in order (a form that names all its labels
    // first, then its edits).
    std::vector<Control*> partner(children.size(), nullptr);
    for (std::size_t i = 0; i < children.size();) {
        std::size_t labels = i;
        while (labels < children.size() && FlowOf(*children[labels]) == Flow::Label)
            ++labels;
        std::size_t inputs = labels;
        while (inputs < children.size() && FlowOf(*children[inputs]) == Flow::Input)
            ++inputs;
        const std::size_t pairs = std::min(labels - i, inputs - labels);
        for (std::size_t k = 0; k < pairs; ++k)
            partner[labels - pairs + k] = children[labels + k];
        i = std::max(inputs, i + 1);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (partner[i] != nullptr)
            labelColumn = std::max(labelColumn, LeafSize(*children[i], 0).width);
    }
    labelColumn = std::min(labelColumn, avail / 2);
    std::vector<bool> placed(children.size(), false);
    int x = left, y = y0 + kMargin, rowHeight = 0;
    auto newRow = [&] {
        if (rowHeight > 0)
            y += rowHeight + kGap;
        x = left;
        rowHeight = 0;
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (placed[i])
            continue;
        Control& c = *children[i];
        const Flow flow = FlowOf(c);
        if (partner[i] != nullptr) {
            newRow();
            Control& input = *partner[i];
            LayoutSize label = LeafSize(c, 0);
            LayoutSize box = LeafSize(input, 0);
            const int inputLeft = left + labelColumn + kGap;
            box.width = std::min(box.width, std::max(40, right - inputLeft));
            label.width = std::min(label.width, std::max(8, labelColumn));
            const int row = std::max(label.height, box.height);
            Place(c, left, y + (row - label.height) / 2, label);
            Place(input, inputLeft, y + (row - box.height) / 2, box);
            rowHeight = row;
            const auto at = static_cast<std::size_t>(
                std::find(children.begin(), children.end(), &input) - children.begin());
            placed[at] = true;
            // A picture button right after the input is the input's own
            // (a file or search button): it stands beside it.
            if (at + 1 < children.size() && !placed[at + 1] &&
                FlowOf(*children[at + 1]) == Flow::Button &&
                children[at + 1]->DisplayText().empty()) {
                Control& button = *children[at + 1];
                LayoutSize size = LeafSize(button, 0);
                size.height = std::min(size.height, row);
                Place(button, input.Left() + input.Width() + 2, y + (row - size.height) / 2, size);
                placed[at + 1] = true;
            }
            newRow();
            continue;
        }
        if (flow == Flow::Button || flow == Flow::Input) {
            LayoutSize size = LeafSize(c, 0);
            if (Declared(c, Control::kDeclaredWidth))
                size.width = c.Width();
            if (x > left && x + size.width > right)
                newRow();
            size.width = std::min(size.width, avail);
            Place(c, x, y, size);
            x += c.Width() + kGap;
            rowHeight = std::max(rowHeight, c.Height());
            continue;
        }
        // Labels above what follows them, check boxes and blocks one a row.
        newRow();
        LayoutSize size = flow == Flow::Block ? BlockSize(c, avail) : LeafSize(c, 0);
        size.width = std::min(size.width, avail);
        Place(c, left, y, size);
        rowHeight = c.Height();
        newRow();
    }
    newRow();
    return y - kGap;
}

}  // namespace

LayoutSize NaturalSize(Control& control, int width) {
    return BlockSize(control, width);
}

int LayOutContent(WinControl& c) {
    if (auto* bar = dynamic_cast<ToolBar*>(&c))
        return LayOutToolBar(*bar);
    if (auto* pages = dynamic_cast<PageControl*>(&c))
        return LayOutPages(*pages);
    if (auto* grid = dynamic_cast<DBCtrlGrid*>(&c))
        return grid->LayOutPanel();
    const int width = c.Width();
    // The aligned children: their size across the alignment, then where the
    // alignment puts them.
    int top = 0, bottom = 0, sides = 0, client = 0;
    std::vector<Control*> flowing;
    int declaredBottom = ContentTop(c);
    bool anyDeclared = false;
    for (Control* child : c.ControlList()) {
        if (!child->Visible())
            continue;
        switch (child->Align()) {
            case Align::alTop:
            case Align::alBottom: {
                const LayoutSize size = BlockSize(*child, width);
                if (!Declared(*child, Control::kDeclaredHeight))
                    child->PlaceBounds(child->Left(), child->Top(), width, size.height);
                (child->Align() == Align::alTop ? top : bottom) += child->Height();
                break;
            }
            case Align::alLeft:
            case Align::alRight:
            case Align::alClient:
                break;
            default:
                if (child->DeclaredBounds() & Control::kDeclaredPosition) {
                    anyDeclared = true;
                    if (!Declared(*child, Control::kDeclaredSize))
                        Place(*child, child->Left(), child->Top(), LeafSize(*child, 0));
                    if (auto* win = dynamic_cast<WinControl*>(child); win && !IsLeaf(*win)) {
                        const int content = LayOutContent(*win);
                        if (content > 0 && !Declared(*child, Control::kDeclaredHeight))
                            child->PlaceBounds(child->Left(), child->Top(), child->Width(),
                                               content);
                    }
                    declaredBottom = std::max(declaredBottom, child->Top() + child->Height());
                } else {
                    flowing.push_back(child);
                }
        }
    }
    c.Realign();
    int left = 0, right = 0;
    for (Control* child : c.ControlList()) {
        if (!child->Visible())
            continue;
        if (child->Align() == Align::alLeft || child->Align() == Align::alRight) {
            (child->Align() == Align::alLeft ? left : right) += child->Width();
            sides = std::max(sides, ContentOf(*child));
        } else if (child->Align() == Align::alClient) {
            int content = ContentOf(*child);
            if (content == 0)
                content = LeafSize(*child, child->Width()).height;
            client = std::max(client, content);
        } else if (child->Align() != Align::alNone && !IsLeaf(*child)) {
            ContentOf(*child);  // at the width the alignment gave
        }
    }
    const int flowTop = std::max(top, anyDeclared ? declaredBottom : ContentTop(c));
    int flowBottom = 0;
    if (!flowing.empty()) {
        int end = FlowChildren(flowing, left, width - right, flowTop);
        // A container the form made lower than its content with margins (a
        // status strip): the margins above and below give way first.
        const int room = c.Height() - bottom;
        if (Declared(c, Control::kDeclaredHeight) && end + kMargin > room) {
            const int shift = std::min(kMargin - 2, end + kMargin - room);
            for (Control* child : flowing) {
                if (!Declared(*child, Control::kDeclaredTop))
                    child->PlaceBounds(child->Left(), child->Top() - shift, child->Width(),
                                       child->Height());
            }
            end -= shift;
        }
        flowBottom = end + kMargin - top;
    } else if (anyDeclared)
        flowBottom = declaredBottom + kMargin - top;
    const int middle = std::max({flowBottom, client, sides});
    if (middle == 0 && top == 0 && bottom == 0)
        return 0;
    return top + middle + bottom;
}

void LayOutForm(Form& form, bool sizeForm) {
    if (sizeForm && !Declared(form, Control::kDeclaredHeight)) {
        const int content = LayOutContent(form);
        const int height = std::clamp(content, 150, std::max(150, Screen().Height() - 80));
        form.PlaceBounds(form.Left(), form.Top(), form.Width(), height);
    }
    LayOutContent(form);
}

}  // namespace velta::ui
