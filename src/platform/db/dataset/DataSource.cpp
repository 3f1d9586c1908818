/*
 * Carries a dataset's events to the links that listen to it. A link and its source hold pointers
 * to each other, and whichever goes first clears the other's. The dataset calls dataEvent, which
 * walks the slots of links_ and then raises the matching handler; a field change goes through an
 * index by field name instead, so links bound to other fields are passed over. Links may join or
 * leave from inside a notice: dispatching_, compact_ and indexed_ together keep slot positions
 * steady until the outermost event has ended.
 */
#include "platform/db/dataset/DataSource.h"

#include <algorithm>

namespace velta::db {

// ---- DataLink ------------------------------------------------------------

DataLink::~DataLink() {
    // Virtual calls no longer reach a derived class here, so the ActiveChanged this sends runs
    // DataLink's own empty version.
    SetDataSource(nullptr);
}

void DataLink::SetDataSource(DataSource* source) {
    if (source == source_)
        return;
    if (source_)
        source_->removeLink(this);
    source_ = source;
    if (source_)
        source_->addLink(this);
    // Sent once both sides are linked, so Active() already answers for the new source, or false
    // for none.
    ActiveChanged();
}

void DataLink::ListenedFieldChanged() {
    if (source_)
        source_->indexed_ = false;
}

bool DataLink::Editing() const {
    if (!Active())
        return false;
    const DatasetState s = source_->DataSet()->State();
    return s == DatasetState::Edit || s == DatasetState::Insert;
}

// ---- DataSource ----------------------------------------------------------

DataSource::DataSource(Dataset* dataset, std::string name) : name_(std::move(name)) {
    SetDataSet(dataset);
}

DataSource::~DataSource() {
    if (dataset_)
        dataset_->detach(this);
    // The links live on without a source and are not sent ActiveChanged. Slots may be null if a
    // link has left during an event.
    for (DataLink* link : links_)
        if (link)
            link->source_ = nullptr;
}

void DataSource::SetDataSet(Dataset* dataset) {
    if (dataset == dataset_)
        return;
    if (dataset_)
        dataset_->detach(this);
    dataset_ = dataset;
    ++datasetSerial_;
    if (dataset_)
        dataset_->attach(this);
    dataEvent(DataEvent::ActiveChange, 0);
}

void DataSource::datasetGone() {
    // No detach here: the dataset is being destroyed and walks a copy of its source list. The
    // pointer is cleared first so that links told below find no dataset.
    dataset_ = nullptr;
    ++datasetSerial_;
    dataEvent(DataEvent::ActiveChange, 0);
}

void DataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Told from here because dataEvent drops everything once enabled_ is false. dispatching_ is
    // not raised, so a link that leaves is erased at once; the copy keeps the loop valid and the
    // search skips links already gone.
    for (DataLink* link : std::vector<DataLink*>(links_))
        if (link && std::find(links_.begin(), links_.end(), link) != links_.end())
            link->ActiveChanged();
    if (OnStateChange)
        OnStateChange(*this);
}

DatasetState DataSource::State() const {
    return dataset_ && enabled_ ? dataset_->State() : DatasetState::Inactive;
}

void DataSource::Edit() {
    if (autoEdit_ && dataset_ && dataset_->State() == DatasetState::Browse)
        dataset_->Edit();
}

void DataSource::addLink(DataLink* link) {
    if (link != nullptr && std::find(links_.begin(), links_.end(), link) == links_.end()) {
        links_.push_back(link);
        // Marks the index stale without clearing it, since a field change under way may still be
        // walking its vectors.
        indexed_ = false;
    }
}

void DataSource::removeLink(DataLink* link) {
    if (dispatching_ > 0) {
        // A null slot leaves the other positions as they were, so the index stays right and
        // indexed_ need not be cleared until the list is compacted.
        std::replace(links_.begin(), links_.end(), link, static_cast<DataLink*>(nullptr));
        compact_ = true;
    } else {
        links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
        indexed_ = false;
    }
}

// Positions are pushed in ascending order, which the merge in tellFieldChange relies on. With
// links listening to NAME, to everything and to NAME, byField_ holds {0, 2} for NAME and
// everyField_ holds {1}.
void DataSource::indexLinks() {
    byField_.clear();
    everyField_.clear();
    for (std::size_t i = 0; i < links_.size(); ++i) {
        if (links_[i] == nullptr)
            continue;
        if (const std::string* name = links_[i]->ListenedField())
            byField_[*name].push_back(i);
        else
            everyField_.push_back(i);
    }
    // Its entries point at vectors inside byField_, which was just rebuilt.
    byIndex_.clear();
    indexed_ = true;
}

