/*
 * Shows text controls in Qt widgets and carries edits back to them, with the control as the owner
 * of text, caret and selection. MakeTextView picks the view for a control by its runtime type;
 * Create then builds the widget, and SyncOwn copies the control's state into it with the widget's
 * signals blocked. In the other direction, BeforeKey hands the widget's caret or selection to the
 * control, and DeleteForward edits the control rather than the widget, so the result shows at the
 * next SyncOwn. The views therefore write text, caret and selection to the widget just where they
 * differ, since a needless write would move what the person sees.
 */
#include <QAction>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <functional>

#include "platform/ui/ComCtrls.h"
#include "platform/ui/Editors.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

// Decided by the control's type, so kinds derived from the two numeric edits align right as well,
// and other controls align left.
bool RightAligned(const Control& control) {
    return dynamic_cast<const CustomNumericEdit*>(&control) != nullptr ||
           dynamic_cast<const KitCustomNumberEdit*>(&control) != nullptr;
}

// A line edit entered by a click shows the selection the control made on
// entering (an edit that selects its text on entering keeps it selected, so
// typing replaces it), unless the click dragged a selection of its own.
class EnteringLineEdit : public QLineEdit {
public:
    // The entered callback runs when an entering click is released without a dragged selection;
    // left runs on every loss of focus and does nothing unless given. Both are called without a
    // check, so neither may be an empty function.
    EnteringLineEdit(
        QWidget* parent, std::function<void()> entered, std::function<void()> left = [] {})
        : QLineEdit(parent), entered_(std::move(entered)), left_(std::move(left)) {}

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        // Set for any way of getting the focus, the Tab key included. It stays set until a key, a
        // mouse press or the loss of focus ends the entering.
        entering_ = true;
    }
    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        entering_ = clicked_ = false;
        left_();
    }
    void keyPressEvent(QKeyEvent* event) override {
        // Once a key was typed, a later click is an ordinary one and places the caret where it
        // lands.
        entering_ = false;
        QLineEdit::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        // The press that follows the focus takes over the entering state, so a second click in the
        // same visit finds it false and leaves the caret alone. This runs before the base handler,
        // but the selection itself can come back only at the release, because the base press
        // places the caret and drops any selection.
        clicked_ = entering_;
        entering_ = false;
        QLineEdit::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        // Text selected here was dragged by this click, and it wins over the control's selection.
        if (clicked_ && !hasSelectedText())
            entered_();
        clicked_ = false;
    }

private:
    std::function<void()> entered_, left_;
    bool entering_ = false, clicked_ = false;
};

// The standard edits (and their date, numeric and spin kinds): the model
// keeps the text, the caret and the selection; the widget shows them and
// tells the model where the person put the caret before each key.
class LineEditView : public View {
public:
    using View::View;

