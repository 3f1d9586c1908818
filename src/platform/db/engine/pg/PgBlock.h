#pragma once

#include "platform/db/dialect/Block.h"

namespace velta::db::engine::pg {

class Session;

// A block's statements on the server: the block runner of the file's engine,
// its statements translated for the server and run through the session.
class BlockOnServer : public dialect::BlockEngine {
public:
    explicit BlockOnServer(Session& session) : session_(session) {}

    Database& Owner() override;
    std::int64_t Run(const dialect::Translation& tr, SlotSource values, RowSink onRow,
                     std::vector<rtl::Variant>* returning) override;
    void EndInside(bool commit) override;
    void Enter() override;
    void Leave(bool keep) override;

private:
    Session& session_;
    bool own_ = false;
};

}  // namespace velta::db::engine::pg
