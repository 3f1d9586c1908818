#include "platform/ui/Layout.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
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

// How a leaf gets its natural size.
enum class Sized {
    Kept,    // the bounds it has
    Label,   // a caption, as wide as its text (AutoSize)
    Button,  // at least 75 wide, its text with room
    SpeedButton,
    Check,       // a check box or radio button: its text and the box
    OneLine,     // an edit or a combo: at least 23 high
    RadioGroup,  // a row of 22 for each row of choices
    Bevel,
    Grid,  // at least 240 high
};

// Containers that lay out their content their own way.
enum class ContentBox { Flow, ToolBar, Pages, CtrlGrid };

// What the layout needs to know of a control's kind, told apart once per
// control (the dynamic casts cost more than the rest of a layout pass).
struct ControlKind {
    Flow flow = Flow::Block;
    Sized sized = Sized::Kept;
    ContentBox box = ContentBox::Flow;
    bool win = false;
    bool leaf = true;
    bool stretches = false;
    bool groupBox = false;
    bool toolButton = false;
    bool page = false;  // a tab sheet
};

constexpr unsigned kKnown = 1u << 31;

unsigned PackKind(const ControlKind& k) {
    return kKnown | static_cast<unsigned>(k.flow) | static_cast<unsigned>(k.sized) << 3 |
           static_cast<unsigned>(k.box) << 7 | unsigned{k.win} << 9 | unsigned{k.leaf} << 10 |
           unsigned{k.stretches} << 11 | unsigned{k.groupBox} << 12 | unsigned{k.toolButton} << 13 |
           unsigned{k.page} << 14;
}

ControlKind UnpackKind(unsigned v) {
    ControlKind k;
    k.flow = static_cast<Flow>(v & 7u);
    k.sized = static_cast<Sized>(v >> 3 & 15u);
    k.box = static_cast<ContentBox>(v >> 7 & 3u);
    k.win = (v >> 9 & 1u) != 0;
    k.leaf = (v >> 10 & 1u) != 0;
    k.stretches = (v >> 11 & 1u) != 0;
    k.groupBox = (v >> 12 & 1u) != 0;
    k.toolButton = (v >> 13 & 1u) != 0;
    k.page = (v >> 14 & 1u) != 0;
    return k;
}