    // Without this the control would apply the key at the caret it last knew, not where a click or
    // an arrow key left it in the widget.
    void BeforeKey() override {
        auto& edit = static_cast<CustomEdit&>(control_);
        if (edit_->hasSelectedText()) {
            edit.SetSelStart(edit_->selectionStart());
            // Counted in code points, not in QChars: a selected emoji stored as a surrogate pair
            // counts as 1, not 2.
            edit.SetSelLength(static_cast<int>(edit_->selectedText().toUcs4().size()));
        } else {
            edit.SetSelStart(edit_->cursorPosition());
        }
    }
    // Up and Down are not claimed, since a single line has no other row to move to.
    bool TakesNavigationKey(Word key) const override {
        return key == VK_LEFT || key == VK_RIGHT || key == VK_HOME || key == VK_END;
    }
    bool DeleteForward() override {
        auto& edit = static_cast<CustomEdit&>(control_);
        if (edit.SelLength() == 0) {
            // With nothing selected, Delete becomes a step to the right followed by a backspace.
            // In "abc" with the caret at 1, the caret goes to 2 and the backspace removes "b". At
            // the end of the text there is nothing to the right, and without the early return the
            // backspace would remove the last character.
            const int length = static_cast<int>(ToQ(edit.Text()).toUcs4().size());
            if (edit.SelStart() >= length)
                return true;
            edit.SetSelStart(edit.SelStart() + 1);
        }
        edit.DefaultKeyPress(VK_BACK);
        return true;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        edit_ = new EnteringLineEdit(
            parent,
            [this] {
                auto& edit = static_cast<CustomEdit&>(control_);
                // With no selection in the control, the caret stays where the click put it.
                if (edit.SelLength() > 0)
                    edit_->setSelection(edit.SelStart(), edit.SelLength());
            },
            // Qt drops the selection when the focus leaves: the next entry
            // shows the control's again.
            [this] { selStart_ = selLength_ = -1; });
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
        edit_->setFrame(true);
        return edit_;
    }
    void SyncOwn() override {
        auto& edit = static_cast<CustomEdit&>(control_);
        // Keeps the writes below from being signalled as if the person had edited the text.
        const QSignalBlocker block(edit_);
        const QString text = ToQ(edit.DisplayText());
        // Compared first because setText moves the caret to the end and clears the selection, even
        // when the text is the same.
        const bool changed = edit_->text() != text;
        if (changed)
            edit_->setText(text);
        edit_->setReadOnly(edit.ReadOnly());
        edit_->setEchoMode(edit.PasswordChar() != 0 ? QLineEdit::Password : QLineEdit::Normal);
        edit_->setAlignment((RightAligned(control_) ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        // After setText the caret has moved, so it is set again even if the control's own values
        // did not change. Otherwise the widget's caret is left alone while the control's stays the
        // same, so a sync does not undo a click.
        if (changed || edit.SelStart() != selStart_ || edit.SelLength() != selLength_) {
            selStart_ = edit.SelStart();
            selLength_ = edit.SelLength();
            if (selLength_ > 0)
                edit_->setSelection(selStart_, selLength_);
            else
                edit_->setCursorPosition(selStart_);
        }
    }
    bool PaintsColor() const override { return true; }

private:
    QLineEdit* edit_ = nullptr;
    // The selection last written to the widget. No caret position equals -1, so the next sync
    // after the start or after a loss of focus writes it again.
    int selStart_ = -1, selLength_ = -1;
};

// The kit's one-line editors: the value shown as its text, the caret at the
// end, the whole text selected or nothing.
class KitLineEditView : public View {
public:
    using View::View;

    // The control knows just "all selected" or not, so a partial selection in the widget is not
    // passed on. The check for empty text matters: in an empty edit the selected text equals the
    // whole text, and SelectAll would be called for nothing.
    void BeforeKey() override {
        auto* edit = dynamic_cast<KitCustomTextEdit*>(&control_);
        if (edit != nullptr && !edit->AllSelected() && !edit_->text().isEmpty() &&
            edit_->selectedText() == edit_->text())
            edit->SelectAll();
    }
    // Clears the value when all of it is selected and otherwise changes nothing. It returns true
    // in both cases.
    bool DeleteForward() override {
        auto* edit = dynamic_cast<KitCustomTextEdit*>(&control_);
        if (edit != nullptr && edit->AllSelected())
            edit->DefaultKeyPress(VK_BACK);
        return true;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        edit_ = new EnteringLineEdit(parent, [this] {
            auto* edit = dynamic_cast<KitCustomTextEdit*>(&control_);
            if (edit != nullptr && edit->AllSelected())
                edit_->selectAll();
        });
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
        // A button edit gets one icon at its right end, and a click on it presses button 0, run
        // through the session. The edit is the connection's context, so the connection ends with
        // the widget.
        if (auto* buttons = dynamic_cast<KitCustomButtonEdit*>(&control_)) {
            QAction* action =
                edit_->addAction(edit_->style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                 QLineEdit::TrailingPosition);
            Session* session = &session_;
            QObject::connect(action, &QAction::triggered, edit_, [session, buttons] {
                session->Act([buttons] { buttons->ClickButton(0); }, buttons);
            });
        }
        return edit_;
    }
    void SyncOwn() override {
        auto& edit = static_cast<KitCustomEdit&>(control_);
        const QSignalBlocker block(edit_);
        const QString text = ToQ(edit.DisplayText());
        if (edit_->text() != text) {
            edit_->setText(text);
            edit_->end(false);
        }
        edit_->setReadOnly(edit.ReadOnly());
        edit_->setAlignment((RightAligned(control_) ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        if (auto* textEdit = dynamic_cast<KitCustomTextEdit*>(&control_)) {
            // A selection left in the widget while the control has none is dropped by moving the
            // caret to the end; without a selection the caret is not moved.
            if (textEdit->AllSelected())
                edit_->selectAll();
            else if (edit_->hasSelectedText())
                edit_->end(false);
        }
    }
    bool PaintsColor() const override { return true; }

private:
    QLineEdit* edit_ = nullptr;
};

// Memos, standard and of the kit: lines separated by CR LF in the model.
class MemoView : public View {
public:
    using View::View;

    void BeforeKey() override {
        auto* memo = dynamic_cast<CustomEdit*>(&control_);
        if (memo == nullptr)
            return;
        const QTextCursor cursor = edit_->textCursor();
        const std::string& text = memo->Text();
        // The control counts CR LF as two characters and the widget counts a line break as one, so
        // positions are converted both ways. In "ab\r\ncd" the caret before "c" is 3 in the widget
        // and 4 in the control.
        const int from = CaretFromQ(text, cursor.selectionStart());
        const int to = CaretFromQ(text, cursor.selectionEnd());
        memo->SetSelStart(from);
        memo->SetSelLength(to - from);
    }
    bool TakesNavigationKey(Word key) const override { return IsNavigationKey(key); }
    bool DeleteForward() override {
        auto* memo = dynamic_cast<CustomEdit*>(&control_);
        if (memo == nullptr)
            return true;
        if (memo->SelLength() == 0) {
            const std::string& text = memo->Text();
            // The widget's end position converted back gives the control's length: for "ab\r\ncd",
            // 5 becomes 6.
            const int length = CaretFromQ(text, static_cast<int>(LinesToQ(text).size()));
            if (memo->SelStart() >= length)
                return true;
            // CR LF goes as one.
            const int next = CaretFromQ(text, CaretToQ(text, memo->SelStart()) + 1);
            memo->SetSelStart(memo->SelStart());
            memo->SetSelLength(next - memo->SelStart());
        }
        memo->DefaultKeyPress(VK_BACK);
        return true;
    }

protected:
    QWidget* Create(QWidget* parent) override {
        edit_ = new QPlainTextEdit(parent);
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
        return edit_;
    }
    void SyncOwn() override {
        const QSignalBlocker block(edit_);
        const std::string& text = control_.DisplayText();
        const QString shown = LinesToQ(text);
        // setPlainText resets the caret, the scroll position and the undo history, so equal text
        // is not written again.
        const bool changed = edit_->toPlainText() != shown;
        if (changed)
            edit_->setPlainText(shown);
        if (auto* memo = dynamic_cast<CustomMemo*>(&control_)) {
            edit_->setReadOnly(memo->ReadOnly());
            edit_->setLineWrapMode(memo->WordWrap() ? QPlainTextEdit::WidgetWidth
                                                    : QPlainTextEdit::NoWrap);
            if (changed || memo->SelStart() != selStart_ || memo->SelLength() != selLength_) {
                selStart_ = memo->SelStart();
                selLength_ = memo->SelLength();
                QTextCursor cursor = edit_->textCursor();
                // The first call sets the anchor and the second extends from it. Without
                // KeepAnchor the second would move both ends and leave no selection.
                cursor.setPosition(CaretToQ(text, selStart_));
                cursor.setPosition(CaretToQ(text, selStart_ + selLength_), QTextCursor::KeepAnchor);
                edit_->setTextCursor(cursor);
            }
        } else if (auto* kit = dynamic_cast<KitCustomEdit*>(&control_)) {
            edit_->setReadOnly(kit->ReadOnly());
            if (changed)
                edit_->moveCursor(QTextCursor::End);
        }
    }
    bool PaintsColor() const override { return true; }

private:
    QPlainTextEdit* edit_ = nullptr;
    int selStart_ = -1, selLength_ = -1;
};

// The consoles' progress logs: coloured and bold lines, appended as they
// come (the lines already shown are kept).
class RichEditView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        edit_ = new QTextEdit(parent);
        edit_->setReadOnly(true);
        edit_->setContextMenuPolicy(Qt::NoContextMenu);
        return edit_;
    }
    void SyncOwn() override {
        auto& rich = static_cast<CustomRichEdit&>(control_);
        const auto& lines = rich.RichLines();
        // The lines count as kept when the log has not become shorter and the last line shown
        // still has the same text. With 3 shown and 5 in the control, an unchanged third line
        // means just the fourth and fifth are added; otherwise the log is drawn again from the
        // start.
        const bool keeps =
            shown_ <= lines.size() && (shown_ == 0 || lines[shown_ - 1].Text == lastText_);
        if (!keeps) {
            edit_->clear();
            shown_ = 0;
        }
        for (; shown_ < lines.size(); ++shown_) {
            const RichLine& line = lines[shown_];
            QTextCharFormat format;
            format.setForeground(ToQColor(line.Attributes.TextColor));
            format.setFontWeight((line.Attributes.Style & fsBold) ? QFont::Bold : QFont::Normal);
            format.setFontItalic((line.Attributes.Style & fsItalic) != 0);
            QTextCursor cursor(edit_->document());
            cursor.movePosition(QTextCursor::End);
            // An empty document already has one block, so the first line uses it; a new block
            // there would leave a blank line on top.
            if (shown_ > 0)
                cursor.insertBlock();
            cursor.insertText(ToQ(line.Text), format);
            lastText_ = line.Text;
        }
        // Each sync ends at the newest line, even if the person had scrolled up.
        edit_->verticalScrollBar()->setValue(edit_->verticalScrollBar()->maximum());
    }
    bool PaintsColor() const override { return true; }

private:
    QTextEdit* edit_ = nullptr;
    std::size_t shown_ = 0;
    std::string lastText_;
};

}  // namespace

// The views cast their control without a check, so these tests must match those casts. Memos are
// tested before plain edits, as a memo that is also a CustomEdit would otherwise get a one-line
// widget. Kit combo boxes are left out, and the result is null for a control with no text view
// here, so the caller must test it.
std::unique_ptr<View> MakeTextView(Session& session, Control& control) {
    if (dynamic_cast<CustomRichEdit*>(&control) != nullptr)
        return std::make_unique<RichEditView>(session, control);
    if (dynamic_cast<CustomMemo*>(&control) != nullptr ||
        dynamic_cast<KitCustomMemo*>(&control) != nullptr)
        return std::make_unique<MemoView>(session, control);
    if (dynamic_cast<CustomEdit*>(&control) != nullptr)
        return std::make_unique<LineEditView>(session, control);
    if (dynamic_cast<KitCustomTextEdit*>(&control) != nullptr &&
        dynamic_cast<KitCustomComboBox*>(&control) == nullptr)
        return std::make_unique<KitLineEditView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
