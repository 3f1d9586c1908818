#include "platform/db/dataset/DataSource.h"

#include <algorithm>

namespace velta::db {

// ---- DataLink ------------------------------------------------------------

DataLink::~DataLink() {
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
    ActiveChanged();
}

Dataset* DataLink::DataSet() const {
    return source_ ? source_->DataSet() : nullptr;
}

bool DataLink::Active() const {
    return source_ && source_->Enabled() && source_->DataSet() && source_->DataSet()->Active();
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
    if (dataset_)
        dataset_->attach(this);
    dataEvent(DataEvent::ActiveChange, 0);
}

void DataSource::datasetGone() {
    dataset_ = nullptr;
    dataEvent(DataEvent::ActiveChange, 0);
}

void DataSource::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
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
    if (link != nullptr && std::find(links_.begin(), links_.end(), link) == links_.end())
        links_.push_back(link);
}

void DataSource::removeLink(DataLink* link) {
    if (dispatching_ > 0) {
        std::replace(links_.begin(), links_.end(), link, static_cast<DataLink*>(nullptr));
        compact_ = true;
    } else {
        links_.erase(std::remove(links_.begin(), links_.end(), link), links_.end());
    }
}

void DataSource::dataEvent(DataEvent event, std::intptr_t info) {
    if (!enabled_)
        return;
    Field* field = event == DataEvent::FieldChange ? reinterpret_cast<Field*>(info) : nullptr;
    // A link may leave (its slot goes null) or others join (told from the
    // next event) while the links are told, one slot after the other.
    struct Despacho {
        DataSource& fonte;
        explicit Despacho(DataSource& f) : fonte(f) { ++fonte.dispatching_; }
        ~Despacho() {
            if (--fonte.dispatching_ == 0 && fonte.compact_) {
                fonte.links_.erase(std::remove(fonte.links_.begin(), fonte.links_.end(), nullptr),
                                   fonte.links_.end());
                fonte.compact_ = false;
            }
        }
    } despacho(*this);
    const std::size_t quantos = links_.size();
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
                link->DataSetChanged();
                break;
            case DataEvent::DataSetScroll:
                link->DataSetScrolled(static_cast<int>(info));
                break;
            case DataEvent::RecordChange:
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