Flow FlowOfKind(const Control& c) {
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
bool IsLeafKind(const Control& c) {
    return !Is<WinControl>(c) || Is<KitGrid>(c) || Is<DBGrid>(c) || Is<CustomEdit>(c) ||
           Is<KitCustomEdit>(c) || Is<CustomComboBox>(c) || Is<CustomListBox>(c) ||
           Is<DBLookupComboBox>(c) || Is<DBNavigator>(c) || Is<ButtonControl>(c) ||
           Is<StatusBar>(c) || Is<ProgressBar>(c) || Is<CustomRadioGroup>(c) || Is<GridSite>(c);
}

Sized SizedKind(const Control& c) {
    if (Is<CustomLabel>(c) && !Is<DBText>(c))
        return Sized::Label;
    if (Is<Button>(c))
        return Sized::Button;
    if (Is<SpeedButton>(c))
        return Sized::SpeedButton;
    if (Is<CustomCheckBox>(c) || Is<RadioButton>(c) || Is<KitCustomCheckBox>(c))
        return Sized::Check;
    if (Is<CustomComboBox>(c) || Is<DBLookupComboBox>(c) || Is<KitCustomComboBox>(c) ||
        Is<KitCustomLookupComboBox>(c))
        return Sized::OneLine;
    if (Is<CustomEdit>(c) && !Is<CustomMemo>(c))
        return Sized::OneLine;
    if (Is<CustomRadioGroup>(c))
        return Sized::RadioGroup;
    if (Is<Bevel>(c))
        return Sized::Bevel;
    if (Is<DBGrid>(c) || Is<KitGrid>(c))
        return Sized::Grid;
    return Sized::Kept;
}

ControlKind Classify(const Control& c) {
    ControlKind k;
    k.flow = FlowOfKind(c);
    k.win = Is<WinControl>(c);
    k.leaf = IsLeafKind(c);
    // Blocks that stretch to their parent's width when the form gives none.
    k.stretches = !k.leaf || Is<CustomMemo>(c) || Is<KitCustomMemo>(c) || Is<CustomListBox>(c) ||
                  Is<DBGrid>(c) || Is<KitGrid>(c) || Is<CustomRadioGroup>(c) ||
                  Is<KitCustomRadioGroup>(c) || Is<Bevel>(c) || Is<PageControl>(c);
    k.sized = SizedKind(c);
    k.box = Is<ToolBar>(c)       ? ContentBox::ToolBar
            : Is<PageControl>(c) ? ContentBox::Pages
            : Is<DBCtrlGrid>(c)  ? ContentBox::CtrlGrid
                                 : ContentBox::Flow;
    k.groupBox = Is<CustomGroupBox>(c);
    k.toolButton = Is<ToolButton>(c);
    k.page = Is<TabSheet>(c);
    return k;
}

// The kind, kept on the control by a layout pass (when every control is
// whole: a change told from a constructor sees only the part made so far).
ControlKind KindOf(const Control& c) {
    if (const unsigned known = c.LayoutKind(); known != 0)
        return UnpackKind(known);
    const ControlKind k = Classify(c);
    c.SetLayoutKind(PackKind(k));
    return k;
}

ControlKind KindSeen(const Control& c) {
    const unsigned known = c.LayoutKind();
    return known != 0 ? UnpackKind(known) : Classify(c);
}

Flow FlowOf(const Control& c) {
    return KindOf(c).flow;
}

bool IsLeaf(const Control& c) {
    return KindOf(c).leaf;
}

bool Declared(const Control& c, unsigned which) {
    return (c.DeclaredBounds() & which) == which;
}

// Where the content of a container starts (a group box's caption).
int ContentTop(const WinControl& c) {
    return KindOf(c).groupBox ? kCaptionTop : 0;
}

// The natural size of a leaf at the width offered for a block.
LayoutSize LeafSize(Control& c, int width) {
    LayoutSize size{c.Width(), c.Height()};
    const ControlKind kind = KindOf(c);
    switch (kind.sized) {
        case Sized::Label:
            if (static_cast<CustomLabel&>(c).AutoSize())
                size = {std::max(8, TextWidth(c.DisplayText()) + 4), 17};
            break;
        case Sized::Button:
            size = {std::max(75, TextWidth(c.DisplayText()) + 24), 25};
            break;
        case Sized::SpeedButton:
            size = c.DisplayText().empty()
                       ? LayoutSize{25, 25}
                       : LayoutSize{std::max(25, TextWidth(c.DisplayText()) + 16), 25};
            break;
        case Sized::Check:
            size = {TextWidth(c.DisplayText()) + 28, 21};
            break;
        case Sized::OneLine:
            size.height = std::max(size.height, 23);
            break;
        case Sized::RadioGroup: {
            const auto& group = static_cast<CustomRadioGroup&>(c);
            const int columns = std::max(1, group.Columns());
            const int rows = (group.Items().Count() + columns - 1) / columns;
            size.height = kCaptionTop + std::max(1, rows) * 22 + 6;
            break;
        }
        case Sized::Bevel:
            size.height = 4;
            break;
        case Sized::Grid:
            size.height = std::max(size.height, 240);
            break;
        case Sized::Kept:
            break;
    }
    if (kind.stretches && width > 0)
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
        if (KindOf(*child).toolButton && child->DisplayText().empty() &&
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
        // A hidden tab waits until it is shown again (that change makes the
        // layout stale).
        if (!page->TabVisible())
            continue;
        page->PlaceBounds(4, kTabBar - 2, width, std::max(0, pages.Height() - kTabBar - 2));
        content = std::max(content, LayOutContent(*page));
    }
    return content + kTabBar + 4;
}

// The content height of `child` laid out at the width it has now; 0 for a
// leaf.
int ContentOf(Control& child) {
    return IsLeaf(child) ? 0 : LayOutContent(static_cast<WinControl&>(child));
}

// The size of an undeclared block or aligned child at `width`: a container
// is as high as its content.
LayoutSize BlockSize(Control& child, int width) {
    LayoutSize size = LeafSize(child, width);
    if (IsLeaf(child))
        return size;
    if (!Declared(child, Control::kDeclaredWidth))
        child.PlaceBounds(child.Left(), child.Top(), size.width, child.Height());
    const int content = LayOutContent(static_cast<WinControl&>(child));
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
    switch (KindOf(c).box) {
        case ContentBox::ToolBar:
            return LayOutToolBar(static_cast<ToolBar&>(c));
        case ContentBox::Pages:
            return LayOutPages(static_cast<PageControl&>(c));
        case ContentBox::CtrlGrid:
            return static_cast<DBCtrlGrid&>(c).LayOutPanel();
        case ContentBox::Flow:
            break;
    }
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
                    if (!IsLeaf(*child)) {
                        const int content = LayOutContent(static_cast<WinControl&>(*child));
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

bool ChangeMovesControls(const Control& control, std::string_view p) {
    if (p == "Visible")
        // A form's own showing moves nothing in it; nor does the page
        // control's choice of the page shown (its pages are laid out
        // whichever is shown).
        return control.Parent() != nullptr &&
               !(KindSeen(control).page && KindSeen(*control.Parent()).box == ContentBox::Pages);
    if (p == "Text") {
        // Only the kinds whose natural size follows their text.
        const Sized sized = KindSeen(control).sized;
        return sized == Sized::Label || sized == Sized::Button || sized == Sized::SpeedButton ||
               sized == Sized::Check ||
               (control.Parent() != nullptr &&
                KindSeen(*control.Parent()).box == ContentBox::ToolBar);
    }
    // What a renderer shows and the layout never reads.
    static constexpr std::string_view kUnplaced[] = {
        "Enabled", "Color", "Font",       "Hint",       "ReadOnly",      "Checked",  "EditValue",
        "Data",    "State", "Down",       "ItemIndex",  "SelectedIndex", "Position", "Picture",
        "Pen",     "Brush", "ActivePage", "SimpleText", "Page"};
    return std::find(std::begin(kUnplaced), std::end(kUnplaced), p) == std::end(kUnplaced);
}

void LayOutForm(Form& form, bool sizeForm) {
    if (!sizeForm && !form.LayoutStale())
        return;
    // Whatever this pass places, the layout is fresh after it; a failure
    // leaves it stale.
    struct Pass {
        Form& form;
        explicit Pass(Form& f) : form(f) { form.SetLayingOut(true); }
        ~Pass() { form.SetLayingOut(false); }
    } pass(form);
    form.CountLayoutPass();
    if (sizeForm && !Declared(form, Control::kDeclaredHeight)) {
        const int content = LayOutContent(form);
        const int height = std::clamp(content, 150, std::max(150, Screen().Height() - 80));
        form.PlaceBounds(form.Left(), form.Top(), form.Width(), height);
    }
    LayOutContent(form);
    form.SetLayoutStale(false);
}

}  // namespace velta::ui
