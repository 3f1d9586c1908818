#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/dataset/Dataset.h"
#include "platform/db/dataset/NameKey.h"

namespace velta::db {

class DataSource;

// A listener of a DataSource: data-aware controls, grids, report pipelines
// and detail queries derive from it and override what they need. The default
// chain is Delphi's: DataSetScrolled calls DataSetChanged, which calls
// RecordChanged(nullptr).
class DataLink {
public:
    DataLink() = default;
    DataLink(const DataLink&) = delete;
    DataLink& operator=(const DataLink&) = delete;
    virtual ~DataLink();

    // Listens to `source` (nullptr: to none).
    void SetDataSource(DataSource* source);
    DataSource* GetDataSource() const { return source_; }
    // The dataset behind the source, or nullptr.
    Dataset* DataSet() const;
    // A source is set, enabled, and its dataset is open.
    bool Active() const;
    // The dataset is in edit or insert state.
    bool Editing() const;

    // The dataset opened or closed (see Active()).
    virtual void ActiveChanged() {}
    // Rows, order or filter changed: show everything again.
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    // The current record moved by `distance` rows.
    virtual void DataSetScrolled(int distance) {
        (void)distance;
        DataSetChanged();
    }
    // Values of the current record changed: one field, or all (nullptr).
    virtual void RecordChanged(Field* field) { (void)field; }
    // A record-wide event on the row last heard, whose values are the ones
    // last heard but for those `kept` says changed (an edit begun or
    // cancelled). By default heard as the event itself: DataSetChanged, or
    // RecordChanged(nullptr).
    virtual void RecordKept(const KeptValues& kept) {
        if (kept.Event() == DataEvent::DataSetChange)
            DataSetChanged();
        else
            RecordChanged(nullptr);
    }
    // The dataset's state changed (browse, edit, insert ...).
    virtual void StateChanged() {}
    // Before Post: write the value being typed into its field.
    virtual void UpdateData() {}
    // The dataset's fields changed (opened with other columns).
    virtual void LayoutChanged() { DataSetChanged(); }

    // A link that hears the changes of one field only (a control bound to
    // a field) answers the field's name, so that a field's change is told to
    // its own links and not to every control of the record; null (the
    // default): every field's change.
    virtual const std::string* ListenedField() const { return nullptr; }

protected:
    // The name ListenedField answers is another now.
    void ListenedFieldChanged();

private:
    friend class DataSource;
    DataSource* source_ = nullptr;
};

// Connects a dataset to data-aware controls and to detail queries. While
// Enabled is off or the dataset's controls are disabled, links hear nothing.
class DataSource {
public:
    explicit DataSource(Dataset* dataset = nullptr, std::string name = {});
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;
    ~DataSource();

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    Dataset* DataSet() const { return dataset_; }
    void SetDataSet(Dataset* dataset);
    // Moves on whenever the source is given another dataset or loses its
    // own.
    std::uint64_t DataSetSerial() const { return datasetSerial_; }
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Moves on whenever a display format is set on a field of the dataset.
    std::uint64_t FormatSerial() const { return formatSerial_; }
    // Controls may put the dataset into edit state when the user types.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // Inactive when there is no dataset or it is closed.
    DatasetState State() const;
    // For controls: with AutoEdit, a dataset in browse state goes into edit.
    void Edit();

    // Raised for a change of the current record or its data (field: the one
    // field that changed, or nullptr), and for a change of state.
    std::function<void(DataSource&, Field*)> OnDataChange;
    std::function<void(DataSource&)> OnStateChange;
    std::function<void(DataSource&)> OnUpdateData;

private:
    friend class Dataset;
    friend class DataLink;
    friend class Field;

    void addLink(DataLink* link);
    void removeLink(DataLink* link);
    void dataEvent(DataEvent event, std::intptr_t info);
    void datasetGone();
    // Tells `field`'s change to the links that hear it, in their order.
    void tellFieldChange(Field& field, std::size_t count);
    void indexLinks();
    // The links that hear `field` alone (positions in links_), or null; found
    // by the field's place in its dataset's field list once per list.
    const std::vector<std::size_t>* ownLinks(const Field& field);

    std::string name_;
    Dataset* dataset_ = nullptr;
    std::uint64_t datasetSerial_ = 0;
    std::uint64_t formatSerial_ = 0;
    bool enabled_ = true;
    bool autoEdit_ = true;
    // While events are being told, a link that leaves leaves a null slot
    // (removed once the outermost event ends); links that join are told
    // from the next event on.
    std::vector<DataLink*> links_;
    int dispatching_ = 0;
    bool compact_ = false;
    // The links by the one field they hear (positions in links_, in order),
    // and those that hear every field; rebuilt when the links change, never
    // while events are being told.
    bool indexed_ = false;
    std::unordered_map<std::string, std::vector<std::size_t>, NameHash, NameEqual> byField_;
    std::vector<std::size_t> everyField_;
    // byField_'s entry of each field of the dataset by the field's index, as
    // found (a field not asked yet: not found), for one field list.
    struct OwnLinks {
        bool found = false;
        const std::vector<std::size_t>* links = nullptr;
    };
    std::vector<OwnLinks> byIndex_;
    const Dataset* byIndexOf_ = nullptr;
    std::uint64_t byIndexSerial_ = 0;
};

// Asked by every bound control at each notice: kept where the compiler sees it.
inline Dataset* DataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

inline bool DataLink::Active() const {
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
}

}  // namespace velta::db
