#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>

#include "platform/db/dataset/DataSource.h"
#include "platform/ui/DBCtrls.h"
#include "platform/ui/GridData.h"
#include "platform/ui/KitEditors.h"
#include "platform/ui/StdCtrls.h"
#include "platform/ui/qt/Convert.h"
#include "platform/ui/qt/Session.h"
#include "platform/ui/qt/Views.h"

namespace velta::ui::qt {

namespace {

QStringList ToQList(const std::vector<std::string>& items) {
    QStringList out;
    out.reserve(static_cast<qsizetype>(items.size()));
    for (const std::string& item : items)
        out << ToQ(item);
    return out;
}

// Combo boxes, standard and of the kit: picking an item from the list is the
// person's choice; typing goes through the model.
class ComboView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        combo_ = new QComboBox(parent);
        combo_->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
            session_.Act(
                [this, index] {
                    if (auto* combo = dynamic_cast<CustomComboBox*>(&control_))
                        combo->Select(index);
                    else if (auto* kit = dynamic_cast<KitCustomComboBox*>(&control_))
                        kit->Select(index);
                },
                &control_);
        });
        return combo_;
    }
    void SyncOwn() override {
        const StringItems* items = nullptr;
        bool editable = false;
        int index = -1;
        if (auto* combo = dynamic_cast<CustomComboBox*>(&control_)) {
            items = &combo->Items();
            editable = combo->Style() != ComboBoxStyle::csDropDownList;
            index = combo->ItemIndex();
            combo_->setMaxVisibleItems(std::max(1, combo->DropDownCount()));
        } else if (auto* kit = dynamic_cast<KitCustomComboBox*>(&control_)) {
            items = &kit->Items();
            editable = !kit->DropDownListStyle();
            index = kit->ItemIndex();
        }
        const QSignalBlocker block(combo_);
        if (combo_->isEditable() != editable) {
            combo_->setEditable(editable);
            if (editable)
                combo_->lineEdit()->setContextMenuPolicy(Qt::NoContextMenu);
        }
        if (items != nullptr && items->Strings() != items_) {
            items_ = items->Strings();
            combo_->clear();
            combo_->addItems(ToQList(items_));
        }
        if (combo_->currentIndex() != index)
            combo_->setCurrentIndex(index);
        const QString text = ToQ(control_.DisplayText());
        if (editable && combo_->currentText() != text) {
            combo_->setEditText(text);
            combo_->lineEdit()->end(false);
        }
    }

private:
    QComboBox* combo_ = nullptr;
    std::vector<std::string> items_;
};

// Look-up boxes (standard and of the kit): the list is the list field of
// the list dataset's rows; the text is the chosen key's. Picking a row is
// the person's choice.
class LookupView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        combo_ = new QComboBox(parent);
        QObject::connect(combo_, &QComboBox::activated, combo_, [this](int index) {
            const std::string text = FromQ(combo_->itemText(index));
            session_.Act(
                [this, text] {
                    if (auto* lookup = dynamic_cast<DBLookupComboBox*>(&control_))
                        lookup->SelectText(text);
                    else if (auto* kit = dynamic_cast<KitCustomLookupComboBox*>(&control_))
                        kit->SelectText(text);
                },
                &control_);
        });
        return combo_;
    }
    void SyncOwn() override {
        std::vector<std::string> items = ListTexts();
        const std::string text = control_.DisplayText();
        const QSignalBlocker block(combo_);
        if (items != items_) {
            items_ = items;
            combo_->clear();
            combo_->addItems(ToQList(items_));
        }
        int index = combo_->findText(ToQ(text));
        if (index < 0 && !text.empty()) {
            combo_->addItem(ToQ(text));
            index = combo_->count() - 1;
        }
        combo_->setCurrentIndex(index);
    }

private:
    // The list field of every row of the list dataset, read in browse
    // state only (reading moves its cursor).
    std::vector<std::string> ListTexts() const {
        db::DataSource* source = nullptr;
        std::string field;
        if (auto* lookup = dynamic_cast<DBLookupComboBox*>(&control_)) {
            source = lookup->ListSource();
            field = lookup->ListField();
        } else if (auto* kit = dynamic_cast<KitCustomLookupComboBox*>(&control_)) {
            source = kit->ListSource();
            field = kit->ListFieldNames();
        }
        field = field.substr(0, field.find(';'));
        db::Dataset* dataset = source != nullptr ? source->DataSet() : nullptr;
        if (dataset == nullptr || !dataset->Active() ||
            dataset->State() != db::DatasetState::Browse || dataset->FindField(field) == nullptr)
            return items_;
        std::vector<std::string> texts;
        DatasetWalk walk(*dataset);
        const int count = std::min(dataset->RecordCount(), kMaxListRows);
        for (int row = 0; row < count; ++row) {
            walk.MoveTo(row);
            texts.push_back(dataset->FieldByName(field).AsString());
        }
        return texts;
    }

    static constexpr int kMaxListRows = 2000;
    QComboBox* combo_ = nullptr;
    std::vector<std::string> items_;
};

