#pragma once

// A write of the billing forms that lands whole or not at all: a transaction
// is started unless the caller already runs one, and rolled back when the
// scope ends without Commit().

#include "framework/global/DataBaseAccess.h"
#include "platform/db/Database.h"

namespace billing {

class Transacao {
public:
    Transacao() : base_(velta::framework::DataBase()) {
        if (!base_.InTransaction())
            base_.StartTransaction();
    }
    ~Transacao() {
        if (base_.InTransaction() && !feita_)
            base_.Rollback();
    }
    Transacao(const Transacao&) = delete;
    Transacao& operator=(const Transacao&) = delete;
    void Commit() {
        if (base_.InTransaction())
            base_.Commit();
        feita_ = true;
    }

private:
    velta::db::Database& base_;
    bool feita_ = false;
};

}  // namespace billing