const std::vector<std::size_t>* DataSource::ownLinks(const Field& field) {
    const Dataset& owner = field.DataSet();
    const int index = field.Index();
    if (byIndexOf_ != &owner || byIndexSerial_ != owner.FieldListSerial()) {
        byIndex_.clear();
        byIndexOf_ = &owner;
        byIndexSerial_ = owner.FieldListSerial();
    }
    // A field that is not at its index in the list, such as one with index -1 after a close, is
    // looked up by name and not cached.
    if (index < 0 || index >= owner.FieldCount() || owner.FieldList()[index] != &field) {
        const auto named = byField_.find(field.FieldName());
        return named != byField_.end() ? &named->second : nullptr;
    }
    if (byIndex_.size() != static_cast<std::size_t>(owner.FieldCount()))
        byIndex_.assign(static_cast<std::size_t>(owner.FieldCount()), OwnLinks{});
    OwnLinks& entry = byIndex_[static_cast<std::size_t>(index)];
    // found tells a field not asked yet from one asked and heard by no link of its own, where
    // links is null too.
    if (!entry.found) {
        const auto named = byField_.find(field.FieldName());
        entry.links = named != byField_.end() ? &named->second : nullptr;
        entry.found = true;
    }
    return entry.links;
}

void DataSource::tellFieldChange(Field& field, std::size_t count) {
    // Built at the outermost level alone: an outer field change may hold pointers into byField_
    // that a rebuild would leave dangling.
    if (!indexed_ && dispatching_ == 1)
        indexLinks();
    if (!indexed_) {
        // Links changed while an outer event is being told: all of them.
        for (std::size_t i = 0; i < count; ++i)
            if (DataLink* link = links_[i])
                link->RecordChanged(&field);
        return;
    }
    const std::vector<std::size_t>* links = ownLinks(field);
    const std::size_t* own = links != nullptr ? links->data() : nullptr;
    const std::size_t owned = links != nullptr ? links->size() : 0;
    // Both lists are in the links' order: merged, each link is told in
    // its turn, as when every link heard every change.
    std::size_t a = 0, b = 0;
    while (a < owned || b < everyField_.size()) {
        // Takes the lower position of the two lists. Own {0, 2} and everyField_ {1} give 0, 1, 2.
        const bool fromOwn = b == everyField_.size() || (a < owned && own[a] < everyField_[b]);
        const std::size_t i = fromOwn ? own[a++] : everyField_[b++];
        if (i < count && links_[i] != nullptr)
            links_[i]->RecordChanged(&field);
    }
}

void DataSource::dataEvent(DataEvent event, std::intptr_t info) {
    if (!enabled_)
        return;
    Field* field = event == DataEvent::FieldChange ? reinterpret_cast<Field*>(info) : nullptr;
    const auto* kept =
        (event == DataEvent::DataSetChange || event == DataEvent::RecordChange) && info != 0
            ? reinterpret_cast<const KeptValues*>(info)
            : nullptr;
    // A link may leave (its slot goes null) or others join (told from the
    // next event) while the links are told, one slot after the other.
    struct Despacho {
        DataSource& fonte;
        explicit Despacho(DataSource& f) : fonte(f) { ++fonte.dispatching_; }
        ~Despacho() {
            // Runs on exceptions too. Compacting waits for the outermost event because it shifts
            // positions that outer loops and the index still use.
            if (--fonte.dispatching_ == 0 && fonte.compact_) {
                fonte.links_.erase(std::remove(fonte.links_.begin(), fonte.links_.end(), nullptr),
                                   fonte.links_.end());
                fonte.compact_ = false;
                fonte.indexed_ = false;
            }
        }
    } despacho(*this);
    // Fixed before the first link is told, so links appended meanwhile lie beyond it.
    const std::size_t quantos = links_.size();
    if (event == DataEvent::FieldChange && field != nullptr)
        tellFieldChange(*field, quantos);
    else
        for (std::size_t i = 0; i < quantos; ++i) {
            DataLink* link = links_[i];
            if (link == nullptr)
                continue;
            switch (event) {
                case DataEvent::ActiveChange:
                    link->ActiveChanged();
                    break;
                case DataEvent::UpdateState:
                    link->StateChanged();
                    break;
                case DataEvent::DataSetChange:
                    if (kept != nullptr)
                        link->RecordKept(*kept);
                    else
                        link->DataSetChanged();
                    break;
                case DataEvent::DataSetScroll:
                    link->DataSetScrolled(static_cast<int>(info));
                    break;
                case DataEvent::RecordChange:
                    if (kept != nullptr)
                        link->RecordKept(*kept);
                    else
                        link->RecordChanged(nullptr);
                    break;
                case DataEvent::FieldChange:
                    link->RecordChanged(field);
                    break;
                case DataEvent::UpdateRecord:
                    link->UpdateData();
                    break;
                case DataEvent::LayoutChange:
                    link->LayoutChanged();
                    break;
            }
        }
    // The handlers come after the links, and still inside the dispatch, so a link removed by a
    // handler also leaves a null slot.
    switch (event) {
        case DataEvent::ActiveChange:
        case DataEvent::UpdateState:
            if (OnStateChange)
                OnStateChange(*this);
            break;
        case DataEvent::UpdateRecord:
            if (OnUpdateData)
                OnUpdateData(*this);
            break;
        default:
            if (OnDataChange && dataset_ && dataset_->Active())
                OnDataChange(*this, field);
            break;
    }
}

}  // namespace velta::db