class ListBoxView : public View {
public:
    using View::View;
    bool TakesNavigationKey(Word key) const override { return IsNavigationKey(key); }

protected:
    QWidget* Create(QWidget* parent) override {
        list_ = new QListWidget(parent);
        auto& box = static_cast<CustomListBox&>(control_);
        QObject::connect(list_, &QListWidget::itemClicked, list_,
                         [this, &box](QListWidgetItem* item) {
                             const int row = list_->row(item);
                             session_.Act([&box, row] { box.ClickItem(row); }, &box);
                         });
        QObject::connect(list_, &QListWidget::currentRowChanged, list_, [this, &box](int row) {
            if (row != box.ItemIndex())
                session_.Act([&box, row] { box.SetItemIndex(row); }, &box);
        });
        QObject::connect(list_, &QListWidget::itemDoubleClicked, list_,
                         [this, &box] { session_.Act([&box] { box.DblClick(); }, &box); });
        return list_;
    }
    void SyncOwn() override {
        auto& box = static_cast<CustomListBox&>(control_);
        const QSignalBlocker block(list_);
        if (box.Items().Strings() != items_) {
            items_ = box.Items().Strings();
            list_->clear();
            list_->addItems(ToQList(items_));
        }
        list_->setSelectionMode(box.MultiSelect() ? QAbstractItemView::ExtendedSelection
                                                  : QAbstractItemView::SingleSelection);
        if (list_->currentRow() != box.ItemIndex())
            list_->setCurrentRow(box.ItemIndex());
        if (box.MultiSelect()) {
            for (int i = 0; i < list_->count(); ++i)
                list_->item(i)->setSelected(box.Selected(i));
        }
    }
    bool PaintsColor() const override { return true; }

private:
    QListWidget* list_ = nullptr;
    std::vector<std::string> items_;
};

// Radio groups, standard and of the kit: a group box of choices laid out in
// columns, as the group box places them.
class RadioGroupView : public View {
public:
    using View::View;

protected:
    QWidget* Create(QWidget* parent) override {
        box_ = new QGroupBox(parent);
        return box_;
    }
    void SyncOwn() override {
        std::vector<std::string> captions;
        int index = -1, columns = 1;
        if (auto* group = dynamic_cast<CustomRadioGroup*>(&control_)) {
            captions = group->Items().Strings();
            index = group->ItemIndex();
            columns = std::max(1, group->Columns());
        } else if (auto* kit = dynamic_cast<KitCustomRadioGroup*>(&control_)) {
            for (const KitRadioItem& item : kit->Items())
                captions.push_back(item.Caption);
            index = kit->ItemIndex();
        }
        const QString title = ToQ(control_.DisplayText());
        if (auto* kit = dynamic_cast<KitCustomRadioGroup*>(&control_))
            box_->setTitle(ToQ(kit->Caption()));
        else if (box_->title() != title)
            box_->setTitle(title);
        if (captions != captions_ || columns != columns_) {
            captions_ = captions;
            columns_ = columns;
            qDeleteAll(buttons_);
            buttons_.clear();
            for (std::size_t i = 0; i < captions_.size(); ++i) {
                auto* button = new QRadioButton(ToQ(captions_[i]), box_);
                button->setAutoExclusive(false);
                const int item = static_cast<int>(i);
                QObject::connect(button, &QRadioButton::clicked, button, [this, item] {
                    session_.Act(
                        [this, item] {
                            if (auto* group = dynamic_cast<CustomRadioGroup*>(&control_))
                                group->ClickItem(item);
                            else if (auto* kit = dynamic_cast<KitCustomRadioGroup*>(&control_))
                                kit->ClickItem(item);
                        },
                        &control_);
                });
                button->show();
                buttons_.push_back(button);
            }
        }
        // The group box's own placement: rows of equal height under the
        // caption, the columns side by side.
        const int count = static_cast<int>(buttons_.size());
        const int rows = count == 0 ? 1 : (count + columns_ - 1) / columns_;
        const int top = 16, width = std::max(1, control_.Width() - 16);
        const int height = std::max(1, control_.Height() - top - 4);
        for (int i = 0; i < count; ++i) {
            const int column = i / rows, row = i % rows;
            const int cellWidth = width / columns_, cellHeight = height / rows;
            buttons_[i]->setGeometry(8 + column * cellWidth, top + row * cellHeight, cellWidth,
                                     std::min(cellHeight, 20));
            const QSignalBlocker block(buttons_[i]);
            buttons_[i]->setChecked(i == index);
        }
    }

private:
    QGroupBox* box_ = nullptr;
    std::vector<QRadioButton*> buttons_;
    std::vector<std::string> captions_;
    int columns_ = 0;
};

}  // namespace

std::unique_ptr<View> MakeListView(Session& session, Control& control) {
    if (dynamic_cast<CustomComboBox*>(&control) != nullptr ||
        dynamic_cast<KitCustomComboBox*>(&control) != nullptr)
        return std::make_unique<ComboView>(session, control);
    if (dynamic_cast<KitCustomLookupComboBox*>(&control) != nullptr ||
        dynamic_cast<DBLookupComboBox*>(&control) != nullptr)
        return std::make_unique<LookupView>(session, control);
    if (dynamic_cast<CustomListBox*>(&control) != nullptr)
        return std::make_unique<ListBoxView>(session, control);
    if (dynamic_cast<CustomRadioGroup*>(&control) != nullptr ||
        dynamic_cast<KitCustomRadioGroup*>(&control) != nullptr)
        return std::make_unique<RadioGroupView>(session, control);
    return nullptr;
}

}  // namespace velta::ui::qt
